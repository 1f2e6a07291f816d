// Unblocked Cholesky kernels and the ?potf2 entries (plus the argument checks
// of the ?sytf2 entries, which share them):
// - the factor times its conjugate transpose against the input in long
//   double, for every kernel and triangle on both sides of each path switch;
// - every kernel against a scalar model of its path bit for bit (the models
//   below perform the documented operation order and, above the switches,
//   the same calls of the level-1 and level-2 routines), on positive definite
//   input and on input whose pivot fails halfway;
// - the failure states (what the failing and later columns hold, the stored
//   diagonal, NaN pivots), info rules, quick returns, ignored imaginary parts
//   of the diagonal, untouched other triangle and rows beyond n;
// - the entries: argument checks, info = 0, kernel choice by order.
#include <cmath>
#include <functional>
#include <string>

#include "blas/level1/level1.h"
#include "blas/level2/level2.h"
#include "lapack/cholesky/cholesky.h"
#include "lapack/lapack_test_util.h"

namespace {

using namespace lapack_test;

template <class E>
using R = typename elem<E>::real;
template <class E>
using Kern = void (*)(const char *, const nuo_int *, E *, const nuo_int *, nuo_int *, int64_t);

template <class E>
R<E> re(E x) {
  if constexpr (elem<E>::complex) {
    return x.real;
  } else {
    return x;
  }
}
template <class E>
R<E> im(E x) {
  if constexpr (elem<E>::complex) {
    return x.imag;
  } else {
    return 0;
  }
}

// A square matrix in an lda x n array; x(i, j), i >= j, is the element of the
// chosen triangle (upper: a(j, i)).
template <class E>
struct Mat {
  int64_t n, lda;
  bool upper;
  std::vector<E> a;
  E &x(int64_t i, int64_t j) { return upper ? a[j + i * lda] : a[i + j * lda]; }
  E *p(int64_t i, int64_t j) { return &x(i, j); }
  int64_t down() const { return upper ? lda : 1; }
  int64_t across() const { return upper ? 1 : lda; }
};

// A Hermitian positive definite matrix B*B^H/n + I of order n in the chosen
// triangle (the stored upper triangle holds the conjugates); the other strict
// triangle and the rows beyond n hold markers. fail >= 0 sets the diagonal of
// that column to -1, so its pivot fails and the earlier ones do not.
template <class E>
Mat<E> hpd(int64_t n, bool upper, uint64_t seed, int64_t fail = -1) {
  Mat<E> m{n, n + 3, upper, {}};
  m.a.assign(m.lda * (n > 0 ? n : 1), make<E>(-777, 555));
  std::mt19937_64 g(seed);
  std::vector<CLD> b(n * n);
  for (auto &v : b) v = ld(random_value<E>(g));
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = j; i < n; ++i) {
      CLD s = 0;
      for (int64_t k = 0; k < n; ++k) s += b[i + k * n] * std::conj(b[j + k * n]);
      s /= LD(n);
      if (i == j) s = CLD(s.real() + 1, 0);
      if (i == j && j == fail) s = -1;
      m.x(i, j) = from_ld<E>(upper ? std::conj(s) : s);
    }
  return m;
}

// ---- scalar models -------------------------------------------------------------

template <class E>
bool pivot_step(Mat<E> &m, int64_t j, R<E> d, nuo_int *info, R<E> *s) {
  if (!(d > 0)) {
    m.x(j, j) = make<E>(d, 0);
    *info = j + 1;
    return false;
  }
  *s = std::sqrt(d);
  m.x(j, j) = make<E>(*s, 0);
  return true;
}

// Left-looking, every element of column j (diagonal included) losing
// x(i,k)*conj(x(j,k)) one k at a time, then the test and the scaling by 1/s.
template <class E>
void model_left(Mat<E> &m, nuo_int *info) {
  for (int64_t j = 0; j < m.n; ++j) {
    for (int64_t i = j; i < m.n; ++i) {
      E t = m.x(i, j);
      for (int64_t k = 0; k < j; ++k) t = sub(t, mul(m.x(i, k), cj(m.x(j, k))));
      m.x(i, j) = t;
    }
    R<E> s;
    if (!pivot_step(m, j, re(m.x(j, j)), info, &s)) return;
    for (int64_t i = j + 1; i < m.n; ++i) m.x(i, j) = rmul(m.x(i, j), R<E>(1) / s);
  }
}

void gemv(const char *t, nuo_int m, nuo_int n, const double *a, nuo_int lda, const double *x, nuo_int incx,
          double *y, nuo_int incy) {
  const double al = -1, be = 1;
  nuo_blas_dgemv_internal(t, &m, &n, &al, a, &lda, x, &incx, &be, y, &incy, 1);
}
void gemv(const char *t, nuo_int m, nuo_int n, const nuo_complex8 *a, nuo_int lda, const nuo_complex8 *x,
          nuo_int incx, nuo_complex8 *y, nuo_int incy) {
  const nuo_complex8 al{-1, 0}, be{1, 0};
  nuo_blas_cgemv_internal(t, &m, &n, &al, a, &lda, x, &incx, &be, y, &incy, 1);
}
void gemv(const char *t, nuo_int m, nuo_int n, const nuo_complex16 *a, nuo_int lda, const nuo_complex16 *x,
          nuo_int incx, nuo_complex16 *y, nuo_int incy) {
  const nuo_complex16 al{-1, 0}, be{1, 0};
  nuo_blas_zgemv_internal(t, &m, &n, &al, a, &lda, x, &incx, &be, y, &incy, 1);
}
nuo_complex8 dotc(int64_t n, const nuo_complex8 *x, int64_t inc) { return nuo_l1_cdotc(n, x, inc, x, inc); }
nuo_complex16 dotc(int64_t n, const nuo_complex16 *x, int64_t inc) { return nuo_l1_zdotc(n, x, inc, x, inc); }

