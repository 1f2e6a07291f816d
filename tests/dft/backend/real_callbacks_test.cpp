// Real dimensions of the primitives back-end: inits, the scaled real vector
// callbacks and the complex setup of a real descriptor's later dimensions.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "dft/backend/backend.h"
#include "dft/primitives/fft_primitives.h"
#include "dft/real/real.h"

namespace {

constexpr long double kPi = 3.141592653589793238462643383279503L;

struct Desc {
  nuo_dft_descriptor *d = nullptr;
  ~Desc() { nuo_dft_free_descriptor(d); }
};

// Half spectrum X[0 .. n/2] of x (long double DFT), interleaved re, im.
std::vector<long double> half_spectrum(const std::vector<double> &x) {
  const int64_t n = static_cast<int64_t>(x.size());
  std::vector<long double> z;
  for (int64_t k = 0; k <= n / 2; ++k) {
    long double re = 0, im = 0;
    for (int64_t j = 0; j < n; ++j) {
      const long double a = -2.0L * kPi * static_cast<long double>((j * k) % n) / static_cast<long double>(n);
      re += x[j] * cosl(a);
      im += x[j] * sinl(a);
    }
    z.push_back(re);
    z.push_back(im);
  }
  return z;
}

std::vector<double> signal(int64_t n) {
  std::vector<double> x(n);
  for (int64_t i = 0; i < n; ++i) x[i] = std::cos(0.7 * static_cast<double>(i * i)) + 0.1 * static_cast<double>(i);
  return x;
}

// A double record of length n with the half spectrum stored as complex
// values (or packed format 54), the primitive pair of that layout and the
// setup record created.
void make_record(Desc &r, int64_t n, bool packed54, uint32_t placement) {
  ASSERT_EQ(nuo_dft_create_d_r_1d(&r.d, n, nullptr), 0);
  r.d->length = n;
  r.d->rank = 1;
  r.d->conjugate_even_storage = packed54 ? NUO_DFT_COMPLEX_REAL : NUO_DFT_COMPLEX_COMPLEX;
  if (packed54) r.d->packed_format = NUO_DFT_PACK_54;
  r.d->placement = placement;
  r.d->committed_forward_scale = 1.0;
  r.d->committed_backward_scale = 1.0;
  ASSERT_EQ(nuo_dft_zrt_init_r2(r.d, r.d, 0), 0);
  ASSERT_NE(r.d->spec_real_d, nullptr);
  r.d->pack_forward_d = reinterpret_cast<nuo_dft_prim_fn>(nuo_zrt_dft_fwd_r_d);
  r.d->pack_backward_d = reinterpret_cast<nuo_dft_prim_fn>(nuo_zrt_dft_bwd_r_d);
}

TEST(DftRealCallbacks, ForwardMatchesTheReferenceAndScalesEveryReal) {
  for (int64_t n : {10, 9}) {
    Desc r;
    make_record(r, n, false, NUO_DFT_NOT_INPLACE);
    r.d->committed_forward_scale = 0.5;
    r.d->committed_backward_scale = 1.0 / static_cast<double>(n);
    const std::vector<double> x = signal(n);
    std::vector<double> y(n + 2, -7.0), z(n);
    std::vector<char> work(static_cast<size_t>(r.d->work_bytes) + 64);
    ASSERT_EQ(nuo_dft_zrt_real_fwd_d(const_cast<double *>(x.data()), y.data(), r.d, work.data()), 0);
    const std::vector<long double> X = half_spectrum(x);
    for (int64_t k = 0; k <= n / 2; ++k) {
      EXPECT_NEAR(y[2 * k], static_cast<double>(0.5L * X[2 * k]), 1e-13);
      EXPECT_NEAR(y[2 * k + 1], static_cast<double>(0.5L * X[2 * k + 1]), 1e-13);
    }
    // An odd length writes n + 1 reals and nothing after them.
    if (n % 2 == 1) {
      EXPECT_EQ(y[n + 1], -7.0);
    }
    // Round trip: the forward halved, the backward divides by n.
    for (double &v : y) v *= 2.0;
    ASSERT_EQ(nuo_dft_zrt_real_bwd_d(y.data(), z.data(), r.d, work.data()), 0);
    for (int64_t i = 0; i < n; ++i) EXPECT_NEAR(z[i], x[i], 1e-14);
  }
}

// The forward scale reaches every real of the half spectrum, the last one
// included (n + 2 reals for even n, n + 1 for odd n), in the complex storage
// and in format 54; formats 55 and 56 scale their n reals. A NaN scale shows
// every real it reached.
TEST(DftRealCallbacks, NanForwardScaleReachesTheLastRealOfTheHalfSpectrum) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int64_t n : {16, 15, 2, 1}) {
    for (int layout = 0; layout < 4; ++layout) {
      Desc r;
      ASSERT_EQ(nuo_dft_create_d_r_1d(&r.d, n, nullptr), 0);
      r.d->length = n;
      r.d->rank = 1;
      r.d->placement = NUO_DFT_NOT_INPLACE;
      r.d->committed_forward_scale = nan;
      int64_t written = 2 * (n / 2 + 1);
      if (layout == 0) {
        r.d->conjugate_even_storage = NUO_DFT_COMPLEX_COMPLEX;
        r.d->pack_forward_d = reinterpret_cast<nuo_dft_prim_fn>(nuo_zrt_dft_fwd_r_d);
      } else {
        r.d->conjugate_even_storage = NUO_DFT_COMPLEX_REAL;
        r.d->packed_format = layout == 1 ? NUO_DFT_PACK_54 : layout == 2 ? NUO_DFT_PACK_55 : NUO_DFT_PACK_56;
        r.d->pack_forward_d = reinterpret_cast<nuo_dft_prim_fn>(
            layout == 1 ? nuo_zrt_dft_fwd_r_d : layout == 2 ? nuo_zrt_dft_fwd_r_pack55_d : nuo_zrt_dft_fwd_r_pack56_d);
        if (layout != 1) written = n;
      }
      ASSERT_EQ(nuo_dft_zrt_init_r2(r.d, r.d, 0), 0);
      const std::vector<double> x = signal(n);
      std::vector<double> y(n + 4, -7.0);
      std::vector<char> work(static_cast<size_t>(r.d->work_bytes) + 64);
      ASSERT_EQ(nuo_dft_zrt_real_fwd_d(const_cast<double *>(x.data()), y.data(), r.d, work.data()), 0);
      for (int64_t i = 0; i < written; ++i) EXPECT_TRUE(std::isnan(y[i])) << n << " " << layout << " " << i;
      for (int64_t i = written; i < n + 4; ++i) EXPECT_EQ(y[i], -7.0) << n << " " << layout << " " << i;
    }
  }
  // Single precision, complex storage: the last real of an even length too.
  for (int64_t n : {12, 11}) {
    Desc r;
    ASSERT_EQ(nuo_dft_create_s_r_1d(&r.d, n, nullptr), 0);
    r.d->length = n;
    r.d->rank = 1;
    r.d->conjugate_even_storage = NUO_DFT_COMPLEX_COMPLEX;
    r.d->placement = NUO_DFT_NOT_INPLACE;
    r.d->forward_scale_f = std::numeric_limits<float>::quiet_NaN();
    r.d->pack_forward_s = reinterpret_cast<nuo_dft_prim_fn>(nuo_zrt_dft_fwd_r_s);
    ASSERT_EQ(nuo_dft_zrt_init_rs3(r.d, r.d, 0), 0);
    std::vector<float> x(n, 1.0f), y(n + 4, -7.0f);
    std::vector<char> work(static_cast<size_t>(r.d->work_bytes) + 64);
    ASSERT_EQ(nuo_dft_zrt_real_fwd_s(x.data(), y.data(), r.d, work.data()), 0);
    const int64_t written = 2 * (n / 2 + 1);
    for (int64_t i = 0; i < written; ++i) EXPECT_TRUE(std::isnan(y[i])) << n << " " << i;
    for (int64_t i = written; i < n + 4; ++i) EXPECT_EQ(y[i], -7.0f) << n << " " << i;
  }
}

