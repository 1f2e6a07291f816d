// Untwiddled complex-double butterflies: for every group of r points a fixed
// stride apart, the unscaled r-point transform of the group, r = 2 to 16, 20,
// 25, 32 and 64 (radix classes 1 to 19 in that order), forward set (f) and
// backward set (b), four series each:
//
//   series 1  in place      installed by the unaligned in-place plan node
//   series 2  out of place  installed by the unaligned out-of-place plan node
//   series 3  in place      installed by the aligned in-place plan node
//   series 4  out of place  installed by the aligned out-of-place plan node
//
// so nuo_dft_bfly_z_f1_r<r> is the forward in-place member of the unaligned
// class, nuo_dft_bfly_z_b4_r<r> the backward out-of-place member of the aligned
// class. Radix 2 exists in the forward set only; the backward nodes install
// the forward member of the same series (nuo_dft_bfly_z_find does that).
//
// Every member of one radix and set runs the same generated body (one per
// radix and set, in generated/), so series 1 and 3, 2 and 4, and the in-place
// and out-of-place members give bit-identical results; all loads and stores
// are unaligned. The bodies, the member entries and the member table below
// are written by scripts/dftgen/dftgen.py; this header and frame.h are not.
// Internal: nothing here is exported from the library.
//
// The small complete transforms are declared in codelets_leaf.h (forward) and
// codelets_bwd.h (backward, with the mapping of the engine's names and of the
// length-2 members onto the forward set).
//
// The forward twiddled butterflies (codelets_tw.h) are named by form and
// series, nuo_dft_bfly_tw_z_<form>_r<r> and nuo_dft_bfly_tw2_z_<form>_r<r>;
// the engine's node classes number them as series 1 to 8 of
// nuo_dft_twbfly_z_f<s>_r<r>: 1 ip, 2 ip1, 3 op, 4 op1 of the first series
// (tw), 5 ip, 6 ip1, 7 op, 8 op1 of the second (tw2); nuo_dft_bfly_tw_z_family
// holds them in that order, index s - 1.
//
// The backward twiddled butterflies (codelets_twb.h) form eight groups, which
// the engine's node classes number as the backward series 1 to 8 of
// nuo_dft_twbfly_z_b<s>_r<r>: 1 ipi, 2 ips, 3 opi, 4 ops, 5 ipi2, 6 ips2,
// 7 opi2, 8 ops2 (nuo_dft_bfly_twb_z_family holds them in that order). The
// first three groups are named after their families,
//   nuo_dft_bfly_tw_z_b_ipi_r<r> = nuo_dft_bfly_tw_ip_z_b_r<r>,
//   nuo_dft_bfly_tw_z_b_ips_r<r> = nuo_dft_bfly_tw1_ip_z_b_r<r>,
//   nuo_dft_bfly_tw_z_b_opi_r<r> = nuo_dft_bfly_tw_op_z_b_r<r>,
// the others are nuo_dft_bfly_tw_z_b_<group>_r<r>. Radix 2 of backward series
// s is the forward member of series s (nuo_dft_bfly_tw_z_f_<group>_r2 is
// nuo_dft_bfly_tw_z_<form>_r2 or nuo_dft_bfly_tw2_z_<form>_r2 with form ip,
// ip1, op, op1 for ipi, ips, opi, ops); series 5 and 6 take radix 4 from
// series 1 and 2.
//
// The forward small complete transforms (codelets_leaf.h) are the engine's
// nuo_dft_complete_z_f1_n<n> (layout 1, vectors adjacent) and
// nuo_dft_complete_z_f2_n<n> (layout 2, each vector contiguous):
//   nuo_dft_complete_z_f1_n<n>   = nuo_dft_leaf_z_f_adj_n<n>, n = 2 .. 64,
//   nuo_dft_complete_z_f1_n128   = nuo_dft_complete_zf_es128,
//   nuo_dft_complete_z_f2_n<n>   = nuo_dft_complete_zf_vc<n>, n = 2 .. 128;
// nuo_dft_leaf_z_f_adj_table and nuo_dft_complete_zf_vc_table hold them by size
// class 1 to 45 for the small node's selects.
#pragma once

#include <cstdint>

#include "dft/engine_z/engine_z.h"

extern "C" {

// A generated body: count groups, point j of group g at in[j-th input offset
// + g*in_step], result k to out[k-th output offset + g*out_step]. Offsets and
// steps count doubles (two per point); in may equal out (in place): every load
// of a group precedes its first store.
typedef void (*nuo_dft_bfly_body_z)(const double *in, double *out, const int64_t *in_off,
                                    const int64_t *out_off, int64_t in_step, int64_t out_step,
                                    int64_t count);

// What one lane of a stored constant is, for the tests that check every
// constant is the nearest double of its exact value: sign * value, with value
//   0 cos(2 pi a / b)   1 sin(2 pi a / b)   2 sqrt(a) / b   3 a / b
//   4 the radix-13 kernel value number a  5 a sign mask lane (-0.0 or +0.0)
typedef struct nuo_dft_const_desc {
  int32_t kind, a, b, sign;
} nuo_dft_const_desc;

enum { NUO_DFT_CONST_COS = 0, NUO_DFT_CONST_SIN, NUO_DFT_CONST_SQRT, NUO_DFT_CONST_RATIO,
       NUO_DFT_CONST_R13, NUO_DFT_CONST_MASK };

// One generated body with its constant pool (16-byte aligned pairs) and the
// operation counts of one group.
typedef struct nuo_dft_bfly_body_info_z {
  int32_t radix;
  int32_t backward;  // 0 forward set, 1 backward set
  nuo_dft_bfly_body_z body;
  const double (*pool)[2];
  const nuo_dft_const_desc (*pool_desc)[2];
  int32_t pool_size;
  int32_t adds;       // two-lane additions and subtractions
  int32_t muls;       // two-lane multiplications by a constant pair
  int32_t exchanges;  // lane exchanges
  int32_t masks;      // exclusive-ors with a sign mask
} nuo_dft_bfly_body_info_z;

// One member. Promises: every member of one radix and set shares one body
// (bit-identical results across series and placements); an impulse at point 0
// reaches every result through additions only (exact).
typedef struct nuo_dft_bfly_member_z {
  const char *name;
  int32_t radix;
  int32_t radix_class;  // 1 to 19
  int32_t backward;
  int32_t series;       // 1 to 4
  nuo_dft_entry_ip_z inplace;    // series 1 and 3, else null
  nuo_dft_entry_op_z outplace;   // series 2 and 4, else null
  const nuo_dft_bfly_body_info_z *body;
} nuo_dft_bfly_member_z;

enum { NUO_DFT_BFLY_Z_MEMBERS = 148, NUO_DFT_BFLY_Z_BODIES = 37, NUO_DFT_RADIX_CLASSES = 19 };

extern const nuo_dft_bfly_member_z nuo_dft_bfly_z_members[NUO_DFT_BFLY_Z_MEMBERS];
extern const nuo_dft_bfly_body_info_z nuo_dft_bfly_z_bodies[NUO_DFT_BFLY_Z_BODIES];
// Radix of each radix class 1 to 19 (index 0 unused).
extern const int32_t nuo_dft_radix_of_class[NUO_DFT_RADIX_CLASSES + 1];

// The member a plan node of the given set installs for a radix class (1 to 19)
// and series (1 to 4): the backward set's radix 2 is the forward member. Null
// for a class or series out of range.
const nuo_dft_bfly_member_z *nuo_dft_bfly_z_find(int32_t radix_class, int32_t backward,
                                                 int32_t series);

}  // extern "C"

#include "dft/codelets/bfly_z_members.h"
