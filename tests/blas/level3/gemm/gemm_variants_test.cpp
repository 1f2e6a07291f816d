// The multiplies beside the general multiply: triangle-only (drivers and
// direct kernels), three-real-multiplication complex multiply, inner
// dimension one and operand packing.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <random>
#include <vector>

#include "blas/level3/gemm/gemm_drivers.h"
#include "blas/level3/gemm/gemm_test_util.h"
#include "blas/level3/gemm/gemm_variants.h"
#include "service/test_hooks.h"

using namespace gemm_test;

namespace {

// The primary template is declared but not defined, so a test template instantiated with a type
// outside the four specialisations below fails to compile instead of calling a wrong routine.
template <class T>
struct V;
template <>
struct V<float> {
  static constexpr auto tri = nuo_blas_sgemm_tri_internal;
  static constexpr auto kernel = nuo_blas_sgemm_tri_kernel;
  static constexpr auto vec = nuo_blas_sgemm_vec_internal;
};
template <>
struct V<double> {
  static constexpr auto tri = nuo_blas_dgemm_tri_internal;
  static constexpr auto kernel = nuo_blas_dgemm_tri_kernel;
  static constexpr auto vec = nuo_blas_dgemm_vec_internal;
};
template <>
struct V<nuo_complex8> {
  static constexpr auto tri = nuo_blas_cgemm_tri_internal;
  static constexpr auto kernel = nuo_blas_cgemm_tri_kernel;
  static constexpr auto vec = nuo_blas_cgemm_vec_internal;
  // Both complex specialisations carry these two extra entries and the real ones do not, so
  // three_case and same_as_gemm can be instantiated for complex types only.
  static constexpr auto three = nuo_blas_cgemm_3real_internal;
  static constexpr auto gemm = nuo_blas_cgemm_internal;
};
template <>
struct V<nuo_complex16> {
  static constexpr auto tri = nuo_blas_zgemm_tri_internal;
  static constexpr auto kernel = nuo_blas_zgemm_tri_kernel;
  static constexpr auto vec = nuo_blas_zgemm_vec_internal;
  static constexpr auto three = nuo_blas_zgemm_3real_internal;
  static constexpr auto gemm = nuo_blas_zgemm_internal;
};

// The diagonal belongs to both triangles. For upper, (0,2) and (2,2) are inside and (2,0) is
// outside; for lower it is the mirror image.
bool in_tri(bool upper, int64_t i, int64_t j) { return upper ? i <= j : i >= j; }

// One triangle-only call against the reference: the triangle within the
// bound, the other triangle (NaN) untouched bit for bit.
template <class T>
void check_tri(char uplo, char ta, char tb, int64_t n, int64_t k, T alpha, T beta, bool use_kernel,
               std::mt19937 &g) {
  // op(A) is n by k and op(B) is k by n, so the stored row count swaps with the transpose letter.
  // The three paddings differ (2, 1 and 3), so a mixed-up leading dimension reads or writes the
  // wrong elements and shows up in the comparison.
  const int64_t lda = (is_n(ta) ? n : k) + 2, ldb = (is_n(tb) ? k : n) + 1, ldc = n + 3;
  auto a = random_matrix<T>(lda * (is_n(ta) ? k : n), g);
  auto b = random_matrix<T>(ldb * (is_n(tb) ? n : k), g);
  auto c = random_matrix<T>(ldc * n, g);
  const bool upper = uplo == 'U' || uplo == 'u';
  // NaN goes into the padding rows n..ldc-1 as well as the other triangle. If the routine reads
  // one of these elements into a sum, the NaN spreads into the checked triangle and breaks the
  // bound there.
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < ldc; ++i)
      if (i >= n || !in_tri(upper, i, j)) c[size_t(i + j * ldc)] = nan_value<T>();
  // The copy must be taken after the NaN fill and before the call, because it is what the
  // untouched elements are compared with later.
  const auto c_old = c;
  std::vector<LC> ref;
  std::vector<long double> bound;
  // The reference reads C as input, so it has to run before the tested call overwrites C. Its
  // results are stored without padding: element (i,j) is at i + j*n in ref and bound, but at i +
  // j*ldc in c.
  reference<T>(ta, tb, n, n, k, alpha, a, lda, b, ldb, beta, c, ldc, ref, bound);
  // The routines take their letters by pointer, so each char becomes a terminated one-letter
  // string.
  const char su[2] = {uplo, 0}, sa[2] = {ta, 0}, sb[2] = {tb, 0};
  const nuo_int nn = n, kk = k, la = lda, lb = ldb, lc = ldc;
  (use_kernel ? V<T>::kernel : V<T>::tri)(su, sa, sb, &nn, &kk, &alpha, a.data(), &la, b.data(),
                                          &lb, &beta, c.data(), &lc);
  // The limit grows with the number of summed terms. For k = 40 it is 44 * 4 = 176 unit roundoffs
  // times the element's bound; the 1e-30 added below keeps it above zero where that bound is zero.
  const long double tol = (long double)(k + 4) * 4 * unit_roundoff<T>();
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < ldc; ++i) {
      const T got = c[size_t(i + j * ldc)];
      if (i < n && in_tri(upper, i, j)) {
        const long double err = std::abs(to_lc(got) - ref[size_t(i + j * n)]);
        ASSERT_LE(err, tol * (bound[size_t(i + j * n)] + 1e-30L))
            << Prec<T>::name << " " << uplo << ta << tb << " n=" << n << " k=" << k << " ("
            << i << "," << j << ")";
      } else {
        // Bits are compared because NaN is unequal to itself under ==. The branch also covers the
        // padding rows, where in_tri is not consulted since i < n fails first.
        ASSERT_TRUE(same_bits(got, c_old[size_t(i + j * ldc)]))
            << Prec<T>::name << " other triangle touched at (" << i << "," << j << ")";
      }
    }
}