// The services path: double, one gemv over the diagonal and the entries below
// (lower "N", upper "T"); complex, row j conjugated, the diagonal less dotc,
// gemv over the entries beyond, row j conjugated back.
template <class E>
void model_services(Mat<E> &m, nuo_int *info) {
  const int64_t n = m.n;
  const char *t = m.upper ? "T" : "N";
  for (int64_t j = 0; j < n; ++j) {
    if (j > 0) {
      if constexpr (elem<E>::complex) {
        for (int64_t k = 0; k < j; ++k) m.x(j, k) = cj(m.x(j, k));
        m.x(j, j) = sub(m.x(j, j), dotc(j, m.p(j, 0), m.across()));
        const int64_t below = n - j - 1;
        E *block = m.a.data() + (m.upper ? (j + 1) * m.lda : j + 1);  // x(j+1, 0)
        E *y = m.a.data() + (m.upper ? j + (j + 1) * m.lda : j + 1 + j * m.lda);  // x(j+1, j)
        gemv(t, m.upper ? j : below, m.upper ? below : j, block, m.lda, m.p(j, 0), m.across(), y, m.down());
        for (int64_t k = 0; k < j; ++k) m.x(j, k) = cj(m.x(j, k));
      } else {
        gemv(t, m.upper ? j : n - j, m.upper ? n - j : j, m.p(j, 0), m.lda, m.p(j, 0), m.across(), m.p(j, j),
             m.down());
      }
    }
    R<E> s;
    if (!pivot_step(m, j, re(m.x(j, j)), info, &s)) return;
    for (int64_t i = j + 1; i < n; ++i) m.x(i, j) = rmul(m.x(i, j), R<E>(1) / s);
  }
}

// Double complex lower from order 40: right-looking with zdscal and zher.
void model_right(Mat<nuo_complex16> &m, nuo_int *info) {
  for (int64_t j = 0; j < m.n; ++j) {
    double s;
    if (!pivot_step(m, j, m.x(j, j).real, info, &s)) return;
    const nuo_int cnt = m.n - j - 1, one = 1, lda = m.lda;
    const double minus1 = -1;
    if (cnt > 0) {
      nuo_l1_zdscal(cnt, 1.0 / s, m.p(j + 1, j), 1);
      nuo_blas_zher_internal("L", &cnt, &minus1, m.p(j + 1, j), &one, m.p(j + 1, j + 1), &lda, 1);
    }
  }
}

// Eight partial sums: p[k mod 8] from start, combined by the given order.
template <class T>
T sum8(T start, int64_t cnt, const T *x, int64_t incx, const T *y, int64_t incy, bool lanes2) {
  T acc = start;
  int64_t k = 0;
  if (cnt >= 8) {
    T p[8] = {start, 0, 0, 0, 0, 0, 0, 0};
    for (; k + 8 <= cnt; k += 8)
      for (int l = 0; l < 8; ++l) p[l] -= x[(k + l) * incx] * y[(k + l) * incy];
    acc = lanes2 ? ((p[0] + p[2]) + (p[4] + p[6])) + ((p[1] + p[3]) + (p[5] + p[7]))
                 : ((p[0] + p[4]) + (p[2] + p[6])) + ((p[1] + p[5]) + (p[3] + p[7]));
  }
  for (; k < cnt; ++k) acc -= x[k * incx] * y[k * incy];
  return acc;
}

// Real general loop of the kernels that read uplo (orders from 6).
template <class T>
void model_real_general(Mat<T> &m, nuo_int *info, bool lanes2) {
  const int64_t n = m.n;
  *info = 0;
  for (int64_t j = 0; j < n; ++j) {
    T s;
    if (!pivot_step(m, j, sum8(m.x(j, j), j, m.p(j, 0), m.across(), m.p(j, 0), m.across(), lanes2), info, &s))
      return;
    for (int64_t i = j + 1; i < n; ++i) {
      if (m.upper) {
        m.x(i, j) = sum8(m.x(i, j), j, m.p(j, 0), 1, m.p(i, 0), 1, lanes2);
      } else {
        for (int64_t k = 0; k < j; ++k) m.x(i, j) -= m.x(i, k) * m.x(j, k);
      }
    }
    for (int64_t i = j + 1; i < n; ++i) m.x(i, j) *= T(1) / s;
  }
}

template <class T>
T smith(typename elem<T>::real s, typename elem<T>::real t) {
  using RR = typename elem<T>::real;
  if (std::fabs(s) >= std::fabs(t)) {
    const RR q = t / s, e = s + t * q;
    return {RR(1) / e, (-q) / e};
  }
  const RR q = s / t, e = t + s * q;
  return {q / e, RR(-1) / e};
}

