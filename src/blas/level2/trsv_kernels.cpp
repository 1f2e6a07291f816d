// Diagonal-block kernels of the triangular solve: op(D)*y = b in place for one
// small triangle D, one kernel per operation, triangle and diagonal kind. The
// plain kernels sweep by columns and update the unsolved rest of the block
// after each solved entry; the transposed kernels form each entry from a dot
// product with the entries already solved. Summation orders are fixed so that
// results are reproducible bit for bit.
//
// Divisions: real kernels divide in their own precision; single complex
// divides in double; double complex forms the quotient in the x87 extended
// format (long double), whatever precision control is in force.
#include <emmintrin.h>
#include <xmmintrin.h>

#include <cstdint>

#include "blas/level2/l2_cx_simd.h"
#include "blas/level2/tri_common.h"
#include "blas/level2/triangular.h"

namespace {

using nuo::tri::cdiv;
using nuo::tri::cx;
using nuo::tri::opel;

enum Op { kN, kT, kC };

// Where element 0 of the block's vector lies: at x itself for every kernel
// but the upper transposed ones, which are given the lowest address.
template <Op O, bool UP>
inline int64_t x0_offset(int64_t n, int64_t inc) {
  if (O != kN && UP && inc < 0) return -(n - 1) * inc;
  return 0;
}

// ============================ real kernels ==========================================

// x[i] := x[i] - col[i]*v for i in [lo, hi), unit stride: steps of eight rows in
// ascending order, then the rest one at a time.
inline void column_update(double *x, const double *col, double v, int64_t lo, int64_t hi) {
  const __m128d w = _mm_set1_pd(v);
  int64_t i = lo;
  if (hi - lo >= 8) {
    for (; i + 8 <= hi; i += 8)
      for (int64_t k = i; k < i + 8; k += 2)
        _mm_storeu_pd(x + k, _mm_sub_pd(_mm_loadu_pd(x + k), _mm_mul_pd(_mm_loadu_pd(col + k), w)));
  }
  for (; i < hi; ++i) x[i] = x[i] - col[i] * v;
}
inline void column_update(float *x, const float *col, float v, int64_t lo, int64_t hi) {
  const __m128 w = _mm_set1_ps(v);
  int64_t i = lo;
  if (hi - lo >= 8) {
    for (; i + 8 <= hi; i += 8)
      for (int64_t k = i; k < i + 8; k += 4)
        _mm_storeu_ps(x + k, _mm_sub_ps(_mm_loadu_ps(x + k), _mm_mul_ps(_mm_loadu_ps(col + k), w)));
  }
  for (; i < hi; ++i) x[i] = x[i] - col[i] * v;
}

// x(j) minus the m products prod(0..m-1) (visiting order): with m >= 8 the
// whole steps of eight go to eight chains, chain e taking position e of each
// step (chain 0 starting from x(j)), reduced ((c0+c2)+(c4+c6)) +
// ((c1+c3)+(c5+c7)) in double and ((c0+c4)+(c2+c6)) + ((c1+c5)+(c3+c7)) in
// single; the remaining products are subtracted one at a time.
template <class T, class P>
inline T chain_sub(T xj, int64_t m, P prod) {
  T s = xj;
  int64_t k = 0;
  if (m >= 8) {
    T c[8] = {xj, T(0), T(0), T(0), T(0), T(0), T(0), T(0)};
    const int64_t full = m / 8 * 8;
    for (; k < full; k += 8)
      for (int e = 0; e < 8; ++e) c[e] = c[e] - prod(k + e);
    if constexpr (sizeof(T) == 8) {
      s = ((c[0] + c[2]) + (c[4] + c[6])) + ((c[1] + c[3]) + (c[5] + c[7]));
    } else {
      s = ((c[0] + c[4]) + (c[2] + c[6])) + ((c[1] + c[5]) + (c[3] + c[7]));
    }
  }
  for (; k < m; ++k) s = s - prod(k);
  return s;
}

// The two dot products of a pair on unit stride over the same m rows (col1,
// col2 and x all start at the first row), in vector registers: the first entry
// in four chains {0,4}, {1,5}, {2,6}, {3,7} (double) or eight (single), the
// second in two chains of even and odd positions (double) or four (single),
// each x loaded once for both; then the rows left after the steps of eight,
// one at a time.
inline void pair_dots(double &s1, double &s2, const double *col1, const double *col2, const double *x, int64_t m) {
  int64_t k = 0;
  if (m >= 8) {
    __m128d a = _mm_set_pd(0.0, s1), b = _mm_setzero_pd(), e = _mm_set_pd(0.0, s2);
    for (; k + 8 <= m; k += 8) {
      const __m128d x0 = _mm_loadu_pd(x + k), x1 = _mm_loadu_pd(x + k + 2), x2 = _mm_loadu_pd(x + k + 4),
                    x3 = _mm_loadu_pd(x + k + 6);
      a = _mm_sub_pd(a, _mm_mul_pd(_mm_loadu_pd(col1 + k), x0));
      b = _mm_sub_pd(b, _mm_mul_pd(_mm_loadu_pd(col1 + k + 2), x1));
      a = _mm_sub_pd(a, _mm_mul_pd(_mm_loadu_pd(col1 + k + 4), x2));
      b = _mm_sub_pd(b, _mm_mul_pd(_mm_loadu_pd(col1 + k + 6), x3));
      e = _mm_sub_pd(e, _mm_mul_pd(_mm_loadu_pd(col2 + k), x0));
      e = _mm_sub_pd(e, _mm_mul_pd(_mm_loadu_pd(col2 + k + 2), x1));
      e = _mm_sub_pd(e, _mm_mul_pd(_mm_loadu_pd(col2 + k + 4), x2));
      e = _mm_sub_pd(e, _mm_mul_pd(_mm_loadu_pd(col2 + k + 6), x3));
    }
    const __m128d t = _mm_add_pd(a, b);  // ({0,4} + {2,6}, {1,5} + {3,7})
    s1 = _mm_cvtsd_f64(t) + _mm_cvtsd_f64(_mm_unpackhi_pd(t, t));
    s2 = _mm_cvtsd_f64(e) + _mm_cvtsd_f64(_mm_unpackhi_pd(e, e));
  }
  for (; k < m; ++k) {
    s1 = s1 - col1[k] * x[k];
    s2 = s2 - col2[k] * x[k];
  }
}
inline void pair_dots(float &s1, float &s2, const float *col1, const float *col2, const float *x, int64_t m) {
  int64_t k = 0;
  if (m >= 8) {
    __m128 p = _mm_set_ps(0.0f, 0.0f, 0.0f, s1), q = _mm_setzero_ps(), e = _mm_set_ps(0.0f, 0.0f, 0.0f, s2);
    for (; k + 8 <= m; k += 8) {
      const __m128 x0 = _mm_loadu_ps(x + k), x1 = _mm_loadu_ps(x + k + 4);
      p = _mm_sub_ps(p, _mm_mul_ps(_mm_loadu_ps(col1 + k), x0));
      q = _mm_sub_ps(q, _mm_mul_ps(_mm_loadu_ps(col1 + k + 4), x1));
      e = _mm_sub_ps(e, _mm_mul_ps(_mm_loadu_ps(col2 + k), x0));
      e = _mm_sub_ps(e, _mm_mul_ps(_mm_loadu_ps(col2 + k + 4), x1));
    }
    alignas(16) float t[4], u[4];
    _mm_store_ps(t, _mm_add_ps(p, q));  // t_l = c_l + c_(l+4)
    _mm_store_ps(u, e);
    s1 = (t[0] + t[2]) + (t[1] + t[3]);
    s2 = (u[0] + u[2]) + (u[1] + u[3]);
  }
  for (; k < m; ++k) {
    s1 = s1 - col1[k] * x[k];
    s2 = s2 - col2[k] * x[k];
  }
}

template <class T, Op O, bool UP, bool UNIT>
void rtrsv(const nuo_int *np, const T *a, const nuo_int *ldap, T *x, const nuo_int *incxp) {
  const int64_t n = *np, lda = *ldap, incx = *incxp;
  if (n <= 0) return;
  auto A = [=](int64_t i, int64_t j) { return a[i + j * lda]; };
  if constexpr (O == kN) {
    // Column sweep; each row gets one update per column, so the row order of
    // the update does not affect the result.
    auto column = [&](T *xv, int64_t inc, int64_t j) {
      T xj = xv[j * inc];
      if (!UNIT) {
        xj = xj / A(j, j);
        xv[j * inc] = xj;
      }
      const T *col = a + j * lda;
      const int64_t lo = UP ? 0 : j + 1, hi = UP ? j : n;
      if (inc == 1) {
        column_update(xv, col, xj, lo, hi);
      } else {
        for (int64_t i = lo; i < hi; ++i) xv[i * inc] = xv[i * inc] - col[i] * xj;
      }
    };
    if (UP) {
      for (int64_t j = n - 1; j >= 0; --j) column(x, incx, j);
    } else {
      for (int64_t j = 0; j < n; ++j) column(x, incx, j);
    }
  } else {
    T *xv = x + x0_offset<O, UP>(n, incx);
    if (incx != 1) {
      // One entry at a time; lower kernels visit the solved rows from the bottom.
      auto entry = [&](int64_t j) {
        const T *col = a + j * lda;
        const int64_t m = UP ? j : n - 1 - j;
        T s = chain_sub<T>(xv[j * incx], m, [=](int64_t k) {
          const int64_t i = UP ? k : n - 1 - k;
          return col[i] * xv[i * incx];
        });
        if (!UNIT) s = s / col[j];
        xv[j * incx] = s;
      };
      if (UP) {
        for (int64_t j = 0; j < n; ++j) entry(j);
      } else {
        for (int64_t j = n - 1; j >= 0; --j) entry(j);
      }
      return;
    }
    // Unit stride: entries in pairs sharing one pass over the solved rows
    // (ascending), then a lone last entry when n is odd.
    const int64_t pairs = n / 2;
    for (int64_t t = 0; t < pairs; ++t) {
      const int64_t j = UP ? 2 * t : n - 1 - 2 * t;
      const int64_t jp = UP ? j + 1 : j - 1;
      const int64_t r0 = UP ? 0 : j + 1;
      const int64_t m = UP ? j : n - 1 - j;
      const T *cj = a + j * lda + r0, *cq = a + jp * lda + r0;
      const T *xr = xv + r0;
      T sj = xv[j], sq = xv[jp];
      pair_dots(sj, sq, cj, cq, xr, m);
      if (!UNIT) sj = sj / A(j, j);
      xv[j] = sj;
      sq = sq - A(j, jp) * sj;
      if (!UNIT) sq = sq / A(jp, jp);
      xv[jp] = sq;
    }
    if (n % 2 != 0) {
      const int64_t j = UP ? n - 1 : 0;
      const int64_t r0 = UP ? 0 : 1;
      const T *col = a + j * lda + r0;
      const T *xr = xv + r0;
      T s = chain_sub<T>(xv[j], n - 1, [=](int64_t k) { return col[k] * xr[k]; });
      if (!UNIT) s = s / A(j, j);
      xv[j] = s;
    }
  }
}

// ============================ single complex kernels ================================

template <Op O, bool UP, bool UNIT>
void ctrsv(const nuo_int *np, const cx<float> *a, const nuo_int *ldap, cx<float> *x, const nuo_int *incxp) {
  using T = cx<float>;
  constexpr bool C = O == kC;
  const int64_t n = *np, lda = *ldap, incx = *incxp;
  if (n <= 0) return;
  auto A = [=](int64_t i, int64_t j) { return a[i + j * lda]; };
  auto divide = [&](T s, int64_t j) { return UNIT ? s : cdiv(s, opel<C>(A(j, j))); };
  if constexpr (O == kN) {
    auto column = [&](int64_t j) {
      T xj = x[j * incx];
      if (!UNIT) {
        xj = divide(xj, j);
        x[j * incx] = xj;
      }
      const T *col = a + j * lda;
      const int64_t lo = UP ? 0 : j + 1, hi = UP ? j : n;
      for (int64_t i = lo; i < hi; ++i) x[i * incx] = x[i * incx] - col[i] * xj;
    };
    if (UP) {
      for (int64_t j = n - 1; j >= 0; --j) column(j);
    } else {
      for (int64_t j = 0; j < n; ++j) column(j);
    }
    return;
  } else {
    T *xv = x + x0_offset<O, UP>(n, incx);
    const T zero{0.0f, 0.0f};
    // One entry by the two-partial-sum scheme, the m terms given by term(k)
    // in visiting order.
    auto single = [&](int64_t j, int64_t inc, int64_t m, auto term) {
      T p0 = xv[j * inc], p1 = zero;
      const int64_t m8 = m / 8 * 8;
      int64_t k = 0;
      for (; k < m8; ++k) {
        if (k % 2 == 0) {
          p0 = p0 - term(k);
        } else {
          p1 = p1 - term(k);
        }
      }
      if (m8 > 0) p0 = p0 + p1;
      const int64_t m2 = m8 + (m % 8) / 2 * 2;
      if (m2 > m8) {
        p1 = zero;
        for (; k < m2; ++k) {
          if ((k - m8) % 2 == 0) {
            p0 = p0 - term(k);
          } else {
            p1 = p1 - term(k);
          }
        }
        p0 = p0 + p1;
      }
      if (k < m) p0 = p0 - term(k);
      xv[j * inc] = divide(p0, j);
    };
    if (incx != 1) {
      if (UP) {
        for (int64_t j = 0; j < n; ++j) {
          const T *col = a + j * lda;
          single(j, incx, j, [=](int64_t k) { return opel<C>(col[k]) * xv[k * incx]; });
        }
      } else {
        for (int64_t j = n - 1; j >= 0; --j) {
          const T *col = a + j * lda;
          single(j, incx, n - 1 - j, [=](int64_t k) {
            const int64_t i = n - 1 - k;
            return opel<C>(col[i]) * xv[i * incx];
          });
        }
      }
      return;
    }
    for (int64_t t = 0; t < n / 2; ++t) {
      const int64_t p = UP ? 2 * t : n - 1 - 2 * t;
      const int64_t q = UP ? p + 1 : p - 1;
      const int64_t r0 = UP ? 0 : p + 1;
      const int64_t m = UP ? p : n - 1 - p;
      const T *cp = a + p * lda, *cq = a + q * lda;
      T sp0 = xv[p], sp1 = zero, sq0 = xv[q], sq1 = zero;
      const int64_t m4 = m / 4 * 4;
      int64_t k = 0;
      for (; k < m4; ++k) {
        const int64_t i = r0 + k;
        const T xi = xv[i];
        if (k % 2 == 0) {
          sp0 = sp0 - opel<C>(cp[i]) * xi;
          sq0 = sq0 - opel<C>(cq[i]) * xi;
        } else {
          sp1 = sp1 - opel<C>(cp[i]) * xi;
          sq1 = sq1 - opel<C>(cq[i]) * xi;
        }
      }
      if (m4 > 0) {
        sp0 = sp0 + sp1;
        sq0 = sq0 + sq1;
      }
      for (; k < m; ++k) {
        const int64_t i = r0 + k;
        const T xi = xv[i];
        sp0 = sp0 - opel<C>(cp[i]) * xi;
        sq0 = sq0 - opel<C>(cq[i]) * xi;
      }
      const T xp = divide(sp0, p);
      xv[p] = xp;
      sq0 = sq0 - opel<C>(A(p, q)) * xp;
      xv[q] = divide(sq0, q);
    }
    if (n % 2 != 0) {
      const int64_t j = UP ? n - 1 : 0;
      const int64_t r0 = UP ? 0 : 1;
      const T *col = a + j * lda + r0;
      const T *xr = xv + r0;
      single(j, 1, n - 1, [=](int64_t k) { return opel<C>(col[k]) * xr[k]; });
    }
  }
}

// ============================ double complex kernels ================================

template <Op O, bool UP, bool UNIT>
void ztrsv(const nuo_int *np, const cx<double> *a, const nuo_int *ldap, cx<double> *x, const nuo_int *incxp) {
  using namespace nuo::l2::simd;
  using T = cx<double>;
  constexpr bool C = O == kC;
  const int64_t n = *np, lda = *ldap, incx = *incxp;
  if (n <= 0) return;
  auto A = [=](int64_t i, int64_t j) { return a[i + j * lda]; };
  auto divide = [&](T s, int64_t j) { return UNIT ? s : cdiv(s, opel<C>(A(j, j))); };
  T *xv = x + x0_offset<O, UP>(n, incx);
  auto X = [=](int64_t i) -> T & { return xv[i * incx]; };
  const int64_t q = n / 4, r = n % 4;
  if constexpr (O == kN) {
    // Order of the in-group terms: "swapped" takes the third unknown's terms
    // as (second, first) and the fourth's as (second, third, first).
    const bool swapped = UP ? (!UNIT && incx != 1) : (UNIT ? incx == 1 : true);
    for (int64_t t = 0; t < q; ++t) {
      const int64_t g = UP ? n - 4 - 4 * t : 4 * t;
      int64_t u[4];  // the group's unknowns in solving order
      for (int e = 0; e < 4; ++e) u[e] = UP ? g + 3 - e : g + e;
      auto sub = [&](int e, int f) { X(u[e]) = X(u[e]) - A(u[e], u[f]) * X(u[f]); };
      X(u[0]) = divide(X(u[0]), u[0]);
      sub(1, 0);
      X(u[1]) = divide(X(u[1]), u[1]);
      if (swapped) {
        sub(2, 1);
        sub(2, 0);
      } else {
        sub(2, 0);
        sub(2, 1);
      }
      X(u[2]) = divide(X(u[2]), u[2]);
      if (swapped) {
        sub(3, 1);
        sub(3, 2);
        sub(3, 0);
      } else {
        sub(3, 0);
        sub(3, 1);
        sub(3, 2);
      }
      X(u[3]) = divide(X(u[3]), u[3]);
      const T v0 = X(g), v1 = X(g + 1), v2 = X(g + 2), v3 = X(g + 3);
      const T *c0 = a + g * lda, *c1 = c0 + lda, *c2 = c1 + lda, *c3 = c2 + lda;
      const int64_t lo = UP ? 0 : g + 4, hi = UP ? g : n;
      for (int64_t i = lo; i < hi; ++i) {
        T s = X(i);
        s = s - c0[i] * v0;
        s = s - c1[i] * v1;
        s = s - c2[i] * v2;
        s = s - c3[i] * v3;
        X(i) = s;
      }
    }
    // Leftover columns one at a time.
    for (int64_t t = 0; t < r; ++t) {
      const int64_t j = UP ? r - 1 - t : 4 * q + t;
      const T xj = divide(X(j), j);
      X(j) = xj;
      const T *col = a + j * lda;
      const int64_t lo = UP ? 0 : j + 1, hi = UP ? j : n;
      for (int64_t i = lo; i < hi; ++i) X(i) = X(i) - col[i] * xj;
    }
  } else {
    // op(D)(j, i) = D(i, j), conjugated for the conjugate transpose. Lower
    // kernels visit the solved rows upward with unit stride, downward otherwise.
    const bool down = !UP && incx != 1;
    auto sweep_rows = [&](int64_t lo, int64_t hi, auto f) {
      if (down) {
        for (int64_t i = hi - 1; i >= lo; --i) f(i);
      } else {
        for (int64_t i = lo; i < hi; ++i) f(i);
      }
    };
    for (int64_t t = 0; t < r; ++t) {
      const int64_t j = UP ? t : n - 1 - t;
      const T *col = a + j * lda;
      T s = X(j);
      sweep_rows(UP ? 0 : j + 1, UP ? j : n, [&](int64_t i) { s = s - opel<C>(col[i]) * X(i); });
      X(j) = divide(s, j);
    }
    for (int64_t t = 0; t < q; ++t) {
      const int64_t g = UP ? r + 4 * t : 4 * q - 4 - 4 * t;
      T s[4] = {X(g), X(g + 1), X(g + 2), X(g + 3)};
      const T *c0 = a + g * lda, *c1 = c0 + lda, *c2 = c1 + lda, *c3 = c2 + lda;
      // s[k] - op(c_k[i])*x(i) row by row in sweep order, one complex double per vector.
      __m128d acc[4];
      for (int k = 0; k < 4; ++k) acc[k] = _mm_loadu_pd(&s[k].re);
      const double *d0 = &c0[0].re, *d1 = &c1[0].re, *d2 = &c2[0].re, *d3 = &c3[0].re;
      sweep_rows(UP ? 0 : g + 4, UP ? g : n, [&](int64_t i) {
        const __m128d xi = _mm_loadu_pd(&X(i).re);
        const __m128d xs = C ? zneg(zswap(xi)) : zswap(xi);
        acc[0] = _mm_sub_pd(acc[0], zmul_dup(xi, xs, d0 + 2 * i));
        acc[1] = _mm_sub_pd(acc[1], zmul_dup(xi, xs, d1 + 2 * i));
        acc[2] = _mm_sub_pd(acc[2], zmul_dup(xi, xs, d2 + 2 * i));
        acc[3] = _mm_sub_pd(acc[3], zmul_dup(xi, xs, d3 + 2 * i));
      });
      for (int k = 0; k < 4; ++k) _mm_storeu_pd(&s[k].re, acc[k]);
      // The group's unknowns in sweep order, each taking the terms of those
      // already solved in the order they were solved.
      for (int e = 0; e < 4; ++e) {
        const int64_t j = UP ? g + e : g + 3 - e;
        T &sj = s[j - g];
        for (int f = 0; f < e; ++f) {
          const int64_t k = UP ? g + f : g + 3 - f;
          sj = sj - opel<C>(A(k, j)) * X(k);
        }
        X(j) = divide(sj, j);
      }
    }
  }
}

}  // namespace