// Runs check_tri over two triangles, nine letter pairs, four orders and three inner dimensions:
// 216 cases for the drivers, and 162 for the kernels, which skip n = 100. The letters mix upper
// and lower case so that both spellings are exercised, and k = 0 leaves just the beta scaling.
template <class T>
void tri_table(bool use_kernel) {
  std::mt19937 g(7);
  const char uplos[] = {'U', 'l'};
  const char ops[] = {'N', 't', 'C'};
  for (char u : uplos)
    for (char ta : ops)
      for (char tb : ops)
        for (int64_t n : {1, 32, 33, 100})
          for (int64_t k : {0, 1, 40}) {
            // The kernels have no recursion: their forms show at small n.
            if (use_kernel && n == 100) continue;
            check_tri<T>(u, ta, tb, n, k, make<T>(0.75, -0.5), make<T>(-1.25, 0.5), use_kernel, g);
            // A failed ASSERT inside check_tri returns from check_tri alone. Without this test the
            // loops would carry on and repeat the same failure for many cases.
            if (::testing::Test::HasFatalFailure()) return;
          }
  // beta applied for alpha 0; beta 0 clears the triangle; beta 1 with a
  // product; all against the reference.
  check_tri<T>('U', 'N', 'N', 33, 5, make<T>(0), make<T>(2, 1), use_kernel, g);
  check_tri<T>('L', 'T', 'N', 33, 5, make<T>(0), make<T>(0), use_kernel, g);
  check_tri<T>('L', 'N', 'T', 40, 7, make<T>(1.5), make<T>(0), use_kernel, g);
  check_tri<T>('U', 'T', 'T', 40, 7, make<T>(1.5), make<T>(1), use_kernel, g);
}

TEST(GemmTri, DriversAgainstReference) {
  tri_table<float>(false);
  tri_table<double>(false);
  tri_table<nuo_complex8>(false);
  tri_table<nuo_complex16>(false);
}

TEST(GemmTri, KernelsAgainstReference) {
  tri_table<float>(true);
  tri_table<double>(true);
  tri_table<nuo_complex8>(true);
  tri_table<nuo_complex16>(true);
}

// n = 0 with any beta and alpha = 0 with beta = 1 touch nothing; beta = 0
// clears a NaN triangle.
TEST(GemmTri, QuickReturnsAndNan) {
  const nuo_int n0 = 0, n = 3, k = 2, ld = 3;
  // The three calls share c and depend on their order: the last one expects the strict upper
  // triangle to hold the NaN that the first two calls left in place.
  std::vector<double> a(9, 1.0), b(9, 1.0), c(9, std::nan(""));
  const double zero = 0, one = 1, two = 2;
  nuo_blas_dgemm_tri_internal("U", "N", "N", &n0, &k, &one, a.data(), &ld, b.data(), &ld, &two,
                              c.data(), &ld);
  for (double x : c) EXPECT_TRUE(std::isnan(x));
  nuo_blas_dgemm_tri_internal("U", "N", "N", &n, &k, &zero, a.data(), &ld, b.data(), &ld, &one,
                              c.data(), &ld);
  for (double x : c) EXPECT_TRUE(std::isnan(x));
  // With beta = 0 the triangle has to be assigned zero, not scaled, because 0 * NaN is NaN.
  nuo_blas_dgemm_tri_internal("L", "N", "N", &n, &k, &zero, a.data(), &ld, b.data(), &ld, &zero,
                              c.data(), &ld);
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      if (i >= j) EXPECT_EQ(c[i + 3 * j], 0.0); else EXPECT_TRUE(std::isnan(c[i + 3 * j]));
}

