// Exported names of the LU factorisation without pivoting (getrf_nopiv.h).
#include "common/export.h"
#include "lapack/small/getrf_nopiv.h"
#include "lapack/small/small.h"
#include "nuo/nuo_lapack.h"

namespace sm = nuo::lapack::small;
using nuo::lapack::api_t;
using nuo::lapack::elems;

// info goes to lu_nopiv as the caller left it. Apart from order 1 and a zero first pivot in orders
// 2 to 5, a step is stored only while info holds 0: a 6 x 6 call entered with info = 3 still
// returns 3 when its second pivot is zero.
#define NUO_LU_NOPIV_ENTRY(name, T)                                                                 \
  NUO_API void name(const nuo_int *m, const nuo_int *n, api_t<T> *a, const nuo_int *lda, nuo_int *info) { \
    sm::lu_nopiv<T>(*m, *n, elems<T>(a), *lda, info);                                               \
  }

NUO_LU_NOPIV_ENTRY(nuo_lapack_sgetrf_nopiv_small, float)
NUO_FORTRAN_ALIAS(nuo_lapack_sgetrf_nopiv_small);
NUO_LU_NOPIV_ENTRY(nuo_lapack_dgetrf_nopiv_small, double)
NUO_FORTRAN_ALIAS(nuo_lapack_dgetrf_nopiv_small);
NUO_LU_NOPIV_ENTRY(nuo_lapack_zgetrf_nopiv_small, sm::c16)
NUO_FORTRAN_ALIAS(nuo_lapack_zgetrf_nopiv_small);
// The single complex member is internal: no Fortran alias, hidden.
extern "C" void nuo_lapack_cgetrf_nopiv(const nuo_int *m, const nuo_int *n, nuo_complex8 *a, const nuo_int *lda,
                                        nuo_int *info) {
  // Orders 3 to 5 run in place on the caller's array, order 2 on a local copy.
  sm::lu_nopiv<sm::c8>(*m, *n, elems<sm::c8>(a), *lda, info);
}