#define NUO_TRSV_INST(fam, impl, T, E, O, suffix, UP, UNIT)                                         \
  extern "C" void nuo_blas_##fam##trsv_diag_##suffix(const nuo_int *n, const E *a, const nuo_int *lda, \
                                                    E *x, const nuo_int *incx) {                      \
    impl(n, reinterpret_cast<const T *>(a), lda, reinterpret_cast<T *>(x), incx);                    \
  }
#define NUO_TRSV_FAMILY_REAL(fam, impl, T, E)          \
  NUO_TRSV_INST(fam, (impl<kN, true, false>), T, E, kN, nun, true, false)   \
  NUO_TRSV_INST(fam, (impl<kN, true, true>), T, E, kN, nuu, true, true)     \
  NUO_TRSV_INST(fam, (impl<kN, false, false>), T, E, kN, nln, false, false) \
  NUO_TRSV_INST(fam, (impl<kN, false, true>), T, E, kN, nlu, false, true)   \
  NUO_TRSV_INST(fam, (impl<kT, true, false>), T, E, kT, tun, true, false)   \
  NUO_TRSV_INST(fam, (impl<kT, true, true>), T, E, kT, tuu, true, true)     \
  NUO_TRSV_INST(fam, (impl<kT, false, false>), T, E, kT, tln, false, false) \
  NUO_TRSV_INST(fam, (impl<kT, false, true>), T, E, kT, tlu, false, true)
