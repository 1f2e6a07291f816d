// The partial-pivoting tridiagonal kernel (double and single): residuals, every
// column grouping against a one-column scalar emulation bit for bit, the pivot
// rule (ties keep, NaN swaps), zero pivots and the state they leave.
#include "lapack/tridiagonal/tri_test_util.h"

namespace {

using namespace tri_test;

template <class E>
void kernel(int64_t n, int64_t nrhs, E *dl, E *d, E *du, E *b, int64_t ldb, nuo_int *info) {
  if constexpr (std::is_same_v<E, double>)
    nuo_lapack_dgtsv_kernel(&n, &nrhs, dl, d, du, b, &ldb, info);
  else
    nuo_lapack_sgtsv_kernel(&n, &nrhs, dl, d, du, b, &ldb, info);
}

// The elimination and back substitution for one column (b of length n), or
// for none (b null), step by step.
template <class E>
int64_t emulate(int64_t n, std::vector<E> &dl, std::vector<E> &d, std::vector<E> &du, E *b) {
  if (n == 0) return 0;
  for (int64_t i = 1; i <= n - 1; ++i) {
    const bool last = i == n - 1;
    if (std::fabs(d[i - 1]) >= std::fabs(dl[i - 1])) {
      if (d[i - 1] == 0) return i;
      const E fact = dl[i - 1] / d[i - 1];
      d[i] = d[i] - du[i - 1] * fact;
      if (b) b[i] = b[i] - b[i - 1] * fact;
      if (!last) dl[i - 1] = 0;
    } else {
      const E fact = d[i - 1] / dl[i - 1];
      d[i - 1] = dl[i - 1];
      const E temp = d[i];
      d[i] = du[i - 1] - temp * fact;
      if (!last) {
        dl[i - 1] = du[i];
        du[i] = -(dl[i - 1] * fact);
      }
      du[i - 1] = temp;
      if (b) {
        const E t = b[i - 1];
        b[i - 1] = b[i];
        b[i] = t - b[i] * fact;
      }
    }
  }
  if (d[n - 1] == 0) return n;
  if (b) {
    b[n - 1] = b[n - 1] / d[n - 1];
    if (n > 1) b[n - 2] = (b[n - 2] - du[n - 2] * b[n - 1]) / d[n - 2];
    for (int64_t i = n - 2; i >= 1; --i) b[i - 1] = ((b[i - 1] - du[i - 1] * b[i]) - dl[i - 1] * b[i + 1]) / d[i - 1];
  }
  return 0;
}

template <class E>
class PivotingKernel : public ::testing::Test {};
using Types = ::testing::Types<float, double>;
TYPED_TEST_SUITE(PivotingKernel, Types);

TYPED_TEST(PivotingKernel, ResidualsAndEveryColumnEqualsTheScalarSequence) {
  using E = TypeParam;
  std::mt19937_64 g(31);
  for (int64_t n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 17, 1000}) {
    for (int64_t nrhs : {0, 1, 2, 3, 4, 5, 7, 8, 9, 11, 16, 17, 19}) {
      const int64_t ldb = n + 2;
      // Not dominant: both branches of the pivot test are taken.
      const System<E> a = random_system<E>(g, n, nrhs, ldb, false);
      System<E> s = a;
      nuo_int info = -1;
      kernel(n, nrhs, s.dl.data(), s.d.data(), s.du.data(), s.b.data(), ldb, &info);
      ASSERT_EQ(info, 0) << "n=" << n;
      EXPECT_LE(residual('N', a, s.b, a.b), n == 1000 ? 2000 : 200) << "n=" << n << " nrhs=" << nrhs;
      EXPECT_TRUE(outside_untouched(a, s.b, a.b));
      System<E> m = a;
      for (int64_t j = 0; j < nrhs; ++j) {
        System<E> c = a;
        std::vector<E> col(a.b.begin() + j * ldb, a.b.begin() + j * ldb + n);
        emulate(n, c.dl, c.d, c.du, col.data());
        EXPECT_TRUE(same_elems(col.data(), s.b.data() + j * ldb, n))
            << "n=" << n << " nrhs=" << nrhs << " column " << j;
        if (j == 0) m = c;
      }
      if (nrhs == 0) emulate<E>(n, m.dl, m.d, m.du, nullptr);
      EXPECT_TRUE(same_bits(s.dl, m.dl) && same_bits(s.d, m.d) && same_bits(s.du, m.du)) << "n=" << n;
    }
  }
}