// Complex general loop (orders from 6): pivot sum with its companion t,
// diagonal (s, t), Smith's reciprocal; split == true rounds the lower update
// as (tr - ur*xr) - ui*xi, (ti - xr*ui) + ur*xi, else the product first.
template <class E>
void model_complex_general(Mat<E> &m, nuo_int *info, bool split) {
  using RR = R<E>;
  const int64_t n = m.n;
  *info = 0;
  for (int64_t j = 0; j < n; ++j) {
    RR d = m.x(j, j).real, t = 0;
    for (int64_t k = 0; k < j; ++k) {
      const E v = m.x(j, k);
      t = t + ((-v.real) + v.real) * v.imag;
      d = d - (v.real * v.real + v.imag * v.imag);
    }
    if (!(d > 0)) {
      m.x(j, j) = E{d, t};
      *info = j + 1;
      return;
    }
    const RR s = std::sqrt(d);
    m.x(j, j) = E{s, t};
    const E r = smith<E>(s, t);
    for (int64_t i = j + 1; i < n; ++i) {
      E v = m.x(i, j);
      for (int64_t k = 0; k < j; ++k) {
        const E u = m.x(i, k), x = m.x(j, k);
        if (split && !m.upper) {
          v = E{(v.real - u.real * x.real) - u.imag * x.imag, (v.imag - x.real * u.imag) + u.real * x.imag};
        } else {
          v = sub(v, mul(u, cj(x)));
        }
      }
      m.x(i, j) = mul(v, r);
    }
  }
}

// Order kernels: the family decides the diagonal rule, the update rule, the
// reciprocal and the scaling.
enum class Fam { D104, C104, S205, Z109 };
template <class E>
void model_order(Mat<E> &m, nuo_int *info, Fam f) {
  using RR = R<E>;
  const int64_t n = m.n;
  *info = 0;
  Mat<E> in = m;  // entries are read from the input copy: columns finish at once
  for (int64_t j = 0; j < n; ++j) {
    RR d = re(in.x(j, j));
    for (int64_t k = 0; k < j; ++k) {
      const E v = in.x(j, k);
      d = elem<E>::complex ? (d - re(v) * re(v)) - im(v) * im(v) : d - re(v) * re(v);
    }
    RR s;
    if (!pivot_step(m, j, d, info, &s)) return;
    in.x(j, j) = make<E>(s, 0);
    for (int64_t i = j + 1; i < n; ++i) {
      E t = in.x(i, j);
      for (int64_t k = 0; k < j; ++k) {
        const E u = in.x(i, k), x = in.x(j, k);
        if constexpr (elem<E>::complex) {
          if (f == Fam::Z109) {
            t = E{(t.real - u.real * x.real) - u.imag * x.imag, (t.imag + u.real * x.imag) - x.real * u.imag};
            continue;
          }
        }
        t = sub(t, mul(u, cj(x)));
      }
      E out;
      if constexpr (elem<E>::complex) {
        const E r = f == Fam::Z109 ? E{RR(1) / s, (-(RR(0) / s)) / s} : smith<E>(s, 0);
        out = E{r.real * t.real - r.imag * t.imag, t.real * r.imag + t.imag * r.real};
      } else {
        out = (f == Fam::S205 && n - 1 - j == 1) ? t / s : t * (RR(1) / s);
      }
      in.x(i, j) = m.x(i, j) = out;
    }
  }
}

// ---- kernels under test ----------------------------------------------------------

// One path of one kernel: the orders it serves and its model.
template <class E>
struct Path {
  const char *name;
  Kern<E> fn;
  char tri;          // 'L' or 'U': one-triangle kernel; 'B': reads uplo
  int64_t lo, hi;    // orders of this path
  void (*model)(Mat<E> &, nuo_int *);
  bool writes_info;  // sets info = 0 on success
};

template <class E>
std::vector<Path<E>> paths();