// A refused work block gives the direct kernel's result bit for bit.
template <class T>
void refused_block() {
  std::mt19937 g(3);
  for (const char *u : {"U", "L"})
    for (const char *ta : {"N", "T", "C"}) {
      // The 50 by 50 buffers for A and B hold the operand in either orientation, 45 by 13 or 13 by
      // 45, so one allocation serves each letter in the loop.
      const nuo_int n = 45, k = 13, ld = 50;
      auto a = random_matrix<T>(ld * 50, g), b = random_matrix<T>(ld * 50, g);
      auto c1 = random_matrix<T>(ld * n, g);
      auto c2 = c1;
      const T alpha = make<T>(0.5, 0.25), one = make<T>(1);
      // Nothing is skipped, so the refusal begins with the first allocation the driver makes. The
      // hook is global state: it is reset straight after the driver call, ahead of the kernel call
      // and of the ASSERT, so that a failure cannot leave it armed for later tests.
      nuo_test_alloc_fail(0, -1);
      V<T>::tri(u, ta, "T", &n, &k, &alpha, a.data(), &ld, b.data(), &ld, &one, c1.data(), &ld);
      nuo_test_alloc_reset();
      V<T>::kernel(u, ta, "T", &n, &k, &alpha, a.data(), &ld, b.data(), &ld, &one, c2.data(), &ld);
      // The comparison spans the whole buffer, so the other triangle and the five padding rows per
      // column must agree too.
      ASSERT_EQ(std::memcmp(c1.data(), c2.data(), c1.size() * sizeof(T)), 0)
          << Prec<T>::name << " " << u << ta;
    }
}
TEST(GemmTri, RefusedWorkBlockTakesKernel) {
  refused_block<float>();
  refused_block<double>();
  refused_block<nuo_complex8>();
  refused_block<nuo_complex16>();
}

// Complex double kernel, upper, transa T, transb N, k = 9: in column 2 rows 0
// and 1 sum in plain order, row 2 (alone) with four partial sums over l < 8
// combined ((s0 + s1) + s2) + s3 and l = 8 added last.
TEST(GemmTri, ZKernelLoneRowOrder) {
  using Z = std::complex<double>;
  // The product is spelled out because the results are compared for exact equality: the order of
  // the roundings matters, and the operator of std::complex may treat special values differently.
  auto mul = [](Z x, Z y) { return Z(x.real() * y.real() - x.imag() * y.imag(), x.real() * y.imag() + x.imag() * y.real()); };
  std::mt19937 g(11);
  const nuo_int n = 3, k = 9, lda = 9, ldb = 9, ldc = 3;
  auto a = random_matrix<nuo_complex16>(lda * n, g), b = random_matrix<nuo_complex16>(ldb * n, g);
  auto c = random_matrix<nuo_complex16>(ldc * n, g);
  const auto c0 = c;
  const nuo_complex16 alpha{0.7, -0.3}, beta{0.5, 0.25};
  nuo_blas_zgemm_tri_kernel("U", "T", "N", &n, &k, &alpha, a.data(), &lda, b.data(), &ldb, &beta,
                            c.data(), &ldc);
  auto z = [](const nuo_complex16 &x) { return Z(x.real, x.imag); };
  // Column 2 is the last of three, so its upper part holds rows 0, 1 and 2, which is a pair of
  // rows and a single one left over.
  const int j = 2;
  for (int i = 0; i <= 2; ++i) {
    Z s(0, 0);
    if (i < 2) {
      for (int l = 0; l < 9; ++l) s += mul(z(a[l + i * lda]), z(b[l + j * ldb]));
    } else {
      Z p[4] = {};
      // Partial sum p[0] takes l = 0 and 4, p[1] takes 1 and 5, p[2] takes 2 and 6, p[3] takes 3
      // and 7. Summing in another order could change the last bits and fail the equality below.
      for (int l = 0; l < 8; ++l) p[l % 4] += mul(z(a[l + i * lda]), z(b[l + j * ldb]));
      s = ((p[0] + p[1]) + p[2]) + p[3];
      s += mul(z(a[8 + i * lda]), z(b[8 + j * ldb]));
    }
    // The scaled old element comes from the copy c0, as c already holds the result.
    const Z want = mul(z(beta), z(c0[i + j * ldc])) + mul(z(alpha), s);
    EXPECT_EQ(want.real(), c[i + j * ldc].real) << i;
    EXPECT_EQ(want.imag(), c[i + j * ldc].imag) << i;
  }
}

