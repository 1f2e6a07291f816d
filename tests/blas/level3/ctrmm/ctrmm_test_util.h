// Shared helpers of the complex triangular multiply tests: per-precision names
// of the routines, matrices with guard rows, a long-double reference product
// and scalar emulations of the kernels' fixed summation orders (written
// element by element from the documented orders, independent of the vector
// code under test).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "blas/level1/level1.h"
#include "blas/level3/ctrmm/ctrmm.h"

namespace ctrmm_test {

using LC = std::complex<long double>;

template <class T>
struct P;

#define CTRMM_TEST_PREC(p, T_, R_)                                                          \
  template <>                                                                               \
  struct P<T_> {                                                                            \
    using R = R_;                                                                           \
    static constexpr const char *name = #p;                                                 \
    static constexpr auto internal = nuo_blas_##p##trmm_internal;                           \
    static constexpr auto rec_left = nuo_blas_##p##trmm_rec_left;                           \
    static constexpr auto rec_right = nuo_blas_##p##trmm_rec_right;                         \
    /* [upper][op N, T, C] */                                                               \
    static constexpr decltype(&nuo_blas_##p##trmm_left_nu) left[2][3] = {                   \
        {nuo_blas_##p##trmm_left_nl, nuo_blas_##p##trmm_left_tl, nuo_blas_##p##trmm_left_cl}, \
        {nuo_blas_##p##trmm_left_nu, nuo_blas_##p##trmm_left_tu, nuo_blas_##p##trmm_left_cu}}; \
    static constexpr decltype(&nuo_blas_##p##trmm_right_nu) right[2][3] = {                 \
        {nuo_blas_##p##trmm_right_nl, nuo_blas_##p##trmm_right_tl,                          \
         nuo_blas_##p##trmm_right_cl},                                                      \
        {nuo_blas_##p##trmm_right_nu, nuo_blas_##p##trmm_right_tu,                          \
         nuo_blas_##p##trmm_right_cu}};                                                     \
  };
CTRMM_TEST_PREC(c, nuo_complex8, float)
CTRMM_TEST_PREC(z, nuo_complex16, double)
#undef CTRMM_TEST_PREC

inline const char *kOpLetter[3] = {"N", "T", "C"};

// ---- scalar complex arithmetic (each product and sum rounded on its own) --------------
template <class T>
T mul(T x, T y) {
  return T{x.real * y.real - x.imag * y.imag, x.real * y.imag + x.imag * y.real};
}
template <class T>
T add(T x, T y) {
  return T{x.real + y.real, x.imag + y.imag};
}
template <class T>
T cj(T x) {
  x.imag = -x.imag;
  return x;
}
template <class T>
T zero() {
  return T{0, 0};
}

template <class T>
bool same_bits(const T &x, const T &y) {
  return std::memcmp(&x, &y, sizeof(T)) == 0;
}

template <class T>
std::string show(const T &x) {
  return "(" + std::to_string(x.real) + ", " + std::to_string(x.imag) + ")";
}

// Column-major matrix with leading dimension ld >= rows.
template <class T>
struct Mat {
  int64_t rows = 0, cols = 0, ld = 1;
  std::vector<T> v;
  Mat() = default;
  Mat(int64_t r, int64_t c, int64_t ldv, T fill) : rows(r), cols(c), ld(ldv) {
    v.assign(static_cast<size_t>(ld * (c > 0 ? c : 1)), fill);
  }
  T &operator()(int64_t i, int64_t j) { return v[static_cast<size_t>(i + j * ld)]; }
  const T &operator()(int64_t i, int64_t j) const { return v[static_cast<size_t>(i + j * ld)]; }
  T *data() { return v.data(); }
  const T *data() const { return v.data(); }
};

template <class T>
T nan_value() {
  using R = decltype(T{}.real);
  return T{std::numeric_limits<R>::quiet_NaN(), std::numeric_limits<R>::quiet_NaN()};
}

// Small integers in [-lim, lim] for both parts: products and sums stay exact.
template <class T>
void fill_int(Mat<T> &x, std::mt19937 &g, int lim) {
  std::uniform_int_distribution<int> d(-lim, lim);
  for (int64_t j = 0; j < x.cols; ++j)
    for (int64_t i = 0; i < x.rows; ++i) x(i, j) = T{decltype(T{}.real)(d(g)), decltype(T{}.real)(d(g))};
}
template <class T>
void fill_real(Mat<T> &x, std::mt19937 &g) {
  std::uniform_real_distribution<double> d(-1, 1);
  for (int64_t j = 0; j < x.cols; ++j)
    for (int64_t i = 0; i < x.rows; ++i) x(i, j) = T{decltype(T{}.real)(d(g)), decltype(T{}.real)(d(g))};
}

// Element k, j of op(A) restricted to the triangle (unit diagonal as one).
template <class T>
LC op_elem(const Mat<T> &a, bool upper, int op, bool unit, int64_t k, int64_t j) {
  const int64_t r = op == 0 ? k : j, c = op == 0 ? j : k;
  if (r == c && unit) return LC(1, 0);
  if (upper ? r > c : r < c) return LC(0, 0);
  LC e(a(r, c).real, a(r, c).imag);
  return op == 2 ? std::conj(e) : e;
}

// alpha*op(A)*B (left) or alpha*B*op(A) (right) in long double, plain
// four-product arithmetic, summing only over the triangle.
template <class T>
std::vector<LC> reference(bool left, bool upper, int op, bool unit, int64_t m, int64_t n, T alpha,
                          const Mat<T> &a, const Mat<T> &b) {
  using LD = long double;
  const int64_t order = left ? m : n;
  std::vector<LD> ore(static_cast<size_t>(order * order)), oim(ore.size());
  for (int64_t j = 0; j < order; ++j)
    for (int64_t k = 0; k < order; ++k) {
      const LC e = op_elem(a, upper, op, unit, k, j);
      ore[k + j * order] = e.real();
      oim[k + j * order] = e.imag();
    }
  // op(A) is upper triangular for (upper, N) and (lower, T/C).
  const bool op_upper = upper == (op == 0);
  std::vector<LC> out(static_cast<size_t>(m * n));
  const LD alr = alpha.real, ali = alpha.imag;
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < m; ++i) {
      LD sr = 0, si = 0;
      if (left) {  // sum over k of op(A)(i, k)*B(k, j)
        const int64_t lo = op_upper ? i : 0, hi = op_upper ? m : i + 1;
        for (int64_t k = lo; k < hi; ++k) {
          const LD er = ore[i + k * order], ei = oim[i + k * order];
          const LD br = b(k, j).real, bi = b(k, j).imag;
          sr += er * br - ei * bi;
          si += er * bi + ei * br;
        }
      } else {  // sum over k of B(i, k)*op(A)(k, j)
        const int64_t lo = op_upper ? 0 : j, hi = op_upper ? j + 1 : n;
        for (int64_t k = lo; k < hi; ++k) {
          const LD er = ore[k + j * order], ei = oim[k + j * order];
          const LD br = b(i, k).real, bi = b(i, k).imag;
          sr += er * br - ei * bi;
          si += er * bi + ei * br;
        }
      }
      out[i + j * m] = LC(alr * sr - ali * si, alr * si + ali * sr);
    }
  return out;
}

// Fills the triangle that the call must not read (and a unit diagonal) with NaN.
template <class T>
void poison_unread(Mat<T> &a, bool upper, bool unit) {
  for (int64_t j = 0; j < a.cols; ++j)
    for (int64_t i = 0; i < a.rows; ++i)
      if ((upper ? i > j : i < j) || (unit && i == j)) a(i, j) = nan_value<T>();
}

// ---- scalar emulation of the left block kernels ---------------------------------------
// B := op(A)*B for the m x n block, column by column; columns below 4*floor(n/4)
// take the group orders, the rest the single-column orders.
template <class T>
void emulate_left(bool upper, int op, bool unit, int64_t m, int64_t n, const T *a, int64_t lda,
                  T *b, int64_t ldb) {
  constexpr bool single_prec = sizeof(T) == 8;
  auto E = [&](int64_t i, int64_t k) { return op == 2 ? cj(a[i + k * lda]) : a[i + k * lda]; };
  const int64_t nfull = n - n % 4;
  for (int64_t j = 0; j < n; ++j) {
    T *x = b + j * ldb;
    const bool group = j < nfull;
    if (op == 0 && upper) {
      if (group) {
        int64_t k = 0;
        for (; k + 1 < m; k += 2) {
          const T b0 = x[k], b1 = x[k + 1];
          for (int64_t i = 0; i < k; ++i)
            x[i] = unit ? add(add(x[i], mul(E(i, k + 1), b1)), mul(E(i, k), b0))
                        : add(add(x[i], mul(E(i, k), b0)), mul(E(i, k + 1), b1));
          if (unit) {
            x[k] = add(b0, mul(E(k, k + 1), b1));
          } else {
            x[k] = add(mul(E(k, k), b0), mul(E(k, k + 1), b1));
            x[k + 1] = mul(E(k + 1, k + 1), b1);
          }
        }
        if (k < m) {
          const T bb = x[k];
          for (int64_t i = 0; i < k; ++i) x[i] = add(x[i], mul(E(i, k), bb));
          if (!unit) x[k] = mul(E(k, k), bb);
        }
      } else {
        for (int64_t k = 0; k < m; ++k) {
          const T bb = x[k];
          for (int64_t i = 0; i < k; ++i) x[i] = add(x[i], mul(E(i, k), bb));
          if (!unit) x[k] = mul(E(k, k), bb);
        }
      }
    } else if (op == 0) {
      if (group) {
        for (int64_t k = m - 2; k >= m % 2; k -= 2) {
          const T b0 = x[k], b1 = x[k + 1];
          for (int64_t i = k + 2; i < m; ++i) {
            if (!single_prec) {
              x[i] = add(add(mul(E(i, k), b0), mul(E(i, k + 1), b1)), x[i]);
            } else {
              x[i] = unit ? add(add(x[i], mul(E(i, k + 1), b1)), mul(E(i, k), b0))
                          : add(add(x[i], mul(E(i, k), b0)), mul(E(i, k + 1), b1));
            }
          }
          if (unit) {
            x[k + 1] = add(b1, mul(E(k + 1, k), b0));
          } else {
            x[k + 1] = add(mul(E(k + 1, k + 1), b1), mul(E(k + 1, k), b0));
            x[k] = mul(E(k, k), b0);
          }
        }
        if (m % 2) {
          const T bb = x[0];
          for (int64_t i = 1; i < m; ++i) x[i] = add(x[i], mul(E(i, 0), bb));
          if (!unit) x[0] = mul(E(0, 0), bb);
        }
      } else {
        for (int64_t k = m - 1; k >= 0; --k) {
          const T bb = x[k];
          for (int64_t i = k + 1; i < m; ++i) x[i] = add(x[i], mul(E(i, k), bb));
          if (!unit) x[k] = mul(E(k, k), bb);
        }
      }
    } else {
      // Dot-product form. Lane step: single precision 2 (group) or 4 (single
      // column); double precision one chain.
      const int w = single_prec ? (group ? 2 : 4) : 0;
      auto dot = [&](T x0, int64_t r, auto term) {
        const int64_t q = w > 0 ? r - r % w : 0;
        T acc = x0;
        if (q > 0) {
          T l0 = x0, l1 = zero<T>();
          for (int64_t s = 0; s < q; s += 2) {
            l0 = add(l0, term(s));
            l1 = add(l1, term(s + 1));
          }
          acc = add(l0, l1);
        }
        for (int64_t s = q; s < r; ++s) acc = add(acc, term(s));
        return acc;
      };
      if (upper) {  // transpose of an upper triangle: pairs bottom-up
        for (int64_t k = m - 2; k >= m % 2; k -= 2) {
          const T b0 = x[k], b1 = x[k + 1];
          auto t = [&](int64_t s) { return mul(E(s, k), x[s]); };
          auto u = [&](int64_t s) { return mul(E(s, k + 1), x[s]); };
          T nk, nk1;
          if (unit) {
            nk = dot(b0, k, t);
            nk1 = add(dot(b1, k, u), mul(E(k, k + 1), b0));
          } else {
            nk = add(mul(E(k, k), b0), dot(zero<T>(), k, t));
            const T su = dot(zero<T>(), k, u);
            nk1 = single_prec ? add(add(su, mul(E(k, k + 1), b0)), mul(E(k + 1, k + 1), b1))
                              : add(mul(E(k + 1, k + 1), b1), add(mul(E(k, k + 1), b0), su));
          }
          x[k] = nk;
          x[k + 1] = nk1;
        }
        if (m % 2 && !unit) {
          x[0] = mul(E(0, 0), x[0]);
          if (!single_prec && group) x[0] = add(x[0], zero<T>());
        }
      } else {  // transpose of a lower triangle: pairs top-down
        for (int64_t k = 0; k + 1 < m; k += 2) {
          const T b0 = x[k], b1 = x[k + 1];
          auto t = [&](int64_t s) { return mul(E(k + 2 + s, k), x[k + 2 + s]); };
          auto u = [&](int64_t s) { return mul(E(k + 2 + s, k + 1), x[k + 2 + s]); };
          const T st = unit ? add(b0, mul(E(k + 1, k), b1))
                            : add(mul(E(k, k), b0), mul(E(k + 1, k), b1));
          const T su = unit ? b1 : mul(E(k + 1, k + 1), b1);
          const T nk = dot(st, m - k - 2, t), nk1 = dot(su, m - k - 2, u);
          x[k] = nk;
          x[k + 1] = nk1;
        }
        if (m % 2 && !unit) x[m - 1] = mul(E(m - 1, m - 1), x[m - 1]);
      }
    }
  }
}

// ---- scalar emulation of the right narrow kernels --------------------------------------
// M(k, j) of op(A); feeding columns 0..j ("low": nu, tl, cl) or j..n-1.
template <class T>
T right_M(const T *a, int64_t lda, int op, int64_t k, int64_t j) {
  if (op == 0) return a[k + j * lda];
  T e = a[j + k * lda];
  return op == 2 ? cj(e) : e;
}
inline bool right_low(bool upper, int op) { return (op == 0) == upper; }

inline void level1_axpy(int64_t n, nuo_complex8 s, const nuo_complex8 *x, nuo_complex8 *y) {
  nuo_l1_caxpy(n, s, x, 1, y, 1);
}
inline void level1_axpy(int64_t n, nuo_complex16 s, const nuo_complex16 *x, nuo_complex16 *y) {
  nuo_l1_zaxpy(n, s, x, 1, y, 1);
}

// n = 1..8: every row of y_j is the left-to-right sum over the feeding columns
// in increasing k of c(k, j)*x_k (c = M, or M*alpha when alpha is not one),
// the unit diagonal term alpha*x_j or x_j, the own column unwritten for a unit
// diagonal with alpha one.
template <class T>
void emulate_right_narrow(bool upper, int op, bool unit, int64_t m, int64_t n, T alpha,
                          const T *a, int64_t lda, T *b, int64_t ldb) {
  const bool one = alpha.real == 1 && alpha.imag == 0;
  const bool low = right_low(upper, op);
  const int64_t own = low ? 0 : n - 1;
  if (n == 2 && unit && one) {
    // Handed to the level-1 axpy, whose own element order (tested with the
    // level-1 routines) decides the bits: column p += M(o, p)*column o.
    const int64_t p = 1 - own;
    level1_axpy(m, right_M(a, lda, op, own, p), b + own * ldb, b + p * ldb);
    return;
  }
  std::vector<T> x(static_cast<size_t>(n));
  for (int64_t i = 0; i < m; ++i) {
    for (int64_t k = 0; k < n; ++k) x[k] = b[i + k * ldb];
    for (int64_t j = 0; j < n; ++j) {
      if (unit && one && j == own) continue;
      const int64_t k0 = low ? 0 : j, k1 = low ? j + 1 : n;
      T y{};
      for (int64_t k = k0; k < k1; ++k) {
        T t;
        if (unit && k == j) {
          t = one ? x[j] : mul(alpha, x[j]);
        } else {
          const T e = right_M(a, lda, op, k, j);
          t = mul(one ? e : mul(e, alpha), x[k]);
        }
        y = k == k0 ? t : add(y, t);
      }
      b[i + j * ldb] = y;
    }
  }
}

// n > 8 (direct calls only): the diagonal term d(j)*x_j first (or x_j where the
// walk skips the scaling), then the other terms in the walk's order, with
// coefficients alpha*M(k, j).
template <class T>
void emulate_right_general(bool upper, int op, bool unit, int64_t m, int64_t n, T alpha,
                           const T *a, int64_t lda, T *b, int64_t ldb) {
  const bool one = alpha.real == 1 && alpha.imag == 0;
  std::vector<T> x(static_cast<size_t>(n));
  for (int64_t i = 0; i < m; ++i) {
    for (int64_t k = 0; k < n; ++k) x[k] = b[i + k * ldb];
    for (int64_t j = 0; j < n; ++j) {
      const T d = unit ? alpha : mul(alpha, right_M(a, lda, op, j, j));
      const bool d_one = d.real == 1 && d.imag == 0;
      bool skip;
      if (op == 0) {
        skip = upper ? (unit && one) : false;
      } else {
        skip = d_one;
      }
      T y = skip ? x[j] : mul(d, x[j]);
      auto term = [&](int64_t k) { return mul(mul(alpha, right_M(a, lda, op, k, j)), x[k]); };
      if (op == 0 && upper) {
        for (int64_t k = 0; k < j; ++k) y = add(y, term(k));
      } else if (op == 0) {
        for (int64_t k = j + 1; k < n; ++k) y = add(y, term(k));
      } else if (upper) {
        for (int64_t k = j + 1; k < n; ++k) y = add(y, term(k));
      } else {
        for (int64_t k = j - 1; k >= 0; --k) y = add(y, term(k));
      }
      b[i + j * ldb] = y;
    }
  }
}

}  // namespace ctrmm_test