template <>
std::vector<Path<float>> paths() {
  using M = Mat<float>;
  return {
      {"spotf2_lower", nuo_lapack_spotf2_lower, 'L', 1, 99, model_left<float>, false},
      {"spotf2_upper", nuo_lapack_spotf2_upper, 'U', 1, 99, model_left<float>, false},
      {"spotf2_small", nuo_lapack_spotf2_small, 'B', 1, 5, [](M &m, nuo_int *i) { model_order(m, i, Fam::S205); }, true},
      {"spotf2_small", nuo_lapack_spotf2_small, 'B', 6, 99,
       [](M &m, nuo_int *i) { model_real_general(m, i, false); }, true},
  };
}
template <>
std::vector<Path<double>> paths() {
  using M = Mat<double>;
  return {
      {"dpotf2_lower", nuo_lapack_dpotf2_lower, 'L', 1, 39, model_left<double>, false},
      {"dpotf2_lower", nuo_lapack_dpotf2_lower, 'L', 40, 99, model_services<double>, false},
      {"dpotf2_upper", nuo_lapack_dpotf2_upper, 'U', 1, 49, model_left<double>, false},
      {"dpotf2_upper", nuo_lapack_dpotf2_upper, 'U', 50, 99, model_services<double>, false},
      {"dpotf2_uplo", nuo_lapack_dpotf2_uplo, 'B', 1, 5, [](M &m, nuo_int *i) { model_order(m, i, Fam::D104); }, true},
      {"dpotf2_uplo", nuo_lapack_dpotf2_uplo, 'B', 6, 99, [](M &m, nuo_int *i) { model_real_general(m, i, true); },
       true},
  };
}
template <>
std::vector<Path<nuo_complex8>> paths() {
  using M = Mat<nuo_complex8>;
  return {
      {"cpotf2_lower", nuo_lapack_cpotf2_lower, 'L', 1, 49, model_left<nuo_complex8>, false},
      {"cpotf2_lower", nuo_lapack_cpotf2_lower, 'L', 50, 99, model_services<nuo_complex8>, false},
      {"cpotf2_upper", nuo_lapack_cpotf2_upper, 'U', 1, 49, model_left<nuo_complex8>, false},
      {"cpotf2_upper", nuo_lapack_cpotf2_upper, 'U', 50, 99, model_services<nuo_complex8>, false},
      {"cpotf2_uplo", nuo_lapack_cpotf2_uplo, 'B', 1, 5, [](M &m, nuo_int *i) { model_order(m, i, Fam::C104); }, true},
      {"cpotf2_uplo", nuo_lapack_cpotf2_uplo, 'B', 6, 99,
       [](M &m, nuo_int *i) { model_complex_general(m, i, false); }, true},
  };
}
template <>
std::vector<Path<nuo_complex16>> paths() {
  using M = Mat<nuo_complex16>;
  return {
      {"zpotf2_lower", nuo_lapack_zpotf2_lower, 'L', 1, 39, model_left<nuo_complex16>, false},
      {"zpotf2_lower", nuo_lapack_zpotf2_lower, 'L', 40, 99, model_right, false},
      {"zpotf2_upper", nuo_lapack_zpotf2_upper, 'U', 1, 39, model_left<nuo_complex16>, false},
      {"zpotf2_upper", nuo_lapack_zpotf2_upper, 'U', 40, 99, model_services<nuo_complex16>, false},
      {"zpotf2_small", nuo_lapack_zpotf2_small, 'B', 1, 5, [](M &m, nuo_int *i) { model_order(m, i, Fam::Z109); }, true},
      {"zpotf2_small", nuo_lapack_zpotf2_small, 'B', 6, 99,
       [](M &m, nuo_int *i) { model_complex_general(m, i, true); }, true},
  };
}

// Orders on both sides of every switch.
const int64_t kOrders[] = {1, 2, 3, 4, 5, 6, 7, 9, 17, 19, 20, 39, 40, 49, 50, 53};

template <class E>
nuo_int run(Kern<E> fn, Mat<E> &m, nuo_int info0 = 77) {
  nuo_int info = info0;
  const nuo_int n = m.n, lda = m.lda;
  fn(m.upper ? "U" : "L", &n, m.a.data(), &lda, &info, 1);
  return info;
}

template <class E>
bool serves(const Path<E> &p, bool upper, int64_t n) {
  return n >= p.lo && n <= p.hi && (p.tri == 'B' || (p.tri == 'U') == upper);
}

// Factor times its conjugate transpose in long double against the input.
template <class E>
void expect_factor(const Mat<E> &in, const Mat<E> &out, const std::string &what) {
  const int64_t n = in.n;
  Mat<E> a = in, f = out;
  LD amax = 0;
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = j; i < n; ++i) amax = std::max(amax, mag(ld(a.x(i, j))));
  const LD tol = 16 * n * elem<E>::eps * amax;
  LD worst = 0;
  for (int64_t j = 0; j < n; ++j) {
    EXPECT_GT(re(f.x(j, j)), 0) << what;
    EXPECT_EQ(im(f.x(j, j)), 0) << what;
    for (int64_t i = j; i < n; ++i) {
      CLD s = 0;  // (L*L^H)(i, j); the stored upper triangle is conjugated
      for (int64_t k = 0; k <= j; ++k) s += ld(f.x(i, k)) * std::conj(ld(f.x(j, k)));
      worst = std::max(worst, mag(s - ld(a.x(i, j))));
    }
  }
  EXPECT_LE(worst, tol) << what;
}

// Everything outside the triangle (other strict triangle, rows beyond n) as
// on input.
template <class E>
void expect_outside_untouched(const Mat<E> &in, const Mat<E> &out, const std::string &what) {
  for (int64_t j = 0; j < in.n; ++j)
    for (int64_t i = 0; i < in.lda; ++i) {
      const bool inside = i < in.n && (in.upper ? i <= j : i >= j);
      if (!inside) {
        ASSERT_TRUE(same_bits(in.a[i + j * in.lda], out.a[i + j * in.lda])) << what << " " << i << "," << j;
      }
    }
}

