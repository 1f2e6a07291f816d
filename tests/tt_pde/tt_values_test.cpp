// Trigonometric transforms through the public entries: every kind and
// direction in both precisions against its closed-form sum in long double,
// forward then backward giving the input back, and raw mode unscaled.
#include <gtest/gtest.h>

#include <cmath>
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

// Error growth of the fixed recurrences, in units of eps times the largest
// value: the running sums of kinds 0 to 3 grow linearly with n; kinds 4 and 5
// add the division by the long sine table (its smallest entry is about
// pi/(4n)) to their prefix sums, so their error grows with n squared.
long double growth(int kind, int64_t n) {
  const long double ln = static_cast<long double>(n);
  return kind <= 3 ? std::max(8.0L, ln) : std::max(32.0L, ln * ln / 2);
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
