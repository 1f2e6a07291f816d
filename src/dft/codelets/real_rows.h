// Real row codelets: one contiguous row of n reals (n = 1 .. 16 and 32) to its
// half spectrum in the packed row order, and back, unscaled.
//   packed row order, even n: R0, R(n/2), R1, I1, R2, I2, .., R(n/2-1), I(n/2-1)
//                     odd n:  R0, R1, I1, .., R((n-1)/2), I((n-1)/2)
// with X_k = R_k + i I_k = sum_j x_j exp(-2 pi i jk/n). The backward member
// computes sum_k X_k exp(+2 pi i jk/n) of the conjugate-even sequence, so a
// forward then a backward call returns n times the row. Every member reads
// all n inputs before its first store: out may equal in, and (odd n) a
// forward call may write one element after in, a backward one one before.
// Internal header: not installed.
#pragma once

extern "C" {

typedef void (*nuo_dft_row_codelet_d)(const double *in, double *out);
typedef void (*nuo_dft_row_codelet_s)(const float *in, float *out);

#define NUO_ROW_DECL(p, n)                                                   \
  void nuo_dft_codelet_##p##_fwd_##n(const NUO_ROW_T_##p *in, NUO_ROW_T_##p *out); \
  void nuo_dft_codelet_##p##_bwd_##n(const NUO_ROW_T_##p *in, NUO_ROW_T_##p *out);
#define NUO_ROW_T_d double
#define NUO_ROW_T_s float
NUO_ROW_DECL(d, 1)
NUO_ROW_DECL(d, 2)
NUO_ROW_DECL(d, 3)
NUO_ROW_DECL(d, 4)
NUO_ROW_DECL(d, 5)
NUO_ROW_DECL(d, 6)
NUO_ROW_DECL(d, 7)
NUO_ROW_DECL(d, 8)
NUO_ROW_DECL(d, 9)
NUO_ROW_DECL(d, 10)
NUO_ROW_DECL(d, 11)
NUO_ROW_DECL(d, 12)
NUO_ROW_DECL(d, 13)
NUO_ROW_DECL(d, 14)
NUO_ROW_DECL(d, 15)
NUO_ROW_DECL(d, 16)
NUO_ROW_DECL(d, 32)
NUO_ROW_DECL(s, 1)
NUO_ROW_DECL(s, 2)
NUO_ROW_DECL(s, 3)
NUO_ROW_DECL(s, 4)
NUO_ROW_DECL(s, 5)
NUO_ROW_DECL(s, 6)
NUO_ROW_DECL(s, 7)
NUO_ROW_DECL(s, 8)
NUO_ROW_DECL(s, 9)
NUO_ROW_DECL(s, 10)
NUO_ROW_DECL(s, 11)
NUO_ROW_DECL(s, 12)
NUO_ROW_DECL(s, 13)
NUO_ROW_DECL(s, 14)
NUO_ROW_DECL(s, 15)
NUO_ROW_DECL(s, 16)
NUO_ROW_DECL(s, 32)
#undef NUO_ROW_DECL
#undef NUO_ROW_T_d
#undef NUO_ROW_T_s

// Rows 0 (forward) and 1 (backward) of the small methods' codelet tables,
// entry n - 1 for length n; null for the lengths without a member.
extern const nuo_dft_row_codelet_d nuo_dft_codelet_d_rows[2][32];
extern const nuo_dft_row_codelet_s nuo_dft_codelet_s_rows[2][32];

}  // extern "C"