template <class E>
void factor_and_bits_for_type() {
  for (const Path<E> &p : paths<E>())
    for (bool upper : {false, true})
      for (int64_t n : kOrders) {
        if (!serves(p, upper, n)) continue;
        for (int64_t fail : {int64_t(-1), n / 2}) {
          const std::string what = std::string(p.name) + (upper ? " U n=" : " L n=") + std::to_string(n) +
                                   " fail=" + std::to_string(fail);
          const Mat<E> in = hpd<E>(n, upper, 1000 + n, fail);
          Mat<E> got = in, want = in;
          const nuo_int info = run(p.fn, got);
          nuo_int winfo = 77;
          p.model(want, &winfo);
          if (fail < 0) {
            EXPECT_EQ(info, p.writes_info ? 0 : 77) << what;
            expect_factor(in, got, what);
          } else {
            EXPECT_EQ(info, fail + 1) << what;
          }
          EXPECT_EQ(info, winfo) << what;
          EXPECT_TRUE(same_bits(got.a, want.a)) << what;
          expect_outside_untouched(in, got, what);
        }
      }
}

TEST(Potf2Kernels, FactorMatchesInputAndModelBitsOnEveryPath) {
  factor_and_bits_for_type<float>();
  factor_and_bits_for_type<double>();
  factor_and_bits_for_type<nuo_complex8>();
  factor_and_bits_for_type<nuo_complex16>();
}

// ---- failure states ---------------------------------------------------------------

// What the failing column (row) holds beyond the diagonal, and later ones.
enum class Beyond { Updated, Input };
enum class Later { Untouched, RankUpdated };

template <class E>
struct FailCase {
  const char *name;
  Kern<E> fn;
  bool upper;
  int64_t n;
  Beyond beyond;
  Later later;
};

// Fails column f of an n x n matrix and checks the documented state against
// long-double values formed from the kernel's own finished columns.
template <class E>
void check_failure(const FailCase<E> &c) {
  const int64_t n = c.n, f = 3;
  const std::string what = std::string(c.name) + " n=" + std::to_string(n);
  const Mat<E> in = hpd<E>(n, c.upper, 7 + n, f);
  Mat<E> m = in, a = in;
  EXPECT_EQ(run(c.fn, m), f + 1) << what;
  // The diagonal: input less the squares of the finished entries, imaginary 0.
  CLD d = ld(a.x(f, f));
  for (int64_t k = 0; k < f; ++k) d -= ld(m.x(f, k)) * std::conj(ld(m.x(f, k)));
  EXPECT_NEAR(static_cast<double>(re(m.x(f, f))), static_cast<double>(d.real()), 1e-5) << what;
  EXPECT_TRUE(same_bits(im(m.x(f, f)), R<E>(0))) << what;
  for (int64_t i = f + 1; i < n; ++i) {
    if (c.beyond == Beyond::Input) {
      EXPECT_TRUE(same_bits(m.x(i, f), a.x(i, f))) << what << " row " << i;
    } else {
      CLD t = ld(a.x(i, f));
      for (int64_t k = 0; k < f; ++k) t -= ld(m.x(i, k)) * std::conj(ld(m.x(f, k)));
      EXPECT_LE(mag(t - ld(m.x(i, f))), 64 * n * elem<E>::eps) << what << " row " << i;
    }
    for (int64_t q = f + 1; q <= i; ++q) {
      if (c.later == Later::Untouched) {
        EXPECT_TRUE(same_bits(m.x(i, q), a.x(i, q))) << what;
      } else {
        CLD t = ld(a.x(i, q));
        for (int64_t k = 0; k < f; ++k) t -= ld(m.x(i, k)) * std::conj(ld(m.x(q, k)));
        EXPECT_LE(mag(t - ld(m.x(i, q))), 64 * n * elem<E>::eps) << what;
      }
    }
  }
}

TEST(Potf2Kernels, FailingPivotLeavesTheDocumentedState) {
  const auto U = Beyond::Updated, I = Beyond::Input;
  const auto K = Later::Untouched;
  for (const FailCase<float> &c : std::vector<FailCase<float>>{
           {"spotf2_lower", nuo_lapack_spotf2_lower, false, 9, U, K},
           {"spotf2_lower", nuo_lapack_spotf2_lower, false, 50, U, K},
           {"spotf2_upper", nuo_lapack_spotf2_upper, true, 9, U, K},
           {"spotf2_small", nuo_lapack_spotf2_small, false, 5, I, K},
           {"spotf2_small", nuo_lapack_spotf2_small, true, 9, I, K}})
    check_failure(c);
  for (const FailCase<double> &c : std::vector<FailCase<double>>{
           {"dpotf2_lower", nuo_lapack_dpotf2_lower, false, 9, U, K},
           {"dpotf2_lower", nuo_lapack_dpotf2_lower, false, 40, U, K},
           {"dpotf2_upper", nuo_lapack_dpotf2_upper, true, 9, U, K},
           {"dpotf2_upper", nuo_lapack_dpotf2_upper, true, 50, U, K},
           {"dpotf2_uplo", nuo_lapack_dpotf2_uplo, false, 5, I, K},
           {"dpotf2_uplo", nuo_lapack_dpotf2_uplo, true, 12, I, K}})
    check_failure(c);
  for (const FailCase<nuo_complex8> &c : std::vector<FailCase<nuo_complex8>>{
           {"cpotf2_lower", nuo_lapack_cpotf2_lower, false, 9, U, K},
           {"cpotf2_lower", nuo_lapack_cpotf2_lower, false, 20, U, K},
           {"cpotf2_lower", nuo_lapack_cpotf2_lower, false, 50, U, K},
           {"cpotf2_upper", nuo_lapack_cpotf2_upper, true, 9, U, K},
           {"cpotf2_upper", nuo_lapack_cpotf2_upper, true, 50, U, K},
           {"cpotf2_uplo", nuo_lapack_cpotf2_uplo, true, 5, I, K},
           {"cpotf2_uplo", nuo_lapack_cpotf2_uplo, false, 12, I, K}})
    check_failure(c);
  for (const FailCase<nuo_complex16> &c : std::vector<FailCase<nuo_complex16>>{
           {"zpotf2_lower", nuo_lapack_zpotf2_lower, false, 9, U, K},
           {"zpotf2_lower", nuo_lapack_zpotf2_lower, false, 40, U, Later::RankUpdated},
           {"zpotf2_upper", nuo_lapack_zpotf2_upper, true, 9, U, K},
           {"zpotf2_upper", nuo_lapack_zpotf2_upper, true, 40, U, K},
           {"zpotf2_small", nuo_lapack_zpotf2_small, false, 5, I, K},
           {"zpotf2_small", nuo_lapack_zpotf2_small, true, 12, I, K}})
    check_failure(c);
}

