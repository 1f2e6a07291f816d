// Backward twiddled complex-double butterflies: one radix-r stage of a backward
// transform, points 1 .. r-1 multiplied by the factors of one set (t_j =
// W0_j (.) x_j + swap(x_j) (.) W1_j, two products and one addition, never
// fused), then the r-point backward transform y_k = sum_j t_j e^{+2 pi i jk/r}
// in natural order, unscaled; r = 3 to 16, 20, 25, 32 and 64 (radix classes 2
// to 19). Radix 2 is the forward set's radix-2 member of the same layout: its
// butterfly has no direction, a backward table makes it a backward stage.
//
// Eight groups, four layouts in each of two sub-sets (signatures in
// engine_z.h, the loop frames of frame_tw.h):
//
//   group  layout                        members                          series
//   ipi    in place, a set per iteration nuo_dft_bfly_tw_ip_z_b_r<r>      1
//   ips    in place, one set per call    nuo_dft_bfly_tw1_ip_z_b_r<r>     2
//   opi    out of place, set per iter.   nuo_dft_bfly_tw_op_z_b_r<r>      3
//   ops    out of place, one set         nuo_dft_bfly_tw_z_b_ops_r<r>     4
//   ipi2   in place, set per iteration   nuo_dft_bfly_tw_z_b_ipi2_r<r>    5
//   ips2   in place, one set             nuo_dft_bfly_tw_z_b_ips2_r<r>    6
//   opi2   out of place, set per iter.   nuo_dft_bfly_tw_z_b_opi2_r<r>    7
//   ops2   out of place, one set         nuo_dft_bfly_tw_z_b_ops2_r<r>    8
//
// The first three groups are also called nuo_dft_bfly_tw_z_b_{ipi,ips,opi}_r<r>
// (the same functions); the engine's node classes number the groups as the
// backward series 1 to 8 above (nuo_dft_twbfly_z_b<s>_r<r> is the member of
// group s), and nuo_dft_bfly_twb_z_family holds them in that order, index
// s - 1. The groups ipi2 and ips2 have no radix 4: their selectors store the
// ipi and ips members. 142 members in all.
//
// Every member of a radix runs the radix's one generated backward kernel (its
// per-iteration or its one-set loop), so all members of a radix, in every
// layout and both sub-sets, give bit-identical results. Members of radices 6,
// 9, 13, 15, 25, 32 and 64 read each factor from the copy of the table their
// row of the member table names (the second copy found from the stage's
// iteration count, also in the one-set layouts). Internal.
#pragma once

#include <cstdint>

#include "dft/codelets/codelets_tw.h"

extern "C" {

enum { NUO_DFT_BFLY_TWB_Z_MEMBERS = 142, NUO_DFT_BFLY_TWB_Z_BODIES = 18 };

// Members: form is the loop frame (NUO_DFT_TW_IP ip = ipi/ipi2, IP1 = ips/ips2,
// OP = opi/opi2, OP1 = ops/ops2), series the group number 1 to 8 above.
extern const nuo_dft_bfly_tw_member_z nuo_dft_bfly_twb_z_members[NUO_DFT_BFLY_TWB_Z_MEMBERS];
// The backward kernels of radices 3 .. 64 (class c at index c - 2).
extern const nuo_dft_bfly_tw_body_info_z nuo_dft_bfly_twb_z_bodies[NUO_DFT_BFLY_TWB_Z_BODIES];
// What each group's selector stores for classes 1 .. 19 (index class - 1), by
// group in series order.
extern const nuo_dft_tw_kernel_z nuo_dft_bfly_twb_z_family[8][NUO_DFT_RADIX_CLASSES];

// Selectors of the eight groups: read the stage's radix, store its class (0
// when unserved) and, for a served radix, the group's member in the kernel
// field; return 0, or 7 with the kernel field unchanged.
int64_t nuo_dft_bfly_tw_z_b_ipi_select(nuo_dft_stage_z *stage);
int64_t nuo_dft_bfly_tw_z_b_ips_select(nuo_dft_stage_z *stage);
int64_t nuo_dft_bfly_tw_z_b_opi_select(nuo_dft_stage_z *stage);
int64_t nuo_dft_bfly_tw_z_b_ops_select(nuo_dft_stage_z *stage);
int64_t nuo_dft_bfly_tw_z_b_ipi2_select(nuo_dft_stage_z *stage);
int64_t nuo_dft_bfly_tw_z_b_ips2_select(nuo_dft_stage_z *stage);
int64_t nuo_dft_bfly_tw_z_b_opi2_select(nuo_dft_stage_z *stage);
int64_t nuo_dft_bfly_tw_z_b_ops2_select(nuo_dft_stage_z *stage);

}  // extern "C"

#include "dft/codelets/bfly_twb_z_members.h"
