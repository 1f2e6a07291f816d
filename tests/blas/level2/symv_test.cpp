// Symmetric and Hermitian matrix-vector multiply: both triangles with the
// other one full of NaN, orders around the four-column groups and the lane
// steps, increments -2..3, y off its 16-byte boundary, the alpha/beta rules,
// both mode-query answers; and the column-range products.
#include <gtest/gtest.h>

#include "blas/level2/l2_test_util.h"
#include "blas/level2/level2.h"
#include "nuo/nuo_blas2.h"
#include "service/test_hooks.h"

using namespace l2t;

namespace {

// These overloads give all four element types one by-value call, so the typed tests can pass
// literals and loop variables where the library wants pointers. The trailing 1 is the length of
// the uplo string.
void symv(const char *u, nuo_int n, float al, const float *a, nuo_int lda, const float *x, nuo_int ix,
          float be, float *y, nuo_int iy) {
  ssymv(u, &n, &al, a, &lda, x, &ix, &be, y, &iy, 1);
}
void symv(const char *u, nuo_int n, double al, const double *a, nuo_int lda, const double *x, nuo_int ix,
          double be, double *y, nuo_int iy) {
  dsymv_(u, &n, &al, a, &lda, x, &ix, &be, y, &iy, 1);
}
// Complex types go to the Hermitian routine, not a complex symmetric one, which is why full()
// conjugates the mirrored element.
void symv(const char *u, nuo_int n, c8 al, const c8 *a, nuo_int lda, const c8 *x, nuo_int ix, c8 be, c8 *y,
          nuo_int iy) {
  chemv(u, &n, api(&al), api(a), &lda, api(x), &ix, api(&be), api(y), &iy, 1);
}
void symv(const char *u, nuo_int n, c16 al, const c16 *a, nuo_int lda, const c16 *x, nuo_int ix, c16 be,
          c16 *y, nuo_int iy) {
  zhemv_(u, &n, api(&al), api(a), &lda, api(x), &ix, api(&be), api(y), &iy, 1);
}

// Element (i, j) of the full matrix from the stored triangle.
template <class T>
LC full(const std::vector<T> &a, int64_t lda, bool upper, int64_t i, int64_t j) {
  const bool stored = upper ? i <= j : i >= j;
  LC v = stored ? Tr<T>::L(a[i + j * lda]) : std::conj(Tr<T>::L(a[j + i * lda]));
  if (!stored && !Tr<T>::cplx) v = Tr<T>::L(a[j + i * lda]);
  // The diagonal's imaginary part has to be dropped here: sym_matrix stores NaN there, and one NaN
  // would spoil the whole reference sum.
  if (i == j) v = LC(v.real(), 0);
  return v;
}

// Stored triangle random, the other triangle NaN, Hermitian diagonals with a
// NaN imaginary part (never read).
template <class T>
std::vector<T> sym_matrix(int64_t n, int64_t lda, bool upper, uint32_t seed) {
  auto a = random_vec<T>(lda * n, seed);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < lda; ++i) {
      // Rows n to lda - 1 count as not stored, so the padding is NaN as well. With n = 2, lda = 4
      // and the upper triangle, column 0 keeps only row 0.
      const bool stored = i < n && (upper ? i <= j : i >= j);
      if (!stored) a[i + j * lda] = nan_value<T>();
    }
  if constexpr (Tr<T>::cplx)
    for (int64_t j = 0; j < n; ++j) a[j + j * lda].im = nan_value<T>().im;
  return a;
}

template <class T>
class Symv : public ::testing::Test {
 protected:
  NuoTestHooksReset reset_;

  // Makes one library call and checks each y element against a plain row-by-column sum in LC
  // arithmetic. The first off elements of ybuf only shift where y starts.
  void run(char uplo, int64_t n, int64_t incx, int64_t incy, T alpha, T beta, int off, uint32_t seed) {
    const bool upper = uplo == 'U' || uplo == 'u';
    // Two padding rows keep lda different from n, so a kernel that stepped columns by n would read
    // wrong elements or NaN.
    const int64_t lda = n + 2;
    auto a = sym_matrix<T>(n, lda, upper, seed);
    auto x = random_vec<T>(span(n, incx), seed + 1);
    auto ybuf = random_vec<T>(span(n, incy) + off, seed + 2);
    // The call overwrites y, and the reference still needs the old values for its beta term. The
    // copy includes the shift, hence the index off + pos(...) below.
    const auto y0 = ybuf;
    T *y = ybuf.data() + off;
    const char u[2] = {uplo, 0};
    symv(u, n, alpha, a.data(), lda, x.data(), incx, beta, y, incy);
    const LC al = Tr<T>::L(alpha), be = Tr<T>::L(beta);
    const bool beta0 = be == LC(0, 0);
    for (int64_t k = 0; k < n; ++k) {
      LC s = 0;
      long double sm = 0;
      for (int64_t i = 0; i < n; ++i) {
        const LC av = full(a, lda, upper, k, i), xv = Tr<T>::L(x[pos(i, n, incx)]);
        s += av * xv;
        // The tolerance scales with the sum of term magnitudes, not with the result, which may be
        // tiny after cancellation.
        sm += mag(av) * mag(xv);
      }
      const LC yold = Tr<T>::L(y0[off + pos(k, n, incy)]);
      const LC ref = al * s + (beta0 ? LC(0, 0) : be * yold);
      const long double mg = mag(al) * sm + (beta0 ? 0.0L : mag(be) * mag(yold));
      // A failed ASSERT returns from run() only; the calling test goes on with its next
      // combination.
      ASSERT_TRUE(near(y[pos(k, n, incy)], ref, mg, n, "y", k))
          << "uplo " << uplo << " n " << n << " incx " << incx << " incy " << incy << " off " << off;
    }
  }
};