// ---- Three-real-multiplication multiply ------------------------------------------
template <class T>
void three_case(const char *ta, const char *tb, int64_t m, int64_t n, int64_t k, uint32_t flags,
                std::mt19937 &g, bool real_data = false) {
  const int64_t lda = (is_n(*ta) ? m : k) + 1, ldb = (is_n(*tb) ? k : n) + 1, ldc = m + 2;
  auto a = random_matrix<T>(lda * (is_n(*ta) ? k : m), g);
  auto b = random_matrix<T>(ldb * (is_n(*tb) ? n : k), g);
  auto c = random_matrix<T>(ldc * n, g);
  // Zeroing the imaginary parts sets up an exact check. The three-product scheme forms the
  // imaginary part as (ar + ai)(br + bi) - ar*br - ai*bi, which for a = 2 and b = 3 is 6 - 6 - 0 =
  // 0.
  if (real_data) {
    for (auto &x : a) x.imag = 0;
    for (auto &x : b) x.imag = 0;
  }
  const auto c_old = c;
  // Real data also needs a real alpha, and beta = 0 so that the random imaginary parts of the old
  // C do not enter the result.
  const T alpha = real_data ? make<T>(1) : make<T>(0.5, -0.75);
  const T beta = real_data ? make<T>(0) : make<T>(1.5, 0.5);
  // Forcing the flags selects the path for this one call. They are released right after it, before
  // the first ASSERT can leave the function and before the complex multiply runs, so that
  // comparison result does not depend on the forced path.
  nuo_test_force_gemm_flags(1, flags);
  const nuo_int mm = m, nn = n, kk = k, la = lda, lb = ldb, lc = ldc;
  V<T>::three(ta, tb, &mm, &nn, &kk, &alpha, a.data(), &la, b.data(), &lb, &beta, c.data(), &lc);
  nuo_test_force_gemm_flags(0, 0);
  // Equality with zero holds only if the product of the sum planes rounds exactly like the product
  // of the real planes, so this also checks that both go through the same arithmetic.
  if (real_data) {
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < m; ++i) ASSERT_EQ(c[size_t(i + j * ldc)].imag, 0) << i << "," << j;
  }
  // Sampled elements against the long-double reference (the full reference
  // is too slow at these sizes), every element against the complex multiply.
  auto c_ref = c_old;
  V<T>::gemm(ta, tb, &mm, &nn, &kk, &alpha, a.data(), &la, b.data(), &lb, &beta, c_ref.data(), &lc);
  std::uniform_int_distribution<int64_t> ri(0, m - 1), rj(0, n - 1);
  const long double u = unit_roundoff<T>();
  // Sample 0 is fixed at the last row and column, where leftover pieces of a blocked loop end up;
  // the other 59 are random. At 2500 by 1001 by 300 a full reference needs 750,750,000 products,
  // the samples 18,000.
  for (int s = 0; s < 60; ++s) {
    const int64_t i = s == 0 ? m - 1 : ri(g), j = s == 0 ? n - 1 : rj(g);
    LC sum = 0;
    long double mag = 0;
    for (int64_t l = 0; l < k; ++l) {
      const LC p = op_elem(a, lda, *ta, i, l) * op_elem(b, ldb, *tb, l, j);
      sum += p;
      mag += std::abs(op_elem(a, lda, *ta, i, l)) * std::abs(op_elem(b, ldb, *tb, l, j));
    }
    const LC want = to_lc(alpha) * sum + to_lc(beta) * to_lc(c_old[size_t(i + j * ldc)]);
    const long double err = std::abs(to_lc(c[size_t(i + j * ldc)]) - want);
    // mag is the sum of |a||b| over l. It is tripled because the sums and differences of the
    // three-product scheme enlarge the rounding error, and the added 4 leaves room for the beta *
    // C term.
    ASSERT_LE(err, (k + 8) * 16 * u * (mag * 3 + 4)) << ta << tb << " (" << i << "," << j << ")";
  }
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < m; ++i) {
      const LC d = to_lc(c[size_t(i + j * ldc)]) - to_lc(c_ref[size_t(i + j * ldc)]);
      // This limit is absolute and does not follow the data: for k = 300 it is 308 * 32 * 4 =
      // 39,424 unit roundoffs. Test matrices with larger entries could need a larger one.
      ASSERT_LE(std::abs(d), (k + 8) * 32 * u * 4) << ta << tb << " (" << i << "," << j << ")";
    }
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = m; i < ldc; ++i) ASSERT_TRUE(same_bits(c[size_t(i + j * ldc)], c_old[size_t(i + j * ldc)]));
}

// The two values differ in the single bit 0x100, which is what switches three_case between the two
// paths.
constexpr uint32_t kFramePath = 0x144, kPlainPath = 0x44;

TEST(Gemm3Real, LargeBothPaths) {
  std::mt19937 g(5);
  for (uint32_t flags : {kFramePath, kPlainPath}) {
    three_case<nuo_complex16>("N", "N", 2500, 1001, 300, flags, g);
    three_case<nuo_complex8>("C", "T", 2500, 1001, 300, flags, g);
  }
}

// Each of the nine letter pairs runs on two shapes: many rows with few columns, and few rows with
// many columns. The letter case varies between the A and B lists.
TEST(Gemm3Real, LetterPairsBothPaths) {
  std::mt19937 g(6);
  for (uint32_t flags : {kFramePath, kPlainPath})
    for (const char *ta : {"N", "t", "C"})
      for (const char *tb : {"n", "T", "c"}) {
        three_case<nuo_complex16>(ta, tb, 1010, 37, 140, flags, g);
        three_case<nuo_complex8>(ta, tb, 23, 1003, 131, flags, g);
      }
}