#define NUO_TRSV_FAMILY_CPLX(fam, impl, T, E)                               \
  NUO_TRSV_FAMILY_REAL(fam, impl, T, E)                                     \
  NUO_TRSV_INST(fam, (impl<kC, true, false>), T, E, kC, cun, true, false)   \
  NUO_TRSV_INST(fam, (impl<kC, true, true>), T, E, kC, cuu, true, true)     \
  NUO_TRSV_INST(fam, (impl<kC, false, false>), T, E, kC, cln, false, false) \
  NUO_TRSV_INST(fam, (impl<kC, false, true>), T, E, kC, clu, false, true)

namespace {
template <Op O, bool UP, bool UNIT>
void strsv_k(const nuo_int *n, const float *a, const nuo_int *lda, float *x, const nuo_int *incx) {
  rtrsv<float, O, UP, UNIT>(n, a, lda, x, incx);
}
template <Op O, bool UP, bool UNIT>
void dtrsv_k(const nuo_int *n, const double *a, const nuo_int *lda, double *x, const nuo_int *incx) {
  rtrsv<double, O, UP, UNIT>(n, a, lda, x, incx);
}
}  // namespace

NUO_TRSV_FAMILY_REAL(s, strsv_k, float, float)
NUO_TRSV_FAMILY_REAL(d, dtrsv_k, double, double)
NUO_TRSV_FAMILY_CPLX(c, ctrsv, cx<float>, nuo_complex8)
NUO_TRSV_FAMILY_CPLX(z, ztrsv, cx<double>, nuo_complex16)