// Pivots of -0, a negative value and NaN at column 1 and at a later column;
// the value is stored with imaginary part 0 and info names the column. The
// general complex loops store (NaN, NaN) when an infinite entry reaches the
// pivot sum.
template <class E>
void nan_and_zero_pivots() {
  const R<E> nan = std::numeric_limits<R<E>>::quiet_NaN();
  for (const Path<E> &p : paths<E>())
    for (int64_t n : {int64_t(1), int64_t(5), int64_t(6), int64_t(45), int64_t(50)}) {
      const bool upper = p.tri == 'U';
      if (!serves(p, upper, n)) continue;
      for (R<E> bad : {R<E>(-0.0), R<E>(-2), nan})
        for (int64_t col : {int64_t(0), n - 1}) {
          const std::string what = std::string(p.name) + " n=" + std::to_string(n);
          Mat<E> m = hpd<E>(n, upper, 3);
          if (col == 0) {
            m.x(0, 0) = make<E>(bad, 5);
          } else if (std::isnan(bad)) {
            m.x(col, 0) = make<E>(nan, 0);
          } else {
            m.x(col, col) = make<E>(bad, 5);
          }
          EXPECT_EQ(run(p.fn, m), col + 1) << what;
          const R<E> d = re(m.x(col, col));
          if (std::isnan(bad)) {
            EXPECT_TRUE(std::isnan(d)) << what;
          } else if (col == 0) {
            EXPECT_TRUE(same_bits(d, bad)) << what;
          } else {
            EXPECT_LT(d, 0) << what;
          }
          if (!(std::isnan(bad) && col > 0 && p.tri == 'B' && n > 5 && elem<E>::complex)) {
            EXPECT_TRUE(same_bits(im(m.x(col, col)), R<E>(0))) << what;
          }
        }
    }
}

TEST(Potf2Kernels, NanNegativeAndSignedZeroPivotsFail) {
  nan_and_zero_pivots<float>();
  nan_and_zero_pivots<double>();
  nan_and_zero_pivots<nuo_complex8>();
  nan_and_zero_pivots<nuo_complex16>();
}

TEST(Potf2Kernels, InfiniteEntryGivesNanImaginaryDiagonalInTheGeneralComplexLoops) {
  const float inf = std::numeric_limits<float>::infinity();
  Mat<nuo_complex8> c = hpd<nuo_complex8>(7, false, 5);
  c.x(3, 0) = {inf, 0};
  EXPECT_EQ(run(nuo_lapack_cpotf2_uplo, c), 4);
  EXPECT_TRUE(std::isnan(c.x(3, 3).imag));
  EXPECT_TRUE(std::isnan(c.x(3, 3).real) || c.x(3, 3).real == -inf);
  Mat<nuo_complex16> z = hpd<nuo_complex16>(7, true, 5);
  z.x(3, 0) = {0, -std::numeric_limits<double>::infinity()};
  EXPECT_EQ(run(nuo_lapack_zpotf2_small, z), 4);
  EXPECT_TRUE(std::isnan(z.x(3, 3).imag));
  // The order kernels keep imaginary part +0.
  Mat<nuo_complex16> s = hpd<nuo_complex16>(5, true, 5);
  s.x(3, 0) = {0, -std::numeric_limits<double>::infinity()};
  EXPECT_EQ(run(nuo_lapack_zpotf2_small, s), 4);
  EXPECT_TRUE(same_bits(s.x(3, 3).imag, 0.0));
}

// n <= 0: nothing written; the kernels that read uplo store info = 0.
template <class E>
void quick_returns() {
  for (const Path<E> &p : paths<E>())
    for (nuo_int n : {nuo_int(0), nuo_int(-3)}) {
      E a[4] = {make<E>(1, 2), make<E>(3, 4), make<E>(5, 6), make<E>(7, 8)};
      E b[4];
      std::memcpy(b, a, sizeof a);
      nuo_int info = 77;
      const nuo_int lda = 2;
      p.fn("L", &n, a, &lda, &info, 1);
      EXPECT_EQ(info, p.writes_info ? 0 : 77) << p.name;
      EXPECT_TRUE(same_elems(a, b, 4)) << p.name;
    }
}

