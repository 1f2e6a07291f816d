// ctrsm and ztrsm through their unchecked drivers: all option combinations over
// sizes that reach every level, strip and block-size switch of each precision.
// Exact data (small integer solutions, diagonal entries +-1, +-i, 2) must come
// back bit for bit; random well-conditioned data against a long-double
// substitution; the paths with and without a multiply frame give the same
// bits; rows below m stay.
#include <gtest/gtest.h>

#include "service/test_hooks.h"
#include "solve_model.h"

namespace {

using namespace ctrmm_test;
template <class T>
struct Solve;
template <>
struct Solve<nuo_complex8> {
  static constexpr auto internal = nuo_blas_ctrsm_internal;
  // Left orders and right orders that reach every level of the single tables.
  static std::vector<int64_t> left_orders() { return {1, 8, 9, 16, 17, 44, 64, 65, 128, 129, 300}; }
  static std::vector<int64_t> right_orders() {
    return {1, 8, 9, 16, 17, 44, 64, 65, 128, 129, 300, 1999, 2000};
  }
  static constexpr double tol = 2e-5;
};
template <>
struct Solve<nuo_complex16> {
  static constexpr auto internal = nuo_blas_ztrsm_internal;
  static std::vector<int64_t> left_orders() { return {1, 15, 16, 17, 63, 64, 255, 256}; }
  static std::vector<int64_t> right_orders() { return {1, 8, 9, 32, 33, 128, 129, 1999, 2000}; }
  static constexpr double tol = 1e-13;
};

template <class T>
class TrsmTable : public ::testing::Test {};
using Types = ::testing::Types<nuo_complex8, nuo_complex16>;
TYPED_TEST_SUITE(TrsmTable, Types);

struct Combo {
  bool left, upper;
  int op;
  bool unit;
};

std::vector<Combo> combos() {
  std::vector<Combo> out;
  for (int s = 0; s < 2; ++s)
    for (int u = 0; u < 2; ++u)
      for (int op = 0; op < 3; ++op)
        for (int d = 0; d < 2; ++d) out.push_back({s == 0, u == 1, op, d == 1});
  return out;
}

std::string name(const Combo &c) {
  return std::string(c.left ? "L" : "R") + (c.upper ? "U" : "L") + kOpLetter[c.op] +
         (c.unit ? "U" : "N");
}

// B := op(A)*X (left) or X*op(A) (right); exact for the integer data.
template <class Z>
Mat<Z> apply(const Combo &c, const Mat<Z> &a, const Mat<Z> &x, int64_t ldb) {
  const int64_t m = x.rows, n = x.cols;
  const int64_t order = c.left ? m : n;
  // op(A) as a dense matrix, zero outside its triangle.
  std::vector<Z> o(static_cast<size_t>(order * order), Z{0, 0});
  for (int64_t j = 0; j < order; ++j)
    for (int64_t k = 0; k < order; ++k) {
      const int64_t r = c.op == 0 ? k : j, q = c.op == 0 ? j : k;
      if (c.upper ? r > q : r < q) continue;
      Z e = r == q && c.unit ? Z{1, 0} : a(r, q);
      if (c.op == 2) e = cj(e);
      o[k + j * order] = e;
    }
  const bool op_upper = c.upper == (c.op == 0);
  Mat<Z> b(m, n, ldb, nan_value<Z>());
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < m; ++i) {
      Z s{0, 0};
      if (c.left) {
        const int64_t k0 = op_upper ? i : 0, k1 = op_upper ? m : i + 1;
        for (int64_t k = k0; k < k1; ++k) s = add(s, mul(o[i + k * order], x(k, j)));
      } else {
        const int64_t k0 = op_upper ? 0 : j, k1 = op_upper ? j + 1 : n;
        for (int64_t k = k0; k < k1; ++k) s = add(s, mul(x(i, k), o[k + j * order]));
      }
      b(i, j) = s;
    }
  return b;
}

template <class Z>
void exact_case(const Combo &c, int64_t m, int64_t n, Z alpha, std::mt19937 &g) {
  using R = decltype(Z{}.real);
  const int64_t order = c.left ? m : n;
  Mat<Z> a(order, order, order, Z{});
  std::uniform_int_distribution<int> d2(-2, 2);
  for (int64_t j = 0; j < order; ++j)
    for (int64_t i = 0; i < order; ++i)
      if (c.upper ? i <= j : i >= j) a(i, j) = Z{R(d2(g)), R(d2(g))};
  const Z diag[5] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {2, 0}};
  for (int64_t j = 0; j < order; ++j) a(j, j) = diag[g() % 5];
  Mat<Z> x(m, n, m, Z{});
  fill_int(x, g, 3);
  Mat<Z> b = apply(c, a, x, m + 2);
  // b was built from alpha*X's right-hand side: solve with alpha = 1/alpha' is
  // not exact, so scale X instead: the solution of alpha*B is alpha*X.
  poison_unread(a, c.upper, c.unit);
  Solve<Z>::internal(c.left ? "L" : "R", c.upper ? "U" : "L", kOpLetter[c.op],
                          c.unit ? "U" : "N", &m, &n, &alpha, a.data(), &a.ld, b.data(), &b.ld);
  for (int64_t j = 0; j < n; ++j) {
    for (int64_t i = 0; i < m; ++i) {
      const Z want = mul(alpha, x(i, j));
      ASSERT_TRUE(b(i, j).real == want.real && b(i, j).imag == want.imag)
          << name(c) << " m=" << m << " n=" << n << " (" << i << "," << j << ") got "
          << show(b(i, j)) << " want " << show(want);
    }
    for (int64_t i = m; i < b.ld; ++i) ASSERT_TRUE(std::isnan(b(i, j).real)) << "guard row";
  }
}

