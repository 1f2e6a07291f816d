// Trigonometric transforms through the public entries: every kind and
// direction in both precisions against its closed-form sum in long double,
// forward then backward giving the input back, and raw mode unscaled.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>
#include <vector>

#include "nuo/nuo_tt.h"
#include "tt_pde/tt.h"

namespace {

template <class R>
struct Api;
template <>
struct Api<double> {
  static constexpr auto init = nuo_tt_init_d;
  static constexpr auto commit = nuo_tt_commit_d;
  static constexpr auto forward = nuo_tt_forward_d;
  static constexpr auto backward = nuo_tt_backward_d;
  static constexpr long double eps = 2.220446049250313e-16L;
};
template <>
struct Api<float> {
  static constexpr auto init = nuo_tt_init_s;
  static constexpr auto commit = nuo_tt_commit_s;
  static constexpr auto forward = nuo_tt_forward_s;
  static constexpr auto backward = nuo_tt_backward_s;
  static constexpr long double eps = 1.1920929e-7L;
};

// One committed transform of length n and a kind.
template <class R>
struct Transform {
  std::vector<nuo_int> ipar = std::vector<nuo_int>(16, 0);
  std::vector<R> dpar;
  nuo_dft_handle handle = nullptr;
  nuo_int stat = -1;
  Transform(nuo_int n, nuo_int kind, bool raw, const std::vector<R> &f) : dpar(5 * n / 2 + 8) {
    Api<R>::init(&n, &kind, ipar.data(), dpar.data(), &stat);
    ipar[10] = raw ? 1 : 0;
    ipar[2] = 0;  // boundary warnings are not the subject here
    Api<R>::commit(f.data(), &handle, ipar.data(), dpar.data(), &stat);
    ipar[6] = 0;
  }
  ~Transform() {
    nuo_int st = 0;
    nuo_tt_free(&handle, ipar.data(), &st);
  }
};

const long double kPi = 3.141592653589793238462643383279502884L;

// The kernel results (unscaled) of Parts' closed forms, on the caller's array
// f[0..n] (kind 3 in normal mode works on f[1..n]).
std::vector<long double> closed_form(int kind, bool forward, const std::vector<long double> &f) {
  const int64_t n = static_cast<int64_t>(f.size()) - 1;
  std::vector<long double> y = f;
  auto x = [&](int64_t j) { return f[j]; };
  switch (kind) {
    case 0:
      y[0] = 0;
      for (int64_t k = 1; k < n; ++k) {
        long double s = 0;
        for (int64_t j = 1; j < n; ++j) s += x(j) * sinl(kPi * j * k / n);
        y[k] = 2 * s;
      }
      break;
    case 1:
      for (int64_t k = 0; k <= n; ++k) {
        long double s = 0;
        for (int64_t j = 1; j < n; ++j) s += x(j) * cosl(kPi * j * k / n);
        y[k] = x(0) + (k % 2 ? -1 : 1) * x(n) + 2 * s;
      }
      break;
    case 2:
      for (int64_t k = 0; k < n; ++k) {
        long double s = 0;
        if (!forward) {
          for (int64_t j = 0; j < n; ++j) s += x(j) * cosl(kPi * (2 * j + 1) * k / (2 * n));
          y[k] = 2 * s;
        } else {
          for (int64_t q = 1; q < n; ++q) s += x(q) * cosl(kPi * (2 * k + 1) * q / (2 * n));
          y[k] = x(0) + 2 * s;
        }
      }
      break;
    case 3:  // caller's terms: values f[1..n]
      for (int64_t k = 1; k <= n; ++k) {
        long double s = 0;
        if (!forward) {
          for (int64_t j = 1; j <= n; ++j) s += x(j) * sinl(kPi * (2 * j - 1) * k / (2 * n));
          y[k] = 2 * s;
        } else {
          const int64_t jj = k - 1;  // output index j of the kernel
          for (int64_t q = 0; q + 2 <= n; ++q) s += x(q + 1) * sinl(kPi * (2 * jj + 1) * (q + 1) / (2 * n));
          y[k] = (jj % 2 ? -1 : 1) * x(n) + 2 * s;
        }
      }
      break;
    default:
      for (int64_t k = 0; k < n; ++k) {
        long double s = 0;
        for (int64_t j = 0; j < n; ++j) {
          const long double a = kPi * (2 * j + 1) * (2 * k + 1) / (4 * n);
          s += x(j) * (kind == 4 ? cosl(a) : sinl(a));
        }
        y[k] = 2 * s;
      }
  }
  return y;
}

// The entries' scaling of the kernel result.
void scale_like_entries(int kind, bool forward, std::vector<long double> &y) {
  const int64_t n = static_cast<int64_t>(y.size()) - 1;
  const long double factor = forward ? 1.0L / n : 0.5L;
  int64_t first = 0, last = n;
  if (kind == 0 && !forward) first = 1, last = n - 1;
  if (kind >= 4) last = n - 1;
  for (int64_t i = first; i <= last; ++i) y[i] *= factor;
}

// Error growth in units of eps times the largest value: the running sums of
// kinds 0 to 3 grow linearly with n; kinds 4 and 5 run rotations around one
// Fourier transform and grow like log2(n).
long double growth(int kind, int64_t n) {
  const long double ln = static_cast<long double>(n);
  return kind <= 3 ? std::max(8.0L, ln) : std::max(4.0L, 2 * log2l(ln));
}

template <class R>
class TrigTransform : public ::testing::Test {};
using Reals = ::testing::Types<double, float>;
TYPED_TEST_SUITE(TrigTransform, Reals);

TYPED_TEST(TrigTransform, EveryKindAndDirectionAgainstItsSum) {
  using R = TypeParam;
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> d(-1, 1);
  for (int64_t n : {2, 3, 4, 5, 8, 9, 16, 17, 1000, 1024})
    for (int kind = 0; kind <= 5; ++kind)
      for (bool forward : {false, true}) {
        std::vector<R> f(n + 1);
        for (auto &v : f) v = static_cast<R>(d(gen));
        Transform<R> tr(n, kind, false, f);
        ASSERT_GE(tr.stat, 0);  // random boundary values may draw a data warning
        std::vector<long double> want(f.begin(), f.end());
        want = closed_form(kind, forward, want);
        scale_like_entries(kind, forward, want);
        nuo_int stat = -1;
        (forward ? Api<R>::forward : Api<R>::backward)(f.data(), &tr.handle, tr.ipar.data(), tr.dpar.data(), &stat);
        ASSERT_EQ(stat, 0);
        ASSERT_EQ(tr.ipar[6], 0);
        long double scale = 0;
        for (long double v : want) scale = std::max(scale, fabsl(v));
        const long double tol = Api<R>::eps * (scale + 1) * growth(kind, n);
        for (int64_t i = 0; i <= n; ++i)
          ASSERT_LE(fabsl(static_cast<long double>(f[i]) - want[i]), tol)
              << "kind " << kind << (forward ? " forward" : " backward") << " n " << n << " i " << i;
      }
}

// Forward then backward gives back the values each kind works on.
TYPED_TEST(TrigTransform, BackwardInvertsForward) {
  using R = TypeParam;
  std::mt19937 gen(9);
  std::uniform_real_distribution<double> d(-1, 1);
  for (int64_t n : {2, 5, 8, 17, 1024})
    for (int kind = 0; kind <= 5; ++kind) {
      std::vector<R> f(n + 1);
      for (auto &v : f) v = static_cast<R>(d(gen));
      if (kind == 0) f[0] = f[n] = 0;
      if (kind == 2) f[n] = 0;
      if (kind == 3) f[0] = 0;
      const std::vector<R> start = f;
      Transform<R> tr(n, kind, false, f);
      nuo_int stat = -1;
      Api<R>::forward(f.data(), &tr.handle, tr.ipar.data(), tr.dpar.data(), &stat);
      Api<R>::backward(f.data(), &tr.handle, tr.ipar.data(), tr.dpar.data(), &stat);
      ASSERT_EQ(stat, 0);
      const int64_t first = kind == 0 || kind == 3 ? 1 : 0;
      const int64_t last = kind == 1 || kind == 3 ? n : n - 1;
      for (int64_t i = first; i <= last; ++i)
        ASSERT_NEAR(f[i], start[i], static_cast<double>(4 * Api<R>::eps * growth(kind, n)))
            << "kind " << kind << " n " << n << " i " << i;
    }
}

// ---- Kinds 4 and 5 against their exact sums --------------------------------------

// The second staggered sums y_k = 2 sum_j x_j cos (kind 4) or sin (kind 5) of
// pi (2j+1)(2k+1)/(4n) in long double. The angle index t = (2j+1)(2k+1) is
// reduced exactly mod 8n and looked up in a table of cosl(pi i/(4n)) (the
// quarter 0..2n evaluated, the rest by symmetry); the sine is the cosine at
// t - 2n.
struct SecondStaggered {
  int64_t n;
  std::vector<long double> cos_table;
  explicit SecondStaggered(int64_t n_) : n(n_), cos_table(8 * n_) {
    for (int64_t i = 0; i <= 2 * n; ++i) {
      cos_table[i] = cosl(kPi * i / (4 * n));
      if (i < 2 * n) cos_table[4 * n - i] = -cos_table[i];
    }
    for (int64_t i = 4 * n + 1; i < 8 * n; ++i) cos_table[i] = cos_table[8 * n - i];
  }
  long double at(int kind, const std::vector<long double> &x, int64_t k) const {
    const int64_t period = 8 * n, step = 2 * (2 * k + 1) % period;
    int64_t t = (2 * k + 1 + (kind == 5 ? period - 2 * n : 0)) % period;
    long double s = 0;
    for (int64_t j = 0; j < n; ++j) {
      s += x[j] * cos_table[t];
      t += step;
      if (t >= period) t -= period;
    }
    return 2 * s;
  }
};

// Inputs exact in both precisions: multiples of 2^-20 in [-1, 1).
std::vector<long double> exact_inputs(int64_t n, uint32_t seed) {
  std::mt19937 gen(seed);
  std::vector<long double> x(n);
  for (auto &v : x) v = static_cast<long double>(static_cast<int32_t>(gen() >> 11) - (1 << 20)) / (1 << 20);
  return x;
}

// One length's inputs, the outputs checked (every one up to n = 1000, then
// an odd stride keeping the sums to about 2^21 terms per kind, both output
// halves sampled) and their sums for kinds 4 and 5; built once and shared by
// both precisions.
struct SecondStaggeredCase {
  std::vector<long double> x;
  std::vector<int64_t> ks;
  std::vector<long double> want[2];
};
const SecondStaggeredCase &second_staggered_case(int64_t n) {
  static std::map<int64_t, SecondStaggeredCase> cases;
  auto found = cases.find(n);
  if (found != cases.end()) return found->second;
  SecondStaggeredCase &c = cases[n];
  c.x = exact_inputs(n, static_cast<uint32_t>(n));
  const int64_t stride = n * n > (1 << 21) ? (n * n >> 21) | 1 : 1;
  for (int64_t k = 0; k < n; k += stride) c.ks.push_back(k);
  if (c.ks.back() != n - 1) c.ks.push_back(n - 1);
  const SecondStaggered ref(n);
  for (int kind : {4, 5})
    for (int64_t k : c.ks) c.want[kind - 4].push_back(ref.at(kind, c.x, k));
  return c;
}

// Normwise relative error of y[0..n-1] against the sums want at the outputs
// ks (all outputs, or a sample for the long lengths, the error norm then
// scaled up by n / samples). The reference norm is exact: the matrix of the
// sums squares to (n/2) I, so |y|^2 = 2n |x|^2.
template <class R>
double normwise_error(const std::vector<long double> &x, const R *y, const std::vector<int64_t> &ks,
                      const std::vector<long double> &want) {
  const int64_t n = static_cast<int64_t>(x.size());
  long double err = 0, energy = 0;
  for (long double v : x) energy += v * v;
  for (size_t i = 0; i < ks.size(); ++i) {
    const long double d = static_cast<long double>(y[ks[i]]) - want[i];
    err += d * d;
  }
  err *= static_cast<long double>(n) / static_cast<long double>(ks.size());
  return static_cast<double>(sqrtl(err / (2 * n * energy)));
}

// Runs one entry on y (ipar[6] cleared first) and returns its status.
template <class R>
nuo_int run(Transform<R> &tr, bool forward, std::vector<R> &y) {
  nuo_int stat = -1;
  tr.ipar[6] = 0;
  (forward ? Api<R>::forward : Api<R>::backward)(y.data(), &tr.handle, tr.ipar.data(), tr.dpar.data(), &stat);
  return stat;
}

// Both kinds and directions, raw (the kernels' sums) and scaled (the raw
// result times the entry's factor, bit for bit): normwise error at most
// 2 log2(n) u, f[n] untouched; the round trips give 2n x within the same
// bound.
TYPED_TEST(TrigTransform, SecondStaggeredKindsAreAccurate) {
  using R = TypeParam;
  const long double u = Api<R>::eps / 2;
  for (int64_t n : {2, 3, 4, 5, 6, 10, 17, 24, 100, 255, 256, 1000, 4095, 4096, 65536}) {
    const SecondStaggeredCase &c = second_staggered_case(n);
    const std::vector<long double> &x = c.x;
    const double bound = static_cast<double>(2 * log2l(static_cast<long double>(n)) * u);
    const R sentinel = R(-123.25);
    std::vector<R> f(n + 1);
    for (int64_t i = 0; i < n; ++i) f[i] = static_cast<R>(x[i]);
    f[n] = sentinel;
    for (int kind : {4, 5}) {
      Transform<R> raw(n, kind, true, f), scaled(n, kind, false, f);
      ASSERT_EQ(raw.ipar[6], 0);
      for (bool forward : {false, true}) {
        const char *dir = forward ? " forward" : " backward";
        std::vector<R> y = f, z = f;
        ASSERT_EQ(run(raw, forward, y), 0);
        EXPECT_LE(normwise_error(x, y.data(), c.ks, c.want[kind - 4]), bound) << "kind " << kind << dir << " n " << n;
        EXPECT_EQ(y[n], sentinel);
        ASSERT_EQ(run(scaled, forward, z), 0);
        const R factor = forward ? static_cast<R>(nuo_tt::kForward) / static_cast<R>(n)
                                 : static_cast<R>(nuo_tt::kBackward);
        for (int64_t i = 0; i < n; ++i) ASSERT_EQ(z[i], y[i] * factor) << "kind " << kind << dir << " n " << n;
        EXPECT_EQ(z[n], sentinel);
        // Round trip through the other direction: 2n x.
        ASSERT_EQ(run(raw, !forward, y), 0);
        long double err = 0, energy = 0;
        for (int64_t i = 0; i < n; ++i) {
          const long double d = static_cast<long double>(y[i]) / (2 * n) - x[i];
          err += d * d;
          energy += x[i] * x[i];
        }
        EXPECT_LE(static_cast<double>(sqrtl(err / energy)), bound) << "round trip kind " << kind << dir << " n " << n;
        EXPECT_EQ(y[n], sentinel);
      }
    }
  }
}

// The tables of kinds 4 and 5, each entry against the long-double value of
// its angle: single precision rounded once (within half an ulp of the exact
// value, up to the double evaluation beneath), double within a few ulps.
TYPED_TEST(TrigTransform, SecondStaggeredTablesFromExactAngles) {
  using R = TypeParam;
  const long double u = Api<R>::eps / 2, slack = sizeof(R) == 4 ? 1.0001L : 4.0L;
  for (int64_t n : {2, 5, 6, 1000, 4095}) {
    std::vector<R> f(n + 1, R(0));
    Transform<R> tr(n, 5, false, f);
    const R *t = tr.dpar.data() + 2;
    const int64_t m = n / 2;
    auto check = [&](R got, long double want, const char *what, int64_t i) {
      EXPECT_LE(fabsl(static_cast<long double>(got) - want), slack * u * fabsl(want)) << what << " n " << n << " i " << i;
    };
    for (int64_t k = 1; k <= m; ++k) {
      check(t[2 * k - 2], sinl(kPi * (n - 2 * k) / (2 * n)), "cos", k);
      check(t[2 * k - 1], sinl(kPi * k / n), "sin", k);
    }
    for (int64_t i = 0; i < n; ++i) check(t[n + i], sinl(kPi * (2 * i + 1) / (4 * n)), "long sine", i);
    for (int64_t j = 0; j < m; ++j) check(t[2 * n + j], sinl(kPi * (2 * j + 1) / (2 * n)), "shifted sine", j);
  }
}

// n = 2: y_0 = 2(x_0 cos(pi/8) + x_1 cos(3pi/8)), y_1 = 2(x_0 cos(3pi/8) -
// x_1 cos(pi/8)) for kind 4; kind 5 has the sines at the same places.
TYPED_TEST(TrigTransform, SecondStaggeredWorkedValuesAtTwo) {
  using R = TypeParam;
  const long double c1 = cosl(kPi / 8), c3 = cosl(3 * kPi / 8);
  const long double x0 = 0.75L, x1 = -2.5L;
  const long double want[2][2] = {{2 * (x0 * c1 + x1 * c3), 2 * (x0 * c3 - x1 * c1)},
                                  {2 * (x0 * c3 + x1 * c1), 2 * (x0 * c1 - x1 * c3)}};
  for (int kind : {4, 5})
    for (bool forward : {false, true}) {
      std::vector<R> f = {R(x0), R(x1), R(7)};
      Transform<R> tr(2, kind, true, f);
      ASSERT_EQ(run(tr, forward, f), 0);
      for (int k = 0; k < 2; ++k)
        EXPECT_NEAR(f[k], want[kind - 4][k], static_cast<double>(8 * Api<R>::eps)) << kind << " " << k;
      EXPECT_EQ(f[2], R(7));
    }
}

// Raw mode returns the kernels' output: kinds 0 and 1 applied twice multiply
// by 2n; kind 3 works on f[0..n-1].
TYPED_TEST(TrigTransform, RawModeIsUnscaled) {
  using R = TypeParam;
  const int64_t n = 8;
  for (int kind : {0, 1}) {
    std::vector<R> f(n + 1);
    for (int64_t i = 0; i <= n; ++i) f[i] = static_cast<R>(i % 3) - R(1);
    if (kind == 0) f[0] = f[n] = 0;
    const std::vector<R> start = f;
    Transform<R> tr(n, kind, true, f);
    nuo_int stat = -1;
    Api<R>::backward(f.data(), &tr.handle, tr.ipar.data(), tr.dpar.data(), &stat);
    Api<R>::backward(f.data(), &tr.handle, tr.ipar.data(), tr.dpar.data(), &stat);
    for (int64_t i = 0; i <= n; ++i)
      EXPECT_NEAR(f[i], 2 * n * start[i], 1e3 * Api<R>::eps) << "kind " << kind << " i " << i;
  }
  std::vector<R> f(n + 1);
  for (int64_t i = 0; i <= n; ++i) f[i] = static_cast<R>(i + 1);
  std::vector<long double> want(f.begin(), f.end());
  // Raw kind 3 transforms f[0..n-1] as its x_0..x_(n-1); f[n] untouched.
  Transform<R> tr(n, 3, true, f);
  nuo_int stat = -1;
  Api<R>::backward(f.data(), &tr.handle, tr.ipar.data(), tr.dpar.data(), &stat);
  for (int64_t k = 0; k < n; ++k) {
    long double s = 0;
    for (int64_t j = 0; j < n; ++j) s += want[j] * sinl(kPi * (2 * j + 1) * (k + 1) / (2 * n));
    EXPECT_NEAR(f[k], 2 * s, 1e3 * Api<R>::eps * 100) << k;
  }
  EXPECT_EQ(f[n], static_cast<R>(n + 1));
}

}  // namespace
