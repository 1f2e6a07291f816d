// Exported names of the small Householder QR (geqrf.h): single complex with a
// pointer entry and its by-value _body; double real, single real and double
// complex as by-value routines with their pointer entries _f77.
#include "common/export.h"
#include "lapack/small/geqrf.h"
#include "nuo/nuo_lapack.h"

namespace sm = nuo::lapack::small;
using nuo::lapack::api_t;
using nuo::lapack::elems;

// Exports the small QR template for four element types, each as a by-value routine and a pointer
// entry. The pointer entry loads its scalars and calls the by-value routine, which converts the
// public element pointers with elems and runs sm::geqrf, so both give the same result.
NUO_API void nuo_lapack_cgeqrf_small_body(nuo_int m, nuo_int n, nuo_complex8 *a, nuo_int lda, nuo_complex8 *tau,
                                          nuo_complex8 *work, nuo_int lwork, nuo_int *info) {
  sm::geqrf<sm::c8>(m, n, elems<sm::c8>(a), lda, elems<sm::c8>(tau), elems<sm::c8>(work), lwork, info);
}
// All four scalar pointers are read before the query test, so even lwork = -1 needs valid m, n and
// lda. With n = 3 that query sets work[0] to 3 + 0i and info to 0, leaving a and tau untouched.
NUO_API void nuo_lapack_cgeqrf_small(const nuo_int *m, const nuo_int *n, nuo_complex8 *a, const nuo_int *lda,
                                     nuo_complex8 *tau, nuo_complex8 *work, const nuo_int *lwork, nuo_int *info) {
  nuo_lapack_cgeqrf_small_body(*m, *n, a, *lda, tau, work, *lwork, info);
}
NUO_FORTRAN_ALIAS(nuo_lapack_cgeqrf_small);

// Here the unsuffixed name takes scalars by value, whereas the unsuffixed single complex name
// takes pointers; callers cannot switch element type by changing the prefix letter alone.
#define NUO_GEQRF_ENTRIES(p, T)                                                                              \
  NUO_API void nuo_lapack_##p##geqrf_small(nuo_int m, nuo_int n, api_t<T> *a, nuo_int lda, api_t<T> *tau,    \
                                           api_t<T> *work, nuo_int lwork, nuo_int *info) {                  \
    sm::geqrf<T>(m, n, elems<T>(a), lda, elems<T>(tau), elems<T>(work), lwork, info);                       \
  }                                                                                                          \
  NUO_API void nuo_lapack_##p##geqrf_small_f77(const nuo_int *m, const nuo_int *n, api_t<T> *a,              \
                                               const nuo_int *lda, api_t<T> *tau, api_t<T> *work,            \
                                               const nuo_int *lwork, nuo_int *info) {                       \
    nuo_lapack_##p##geqrf_small(*m, *n, a, *lda, tau, work, *lwork, info);                                   \
  }                                                                                                          \
  NUO_FORTRAN_ALIAS(nuo_lapack_##p##geqrf_small_f77);

NUO_GEQRF_ENTRIES(d, double)
NUO_GEQRF_ENTRIES(s, float)
NUO_GEQRF_ENTRIES(z, sm::c16)
