// Rank-1 and rank-2 updates: the symmetric and Hermitian triangle updates, the
// general updates and the column-panel updates against a long-double
// reference, with increments -2..3, the other triangle full of NaN (never
// touched), zero columns, both mode-query answers and the fixed diagonal forms.
#include <gtest/gtest.h>

#include <algorithm>

#include "blas/level2/l2_test_util.h"
#include "blas/level2/level2.h"
#include "nuo/nuo_blas2.h"
#include "service/test_hooks.h"

using namespace l2t;

namespace {

// ---- uniform callers ------------------------------------------------------------
void syr(const char *u, nuo_int n, float al, const float *x, nuo_int ix, float *a, nuo_int lda) {
  // BLAS routines take their arguments by address, so the by-value parameters give the tests
  // something addressable. The trailing 1 is the hidden Fortran length of the string u, of which
  // one character counts.
  ssyr(u, &n, &al, x, &ix, a, &lda, 1);
}
// The overloads let a typed test write one call and have the element type pick the routine. Single
// precision goes through the plain symbol names and double precision through those with a trailing
// underscore, so both spellings are exercised.
void syr(const char *u, nuo_int n, double al, const double *x, nuo_int ix, double *a, nuo_int lda) {
  dsyr_(u, &n, &al, x, &ix, a, &lda, 1);
}
// For complex elements the same name means the Hermitian update. Alpha stays real here, because a
// complex factor on x*x^H would give the diagonal an imaginary part.
void syr(const char *u, nuo_int n, float al, const c8 *x, nuo_int ix, c8 *a, nuo_int lda) {
  cher(u, &n, &al, api(x), &ix, api(a), &lda, 1);
}
void syr(const char *u, nuo_int n, double al, const c16 *x, nuo_int ix, c16 *a, nuo_int lda) {
  zher_(u, &n, &al, api(x), &ix, api(a), &lda, 1);
}
void syr2(const char *u, nuo_int n, float al, const float *x, nuo_int ix, const float *y, nuo_int iy,
          float *a, nuo_int lda) {
  ssyr2(u, &n, &al, x, &ix, y, &iy, a, &lda, 1);
}
void syr2(const char *u, nuo_int n, double al, const double *x, nuo_int ix, const double *y, nuo_int iy,
          double *a, nuo_int lda) {
  dsyr2_(u, &n, &al, x, &ix, y, &iy, a, &lda, 1);
}
// Unlike the rank-one form, alpha is complex here: the second term uses its conjugate, which keeps
// the sum Hermitian.
void syr2(const char *u, nuo_int n, c8 al, const c8 *x, nuo_int ix, const c8 *y, nuo_int iy, c8 *a,
          nuo_int lda) {
  cher2(u, &n, api(&al), api(x), &ix, api(y), &iy, api(a), &lda, 1);
}
void syr2(const char *u, nuo_int n, c16 al, const c16 *x, nuo_int ix, const c16 *y, nuo_int iy, c16 *a,
          nuo_int lda) {
  zher2_(u, &n, api(&al), api(x), &ix, api(y), &iy, api(a), &lda, 1);
}
// Conjugating a real y changes nothing, so both values of c lead to the same routine; the
// parameter keeps the signature uniform for the typed test.
void ger(bool c, nuo_int m, nuo_int n, float al, const float *x, nuo_int ix, const float *y, nuo_int iy,
         float *a, nuo_int lda) {
  sger(&m, &n, &al, x, &ix, y, &iy, a, &lda);
}
void ger(bool c, nuo_int m, nuo_int n, double al, const double *x, nuo_int ix, const double *y, nuo_int iy,
         double *a, nuo_int lda) {
  dger_(&m, &n, &al, x, &ix, y, &iy, a, &lda);
}
// c selects the form that conjugates y (cgerc) or the one that takes it as stored (cgeru).
void ger(bool c, nuo_int m, nuo_int n, c8 al, const c8 *x, nuo_int ix, const c8 *y, nuo_int iy, c8 *a,
         nuo_int lda) {
  (c ? cgerc : cgeru)(&m, &n, api(&al), api(x), &ix, api(y), &iy, api(a), &lda);
}
void ger(bool c, nuo_int m, nuo_int n, c16 al, const c16 *x, nuo_int ix, const c16 *y, nuo_int iy, c16 *a,
         nuo_int lda) {
  (c ? zgerc_ : zgeru_)(&m, &n, api(&al), api(x), &ix, api(y), &iy, api(a), &lda);
}

// Real scalar type belonging to T, needed because syr takes a real alpha even when the matrix is
// complex.
template <class T>
using RealOf = typename Tr<T>::R;

// Matrix with NaN outside the triangle (and in Hermitian diagonal imaginary parts).
template <class T>
std::vector<T> tri_matrix(int64_t n, int64_t lda, bool upper, uint32_t seed) {
  auto a = random_vec<T>(lda * n, seed);
  // Rows n to lda-1 are padding and become NaN too. With n = 2, lda = 3 and upper, column 0 keeps
  // row 0 and column 1 keeps rows 0 and 1; the other three elements are NaN.
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < lda; ++i)
      if (!(i < n && (upper ? i <= j : i >= j))) a[i + j * lda] = nan_value<T>();
  // A Hermitian update has to ignore the stored imaginary part of the diagonal. If it were added
  // in, the NaN would survive and fail the exact zero test in check_tri.
  if constexpr (Tr<T>::cplx)
    for (int64_t j = 0; j < n; ++j) a[j + j * lda].im = nan_value<T>().im;
  return a;
}