TYPED_TEST(TrsmTable, ExactDataAllCombinations) {
  using Z = TypeParam;
  std::mt19937 g(31);
  const Z alphas[3] = {{1, 0}, {0, 1}, {2, 0}};
  int pick = 0;
  for (const Combo &c : combos()) {
    if (c.left) {
      for (int64_t m : Solve<Z>::left_orders())
        for (int64_t n : {1, 5, 9}) exact_case(c, m, n, alphas[pick++ % 3], g);
    } else {
      for (int64_t n : Solve<Z>::right_orders())
        for (int64_t m : {1, 3})
          if (n < 1999 || (m == 3 && c.op != 2)) exact_case(c, m, n, alphas[pick++ % 3], g);
      exact_case(c, 17, 40, alphas[pick++ % 3], g);
    }
  }
}

// Left m = 300 with n = 2500: three column strips of 1000, 1000 and 500.
TYPED_TEST(TrsmTable, ExactDataThreeStrips) {
  using Z = TypeParam;
  std::mt19937 g(32);
  for (const Combo &c : combos())
    if (c.left && !c.unit && c.op != 1) exact_case(c, 300, 2500, Z{1, 0}, g);
}

// Random data, diagonal dominant: against a long-double substitution, and the
// frame and no-frame paths bit for bit.
TYPED_TEST(TrsmTable, RandomDataAndFramePaths) {
  using Z = TypeParam;
  using R = decltype(Z{}.real);
  NuoTestHooksReset reset;
  std::mt19937 g(33);
  for (const Combo &c : combos())
    for (auto [m, n] : {std::pair<int64_t, int64_t>{70, 45}, {45, 140}, {257, 20}, {20, 257}}) {
      const int64_t order = c.left ? m : n;
      Mat<Z> a(order, order, order, Z{});
      fill_real(a, g);
      for (Z &e : a.v) e = Z{e.real / R(order), e.imag / R(order)};
      for (int64_t j = 0; j < order; ++j) a(j, j) = Z{1.5, 0.5};
      poison_unread(a, c.upper, c.unit);
      Mat<Z> b(m, n, m + 1, nan_value<Z>());
      fill_real(b, g);
      const Z alpha{R(0.75), R(-0.5)};
      // Long-double reference: solve op(A)X = alpha*B (or X op(A) = alpha*B).
      std::vector<LC> x(static_cast<size_t>(m * n));
      const LC al(alpha.real, alpha.imag);
      auto E = [&](int64_t k, int64_t j) { return op_elem(a, c.upper, c.op, c.unit, k, j); };
      const bool op_upper = c.upper == (c.op == 0);
      if (c.left) {
        for (int64_t j = 0; j < n; ++j)
          for (int64_t t = 0; t < m; ++t) {
            const int64_t i = op_upper ? m - 1 - t : t;
            LC s = al * LC(b(i, j).real, b(i, j).imag);
            for (int64_t k = 0; k < m; ++k)
              if (k != i && (op_upper ? k > i : k < i)) s -= E(i, k) * x[k + j * m];
            x[i + j * m] = s / E(i, i);
          }
      } else {
        for (int64_t i = 0; i < m; ++i)
          for (int64_t t = 0; t < n; ++t) {
            const int64_t j = op_upper ? t : n - 1 - t;
            LC s = al * LC(b(i, j).real, b(i, j).imag);
            for (int64_t k = 0; k < n; ++k)
              if (k != j && (op_upper ? k < j : k > j)) s -= x[i + k * m] * E(k, j);
            x[i + j * m] = s / E(j, j);
          }
      }
      Mat<Z> b_frame = b, b_plain = b;
      const char *side = c.left ? "L" : "R", *up = c.upper ? "U" : "L", *di = c.unit ? "U" : "N";
      Solve<Z>::internal(side, up, kOpLetter[c.op], di, &m, &n, &alpha, a.data(), &a.ld,
                         b_frame.data(), &b_frame.ld);
      nuo_test_force_frame_ready(1, 0);
      Solve<Z>::internal(side, up, kOpLetter[c.op], di, &m, &n, &alpha, a.data(), &a.ld,
                         b_plain.data(), &b_plain.ld);
      nuo_test_force_frame_ready(0, 0);
      ASSERT_EQ(std::memcmp(b_frame.data(), b_plain.data(), b.v.size() * sizeof(Z)), 0)
          << name(c) << " m=" << m << " n=" << n;
      for (int64_t j = 0; j < n; ++j)
        for (int64_t i = 0; i < m; ++i) {
          const LC got(b_frame(i, j).real, b_frame(i, j).imag);
          ASSERT_LE(std::abs(got - x[i + j * m]), Solve<Z>::tol * (1 + std::abs(x[i + j * m])))
              << name(c) << " m=" << m << " n=" << n << " (" << i << "," << j << ")";
        }
    }
}

}  // namespace
