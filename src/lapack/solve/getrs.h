// Solves with the LU factors of a general matrix (A = P*L*U, L unit lower and
// U upper in one n x n array, ipiv the 1-based row interchanges): the pieces
// shared by the driver (getrs.cpp) and the straight-line order kernels
// (getrs_order_[sdcz].cpp), and the unchecked entries the library's own
// callers, the tests and the benchmarks use. Internal header.
//
// Every solve runs the same steps per right-hand side; the kernels of orders 1
// to 7 and the general loops differ only in how the sums of the transposed
// solves are associated (getrs.cpp says how).
//   'N': interchanges ascending over all columns; then per column the forward
//        solve with L (b(k+1:n) -= L(k+1:n,k)*b(k), k ascending) and the
//        backward solve with U (b(k) := b(k)/U(k,k), then b(1:k-1) -=
//        U(1:k-1,k)*b(k), k descending).
//   'T', 'C': per column the solve with U^T (b(i) := (b(i) - sum_{k<i}
//        U(k,i)*b(k)) / U(i,i), i ascending) and with L^T (b(i) -= sum_{k>i}
//        L(k,i)*b(k), i descending), every factor element conjugated for 'C';
//        then the interchanges descending over all columns.
// Divisions use solve_divisor (lapack_scalar.h); products are the
// four-multiplication complex product; no fused multiply-add.
#pragma once

#include <cstdint>
#include <utility>

#include "common/export.h"
#include "lapack/lapack_scalar.h"

namespace nuo::lapack::solve {

// Rows i and p (0-based) of B exchanged across all nrhs columns.
template <class T>
inline void swap_rows(T *b, int64_t ldb, int64_t nrhs, int64_t i, int64_t p) {
  T *bi = b + i, *bp = b + p;
  for (int64_t j = 0; j < nrhs; ++j) std::swap(bi[j * ldb], bp[j * ldb]);
}

// The interchanges of ipiv(1..n): ascending before the solves of 'N',
// descending after those of 'T' and 'C'. Entries are used as they are.
template <class T>
inline void interchanges_forward(int64_t n, const nuo_int *ipiv, T *b, int64_t ldb, int64_t nrhs) {
  for (int64_t i = 0; i < n; ++i) {
    const int64_t p = ipiv[i] - 1;
    if (p != i) swap_rows(b, ldb, nrhs, i, p);
  }
}
template <class T>
inline void interchanges_backward(int64_t n, const nuo_int *ipiv, T *b, int64_t ldb, int64_t nrhs) {
  for (int64_t i = n - 1; i >= 0; --i) {
    const int64_t p = ipiv[i] - 1;
    if (p != i) swap_rows(b, ldb, nrhs, i, p);
  }
}

// The kernels of orders 1 to 7 (getrs_order_[sdcz].cpp): trans is 'N', 'T' or
// 'C' ('C' only for complex T), 1 <= n <= 7, nrhs >= 1.
template <class T>
NUO_INTERNAL void order_kernel(char trans, int64_t n, int64_t nrhs, const T *a, int64_t lda, const nuo_int *ipiv,
                               T *b, int64_t ldb);

template <>
NUO_INTERNAL void order_kernel<float>(char, int64_t, int64_t, const float *, int64_t, const nuo_int *, float *,
                                      int64_t);
template <>
NUO_INTERNAL void order_kernel<double>(char, int64_t, int64_t, const double *, int64_t, const nuo_int *, double *,
                                       int64_t);
template <>
NUO_INTERNAL void order_kernel<c8>(char, int64_t, int64_t, const c8 *, int64_t, const nuo_int *, c8 *, int64_t);
template <>
NUO_INTERNAL void order_kernel<c16>(char, int64_t, int64_t, const c16 *, int64_t, const nuo_int *, c16 *, int64_t);

// The unchecked solve: trans 'N', 'T' or 'C' (upper case; the real types take
// 'C' as 'T'); n <= 0 or nrhs <= 0 does nothing; orders 1 to 7 run their
// kernel, larger ones the general loops.
template <class T>
void getrs_solve(char trans, int64_t n, int64_t nrhs, const T *a, int64_t lda, const nuo_int *ipiv, T *b,
                 int64_t ldb);

// The general loops at any order n >= 1 (the driver takes them from order 8
// on); for tests and benchmarks that compare them with the kernels.
template <class T>
void getrs_loops(char trans, int64_t n, int64_t nrhs, const T *a, int64_t lda, const nuo_int *ipiv, T *b,
                 int64_t ldb);

#define NUO_GETRS_EXTERN(T)                                                                           \
  extern template void getrs_solve<T>(char, int64_t, int64_t, const T *, int64_t, const nuo_int *, T *, \
                                      int64_t);                                                       \
  extern template void getrs_loops<T>(char, int64_t, int64_t, const T *, int64_t, const nuo_int *, T *, \
                                      int64_t);
NUO_GETRS_EXTERN(float)
NUO_GETRS_EXTERN(double)
NUO_GETRS_EXTERN(c8)
NUO_GETRS_EXTERN(c16)
#undef NUO_GETRS_EXTERN

}  // namespace nuo::lapack::solve
