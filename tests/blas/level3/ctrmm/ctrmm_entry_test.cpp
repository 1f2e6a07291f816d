// The complex triangular multiply's entry: quick returns, alpha zero and one,
// NaN alpha, letters, and the hand-over between the narrow kernel (side R,
// n <= 8) and the right driver (n = 9).
#include "blas/level3/gemm/gemm_drivers.h"
#include "ctrmm_test_util.h"

namespace {

using namespace ctrmm_test;

template <class T>
class CtrmmEntry : public ::testing::Test {};
using Types = ::testing::Types<nuo_complex8, nuo_complex16>;
TYPED_TEST_SUITE(CtrmmEntry, Types);

template <class T>
bool same(const Mat<T> &x, const Mat<T> &y) {
  return x.v.size() == y.v.size() &&
         std::memcmp(x.v.data(), y.v.data(), x.v.size() * sizeof(T)) == 0;
}

TYPED_TEST(CtrmmEntry, EmptySizesTouchNothingAndReadNoA) {
  using T = TypeParam;
  Mat<T> b(4, 4, 4, nan_value<T>());
  const Mat<T> before = b;
  const T alpha{0, 0};
  const int64_t ld = 4;
  for (int64_t m : {0, -1, 3})
    for (int64_t n : {0, -2, 3}) {
      if (m > 0 && n > 0) continue;
      for (const char *side : {"L", "R"}) {
        P<T>::internal(side, "U", "N", "N", &m, &n, &alpha, nullptr, &ld, b.data(), &ld);
        ASSERT_TRUE(same(b, before));
      }
    }
}

TYPED_TEST(CtrmmEntry, AlphaZeroClearsNaNWithoutReadingA) {
  using T = TypeParam;
  using R = decltype(T{}.real);
  for (const T alpha : {T{0, 0}, T{R(-0.0), 0}, T{0, R(-0.0)}})
    for (const char *side : {"L", "R", "x"})
      for (int64_t n : {3, 12}) {
        const int64_t m = 5;
        Mat<T> b(m, n, m + 1, nan_value<T>());
        P<T>::internal(side, "?", "?", "?", &m, &n, &alpha, nullptr, &b.ld, b.data(), &b.ld);
        for (int64_t j = 0; j < n; ++j) {
          for (int64_t i = 0; i < m; ++i) {
            ASSERT_EQ(b(i, j).real, 0);
            ASSERT_EQ(b(i, j).imag, 0);
            ASSERT_FALSE(std::signbit(b(i, j).real));
          }
          ASSERT_TRUE(std::isnan(b(m, j).real));  // guard row untouched
        }
      }
}

// Side L with alpha exactly one, (1, -0) included, does not pre-scale B: a
// scaling by (1, -0) would turn (-0, +0) into (+0, +0).
TYPED_TEST(CtrmmEntry, AlphaOneDoesNotPrescale) {
  using T = TypeParam;
  using R = decltype(T{}.real);
  const T a{5, 5};  // the unit diagonal is not read
  const int64_t one = 1;
  for (const T alpha : {T{1, 0}, T{1, R(-0.0)}}) {
    T b{R(-0.0), 0};
    P<T>::internal("L", "U", "N", "U", &one, &one, &alpha, &a, &one, &b, &one);
    EXPECT_TRUE(std::signbit(b.real));
  }
  // Any other alpha scales first: (1, 1e-30) is not one, and
  // (-0, -0)*(1, 1e-30) has the real part -0 - (-0) = +0.
  const T alpha{1, R(1e-30)};
  T b{R(-0.0), R(-0.0)};
  P<T>::internal("L", "U", "N", "U", &one, &one, &alpha, &a, &one, &b, &one);
  EXPECT_FALSE(std::signbit(b.real));
}

TYPED_TEST(CtrmmEntry, NaNAlphaReachesEveryElement) {
  using T = TypeParam;
  using R = decltype(T{}.real);
  std::mt19937 g(4);
  const R nan = std::numeric_limits<R>::quiet_NaN();
  for (const T alpha : {T{nan, 0}, T{1, nan}})
    for (const char *side : {"L", "R"})
      for (int64_t n : {1, 2, 5, 9, 40}) {
        const int64_t m = 6, order = side[0] == 'L' ? m : n;
        Mat<T> a(order, order, order, T{});
        fill_int(a, g, 2);
        Mat<T> b(m, n, m, T{});
        fill_int(b, g, 2);
        P<T>::internal(side, "U", "N", "U", &m, &n, &alpha, a.data(), &a.ld, b.data(), &b.ld);
        for (const T &e : b.v) ASSERT_TRUE(std::isnan(e.real) || std::isnan(e.imag)) << side << n;
      }
}

// Lower-case letters act as upper case; unexpected letters take the last
// alternative (side R, lower triangle, conjugate transpose).
TYPED_TEST(CtrmmEntry, LettersAndTheirFallbacks) {
  using T = TypeParam;
  std::mt19937 g(6);
  const int64_t m = 10, n = 11;
  Mat<T> a(11, 11, 11, T{});
  fill_real(a, g);
  Mat<T> b0(m, n, m, T{});
  fill_real(b0, g);
  const T alpha{0.5, 0.25};
  auto run = [&](const char *s, const char *u, const char *t, const char *d) {
    Mat<T> b = b0;
    P<T>::internal(s, u, t, d, &m, &n, &alpha, a.data(), &a.ld, b.data(), &b.ld);
    return b;
  };
  EXPECT_TRUE(same(run("l", "u", "n", "n"), run("L", "U", "N", "N")));
  EXPECT_TRUE(same(run("l", "u", "t", "u"), run("L", "U", "T", "U")));
  EXPECT_TRUE(same(run("X", "X", "X", "N"), run("R", "L", "C", "N")));
  EXPECT_TRUE(same(run("r", "l", "c", "U"), run("R", "L", "C", "U")));
  EXPECT_FALSE(same(run("R", "L", "T", "N"), run("R", "L", "C", "N")));
}

// Side R: n = 8 is the narrow kernel itself; n = 9 is the driver at its last
// level: the block of eight columns, the push of the ninth column into it
// through the general multiply, then the ninth column's own kernel.
TYPED_TEST(CtrmmEntry, RightNarrowAtEightDriverAtNine) {
  using T = TypeParam;
  using R = decltype(T{}.real);
  std::mt19937 g(8);
  const T alpha{R(0.75), R(-0.5)};
  const int64_t m = 13;
  for (int up = 0; up < 2; ++up)
    for (int op = 0; op < 3; ++op) {
      {
        const int64_t n = 8;
        Mat<T> a(n, n, n, T{});
        fill_real(a, g);
        Mat<T> b(m, n, m, T{});
        fill_real(b, g);
        Mat<T> k = b;
        P<T>::internal("R", up ? "U" : "L", kOpLetter[op], "N", &m, &n, &alpha, a.data(), &a.ld,
                       b.data(), &b.ld);
        P<T>::right[up][op]("N", &m, &n, &alpha, a.data(), &a.ld, k.data(), &k.ld);
        ASSERT_TRUE(same(b, k));
      }
      const int64_t n = 9;
      Mat<T> a(n, n, n, T{});
      fill_real(a, g);
      Mat<T> b(m, n, m, T{});
      fill_real(b, g);
      Mat<T> want = b;
      P<T>::internal("R", up ? "U" : "L", kOpLetter[op], "N", &m, &n, &alpha, a.data(), &a.ld,
                     b.data(), &b.ld);
      // op(A) upper (upper N, lower T/C): columns 1..8 first, then column 0
      // pushed into them; otherwise columns 0..7 first, then column 8.
      const bool op_upper = up == (op == 0);
      const int64_t j0 = op_upper ? 1 : 0, single = op_upper ? 0 : 8, eight = 8, onecol = 1;
      const T one{1, 0};
      auto A = [&](int64_t r, int64_t c) { return a.data() + r + c * a.ld; };
      auto B = [&](int64_t c) { return want.data() + c * want.ld; };
      P<T>::right[up][op]("N", &m, &eight, &alpha, A(j0, j0), &a.ld, B(j0), &want.ld);
      const char *opb = kOpLetter[op];
      const T *aop;
      if (op_upper) {
        aop = up ? A(0, 1) : A(1, 0);
      } else {
        aop = up ? A(0, 8) : A(8, 0);
      }
      if constexpr (sizeof(T) == 8) {
        nuo_blas_cgemm_internal("N", opb, &m, &eight, &onecol, &alpha, B(single), &want.ld, aop,
                                &a.ld, &one, B(j0), &want.ld);
      } else {
        nuo_blas_zgemm_internal("N", opb, &m, &eight, &onecol, &alpha, B(single), &want.ld, aop,
                                &a.ld, &one, B(j0), &want.ld);
      }
      P<T>::right[up][op]("N", &m, &onecol, &alpha, A(single, single), &a.ld, B(single),
                          &want.ld);
      ASSERT_TRUE(same(b, want)) << up << " " << op;
    }
}

}  // namespace
