// Square in-place transposition: every road (threaded service, serial tiles in
// the plain and the sweep order, scaled swaps) against a naive transpose, the
// gaps between lines untouched, raw moves for alpha exactly 1; the threaded
// block kernels for every thread count.
#include <gtest/gtest.h>

#include "matcopy_ref.h"
#include "service/test_hooks.h"

namespace {

using namespace mct;

template <class T>
class Square : public ::testing::Test {
 protected:
  void TearDown() override {
    nuo_test_matcopy_decline(0);
    nuo_test_matcopy_reset_calls();
  }
};
TYPED_TEST_SUITE(Square, Precisions, PrecisionNames);

// Element (p, q) at p + q*ld; the reference transposes the n x n part and
// scales it unless alpha is exactly 1.
template <class T>
std::vector<T> square_ref(const std::vector<T> &ab, uint64_t n, uint64_t ld, T alpha) {
  std::vector<T> out = ab;
  const bool raw = is_one(alpha);
  for (uint64_t p = 0; p < n; ++p)
    for (uint64_t q = 0; q < n; ++q) out[p + q * ld] = raw ? ab[q + p * ld] : mul(alpha, ab[q + p * ld]);
  return out;
}

template <class T>
std::vector<T> square_data(uint64_t n, uint64_t ld, uint32_t seed) {
  std::vector<T> ab(ld * (n ? n : 1) + 2, canary<T>());
  const std::vector<T> data = random_array<T>(ab.size(), seed);
  for (uint64_t q = 0; q < n; ++q)
    for (uint64_t p = 0; p < n; ++p) ab[p + q * ld] = data[p + q * ld];
  return ab;
}

// Sizes around the tile edges, the order switch and the threading threshold.
TYPED_TEST(Square, EveryRoadGivesTheTranspose) {
  using T = TypeParam;
  constexpr uint64_t Tile = 64 / sizeof(T);
  const uint64_t sizes[] = {0, 1, 3, Tile - 1, Tile, Tile + 1, 2 * Tile + 3, 128, 129, 181, 182, 184, 192, 256, 257};
  for (uint64_t n : sizes)
    for (uint64_t extra : {uint64_t{0}, uint64_t{1}, uint64_t{2}, Tile})
      for (const T &alpha : {make<T>(1), make<T>(2, -1)}) {
        const uint64_t ld = n + extra;
        std::vector<T> ab = square_data<T>(n, ld, static_cast<uint32_t>(n * 7 + extra));
        const std::vector<T> want = square_ref(ab, n, ld, alpha);
        Api<T>::square(n, alpha, ab.data(), ld);
        ASSERT_TRUE(equal_bits(ab, want, "n " + std::to_string(n) + " ld " + std::to_string(ld)));
      }
}

// Above 256 with alpha exactly 1 the threaded service is asked first; when it
// declines the serial tiles give the same bits.
TYPED_TEST(Square, ThreadedServiceAndItsDecline) {
  using T = TypeParam;
  for (uint64_t n : {256, 257, 300}) {
    const uint64_t ld = n + 3;
    const std::vector<T> start = square_data<T>(n, ld, 11);
    const std::vector<T> want = square_ref(start, n, ld, make<T>(1));
    for (int decline : {0, 1}) {
      nuo_test_matcopy_reset_calls();
      nuo_test_matcopy_decline(decline);
      std::vector<T> ab = start;
      Api<T>::inplace('C', 'T', n, n, make<T>(1), ab.data(), ld, ld);
      EXPECT_TRUE(equal_bits(ab, want, "n " + std::to_string(n)));
      EXPECT_EQ(nuo_test_matcopy_service_calls(NUO_TEST_MATCOPY_TRANSPOSE_SQUARE), n > 256 ? 1 : 0);
    }
    nuo_test_matcopy_reset_calls();
    std::vector<T> ab = start;
    Api<T>::inplace('C', 'T', n, n, make<T>(2), ab.data(), ld, ld);  // scaled: never threaded
    EXPECT_EQ(nuo_test_matcopy_service_calls(NUO_TEST_MATCOPY_TRANSPOSE_SQUARE), 0);
  }
}

// alpha exactly 1 (a complex alpha with imaginary part -0 included) moves raw
// bits: NaN payloads and -0 survive and the diagonal is not touched; any other
// alpha multiplies every element, the diagonal once.
TYPED_TEST(Square, RawBitsForAlphaOneProductsOtherwise) {
  using T = TypeParam;
  const uint64_t n = 37, ld = 40;
  std::vector<T> ab = square_data<T>(n, ld, 3);
  T snan;
  std::memset(&snan, 0, sizeof snan);
  if constexpr (!Traits<T>::complex) {
    std::memset(&snan, 0xff, sizeof snan);  // a NaN with every payload bit set
  } else {
    using R = decltype(T{}.real);
    R part;
    std::memset(&part, 0xff, sizeof part);
    snan.real = part;
    snan.imag = static_cast<R>(5);
  }
  ab[2 + 9 * ld] = snan;
  ab[4 + 4 * ld] = snan;  // diagonal
  ab[5 + 1 * ld] = make<T>(-0.0, -0.0);
  T one = make<T>(1);
  if constexpr (Traits<T>::complex) one.imag = -0.0f;
  std::vector<T> raw = ab;
  Api<T>::square(n, one, raw.data(), ld);
  EXPECT_TRUE(same_bits(raw[9 + 2 * ld], snan));
  EXPECT_TRUE(same_bits(raw[4 + 4 * ld], snan));
  EXPECT_TRUE(same_bits(raw[1 + 5 * ld], make<T>(-0.0, -0.0)));
  // n = 1 doubles its element with alpha 2; n = 3 doubles every diagonal element once.
  std::vector<T> three = {make<T>(1), make<T>(2), make<T>(3), make<T>(4), make<T>(5),
                          make<T>(6), make<T>(7), make<T>(8), make<T>(9)};
  Api<T>::square(3, make<T>(2), three.data(), 3);
  const double want[] = {2, 8, 14, 4, 10, 16, 6, 12, 18};
  for (int k = 0; k < 9; ++k) EXPECT_TRUE(same_bits(three[k], make<T>(want[k]))) << k;
}

// Core sizes that pick each order on 8-byte elements, and both ways of doing
// the strips (inside the core when ld is a multiple of the tile edge).
TEST(SquareTiles, OrdersAndStripsAgree) {
  struct Case {
    uint64_t n, ld;
  } cases[] = {{181, 181}, {182, 184}, {182, 183}, {184, 184}, {192, 192}, {190, 192}, {190, 191}};
  for (const Case &c : cases) {
    std::vector<double> ab = square_data<double>(c.n, c.ld, static_cast<uint32_t>(c.n + c.ld));
    const std::vector<double> want = square_ref(ab, c.n, c.ld, 1.0);
    EXPECT_EQ(nuo_transpose_tiles_8(ab.data(), c.n, c.ld), 0);
    EXPECT_TRUE(equal_bits(ab, want, "n " + std::to_string(c.n) + " ld " + std::to_string(c.ld)));
  }
  for (const Case &c : {Case{257, 272}, Case{257, 258}, Case{300, 304}}) {
    std::vector<float> ab = square_data<float>(c.n, c.ld, 5);
    const std::vector<float> want = square_ref(ab, c.n, c.ld, 1.0f);
    nuo_transpose_tiles_4(ab.data(), c.n, c.ld);
    EXPECT_TRUE(equal_bits(ab, want, "4-byte n " + std::to_string(c.n)));
  }
  for (const Case &c : {Case{128, 128}, Case{129, 132}, Case{150, 151}}) {
    std::vector<nuo_complex16> ab = square_data<nuo_complex16>(c.n, c.ld, 6);
    const std::vector<nuo_complex16> want = square_ref(ab, c.n, c.ld, nuo_complex16{1, 0});
    nuo_transpose_tiles_16(ab.data(), c.n, c.ld);
    EXPECT_TRUE(equal_bits(ab, want, "16-byte n " + std::to_string(c.n)));
  }
}

// Block kernels: the calls of one region (here made one after the other, for
// every thread count) transpose the leading part of whole tiles exactly once
// and touch nothing else.
TYPED_TEST(Square, BlockKernelsCoverTheLeadingPartOnce) {
  using T = TypeParam;
  constexpr uint64_t Tile = 64 / sizeof(T);
  for (uint64_t nt : {0, 1, 2, 8, 9}) {
    const uint64_t n = nt * Tile + (nt % 2 ? 3 : 0) + (nt == 0 ? Tile - 1 : 0), ld = n + 5;
    const uint64_t m = nt * Tile;
    const std::vector<T> start = square_data<T>(n, ld, static_cast<uint32_t>(nt));
    std::vector<T> want = start;
    for (uint64_t p = 0; p < m; ++p)
      for (uint64_t q = 0; q < m; ++q) want[p + q * ld] = start[q + p * ld];
    for (int32_t nthr = 1; nthr <= 9; ++nthr) {
      std::vector<T> ab = start;
      for (int32_t i = 0; i < nthr; ++i) Api<T>::block_kernel(n, ab.data(), ld, i, nthr);
      ASSERT_TRUE(equal_bits(ab, want, "nt " + std::to_string(nt) + " threads " + std::to_string(nthr)));
    }
  }
}

}  // namespace