TEST(Gemm3Real, RealOperandsGiveZeroImaginary) {
  std::mt19937 g(8);
  for (uint32_t flags : {kFramePath, kPlainPath}) {
    three_case<nuo_complex16>("N", "T", 40, 33, 150, flags, g, true);
    three_case<nuo_complex8>("T", "N", 40, 33, 150, flags, g, true);
  }
}

// Small sizes and refused blocks give the complex multiply's bits.
template <class T>
void same_as_gemm(int64_t m, int64_t n, int64_t k, bool refuse, int64_t skip = 0) {
  // The fixed seed gives each call the same random stream. ld = 1100 is also the column count of
  // the A and B buffers, so m, n and k must not exceed it.
  std::mt19937 g(9);
  const nuo_int mm = m, nn = n, kk = k, ld = 1100;
  auto a = random_matrix<T>(ld * 1100, g), b = random_matrix<T>(ld * 1100, g);
  auto c1 = random_matrix<T>(ld * n, g);
  auto c2 = c1;
  const T alpha = make<T>(0.5, 0.25), beta = make<T>(-1, 0.5);
  // Lets the first skip allocations through and refuses the one after them. The reset below comes
  // before the second multiply, which must get its memory normally.
  if (refuse) nuo_test_alloc_fail(skip, 1);
  V<T>::three("N", "C", &mm, &nn, &kk, &alpha, a.data(), &ld, b.data(), &ld, &beta, c1.data(), &ld);
  nuo_test_alloc_reset();
  V<T>::gemm("N", "C", &mm, &nn, &kk, &alpha, a.data(), &ld, b.data(), &ld, &beta, c2.data(), &ld);
  ASSERT_EQ(std::memcmp(c1.data(), c2.data(), c1.size() * sizeof(T)), 0)
      << Prec<T>::name << " " << m << "x" << n << "x" << k << " skip " << skip;
}

TEST(Gemm3Real, SmallAndRefusedGoToGemm) {
  for (uint32_t flags : {kFramePath, kPlainPath}) {
    nuo_test_force_gemm_flags(1, flags);
    // Each of the three calls makes a different dimension small (m, then n, then k), so a size
    // test that forgets one of them is noticed.
    same_as_gemm<nuo_complex16>(8, 50, 50, false);
    same_as_gemm<nuo_complex16>(50, 8, 50, false);
    same_as_gemm<nuo_complex8>(50, 50, 8, false);
    // Skips 0, 1 and 2 refuse each of the three scratch blocks in turn. Bit equality also demands
    // that the fallback starts from an unmodified C: had beta been applied already, it would be
    // applied twice.
    for (int64_t skip : {0, 1, 2}) {
      same_as_gemm<nuo_complex16>(40, 30, 20, true, skip);
      same_as_gemm<nuo_complex8>(40, 30, 20, true, skip);
    }
    // This line is reached even when a case fails, because an ASSERT in same_as_gemm returns from
    // that helper and not from the test.
    nuo_test_force_gemm_flags(0, 0);
  }
}

// The real inner driver's buffer refused in the middle of the frame path:
// rows of the unfinished row block on come from the complex multiply, the
// product is still right.
TEST(Gemm3Real, InnerBufferRefusedMidCall) {
  std::mt19937 g(10);
  // Three scratch blocks, then one buffer per inner call, nine per row block.
  for (int64_t skip : {3, 5, 3 + 9 + 2}) {
    const nuo_int m = 1500, n = 20, k = 300, ld = 1500;
    auto a = random_matrix<nuo_complex16>(ld * k, g), b = random_matrix<nuo_complex16>(k * n, g);
    auto c = random_matrix<nuo_complex16>(ld * n, g);
    auto cref = c;
    const nuo_complex16 alpha{1, 0.5}, beta{0.5, 0};
    const nuo_int ldb = k;
    nuo_test_force_gemm_flags(1, kFramePath);
    nuo_test_alloc_fail(skip, 1);
    nuo_blas_zgemm_3real_internal("N", "N", &m, &n, &k, &alpha, a.data(), &ld, b.data(), &ldb,
                                  &beta, c.data(), &ld);
    nuo_test_alloc_reset();
    nuo_test_force_gemm_flags(0, 0);
    nuo_blas_zgemm_internal("N", "N", &m, &n, &k, &alpha, a.data(), &ld, b.data(), &ldb, &beta,
                            cref.data(), &ld);
    for (size_t e = 0; e < c.size(); ++e)
      ASSERT_LE(std::hypot(c[e].real - cref[e].real, c[e].imag - cref[e].imag), 1e-11) << skip << " " << e;
  }
}

