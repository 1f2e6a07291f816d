// Scaled matrix add: all sixteen operation pairs in both orderings against a
// naive loop, operands exchanged giving the same bits, bad letters, NaN
// propagation through zero scale factors, and the in-place walk (C passed as
// the non-transposed operand) on the block-rule cases, bit for bit against the
// plain loop into a separate array.
#include <gtest/gtest.h>

#include "matcopy_ref.h"

namespace {

using namespace mct;

template <class T>
class MatAdd : public ::testing::Test {};
TYPED_TEST_SUITE(MatAdd, Precisions, PrecisionNames);

// Contribution of operand X taken with op to element (i, j) of m x n lines.
template <class T>
T contribution(const std::vector<T> &x, uint64_t ldx, char op, uint64_t i, uint64_t j) {
  T v = transposes(op) ? x[j * ldx + i] : x[i * ldx + j];
  return conjugates<T>(op) ? conj(v) : v;
}

template <class T>
std::vector<T> matadd_ref(std::vector<T> c, char ta, char tb, uint64_t m, uint64_t n, T alpha,
                          const std::vector<T> &a, uint64_t lda, T beta, const std::vector<T> &b, uint64_t ldb,
                          uint64_t ldc) {
  std::vector<T> out = c;
  for (uint64_t i = 0; i < m; ++i)
    for (uint64_t j = 0; j < n; ++j)
      out[i * ldc + j] = add(mul(alpha, contribution(a, lda, ta, i, j)), mul(beta, contribution(b, ldb, tb, i, j)));
  return out;
}

TYPED_TEST(MatAdd, EveryPairBothOrderings) {
  using T = TypeParam;
  const T alpha = make<T>(1.5, -0.5), beta = make<T>(-2, 0.25);
  uint32_t seed = 1;
  for (char ordering : {'R', 'C', 'r', 'Q'})
    for (char ta : {'N', 'T', 'R', 'C'})
      for (char tb : {'N', 'T', 'R', 'C', 'n', 'c'}) {
        const uint64_t rows = 5, cols = 3;
        const bool bycol = up(ordering) == 'C';
        const uint64_t m = bycol ? cols : rows, n = bycol ? rows : cols;
        const uint64_t lda = (transposes(ta) ? m : n) + 1, ldb = (transposes(tb) ? m : n) + 2, ldc = n + 3;
        const std::vector<T> a = random_array<T>(8 * lda, seed++), b = random_array<T>(8 * ldb, seed++);
        std::vector<T> c(m * ldc + 2, canary<T>());
        const std::vector<T> want = matadd_ref(c, ta, tb, m, n, alpha, a, lda, beta, b, ldb, ldc);
        Api<T>::matadd(ordering, ta, tb, rows, cols, alpha, a.data(), lda, beta, b.data(), ldb, c.data(), ldc);
        ASSERT_TRUE(equal_bits(c, want, std::string(1, ordering) + ta + tb));
        // The same sum with the operands exchanged reaches the same kernel.
        std::vector<T> swapped(c.size(), canary<T>());
        Api<T>::matadd(ordering, tb, ta, rows, cols, beta, b.data(), ldb, alpha, a.data(), lda, swapped.data(), ldc);
        ASSERT_TRUE(equal_bits(swapped, want, std::string("exchanged ") + ta + tb));
      }
}

TYPED_TEST(MatAdd, LettersZerosAndNaN) {
  using T = TypeParam;
  const std::vector<T> a = random_array<T>(16, 3), b = random_array<T>(16, 4);
  std::vector<T> c(16, canary<T>());
  const std::vector<T> untouched = c;
  for (auto [ta, tb] : {std::pair{'X', 'N'}, std::pair{'X', 'T'}, std::pair{'N', 'X'}, std::pair{'X', 'C'}}) {
    Api<T>::matadd('R', ta, tb, 3, 3, make<T>(1), a.data(), 3, make<T>(1), b.data(), 3, c.data(), 3);
    EXPECT_TRUE(equal_bits(c, untouched, std::string(1, ta) + tb));
  }
  Api<T>::matadd('X', 'X', 'X', 0, 3, make<T>(1), nullptr, 0, make<T>(1), nullptr, 0, nullptr, 0);
  // beta = 0 does not spare reading B: a NaN there reaches C.
  std::vector<T> bn = b;
  bn[4] = make<T>(NAN, 0);
  Api<T>::matadd('R', 'N', 'N', 3, 3, make<T>(1), a.data(), 3, make<T>(0), bn.data(), 3, c.data(), 3);
  const T got = c[4];
  if constexpr (Traits<T>::complex)
    EXPECT_TRUE(std::isnan(got.real));
  else
    EXPECT_TRUE(std::isnan(got));
  if constexpr (!Traits<T>::complex) {
    for (char ta : {'N', 'T'})
      for (char tb : {'N', 'T'}) {
        std::vector<T> plain(16), conj_letters(16);
        Api<T>::matadd('R', ta, tb, 3, 3, make<T>(2), a.data(), 3, make<T>(3), b.data(), 3, plain.data(), 3);
        Api<T>::matadd('R', ta == 'N' ? 'R' : 'C', tb == 'N' ? 'R' : 'C', 3, 3, make<T>(2), a.data(), 3,
                       make<T>(3), b.data(), 3, conj_letters.data(), 3);
        EXPECT_TRUE(equal_bits(conj_letters, plain, std::string(1, ta) + tb));
      }
  }
}

// C passed as its non-transposed operand: every transb with C = A, and
// ('T', 'N') with C = B, give the result of the separate-array loop.
TYPED_TEST(MatAdd, InPlaceThroughTheEntry) {
  using T = TypeParam;
  const T alpha = make<T>(0.75, 1), beta = make<T>(-1.25, 0.5);
  const uint64_t m = 7, n = 6, ld = 9;
  const std::vector<T> c0 = random_array<T>(m * ld, 21), y = random_array<T>(n * ld + m, 22);
  for (char tb : {'N', 'T', 'R', 'C'}) {
    const uint64_t ldb = transposes(tb) ? m + 2 : n + 2;
    const std::vector<T> want = matadd_ref(c0, 'N', tb, m, n, alpha, c0, ld, beta, y, ldb, ld);
    std::vector<T> c = c0;
    Api<T>::matadd('R', 'N', tb, m, n, alpha, c.data(), ld, beta, y.data(), ldb, c.data(), ld);
    EXPECT_TRUE(equal_bits(c, want, std::string("C = A, transb ") + tb));
  }
  const std::vector<T> want = matadd_ref(c0, 'T', 'N', m, n, alpha, y, m + 2, beta, c0, ld, ld);
  std::vector<T> c = c0;
  Api<T>::matadd('R', 'T', 'N', m, n, alpha, y.data(), m + 2, beta, c.data(), ld, c.data(), ld);
  EXPECT_TRUE(equal_bits(c, want, "C = B, ('T', 'N')"));
}

// The walk's block-rule cases: single line and single column, the page and
// pitch cases of each precision, the single-precision tile with a partial
// group, and zero leading dimensions (which take the plain loop).
TYPED_TEST(MatAdd, InPlaceWalkCases) {
  using T = TypeParam;
  struct Case {
    uint64_t m, n, ldc, ldy;
  } cases[] = {{4, 1, 5, 4},      {1, 6, 6, 7},       {100, 100, 100, 100}, {10, 60, 1000, 1000}, {10, 60, 1000, 4096},
               {10, 20, 100, 1000}, {20, 50, 2048, 8192}, {20, 30, 100, 8200},  {20, 30, 1024, 1024}, {9, 20, 300, 2048},
               {3, 3, 3, 0},      {2, 3, 0, 2}};
  const T sx = make<T>(1.5, 0.5), sy = make<T>(-0.5, 2);
  uint32_t seed = 5;
  for (const Case &k : cases) {
    const uint64_t csize = (k.m - 1) * k.ldc + k.n + 1, ysize = (k.n - 1) * k.ldy + k.m + 1;
    const std::vector<T> c0 = random_array<T>(csize, seed++), y = random_array<T>(ysize, seed++);
    std::vector<T> want(csize, canary<T>());
    if (k.ldc == 0) {
      // All lines of C share one place: each line updates what the one
      // before it left.
      want = c0;
      for (uint64_t i = 0; i < k.m; ++i)
        for (uint64_t j = 0; j < k.n; ++j) want[j] = add(mul(sx, want[j]), mul(sy, y[j * k.ldy + i]));
    } else {
      want = c0;
      for (uint64_t i = 0; i < k.m; ++i)
        for (uint64_t j = 0; j < k.n; ++j)
          want[i * k.ldc + j] = add(mul(sx, c0[i * k.ldc + j]), mul(sy, y[j * k.ldy + i]));
    }
    std::vector<T> c = c0;
    Api<T>::nt_inplace(k.m, k.n, sx, c.data(), k.ldc, sy, y.data(), k.ldy);
    ASSERT_TRUE(equal_bits(c, want, std::to_string(k.m) + "x" + std::to_string(k.n) + " ldc " + std::to_string(k.ldc) +
                                         " ldy " + std::to_string(k.ldy)));
  }
}

}  // namespace
