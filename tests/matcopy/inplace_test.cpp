// In-place copies: the cycle transposition and re-layout kernels against a
// naive index loop over canary-filled arrays, and the in-place entry's roads
// (fast paths that ignore the ordering letter, bad letters, quick returns).
#include <gtest/gtest.h>

#include "matcopy_ref.h"

namespace {

using namespace mct;

template <class T>
class InPlace : public ::testing::Test {};
TYPED_TEST_SUITE(InPlace, Precisions, PrecisionNames);

// The worked example: lines = 2, len = 2, lda = 3, ldb = 2, then back with
// lda = 2, ldb = 3; position 2 keeps what the first call left there.
TEST(InPlaceCycles, WorkedExampleAndItsInverse) {
  std::vector<double> ab = {10, 11, 99, 13, 14, 98};
  nuo_matcopy_ip_cycles_d(2, 2, 2.0, ab.data(), 3, 2);
  EXPECT_EQ(ab, (std::vector<double>{20, 26, 22, 28, 14, 98}));
  nuo_matcopy_ip_cycles_d(2, 2, 1.0, ab.data(), 2, 3);
  EXPECT_EQ(ab, (std::vector<double>{20, 22, 22, 26, 28, 98}));
}

TEST(InPlaceCycles, RowToColumnAndFixedPoints) {
  std::vector<double> ab = {1, 2, 3, 0, 0, 0, 0, 0, 0};
  nuo_matcopy_ip_cycles_d(1, 3, 1.0, ab.data(), 3, 1);  // ldb = 1: element e to e
  EXPECT_EQ(ab, (std::vector<double>{1, 2, 3, 0, 0, 0, 0, 0, 0}));
  std::vector<double> wide = {1, 2, 3, -1, -2, -3, -4, -5, -6};
  nuo_matcopy_ip_cycles_d(1, 3, 2.0, wide.data(), 3, 4);  // element e to 4e
  EXPECT_EQ(wide, (std::vector<double>{2, 2, 3, -1, 4, -3, -4, -5, 6}));
  std::vector<double> one = {5};
  nuo_matcopy_ip_cycles_d(1, 1, 3.0, one.data(), 1, 1);  // a fixed point is still transformed
  EXPECT_EQ(one[0], 15.0);
}

// A leading dimension that cannot hold the lines (zero included) would send
// the cycles outside the array: the call does nothing.
TEST(InPlaceCycles, LeadingDimensionsTooSmallDoNothing) {
  struct Case {
    uint64_t lines, len, lda, ldb;
  } cases[] = {{3, 4, 3, 3}, {3, 4, 4, 2}, {3, 4, 0, 3}, {3, 4, 4, 0}, {2, 3, 0, 0}};
  for (const Case &c : cases) {
    std::vector<double> ab(32);
    for (size_t k = 0; k < ab.size(); ++k) ab[k] = static_cast<double>(k);
    const std::vector<double> before = ab;
    nuo_matcopy_ip_cycles_d(c.lines, c.len, 2.0, ab.data(), c.lda, c.ldb);
    EXPECT_EQ(ab, before) << c.lines << "x" << c.len << " lda " << c.lda << " ldb " << c.ldb;
    nuo_matcopy_inplace_d('R', 'T', c.lines, c.len, 2.0, ab.data(), c.lda, c.ldb);
    EXPECT_EQ(ab, before);
  }
}

// Every shape and leading-dimension pair, both with and without
// transposition, every operation, through the entry; gaps keep their canaries.
TYPED_TEST(InPlace, EntryAgainstNaiveLoops) {
  using T = TypeParam;
  struct Shape {
    uint64_t rows, cols, lda_extra, ldb_extra;
  };
  const Shape shapes[] = {{1, 1, 0, 0}, {1, 5, 0, 0}, {5, 1, 2, 0}, {3, 4, 0, 0}, {4, 3, 1, 2}, {7, 5, 3, 0},
                          {5, 7, 0, 3}, {6, 6, 0, 0}, {6, 6, 2, 2}, {6, 6, 1, 3}, {9, 2, 4, 1}, {13, 11, 2, 5}};
  const T alphas[] = {make<T>(1), make<T>(-2, 0.5)};
  uint32_t seed = 1;
  for (const Shape &sh : shapes)
    for (char ordering : {'R', 'C', 'r'})
      for (char op : {'N', 'T', 'R', 'C', 't', 'c'})
        for (const T &alpha : alphas) {
          const bool byrow = up(ordering) == 'R';
          const uint64_t lines = byrow ? sh.rows : sh.cols, len = byrow ? sh.cols : sh.rows;
          const uint64_t rlen = transposes(op) ? lines : len;  // result line length
          const uint64_t lda = len + sh.lda_extra, ldb = rlen + sh.ldb_extra;
          const uint64_t rlines = transposes(op) ? len : lines;
          const size_t size = std::max(lines * lda, rlines * ldb) + 3;
          std::vector<T> ab(size, canary<T>());
          const std::vector<T> data = random_array<T>(size, seed++);
          for (uint64_t l = 0; l < lines; ++l)
            for (uint64_t e = 0; e < len; ++e) ab[l * lda + e] = data[l * lda + e];
          const std::vector<T> want = inplace_ref(ab, op, lines, len, alpha, lda, ldb);
          Api<T>::inplace(ordering, op, sh.rows, sh.cols, alpha, ab.data(), lda, ldb);
          ASSERT_TRUE(equal_bits(ab, want, std::string(1, ordering) + op + " " + std::to_string(sh.rows) + "x" +
                                               std::to_string(sh.cols) + " lda " + std::to_string(lda) + " ldb " +
                                               std::to_string(ldb)));
        }
}

// Fast paths do not look at the ordering letter; elsewhere a bad ordering, a
// bad operation or a zero size leaves everything untouched.
TYPED_TEST(InPlace, LettersAndQuickReturns) {
  using T = TypeParam;
  const T alpha = make<T>(2, 1);
  const std::vector<T> data = random_array<T>(64, 7);
  auto run = [&](char ordering, char op, uint64_t rows, uint64_t cols, uint64_t lda, uint64_t ldb) {
    std::vector<T> ab = data;
    Api<T>::inplace(ordering, op, rows, cols, alpha, ab.data(), lda, ldb);
    return ab;
  };
  // Square contiguous ('N', 'R') and square equal-ld ('T') go ahead under 'X'.
  for (char op : {'N', 'R', 'T'}) {
    const uint64_t ld = op == 'T' ? 6 : 5;
    EXPECT_TRUE(equal_bits(run('X', op, 5, 5, ld, ld), run('R', op, 5, 5, ld, ld), std::string("fast ") + op));
    EXPECT_FALSE(equal_bits(run('X', op, 5, 5, ld, ld), data, "changed"));
  }
  // Everywhere else a bad ordering does nothing, as do bad operations and zero sizes.
  EXPECT_TRUE(equal_bits(run('X', 'N', 3, 4, 4, 5), data, "bad ordering"));
  EXPECT_TRUE(equal_bits(run('X', 'T', 3, 4, 4, 3), data, "bad ordering, transposing"));
  EXPECT_TRUE(equal_bits(run('R', 'X', 3, 3, 3, 3), data, "bad operation"));
  EXPECT_TRUE(equal_bits(run('R', 'H', 5, 5, 5, 5), data, "bad operation"));
  Api<T>::inplace('X', 'X', 0, 5, alpha, nullptr, 0, 0);
  Api<T>::inplace('R', 'T', 5, 0, alpha, nullptr, 0, 0);
  // Real data: 'R' is 'N' and 'C' is 'T' bit for bit.
  if constexpr (!Traits<T>::complex) {
    EXPECT_TRUE(equal_bits(run('R', 'R', 3, 4, 4, 6), run('R', 'N', 3, 4, 4, 6), "R as N"));
    EXPECT_TRUE(equal_bits(run('C', 'C', 3, 4, 4, 6), run('C', 'T', 3, 4, 4, 6), "C as T"));
    EXPECT_TRUE(equal_bits(run('C', 'C', 5, 5, 6, 6), run('C', 'T', 5, 5, 6, 6), "square C as T"));
  }
}

// Complex arithmetic paths form the full product even for alpha = 1: an
// infinite imaginary part gives a NaN real part; alpha = 0 keeps infinities
// as NaN.
TEST(InPlaceArithmetic, FullProductsOnArithmeticPaths) {
  const double inf = INFINITY;
  std::vector<nuo_complex16> ab = {{1, inf}, {2, 3}, {4, 5}, {6, 7}};
  nuo_matcopy_inplace_z('R', 'N', 2, 2, nuo_complex16{1, 0}, ab.data(), 2, 2);
  EXPECT_TRUE(std::isnan(ab[0].real));
  EXPECT_EQ(ab[1].real, 2.0);
  std::vector<nuo_complex16> zero = {{1, inf}, {2, 3}};
  nuo_matcopy_inplace_z('R', 'C', 1, 2, nuo_complex16{0, 0}, zero.data(), 2, 1);
  EXPECT_TRUE(std::isnan(zero[0].real));
  EXPECT_EQ(zero[1].real, 0.0);
}

}  // namespace
