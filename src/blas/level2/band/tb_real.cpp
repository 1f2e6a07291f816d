// Real triangular band multiply (stbmv, dtbmv: x := op(A)*x) and solve
// (stbsv, dtbsv: op(A)*x = b), in place, one template over the element type.
//
// Letters: uplo "U"/"u" upper, else lower; trans "N"/"n" no transpose, else
// transpose; diag "N"/"n" non-unit, else unit (the diagonal is then never
// read). incx = 1 takes the unit-stride path, every other increment the
// strided path. No element is compared with zero.
//   Multiply, no transpose: column sweep; every row starts from its diagonal
//     term and takes the column terms in sweep order, except the lower
//     unit-stride path, which walks column pairs and adds the lower column of
//     a pair first.
//   Multiply, transposed, and the transposed solve: one sum per column with
//     the diagonal term (or x(j)) as seed, formed by the lane schemes below;
//     the unit-stride paths form the sums of two columns together (first- and
//     second-of-pair schemes), the strided path uses the single-column scheme.
//   Solve, no transpose: column sweep, every path alike.
// Lane schemes (eight-term rounds when a column has eight terms or more, the
// leftover terms one by one; fewer than eight: left to right):
//   single column: double four two-lane sums combined (Q0+Q1)+(Q2+Q3), float
//     two four-lane sums; first-of-pair: double two two-lane sums, float as
//     single; second-of-pair: one sum of two (double) or four (float) lanes.
#include "blas/level2/band/band_common.h"
#include "blas/level2/level2.h"