// In place with packed format 54 the backward callback turns the n + 2 reals
// of the half spectrum into the n reals of the signal, writing those n reals
// only. A record without a primitive of the direction reports 7 and writes
// nothing, in either direction.
TEST(DftRealCallbacks, PackedInPlaceBackwardWritesTheSignalAndAMissingPrimitiveFails) {
  const int64_t n = 8;
  Desc r;
  make_record(r, n, true, NUO_DFT_INPLACE);
  r.d->committed_backward_scale = 0.25;
  const std::vector<double> x = signal(n);
  const std::vector<long double> X = half_spectrum(x);
  std::vector<double> v(n + 2);
  for (int64_t i = 0; i < n + 2; ++i) v[i] = static_cast<double>(X[i]);
  v[1] = 0.0;  // imaginary parts of X[0] and X[n/2] are zero
  v[n + 1] = 0.0;
  std::vector<char> work(static_cast<size_t>(r.d->work_bytes) + 64);
  ASSERT_EQ(nuo_dft_zrt_real_bwd_d(v.data(), v.data(), r.d, work.data()), 0);
  for (int64_t i = 0; i < n; ++i) EXPECT_NEAR(v[i], 0.25 * static_cast<double>(n) * x[i], 1e-13) << i;
  EXPECT_EQ(v[n], static_cast<double>(X[n]));
  EXPECT_EQ(v[n + 1], 0.0);

  r.d->pack_backward_d = nullptr;
  r.d->pack_forward_d = nullptr;
  std::vector<double> w(n + 2, 3.0);
  EXPECT_EQ(nuo_dft_zrt_real_bwd_d(w.data(), w.data(), r.d, nullptr), 7);
  EXPECT_EQ(w, std::vector<double>(n + 2, 3.0));
  EXPECT_EQ(nuo_dft_zrt_real_fwd_d(w.data(), w.data(), r.d, nullptr), 7);
  EXPECT_EQ(w, std::vector<double>(n + 2, 3.0));
  std::vector<float> f(n + 2, 3.0f);
  EXPECT_EQ(nuo_dft_zrt_real_bwd_s(f.data(), f.data(), r.d, nullptr), 7);
  EXPECT_EQ(nuo_dft_zrt_real_fwd_s(f.data(), f.data(), r.d, nullptr), 7);
  EXPECT_EQ(f, std::vector<float>(n + 2, 3.0f));
}