using Types = ::testing::Types<float, double, c8, c16>;
TYPED_TEST_SUITE(Symv, Types);

TYPED_TEST(Symv, MatchesReferenceForBothTrianglesIncrementsAndModes) {
  using T = TypeParam;
  // With groups of four columns, 1 to 3 never fill a group, 4 and 8 leave no remainder, and 13 and
  // 34 leave one and two columns.
  const int64_t orders[] = {1, 2, 3, 4, 5, 6, 8, 9, 13, 21, 34};
  const int64_t incs[][2] = {{1, 1}, {2, 1}, {1, -1}, {-2, 3}, {-1, -1}};
  const T alpha = Tr<T>::make(0.75f, -0.375f);
  // Zero, exactly one and a general value, since the first two have rules of their own.
  const T betas[] = {Tr<T>::make(0, 0), Tr<T>::make(1, 0), Tr<T>::make(-0.5f, 0.25f)};
  uint32_t seed = 100;
  for (int mode : {1, 0}) {
    nuo_test_force_mode_query(1, mode);
    for (char u : {'U', 'u', 'L', 'l'})
      for (int64_t n : orders)
        for (auto &ic : incs)
          for (const T &be : betas) this->run(u, n, ic[0], ic[1], alpha, be, 0, seed++);
    // y at every offset from a 16-byte boundary (unit strides peel on y).
    for (char u : {'U', 'L'})
      for (int off = 1; off < 4; ++off)
        for (int64_t n : {9, 13, 34}) this->run(u, n, 1, 1, alpha, betas[2], off, seed++);
  }
}

TYPED_TEST(Symv, QuickReturnsAndBetaRules) {
  using T = TypeParam;
  using R = typename Tr<T>::R;
  const T nan = nan_value<T>();
  const T zero = Tr<T>::make(0, 0), one = Tr<T>::make(1, 0);
  for (int mode : {1, 0}) {
    nuo_test_force_mode_query(1, mode);
    std::vector<T> a(16, nan), x(4, nan), y(4, nan);
    symv("U", 0, one, a.data(), 1, x.data(), 1, zero, y.data(), 1);
    // With alpha zero and beta one, y must keep its bits. The check below also covers the n = 0
    // call before it, as both use the same y.
    symv("L", 4, zero, a.data(), 4, x.data(), 1, one, y.data(), 1);
    for (auto &v : y) ASSERT_TRUE(same_bits(v, nan));
    // Beta zero must store zeros, not scale: 0 * NaN would leave NaN in y.
    symv("L", 4, zero, a.data(), 4, x.data(), 1, zero, y.data(), 1);
    for (auto &v : y) ASSERT_TRUE(same_bits(v, zero));
    // beta exactly one never multiplies: an infinite y stays infinite.
    const R inf = std::numeric_limits<R>::infinity();
    // Each row of the product adds 4 * 0.5 * 1 = 2, and infinity plus 2 is still infinity. For
    // complex types, multiplying by (1, 0) would compute 0 * inf and turn the imaginary part into
    // NaN, which the check below would catch.
    std::vector<T> a2(16, Tr<T>::make(0.5f, 0)), x2(8, one), y2(8, Tr<T>::make(inf, 0));
    // The second pass reuses y2; elements 0 to 3 are still infinite after the first, and eight
    // elements are enough for stride 2, whose last index is 6.
    for (nuo_int inc : {1, 2}) {
      symv("U", 4, one, a2.data(), 4, x2.data(), inc, one, y2.data(), inc);
      for (int k = 0; k < 4; ++k) {
        const LC v = Tr<T>::L(y2[k * inc]);
        ASSERT_TRUE(std::isinf(v.real()) && v.imag() == 0);
      }
    }
  }
}

// Column-range products: ranges that split 1..n add up to the full product;
// rows a range cannot touch are left alone; init 0 accumulates.
template <class T>
void cols(const char *u, nuo_int n, nuo_int j1, nuo_int j2, T al, const T *a, nuo_int lda, const T *x,
          nuo_int init, T *y);