// Compares the stored triangle with ref(i, j, &magnitude); the rest must keep
// its bits.
template <class T, class Ref>
void check_tri(const std::vector<T> &got, const std::vector<T> &old, int64_t n, int64_t lda, bool upper,
               Ref ref, const std::string &what) {
  // A failed ASSERT returns from this function only, so the calling test still goes on to its next
  // case.
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < lda; ++i) {
      const size_t p = static_cast<size_t>(i + j * lda);
      if (i < n && (upper ? i <= j : i >= j)) {
        // ref fills mg through the reference, so it has to run before near receives the magnitude.
        // The magnitude sums the sizes of the terms, which still says something about rounding
        // when the terms cancel and the result itself is tiny.
        long double mg = 0;
        const LC r = ref(i, j, mg);
        ASSERT_TRUE(near(got[p], r, mg, 4, "A", p)) << what;
        // The imaginary part of a Hermitian diagonal must be exactly zero; being within the
        // rounding tolerance is not enough.
        if (Tr<T>::cplx && i == j) {
          ASSERT_EQ(Tr<T>::L(got[p]).imag(), 0.0L) << what;
        }
      } else {
        // Bits are compared because these elements hold NaN, which is unequal to itself under ==.
        // This branch covers the opposite triangle and the padding rows.
        ASSERT_TRUE(same_bits(got[p], old[p])) << what << " outside element " << p;
      }
    }
}

template <class T>
class Rank : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so this object lives for exactly one test. The
  // test bodies that force the mode do not undo it themselves.
  NuoTestHooksReset reset_;
};
using Types = ::testing::Types<float, double, c8, c16>;
TYPED_TEST_SUITE(Rank, Types);

// Odd and even orders are mixed, and 9 and 17 lie one past a multiple of eight, so loops that work
// on groups of columns or rows also meet leftovers.
const int64_t kOrders[] = {1, 2, 3, 4, 5, 8, 9, 17};
// Pairs of incx and incy. The rank-one triangle test uses just the first of each pair, so its
// increments are 1, 1, -1, -2 and 3.
const int64_t kIncs[][2] = {{1, 1}, {1, 2}, {-1, 1}, {-2, 3}, {3, -1}};

