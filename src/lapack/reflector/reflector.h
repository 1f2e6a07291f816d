// Reflector application beneath the exported dlarfx / clarfx and the fused
// reflector-pair kernels. Internal header.
#pragma once

#include <cstdint>

#include "nuo/nuo_types.h"

extern "C" {

// ---- Straight-line orders of dlarfx / clarfx -----------------------------------
// H = I - tau*v*v**T (real) or I - tau*v*v**H (complex) of order k = 1 .. 10
// applied to C, k x n from the left (C := H*C) or m x k from the right
// (C := C*H); the body of order k sits at index k (index 0 is null). Only the k
// rows or columns concerned are read or written, no workspace; a count
// (n from the left, m from the right) below 1 does nothing. tau is applied as
// given (the caller has already returned for tau = 0).
typedef void (*nuo_lapack_dlarfx_fn)(int64_t count, const double *v, double tau, double *c, int64_t ldc);
typedef void (*nuo_lapack_clarfx_fn)(int64_t count, const nuo_complex8 *v, nuo_complex8 tau, nuo_complex8 *c,
                                     int64_t ldc);
enum { NUO_LARFX_STRAIGHT_MAX = 10 };
extern const nuo_lapack_dlarfx_fn nuo_lapack_dlarfx_left[NUO_LARFX_STRAIGHT_MAX + 1];
extern const nuo_lapack_dlarfx_fn nuo_lapack_dlarfx_right[NUO_LARFX_STRAIGHT_MAX + 1];
extern const nuo_lapack_clarfx_fn nuo_lapack_clarfx_left[NUO_LARFX_STRAIGHT_MAX + 1];
extern const nuo_lapack_clarfx_fn nuo_lapack_clarfx_right[NUO_LARFX_STRAIGHT_MAX + 1];

// ---- Two reflectors applied from the right in one pass ------------------------
// Double real: rows 1..n of columns 1..m+1 of C become C*H_B*H_A (H_B first).
// Column 1 of V (ldv apart from column 2) holds tauB in V(1,1) and the vector
// of H_B on columns 2..m+1 (unit at column 2, V(2..m,1) after it); column 2
// holds tauA in V(1,2) and the vector of H_A on columns 1..m (unit at column
// 1, V(2..m,2) after it). Preconditions, unchecked: m >= 2, ldc >= n,
// ldv >= m, C and V apart. n < 1 touches nothing. Rows go in blocks of 24,
// 16, 4 and 1, each width used while that many rows remain; the result equals
// the two reflectors applied one after the other up to rounding.
void nuo_lapack_dlarf_kern(double *c, const double *v, const nuo_int *m, const nuo_int *n, const nuo_int *ldc,
                           const nuo_int *ldv);

// Double complex: rows 1..m of columns 1..n+1 of C become
// C * (I - conj(tau_u)*u*u**H) * (I - conj(tau_v)*v*v**H). v lives on columns
// 1..n (unit at column 1), u on columns 2..n+1 (unit at column 2). p[0] =
// tau_u, p[1 .. n-1] = u(3 .. n+1); p[d] = tau_v, p[d+1 .. d+n-1] =
// v(2 .. n). Preconditions, unchecked: n >= 2, ldc >= m. m < 1 touches
// nothing. Rows go in blocks of 8, 4 and 1.
void nuo_lapack_zlarf_kern(nuo_complex16 *c, const nuo_complex16 *p, const nuo_int *n, const nuo_int *m,
                           const nuo_int *ldc, const nuo_int *d);

}  // extern "C"
