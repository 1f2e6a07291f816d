// The complex triangular multiply through its unchecked driver, against a
// long-double reference: both sides, triangles, operations and diagonals over
// sizes that reach every level of the recursion and the column strips. Small
// integer data give exact results, so the comparison is bitwise; NaN in the
// unread triangle, on a unit diagonal and in the guard rows of B has no effect
// and stays where it is. A second pass on random data checks the rounding
// error against a bound.
#include "ctrmm_test_util.h"

namespace {

using namespace ctrmm_test;

template <class T>
class CtrmmTable : public ::testing::Test {};
using Types = ::testing::Types<nuo_complex8, nuo_complex16>;
TYPED_TEST_SUITE(CtrmmTable, Types);

struct Size {
  int64_t m, n;
};

// Left: the order m walks the levels (256/32/8), n the strips (1000).
// Right: the order n walks the levels, m the rows.
std::vector<Size> sizes(bool left) {
  const int64_t orders[] = {1, 7, 8, 9, 20, 33, 255, 256, 257, 300};
  const int64_t others[] = {1, 9, 33};
  std::vector<Size> out;
  for (int64_t o : orders)
    for (int64_t k : others)
      if (o < 255 || k < 33) out.push_back(left ? Size{o, k} : Size{k, o});
  if (left) {
    out.push_back({20, 1001});  // two column strips
    out.push_back({9, 2500});   // three
  } else {
    out.push_back({300, 20});
  }
  return out;
}

template <class T>
void run_case(bool left, bool up, int op, bool unit, Size s, T alpha, bool exact,
              std::mt19937 &g) {
  using R = decltype(T{}.real);
  const int64_t m = s.m, n = s.n, order = left ? m : n;
  Mat<T> a(order, order, order + 3, nan_value<T>());
  Mat<T> b(m, n, m + 2, nan_value<T>());
  if (exact) {
    fill_int(a, g, 3);
    fill_int(b, g, 3);
  } else {
    fill_real(a, g);
    fill_real(b, g);
  }
  poison_unread(a, up, unit);
  const std::vector<LC> want = reference(left, up, op, unit, m, n, alpha, a, b);
  P<T>::internal(left ? "L" : "R", up ? "U" : "L", kOpLetter[op], unit ? "U" : "N", &m, &n,
                 &alpha, a.data(), &a.ld, b.data(), &b.ld);
  // Error bound for random data: each result sums at most `order` products of
  // magnitude <= 2 (times |alpha|), the blocked order adds at most order
  // roundings of the partial sums.
  const long double eps = std::numeric_limits<R>::epsilon();
  const long double bound = 8.0L * (order + 2) * eps * std::abs(LC(alpha.real, alpha.imag)) *
                            std::sqrt((long double)order);
  for (int64_t j = 0; j < n; ++j) {
    for (int64_t i = 0; i < m; ++i) {
      const LC w = want[i + j * m];
      const T got = b(i, j);
      if (exact) {
        ASSERT_TRUE(got.real == R(w.real()) && got.imag == R(w.imag()))
            << P<T>::name << (left ? " L" : " R") << (up ? "U" : "L") << kOpLetter[op]
            << (unit ? "U" : "N") << " m=" << m << " n=" << n << " (" << i << "," << j
            << ") got " << show(got) << " want " << (double)w.real() << "," << (double)w.imag();
      } else {
        ASSERT_LE(std::abs(LC(got.real, got.imag) - w), bound)
            << P<T>::name << (left ? " L" : " R") << (up ? "U" : "L") << kOpLetter[op]
            << (unit ? "U" : "N") << " m=" << m << " n=" << n << " (" << i << "," << j << ")";
      }
    }
    for (int64_t i = m; i < b.ld; ++i) ASSERT_TRUE(std::isnan(b(i, j).real)) << "guard row";
  }
}

TYPED_TEST(CtrmmTable, ExactDataGiveExactResults) {
  using T = TypeParam;
  std::mt19937 g(1);
  const T alphas[2] = {T{1, 0}, T{2, -1}};
  for (int side = 0; side < 2; ++side)
    for (Size s : sizes(side == 0))
      for (int up = 0; up < 2; ++up)
        for (int op = 0; op < 3; ++op)
          for (int unit = 0; unit < 2; ++unit)
            run_case<T>(side == 0, up, op, unit, s, alphas[(up + op + unit) % 2], true, g);
}

TYPED_TEST(CtrmmTable, RandomDataWithinRoundingBound) {
  using T = TypeParam;
  using R = decltype(T{}.real);
  std::mt19937 g(2);
  for (int side = 0; side < 2; ++side)
    for (Size s : {Size{33, 40}, Size{257, 9}, Size{9, 257}, Size{300, 64}, Size{64, 300}})
      for (int up = 0; up < 2; ++up)
        for (int op = 0; op < 3; ++op)
          for (int unit = 0; unit < 2; ++unit)
            run_case<T>(side == 0, up, op, unit, s, T{R(0.75), R(-0.5)}, false, g);
}

}  // namespace