TYPED_TEST(Rank, SymmetricAndHermitianRankOne) {
  using T = TypeParam;
  using R = RealOf<T>;
  // -0.75 is exact in both float and double, so widening alpha for the reference brings in no
  // rounding of its own.
  const R alpha = static_cast<R>(-0.75);
  uint32_t seed = 1000;
  for (char u : {'U', 'u', 'L', 'l'})
    for (int64_t n : kOrders)
      for (auto &ic : kIncs) {
        const bool upper = u == 'U' || u == 'u';
        // The leading dimension is one larger than the order, which gives each column a padding
        // row where a stray write would show.
        const int64_t lda = n + 1, inc = ic[0];
        auto a = tri_matrix<T>(n, lda, upper, seed++);
        auto x = random_vec<T>(span(n, inc), seed++);
        // pos turns a logical index into a storage slot, so this clears the second logical entry
        // whatever the sign of the increment.
        if (n > 2) x[pos(1, n, inc)] = Tr<T>::make(0, 0);  // a column left alone
        const auto a0 = a;
        const char us[2] = {u, 0};
        syr(us, n, alpha, x.data(), inc, a.data(), lda);
        check_tri(a, a0, n, lda, upper,
                  [&](int64_t i, int64_t j, long double &mg) {
                    const LC xi = Tr<T>::L(x[pos(i, n, inc)]), xj = Tr<T>::L(x[pos(j, n, inc)]);
                    LC old = Tr<T>::L(a0[i + j * lda]);
                    // The stored imaginary part is NaN for complex types, so the reference drops
                    // it just as the routine must. For real types this changes nothing.
                    if (i == j) old = LC(old.real(), 0);
                    // One formula serves the symmetric and Hermitian cases, since the conjugate of
                    // a real value is the value itself. On the diagonal, xi times its conjugate is
                    // real, so the expected imaginary part is zero.
                    const LC term = static_cast<long double>(alpha) * xi * std::conj(xj);
                    mg = mag(old) + std::abs(static_cast<long double>(alpha)) * mag(xi) * mag(xj);
                    return old + term;
                  },
                  std::string("syr ") + u + " n " + std::to_string(n) + " inc " + std::to_string(inc));
      }
}

TYPED_TEST(Rank, SymmetricAndHermitianRankTwoInBothModes) {
  using T = TypeParam;
  // The nonzero imaginary part makes alpha differ from its conjugate for complex types, so
  // swapping the two in the update would change the result.
  const T alpha = Tr<T>::make(0.625f, 0.25f);
  uint32_t seed = 2000;
  for (int mode : {1, 0}) {
    nuo_test_force_mode_query(1, mode);
    for (char u : {'U', 'u', 'L', 'l'})
      for (int64_t n : kOrders)
        for (auto &ic : kIncs)
          for (int off : {0, 1}) {
            const bool upper = u == 'U' || u == 'u';
            // lda grows with off, so the spacing of the columns changes together with the start:
            // order 4 gives lda 5 with off 0 and lda 6 with off 1.
            const int64_t lda = n + 1 + off;
            // The matrix starts `off` elements past an aligned address.
            auto a = tri_matrix<T>(n, lda, upper, seed++);
            // The extra element leaves room for the shift: with off = 1 the matrix occupies slots
            // 1 to a.size().
            std::vector<T> abuf(a.size() + 1);
            std::copy(a.begin(), a.end(), abuf.begin() + off);
            auto x = random_vec<T>(span(n, ic[0]), seed++);
            auto y = random_vec<T>(span(n, ic[1]), seed++);
            if (n > 3) {
              x[pos(2, n, ic[0])] = y[pos(2, n, ic[1])] = Tr<T>::make(0, 0);  // inactive column
              // With x(1) = 0 and y(1) nonzero, the first column still receives
              // alpha*x*conj(y(1)). A routine may therefore skip a column only when both entries
              // are zero, as they are for logical index 2 above.
              x[pos(0, n, ic[0])] = Tr<T>::make(0, 0);                        // only y(1) nonzero
            }
            // a itself is not passed to the routine, so it still holds the input here; the result
            // is copied back into it afterwards so that check_tri can index from 0.
            const std::vector<T> a0 = a;
            const char us[2] = {u, 0};
            syr2(us, n, alpha, x.data(), ic[0], y.data(), ic[1], abuf.data() + off, lda);
            std::copy(abuf.begin() + off, abuf.begin() + off + static_cast<int64_t>(a.size()), a.begin());
            const LC al = Tr<T>::L(alpha);
            check_tri(a, a0, n, lda, upper,
                      [&](int64_t i, int64_t j, long double &mg) {
                        const LC xi = Tr<T>::L(x[pos(i, n, ic[0])]), xj = Tr<T>::L(x[pos(j, n, ic[0])]);
                        const LC yi = Tr<T>::L(y[pos(i, n, ic[1])]), yj = Tr<T>::L(y[pos(j, n, ic[1])]);
                        LC old = Tr<T>::L(a0[i + j * lda]);
                        if (i == j) old = LC(old.real(), 0);
                        // On the diagonal the two products are conjugates of each other, so their
                        // sum is twice the real part of the first and its imaginary part vanishes.
                        const LC t = al * xi * std::conj(yj) + std::conj(al) * yi * std::conj(xj);
                        mg = mag(old) + mag(al) * (mag(xi) * mag(yj) + mag(yi) * mag(xj));
                        return old + t;
                      },
                      std::string("syr2 ") + u + " n " + std::to_string(n) + " mode " + std::to_string(mode));
          }
  }
}