TEST(Gemm3Real, KZeroAndAlphaZero) {
  const nuo_int m = 20, n = 20, k0 = 0, k = 20, ld = 20;
  // NaN operands expose a read of A or B: with k = 0 or alpha = 0 neither may reach C, and a
  // product such as 0 * NaN would.
  std::vector<nuo_complex16> a(400, {std::nan(""), 0}), b(400, {std::nan(""), 0});
  std::vector<nuo_complex16> c(400, {std::nan(""), std::nan("")});
  const nuo_complex16 zero{0, 0}, one{1, 0}, two{2, 0};
  nuo_blas_zgemm_3real_internal("N", "N", &m, &n, &k0, &one, a.data(), &ld, b.data(), &ld, &zero,
                                c.data(), &ld);
  for (auto &x : c) ASSERT_TRUE(x.real == 0 && x.imag == 0 && !std::signbit(x.real));
  for (auto &x : c) x = {3, -1};
  nuo_blas_zgemm_3real_internal("N", "N", &m, &n, &k, &zero, a.data(), &ld, b.data(), &ld, &two,
                                c.data(), &ld);
  // 2 * (3 - i) = 6 - 2i has no rounding, so exact equality is right.
  for (auto &x : c) ASSERT_TRUE(x.real == 6 && x.imag == -2);
}

// Split routines and split packers: the three planes of a block.
TEST(Gemm3Real, SplitRoutines) {
  std::mt19937 g(12);
  const int64_t ld = 7;
  auto x = random_matrix<nuo_complex16>(ld * 6, g);
  std::vector<double> re(12), im(12), sum(12);
  // Takes a 3 by 4 block starting at row 1, column 2 of op(x) and writes each plane row by row of
  // x's storage. For i = 1, j = 2 the source is x[3 + 3*7] = x[24] and the target index is 1*3 + 2
  // = 5.
  nuo_blas_zgemm_3real_pack_c(3, 4, x.data(), ld, 1, 2, re.data(), im.data(), sum.data());
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j) {
      const nuo_complex16 v = x[(2 + i) + (1 + j) * ld];  // op = C: x[c + r*ld]
      EXPECT_EQ(re[i * 3 + j], v.real);
      EXPECT_EQ(im[i * 3 + j], -v.imag);
      // The sum plane is built from the conjugated value, so the sign of the imaginary part is
      // flipped before adding, not after.
      EXPECT_EQ(sum[i * 3 + j], v.real + -v.imag);
    }
  // pack3_b: three planes in the packed-B layout, the same values as the
  // frame's own B packer writes for each plane.
  nuo_gemm_frame f = make_frame<double>();
  // Precondition for the rest of the test: the packers are reached through pointers in the frame,
  // so the test stops here if the frame lacks these flag bits.
  ASSERT_EQ(f.flags & 0x140u, 0x140u);
  ASSERT_NE(f.pack3_a, nullptr);
  // ld2 is the leading dimension counted in doubles: a complex column of 7 elements spans 14. Each
  // plane gets two panels of 64 doubles, so the three planes start at 0, 128 and 256.
  const nuo_int kk = 5, nn = 11, ld2 = 2 * ld, panel = 8 * 8;
  std::vector<double> planes(3 * 2 * panel, -7.0), want(2 * panel, -7.0);
  double *pl[3] = {planes.data(), planes.data() + 2 * panel, planes.data() + 4 * panel};
  auto xb = random_matrix<nuo_complex16>(ld * 11, g);
  ASSERT_EQ(f.pack3_b(256, "N", nullptr, nullptr, nullptr, &kk, &nn, xb.data(), &ld2, pl, &panel, nullptr), 0);
  std::vector<double> part(ld * 11);
  for (int p = 0; p < 3; ++p) {
    for (size_t e = 0; e < part.size(); ++e)
      part[e] = p == 0 ? xb[e].real : p == 1 ? xb[e].imag : xb[e].real + xb[e].imag;
    // The refill removes the previous plane's values. Since memcmp covers both panels in full,
    // slots that a packer leaves alone must still hold -7 on both sides, so the extent of the
    // writes is compared as well.
    std::fill(want.begin(), want.end(), -7.0);
    const nuo_int ldr = ld;
    f.pack_b_n(&kk, &nn, part.data(), &ldr, want.data(), &panel, nullptr);
    EXPECT_EQ(std::memcmp(want.data(), pl[p], want.size() * sizeof(double)), 0) << p;
  }
  EXPECT_EQ(f.pack3_a(4096, "N", nullptr, nullptr, nullptr, &kk, &nn, xb.data(), &ld2, pl, &panel, nullptr), 1);
}

