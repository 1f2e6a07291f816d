// slansy, dlansy, clansy, zlansy, clanhe, zlanhe: a norm of a symmetric or
// Hermitian matrix of order n of which only the triangle uplo names is read
// ("U": rows 1..j of column j; any other letter: rows j..n). No argument is
// tested. One pass down the stored columns for every norm: the mirrored half
// enters through work (one norm) or a factor 2 (Frobenius), never through a
// second pass or strided rows.
//
// Ways a call can take:
//   1. n = 0: 0 (a negative n gives 0 through empty loops).
//   2. "M": largest magnitude; each column's magnitudes are also summed, and
//      the first column whose sum is NaN returns it at once.
//   3. "I", "O" or "1": one norm = infinity norm. Upper: column j adds each
//      magnitude to its own sum s and to work(i), then work(j) = s + d(j);
//      the largest work entry, the first NaN entry returned. Lower: work
//      cleared; s = work(j) + d(j) plus the column's magnitudes, each also
//      added to work(i); a NaN s returns at once.
//   4. "F" or "E": Frobenius norm. scale = 0, sumsq = 1; the off-diagonal part
//      of each column through the scaled sum of squares; sumsq doubled; the
//      diagonal through one more scaled sum with increment lda + 1
//      (symmetric) or inline from the real parts (Hermitian: a zero part adds
//      nothing; zlanhe keeps scale and sumsq in the x87 format through the
//      diagonal and forms scale*sqrt(sumsq) there); scale*sqrt(sumsq).
//   5. Any other letter: 0; the matrix, uplo and work unread.
// d(j) is the magnitude of the diagonal element: the element magnitude of
// norms.h for the symmetric routines, the absolute value of the real part for
// the Hermitian ones (whose diagonal imaginary parts are never read).
#include <cstring>

#include "common/export.h"
#include "lapack/norms/norms.h"
#include "nuo/nuo_lapack.h"
#include "nuo/nuo_service.h"

namespace nuo::lapack::norms {
namespace {

template <class T, bool Herm>
real_t<T> diag_mag(T x) {
  if constexpr (Herm) {
    return magnitude<T>::re_abs(x);
  } else {
    return magnitude<T>::of(x);
  }
}

template <class T, bool Herm>
real_t<T> lansy(const char *norm, const char *uplo, int64_t n, const T *a, int64_t lda, real_t<T> *work) {
  using M = magnitude<T>;
  using R = real_t<T>;
  if (n == 0) return 0;
  if (lsame(norm, "M", 1, 1)) {
    const bool upper = lsame(uplo, "U", 1, 1) != 0;
    R value = 0;
    for (int64_t j = 0; j < n; ++j) {
      const T *c = a + j * lda;
      R s = 0;
      const int64_t i0 = upper ? 0 : j + 1, i1 = upper ? j : n;
      if (!upper) {
        const R t = diag_mag<T, Herm>(c[j]);
        value = t > value ? t : value;
        s = s + t;
      }
      for (int64_t i = i0; i < i1; ++i) {
        const R t = M::of(c[i]);
        value = t > value ? t : value;
        s = s + t;
      }
      if (upper) {
        const R t = diag_mag<T, Herm>(c[j]);
        value = t > value ? t : value;
        s = s + t;
      }
      if (std::isnan(s)) return s;
    }
    return value;
  }
  if ((lsame(norm, "I", 1, 1) | lsame(norm, "O", 1, 1)) || *norm == '1') {
    R value = 0;
    if (lsame(uplo, "U", 1, 1)) {
      for (int64_t j = 0; j < n; ++j) {
        const T *c = a + j * lda;
        R s = 0;
        for (int64_t i = 0; i < j; ++i) {
          const R t = M::of(c[i]);
          s = s + t;
          work[i] = work[i] + t;
        }
        work[j] = s + diag_mag<T, Herm>(c[j]);
      }
      for (int64_t i = 0; i < n; ++i) {
        if (std::isnan(work[i])) return work[i];
        value = work[i] > value ? work[i] : value;
      }
    } else {
      if (n > 0) std::memset(work, 0, static_cast<size_t>(n) * sizeof(R));
      for (int64_t j = 0; j < n; ++j) {
        const T *c = a + j * lda;
        R s = work[j] + diag_mag<T, Herm>(c[j]);
        for (int64_t i = j + 1; i < n; ++i) {
          const R t = M::of(c[i]);
          s = s + t;
          work[i] = work[i] + t;
        }
        if (std::isnan(s)) return s;
        value = s > value ? s : value;
      }
    }
    return value;
  }
  if (lsame(norm, "F", 1, 1) | lsame(norm, "E", 1, 1)) {
    R scale = 0, sumsq = 1;
    if (lsame(uplo, "U", 1, 1)) {
      for (int64_t j = 1; j < n; ++j) lassq(j, a + j * lda, 1, scale, sumsq);
    } else {
      for (int64_t j = 0; j < n - 1; ++j) lassq(n - j - 1, a + j + 1 + j * lda, 1, scale, sumsq);
    }
    sumsq = 2 * sumsq;
    if constexpr (Herm) {
      using W = typename M::wide;
      W sc = scale, sq = sumsq;
      for (int64_t i = 0; i < n; ++i) {
        const R x = a[i + i * lda].re;
        if (x != R(0)) ssq_term<false, W>(std::fabs(x), sc, sq);
      }
      return static_cast<R>(sc * std::sqrt(sq));
    } else {
      lassq(n, a, lda + 1, scale, sumsq);
      return scale * std::sqrt(sumsq);
    }
  }
  return 0;
}

}  // namespace
}  // namespace nuo::lapack::norms