TYPED_TEST(Rank, GeneralRankOne) {
  using T = TypeParam;
  const T alpha = Tr<T>::make(-1.25f, 0.5f);
  uint32_t seed = 3000;
  // 513 and 1025 are one row past one and two blocks of 512, so a path that works in such blocks
  // ends with a single leftover row.
  const int64_t sizes[][2] = {{1, 1}, {3, 2}, {9, 5}, {2, 7}, {17, 6}, {513, 3}, {1025, 2}};
  for (bool conjugate : {false, true})
    for (auto &sz : sizes)
      for (auto &ic : kIncs) {
        const int64_t m = sz[0], n = sz[1], lda = m + 2;
        auto a = random_vec<T>(lda * n, seed++);
        auto x = random_vec<T>(span(m, ic[0]), seed++);
        auto y = random_vec<T>(span(n, ic[1]), seed++);
        const auto a0 = a;
        ger(conjugate, m, n, alpha, x.data(), ic[0], y.data(), ic[1], a.data(), lda);
        const LC al = Tr<T>::L(alpha);
        for (int64_t j = 0; j < n; ++j)
          for (int64_t i = 0; i < lda; ++i) {
            const size_t p = static_cast<size_t>(i + j * lda);
            // The two padding rows below row m must keep their bits.
            if (i >= m) {
              ASSERT_TRUE(same_bits(a[p], a0[p]));
              continue;
            }
            const LC xi = Tr<T>::L(x[pos(i, m, ic[0])]);
            LC yj = Tr<T>::L(y[pos(j, n, ic[1])]);
            // Only y is conjugated, never x or alpha. For real types this leaves the value as it
            // was, so both passes expect the same result.
            if (conjugate) yj = std::conj(yj);
            const LC old = Tr<T>::L(a0[p]);
            ASSERT_TRUE(near(a[p], old + al * xi * yj, mag(old) + mag(al) * mag(xi) * mag(yj), 4, "A", p))
                << "m " << m << " n " << n << " incx " << ic[0] << " incy " << ic[1];
          }
      }
}

