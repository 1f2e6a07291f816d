// Exported names of the diagonally dominant tridiagonal family (driver,
// factorisation, solve) in four precisions: thin instances of two_sided.h.
// Fortran convention, every argument by pointer; no argument is tested and
// xerbla is never called.
#include "common/export.h"
#include "lapack/tridiagonal/two_sided.h"
#include "nuo/nuo_lapack.h"

namespace ts = nuo::lapack::two_sided;
using nuo::lapack::c16;
using nuo::lapack::c8;
using nuo::lapack::elems;

// Stamps out the driver, factorisation and solve of one precision. p is pasted into the exported
// names and into the nuo_lapack_*_t array types, while T is the element type the templates compute
// in. drive takes the arrays as they come and converts them itself; factor and solve want T
// pointers, hence elems<T> here. The solve expects dl and d as the factorisation left them with
// info = 0, so d already holds reciprocals. The solve's unnamed int64_t at the end receives the
// length Fortran passes for the character argument trans. Every scalar is read before solve tests
// anything, so n, nrhs and ldb must be readable even for an empty system.
#define NUO_TWO_SIDED_ENTRIES(p, T, NAME)                                                                       \
  NUO_API void nuo_lapack_##p##gtsv_dd(const nuo_int *n, const nuo_int *nrhs, nuo_lapack_##p##_t *dl,           \
                                       nuo_lapack_##p##_t *d, const nuo_lapack_##p##_t *du,                     \
                                       nuo_lapack_##p##_t *b, const nuo_int *ldb, nuo_int *info) {               \
    ts::drive<T>(NAME, n, nrhs, dl, d, du, b, ldb, info);                                                        \
  }                                                                                                              \
  NUO_FORTRAN_ALIAS(nuo_lapack_##p##gtsv_dd);                                                                    \
  NUO_API void nuo_lapack_##p##gttrf_dd(const nuo_int *n, nuo_lapack_##p##_t *dl, nuo_lapack_##p##_t *d,        \
                                        const nuo_lapack_##p##_t *du, nuo_int *info) {                          \
    ts::factor(*n, elems<T>(dl), elems<T>(d), elems<T>(du), info);                                               \
  }                                                                                                              \
  NUO_FORTRAN_ALIAS(nuo_lapack_##p##gttrf_dd);                                                                   \
  NUO_API void nuo_lapack_##p##gttrs_dd(const char *trans, const nuo_int *n, const nuo_int *nrhs,               \
                                        const nuo_lapack_##p##_t *dl, const nuo_lapack_##p##_t *d,              \
                                        const nuo_lapack_##p##_t *du, nuo_lapack_##p##_t *b, const nuo_int *ldb, \
                                        nuo_int *info, int64_t) {                                                \
    ts::solve(trans, *n, *nrhs, elems<T>(dl), elems<T>(d), elems<T>(du), elems<T>(b), *ldb, info);              \
    NUO_NO_TAIL_CALL();                                                                                         \
  }                                                                                                              \
  NUO_FORTRAN_ALIAS(nuo_lapack_##p##gttrs_dd);

using nuo_lapack_s_t = float;
using nuo_lapack_d_t = double;
using nuo_lapack_c_t = nuo_complex8;
using nuo_lapack_z_t = nuo_complex16;

// The nuo_lapack_*_t aliases must stand above these lines but may follow the #define, because the
// macro's names are looked up where it is expanded. NAME reaches only the driver's verbose line;
// the factorisation and the solve print nothing.
NUO_TWO_SIDED_ENTRIES(s, float, "SGTSV_DD")
NUO_TWO_SIDED_ENTRIES(d, double, "DGTSV_DD")
NUO_TWO_SIDED_ENTRIES(c, c8, "CGTSV_DD")
NUO_TWO_SIDED_ENTRIES(z, c16, "ZGTSV_DD")
