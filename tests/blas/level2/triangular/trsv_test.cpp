// Triangular solve op(A)*x = b: residuals against a long-double evaluation for
// well-conditioned triangles, every letter combination in both cases, orders
// around the block size of 32 and the kernels' groupings, and positive and
// negative increments.
#include "blas/level2/triangular/tri_test_util.h"

using namespace trit;

namespace {

template <class T>
class TrsvTest : public ::testing::Test {};
using Types = ::testing::Types<float, double, c8, c16>;
TYPED_TEST_SUITE(TrsvTest, Types);

TYPED_TEST(TrsvTest, ResidualIsSmallAndOnlyTheTriangleIsRead) {
  using T = TypeParam;
  uint32_t seed = 100;
  for (const Letters &l : all_letters()) {
    const bool upper = upper_of(l), unit = unit_of(l);
    const int op = op_of<T>(l);
    for (int64_t n : {1, 2, 3, 4, 5, 7, 8, 9, 10, 17, 31, 32, 33, 63, 64, 65, 97}) {
      const int64_t lda = n + 2;
      // Off-diagonal entries of size up to 1/n keep the triangle well conditioned.
      const auto a = make_triangle<T>(n, lda, upper, unit, ++seed, 2.0 / static_cast<double>(n), 1.0, 2.0);
      const auto b = random_vec<T>(n, ++seed);
      for (int64_t inc : {1, -1, 3, -2}) {
        SCOPED_TRACE(describe(l, n, inc));
        auto xs = strided(b, inc);
        const nuo_int nn = n, ld = lda, ix = inc;
        Tr<T>::trsv(&l.uplo, &l.trans, &l.diag, &nn, api(a.data()), &ld, api(xs.data()), &ix, 1, 1, 1);
        for (int64_t i = 0; i < n; ++i) {
          LC r = -Tr<T>::L(b[static_cast<size_t>(i)]);
          long double m = mag(r);
          for (int64_t j = 0; j < n; ++j) {
            const LC e = op_elem(a, lda, upper, unit, op, i, j);
            const LC xv = Tr<T>::L(logical(xs, n, inc, j));
            r += e * xv;
            m += mag(e) * mag(xv);
          }
          ASSERT_TRUE(near(T{}, r, m, n, i)) << "residual";
        }
        ASSERT_TRUE(gaps_untouched(xs, n, inc));
      }
    }
  }
}

// A solve undoes the multiply: x := A^-1 (A x) returns x closely, through both
// drivers on one large triangle with a negative increment.
TYPED_TEST(TrsvTest, SolveUndoesMultiply) {
  using T = TypeParam;
  const int64_t n = 300;
  for (const Letters &l : {Letters{'U', 'N', 'N'}, Letters{'l', 'c', 'n'}, Letters{'L', 'T', 'U'}}) {
    const auto a = make_triangle<T>(n, n, upper_of(l), unit_of(l), 9, 2.0 / n, 1.0, 2.0);
    const auto x = random_vec<T>(n, 10);
    for (nuo_int inc : {1, -3}) {
      auto xs = strided(x, inc);
      const nuo_int nn = n;
      Tr<T>::trmv(&l.uplo, &l.trans, &l.diag, &nn, api(a.data()), &nn, api(xs.data()), &inc, 1, 1, 1);
      Tr<T>::trsv(&l.uplo, &l.trans, &l.diag, &nn, api(a.data()), &nn, api(xs.data()), &inc, 1, 1, 1);
      for (int64_t i = 0; i < n; ++i)
        ASSERT_TRUE(near(logical(xs, n, inc, i), Tr<T>::L(x[static_cast<size_t>(i)]), 4.0L, n, i))
            << describe(l, n, inc);
    }
  }
}

TYPED_TEST(TrsvTest, QuickReturns) {
  using T = TypeParam;
  const auto a = make_triangle<T>(4, 4, true, false, 3);
  auto x = random_vec<T>(4, 4);
  const auto x0 = x;
  const nuo_int zero = 0, neg = -5, ld = 4, inc = 1;
  Tr<T>::trsv("U", "N", "N", &zero, api(a.data()), &ld, api(x.data()), &inc, 1, 1, 1);
  // The unchecked drivers do nothing for a negative order.
  if constexpr (std::is_same_v<T, double>) {
    for (const char *u : {"U", "L"})
      for (const char *t : {"N", "T"}) nuo_blas_dtrsv_internal(u, t, "N", &neg, a.data(), &ld, x.data(), &inc);
  }
  for (size_t k = 0; k < x.size(); ++k) EXPECT_TRUE(same_bits(x[k], x0[k]));
}

// A real solve with "C" is the transposed solve, bit for bit.
TEST(TrsvReal, ConjugateLetterIsTranspose) {
  const int64_t n = 70;
  const auto a = make_triangle<double>(n, n, false, false, 21, 2.0 / n, 1.0, 2.0);
  const auto b = random_vec<double>(n, 22);
  auto x1 = b, x2 = b;
  const nuo_int nn = n, inc = 1;
  dtrsv("L", "C", "N", &nn, a.data(), &nn, x1.data(), &inc, 1, 1, 1);
  dtrsv("L", "T", "N", &nn, a.data(), &nn, x2.data(), &inc, 1, 1, 1);
  for (int64_t i = 0; i < n; ++i) EXPECT_TRUE(same_bits(x1[i], x2[i]));
}

}  // namespace