using nuo::lapack::c16;
using nuo::lapack::c8;
using nuo::lapack::elems;
using nuo::lapack::norms::lansy;

NUO_API float slansy(const char *norm, const char *uplo, const nuo_int *n, const float *a, const nuo_int *lda,
                     float *work, int64_t, int64_t) {
  return lansy<float, false>(norm, uplo, *n, a, *lda, work);
}
NUO_API double dlansy(const char *norm, const char *uplo, const nuo_int *n, const double *a, const nuo_int *lda,
                      double *work, int64_t, int64_t) {
  return lansy<double, false>(norm, uplo, *n, a, *lda, work);
}
NUO_API float clansy(const char *norm, const char *uplo, const nuo_int *n, const nuo_complex8 *a,
                     const nuo_int *lda, float *work, int64_t, int64_t) {
  return lansy<c8, false>(norm, uplo, *n, elems<c8>(a), *lda, work);
}
NUO_API double zlansy(const char *norm, const char *uplo, const nuo_int *n, const nuo_complex16 *a,
                      const nuo_int *lda, double *work, int64_t, int64_t) {
  return lansy<c16, false>(norm, uplo, *n, elems<c16>(a), *lda, work);
}
NUO_API float clanhe(const char *norm, const char *uplo, const nuo_int *n, const nuo_complex8 *a,
                     const nuo_int *lda, float *work, int64_t, int64_t) {
  return lansy<c8, true>(norm, uplo, *n, elems<c8>(a), *lda, work);
}
NUO_API double zlanhe(const char *norm, const char *uplo, const nuo_int *n, const nuo_complex16 *a,
                      const nuo_int *lda, double *work, int64_t, int64_t) {
  return lansy<c16, true>(norm, uplo, *n, elems<c16>(a), *lda, work);
}
NUO_FORTRAN_ALIAS(slansy);
NUO_FORTRAN_ALIAS(dlansy);
NUO_FORTRAN_ALIAS(clansy);
NUO_FORTRAN_ALIAS(zlansy);
NUO_FORTRAN_ALIAS(clanhe);
NUO_FORTRAN_ALIAS(zlanhe);