TEST(Potf2Kernels, NonPositiveOrderWritesNothing) {
  quick_returns<float>();
  quick_returns<double>();
  quick_returns<nuo_complex8>();
  quick_returns<nuo_complex16>();
}

// Imaginary parts on the input diagonal change nothing.
template <class E>
void imaginary_diagonal_ignored() {
  for (const Path<E> &p : paths<E>())
    for (int64_t n : {int64_t(3), int64_t(6), int64_t(20), int64_t(45), int64_t(52)}) {
      const bool upper = p.tri == 'U';
      if (!serves(p, upper, n)) continue;
      Mat<E> a = hpd<E>(n, upper, 11), b = a;
      for (int64_t j = 0; j < n; ++j) b.x(j, j).imag = R<E>(0.75) * R<E>(j + 1);
      EXPECT_EQ(run(p.fn, a), run(p.fn, b));
      EXPECT_TRUE(same_bits(a.a, b.a)) << p.name << " n=" << n;
    }
}

TEST(Potf2Kernels, ImaginaryPartsOfTheDiagonalAreIgnored) {
  imaginary_diagonal_ignored<nuo_complex8>();
  imaginary_diagonal_ignored<nuo_complex16>();
}

// Double complex below order 40 (both paths of the one-triangle kernels) and
// the order kernels: the upper factor of a Hermitian matrix is the conjugate
// transpose of the lower one, bit for bit.
TEST(Potf2Kernels, DoubleComplexUpperIsConjugateTransposeOfLower) {
  struct Case {
    Kern<nuo_complex16> lo, up;
    int64_t n;
  };
  for (const Case &c : {Case{nuo_lapack_zpotf2_lower, nuo_lapack_zpotf2_upper, 39},
                        Case{nuo_lapack_zpotf2_small, nuo_lapack_zpotf2_small, 5}}) {
    Mat<nuo_complex16> l = hpd<nuo_complex16>(c.n, false, 21), u = hpd<nuo_complex16>(c.n, true, 21);
    EXPECT_EQ(run(c.lo, l), run(c.up, u));
    for (int64_t j = 0; j < c.n; ++j)
      for (int64_t i = j; i < c.n; ++i)  // the diagonal is (s, +0) in both
        EXPECT_TRUE(same_bits(l.x(i, j), i == j ? u.x(i, j) : cj(u.x(i, j)))) << i << "," << j;
  }
}

TEST(Potf2Kernels, SmallEdgeValues) {
  // n = 1: 9 -> 3 (complex (3, 0)); order 3 example with its exact factor.
  double one = 9;
  nuo_int n = 1, lda = 1, info = 5;
  nuo_lapack_dpotf2_uplo("L", &n, &one, &lda, &info, 1);
  EXPECT_EQ(one, 3);
  EXPECT_EQ(info, 0);
  nuo_complex8 c{9, 4};
  nuo_lapack_cpotf2_lower("L", &n, &c, &lda, &info, 1);
  EXPECT_TRUE(same_bits(c, nuo_complex8{3, 0}));
  double a[9] = {4, 2, 2, -1, 5, 1, -1, -1, 3};
  n = 3, lda = 3;
  nuo_lapack_dpotf2_lower("L", &n, a, &lda, &info, 1);
  EXPECT_EQ(a[0], 2);
  EXPECT_EQ(a[1], 1);
  EXPECT_EQ(a[2], 1);
  EXPECT_EQ(a[4], 2);
  EXPECT_EQ(a[5], 0);
  EXPECT_EQ(a[8], std::sqrt(2.0));
  EXPECT_EQ(a[3], -1);  // other triangle
  // Single real order 2: l21 = a21 / s1, not a21 * (1/s1).
  float s[4] = {3, 3, 0, 4};
  n = 2, lda = 2;
  nuo_lapack_spotf2_small("L", &n, s, &lda, &info, 1);
  const volatile float s1 = std::sqrt(3.0f), r1 = 1.0f / s1;
  EXPECT_EQ(s[1], 3.0f / s1);
  EXPECT_NE(s[1], 3.0f * r1);
  // Unrecognised letters select the lower triangle, "u" the upper one.
  for (const char *letter : {"X", "l", "u"}) {
    double b[4] = {4, 2, 6, 9};
    nuo_lapack_dpotf2_uplo(letter, &n, b, &lda, &info, 1);
    if (*letter == 'u') {
      EXPECT_EQ(b[1], 2);
      EXPECT_EQ(b[2], 3);
    } else {
      EXPECT_EQ(b[1], 1);
      EXPECT_EQ(b[2], 6);
    }
  }
}

// ---- entries -------------------------------------------------------------------

// The entry gives the bits of the order kernel up to order 5 and of the
// one-triangle kernel above, with info = 0.
template <class E>
void entry_choice(Kern<E> entry, Kern<E> small, Kern<E> lower, Kern<E> upper) {
  for (bool up : {false, true})
    for (int64_t n : {int64_t(1), int64_t(5), int64_t(6), int64_t(52)}) {
      const Mat<E> in = hpd<E>(n, up, 31 + n);
      Mat<E> got = in, want = in;
      EXPECT_EQ(run(entry, got), 0);
      run(n <= 5 ? small : (up ? upper : lower), want);
      EXPECT_TRUE(same_bits(got.a, want.a)) << n;
    }
  Mat<E> bad = hpd<E>(7, false, 1, 4);
  EXPECT_EQ(run(entry, bad, 0), 5);
}

