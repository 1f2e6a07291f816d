// Forward twiddled complex-double butterflies: one radix-r butterfly per
// iteration of a stage of length N = r*m, points 1 .. r-1 multiplied by the
// factors of one set (t_j = W0_j (.) x_j + swap(x_j) (.) W1_j, two products
// and one addition, never fused), then the r-point forward transform in
// natural order; r = 2 to 16, 20, 25, 32 and 64 (radix classes 1 to 19).
//
// Members nuo_dft_bfly_tw_z_<form>_r<r> (first series) and
// nuo_dft_bfly_tw2_z_<form>_r<r> (second series), forms ip, ip1, op, op1
// (signatures in engine_z.h): 150 members, the second series having no
// in-place radix 4 (its in-place selectors store the first-series members).
// The engine's node classes number the same members by series 1 to 8:
//
//   series 1 ip    2 ip1    3 op    4 op1     first series  (nuo_dft_bfly_tw_z_*)
//   series 5 ip    6 ip1    7 op    8 op1     second series (nuo_dft_bfly_tw2_z_*)
//
// so nuo_dft_twbfly_z_f<s>_r<r> is the member of series s above. Every member
// of one radix runs the radix's one generated kernel (the per-iteration or the
// one-set loop of it): all eight (radix 4: six) give bit-identical results.
// The radix-2 members hold no direction-dependent constant and serve the
// backward set as well. Members of radices 6, 9, 13, 15, 25, 32 and 64 read
// each factor from the copy of the table their row of the member table names
// (the second copy found from the stage's iteration count). Internal.
#pragma once

#include <cstdint>

#include "dft/codelets/codelets.h"
#include "dft/engine_z/engine_z.h"

extern "C" {

// A generated twiddled body: count iterations, point j of iteration g at
// in[in_off[j] + g*in_step], result k to out[out_off[k] + g*out_step];
// factor j of iteration g is W0 at fp[j] + g*fstep and W1 two doubles further
// (fstep = 0 in the one-set bodies, which load the factors once).
typedef void (*nuo_dft_bfly_tw_body_z)(const double *in, double *out, const int64_t *in_off,
                                       const int64_t *out_off, int64_t in_step, int64_t out_step,
                                       int64_t count, const double *const *fp, int64_t fstep);

typedef struct nuo_dft_bfly_tw_body_info_z {
  int32_t radix;
  nuo_dft_bfly_tw_body_z per_iteration;
  nuo_dft_bfly_tw_body_z one_set;
  const double (*pool)[2];
  const nuo_dft_const_desc (*pool_desc)[2];
  int32_t pool_size;
  int32_t adds, muls, exchanges, masks;  // per butterfly, twiddle products included
} nuo_dft_bfly_tw_body_info_z;

enum { NUO_DFT_TW_IP = 0, NUO_DFT_TW_IP1 = 1, NUO_DFT_TW_OP = 2, NUO_DFT_TW_OP1 = 3 };

typedef struct nuo_dft_bfly_tw_member_z {
  const char *name;
  int32_t radix;
  int32_t radix_class;  // 1 to 19
  int32_t form;         // NUO_DFT_TW_IP .. NUO_DFT_TW_OP1
  int32_t series;       // 1 first, 2 second
  nuo_dft_tw_kernel_z kernel;
  uint64_t second_copy;  // bit j: factor j read from the second copy
  const nuo_dft_bfly_tw_body_info_z *body;
} nuo_dft_bfly_tw_member_z;

enum { NUO_DFT_BFLY_TW_Z_MEMBERS = 150 };

extern const nuo_dft_bfly_tw_member_z nuo_dft_bfly_tw_z_members[NUO_DFT_BFLY_TW_Z_MEMBERS];
extern const nuo_dft_bfly_tw_body_info_z nuo_dft_bfly_tw_z_bodies[NUO_DFT_RADIX_CLASSES];
// What each selector family stores for classes 1 .. 19 (index class - 1), by
// family: 0 ip, 1 ip1, 2 op, 3 op1 of the first series, 4 .. 7 the second.
extern const nuo_dft_tw_kernel_z nuo_dft_bfly_tw_z_family[8][NUO_DFT_RADIX_CLASSES];
// Radix class of radix r at index r - 2 (r = 2 .. 64), 0 for an unserved radix.
extern const int8_t nuo_dft_radix_class_table[63];

// Selectors: read the stage's radix, store its class (0 when unserved) and,
// for a served radix, the family's member in the kernel field; 0, or 7 with the
// kernel field unchanged.
int64_t nuo_dft_kernel_select_ip(nuo_dft_stage_z *stage);
int64_t nuo_dft_kernel_select_ip1(nuo_dft_stage_z *stage);
int64_t nuo_dft_kernel_select_op(nuo_dft_stage_z *stage);
int64_t nuo_dft_kernel_select_op1(nuo_dft_stage_z *stage);
int64_t nuo_dft_kernel_select2_ip(nuo_dft_stage_z *stage);
int64_t nuo_dft_kernel_select2_ip1(nuo_dft_stage_z *stage);
int64_t nuo_dft_kernel_select2_op(nuo_dft_stage_z *stage);
int64_t nuo_dft_kernel_select2_op1(nuo_dft_stage_z *stage);

}  // extern "C"

#include "dft/codelets/bfly_tw_z_members.h"
