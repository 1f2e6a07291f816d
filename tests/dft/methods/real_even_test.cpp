// Real transforms of even length through a half-length complex transform:
// acceptance, the gate of the lists beyond the (test-lowered) primitives'
// limits, and results against a long-double O(n^2) DFT in both precisions,
// in place and not, one and four threads.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dft/descriptor/descriptor.h"
#include "dft/methods/methods.h"
#include "nuo/nuo.h"
#include "service/test_hooks.h"

namespace {

// The fixture holds nothing; it only carries the scalar type. Each typed test runs once for double
// and once for float, and sizeof(T) == 8 picks the matching entry points, method records and
// tolerances.
template <class T>
class RealEven : public ::testing::Test {};
using Precisions = ::testing::Types<double, float>;
TYPED_TEST_SUITE(RealEven, Precisions);

// Builds a configured but uncommitted descriptor; the caller commits it and releases it with
// nuo_dft_free_descriptor. Creation is checked with EXPECT because ASSERT works only in functions
// returning void.
template <class T>
nuo_dft_descriptor *make(int64_t n, bool in_place, int64_t threads, double fs, double bs) {
  nuo_dft_descriptor *d = nullptr;
  EXPECT_EQ(sizeof(T) == 8 ? nuo_dft_create_d_r_1d(&d, n, nullptr) : nuo_dft_create_s_r_1d(&d, n, nullptr), 0);
  nuo_dft_set_config(d, NUO_DFT_CONJUGATE_EVEN_STORAGE, NUO_DFT_COMPLEX_COMPLEX);
  nuo_dft_set_config(d, NUO_DFT_PLACEMENT, in_place ? NUO_DFT_INPLACE : NUO_DFT_NOT_INPLACE);
  nuo_dft_set_thread_limit(d, threads);
  nuo_dft_set_scale(d, fs, NUO_DFT_FORWARD_SCALE);
  nuo_dft_set_scale(d, bs, NUO_DFT_BACKWARD_SCALE);
  return d;
}

// Lengths beyond the lowered limits reach the method through the public
// lists: forward against the reference (imaginary parts of X[0] and X[m]
// exactly 0), then backward gives n times the input (times the scales).
TYPED_TEST(RealEven, ThroughTheListsAgainstReference) {
  using T = TypeParam;
  NuoTestHooksReset reset;
  nuo_test_force_dft_limits(1, 8192, 5000);
  const nuo_dft_method_record *want = sizeof(T) == 8 ? &nuo_dft_r1d_even_method_d : &nuo_dft_r1d_even_method_s;
  struct Case {
    int64_t n;
    bool in_place;
    int64_t threads;
    double fs, bs;
  };
  for (const Case &c : {Case{8200, true, 1, 1, 1}, Case{9000, false, 4, 0.5, 1}, Case{16384, true, 4, 1, 0.25},
                        Case{10000, false, 1, 1, 1}}) {
    SCOPED_TRACE(c.n);
    nuo_dft_descriptor *d = make<T>(c.n, c.in_place, c.threads, c.fs, c.bs);
    ASSERT_EQ(nuo_dft_commit(d), 0);
    // Without this check another method of the list could take the length, and the numbers below
    // would say nothing about this one.
    ASSERT_EQ(d->owner_method, want);
    const int64_t n = c.n, m = n / 2;
    // The spectrum is m + 1 pairs of real and imaginary part, so it needs n + 2 reals: for n =
    // 8200, m = 4100 and 4101 pairs fill 8202. In place, x receives them too and needs the same
    // two extra elements.
    std::vector<T> x(static_cast<size_t>(n + 2), T(0)), y(static_cast<size_t>(n + 2), T(0));
    for (int64_t j = 0; j < n; ++j) x[j] = static_cast<T>(std::sin(0.01 * static_cast<double>(j * j % 1013)) - 0.2);
    // An in-place forward transform overwrites x, while both the reference sum and the round-trip
    // check still need the input.
    const std::vector<T> x0 = x;
    T *out = c.in_place ? x.data() : y.data();
    ASSERT_EQ(d->compute_forward(d, x.data(), c.in_place ? nullptr : y.data(), nullptr, nullptr, 0), 0);
    const long double pi = 3.141592653589793238462643383279503L;
    std::vector<long double> cs(static_cast<size_t>(n)), sn(static_cast<size_t>(n));
    // One period of the roots of unity. The exponent j * k is reduced modulo n when the table is
    // read, so the quadratic sum below calls no trigonometric function.
    for (int64_t j = 0; j < n; ++j) {
      cs[j] = cosl(-2 * pi * static_cast<long double>(j) / n);
      sn[j] = sinl(-2 * pi * static_cast<long double>(j) / n);
    }
    double worst = 0, peak = 0;
    // Checks bins singly near both ends and every 37th between, to keep the quadratic reference
    // affordable. The last long step starts at m - 40 or below and so lands at m - 3 or below;
    // single steps then always reach k = m.
    for (int64_t k = 0; k <= m; k += (k < 40 || k > m - 40) ? 1 : 37) {
      long double re = 0, im = 0;
      for (int64_t j = 0; j < n; ++j) {
        re += x0[j] * cs[(j * k) % n];
        im += x0[j] * sn[(j * k) % n];
      }
      re *= c.fs;
      im *= c.fs;
      worst = std::max(worst, static_cast<double>(std::fabs(re - out[2 * k])));
      worst = std::max(worst, static_cast<double>(std::fabs(im - out[2 * k + 1])));
      peak = std::max(peak, static_cast<double>(std::sqrt(re * re + im * im)));
    }
    // The bound grows with log2(n) and with the largest reference magnitude seen, which counts as
    // at least 1 so that a tiny spectrum doesn't shrink it.
    EXPECT_LE(worst, (sizeof(T) == 4 ? 3e-6 : 5e-15) * std::log2(static_cast<double>(n)) * std::max(peak, 1.0));
    EXPECT_EQ(out[1], T(0));
    EXPECT_EQ(out[2 * m + 1], T(0));
    // Backward ignores the imaginary parts of X[0] and X[m].
    out[1] = T(123);
    out[2 * m + 1] = T(-9);
    std::vector<T> z(static_cast<size_t>(n + 2), T(0));
    T *back = c.in_place ? x.data() : z.data();
    ASSERT_EQ(d->compute_backward(d, out, c.in_place ? nullptr : z.data(), nullptr, nullptr, 0), 0);
    // Neither direction divides by n, so a round trip multiplies by n and both scales: 9000 * 0.5
    // * 1 = 4500, or 16384 * 1 * 0.25 = 4096.
    const double f = static_cast<double>(n) * c.fs * c.bs;
    double err = 0;
    for (int64_t j = 0; j < n; ++j) err = std::max(err, std::fabs(back[j] / f - static_cast<double>(x0[j])));
    EXPECT_LE(err, sizeof(T) == 4 ? 2e-5 : 1e-12);
    nuo_dft_free_descriptor(d);
  }
}

// Constant input: X[0] = n c, every other X[k] = 0, for an odd half length
// (n = 4098 double: m = 2049) and for the single-precision shortest length.
TYPED_TEST(RealEven, ConstantInput) {
  using T = TypeParam;
  const int64_t n = sizeof(T) == 8 ? 4098 : 8194;
  nuo_dft_descriptor *d = make<T>(n, false, 1, 1, 1);
  // A list of one record, ended by null, leaves the commit no other method and needs no lowered
  // limits. The arrays are static because the descriptor keeps a pointer to them.
  static const nuo_dft_method_record *const only_d[] = {&nuo_dft_r1d_even_method_d, nullptr};
  static const nuo_dft_method_record *const only_s[] = {&nuo_dft_r1d_even_method_s, nullptr};
  d->method_list = sizeof(T) == 8 ? only_d : only_s;
  ASSERT_EQ(nuo_dft_commit(d), 0);
  // The output starts at 9, so an element the transform fails to write shows up in the checks.
  std::vector<T> x(static_cast<size_t>(n), T(0.5)), y(static_cast<size_t>(n + 2), T(9));
  ASSERT_EQ(d->compute_forward(d, x.data(), y.data(), nullptr, nullptr, 0), 0);
  // Exact comparison is possible because 0.5 * 4098 = 2049 and 0.5 * 8194 = 4097 are representable
  // in both precisions.
  EXPECT_EQ(y[0], T(0.5) * static_cast<T>(n));
  EXPECT_EQ(y[1], T(0));
  for (int64_t k = 1; k <= n / 2; ++k) {
    ASSERT_NEAR(y[2 * k], 0, sizeof(T) == 4 ? 2e-3 : 1e-11) << k;
    ASSERT_NEAR(y[2 * k + 1], 0, sizeof(T) == 4 ? 2e-3 : 1e-11) << k;
  }
  nuo_dft_free_descriptor(d);
}

TEST(RealEven, Declines) {
  struct Case {
    int64_t n;
    uint32_t format;
    int64_t count, stride;
    bool taken;
  };
  // The first row is accepted; each later row changes one field of it, so a refusal can be traced
  // to that field. Format 57 is the one change that is still accepted.
  for (const Case &c : {Case{4098, 54, 1, 1, true}, Case{4096, 54, 1, 1, false}, Case{4099, 54, 1, 1, false},
                        Case{4098, 55, 1, 1, false}, Case{4098, 56, 1, 1, false}, Case{4098, 57, 1, 1, true},
                        Case{4098, 54, 2, 1, false}, Case{4098, 54, 1, 2, false}}) {
    nuo_dft_descriptor *d = nullptr;
    ASSERT_EQ(nuo_dft_create_d_r_1d(&d, c.n, nullptr), 0);
    d->rank = 1;
    d->length = c.n;
    d->packed_format = c.format;
    d->transform_count = c.count;
    d->first_input_stride = d->first_output_stride = c.stride;
    d->threads = 1;
    d->placement = NUO_DFT_NOT_INPLACE;
    // Calls the method's commit directly, past the list walk, so the answer is this method's own;
    // that is why the fields above are filled in by hand.
    const int32_t st = nuo_dft_r1d_even_commit_d(&nuo_dft_r1d_even_method_d, d);
    EXPECT_EQ(st, c.taken ? 0 : 100) << c.n << " " << c.format;
    if (c.taken) {
      const auto *s = static_cast<const nuo_dft_r1d_even_state *>(d->method_private);
      EXPECT_EQ(s->m, c.n / 2);
      EXPECT_NE(s->backward, s->forward);  // not in place: a second child
    }
    nuo_dft_free_descriptor(d);
  }
  // Single precision declines up to 8192.
  nuo_dft_descriptor *d = nullptr;
  // 8192 is the boundary itself: the next even length, 8194, is the one ConstantInput commits in
  // single precision.
  ASSERT_EQ(nuo_dft_create_s_r_1d(&d, 8192, nullptr), 0);
  d->rank = 1;
  d->length = 8192;
  d->transform_count = 1;
  d->first_input_stride = d->first_output_stride = 1;
  EXPECT_EQ(nuo_dft_r1d_even_commit_s(&nuo_dft_r1d_even_method_s, d), 100);
  nuo_dft_free_descriptor(d);
}

}  // namespace
