// Real dimensions of the primitives back-end: inits and scaled callbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dft/backend/backend.h"
#include "dft/primitives/fft_primitives.h"

namespace {

struct Desc {
  nuo_dft_descriptor *d = nullptr;
  ~Desc() { nuo_dft_free_descriptor(d); }
};

TEST(DftRealCallbacks, ForwardMatchesTheReferenceAndScalesEveryReal) {
  for (int64_t n : {10, 9}) {
    Desc r;
    ASSERT_EQ(nuo_dft_create_d_r_1d(&r.d, n, nullptr), 0);
    r.d->length = n;
    r.d->rank = 1;
    r.d->conjugate_even_storage = NUO_DFT_COMPLEX_COMPLEX;
    r.d->placement = NUO_DFT_NOT_INPLACE;
    r.d->committed_forward_scale = 0.5;
    r.d->committed_backward_scale = 1.0 / static_cast<double>(n);
    ASSERT_EQ(nuo_dft_zrt_init_r2(r.d, r.d), 0);
    ASSERT_NE(r.d->spec_real_d, nullptr);
    r.d->pack_forward_d = reinterpret_cast<nuo_dft_prim_fn>(nuo_zrt_dft_fwd_r_d);
    r.d->pack_backward_d = reinterpret_cast<nuo_dft_prim_fn>(nuo_zrt_dft_bwd_r_d);
    std::vector<double> x(n), y(n + 2, -7.0), z(n);
    for (int64_t i = 0; i < n; ++i) x[i] = std::cos(0.7 * static_cast<double>(i * i)) + 0.1 * static_cast<double>(i);
    std::vector<char> work(static_cast<size_t>(r.d->work_bytes) + 64);
    ASSERT_EQ(nuo_dft_zrt_compute_scaled_rf(x.data(), y.data(), r.d, work.data()), 0);
    for (int64_t k = 0; k <= n / 2; ++k) {
      long double re = 0, im = 0;
      for (int64_t j = 0; j < n; ++j) {
        const long double a = -2.0L * 3.141592653589793238462643383279503L * static_cast<long double>(j * k) /
                              static_cast<long double>(n);
        re += x[j] * cosl(a);
        im += x[j] * sinl(a);
      }
      EXPECT_NEAR(y[2 * k], static_cast<double>(0.5L * re), 1e-13);
      EXPECT_NEAR(y[2 * k + 1], static_cast<double>(0.5L * im), 1e-13);
    }
    // Round trip: the forward halved, the backward divides by n.
    for (double &v : y) v *= 2.0;
    ASSERT_EQ(nuo_dft_zrt_compute_scaled_rb(y.data(), z.data(), r.d, work.data()), 0);
    for (int64_t i = 0; i < n; ++i) EXPECT_NEAR(z[i], x[i], 1e-14);
  }
}

TEST(DftRealCallbacks, PackedInPlaceBackwardClearsTheExtraRealEvenOnFailure) {
  Desc r;
  ASSERT_EQ(nuo_dft_create_d_r_1d(&r.d, 8, nullptr), 0);
  r.d->length = 8;
  r.d->rank = 1;
  r.d->packed_format = NUO_DFT_PACK_54;
  r.d->placement = NUO_DFT_INPLACE;
  r.d->pack_backward_d = nullptr;  // no operation: the call fails
  std::vector<double> v(10, 3.0);
  EXPECT_EQ(nuo_dft_zrt_compute_scaled_rb(v.data(), v.data(), r.d, nullptr), 7);
  EXPECT_EQ(v[8], 0.0);
  EXPECT_EQ(v[9], 3.0);
}

TEST(DftRealCallbacks, InitsRefuseLengthsBeyondTheLimit) {
  Desc r;
  ASSERT_EQ(nuo_dft_create_s_r_1d(&r.d, 8, nullptr), 0);
  r.d->length = (int64_t{1} << 25) + 1;
  EXPECT_EQ(nuo_dft_zrt_init_rs3(r.d, r.d), 9);
  EXPECT_EQ(r.d->spec_real_s, nullptr);
  r.d->length = (int64_t{1} << 24) + 1;
  EXPECT_EQ(nuo_dft_zrt_init_r2(r.d, r.d), 9);
  // The complex dimension setter installs the complex callbacks.
  r.d->length = 12;
  nuo_dft_descriptor *rec = r.d;
  ASSERT_EQ(nuo_dft_zrt_setup_cdim_s(&rec, r.d), 0);
  EXPECT_EQ(r.d->complex_forward_s, nuo_dft_zrt_compute_scaled_cf);
  EXPECT_EQ(r.d->primitives_path, 1);
  EXPECT_EQ(r.d->chain_work_bytes, r.d->work_bytes);
}

}  // namespace
