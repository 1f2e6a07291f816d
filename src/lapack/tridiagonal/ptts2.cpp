// Solve with the factors of a positive definite tridiagonal matrix: A = L*D*L**H
// (complex iuplo != 1) or U**H*D*U (iuplo = 1), D real diagonal, the unit
// bidiagonal factor's off-diagonal in e.
//
// Ways a call can take:
//   1. n < 1: nothing. n = 1: the first row of B (elements ldb apart) is scaled
//      by 1/d(1) through the level-1 scaling routine.
//   2. nrhs >= 4 and the scratch block obtained (reciprocal path): r(i) = 1/d(i)
//      formed once; columns 1 .. 4q in groups of four swept in lockstep, then
//      the remaining columns one at a time, multiplying by r(i).
//   3. Otherwise (plain path): one column at a time, true divisions.
// Each column gets the same sequence in every grouping:
//   forward   i = 2 .. n:      b(i) := b(i) - b(i-1)*e'(i-1)
//             b(n) := b(n) / d(n)            (or * r(n))
//   backward  i = n-1 .. 1:    b(i) := b(i)/d(i) - b(i+1)*e'(i)   (or b(i)*r(i) - ...)
// e' is e for real data; for complex data the forward sweep uses conj(e) and
// the backward sweep e when iuplo = 1, and the other way round otherwise.
#include <cstdint>

#include "blas/level1/level1.h"
#include "common/export.h"
#include "lapack/lapack_scalar.h"
#include "nuo/nuo_lapack.h"
#include "service/service.h"

namespace {

using namespace nuo::lapack;

// CF / CB: conjugate e in the forward / backward sweep.
template <class T, bool CF, bool CB, int W, bool RECIP>
void solve_columns(int64_t n, const real_t<T> *d, const T *e, const real_t<T> *r, T *b, int64_t ldb) {
  auto B = [=](int c, int64_t i) -> T & { return b[c * ldb + (i - 1)]; };
  for (int64_t i = 2; i <= n; ++i) {
    const T ef = conj_if<CF>(e[i - 2]);
    for (int c = 0; c < W; ++c) B(c, i) = B(c, i) - B(c, i - 1) * ef;
  }
  for (int c = 0; c < W; ++c) B(c, n) = RECIP ? scale(B(c, n), r[n - 1]) : divide_real(B(c, n), d[n - 1]);
  for (int64_t i = n - 1; i >= 1; --i) {
    const T eb = conj_if<CB>(e[i - 1]);
    for (int c = 0; c < W; ++c) {
      const T q = RECIP ? scale(B(c, i), r[i - 1]) : divide_real(B(c, i), d[i - 1]);
      B(c, i) = q - B(c, i + 1) * eb;
    }
  }
}

template <class T, bool CF, bool CB>
void solve(int64_t n, int64_t nrhs, const real_t<T> *d, const T *e, T *b, int64_t ldb) {
  using R = real_t<T>;
  if (nrhs >= 4) {
    R *r = static_cast<R *>(nuo_serv_scratch_malloc(n * static_cast<int64_t>(sizeof(R)), 128));
    if (r != nullptr) {
      for (int64_t i = 0; i < n; ++i) r[i] = R(1) / d[i];
      const int64_t full = nrhs / 4 * 4;
      for (int64_t j = 0; j < full; j += 4) solve_columns<T, CF, CB, 4, true>(n, d, e, r, b + j * ldb, ldb);
      for (int64_t j = full; j < nrhs; ++j) solve_columns<T, CF, CB, 1, true>(n, d, e, r, b + j * ldb, ldb);
      nuo_serv_scratch_free(r);
      return;
    }
  }
  for (int64_t j = 0; j < nrhs; ++j) solve_columns<T, CF, CB, 1, false>(n, d, e, nullptr, b + j * ldb, ldb);
}

// n = 1: B's first row times 1/d(1), through the level-1 scaling.
inline void scale_row(int64_t nrhs, float r, float *b, int64_t ldb) { nuo_l1_sscal(nrhs, r, b, ldb); }
inline void scale_row(int64_t nrhs, double r, double *b, int64_t ldb) { nuo_l1_dscal(nrhs, r, b, ldb); }
inline void scale_row(int64_t nrhs, float r, c8 *b, int64_t ldb) {
  nuo_l1_csscal(nrhs, r, reinterpret_cast<nuo_complex8 *>(b), ldb);
}
inline void scale_row(int64_t nrhs, double r, c16 *b, int64_t ldb) {
  nuo_l1_zdscal(nrhs, r, reinterpret_cast<nuo_complex16 *>(b), ldb);
}

template <class T>
void ptts2(int64_t iuplo, int64_t n, int64_t nrhs, const real_t<T> *d, const api_t<T> *e_, api_t<T> *b_,
           int64_t ldb) {
  if (n < 1) return;
  T *b = elems<T>(b_);
  const T *e = elems<T>(e_);
  if (n == 1) {
    scale_row(nrhs, real_t<T>(1) / d[0], b, ldb);
    return;
  }
  if constexpr (scalar<T>::complex) {
    if (iuplo == 1)
      solve<T, true, false>(n, nrhs, d, e, b, ldb);
    else
      solve<T, false, true>(n, nrhs, d, e, b, ldb);
  } else {
    solve<T, false, false>(n, nrhs, d, e, b, ldb);
  }
}

}  // namespace

NUO_API void sptts2(const nuo_int *n, const nuo_int *nrhs, const float *d, const float *e, float *b,
                    const nuo_int *ldb) {
  ptts2<float>(0, *n, *nrhs, d, e, b, *ldb);
}
NUO_FORTRAN_ALIAS(sptts2);
NUO_API void dptts2(const nuo_int *n, const nuo_int *nrhs, const double *d, const double *e, double *b,
                    const nuo_int *ldb) {
  ptts2<double>(0, *n, *nrhs, d, e, b, *ldb);
}
NUO_FORTRAN_ALIAS(dptts2);
NUO_API void cptts2(const nuo_int *iuplo, const nuo_int *n, const nuo_int *nrhs, const float *d,
                    const nuo_complex8 *e, nuo_complex8 *b, const nuo_int *ldb) {
  ptts2<c8>(*iuplo, *n, *nrhs, d, e, b, *ldb);
}
NUO_FORTRAN_ALIAS(cptts2);
NUO_API void zptts2(const nuo_int *iuplo, const nuo_int *n, const nuo_int *nrhs, const double *d,
                    const nuo_complex16 *e, nuo_complex16 *b, const nuo_int *ldb) {
  ptts2<c16>(*iuplo, *n, *nrhs, d, e, b, *ldb);
}
NUO_FORTRAN_ALIAS(zptts2);
