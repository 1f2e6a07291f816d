// Exported names of the LU factorisations with partial (getf2.h) and complete
// (getc2.h) pivoting.
#include "common/export.h"
#include "lapack/small/getc2.h"
#include "lapack/small/getf2.h"
#include "nuo/nuo_lapack.h"

namespace sm = nuo::lapack::small;
using nuo::lapack::api_t;
using nuo::lapack::elems;

// Every argument arrives by pointer, as Fortran passes it. The sizes m, n and lda are read here
// before the call, so they must point to valid integers, while ipiv and info go on as pointers for
// getf2 to use.
#define NUO_GETF2_ENTRY(name, T)                                                                            \
  NUO_API void name(const nuo_int *m, const nuo_int *n, api_t<T> *a, const nuo_int *lda, nuo_int *ipiv,     \
                    nuo_int *info) {                                                                        \
    sm::getf2<T>(*m, *n, elems<T>(a), *lda, ipiv, info);                                                    \
  }                                                                                                         \
  NUO_FORTRAN_ALIAS(name);
// Complete pivoting exchanges columns as well as rows, hence the second index array jpiv. One
// order n serves for both dimensions, so the matrix is square.
#define NUO_GETC2_ENTRY(name, T)                                                                            \
  NUO_API void name(const nuo_int *n, api_t<T> *a, const nuo_int *lda, nuo_int *ipiv, nuo_int *jpiv,        \
                    nuo_int *info) {                                                                        \
    sm::getc2<T>(*n, elems<T>(a), *lda, ipiv, jpiv, info);                                                  \
  }                                                                                                         \
  NUO_FORTRAN_ALIAS(name);

// The full symbol is spelled out per line because the single complex names break the pattern
// (cgetf2_small, cgetc2). The macros end in their own semicolon, so none follows here.
NUO_GETF2_ENTRY(nuo_lapack_sgetf2_kernel, float)
NUO_GETF2_ENTRY(nuo_lapack_dgetf2_kernel, double)
NUO_GETF2_ENTRY(nuo_lapack_zgetf2_kernel, sm::c16)
NUO_GETF2_ENTRY(nuo_lapack_cgetf2_small, sm::c8)
NUO_GETC2_ENTRY(nuo_lapack_sgetc2_kernel, float)
NUO_GETC2_ENTRY(nuo_lapack_dgetc2_kernel, double)
NUO_GETC2_ENTRY(nuo_lapack_zgetc2_kernel, sm::c16)
NUO_GETC2_ENTRY(cgetc2, sm::c8)