TYPED_TEST(Rank, ZeroAlphaAndZeroOrderTouchNothing) {
  using T = TypeParam;
  using R = RealOf<T>;
  // x is NaN throughout, so an update that went ahead despite a zero alpha would work on NaN
  // operands.
  const T nan = nan_value<T>();
  for (int mode : {1, 0}) {
    nuo_test_force_mode_query(1, mode);
    std::vector<T> a(9, nan), x(3, nan);
    auto a_old = a;
    // Negative zero compares equal to zero, so it must take the same early exit; a test on the
    // bits of alpha would miss it.
    syr("U", 3, static_cast<R>(-0.0), x.data(), 1, a.data(), 3);
    syr2("L", 3, Tr<T>::make(-0.0f, 0.0f), x.data(), 1, x.data(), 1, a.data(), 3);
    // With order 0 the smallest legal leading dimension is 1, so alpha can be nonzero and the call
    // is still valid.
    syr2("L", 0, Tr<T>::make(1, 0), x.data(), 1, x.data(), 1, a.data(), 1);
    ger(true, 3, 3, Tr<T>::make(0, -0.0f), x.data(), 1, x.data(), 1, a.data(), 3);
    ger(false, 0, 3, Tr<T>::make(1, 0), x.data(), 1, x.data(), 1, a.data(), 1);
    for (size_t k = 0; k < a.size(); ++k) ASSERT_TRUE(same_bits(a[k], a_old[k]));
  }
}

// ---- fixed forms and zero-column rules ------------------------------------------------

TEST(Rank2Fixed, LowerOddOrderDiagonalForms) {
  // Plain TEST cases have no fixture, so the reset object is held locally for the length of the
  // test.
  NuoTestHooksReset reset;
  for (int mode : {1, 0}) {
    nuo_test_force_mode_query(1, mode);
    std::vector<double> a(9, 0.0);
    const double x[3] = {1, 2, 3}, y[3] = {1, 1, 1};
    syr2("L", 3, 0.5, x, 1, y, 1, a.data(), 3);
    // With y all ones and alpha 0.5, element (i, j) is 0.5*(x(i) + x(j)): the entry in row 2 of
    // column 1 is 0.5*(2 + 1) = 1.5, and each diagonal entry equals x(j). These values are exact
    // in binary, so EXPECT_EQ is valid. The zeros above the diagonal must remain.
    const double want[9] = {1, 1.5, 2, 0, 2, 2.5, 0, 0, 3};
    for (int k = 0; k < 9; ++k) EXPECT_EQ(a[k], want[k]) << "mode " << mode << " k " << k;
  }
  // The two variants multiply 2, alpha, x(n) and y(n) in different orders.
  const double al = 0.1, xv = 0.3, yv = 0.7, a0 = 0.9;
  for (int mode : {1, 0}) {
    nuo_test_force_mode_query(1, mode);
    double a = a0;
    syr2("L", 1, al, &xv, 1, &yv, 1, &a, 1);
    // Mode 1 doubles alpha first, mode 0 multiplies by alpha last. The factors are not exact in
    // binary, so the order can change the last bit; comparing exactly ties each mode to its own
    // order. Rearranging the products in a kernel can break this.
    const double want = mode == 1 ? a0 + ((2.0 * al) * xv) * yv : a0 + ((2.0 * xv) * yv) * al;
    EXPECT_EQ(a, want) << "mode " << mode;
  }
  nuo_test_force_mode_query(0, 0);
}