TEST(DftRealCallbacks, InitsRefuseLengthsBeyondTheLimit) {
  Desc r;
  ASSERT_EQ(nuo_dft_create_s_r_1d(&r.d, 8, nullptr), 0);
  r.d->length = (int64_t{1} << 25) + 1;
  EXPECT_EQ(nuo_dft_zrt_init_rs3(r.d, r.d, 0), 9);
  EXPECT_EQ(r.d->spec_real_s, nullptr);
  EXPECT_EQ(nuo_dft_zrt_init_rs2(r.d, r.d, 0), 9);
  r.d->length = (int64_t{1} << 24) + 1;
  EXPECT_EQ(nuo_dft_zrt_init_r2(r.d, r.d, 0), 9);
  EXPECT_EQ(r.d->spec_real_d, nullptr);
  EXPECT_EQ(nuo_dft_zrt_init_r(r.d, r.d, 0), 9);
  r.d->length = int64_t{1} << 28;  // a power of two beyond both limits
  EXPECT_EQ(nuo_dft_zrt_init_r2(r.d, r.d, 0), 9);
  EXPECT_EQ(nuo_dft_zrt_init_rs3(r.d, r.d, 0), 9);
  r.d->length = -12;  // negative: beyond the limit as well
  EXPECT_EQ(nuo_dft_zrt_init_r2(r.d, r.d, 0), 9);
  EXPECT_EQ(r.d->spec_real_d, nullptr);
  EXPECT_EQ(r.d->spec_real_s, nullptr);
}

TEST(DftRealCallbacks, ComplexDimensionSetupInstallsTheComplexCallbacks) {
  {
    Desc r;
    ASSERT_EQ(nuo_dft_create_s_r_1d(&r.d, 8, nullptr), 0);
    r.d->length = 12;
    nuo_dft_descriptor *rec = r.d;
    ASSERT_EQ(nuo_dft_zrt_init_rs(&rec, r.d), 0);
    EXPECT_EQ(rec, r.d);
    EXPECT_EQ(r.d->complex_forward_s, nuo_dft_zrt_compute_scaled_cf);
    EXPECT_EQ(r.d->complex_backward_s, nuo_dft_zrt_compute_scaled_c);
    EXPECT_EQ(r.d->primitives_path, 1);
    EXPECT_NE(r.d->spec_complex_s, nullptr);
    EXPECT_EQ(r.d->chain_work_bytes, r.d->work_bytes);
  }
  {
    Desc r;
    ASSERT_EQ(nuo_dft_create_d_r_1d(&r.d, 8, nullptr), 0);
    r.d->length = 12;
    nuo_dft_descriptor *rec = r.d;
    ASSERT_EQ(nuo_dft_zrt_setup_r(&rec, r.d), 0);
    EXPECT_EQ(r.d->complex_forward_d, nuo_dft_zrt_compute_scaled_f);
    EXPECT_EQ(r.d->complex_backward_d, nuo_dft_zrt_compute_scaled);
    EXPECT_EQ(r.d->primitives_path, 1);
    EXPECT_NE(r.d->spec_complex_d, nullptr);
    EXPECT_EQ(r.d->chain_work_bytes, r.d->work_bytes);
  }
}

}  // namespace
