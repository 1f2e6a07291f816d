// The kernels of the complex triangular multiply, bitwise against scalar
// emulations of their fixed orders: left block kernels (group and single-column
// paths), right narrow kernels for n = 1..8 and the general column loop.
#include "ctrmm_test_util.h"

namespace {

using namespace ctrmm_test;

template <class T>
class CtrmmKernels : public ::testing::Test {};
using Types = ::testing::Types<nuo_complex8, nuo_complex16>;
TYPED_TEST_SUITE(CtrmmKernels, Types);

const char *kDiag[2] = {"N", "U"};

// Random non-integer data so that summation orders show in the last bits; the
// unread triangle, a unit diagonal and the guard rows hold NaN.
TYPED_TEST(CtrmmKernels, LeftKernelsMatchTheirOrders) {
  using T = TypeParam;
  std::mt19937 g(11);
  for (int64_t m = 1; m <= 9; ++m)
    for (int64_t n : {1, 3, 4, 5, 8, 9})
      for (int up = 0; up < 2; ++up)
        for (int op = 0; op < 3; ++op)
          for (int u = 0; u < 2; ++u) {
            Mat<T> a(m, m, m + 1, T{});
            fill_real(a, g);
            poison_unread(a, up, u);
            Mat<T> b(m, n, m + 2, nan_value<T>());
            fill_real(b, g);
            Mat<T> want = b;
            emulate_left(up, op, u, m, n, a.data(), a.ld, want.data(), want.ld);
            const T alpha = nan_value<T>();  // never read
            P<T>::left[up][op](kDiag[u], &m, &n, &alpha, a.data(), &a.ld, b.data(), &b.ld);
            for (size_t i = 0; i < b.v.size(); ++i)
              ASSERT_TRUE(same_bits(b.v[i], want.v[i]))
                  << P<T>::name << " m=" << m << " n=" << n << " up=" << up << " op=" << op
                  << " unit=" << u << " at " << i << ": " << show(b.v[i]) << " vs "
                  << show(want.v[i]);
          }
}

// The orders that differ between a grouped column and a single column: five
// equal columns, column 4 takes the single-column path.
TYPED_TEST(CtrmmKernels, LeftGroupAndSingleColumnOrdersDiffer) {
  using T = TypeParam;
  std::mt19937 g(5);
  struct Case {
    bool up;
    int op;
    bool unit;
    int64_t m;
  };
  // Cases where the two paths add in different orders.
  const bool single_prec = sizeof(T) == 8;
  std::vector<Case> cases = {{true, 0, true, 6}, {false, 0, false, 6}, {true, 1, false, 8},
                             {false, 2, true, 8}};
  int differing = 0;
  for (const Case &c : cases) {
    int found = 0;
    for (int trial = 0; trial < 40 && !found; ++trial) {
      Mat<T> a(c.m, c.m, c.m, T{});
      fill_real(a, g);
      Mat<T> b(c.m, 5, c.m, T{});
      fill_real(b, g);
      for (int j = 1; j < 5; ++j)
        for (int64_t i = 0; i < c.m; ++i) b(i, j) = b(i, 0);
      const int64_t n = 5;
      P<T>::left[c.up][c.op](c.unit ? "U" : "N", &c.m, &n, &b.v[0], a.data(), &a.ld, b.data(),
                             &b.ld);
      for (int64_t i = 0; i < c.m; ++i)
        if (!same_bits(b(i, 0), b(i, 4))) found = 1;
      for (int64_t i = 0; i < c.m; ++i) ASSERT_TRUE(same_bits(b(i, 0), b(i, 3)));
    }
    differing += found;
  }
  // nu unit and nl non-unit differ in both precisions; the dot-product members
  // only in single precision (the double ones chain in both paths).
  EXPECT_GE(differing, single_prec ? 3 : 2);
}

// The double transposed kernels: row 0 of an odd m with a non-unit diagonal is
// the product plus an empty zero sum in a group (-0 stored as +0), the product
// itself in a single column.
TEST(CtrmmKernelsZ, UpperTransposedOddRowZeroSign) {
  const int64_t m = 3, n = 5, ld = 3;
  std::vector<nuo_complex16> a(9, nuo_complex16{0, 0}), b(15, nuo_complex16{0, 0});
  // (-1, 0)*(0, 1) = (-1*0 - 0*1, -1*1 + 0*0) = (-0, -1).
  a[0] = {-1, 0};
  for (int j = 0; j < 5; ++j) b[j * ld] = {0.0, 1};
  const nuo_complex16 one{1, 0};
  nuo_blas_ztrmm_left_tu("N", &m, &n, &one, a.data(), &ld, b.data(), &ld);
  for (int j = 0; j < 4; ++j) EXPECT_FALSE(std::signbit(b[j * ld].real)) << j;
  EXPECT_TRUE(std::signbit(b[4 * ld].real));
  EXPECT_EQ(b[4 * ld].imag, -1.0);
}

// C members equal T members on the conjugated triangle, bit for bit.
TYPED_TEST(CtrmmKernels, ConjugateMembersAreTransposeMembersOnConjA) {
  using T = TypeParam;
  std::mt19937 g(3);
  for (int64_t m : {1, 2, 5, 8})
    for (int64_t n : {1, 4, 7})
      for (int up = 0; up < 2; ++up)
        for (int u = 0; u < 2; ++u)
          for (int side = 0; side < 2; ++side) {
            const int64_t order = side == 0 ? m : (n > 8 ? 8 : n);
            Mat<T> a(order, order, order, T{});
            fill_real(a, g);
            Mat<T> ac = a;
            for (T &e : ac.v) e = cj(e);
            Mat<T> b(m, n, m, T{});
            fill_real(b, g);
            Mat<T> b2 = b;
            const T alpha{T{}.real + decltype(T{}.real)(0.75), decltype(T{}.real)(-0.5)};
            if (side == 0) {
              P<T>::left[up][2](kDiag[u], &m, &n, &alpha, a.data(), &a.ld, b.data(), &b.ld);
              P<T>::left[up][1](kDiag[u], &m, &n, &alpha, ac.data(), &ac.ld, b2.data(), &b2.ld);
            } else {
              P<T>::right[up][2](kDiag[u], &m, &order, &alpha, a.data(), &a.ld, b.data(), &b.ld);
              P<T>::right[up][1](kDiag[u], &m, &order, &alpha, ac.data(), &ac.ld, b2.data(),
                                 &b2.ld);
            }
            for (size_t i = 0; i < b.v.size(); ++i) ASSERT_TRUE(same_bits(b.v[i], b2.v[i]));
          }
}

TYPED_TEST(CtrmmKernels, RightNarrowKernelsMatchTheirOrders) {
  using T = TypeParam;
  using R = decltype(T{}.real);
  std::mt19937 g(7);
  const T alphas[] = {T{1, 0}, T{1, -0.0}, T{R(0.625), R(-1.25)}, T{0, 0}};
  for (int64_t n = 1; n <= 8; ++n)
    for (int64_t m = 0; m <= 9; ++m)
      for (int up = 0; up < 2; ++up)
        for (int op = 0; op < 3; ++op)
          for (int u = 0; u < 2; ++u)
            for (const T &alpha : alphas) {
              Mat<T> a(n, n, n + 1, T{});
              fill_real(a, g);
              poison_unread(a, up, u);
              Mat<T> b(m, n, m + 1, nan_value<T>());
              fill_real(b, g);
              Mat<T> want = b;
              emulate_right_narrow(up, op, u, m, n, alpha, a.data(), a.ld, want.data(), want.ld);
              P<T>::right[up][op](u ? "U" : "n", &m, &n, &alpha, a.data(), &a.ld, b.data(),
                                  &b.ld);
              for (size_t i = 0; i < b.v.size(); ++i)
                ASSERT_TRUE(same_bits(b.v[i], want.v[i]))
                    << P<T>::name << " n=" << n << " m=" << m << " up=" << up << " op=" << op
                    << " unit=" << u << " alpha=" << show(alpha) << " at " << i;
            }
}

// Unit diagonal with alpha one: the own column is never written, so its bits
// (negative zeros, NaN payloads) stay; a non-unit body multiplies by an exact
// one, so (-0, -1)*(1, 0) becomes (+0, -1).
TYPED_TEST(CtrmmKernels, RightOwnColumnKeepsItsBitsAndOnesAreMultiplied) {
  using T = TypeParam;
  using R = decltype(T{}.real);
  const T payload = [] {
    T t;
    std::memset(&t, 0xFF, sizeof(t));  // NaN with a full payload, sign set
    return t;
  }();
  const T one{1, 0};
  for (int64_t n = 1; n <= 8; ++n)
    for (int up = 0; up < 2; ++up)
      for (int op = 0; op < 3; ++op) {
        const int64_t m = 3;
        Mat<T> a(n, n, n, T{0, 0});
        for (int64_t j = 0; j < n; ++j) a(j, j) = one;
        Mat<T> b(m, n, m, T{R(-0.0), -1});
        const int64_t own = right_low(up, op) ? 0 : n - 1;
        for (int64_t i = 0; i < m; ++i) b(i, own) = payload;
        P<T>::right[up][op]("U", &m, &n, &one, a.data(), &a.ld, b.data(), &b.ld);
        for (int64_t i = 0; i < m; ++i) ASSERT_TRUE(same_bits(b(i, own), payload)) << n;
        // Non-unit, the same triangle of exact ones: (-0,-1)*(1,0) = (+0,-1)
        // (the conjugate members multiply by (1,-0), which keeps -0).
        if (op == 2) continue;
        Mat<T> c(m, n, m, T{R(-0.0), -1});
        P<T>::right[up][op]("N", &m, &n, &one, a.data(), &a.ld, c.data(), &c.ld);
        for (int64_t i = 0; i < m; ++i)
          for (int64_t j = 0; j < n; ++j) {
            ASSERT_FALSE(std::signbit(c(i, j).real)) << n << " " << j;
            ASSERT_EQ(c(i, j).imag, R(-1));
          }
      }
}

// n > 8 through the general column loop (the library itself never passes it).
TYPED_TEST(CtrmmKernels, RightGeneralLoopMatchesItsWalk) {
  using T = TypeParam;
  using R = decltype(T{}.real);
  std::mt19937 g(9);
  const T alphas[] = {T{1, 0}, T{R(0.625), R(-1.25)}};
  for (int64_t n : {9, 10, 13})
    for (int64_t m : {1, 2, 7, 9})
      for (int up = 0; up < 2; ++up)
        for (int op = 0; op < 3; ++op)
          for (int u = 0; u < 2; ++u)
            for (const T &alpha : alphas) {
              Mat<T> a(n, n, n, T{});
              fill_real(a, g);
              poison_unread(a, up, u);
              Mat<T> b(m, n, m + 1, nan_value<T>());
              fill_real(b, g);
              Mat<T> want = b;
              emulate_right_general(up, op, u, m, n, alpha, a.data(), a.ld, want.data(),
                                    want.ld);
              P<T>::right[up][op](kDiag[u], &m, &n, &alpha, a.data(), &a.ld, b.data(), &b.ld);
              for (size_t i = 0; i < b.v.size(); ++i)
                ASSERT_TRUE(same_bits(b.v[i], want.v[i]))
                    << P<T>::name << " n=" << n << " m=" << m << " up=" << up << " op=" << op
                    << " unit=" << u;
            }
}

// Diagonal letters: the left kernels take only U/u as unit, the right kernels
// only N/n as non-unit; sizes below one touch nothing.
TYPED_TEST(CtrmmKernels, DiagonalLettersAndEmptySizes) {
  using T = TypeParam;
  std::mt19937 g(2);
  const int64_t m = 4, n = 3;
  Mat<T> a(4, 4, 4, T{});
  fill_real(a, g);
  Mat<T> b0(m, n, m, T{});
  fill_real(b0, g);
  const T alpha{1, 0};
  auto run_left = [&](const char *d) {
    Mat<T> b = b0;
    P<T>::left[1][0](d, &m, &n, &alpha, a.data(), &a.ld, b.data(), &b.ld);
    return b.v;
  };
  auto run_right = [&](const char *d) {
    Mat<T> b(m, 3, m, T{});
    b.v = b0.v;
    const int64_t k = 3;
    P<T>::right[1][0](d, &m, &k, &alpha, a.data(), &a.ld, b.data(), &b.ld);
    return b.v;
  };
  const char zero_byte[1] = {0};
  auto eq = [](const std::vector<T> &x, const std::vector<T> &y) {
    return std::memcmp(x.data(), y.data(), x.size() * sizeof(T)) == 0;
  };
  EXPECT_TRUE(eq(run_left("U"), run_left("u")));
  EXPECT_TRUE(eq(run_left("N"), run_left("X")));
  EXPECT_TRUE(eq(run_left("N"), run_left(zero_byte)));
  EXPECT_FALSE(eq(run_left("N"), run_left("U")));
  EXPECT_TRUE(eq(run_right("N"), run_right("n")));
  EXPECT_TRUE(eq(run_right("U"), run_right("X")));
  EXPECT_FALSE(eq(run_right("N"), run_right("U")));
  for (int64_t bad : {0, -1}) {
    Mat<T> b = b0;
    for (int up = 0; up < 2; ++up)
      for (int op = 0; op < 3; ++op) {
        P<T>::left[up][op]("N", &bad, &n, &alpha, nullptr, &a.ld, b.data(), &b.ld);
        P<T>::left[up][op]("N", &m, &bad, &alpha, nullptr, &a.ld, b.data(), &b.ld);
        P<T>::right[up][op]("N", &m, &bad, &alpha, nullptr, &a.ld, b.data(), &b.ld);
      }
    EXPECT_TRUE(eq(b.v, b0.v));
  }
}

}  // namespace