TEST(RankFixed, HermitianDiagonalsAndZeroColumns) {
  // cher: x(j) = 0 keeps the column, but the diagonal's imaginary part becomes 0.
  std::vector<c8> a = {{3, 5}, {7, 7}, {9, 9}, {4, 4}};
  const c8 x[2] = {{0, 0}, {1, 1}};
  // Storage is by column, so a[0] and a[3] are the diagonal, a[1] lies below it and a[2] is in the
  // triangle that is not referenced.
  syr("L", 2, 2.0f, x, 1, a.data(), 2);
  EXPECT_EQ(a[0].re, 3.0f);
  EXPECT_EQ(a[0].im, 0.0f);
  EXPECT_EQ(a[1].re, 7.0f);  // column 1 left alone
  EXPECT_EQ(a[3].re, 8.0f);  // 4 + 2*|1+i|^2
  EXPECT_EQ(a[3].im, 0.0f);
  // cher2, n = 1, x = 1, y = i: the two diagonal terms cancel.
  c8 d{2, 6};
  const c8 one{1, 0}, iu{0, 1};
  // alpha*x*conj(y) is -i and conj(alpha)*y*conj(x) is +i, so nothing is added: 2+6i becomes 2+0i.
  syr2("U", 1, one, &one, 1, &iu, 1, &d, 1);
  EXPECT_EQ(d.re, 2.0f);
  EXPECT_EQ(d.im, 0.0f);
  // zher2: x(j) = y(j) = 0 leaves the column but clears the diagonal's imaginary part.
  std::vector<c16> z = {{2, 7}, {std::nan(""), 0}, {1, 1}, {1, 1}};
  const c16 zx[2] = {{0, 0}, {1, 0}}, zy[2] = {{0, 0}, {0, 1}};
  syr2("L", 2, c16{1, 0}, zx, 1, zy, 1, z.data(), 2);
  EXPECT_EQ(z[0].re, 2.0);
  EXPECT_EQ(z[0].im, 0.0);
  EXPECT_TRUE(std::isnan(z[1].re));
  // cgerc against cgeru with y = i: opposite signs.
  c8 ac{0, 0}, au{0, 0};
  // The conjugating form adds 1*1*conj(i) = -i, the other adds 1*1*i = +i.
  ger(true, 1, 1, one, &one, 1, &iu, 1, &ac, 1);
  ger(false, 1, 1, one, &one, 1, &iu, 1, &au, 1);
  EXPECT_EQ(ac.im, -1.0f);
  EXPECT_EQ(au.im, 1.0f);
}

TEST(RankFixed, DgerUpdatesZeroColumnsOthersSkipThem) {
  const double inf = std::numeric_limits<double>::infinity();
  const double x[2] = {inf, 1}, y[2] = {0, 1};
  double a[4] = {-0.0, -0.0, 1, 1};
  // y(1) = 0 makes the column factor 0, and 0 times the infinite x(1) is NaN. The NaN in a[0] thus
  // shows that the column was processed and not skipped.
  ger(false, 2, 2, 1.0, x, 1, y, 1, a, 2);
  EXPECT_TRUE(std::isnan(a[0]));  // 0*inf reaches the zero column
  const float xs[2] = {std::numeric_limits<float>::infinity(), 1}, ys[2] = {0, 1};
  float as[4] = {-0.0f, -0.0f, 1, 1};
  ger(false, 2, 2, 1.0f, xs, 1, ys, 1, as, 2);
  // The sign of zero reveals a skipped column: adding +0 to -0 gives +0, so the sign bit survives
  // only if no addition took place. as[1] has the finite x entry and would lose its sign that way
  // too.
  EXPECT_TRUE(std::signbit(as[0]) && as[0] == 0.0f);
  EXPECT_TRUE(std::signbit(as[1]));
  // The strided dger path stages x in blocks of 512 rows; rows across a block
  // boundary get the same update as the others.
  const int64_t m = 1025;
  // The increment is 2, and the unused slots between entries stay 0, so reading a gap by mistake
  // would give 1 instead of 1 + i.
  std::vector<double> xb(2 * m), ab(m, 1.0);
  for (int64_t i = 0; i < m; ++i) xb[2 * i] = static_cast<double>(i);
  const double y1 = 2.0;
  ger(false, m, 1, 0.5, xb.data(), 2, &y1, 1, ab.data(), m);
  // alpha*y is 0.5*2 = 1, so row i must hold exactly 1 + i. With 1025 rows, the block boundaries
  // fall before rows 512 and 1024.
  for (int64_t i = 0; i < m; ++i) ASSERT_EQ(ab[i], 1.0 + static_cast<double>(i));
}