TYPED_TEST(PivotingKernel, TiesKeepTheRowsAndNaNSwaps) {
  using E = TypeParam;
  const E nan = std::numeric_limits<E>::quiet_NaN();
  // |d(1)| = |dl(1)|: no interchange, dl(1) cleared (step 1 of 3).
  {
    std::vector<E> dl = {-2, 1}, d = {2, 5, 5}, du = {1, 1}, b = {1, 1, 1};
    nuo_int info;
    kernel<E>(3, 1, dl.data(), d.data(), du.data(), b.data(), 3, &info);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(dl[0], 0);
    EXPECT_EQ(d[0], 2);
  }
  // NaN in d(1): the rows are interchanged (d(1) takes dl(1)), info 0.
  {
    std::vector<E> dl = {3, 1}, d = {nan, 5, 5}, du = {1, 1}, b = {1, 1, 1};
    nuo_int info;
    kernel<E>(3, 1, dl.data(), d.data(), du.data(), b.data(), 3, &info);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(d[0], 3);
    EXPECT_EQ(dl[0], 1);  // fill-in: the old du(2)
    EXPECT_TRUE(std::isnan(b[0]) || std::isnan(b[1]) || std::isnan(b[2]));
  }
  // NaN in dl(1) with d(1) finite: the comparison fails, rows interchanged.
  {
    std::vector<E> dl = {nan}, d = {1, 1}, du = {2}, b = {1, 1};
    nuo_int info;
    kernel<E>(2, 1, dl.data(), d.data(), du.data(), b.data(), 2, &info);
    EXPECT_EQ(info, 0);
    EXPECT_TRUE(std::isnan(d[0]));
    EXPECT_EQ(du[0], 1);  // the old d(2)
  }
}

TYPED_TEST(PivotingKernel, ZeroPivotsStopAndLeaveLaterRowsUntouched) {
  using E = TypeParam;
  std::mt19937_64 g(32);
  for (int64_t n : {2, 3, 5, 8}) {
    for (int64_t step = 1; step < n; ++step) {
      for (E zero : {E(0), E(-0.0)}) {
        System<E> a = random_system<E>(g, n, 3, n, true);
        // Rows 1 .. step-1 dominant (no interchange, no update reaching row
        // step): clear the coupling into row `step` and zero its pivot pair.
        if (step >= 2) a.dl[step - 2] = 0;
        a.d[step - 1] = zero;
        a.dl[step - 1] = 0;
        System<E> s = a, m = a;
        nuo_int info = -1;
        kernel(n, 3, s.dl.data(), s.d.data(), s.du.data(), s.b.data(), n, &info);
        EXPECT_EQ(info, step) << "n=" << n;
        EXPECT_EQ(emulate<E>(n, m.dl, m.d, m.du, nullptr), step);
        // Rows step+1 .. n of b and d, du(step+1 ..), dl(step ..) untouched.
        for (int64_t j = 0; j < 3; ++j)
          for (int64_t i = step; i < n; ++i) EXPECT_TRUE(same_bits(s.b[i + j * n], a.b[i + j * n]));
        for (int64_t i = step; i < n; ++i) EXPECT_TRUE(same_bits(s.d[i], a.d[i]));
        for (int64_t i = step; i < n - 1; ++i) EXPECT_TRUE(same_bits(s.du[i], a.du[i]));
        for (int64_t i = step - 1; i < n - 1; ++i) EXPECT_TRUE(same_bits(s.dl[i], a.dl[i]));
        EXPECT_TRUE(same_bits(s.d, m.d) && same_bits(s.du, m.du) && same_bits(s.dl, m.dl));
      }
    }
  }
  // d(n) = 0 after the whole elimination: info n, b eliminated, not solved.
  {
    std::vector<E> dl = {1, 1}, d = {1, 2, 1}, du = {1, 1}, b = {1, 2, 3};
    // Row 2 becomes (0, 1, 1), row 3 (0, 0, 0).
    nuo_int info;
    kernel<E>(3, 1, dl.data(), d.data(), du.data(), b.data(), 3, &info);
    EXPECT_EQ(info, 3);
    EXPECT_EQ(d[2], 0);
    EXPECT_EQ(b[0], 1);
    EXPECT_EQ(b[1], 1);
    EXPECT_EQ(b[2], 2);
  }
  // n = 1: only the final test.
  {
    E dl = 7, d = 0, du = 7, b = 5;
    nuo_int info;
    kernel<E>(1, 1, &dl, &d, &du, &b, 1, &info);
    EXPECT_EQ(info, 1);
    EXPECT_EQ(b, 5);
    d = 4;
    kernel<E>(1, 1, &dl, &d, &du, &b, 1, &info);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(b, E(5) / E(4));
  }
  // n = 0: nothing touched.
  {
    E dl = 7, d = 0, du = 7, b = 5;
    nuo_int info = -1;
    kernel<E>(0, 1, &dl, &d, &du, &b, 1, &info);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(b, 5);
    EXPECT_EQ(d, 0);
  }
}

TYPED_TEST(PivotingKernel, LastStepNeverClearsDlAndZeroColumnsLeaveBUnread) {
  using E = TypeParam;
  // n = 2 without interchange: dl(1) keeps its value.
  std::vector<E> dl = {1}, d = {4, 4}, du = {1}, b = {1, 1};
  nuo_int info;
  kernel<E>(2, 1, dl.data(), d.data(), du.data(), b.data(), 2, &info);
  EXPECT_EQ(dl[0], 1);
  // nrhs = 0: a null b is never touched.
  std::vector<E> dl2 = {1, 0.5}, d2 = {4, 1, 4}, du2 = {1, 1};
  kernel<E>(3, 0, dl2.data(), d2.data(), du2.data(), nullptr, 3, &info);
  EXPECT_EQ(info, 0);
  EXPECT_EQ(d2[1], E(1) - E(1) * (E(1) / E(4)));
}

}  // namespace