template <>
void cols<double>(const char *u, nuo_int n, nuo_int j1, nuo_int j2, double al, const double *a, nuo_int lda,
                  const double *x, nuo_int init, double *y) {
  nuo_blas_dsymv_cols(u, &n, &j1, &j2, &al, a, &lda, x, &init, y);
}
template <>
void cols<float>(const char *u, nuo_int n, nuo_int j1, nuo_int j2, float al, const float *a, nuo_int lda,
                 const float *x, nuo_int init, float *y) {
  nuo_blas_ssymv_cols_(u, &n, &j1, &j2, &al, a, &lda, x, &init, y);
}

template <class T>
class SymvCols : public ::testing::Test {};
using RealTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(SymvCols, RealTypes);

TYPED_TEST(SymvCols, RangesAddUpToTheFullProduct) {
  using T = TypeParam;
  const int64_t n = 15, lda = 17;
  const T alpha = 0.625f;
  for (bool upper : {true, false}) {
    auto a = sym_matrix<T>(n, lda, upper, 500);
    auto x = random_vec<T>(n, 501);
    const char *u = upper ? "U" : "L";
    // Split 0 makes the first range 1..0 and split 15 makes the second 16..15, so empty ranges are
    // covered at both ends.
    for (int64_t split : {0, 1, 2, 3, 4, 5, 7, 8, 11, 14, 15}) {
      // The NaN fill shows which rows were written: with init 1 a reached row is cleared before
      // anything is added, so it ends up finite.
      std::vector<T> y1(n, nan_value<T>()), y2(n, nan_value<T>());
      cols<T>(u, n, 1, split, alpha, a.data(), lda, x.data(), 1, y1.data());
      cols<T>(u, n, split + 1, n, alpha, a.data(), lda, x.data(), 1, y2.data());
      // Rows outside each range's reach keep their old contents (NaN here).
      for (int64_t i = 0; i < n; ++i) {
        // Upper columns 1..split hold rows up to split, while lower columns starting at 1 reach
        // down to row n. For split = 3 the first range writes rows 0 to 2 (upper) or all 15
        // (lower).
        const bool reach1 = upper ? i < split : true;
        const bool reach2 = upper ? true : i >= split;
        ASSERT_EQ(reach1, !std::isnan(y1[i])) << "split " << split << " i " << i;
        ASSERT_EQ(reach2, !std::isnan(y2[i])) << "split " << split << " i " << i;
      }
      // Accumulating the second range onto the first gives the full product.
      std::vector<T> acc(n);
      // Init 0 adds to what is already there, so rows the first range never reached must start
      // from zero instead of NaN.
      for (int64_t i = 0; i < n; ++i) acc[i] = std::isnan(y1[i]) ? T(0) : y1[i];
      cols<T>(u, n, split + 1, n, alpha, a.data(), lda, x.data(), 0, acc.data());
      for (int64_t k = 0; k < n; ++k) {
        LC s = 0;
        long double sm = 0;
        for (int64_t i = 0; i < n; ++i) {
          const LC av = full(a, lda, upper, k, i), xv = Tr<T>::L(x[i]);
          s += av * xv;
          sm += mag(av) * mag(xv);
        }
        const LC ref = Tr<T>::L(alpha) * s;
        ASSERT_TRUE(near(acc[k], ref, 0.625L * sm, n, "y", k)) << "split " << split;
        // Adding two separately cleared results checks the split without relying on the
        // accumulating mode.
        const T sum = (std::isnan(y1[k]) ? T(0) : y1[k]) + (std::isnan(y2[k]) ? T(0) : y2[k]);
        ASSERT_TRUE(near(sum, ref, 0.625L * sm, n, "sum", k)) << "split " << split;
      }
    }
  }
}

TEST(SymvCols, SingleDiagonalAndEmptyRange) {
  const nuo_int n = 5, lda = 5;
  auto a = sym_matrix<double>(n, lda, true, 600);
  auto x = random_vec<double>(n, 601);
  std::vector<double> y(n, 9.0);
  cols<double>("U", n, 1, 1, 2.0, a.data(), lda, x.data(), 1, y.data());
  // Exact comparison works because scaling by 2 does not round, so it makes no difference where
  // alpha is applied.
  EXPECT_EQ(y[0], 2.0 * x[0] * a[0] + 2.0 * 0.0);
  for (int i = 1; i < n; ++i) EXPECT_EQ(y[i], 9.0);
  // An empty range only clears: upper rows 1..j2, lower rows j1..n.
  std::vector<double> y2(n, 9.0);
  // Here j1 = 4 and j2 = 3: the upper form clears rows 1..3, indices 0 to 2, and the lower form
  // below clears rows 4..5, indices 3 and 4.
  cols<double>("U", n, 4, 3, 2.0, a.data(), lda, x.data(), 1, y2.data());
  for (int i = 0; i < n; ++i) EXPECT_EQ(y2[i], i < 3 ? 0.0 : 9.0);
  std::vector<double> y3(n, 9.0);
  cols<double>("L", n, 4, 3, 2.0, a.data(), lda, x.data(), 1, y3.data());
  for (int i = 0; i < n; ++i) EXPECT_EQ(y3[i], i >= 3 ? 0.0 : 9.0);
}

}  // namespace