// ---- column panels ---------------------------------------------------------------------
// A panel of n columns of the order n + e triangle equals the same columns of
// the full update.
TEST(Panels, MatchTheFullTriangleUpdate) {
  NuoTestHooksReset reset;
  uint32_t seed = 4000;
  for (int mode : {1, 0})
    for (bool upper : {true, false})
      for (int64_t n : {1, 2, 3, 5})
        for (int64_t e : {0, 1, 2, 7})
          for (auto &ic : kIncs) {
            nuo_test_force_mode_query(1, mode);
            // x and y have entries for the whole order n + e, because a panel column also reaches
            // the rows of the e extra positions.
            const int64_t big = n + e, lda = big + 1;
            auto full = tri_matrix<double>(big, lda, upper, seed++);
            auto x = random_vec<double>(span(big, ic[0]), seed++);
            auto y = random_vec<double>(span(big, ic[1]), seed++);
            // The panel: upper takes the last n columns, lower the first n.
            const int64_t c0 = upper ? e : 0;
            // pa points into full, so the panel call changes full in place. The copies orig and
            // ref2 must be taken before that call.
            double *pa = full.data() + c0 * lda;
            const auto orig = full;
            auto ref2 = full;
            // The float operands are narrowed from the double ones, which keeps the NaN pattern
            // outside the triangle.
            std::vector<float> fx(x.begin(), x.end()), fy(y.begin(), y.end());
            std::vector<float> ffull(full.begin(), full.end());
            auto fref = ffull;
            const nuo_int nn = n, ix = ic[0], iy = ic[1], ll = lda, ee = e, bb = big;
            const double al = 0.375;
            const float fal = 0.375f;
            const char *u = upper ? "U" : "L";
            // The panel routine gets the panel width n and the extra count e, with the matrix
            // pointer at the panel's first column; the full update below gets the order n + e and
            // the matrix start.
            nuo_blas_dsyr2_ext(u, &nn, &al, x.data(), &ix, y.data(), &iy, pa, &ll, &ee, 1);
            nuo_blas_ssyr2_ext_(u, &nn, &fal, fx.data(), &ix, fy.data(), &iy, ffull.data() + c0 * lda, &ll,
                                &ee, 1);
            nuo_blas_dsyr2_internal(u, &bb, &al, x.data(), &ix, y.data(), &iy, ref2.data(), &ll, 1);
            nuo_blas_ssyr2_internal(u, &bb, &fal, fx.data(), &ix, fy.data(), &iy, fref.data(), &ll, 1);
            for (int64_t j = c0; j < c0 + n; ++j)
              for (int64_t i = 0; i < big; ++i) {
                const size_t p = static_cast<size_t>(i + j * lda);
                // Elements outside the triangle are NaN, and ASSERT_NEAR would fail on them even
                // when both sides agree.
                if (!(upper ? i <= j : i >= j)) continue;
                // Same arithmetic per element in both, except the rows that a
                // pair shares in the panel but not in the full triangle.
                ASSERT_NEAR(full[p], ref2[p], 1e-14) << "n " << n << " e " << e;
                ASSERT_NEAR(ffull[p], fref[p], 1e-5f) << "n " << n << " e " << e;
              }
            // Columns outside the panel are untouched.
            for (int64_t j = 0; j < big; ++j) {
              if (j >= c0 && j < c0 + n) continue;
              for (int64_t i = 0; i < lda; ++i) {
                const size_t p = static_cast<size_t>(i + j * lda);
                ASSERT_TRUE(same_bits(full[p], orig[p]));
              }
            }
          }
}

