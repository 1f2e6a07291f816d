// Exported names of the small inverses (getri.h): without pivoting, and from
// pivoted LU factors with the pointer entry and its by-value _body entry.
#include "common/export.h"
#include "lapack/small/getri.h"
#include "lapack/small/getri_c_bodies.h"
#include "lapack/small/small.h"
#include "nuo/nuo_lapack.h"

namespace sm = nuo::lapack::small;
using nuo::lapack::api_t;
using nuo::lapack::elems;

namespace {
// The bodies that give the loop's bits (every member but single complex).
template <class T>
bool loop_bodies(int64_t n, T *a, int64_t lda, nuo_int *info) {
  // false selects the reciprocal without the zero numerator terms, which matters only for complex
  // T. A false return, for an order outside 1 to 6, sends getri_nopiv to its loop path.
  return sm::inverse_bodies<T, false>(n, a, lda, info);
}
}  // namespace

// work needs one element even for n = 0, since work[0] is written last on every path; the loop
// path also stores multipliers in work[1] to work[n-1], so n = 7 needs seven. A size query (lwork
// = -1) leaves info unwritten.
#define NUO_GETRI_NOPIV_ENTRY(p, T)                                                                           \
  NUO_API void nuo_lapack_##p##getri_nopiv_small(const nuo_int *n, api_t<T> *a, const nuo_int *lda,            \
                                                 api_t<T> *work, const nuo_int *lwork, nuo_int *info) {       \
    sm::getri_nopiv<T>(*n, elems<T>(a), *lda, elems<T>(work), *lwork, info, loop_bodies<T>);                \
  }                                                                                                           \
  NUO_FORTRAN_ALIAS(nuo_lapack_##p##getri_nopiv_small);

// ipiv is 1-based and read only when info is 0 and n > 1, from entry n-1 back to the first; the
// last entry is not read. With n = 3 and ipiv = {3, 3, 3}, columns 2 and 3 are swapped first, then
// 1 and 3; the reverse order would give another matrix.
#define NUO_GETRI_ENTRY(p, T)                                                                                 \
  NUO_API void nuo_lapack_##p##getri_small_body(nuo_int n, api_t<T> *a, nuo_int lda, const nuo_int *ipiv,      \
                                                api_t<T> *work, nuo_int lwork, nuo_int *info) {               \
    sm::getri_piv<T>(n, elems<T>(a), lda, ipiv, elems<T>(work), lwork, info);                                \
  }                                                                                                           \
  NUO_API void nuo_lapack_##p##getri_small(const nuo_int *n, api_t<T> *a, const nuo_int *lda,                  \
                                           const nuo_int *ipiv, api_t<T> *work, const nuo_int *lwork,          \
                                           nuo_int *info) {                                                   \
    nuo_lapack_##p##getri_small_body(*n, a, *lda, ipiv, work, *lwork, info);                                  \
  }                                                                                                           \
  NUO_FORTRAN_ALIAS(nuo_lapack_##p##getri_small);

NUO_GETRI_NOPIV_ENTRY(s, float)
NUO_GETRI_NOPIV_ENTRY(d, double)
NUO_GETRI_NOPIV_ENTRY(z, sm::c16)
NUO_GETRI_ENTRY(s, float)
NUO_GETRI_ENTRY(d, double)
NUO_GETRI_ENTRY(z, sm::c16)

// The single complex members are internal.
extern "C" void nuo_lapack_cgetri_nopiv(const nuo_int *n, nuo_complex8 *a, const nuo_int *lda, nuo_complex8 *work,
                                        const nuo_int *lwork, nuo_int *info) {
  // The bodies are tried only for n from 1 to 6: n = 0 wraps to a huge unsigned value in the range
  // test and takes the loop path, as does n = 7.
  sm::getri_nopiv<sm::c8>(*n, elems<sm::c8>(a), *lda, elems<sm::c8>(work), *lwork, info,
                          sm::cgetri_nopiv_bodies);
}
extern "C" void nuo_lapack_cgetri_kernel(const nuo_int *n, nuo_complex8 *a, const nuo_int *lda, const nuo_int *ipiv,
                                         nuo_complex8 *work, const nuo_int *lwork, nuo_int *info) {
  // Uses the shared bodies with the zero terms kept, not the regrouped ones of the inverse without
  // pivoting. A zero diagonal element also skips the column interchanges, so the factors stay as
  // passed in.
  sm::getri_piv<sm::c8>(*n, elems<sm::c8>(a), *lda, ipiv, elems<sm::c8>(work), *lwork, info);
}
