// Real transforms of small lengths on contiguous vectors.
//
// Whole transforms (lengths 2, 4, 8, 16, 32, 64), the callbacks that the
// one-dimensional real commits install for those lengths with unit strides:
// forward, n reals -> the half spectrum in the layout of the record's packed
// format (54 and 57: n + 2 values R0, 0, R1, I1, .., R(n/2), 0; 55: n values
// R0, R1, I1, .., R(n/2); 56: n values R0, R(n/2), R1, I1, ..; the half
// spectrum held as complex values is layout 54), times the committed forward
// scale unless it is exactly 1. Backward, the layout -> n reals, times the
// committed backward scale; with the record's layout override at 1 the input
// is read in layout 56. The imaginary places of X0 and X(n/2) in layout 54 are
// never read. Every input value is read before the first store, so in and out
// may overlap in any way. The fourth argument is not used; the result is 0.
// The single-precision members are also known by the short names
// nuo_dft_rcodelet_s_f<n> / nuo_dft_rcodelet_s_b<n>.
// Internal header: not installed.
#pragma once

#include <cstdint>

#include "dft/descriptor/descriptor.h"

extern "C" {

#define NUO_RS_DECL(name) int32_t name(void *in, void *out, nuo_dft_descriptor *d, void *work);
// Double: nuo_dft_real_small_d.
NUO_RS_DECL(nuo_dft_rcodelet_d_f2)
NUO_RS_DECL(nuo_dft_rcodelet_d_b2)
NUO_RS_DECL(nuo_dft_rcodelet_d_f4)
NUO_RS_DECL(nuo_dft_rcodelet_d_b4)
NUO_RS_DECL(nuo_dft_rcodelet_d_f8)
NUO_RS_DECL(nuo_dft_rcodelet_d_b8)
NUO_RS_DECL(nuo_dft_rcodelet_d_f16)
NUO_RS_DECL(nuo_dft_rcodelet_d_b16)
NUO_RS_DECL(nuo_dft_rcodelet_d_f32)
NUO_RS_DECL(nuo_dft_rcodelet_d_b32)
NUO_RS_DECL(nuo_dft_rcodelet_d_f64)
NUO_RS_DECL(nuo_dft_rcodelet_d_b64)
// Single: nuo_dft_real_small_s (nuo_dft_rcodelet_s_f<n> is
// nuo_dft_real_small_fwd<n>_s, nuo_dft_rcodelet_s_b<n> is nuo_dft_real_small_bwd<n>_s).
NUO_RS_DECL(nuo_dft_real_small_fwd2_s)
NUO_RS_DECL(nuo_dft_real_small_bwd2_s)
NUO_RS_DECL(nuo_dft_real_small_fwd4_s)
NUO_RS_DECL(nuo_dft_real_small_bwd4_s)
NUO_RS_DECL(nuo_dft_real_small_fwd8_s)
NUO_RS_DECL(nuo_dft_real_small_bwd8_s)
NUO_RS_DECL(nuo_dft_real_small_fwd16_s)
NUO_RS_DECL(nuo_dft_real_small_bwd16_s)
NUO_RS_DECL(nuo_dft_real_small_fwd32_s)
NUO_RS_DECL(nuo_dft_real_small_bwd32_s)
NUO_RS_DECL(nuo_dft_real_small_fwd64_s)
NUO_RS_DECL(nuo_dft_real_small_bwd64_s)
#undef NUO_RS_DECL

// x[i * incx] *= alpha for i = 0 .. n - 1 (n >= 1; nothing otherwise), the
// addresses formed by signed arithmetic from x; alpha is read once first.
void nuo_dft_scale_strided_d(const int64_t *n, const double *alpha, double *x, const int64_t *incx);

}  // extern "C"