TEST(Panels, RankOneZeroRuleDiffersByTriangle) {
  const double inf = std::numeric_limits<double>::infinity();
  // Upper: no zero test, so 0*inf reaches the column; lower: the column is skipped.
  for (bool upper : {true, false}) {
    // One column of an order 3 triangle: the upper panel is its last column and the lower panel
    // its first, so in both cases the column covers three rows.
    const nuo_int n = 1, e = 2, incx = 1, lda = 3;
    const double al = 1.0;
    double x[3];
    if (upper) {
      // The column factor is alpha*x(3) = 0, and multiplying it by the infinite x(1) gives NaN in
      // the first row.
      x[0] = inf, x[1] = 1, x[2] = 0;  // own entry x(3) = 0
    } else {
      // If the lower column were processed, 0 times the infinite x(2) would turn a[1] into NaN;
      // the value 1 shows that it was skipped.
      x[0] = 0, x[1] = inf, x[2] = 1;  // own entry x(1) = 0
    }
    double a[3] = {1, 1, 1};
    nuo_blas_dsyr_ext(upper ? "U" : "L", &n, &al, x, &incx, a, &lda, &e, 1);
    float xf[3] = {static_cast<float>(x[0]), static_cast<float>(x[1]), static_cast<float>(x[2])};
    float af[3] = {1, 1, 1};
    const float alf = 1.0f;
    // The single-precision rank-one panel routine takes no trailing string length here, unlike the
    // dsyr form above.
    nuo_blas_ssyr_ext(upper ? "U" : "L", &n, &alf, xf, &incx, af, &lda, &e);
    if (upper) {
      EXPECT_TRUE(std::isnan(a[0]));
      EXPECT_TRUE(std::isnan(af[0]));
    } else {
      EXPECT_EQ(a[1], 1.0);
      EXPECT_EQ(af[1], 1.0f);
    }
  }
  // A panel update with x having n + e entries: upper, n = 1, e = 2 updates rows 1..3 with temp = alpha*x(3).
  const nuo_int n = 1, e = 2, incx = -1, lda = 3;
  const double al = 2.0, x[3] = {5, 3, 1};  // logical x = (1, 3, 5)
  double a[3] = {0, 0, 0};
  // With increment -1 the last logical entry is x[0] = 5, so temp is 2*5 = 10 and the rows receive
  // 10*1, 10*3 and 10*5.
  nuo_blas_dsyr_ext("U", &n, &al, x, &incx, a, &lda, &e, 1);
  EXPECT_EQ(a[0], 10.0);
  EXPECT_EQ(a[1], 30.0);
  EXPECT_EQ(a[2], 50.0);
}

// A negative e (outside the routines' range) reads and writes nothing.
TEST(Panels, NegativeExtraTouchesNothing) {
  NuoTestHooksReset reset;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int mode : {1, 0})
    for (const char *u : {"U", "L"}) {
      nuo_test_force_mode_query(1, mode);
      // n + e is 1 here, still positive, so a routine that checked only the sum for being empty
      // would go on and update something.
      const nuo_int n = 3, e = -2, one = 1, lda = 3;
      const double al = 1.0;
      // NaN in x would spread to an element of a on any update, so finding 5 everywhere afterwards
      // rules out an update.
      double x[3] = {nan, nan, nan}, a[9];
      for (double &v : a) v = 5.0;
      nuo_blas_dsyr2_ext(u, &n, &al, x, &one, x, &one, a, &lda, &e, 1);
      nuo_blas_dsyr_ext(u, &n, &al, x, &one, a, &lda, &e, 1);
      for (double v : a) ASSERT_EQ(v, 5.0);
      // The float case uses ones instead: a rank-one update would turn a 5 into 6 and a rank-two
      // update would turn it into 7.
      float xf[3] = {1, 1, 1}, af[9];
      for (float &v : af) v = 5.0f;
      const float alf = 1.0f;
      nuo_blas_ssyr2_ext(u, &n, &alf, xf, &one, xf, &one, af, &lda, &e, 1);
      nuo_blas_ssyr_ext(u, &n, &alf, xf, &one, af, &lda, &e);
      for (float v : af) ASSERT_EQ(v, 5.0f);
    }
}

}  // namespace
