// Mid-length double transforms (from 16384 to the two-pass form of the long
// lengths) with many small factors: 30030 = 2*3*5*7*11*13 and its kind, whose
// passes run over arrays beyond the second-level cache (blocked streams,
// index maps); and the lengths from 65536 without a two-pass split of the
// full batch, which take one twiddled pass of a small radix and then the rows
// in cache (single 360360 = 7 * 51480, double 360360 = 11 * 32760). A wrong index or a lost lane moves or spoils
// single outputs, so many outputs spread over every residue class are compared
// with the direct long-double sum, forward and backward; in place must give
// the bits of out of place, and two inits (and two calls) the same bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "fft_api_table.h"
#include "fft_reference.h"

namespace {

using fftref::LD;

template <class T>
struct Handle {
  const FftApi<T> &api = fft_api(T{});
  void *h = nullptr;
  std::vector<char> work;
  explicit Handle(int64_t n) {
    EXPECT_EQ(api.init_c(&h, static_cast<int32_t>(n), 8, 0, 0), 0) << n;
    int32_t wb = 0;
    EXPECT_EQ(api.bufsize_c(h, &wb), 0);
    work.resize(static_cast<size_t>(wb));
  }
  ~Handle() { api.free_c(h); }
  void run(const std::vector<T> &x, std::vector<T> &y, bool fwd) {
    y.resize(x.size());
    ASSERT_EQ((fwd ? api.fwd_c : api.bwd_c)(x.data(), y.data(), h, work.data()), 0);
  }
  void run_in_place(std::vector<T> &x, bool fwd) {
    ASSERT_EQ((fwd ? api.fwd_c : api.bwd_c)(x.data(), x.data(), h, work.data()), 0);
  }
};

// Worst error of 96 outputs (the ends and a stride coprime to n, which visits
// every residue class of the small parts) relative to the input's norm.
template <class T>
double sampled_error(const std::vector<T> &x, const std::vector<T> &y, int64_t n, int sign) {
  std::vector<int64_t> ks = {0, 1, n - 1, n / 2};
  for (int64_t i = 1; i <= 92; ++i) ks.push_back(i * 7919 % n);
  return fftref::worst_error_at(x, y, n, sign, ks);
}

// A radix coprime to a coprime-factor length: 30030 = 13 * 2310, 18018 =
// 13 * 1386, 20020 = 5 * 4004, 16380 = 5 * 3276, 45045 = 13 * 3465 (odd);
// and lengths without such a split, on the stage passes: 60060, 19635 =
// 3*5*7*11*17 (a factor above the straight-line radices).
constexpr int64_t kLengths[] = {30030, 18018, 20020, 16380, 45045, 60060, 19635};

// Single lengths of the twiddled outer pass (the smallest radix whose rows
// stay below 65536): 360360 = 7 * 51480, 100000 = 5 * 20000, 65610 =
// 3 * 21870, 75075 = 3 * 25025 (odd rows: one column left over for the
// vectors of two), 90090 = 3 * 30030, 66300 = 3 * 22100 (rows with the
// generic radix 17), 70304 = 13 * 5408, 85184 = 11 * 7744.
constexpr int64_t kSingleLengths[] = {360360, 100000, 65610, 75075, 90090, 66300, 70304, 85184};

// Double lengths of the twiddled outer pass (rows of at most 32768):
// 360360 = 11 * 32760 and 90090 = 3 * 30030 (rows on the coprime outer form
// themselves), 100000 = 5 * 20000, 72072 = 3 * 24024, 131040 = 5 * 26208.
constexpr int64_t kDoubleOuterLengths[] = {360360, 90090, 100000, 72072, 131040};

template <class T>
void check_against_direct_sums(int64_t n) {
  const double tol = 4.0 * fft_api(T{}).eps * std::log2(static_cast<double>(n));
  const std::vector<LD> v = fftref::random_values(2 * n, static_cast<uint32_t>(n) + 11);
  const std::vector<T> x(v.begin(), v.end());
  Handle<T> h(n);
  std::vector<T> y;
  h.run(x, y, true);
  EXPECT_LE(sampled_error(x, y, n, -1), tol) << "forward n=" << n;
  h.run(x, y, false);
  EXPECT_LE(sampled_error(x, y, n, +1), tol) << "backward n=" << n;
  // In place: the same bits as out of place, both directions.
  for (const bool fwd : {true, false}) {
    std::vector<T> z = x, ref;
    h.run(x, ref, fwd);
    h.run_in_place(z, fwd);
    EXPECT_TRUE(z == ref) << "in place n=" << n << " fwd=" << fwd;
  }
  // Round trip through every output.
  std::vector<T> back;
  h.run(x, y, true);
  h.run(y, back, false);
  EXPECT_LE(fftref::round_trip_error(x, back, n), tol) << "round trip n=" << n;
}

template <class T>
void check_two_inits(int64_t n) {
  const std::vector<LD> v = fftref::random_values(2 * n, static_cast<uint32_t>(n) + 13);
  const std::vector<T> x(v.begin(), v.end());
  std::vector<T> a, b, c;
  {
    Handle<T> h(n);
    h.run(x, a, true);
    h.run(x, c, true);  // and a second call on the same handle
  }
  Handle<T> h2(n);
  h2.run(x, b, true);
  EXPECT_TRUE(a == b) << "two inits n=" << n;
  EXPECT_TRUE(a == c) << "two calls n=" << n;
}

TEST(FftMidLengths, ForwardAndBackwardAgainstDirectSums) {
  for (const int64_t n : kLengths) check_against_direct_sums<double>(n);
}

TEST(FftMidLengths, TwoInitsGiveTheSameBits) {
  for (const int64_t n : kLengths) check_two_inits<double>(n);
}

TEST(FftMidLengths, SingleOuterPassAgainstDirectSums) {
  for (const int64_t n : kSingleLengths) check_against_direct_sums<float>(n);
}

TEST(FftMidLengths, SingleOuterPassTwoInitsGiveTheSameBits) {
  for (const int64_t n : kSingleLengths) check_two_inits<float>(n);
}

TEST(FftMidLengths, DoubleOuterPassAgainstDirectSums) {
  for (const int64_t n : kDoubleOuterLengths) check_against_direct_sums<double>(n);
}

TEST(FftMidLengths, DoubleOuterPassTwoInitsGiveTheSameBits) {
  for (const int64_t n : kDoubleOuterLengths) check_two_inits<double>(n);
}

}  // namespace
