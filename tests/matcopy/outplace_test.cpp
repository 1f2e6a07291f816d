// Out-of-place copies and transpositions through the kernel entry and the
// public routines, against naive loops into canary-filled arrays: every
// operation, both orderings, element strides, the page-blocking cases of the
// transposition (direct and buffered variants, pitch singled out), the
// single-line and four-column special cases, and the raw-bit rules.
#include <gtest/gtest.h>

#include "matcopy_ref.h"

namespace {

using namespace mct;

template <class T>
class OutPlace : public ::testing::Test {};
TYPED_TEST_SUITE(OutPlace, Precisions, PrecisionNames);

struct OopCase {
  uint64_t rows, cols, lda_extra, ldb_extra, sa, sb;
};

// Runs kernel and reference on one layout; `lda`/`ldb` are given whole when
// nonzero (the page-blocking cases), else derived from the line lengths.
template <class T>
void check_kernel(char ordering, char op, uint64_t rows, uint64_t cols, T alpha, uint64_t lda, uint64_t sa,
                  uint64_t ldb, uint64_t sb, uint32_t seed, bool use_entry = false) {
  const bool byrow = up(ordering) == 'R';
  const uint64_t m = byrow ? rows : cols, n = byrow ? cols : rows;
  const uint64_t rm = transposes(op) ? n : m, rn = transposes(op) ? m : n;
  const size_t asize = (m ? (m - 1) * lda : 0) + (n ? (n - 1) * sa : 0) + 1;
  const size_t bsize = (rm ? (rm - 1) * ldb : 0) + (rn ? (rn - 1) * sb : 0) + 1;
  std::vector<T> a = random_array<T>(asize, seed);
  std::vector<T> b(bsize + 2, canary<T>()), want = b;
  // Raw copies: alpha equal to one on a contiguous copy or on a transposition
  // (conjugation without a product when alpha is one); products otherwise.
  const bool one = is_one(alpha);
  const bool raw = one && ((up(op) == 'N' || (up(op) == 'R' && !Traits<T>::complex))
                               ? (sa == 1 && sb == 1 && lda == n && ldb == n)
                               : transposes(op));
  outplace_ref(want, a, op, m, n, alpha, lda, sa, ldb, sb, raw);
  if (use_entry)
    Api<T>::outplace2(ordering, op, rows, cols, alpha, a.data(), lda, sa, b.data(), ldb, sb);
  else
    Api<T>::kernel(ordering, op, rows, cols, alpha, a.data(), lda, sa, b.data(), ldb, sb);
  ASSERT_TRUE(equal_bits(b, want,
                         std::string(1, ordering) + op + " " + std::to_string(rows) + "x" + std::to_string(cols) +
                             " lda " + std::to_string(lda) + " sa " + std::to_string(sa) + " ldb " +
                             std::to_string(ldb) + " sb " + std::to_string(sb)));
}

TYPED_TEST(OutPlace, EveryOperationShapeAndStride) {
  using T = TypeParam;
  const OopCase cases[] = {{1, 1, 0, 0, 1, 1}, {1, 9, 0, 0, 1, 1},  {9, 1, 0, 2, 1, 1},  {3, 5, 0, 0, 1, 1},
                           {5, 5, 2, 1, 1, 1}, {7, 4, 0, 0, 1, 1},  {4, 7, 3, 3, 2, 1},  {6, 5, 1, 0, 1, 3},
                           {9, 9, 0, 0, 2, 2}, {17, 13, 1, 2, 1, 1}, {33, 20, 0, 5, 1, 1}, {20, 33, 4, 0, 3, 1}};
  uint32_t seed = 100;
  for (const OopCase &c : cases)
    for (char ordering : {'R', 'C', 'c'})
      for (char op : {'N', 'T', 'R', 'C', 't'})
        for (const T &alpha : {make<T>(1), make<T>(0.5, -2)}) {
          const bool byrow = up(ordering) == 'R';
          const uint64_t m = byrow ? c.rows : c.cols, n = byrow ? c.cols : c.rows;
          const uint64_t lda = n * c.sa + c.lda_extra;
          const uint64_t ldb = (transposes(op) ? m : n) * c.sb + c.ldb_extra;
          check_kernel<T>(ordering, op, c.rows, c.cols, alpha, lda, c.sa, ldb, c.sb, seed++);
          check_kernel<T>(ordering, op, c.rows, c.cols, alpha, lda, c.sa, ldb, c.sb, seed++, true);
          if (::testing::Test::HasFatalFailure()) return;
        }
}

// The page-blocking cases of the transposition (alpha one, unit strides): the
// block heights and variants chosen by the pitches, singled-out pitches, the
// four-column double complex case and a zero ldb.
TYPED_TEST(OutPlace, PageBlockedTranspositions) {
  using T = TypeParam;
  struct Case {
    uint64_t m, n, lda, ldb;
  } cases[] = {{100, 30, 1000, 1000}, {100, 30, 4096, 1000}, {100, 100, 100, 100}, {40, 17, 8192, 2048},
               {40, 10, 8200, 100},   {40, 20, 1024, 1024},  {12, 9, 2048, 300},   {7, 4, 4, 7},
               {6, 4, 9, 6},          {2, 2, 2, 0},          {3, 70, 70, 3},       {70, 3, 3, 70}};
  uint32_t seed = 1;
  for (const Case &c : cases) {
    if (c.ldb == 0) {
      // ldb = 0 stores every column onto one line: only the last column
      // written survives, as the recursive copy leaves it.
      std::vector<T> a = random_array<T>(c.m * c.lda, seed++), b(c.m, canary<T>());
      Api<T>::kernel('R', 'T', c.m, c.n, make<T>(1), a.data(), c.lda, 1, b.data(), 0, 1);
      for (uint64_t i = 0; i < c.m; ++i) EXPECT_TRUE(same_bits(b[i], a[i * c.lda + c.n - 1])) << i;
      continue;
    }
    check_kernel<T>('R', 'T', c.m, c.n, make<T>(1), c.lda, 1, c.ldb, 1, seed++);
    check_kernel<T>('C', 'T', c.n, c.m, make<T>(1), c.lda, 1, c.ldb, 1, seed++);
  }
}

// Letters: lower case works, 'X' ordering and 'H' op write nothing, zero
// sizes return at once; real 'R' and 'C' equal 'N' and 'T' bit for bit.
TYPED_TEST(OutPlace, LettersAndQuickReturns) {
  using T = TypeParam;
  const std::vector<T> a = random_array<T>(64, 9);
  auto run = [&](char ordering, char op) {
    std::vector<T> b(64, canary<T>());
    Api<T>::kernel(ordering, op, 3, 5, make<T>(2, 1), a.data(), 5, 1, b.data(), 5, 1);
    return b;
  };
  const std::vector<T> untouched(64, canary<T>());
  EXPECT_TRUE(equal_bits(run('X', 'N'), untouched, "bad ordering"));
  EXPECT_TRUE(equal_bits(run('R', 'H'), untouched, "bad op"));
  EXPECT_TRUE(equal_bits(run('r', 'n'), run('R', 'N'), "lower case"));
  if constexpr (!Traits<T>::complex) {
    EXPECT_TRUE(equal_bits(run('R', 'R'), run('R', 'N'), "R as N"));
    EXPECT_TRUE(equal_bits(run('C', 'C'), run('C', 'T'), "C as T"));
  }
  Api<T>::outplace('X', 'X', 0, 4, make<T>(1), nullptr, 0, nullptr, 0);
  Api<T>::outplace2('R', 'N', 4, 0, make<T>(1), nullptr, 0, 1, nullptr, 0, 1);
  Api<T>::kernel('R', 'N', 0, 0, make<T>(1), nullptr, 0, 1, nullptr, 0, 1);  // byte count 0, null arrays
}

// Raw-bit rules of the complex kernels: the contiguous copy with alpha one
// keeps a NaN payload; a strided copy multiplies, so (1, inf) gets a NaN real
// part; conjugation with alpha one only flips the imaginary sign;
// alpha (1, -0) counts as one, (1, NaN) does not.
TEST(OutPlaceRaw, ComplexRules) {
  const double inf = INFINITY;
  const nuo_complex16 a[4] = {{1, inf}, {2, 3}, {4, 5}, {6, 7}};
  nuo_complex16 b[8];
  nuo_matcopy_kernel_z('R', 'N', 2, 2, nuo_complex16{1, -0.0}, a, 2, 1, b, 2, 1);
  EXPECT_EQ(b[0].imag, inf);
  EXPECT_EQ(b[0].real, 1.0);
  nuo_matcopy_kernel_z('R', 'N', 1, 2, nuo_complex16{1, 0}, a, 2, 2, b, 2, 1);
  EXPECT_TRUE(std::isnan(b[0].real));
  EXPECT_EQ(b[1].real, 4.0);
  nuo_matcopy_kernel_z('R', 'C', 2, 2, nuo_complex16{1, 0}, a, 2, 1, b, 2, 1);
  EXPECT_EQ(b[0].real, 1.0);
  EXPECT_EQ(b[0].imag, -inf);
  EXPECT_EQ(b[1].imag, -5.0);
  nuo_matcopy_kernel_z('R', 'R', 1, 2, nuo_complex16{1, 0}, a + 1, 2, 1, b, 2, 1);  // R never copies bytes
  EXPECT_EQ(b[0].imag, -3.0);
  nuo_matcopy_kernel_z('R', 'N', 2, 2, nuo_complex16{1, NAN}, a + 1, 2, 1, b, 2, 1);
  EXPECT_TRUE(std::isnan(b[0].real));
}

}  // namespace
