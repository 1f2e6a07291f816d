// Long lengths, sampled: powers of two up to 2^22, 13-smooth lengths, primes
// and products of two large primes, by round trip and by single outputs
// against the direct long-double sum.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "fft_api_table.h"
#include "fft_reference.h"

namespace {

using fftref::held;

double allowed(double eps, int64_t n) {
  return 4.0 * eps * std::max(1.0, std::log2(static_cast<double>(n)));
}

// The program-wide arrays (fft_reference.h) this file's checks use.
enum Slot : int { kInput, kOut, kOut2, kWork };

// Outputs 0, 1, n/3 + 1 and n - 1 of the transform y of x against the direct
// sum (fft_reference.h).
std::vector<int64_t> sampled_outputs(int64_t n) {
  std::vector<int64_t> ks;
  for (const int64_t k : {int64_t{0}, int64_t{1}, n / 3 + 1, n - 1})
    if (k < n) ks.push_back(k);
  return ks;
}

// Forward out of place, its samples; backward in place on the result, the
// round trip; backward out of place on the input, its samples. The direct
// sums are taken first, so that three arrays serve.
template <class T>
void check_complex(int64_t n) {
  const FftApi<T> &api = fft_api(T{});
  void *handle = nullptr;
  ASSERT_EQ(api.init_c(&handle, static_cast<int32_t>(n), 8, 0, 0), 0) << n;
  int32_t wb = 0;
  ASSERT_EQ(api.bufsize_c(handle, &wb), 0);
  const size_t len = 2 * static_cast<size_t>(n);
  void *work = held<char>(kWork, static_cast<size_t>(wb));
  T *x = held<T>(kInput, len), *y = held<T>(kOut, len);
  fftref::random_fill(x, static_cast<int64_t>(len), static_cast<uint32_t>(n));
  const fftref::SampledSums sums(x, n, sampled_outputs(n));
  ASSERT_EQ(api.fwd_c(x, y, handle, work), 0);
  EXPECT_LE(sums.worst(y, false), allowed(api.eps, n)) << "forward samples n=" << n;
  ASSERT_EQ(api.bwd_c(y, y, handle, work), 0);
  EXPECT_LE(fftref::round_trip_error(x, y, len, n), allowed(api.eps, n)) << "round trip n=" << n;
  ASSERT_EQ(api.bwd_c(x, y, handle, work), 0);
  EXPECT_LE(sums.worst(y, true), allowed(api.eps, n)) << "backward samples n=" << n;
  api.free_c(handle);
}

template <class T>
void check_real(int64_t n) {
  const FftApi<T> &api = fft_api(T{});
  void *handle = nullptr;
  ASSERT_EQ(api.init_r(&handle, static_cast<int32_t>(n), 8, 0, 0), 0) << n;
  int32_t wb = 0;
  ASSERT_EQ(api.bufsize_r(handle, &wb), 0);
  void *work = held<char>(kWork, static_cast<size_t>(wb));
  const size_t N = static_cast<size_t>(n);
  // x: the real parts of random complex values; xz: x as complex values.
  T *x = held<T>(kInput, N), *xz = held<T>(kOut2, 2 * N);
  fftref::random_fill(xz, 2 * n, static_cast<uint32_t>(n) + 3);
  for (size_t j = 0; j < N; ++j) {
    x[j] = xz[2 * j];
    xz[2 * j + 1] = T(0);
  }
  const fftref::SampledSums sums(xz, n, {0, 1, n / 5 + 1, n / 2});
  // The outputs k < n/2 + 1 sit as complex values in format 54; the
  // backward round trip of format 56 goes to xz's array.
  T *p = held<T>(kOut, N + 2), *back = xz;
  ASSERT_EQ(api.fwd_r54(x, p, handle, work), 0);
  EXPECT_LE(sums.worst(p, false), allowed(api.eps, n)) << "real samples n=" << n;
  ASSERT_EQ(api.fwd_r56(x, p, handle, work), 0);
  ASSERT_EQ(api.bwd_r56(p, back, handle, work), 0);
  EXPECT_LE(fftref::round_trip_error(x, back, N, n), allowed(api.eps, n)) << "real round trip n=" << n;
  api.free_r(handle);
}

template <class T>
void check_split(int64_t n) {
  const FftApi<T> &api = fft_api(T{});
  void *handle = nullptr;
  ASSERT_EQ(api.init_split(&handle, static_cast<int32_t>(n), 8, 0, 0), 0) << n;
  int32_t wb = 0;
  ASSERT_EQ(api.bufsize_split(handle, &wb), 0);
  void *work = held<char>(kWork, static_cast<size_t>(wb));
  const size_t len = 2 * static_cast<size_t>(n);
  T *x = held<T>(kInput, len), *y = held<T>(kOut, len);
  fftref::random_fill(x, static_cast<int64_t>(len), static_cast<uint32_t>(n) + 5);
  std::vector<T> re(n), im(n);
  for (int64_t j = 0; j < n; ++j) {
    re[j] = x[2 * j];
    im[j] = x[2 * j + 1];
  }
  ASSERT_EQ(api.fwd_split(re.data(), im.data(), re.data(), im.data(), handle, work), 0);
  for (int64_t j = 0; j < n; ++j) {
    y[2 * j] = re[j];
    y[2 * j + 1] = im[j];
  }
  EXPECT_LE(fftref::SampledSums(x, n, sampled_outputs(n)).worst(y, false), allowed(api.eps, n))
      << "split samples n=" << n;
  ASSERT_EQ(api.bwd_split(re.data(), im.data(), re.data(), im.data(), handle, work), 0);
  for (int64_t j = 0; j < n; ++j) {
    y[2 * j] = re[j];
    y[2 * j + 1] = im[j];
  }
  EXPECT_LE(fftref::round_trip_error(x, y, len, n), allowed(api.eps, n)) << "split round trip n=" << n;
  api.free_split(handle);
}

// Powers of two on both sides of the switch to the two-pass form, 13-smooth
// lengths, primes (Bluestein) and products of two primes above the largest
// radix. The longest lengths run in one precision each to keep the run short.
// Double lengths with fewer than six factors of two take the twiddled outer
// form (360360 = 11 * 32760, 100000 = 5 * 20000) or, with rows too long for
// it, the two-pass form with a smaller batch (720720: 4, 780 * 924).
// Powers of two from 2^16 run the blocked two-pass form (rows of 1024 at 2^16
// and 2^17; from 2^18 rows of 4096 in double, so columns of 1024 at 2^22, and
// of 2048 in single), and so does 3 * 2^16 (384 * 512); 5^7 takes the
// twiddled outer form.
constexpr int64_t kDoubleLengths[] = {int64_t{1} << 11, int64_t{1} << 13, int64_t{1} << 14,
                                      int64_t{1} << 15, int64_t{1} << 16, int64_t{1} << 17,
                                      int64_t{1} << 22, 360360, 100000, 720720, 65520, 4099, 100003,
                                      104927, 30030, 10000, 19683, 46189,
                                      int64_t{1} << 18, int64_t{1} << 20, 3 << 16, 78125};
constexpr int64_t kSingleLengths[] = {int64_t{1} << 15, int64_t{1} << 16, int64_t{1} << 20,
                                      1351350, 65537, 1022117, 30030, 10000, 19683, 46189,
                                      int64_t{1} << 14, int64_t{1} << 17, 3 << 16, 78125};

TEST(FftPrimitivesLong, ComplexDouble) {
  for (int64_t n : kDoubleLengths) check_complex<double>(n);
}
TEST(FftPrimitivesLong, ComplexSingle) {
  for (int64_t n : kSingleLengths) check_complex<float>(n);
}
TEST(FftPrimitivesLong, RealBothPrecisions) {
  for (int64_t n : {int64_t{1} << 18, int64_t{1} << 16, int64_t{1} << 13, int64_t{131070}, int64_t{100003}, int64_t{360361},
                    int64_t{30030}, int64_t{15015}, int64_t{10000}, int64_t{60060}, int64_t{200000}}) {
    check_real<double>(n);
    check_real<float>(n);
  }
}
TEST(FftPrimitivesLong, SplitBothPrecisions) {
  for (int64_t n : {int64_t{1} << 17, int64_t{99991}, int64_t{30030}, int64_t{100000}}) {
    check_split<double>(n);
    check_split<float>(n);
  }
}

}  // namespace
