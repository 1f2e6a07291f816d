// The small square and cube methods' codelet tables (layout in small.h).
#include "dft/methods/small.h"

// One row of 32 entries: the members of lengths 1 and 2 by name, F(n) for
// 3 to 16 and 32, null for 17 to 31.
#define NUO_SMALL_ROW(one, two, F)                                                                        \
  {one,     two,     F(3),    F(4),    F(5),    F(6),    F(7),    F(8),    F(9),    F(10),   F(11),   \
   F(12),   F(13),   F(14),   F(15),   F(16),   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, \
   nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, F(32)}

// These name macros are handed to NUO_SMALL_ROW unexpanded, as its F, and paste the literal length
// onto a function name: F(5) with this one becomes nuo_dft_codelet_z_unit_fwd_5. A function of
// that name must therefore be declared for each length from 3 to 16 and for 32.
#define NUO_Z_UNIT_F(n) nuo_dft_codelet_z_unit_fwd_##n
#define NUO_Z_UNIT_B(n) nuo_dft_codelet_z_unit_bwd_##n
#define NUO_Z_F(n) nuo_dft_codelet_z_fwd_##n
#define NUO_Z_B(n) nuo_dft_codelet_z_bwd_##n
#define NUO_C_UNIT_F(n) nuo_dft_codelet_c_unit_fwd_##n
#define NUO_C_UNIT_B(n) nuo_dft_codelet_c_unit_bwd_##n
#define NUO_C_F(n) nuo_dft_codelet_c_fwd_##n
#define NUO_C_B(n) nuo_dft_codelet_c_bwd_##n
#define NUO_CM_F(n) nuo_dft_codelet_c_multi_fwd_##n
#define NUO_CM_B(n) nuo_dft_codelet_c_multi_bwd_##n
// Here the length sits inside the name, so a second paste adds the suffix: length 8 gives
// nuo_dft_cpair_fwd8_s.
#define NUO_CPAIR_F(n) nuo_dft_cpair_fwd##n##_s
#define NUO_CPAIR_B(n) nuo_dft_cpair_bwd##n##_s
#define NUO_CCOL_F(n) nuo_dft_ccol_fwd##n##_s
#define NUO_CCOL_B(n) nuo_dft_ccol_bwd##n##_s
#define NUO_RD_F(n) nuo_dft_codelet_d_fwd_##n
#define NUO_RD_B(n) nuo_dft_codelet_d_bwd_##n
#define NUO_RS_F(n) nuo_dft_codelet_s_fwd_##n
#define NUO_RS_B(n) nuo_dft_codelet_s_bwd_##n

// Both directions share one function at lengths 1 and 2, since their twiddle factors are only 1
// and -1 and do not change with the sign of the exponent. From length 3 on the directions differ.
#define NUO_LINES_D                                                                  \
  {{NUO_SMALL_ROW(nuo_dft_codelet_z_1, nuo_dft_codelet_z_2, NUO_Z_F),               \
    NUO_SMALL_ROW(nuo_dft_codelet_z_1, nuo_dft_codelet_z_2, NUO_Z_B)}}
// Pairs come first, then single lines, as in nuo_dft_small_lines_s. A real transform of side 4 has
// 3 columns, so Prec<float>::lines makes one pair call and one single-line call; side 6 has 4
// columns and makes two pair calls.
#define NUO_LINES_S                                                                  \
  {{NUO_SMALL_ROW(nuo_dft_cpair_1_s, nuo_dft_codelet_c_2, NUO_C_F),                 \
    NUO_SMALL_ROW(nuo_dft_cpair_1_s, nuo_dft_codelet_c_2, NUO_C_B)},                \
   {NUO_SMALL_ROW(nuo_dft_codelet_c_multi_1, nuo_dft_codelet_c_multi_2, NUO_CM_F),  \
    NUO_SMALL_ROW(nuo_dft_codelet_c_multi_1, nuo_dft_codelet_c_multi_2, NUO_CM_B)}}
#define NUO_COMPLEX_D                                                                          \
  {{NUO_SMALL_ROW(nuo_dft_codelet_z_unit_1, nuo_dft_codelet_z_unit_2, NUO_Z_UNIT_F),          \
    NUO_SMALL_ROW(nuo_dft_codelet_z_unit_1, nuo_dft_codelet_z_unit_2, NUO_Z_UNIT_B)},         \
   NUO_LINES_D}
#define NUO_COMPLEX_S                                                                          \
  {{NUO_SMALL_ROW(nuo_dft_codelet_c_unit_1, nuo_dft_codelet_c_unit_2, NUO_C_UNIT_F),          \
    NUO_SMALL_ROW(nuo_dft_codelet_c_unit_1, nuo_dft_codelet_c_unit_2, NUO_C_UNIT_B)},         \
   NUO_LINES_S}
// Unlike the complex rows, these name separate functions per direction even at lengths 1 and 2.
#define NUO_REAL_D                                                                             \
  {{NUO_SMALL_ROW(nuo_dft_codelet_d_fwd_1, nuo_dft_codelet_d_fwd_2, NUO_RD_F),                \
    NUO_SMALL_ROW(nuo_dft_codelet_d_bwd_1, nuo_dft_codelet_d_bwd_2, NUO_RD_B)},               \
   NUO_LINES_D}
// The argument must be a macro name such as NUO_LINES_S: braces do not shield commas, so an
// initializer written out here would split into several arguments.
#define NUO_REAL_S(lines)                                                                      \
  {{NUO_SMALL_ROW(nuo_dft_codelet_s_fwd_1, nuo_dft_codelet_s_fwd_2, NUO_RS_F),                \
    NUO_SMALL_ROW(nuo_dft_codelet_s_bwd_1, nuo_dft_codelet_s_bwd_2, NUO_RS_B)},               \
   lines}
#define NUO_LINES_S_SECOND                                                          \
  {{NUO_SMALL_ROW(nuo_dft_cpair_1_s, nuo_dft_cpair_2_s, NUO_CPAIR_F),               \
    NUO_SMALL_ROW(nuo_dft_cpair_1_s, nuo_dft_cpair_2_s, NUO_CPAIR_B)},              \
   {NUO_SMALL_ROW(nuo_dft_ccol_1_s, nuo_dft_ccol_2_s, NUO_CCOL_F),                  \
    NUO_SMALL_ROW(nuo_dft_ccol_1_s, nuo_dft_ccol_2_s, NUO_CCOL_B)}}

extern "C" {

// A const object at namespace scope has internal linkage by default; the extern declarations in
// small.h make these tables visible to the methods.
const nuo_dft_small_complex_table_d nuo_dft_sq2d_codelets_d = NUO_COMPLEX_D;
const nuo_dft_small_complex_table_d nuo_dft_cube3d_codelets_d = NUO_COMPLEX_D;
const nuo_dft_small_complex_table_s nuo_dft_sq2d_codelets_s = NUO_COMPLEX_S;
const nuo_dft_small_complex_table_s nuo_dft_cube3d_codelets_s = NUO_COMPLEX_S;
// Side 0 passes accepts, but forward and backward return before the lookup, which would otherwise
// use index -1.
const nuo_dft_small_real_table_d nuo_dft_rsq2d_codelets_d = NUO_REAL_D;
const nuo_dft_small_real_table_d nuo_dft_rcube3d_codelets_d = NUO_REAL_D;
const nuo_dft_small_real_table_s nuo_dft_rsq2d_kernels = NUO_REAL_S(NUO_LINES_S_SECOND);
const nuo_dft_small_real_table_s nuo_dft_rcube3d_codelets_s = NUO_REAL_S(NUO_LINES_S);

}  // extern "C"