TEST(Potf2Entries, ChooseTheKernelByOrderAndTriangle) {
  entry_choice<float>(spotf2, nuo_lapack_spotf2_small, nuo_lapack_spotf2_lower, nuo_lapack_spotf2_upper);
  entry_choice<double>(dpotf2_, nuo_lapack_dpotf2_uplo, nuo_lapack_dpotf2_lower, nuo_lapack_dpotf2_upper);
  entry_choice<nuo_complex8>(cpotf2, nuo_lapack_cpotf2_uplo, nuo_lapack_cpotf2_lower, nuo_lapack_cpotf2_upper);
  entry_choice<nuo_complex16>(zpotf2_, nuo_lapack_zpotf2_small, nuo_lapack_zpotf2_lower, nuo_lapack_zpotf2_upper);
}

}  // namespace

// ---- argument checks of the six entries ----------------------------------------------

namespace {
int g_reports = 0;
std::string g_name;
nuo_int g_pos = 0;
}  // namespace

// The library reports through xerbla_, which forwards to xerbla: this
// program's own xerbla records the report.
extern "C" void xerbla(const char *srname, const nuo_int *info, int64_t len) {
  g_name.assign(srname, static_cast<size_t>(len));
  g_pos = *info;
  ++g_reports;
}

namespace {

struct BadCall {
  const char *uplo;
  nuo_int n, lda, pos;
};
const BadCall kBad[] = {{"X", 3, 3, 1}, {"a", -1, 1, 1}, {"U", -1, 1, 2}, {"l", -1, 0, 2},
                        {"L", 3, 2, 4}, {"u", 0, 0, 4},  {"L", 1, 0, 4}};

// Calls one entry with the arguments of a bad call; returns info.
using Caller = std::function<nuo_int(const BadCall &, double *, nuo_int *)>;

template <class E>
Caller potf2_caller(Kern<E> fn) {
  return [fn](const BadCall &b, double *buf, nuo_int *) {
    nuo_int info = 77;
    fn(b.uplo, &b.n, reinterpret_cast<E *>(buf), &b.lda, &info, 1);
    return info;
  };
}
template <class E>
Caller sytf2_caller(void (*fn)(const char *, const nuo_int *, E *, const nuo_int *, nuo_int *, nuo_int *, int64_t)) {
  return [fn](const BadCall &b, double *buf, nuo_int *ipiv) {
    nuo_int info = 77;
    fn(b.uplo, &b.n, reinterpret_cast<E *>(buf), &b.lda, ipiv, &info, 1);
    return info;
  };
}

TEST(FactorEntries, ArgumentChecksReportThroughXerblaAndTouchNothing) {
  struct Entry {
    const char *six;
    Caller call;
  };
  const Entry entries[] = {
      {"SPOTF2", potf2_caller<float>(spotf2)},         {"SPOTF2", potf2_caller<float>(spotf2_)},
      {"DPOTF2", potf2_caller<double>(dpotf2)},        {"DPOTF2", potf2_caller<double>(dpotf2_)},
      {"CPOTF2", potf2_caller<nuo_complex8>(cpotf2)},  {"CPOTF2", potf2_caller<nuo_complex8>(cpotf2_)},
      {"ZPOTF2", potf2_caller<nuo_complex16>(zpotf2)}, {"ZPOTF2", potf2_caller<nuo_complex16>(zpotf2_)},
      {"SSYTF2", sytf2_caller<float>(ssytf2)},         {"SSYTF2", sytf2_caller<float>(ssytf2_)},
      {"DSYTF2", sytf2_caller<double>(dsytf2)},        {"DSYTF2", sytf2_caller<double>(dsytf2_)},
  };
  for (const Entry &e : entries)
    for (const BadCall &b : kBad) {
      double buf[32];
      nuo_int ipiv[8];
      for (int i = 0; i < 32; ++i) buf[i] = 1.5 + i;
      for (int i = 0; i < 8; ++i) ipiv[i] = 100 + i;
      g_reports = 0;
      g_name.clear();
      EXPECT_EQ(e.call(b, buf, ipiv), -b.pos) << e.six << " " << b.uplo << b.n << b.lda;
      EXPECT_EQ(g_reports, 1) << e.six;
      EXPECT_EQ(g_name, e.six);
      EXPECT_EQ(g_pos, b.pos) << e.six;
      for (int i = 0; i < 32; ++i) EXPECT_EQ(buf[i], 1.5 + i) << e.six;
      for (int i = 0; i < 8; ++i) EXPECT_EQ(ipiv[i], 100 + i) << e.six;
    }
  // Valid calls report nothing: n = 0 with lda = 1, both letters in either case.
  for (const Entry &e : entries)
    for (const char *u : {"U", "u", "L", "l"}) {
      double buf[2] = {0, 0};
      nuo_int ipiv[1] = {0};
      g_reports = 0;
      EXPECT_EQ(e.call(BadCall{u, 0, 1, 0}, buf, ipiv), 0) << e.six;
      EXPECT_EQ(g_reports, 0) << e.six;
    }
}

}  // namespace
