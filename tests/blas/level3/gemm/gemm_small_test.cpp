// Small unpacked multiplies: all operation pairs against the long-double
// reference, beta and depth edge cases, and the summation orders the complex
// members fix.
#include <gtest/gtest.h>

#include <cmath>

#include "gemm_test_util.h"

using namespace gemm_test;

namespace {

template <class T>
class SmallMultiply : public ::testing::Test {};
using Precisions = ::testing::Types<double, float, nuo_complex16, nuo_complex8>;
TYPED_TEST_SUITE(SmallMultiply, Precisions);

// Walks 36 letter pairs for complex types and 16 for real ones, each with all sizes and three
// betas. Every case is filled from the one generator, so changing a loop changes the data of all
// cases after it.
TYPED_TEST(SmallMultiply, OperationPairsMatchReference) {
  using T = TypeParam;
  std::mt19937 g(51);
  // Lower case letters are included to check that case does not matter. The reference treats R
  // like C, as a conjugated transpose.
  const char *letters = Prec<T>::complex ? "NTCntR" : "NTCn";
  for (const char *pa = letters; *pa; ++pa)
    for (const char *pb = letters; *pb; ++pb)
      for (int64_t m : {1, 2, 3, 9})
        for (int64_t n : {1, 2, 3})
          for (int64_t k : {0, 1, 2, 3, 4, 5, 8, 9, 12, 19})
            for (int bcase = 0; bcase < 3; ++bcase) {
              const char ta = *pa, tb = *pb;
              // Padding makes each leading dimension larger than the stored row count, so code
              // that confuses the two reads wrong elements. It also keeps lda and ldb positive
              // when k is 0.
              const int64_t lda = (is_n(ta) ? m : k) + 1, ldb = (is_n(tb) ? k : n) + 2, ldc = m + 3;
              auto a = random_matrix<T>(lda * (is_n(ta) ? k : m), g);
              auto b = random_matrix<T>(ldb * (is_n(tb) ? n : k), g);
              auto c = random_matrix<T>(ldc * n, g);
              const T alpha = make<T>(0.1, 0.7);
              // For real types make() drops the imaginary part, so the third beta is plain -0.5.
              const T beta = bcase == 0 ? make<T>(0) : bcase == 1 ? make<T>(1) : make<T>(-0.5, 2);
              // Beta zero must not read C: computing 0*NaN would leave NaN in the block, which
              // matches() rejects. Only the m x n block is filled; the three padding rows keep
              // their random values.
              if (bcase == 0)
                for (int64_t j = 0; j < n; ++j)
                  for (int64_t i = 0; i < m; ++i) c[size_t(i + j * ldc)] = nan_value<T>();
              std::vector<LC> ref;
              std::vector<long double> bound;
              // Must run before the call under test, because beta*C needs the values that the call
              // overwrites.
              reference(ta, tb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc, ref, bound);
              const auto c_old = c;
              const char tas[2] = {ta, 0}, tbs[2] = {tb, 0};
              Prec<T>::small(tas, tbs, &m, &n, &k, &alpha, a.data(), &lda, b.data(), &ldb, &beta,
                             c.data(), &ldc);
              ASSERT_TRUE(matches(c, c_old, m, n, k, ldc, ref, bound))
                  << Prec<T>::name << " " << ta << tb << " m=" << m << " n=" << n << " k=" << k
                  << " beta case " << bcase;
            }
}

// C is a 4 x 4 block with alpha and beta both zero, so a call that ignored the empty size would
// overwrite C with zeros and the bit comparison would show it.
TYPED_TEST(SmallMultiply, NonPositiveSizesTouchNothing) {
  using T = TypeParam;
  std::mt19937 g(52);
  auto a = random_matrix<T>(16, g), b = random_matrix<T>(16, g), c = random_matrix<T>(16, g);
  const auto c0 = c;
  const T zero = make<T>(0);
  int64_t four = 4, none = 0, neg = -1;
  for (const char *ta : {"N", "T"}) {
    Prec<T>::small(ta, "N", &none, &four, &four, &zero, a.data(), &four, b.data(), &four, &zero,
                   c.data(), &four);
    // A negative n must return as quietly as m = 0 does above.
    Prec<T>::small(ta, "N", &four, &neg, &four, &zero, a.data(), &four, b.data(), &four, &zero,
                   c.data(), &four);
  }
  for (size_t i = 0; i < c.size(); ++i) EXPECT_TRUE(same_bits(c[i], c0[i]));
}

TEST(SmallMultiplyReal, DepthZeroAndAlphaPlacement) {
  // k = 0, transa N, beta 2: C doubles; dot form: C*beta + 0*alpha.
  std::vector<double> a(4, 1), b(4, 1), c = {1, 2, 3, 4};
  int64_t two = 2, zero = 0;
  const double alpha = 3, beta = 2;
  // The calls share c, so the second starts from the first one's result: 1 becomes 2 here and 4
  // below. With k = 0 alpha has nothing to multiply.
  nuo_blas_dgemm_small("n", "N", &two, &two, &zero, &alpha, a.data(), &two, b.data(), &two, &beta,
                       c.data(), &two);
  EXPECT_EQ(c, (std::vector<double>{2, 4, 6, 8}));
  // For real data C means a plain transpose, which selects the dot form.
  nuo_blas_dgemm_small("C", "N", &two, &two, &zero, &alpha, a.data(), &two, b.data(), &two, &beta,
                       c.data(), &two);
  EXPECT_EQ(c, (std::vector<double>{4, 8, 12, 16}));
  // Update form rounds alpha*B first; dot form multiplies the finished sum.
  std::vector<double> x = {0.1, 0.7, 1.3}, y = {0.3, 0.9, 1.7};
  int64_t one = 1, three = 3;
  const double al = 0.1, z = 0;
  double cu = 0, cd = 0;
  // The same three numbers in x serve as a 1 x 3 row here (lda 1) and as a 3 x 1 column transposed
  // in the next call (lda 3), so only the order of rounding can make cu and cd differ.
  nuo_blas_dgemm_small("N", "N", &one, &one, &three, &al, x.data(), &one, y.data(), &three, &z, &cu, &one);
  nuo_blas_dgemm_small("T", "N", &one, &one, &three, &al, x.data(), &three, y.data(), &three, &z, &cd, &one);
  double want_u = 0;
  for (int l = 0; l < 3; ++l) want_u = want_u + x[size_t(l)] * (al * y[size_t(l)]);
  double s = 0;
  for (int l = 0; l < 3; ++l) s = s + x[size_t(l)] * y[size_t(l)];
  // Exact equality is intended: a tolerance would accept either placement of alpha.
  EXPECT_EQ(cu, want_u);
  EXPECT_EQ(cd, al * s);
}

// Complex arithmetic of the library's convention, in the element precision.
template <class R>
struct Cplx {
  R re, im;
};
// The four products are stored in R before they are combined, so float operands round as float.
// Infinities get no special treatment, so inf*0 gives NaN.
template <class R>
Cplx<R> cm(Cplx<R> x, Cplx<R> y) {
  const R a = x.re * y.re, b = x.im * y.im, c = x.re * y.im, d = x.im * y.re;
  return {R(a - b), R(c + d)};
}
template <class R>
Cplx<R> ca(Cplx<R> x, Cplx<R> y) {
  return {R(x.re + y.re), R(x.im + y.im)};
}
// R defaults to the component type of T, so callers can pass a library complex value without
// naming the precision.
template <class T, class R = typename Prec<T>::R>
Cplx<R> cx(const T &v) {
  return {v.real, v.imag};
}

// Beta is one, so the old C enters the sum unscaled as its first operand. The comparison is exact,
// which makes the grouping of the eight terms part of what is tested.
TEST(SmallMultiplyComplexOrder, DoubleUpdateFormBlockOfEight) {
  // transa N, k = 8: ((((C + p0) + p1) + p2) + p3) + (((p4 + p5) + p6) + p7).
  std::mt19937 g(53);
  int64_t m = 3, n = 2, k = 8;
  auto a = random_matrix<nuo_complex16>(m * k, g), b = random_matrix<nuo_complex16>(k * n, g);
  auto c = random_matrix<nuo_complex16>(m * n, g);
  const auto c0 = c;
  const nuo_complex16 alpha = {0.5, 0.25}, beta = {1, 0};
  nuo_blas_zgemm_small("N", "N", &m, &n, &k, &alpha, a.data(), &m, b.data(), &k, &beta, c.data(), &m);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < m; ++i) {
      Cplx<double> p[8];
      // Alpha multiplies the element of B first and the result then multiplies A; another
      // association could round differently.
      for (int l = 0; l < 8; ++l)
        p[l] = cm(cm(cx(alpha), cx(b[size_t(l + j * k)])), cx(a[size_t(i + l * m)]));
      Cplx<double> s = cx(c0[size_t(i + j * m)]);
      for (int l = 0; l < 4; ++l) s = ca(s, p[l]);
      // The last four terms are summed on their own and join s in one addition. Adding them to s
      // one by one could change the last bits.
      const Cplx<double> q = ca(ca(ca(p[4], p[5]), p[6]), p[7]);
      s = ca(s, q);
      EXPECT_EQ(c[size_t(i + j * m)].real, s.re);
      EXPECT_EQ(c[size_t(i + j * m)].imag, s.im);
    }
}