// ---- Inner dimension one ------------------------------------------------------------
TEST(GemmVec, Examples) {
  const nuo_int m = 2, n = 2, one = 1, ldc = 2;
  const double a[2] = {1, 2}, b[2] = {3, 4}, alpha = 2, beta = 0;
  double c[4] = {std::nan(""), std::nan(""), std::nan(""), std::nan("")};
  // C starts as NaN, so beta = 0 must overwrite it. Column by column the result is 2*1*3 = 6,
  // 2*2*3 = 12, 2*1*4 = 8 and 2*2*4 = 16; for real data "C" changes nothing.
  nuo_blas_dgemm_vec_internal("C", "N", &m, &n, &alpha, a, &one, b, &one, &beta, c, &ldc);
  EXPECT_EQ(c[0], 6); EXPECT_EQ(c[1], 12); EXPECT_EQ(c[2], 8); EXPECT_EQ(c[3], 16);
  const nuo_int m1 = 1;
  const nuo_complex16 za{0, 1}, zb{1, 0}, zal{1, 0}, zbe{0, 0};
  // With inner dimension one, transposing has no effect on the value, so "N" and "T" both give i.
  // Only "C" conjugates, giving -i.
  for (const char *ta : {"N", "T", "C"}) {
    nuo_complex16 zc{9, 9};
    nuo_blas_zgemm_vec_internal(ta, "N", &m1, &m1, &zal, &za, &one, &zb, &one, &zbe, &zc, &one);
    EXPECT_EQ(zc.real, 0);
    EXPECT_EQ(zc.imag, *ta == 'C' ? -1 : 1) << ta;
  }
  // alpha 0, beta 1: NaN stays; alpha 0, beta 0: +0 everywhere; m = 0: nothing.
  double cn[4] = {std::nan(""), 1, 2, 3};
  const double zero = 0, unit = 1;
  nuo_blas_dgemm_vec_internal("N", "N", &m, &n, &zero, a, &one, b, &one, &unit, cn, &ldc);
  EXPECT_TRUE(std::isnan(cn[0]));
  // With alpha = 0 the operands are not needed, so null pointers are passed for both; the m = 0
  // call below extends this to C.
  nuo_blas_dgemm_vec_internal("N", "N", &m, &n, &zero, nullptr, &one, nullptr, &one, &zero, cn, &ldc);
  for (double v : cn) EXPECT_TRUE(v == 0 && !std::signbit(v));
  const nuo_int m0 = 0;
  nuo_blas_dgemm_vec_internal("N", "N", &m0, &n, &alpha, nullptr, &one, nullptr, &one, &beta, nullptr, &ldc);
}

// Every precision, strides, beta cases, against the direct formula.
template <class T>
void vec_table() {
  std::mt19937 g(13);
  for (const char *ta : {"N", "c"})
    for (const char *tb : {"T", "C"})
      for (nuo_int inca : {1, 3})
        for (nuo_int m : {1, 7, 8, 19})
          for (int bc = 0; bc < 3; ++bc) {
            // incb and ldc differ from the natural values 1 and m, so strides are exercised on B
            // and C even when inca is 1.
            const nuo_int n = 5, incb = 2, ldc = m + 2;
            auto a = random_matrix<T>(m * inca, g), b = random_matrix<T>(n * incb, g);
            auto c = random_matrix<T>(ldc * n, g);
            const auto c0 = c;
            const T alpha = make<T>(0.75, 0.5), beta = bc == 0 ? make<T>(0) : bc == 1 ? make<T>(1) : make<T>(-0.5, 2);
            V<T>::vec(ta, tb, &m, &n, &alpha, a.data(), &inca, b.data(), &incb, &beta, c.data(), &ldc);
            for (nuo_int j = 0; j < n; ++j)
              for (nuo_int i = 0; i < ldc; ++i) {
                const T got = c[size_t(i + j * ldc)];
                if (i >= m) { ASSERT_TRUE(same_bits(got, c0[size_t(i + j * ldc)])); continue; }
                LC av = to_lc(a[size_t(i * inca)]), bv = to_lc(b[size_t(j * incb)]);
                // The letters tested here are exactly those in the loops above, lower case for A
                // and upper case for B; a new letter there needs a matching condition here. Real
                // types skip the conjugation.
                if (Prec<T>::complex && *ta == 'c') av = std::conj(av);
                if (Prec<T>::complex && *tb == 'C') bv = std::conj(bv);
                // For beta = 0 the old element is left out of the formula instead of being
                // multiplied by zero, matching the rule that C is then not an input.
                const LC want = av * bv * to_lc(alpha) + (bc == 0 ? LC(0) : to_lc(beta) * to_lc(c0[size_t(i + j * ldc)]));
                ASSERT_LE(std::abs(to_lc(got) - want), 16 * unit_roundoff<T>() * 8) << Prec<T>::name;
              }
          }
}
TEST(GemmVec, AllPrecisions) {
  vec_table<float>();
  vec_table<double>();
  vec_table<nuo_complex8>();
  vec_table<nuo_complex16>();
}