namespace {

using namespace nuo::bp;

template <class T>
struct Sch;
template <>
struct Sch<double> {
  static constexpr Comb single = C8P, first = C4, second = C2;
};
template <>
struct Sch<float> {
  static constexpr Comb single = C8, first = C8, second = C4;
};

template <class T>
struct Band {
  const T *a;
  int64_t lda, k;
  bool upper;
  // col(j)[i] = A(i, j)
  const T *col(int64_t j) const { return upper ? a + j * lda + k - j : a + j * lda - j; }
};

template <Comb K, bool Sub, class T, class F>
inline T scheme(T s, int64_t m, F &&t) {
  return lane_scheme<8, K, Sub>(s, m, t);
}

template <class T>
void tbmv(const Band<T> &A, bool trans, bool nounit, int64_t n, int64_t k, T *x, int64_t incx) {
  const bool unit = incx == 1;
  T *xv = x + kx0(n, incx);
  auto X = [&](int64_t i) -> T & { return xv[i * incx]; };
  auto d = [&](int64_t j, T v) { return nounit ? v * A.col(j)[j] : v; };
  using S = Sch<T>;
  if (!trans) {
    if (A.upper) {
      for (int64_t j = 0; j < n; ++j) {
        const T *c = A.col(j);
        const T t = X(j);
        const int64_t r0 = imax(0, j - k);
        if (unit)
          axpy_plain(j - r0, t, c + r0, x + r0);
        else
          for (int64_t i = r0; i < j; ++i) X(i) = X(i) + c[i] * t;
        X(j) = d(j, t);
      }
    } else if (!unit) {
      for (int64_t j = n - 1; j >= 0; --j) {
        const T *c = A.col(j);
        const T t = X(j);
        for (int64_t i = j + 1; i <= imin(n - 1, j + k); ++i) X(i) = X(i) + c[i] * t;
        X(j) = d(j, t);
      }
    } else {
      const int64_t m = imin(n, k);
      auto single = [&](int64_t j) {
        const T *c = A.col(j);
        const T t = x[j];
        for (int64_t i = j + 1; i <= imin(n - 1, j + k); ++i) x[i] = x[i] + c[i] * t;
        x[j] = d(j, t);
      };
      for (int64_t j = n - 1; j >= n - m; --j) single(j);
      int64_t j = n - k - 1;  // upper column of the pair (j-1, j)
      for (; j >= 1; j -= 2) {
        const T *c0 = A.col(j - 1), *c1 = A.col(j);
        const T u = x[j - 1], v = x[j];
        x[j - 1] = d(j - 1, u);
        x[j] = d(j, v);
        for (int64_t i = j + 1; i <= j + k - 1; ++i) x[i] = (x[i] + c0[i] * u) + c1[i] * v;
        if (k >= 1) {
          x[j + k] = x[j + k] + c1[j + k] * v;
          x[j] = x[j] + c0[j] * u;
        }
      }
      if (j == 0) single(0);
    }
    return;
  }
  // Transposed: x(j) := d(j) + sum of A(i,j)*x(i) over the column's rows.
  auto colsum = [&](auto K, int64_t j, int64_t r0, int64_t cnt, bool desc) {
    const T *c = A.col(j);
    constexpr Comb KK = decltype(K)::value;
    if (desc)
      return scheme<KK, false>(d(j, X(j)), cnt, [&](int64_t p) { return c[r0 - p] * X(r0 - p); });
    if (unit) return dot_lanes<8, KK, false>(d(j, X(j)), cnt, c + r0, xv + r0);
    return scheme<KK, false>(d(j, X(j)), cnt, [&](int64_t p) { return c[r0 + p] * X(r0 + p); });
  };
  using KS = std::integral_constant<Comb, S::single>;
  using KF = std::integral_constant<Comb, S::first>;
  using K2 = std::integral_constant<Comb, S::second>;
  if (A.upper) {
    if (!unit) {
      for (int64_t j = n - 1; j >= 0; --j) X(j) = colsum(KS{}, j, j - 1, j - imax(0, j - k), true);
      return;
    }
    int64_t j = n - 1;
    for (; j - 1 >= k; j -= 2) {  // pairs (j, j-1) while the lower column is full
      const T s1 = colsum(KF{}, j, j - k, k, false);
      const T s0 = colsum(K2{}, j - 1, j - 1 - k, k, false);
      x[j] = s1;
      x[j - 1] = s0;
    }
    for (; j >= 0; --j) {
      const int64_t r0 = imax(0, j - k);
      x[j] = colsum(KS{}, j, r0, j - r0, false);
    }
    return;
  }
  if (!unit) {
    for (int64_t j = 0; j < n; ++j) X(j) = colsum(KS{}, j, j + 1, imin(n - 1, j + k) - j, false);
    return;
  }
  int64_t j = 0;
  for (; j + 2 <= n - k; j += 2) {
    const T s0 = colsum(KF{}, j, j + 1, k, false);
    const T s1 = colsum(K2{}, j + 1, j + 2, k, false);
    x[j] = s0;
    x[j + 1] = s1;
  }
  for (; j < n; ++j) x[j] = colsum(KS{}, j, j + 1, imin(n - 1, j + k) - j, false);
}

template <class T>
void tbsv(const Band<T> &A, bool trans, bool nounit, int64_t n, int64_t k, T *x, int64_t incx) {
  const bool unit = incx == 1;
  T *xv = x + kx0(n, incx);
  auto X = [&](int64_t i) -> T & { return xv[i * incx]; };
  auto dv = [&](int64_t j, T v) { return nounit ? v / A.col(j)[j] : v; };
  using S = Sch<T>;
  if (!trans) {
    if (A.upper) {
      for (int64_t j = n - 1; j >= 0; --j) {
        const T *c = A.col(j);
        X(j) = dv(j, X(j));
        const T t = X(j);
        for (int64_t i = j - 1; i >= imax(0, j - k); --i) X(i) = X(i) - t * c[i];
      }
    } else {
      for (int64_t j = 0; j < n; ++j) {
        const T *c = A.col(j);
        X(j) = dv(j, X(j));
        const T t = X(j);
        if (unit)
          axpy_plain(imin(n - 1, j + k) - j, -t, c + j + 1, x + j + 1);
        else
          for (int64_t i = j + 1; i <= imin(n - 1, j + k); ++i) X(i) = X(i) - t * c[i];
      }
    }
    return;
  }
  // seed minus the terms x(i)*A(i,j) over cnt rows from r0 (descending when desc).
  auto colsub = [&](auto K, int64_t j, T seed, int64_t r0, int64_t cnt, bool desc) {
    const T *c = A.col(j);
    constexpr Comb KK = decltype(K)::value;
    if (desc) return scheme<KK, true>(seed, cnt, [&](int64_t p) { return X(r0 - p) * c[r0 - p]; });
    if (unit) return dot_lanes<8, KK, true>(seed, cnt, c + r0, xv + r0);
    return scheme<KK, true>(seed, cnt, [&](int64_t p) { return X(r0 + p) * c[r0 + p]; });
  };
  using KS = std::integral_constant<Comb, S::single>;
  using KF = std::integral_constant<Comb, S::first>;
  using K2 = std::integral_constant<Comb, S::second>;
  const int64_t m = imin(n, k);
  if (A.upper) {
    auto single = [&](int64_t j) {
      const int64_t r0 = imax(0, j - k);
      X(j) = dv(j, colsub(KS{}, j, X(j), r0, j - r0, false));
    };
    if (!unit) {
      for (int64_t j = 0; j < n; ++j) single(j);
      return;
    }
    for (int64_t j = 0; j < m; ++j) single(j);
    int64_t j = m;
    for (; j + 1 <= n - 1; j += 2) {
      const int64_t r0 = j - k + 1, cnt = imax(0, k - 1);
      T s = colsub(KF{}, j, x[j], r0, cnt, false);
      if (k >= 1) s = s - x[j - k] * A.col(j)[j - k];
      x[j] = dv(j, s);
      s = colsub(K2{}, j + 1, x[j + 1], r0, cnt, false);
      if (k >= 1) s = s - x[j] * A.col(j + 1)[j];
      x[j + 1] = dv(j + 1, s);
    }
    if (j < n) single(j);
    return;
  }
  if (!unit) {
    for (int64_t j = n - 1; j >= 0; --j) {
      const int64_t r1 = imin(n - 1, j + k);
      X(j) = dv(j, colsub(KS{}, j, X(j), r1, r1 - j, true));
    }
    return;
  }
  auto single = [&](int64_t j) { x[j] = dv(j, colsub(KS{}, j, x[j], j + 1, imin(n - 1, j + k) - j, false)); };
  for (int64_t j = n - 1; j >= n - m; --j) single(j);
  int64_t j = n - m - 1;
  for (; j >= 1; j -= 2) {
    const int64_t cnt = imax(0, k - 1);
    T s0 = x[j];
    if (k >= 1) s0 = s0 - x[j + k] * A.col(j)[j + k];
    x[j] = dv(j, colsub(KF{}, j, s0, j + 1, cnt, false));
    T s = colsub(K2{}, j - 1, x[j - 1], j + 1, cnt, false);
    if (k >= 1) s = s - x[j] * A.col(j - 1)[j];
    x[j - 1] = dv(j - 1, s);
  }
  if (j == 0) single(0);
}

template <bool Solve, class T>
void tb(const char *uplo, const char *trans, const char *diag, const nuo_int *pn, const nuo_int *pk, const T *a,
        const nuo_int *lda, T *x, const nuo_int *incx) {
  const int64_t n = *pn;
  if (n == 0) return;
  const int64_t k = *pk;
  if (n < 0 || k < 0) return;  // nothing outside the arrays is touched
  const Band<T> A{a, *lda, k, is_letter(uplo, 'U')};
  const bool tr = !is_letter(trans, 'N'), nounit = is_letter(diag, 'N');
  if constexpr (Solve)
    tbsv(A, tr, nounit, n, k, x, *incx);
  else
    tbmv(A, tr, nounit, n, k, x, *incx);
}

}  // namespace

#define NUO_TB_REAL(name, solve, T)                                                                        \
  extern "C" void nuo_blas_##name##_internal(const char *uplo, const char *trans, const char *diag,        \
                                             const nuo_int *n, const nuo_int *k, const T *a, const nuo_int *lda, \
                                             T *x, const nuo_int *incx, int64_t, int64_t, int64_t) {       \
    tb<solve>(uplo, trans, diag, n, k, a, lda, x, incx);                                                   \
  }
NUO_TB_REAL(stbmv, false, float)
NUO_TB_REAL(dtbmv, false, double)
NUO_TB_REAL(stbsv, true, float)
NUO_TB_REAL(dtbsv, true, double)
