// Small dense LU factorisations and inverses on one column-major matrix.
// Internal header: the family templates live in the headers beside it
// (getrf_nopiv.h, getri.h, getf2.h, getc2.h); the .cpp files export thin
// instances. Families and their members:
//
//   LU without pivoting       nuo_lapack_{s,d,z}getrf_nopiv_small   bodies 1-5
//                             nuo_lapack_cgetrf_nopiv (internal)    bodies 1-5
//   inverse without pivoting  nuo_lapack_{s,d,z}getri_nopiv_small   bodies 1-6
//                             nuo_lapack_cgetri_nopiv (internal)    bodies 1-6, own grouping
//   inverse from pivoted LU   nuo_lapack_{s,d,z}getri_small (+_body) bodies 1-6
//                             nuo_lapack_cgetri_kernel (internal)   bodies 1-6
//   LU, partial pivoting      nuo_lapack_{d,s,z}getf2_kernel        bodies 1-7
//                             nuo_lapack_cgetf2_small               bodies 1-7
//   LU, complete pivoting     nuo_lapack_{d,s,z}getc2_kernel, cgetc2
//
// Quotient policies (the family's policy struct says which): real data divides
// exactly; the no-pivoting families and the pivoted inverse use Smith's method
// in the element precision; the single complex pivoting factorisations form
// quotients and reciprocals in double, the double complex ones with long
// double's exponent range, each part rounded once.
#pragma once

#include <cstdint>

#include "nuo/nuo_types.h"

extern "C" {
// The single complex members without an exported name.
void nuo_lapack_cgetrf_nopiv(const nuo_int *m, const nuo_int *n, nuo_complex8 *a, const nuo_int *lda,
                             nuo_int *info);
void nuo_lapack_cgetri_nopiv(const nuo_int *n, nuo_complex8 *a, const nuo_int *lda, nuo_complex8 *work,
                             const nuo_int *lwork, nuo_int *info);
void nuo_lapack_cgetri_kernel(const nuo_int *n, nuo_complex8 *a, const nuo_int *lda, const nuo_int *ipiv,
                              nuo_complex8 *work, const nuo_int *lwork, nuo_int *info);
}