// ---- Operand packing ---------------------------------------------------------------
TEST(GemmPackOperand, Sizes) {
  const nuo_int z = 0, one = 1, n256 = 256, n257 = 257, n512 = 512;
  // The double sizes fit 8 bytes times the two padded dimensions plus 4198528, where a dimension
  // is rounded up to a multiple of 256 and 64 is added: 0 gives 64, 1 and 256 give 320, 257 gives
  // 576. So 64 * 64 * 8 + 4198528 = 4231296.
  EXPECT_EQ(nuo_blas_dgemm_pack_bytes_internal("A", &z, &one, &z), 4231296);
  EXPECT_EQ(nuo_blas_sgemm_pack_bytes_internal("b", &one, &z, &z), 4264064);
  EXPECT_EQ(nuo_blas_dgemm_pack_bytes_internal("A", &one, &z, &one), 5017728);
  // An unknown identifier is sized like B, from k and n: 320 * 320 * 8 + 4198528 = 5017728. Read
  // as A it would use m = 0 and come out smaller.
  EXPECT_EQ(nuo_blas_dgemm_pack_bytes_internal("Z", &z, &n256, &n256), 5017728);
  EXPECT_EQ(nuo_blas_dgemm_pack_bytes_internal("a", &n257, &z, &n256), 576 * 8 * 320 + 4096 + 4194432);
  EXPECT_EQ(nuo_blas_sgemm_pack_bytes_internal("A", &one, &z, &one), 5836928);
  // Sizes 1 and 512 give the same float result, 640 * 640 * 4 + 4198528 = 5836928, so both fall in
  // one rounding step.
  EXPECT_EQ(nuo_blas_sgemm_pack_bytes_internal("A", &n512, &z, &n512), 5836928);
}

template <class T, class F>
void pack_table(F pack) {
  std::mt19937 g(14);
  for (const char *id : {"A", "a", "B", "z"})
    for (const char *tr : {"N", "n", "T", "t", "C", "c"})
      for (nuo_int m : {5, 17, 0, 70})
        for (nuo_int k : {3, 9, 66}) {
          const nuo_int n = 6;
          // Clearing bit 0x20 folds ASCII lower case to upper, so 'a' (0x61) becomes 'A' (0x41).
          // Any identifier other than A, such as 'z', is expected to act as B.
          const bool left = (*id & ~0x20) == 'A', plain = (*tr & ~0x20) == 'N';
          const nuo_int rows = left ? m : k, cols = left ? k : n;
          const nuo_int ld = (plain ? rows : cols) + 1, ldd = rows + 3;
          // The extra element keeps the buffers non-empty when m = 0, where data() of an empty
          // vector may be null.
          auto src = random_matrix<T>(ld * (plain ? cols : rows) + 1, g);
          std::vector<T> dest(size_t(ldd * cols + 1), T(-99));
          // Negation is exact, so the packed values can be compared bit for bit while still
          // proving that alpha was applied.
          const T alpha = T(-1);
          pack(id, tr, &m, &n, &k, &alpha, src.data(), &ld, dest.data(), &ldd);
          for (nuo_int j = 0; j < cols; ++j)
            for (nuo_int i = 0; i < ldd; ++i) {
              const T got = dest[size_t(i + j * ldd)];
              if (i >= rows) { ASSERT_EQ(got, T(-99)); continue; }
              // dest holds op(X) untransposed, so for T and C its element (i,j) comes from stored
              // element (j,i).
              const T x = plain ? src[size_t(i + j * ld)] : src[size_t(j + i * ld)];
              ASSERT_TRUE(same_bits(got, T(-x))) << id << tr << " " << i << "," << j;
            }
        }
}
TEST(GemmPackOperand, PackedValuesAndPadding) {
  pack_table<double>(nuo_blas_dgemm_pack_internal);
  pack_table<float>(nuo_blas_sgemm_pack_internal);
  // The packed operand is a plain matrix that dgemm takes with "N".
  std::mt19937 g(15);
  const nuo_int m = 9, n = 7, k = 5, lda = 5, ldd = 12, ldb = 5, ldc = 9;
  auto a = random_matrix<double>(lda * m, g), b = random_matrix<double>(ldb * n, g);
  std::vector<double> ap(size_t(ldd * k)), c1(size_t(ldc * n)), c2(size_t(ldc * n));
  const double alpha = 1.5, one = 1, zero = 0;
  // alpha is already folded into the packed copy, so the multiply that uses it passes one. ldd =
  // 12 exceeds the 9 packed rows, and the same value must be handed on as the leading dimension.
  nuo_blas_dgemm_pack_internal("A", "T", &m, &n, &k, &alpha, a.data(), &lda, ap.data(), &ldd);
  nuo_blas_dgemm_internal("N", "N", &m, &n, &k, &one, ap.data(), &ldd, b.data(), &ldb, &zero, c1.data(), &ldc);
  nuo_blas_dgemm_internal("T", "N", &m, &n, &k, &alpha, a.data(), &lda, b.data(), &ldb, &zero, c2.data(), &ldc);
  // The two ways apply alpha at different points and so round differently, which is why the
  // results are compared within a tolerance and not by bits.
  for (size_t e = 0; e < c1.size(); ++e) EXPECT_NEAR(c1[e], c2[e], 1e-13);
}

}  // namespace