TEST(SmallMultiplyComplexOrder, DotFormPartialSums) {
  std::mt19937 g(54);
  // Single complex, a pair of rows: even/odd sums over l < 4*floor(k/4).
  {
    // With k = 6 the paired loop covers l = 0 to 3, giving e = t0 + t2 and o = t1 + t3; terms 4
    // and 5 are then added singly to e + o.
    int64_t m = 2, n = 1, k = 6;
    auto a = random_matrix<nuo_complex8>(k * m, g), b = random_matrix<nuo_complex8>(k * n, g);
    std::vector<nuo_complex8> c(2);
    const nuo_complex8 one = {1, 0}, zero = {0, 0};
    nuo_blas_cgemm_small("T", "N", &m, &n, &k, &one, a.data(), &k, b.data(), &k, &zero, c.data(), &m);
    for (int64_t i = 0; i < 2; ++i) {
      // A is stored k x m for the transposed call, so row i of op(A) is stored column i.
      auto term = [&](int64_t l) { return cm(cx(a[size_t(l + i * k)]), cx(b[size_t(l)])); };
      Cplx<float> e = {0, 0}, o = {0, 0};
      for (int64_t l = 0; l < 4; l += 2) {
        e = ca(e, term(l));
        o = ca(o, term(l + 1));
      }
      Cplx<float> s = ca(e, o);
      s = ca(ca(s, term(4)), term(5));
      // Alpha is applied once, to the finished sum, even though it is one here.
      s = cm(cx(one), s);
      EXPECT_EQ(c[size_t(i)].real, s.re);
      EXPECT_EQ(c[size_t(i)].imag, s.im);
    }
  }
  // Single complex, last row, conjugate: even/odd over 8, a second pair, one last term.
  {
    // Here k = 11 splits as 8 + 2 + 1: terms 0 to 7 in the even/odd loop, 8 and 9 as the second
    // pair, 10 alone.
    int64_t m = 1, n = 1, k = 11;
    auto a = random_matrix<nuo_complex8>(k, g), b = random_matrix<nuo_complex8>(k, g);
    nuo_complex8 c = {0, 0};
    const nuo_complex8 one = {1, 0}, zero = {0, 0};
    nuo_blas_cgemm_small("C", "N", &m, &n, &k, &one, a.data(), &k, b.data(), &k, &zero, &c, &m);
    auto term = [&](int64_t l) {
      Cplx<float> x = cx(a[size_t(l)]);
      // The letter C conjugates A before the product, so the sign flips on A's element and not on
      // the result.
      x.im = -x.im;
      return cm(x, cx(b[size_t(l)]));
    };
    Cplx<float> e = {0, 0}, o = {0, 0};
    for (int64_t l = 0; l < 8; l += 2) {
      e = ca(e, term(l));
      o = ca(o, term(l + 1));
    }
    Cplx<float> s = ca(e, o);
    // The sum so far continues in the even part while the odd part restarts from zero, giving (s +
    // t8) + (0 + t9).
    e = ca(s, term(8));
    o = ca(Cplx<float>{0, 0}, term(9));
    s = ca(e, o);
    s = ca(s, term(10));
    s = cm(cx(one), s);
    EXPECT_EQ(c.real, s.re);
    EXPECT_EQ(c.imag, s.im);
  }
  // Double complex, last row, transa T: four partial sums by l mod 4.
  {
    // With k = 6 each of the four partial sums receives one term, and terms 4 and 5 are added
    // after the four have been joined from left to right.
    int64_t m = 1, n = 1, k = 6;
    auto a = random_matrix<nuo_complex16>(k, g), b = random_matrix<nuo_complex16>(k, g);
    nuo_complex16 c = {0, 0};
    const nuo_complex16 one = {1, 0}, zero = {0, 0};
    nuo_blas_zgemm_small("T", "N", &m, &n, &k, &one, a.data(), &k, b.data(), &k, &zero, &c, &m);
    auto term = [&](int64_t l) { return cm(cx(a[size_t(l)]), cx(b[size_t(l)])); };
    Cplx<double> p[4];
    for (int q = 0; q < 4; ++q) p[q] = ca(Cplx<double>{0, 0}, term(q));
    Cplx<double> s = ca(ca(ca(p[0], p[1]), p[2]), p[3]);
    s = ca(ca(s, term(4)), term(5));
    s = cm(cx(one), s);
    EXPECT_EQ(c.real, s.re);
    EXPECT_EQ(c.imag, s.im);
  }
}

TEST(SmallMultiplyComplexOrder, BetaOneWithInfiniteImaginaryPart) {
  // k = 0: transa N leaves C untouched; transa T multiplies it by the unit.
  nuo_complex16 c = {1, INFINITY}, a = {1, 1}, b = {1, 1};
  const nuo_complex16 one = {1, 0};
  int64_t u = 1, zero = 0;
  // Beta one must skip the scaling altogether, so (1, inf) survives and the next call starts from
  // the same C.
  nuo_blas_zgemm_small("N", "N", &u, &u, &zero, &one, &a, &u, &b, &u, &one, &c, &u);
  EXPECT_EQ(c.real, 1);
  EXPECT_TRUE(std::isinf(c.imag));
  nuo_blas_zgemm_small("T", "N", &u, &u, &zero, &one, &a, &u, &b, &u, &one, &c, &u);
  // The full complex product gives the real part 1*1 - inf*0, which is NaN. A shortcut for beta
  // one in the dot form would leave 1 here and fail.
  EXPECT_TRUE(std::isnan(c.real));
}

}  // namespace
