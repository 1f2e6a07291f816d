// Quick paths and fallbacks of the rank-k updates: k = 0 and alpha = 0 (A
// null, only beta applied), beta = 0 over NaN, a complex beta of exactly
// (1, 0) over an infinite entry on every path, and the workers' refused
// scratch (the unblocked kernel's result).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "blas/level3/syrk/syrk_test_util.h"
#include "service/test_hooks.h"

namespace {

using namespace syrk_test;

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// beta applied to one triangle element, as the routines promise: a real
// product, the four-multiplication complex product, or (Hermitian) both parts
// by the real beta with the diagonal left real.
template <class T, class S>
T scaled(const T &c, const S &beta, bool herm, bool diag) {
  // The zero test comes before the product in each branch, so a NaN or infinite c is replaced by
  // zero instead of spreading through 0 * c.
  if constexpr (!Prec<T>::complex) {
    return beta == S(0) ? T(0) : c * beta;
  } else if constexpr (std::is_same_v<T, S>) {
    if (beta.real == 0 && beta.imag == 0) return T{0, 0};
    // For c = (1, 2) and beta = (-0.5, 2) this gives (-0.5 - 4, 2 - 1) = (-4.5, 1). The result is
    // later compared by bits, so the form of the expression matters and not just its value.
    return T{c.real * beta.real - c.imag * beta.imag, c.real * beta.imag + c.imag * beta.real};
  } else {
    (void)herm;
    if (beta == S(0)) return T{0, 0};
    // Only the real part is scaled on the diagonal: (1, 5) with beta 2 becomes (2, 0) there, but
    // (2, 10) elsewhere.
    return T{c.real * beta, diag ? 0 : c.imag * beta};
  }
}

// Runs one member with a null A for the first two letters of m.letters, then builds the expected
// value of each element from the saved copy: scaled inside the triangle, unchanged elsewhere. The
// letters string must therefore hold at least two characters.
template <class T, class S>
void check_beta_only(const Member<T, S> &m, S beta, bool alpha_zero) {
  std::mt19937 g(3);
  for (int64_t n : {1, 4, 9, 40, 130})
    for (const char *up : {"U", "L"})
      for (int t = 0; t < 2; ++t) {
      const char trans[2] = {m.letters[t], 0};
      const bool upper = *up == 'U';
      // The extra row per column is padding, which the loop up to ldc checks for stray writes.
      const int64_t ldc = n + 1;
      std::vector<T> c = guarded_c<T>(upper, n, ldc, g);
      // NaN goes on every third diagonal entry, columns 0 and 3 for n = 4. A zero beta must erase
      // it, and any other beta must let it through.
      for (int64_t j = 0; j < n; j += 3) c[size_t(j + j * ldc)] = nan_value<T>();
      const std::vector<T> before = c;
      const S alpha = alpha_zero ? make<S>(0.0) : make<S>(2.0, 1.0);
      // Each run triggers one quick path alone: alpha zero with k = 7, or k = 0 with a nonzero
      // alpha.
      const nuo_int nn = n, kk = alpha_zero ? 7 : 0, lda = n, lc = ldc;
      m.driver(up, trans, &nn, &kk, &alpha, nullptr, &lda, &beta, c.data(), &lc);
      for (int64_t j = 0; j < n; ++j)
        for (int64_t i = 0; i < ldc; ++i) {
          const size_t p = size_t(i + j * ldc);
          T want = before[p];
          // A beta of exactly one expects the stored bits back, even on a Hermitian diagonal, so
          // scaled is not applied and no imaginary part is cleared on this path.
          if (i < n && in_triangle(upper, i, j) && !same_bits(beta, make<S>(1.0)))
            want = scaled<T, S>(before[p], beta, m.herm, i == j);
          // The bits of a NaN may change in arithmetic, so two elements whose moduli are both NaN
          // count as equal; everything else must match bit for bit.
          ASSERT_TRUE(same_bits(c[p], want) ||
                      (std::isnan(std::abs(to_lc(c[p]))) && std::isnan(std::abs(to_lc(want)))))
              << m.name << " n " << n << " " << up << " (" << i << "," << j << ")";
          // The bit comparison also tells +0 from -0, so a routine that computed 0 * c for a
          // negative c would fail here.
          if (i < n && in_triangle(upper, i, j) && same_bits(make<S>(0.0), beta)) {
            ASSERT_TRUE(same_bits(c[p], make<T>(0.0))) << m.name << " beta 0 leaves +0";
          }
        }
    }
}

// Covers both quick paths with the three kinds of beta: clear, leave alone and scale.
template <class T, class S>
void check_member_quick(const Member<T, S> &m) {
  for (bool alpha_zero : {false, true}) {
    check_beta_only<T, S>(m, make<S>(0.0), alpha_zero);
    check_beta_only<T, S>(m, make<S>(1.0), alpha_zero);
    // Only the complex symmetric members take a complex beta. The Hermitian ones have a real S and
    // fall to the other branch along with the real members.
    if constexpr (std::is_same_v<T, S> && Prec<T>::complex)
      check_beta_only<T, S>(m, make<S>(-0.5, 2.0), alpha_zero);
    else
      check_beta_only<T, S>(m, make<S>(2.0), alpha_zero);
  }
}

// The two letters given are the ones check_beta_only uses; the Hermitian members take C where the
// others take T.
TEST(SyrkQuick, KZeroAndAlphaZeroApplyOnlyBetaWithoutReadingA) {
  check_member_quick<double, double>({"dsyrk", false, nuo_blas_dsyrk_internal, "NT"});
  check_member_quick<float, float>({"ssyrk", false, nuo_blas_ssyrk_internal, "TN"});
  check_member_quick<nuo_complex8, nuo_complex8>(
      {"csyrk", false, nuo_blas_csyrk_internal, "NT"});
  check_member_quick<nuo_complex16, nuo_complex16>(
      {"zsyrk", false, nuo_blas_zsyrk_internal, "NT"});
  check_member_quick<nuo_complex8, float>({"cherk", true, nuo_blas_cherk_internal, "NC"});
  check_member_quick<nuo_complex16, double>({"zherk", true, nuo_blas_zherk_internal, "NC"});
}

// Beta is zero in both calls, so a routine that went on to apply it would clear the 3.0 and the
// NaN entries of the triangle. A negative k thus differs from k = 0, where beta is still applied.
TEST(SyrkQuick, NegativeKAndZeroOrderTouchNothing) {
  std::vector<double> c(16, kNaN);
  c[0] = 3.0;
  const std::vector<double> before = c;
  const double alpha = 1, beta = 0;
  const nuo_int four = 4, minus = -1, zero = 0;
  nuo_blas_dsyrk_internal("U", "N", &four, &minus, &alpha, nullptr, &four, &beta, c.data(), &four);
  nuo_blas_dsyrk_internal("U", "N", &zero, &four, &alpha, nullptr, &four, &beta, c.data(), &four);
  // The comparison is by bytes because NaN never compares equal to itself.
  EXPECT_EQ(std::memcmp(c.data(), before.data(), c.size() * sizeof(double)), 0);
}

// beta 0 with alpha nonzero: NaN stored in the triangle never reaches the
// result, on every level of every member.
template <class T, class S>
void check_beta_zero(const Member<T, S> &m, S alpha) {
  std::mt19937 g(11);
  for (int64_t n : {4, 20, 40, 101})
    for (const char *up : {"U", "L"})
      for (const char *tr = m.letters; *tr != '\0'; ++tr) {
        const bool upper = *up == 'U', notrans = is_n(*tr);
        const int64_t k = 5, lda = notrans ? n : k, ldc = n;
        const std::vector<T> a = random_matrix<T>(lda * (notrans ? k : n), g);
        // The whole array is NaN, so one read of C that enters the sum shows up as NaN in the
        // result.
        std::vector<T> c(size_t(ldc * n), nan_value<T>());
        const std::vector<T> before = c;
        const S beta = make<S>(0.0);
        std::vector<LC> ref;
        std::vector<long double> bound;
        reference<T, S>(m.herm, upper, notrans, n, k, alpha, a, lda, beta, before, ldc, ref, bound);
        const nuo_int nn = n, kk = k, la = lda, lc = ldc;
        const char trans[2] = {*tr, 0};
        m.driver(up, trans, &nn, &kk, &alpha, a.data(), &la, &beta, c.data(), &lc);
        EXPECT_TRUE(check_triangle<T>(m.herm, upper, n, k, ldc, c, before, ref, bound))
            << m.name << " " << up << *tr << " n " << n;
      }
}

// The double real member is absent here; BetaZeroOverwritesNaNOnEveryLevel in the driver tests
// runs the same check on it.
TEST(SyrkQuick, BetaZeroOverNaN) {
  check_beta_zero<float, float>({"ssyrk", false, nuo_blas_ssyrk_internal, "NT"}, 0.5f);
  check_beta_zero<nuo_complex8, nuo_complex8>({"csyrk", false, nuo_blas_csyrk_internal, "NT"},
                                              nuo_complex8{0.5f, -1.0f});
  check_beta_zero<nuo_complex16, nuo_complex16>(
      {"zsyrk", false, nuo_blas_zsyrk_internal, "NT"}, nuo_complex16{0.5, -1.0});
  check_beta_zero<nuo_complex8, float>({"cherk", true, nuo_blas_cherk_internal, "NC"}, 0.5f);
  check_beta_zero<nuo_complex16, double>({"zherk", true, nuo_blas_zherk_internal, "NC"}, -2.0);
}

// A beta of exactly (1, 0) leaves an entry (inf, 0) as it is, so its imaginary
// part stays finite: (inf*1 - 0*0, inf*0 + 0*1) would turn it into NaN.
template <class T, class S>
void check_beta_one_inf(const Member<T, S> &m, bool refuse_scratch) {
  NuoTestHooksReset reset;
  std::mt19937 g(13);
  for (int64_t n : {3, 9, 40, 100, 200})
    for (const char *up : {"U", "L"})
      for (const char *tr = m.letters; *tr != '\0'; ++tr) {
        const bool upper = *up == 'U', notrans = is_n(*tr);
        const int64_t k = 9, lda = notrans ? n : k, ldc = n;
        const std::vector<T> a = random_matrix<T>(lda * (notrans ? k : n), g);
        std::vector<T> c = guarded_c<T>(upper, n, ldc, g);
        // The pattern moves by two rows per column and hits entries on and off the diagonal. For n
        // = 3 the upper triangle gets (0, 0) and (1, 2), since 1 + 2 * 2 = 5.
        for (int64_t j = 0; j < n; ++j)
          for (int64_t i = 0; i < n; ++i)
            if (in_triangle(upper, i, j) && (i + 2 * j) % 5 == 0) c[size_t(i + j * ldc)] = make<T>(kInf, 0.0);
        const std::vector<T> before = c;
        const S alpha = make<S>(0.5, 0.25), beta = make<S>(1.0);
        const nuo_int nn = n, kk = k, la = lda, lc = ldc;
        const char trans[2] = {*tr, 0};
        // Refusal is armed just before the call and lifted right after it, before any assertion
        // can leave the function.
        if (refuse_scratch) nuo_test_alloc_fail(0, -1);
        m.driver(up, trans, &nn, &kk, &alpha, a.data(), &la, &beta, c.data(), &lc);
        nuo_test_alloc_reset();
        for (int64_t j = 0; j < n; ++j)
          for (int64_t i = 0; i < n; ++i) {
            // The condition must be the same as in the fill above, or finite entries would be
            // tested for infinity.
            if (!in_triangle(upper, i, j) || (i + 2 * j) % 5 != 0) continue;
            const T &e = c[size_t(i + j * ldc)];
            // The update is added to the entry, so the test asks only for an infinite real part
            // and an imaginary part that is not NaN; the values themselves are not compared.
            ASSERT_TRUE(std::isinf(e.real) && !std::isnan(e.imag))
                << m.name << " " << up << *tr << " n " << n << " (" << i << "," << j << ") = ("
                << e.real << "," << e.imag << ") scratch refused " << refuse_scratch;
          }
      }
}

// Through the drivers with scratch (blocked workers, rectangles by the
// blocked general multiply), and through the workers alone with scratch
// refused (the whole update by the unblocked kernel).
TEST(SyrkQuick, ComplexBetaOneKeepsInfiniteEntriesOnEveryPath) {
  check_beta_one_inf<nuo_complex8, nuo_complex8>(
      {"csyrk", false, nuo_blas_csyrk_internal, "NnTt"}, false);
  check_beta_one_inf<nuo_complex16, nuo_complex16>(
      {"zsyrk", false, nuo_blas_zsyrk_internal, "NnTt"}, false);
  // Here the workers are called directly, since the refused case is meant to send the whole update
  // through the unblocked kernel.
  check_beta_one_inf<nuo_complex8, nuo_complex8>(
      {"csyrk_block", false, nuo_blas_csyrk_block, "NnTt"}, true);
  check_beta_one_inf<nuo_complex16, nuo_complex16>(
      {"zsyrk_block", false, nuo_blas_zsyrk_block, "NnTt"}, true);
  // The unblocked kernels on their own, both forms.
  for (const char *tr : {"N", "T"}) {
    // The storage is by columns, so cz[1] is (1, 0), outside the upper triangle, and holds the NaN
    // that must survive. The entries 0, 2 and 3 form the triangle.
    nuo_complex16 cz[4] = {{kInf, 0}, {kNaN, kNaN}, {kInf, 0}, {kInf, 0}};
    const nuo_complex16 az[4] = {{1, 2}, {3, -1}, {0.5, 0.5}, {2, 0}};
    const nuo_complex16 alz{1, 1}, bz{1, 0};
    const nuo_int two = 2;
    nuo_blas_zsyrk_kernel("U", tr, &two, &two, &alz, az, &two, &bz, cz, &two, 1, 1);
    for (int e : {0, 2, 3}) EXPECT_FALSE(std::isnan(cz[e].imag)) << tr << e;
    EXPECT_TRUE(std::isnan(cz[1].real) && std::isnan(cz[1].imag));  // the other triangle
    // For the lower triangle the unused entry is (0, 1), which is cc[2], so the NaN moves there.
    nuo_complex8 cc[4] = {{INFINITY, 0}, {INFINITY, 0}, {NAN, NAN}, {INFINITY, 0}};
    const nuo_complex8 ac[4] = {{1, 2}, {3, -1}, {0.5f, 0.5f}, {2, 0}};
    const nuo_complex8 alc{1, 1}, bc{1, 0};
    nuo_blas_csyrk_kernel("L", tr, &two, &two, &alc, ac, &two, &bc, cc, &two, 1, 1);
    for (int e : {0, 1, 3}) EXPECT_FALSE(std::isnan(cc[e].imag)) << tr << e;
  }
}

// Refused scratch: the worker hands the whole call to the unblocked kernel,
// so its result is the kernel's, bit for bit, and matches the reference.
template <class T, class S, class Kernel>
void check_refused(const Member<T, S> &worker, Kernel kernel) {
  NuoTestHooksReset reset;
  std::mt19937 g(29);
  for (int64_t n : {5, 40, 130})
    for (const char *up : {"U", "L"})
      for (const char *tr : {"N", "T"}) {
        const bool upper = *up == 'U', notrans = *tr == 'N';
        // Both leading dimensions exceed the minimum, so a path that confused them with the matrix
        // order would read or write the wrong elements.
        const int64_t k = 13, lda = (notrans ? n : k) + 2, ldc = n + 1;
        const std::vector<T> a = random_matrix<T>(lda * (notrans ? k : n), g);
        // c_kernel is copied from c after c is filled, so both calls start from the same bits.
        std::vector<T> c = guarded_c<T>(upper, n, ldc, g), c_kernel = c;
        const std::vector<T> before = c;
        const S alpha = make<S>(0.75, -0.5), beta = make<S>(-1.25, 0.5);
        const nuo_int nn = n, kk = k, la = lda, lc = ldc;
        nuo_test_alloc_fail(0, -1);
        worker.driver(up, tr, &nn, &kk, &alpha, a.data(), &la, &beta, c.data(), &lc);
        // The count is taken before the reset. At least one attempt must have been made, or the
        // run would say nothing about the fallback.
        const int64_t attempts = nuo_test_alloc_count();
        nuo_test_alloc_reset();
        EXPECT_GE(attempts, 1) << worker.name;
        kernel(up, tr, &nn, &kk, &alpha, a.data(), &la, &beta, c_kernel.data(), &lc, 1, 1);
        // The comparison spans the whole array, padding and other triangle included.
        EXPECT_EQ(std::memcmp(c.data(), c_kernel.data(), c.size() * sizeof(T)), 0)
            << worker.name << " " << up << tr << " n " << n;
        std::vector<LC> ref;
        std::vector<long double> bound;
        // Equal bits only show that worker and kernel agree; the reference shows that their common
        // result is right.
        reference<T, S>(false, upper, notrans, n, k, alpha, a, lda, beta, before, ldc, ref, bound);
        EXPECT_TRUE(check_triangle<T>(false, upper, n, k, ldc, c, before, ref, bound))
            << worker.name << " " << up << tr << " n " << n;
      }
}

// The letters are empty because check_refused loops over its own N and T and never reads them.
TEST(SyrkQuick, RefusedScratchFallsBackToTheKernel) {
  check_refused<double, double>({"dsyrk_block", false, nuo_blas_dsyrk_block, ""},
                                nuo_blas_dsyrk_kernel);
  check_refused<nuo_complex8, nuo_complex8>({"csyrk_block", false, nuo_blas_csyrk_block, ""},
                                            nuo_blas_csyrk_kernel);
  check_refused<nuo_complex16, nuo_complex16>({"zsyrk_block", false, nuo_blas_zsyrk_block, ""},
                                              nuo_blas_zsyrk_kernel);
}

// Through the drivers, with every allocation refused: the result is still
// the update, within rounding.
TEST(SyrkQuick, RefusedScratchThroughTheDrivers) {
  NuoTestHooksReset reset;
  std::mt19937 g(31);
  const int64_t n = 150, k = 30;
  for (const char *up : {"U", "L"})
    for (const char *tr : {"N", "T"}) {
      const bool upper = *up == 'U', notrans = *tr == 'N';
      const int64_t lda = notrans ? n : k, ldc = n;
      const std::vector<double> a = random_matrix<double>(lda * (notrans ? k : n), g);
      std::vector<double> c = guarded_c<double>(upper, n, ldc, g);
      const std::vector<double> before = c;
      const double alpha = 0.5, beta = 2.0;
      std::vector<LC> ref;
      std::vector<long double> bound;
      reference<double, double>(false, upper, notrans, n, k, alpha, a, lda, beta, before, ldc, ref,
                                bound);
      const nuo_int nn = n, kk = k, la = lda, lc = ldc;
      // Unlike check_refused, this test has no kernel run to compare with; the result has to meet
      // only the rounding bound of the reference.
      nuo_test_alloc_fail(0, -1);
      nuo_blas_dsyrk_internal(up, tr, &nn, &kk, &alpha, a.data(), &la, &beta, c.data(), &lc);
      nuo_test_alloc_reset();
      EXPECT_TRUE(check_triangle<double>(false, upper, n, k, ldc, c, before, ref, bound)) << up << tr;
    }
}

// Hermitian alpha = 0, beta = 2: off-diagonal entries doubled in both parts,
// the diagonal (2*Re, 0); beta = 1 with alpha != 0 clears the diagonal's
// imaginary parts and keeps the off-diagonal ones plus the update.
TEST(SyrkQuick, HermitianDiagonalStaysReal) {
  const nuo_int two = 2;
  // By columns, c[2] is (0, 1), outside the lower triangle. The diagonal starts with imaginary
  // parts 5 and -7, so leaving them alone or doubling them would both be caught.
  nuo_complex16 c[4] = {{1, 5}, {2, 3}, {kNaN, kNaN}, {4, -7}};
  const double alpha0 = 0, beta2 = 2;
  nuo_blas_zherk_internal("L", "N", &two, &two, &alpha0, nullptr, &two, &beta2, c, &two);
  EXPECT_EQ(c[0].real, 2);
  EXPECT_EQ(c[0].imag, 0);
  EXPECT_EQ(c[1].real, 4);
  EXPECT_EQ(c[1].imag, 6);
  EXPECT_EQ(c[3].real, 8);
  EXPECT_EQ(c[3].imag, 0);
  EXPECT_TRUE(std::isnan(c[2].real));

  // With the upper triangle d[1] is the unused entry and d[2] is (0, 1).
  nuo_complex8 d[4] = {{1, 5}, {NAN, NAN}, {2, 3}, {4, -7}};
  const nuo_complex8 a[2] = {{1, 1}, {0, 2}};  // A is 1 x 2, trans C
  const float alpha = 1, beta = 1;
  const nuo_int one = 1;
  nuo_blas_cherk_internal("U", "C", &two, &one, &alpha, a, &one, &beta, d, &two);
  // C := A^H A + C: (0,0) 1 + 2 = 3; (1,1) 4 + 4 = 8; (0,1) (2,3) + conj(1+i)*(2i) = (4,5).
  EXPECT_EQ(d[0].real, 3);
  // The 5 must vanish although beta is one, because the update is not empty; the beta-only path
  // with beta one leaves C as it was. All values are small integers, exact in float, so plain
  // equality works.
  EXPECT_EQ(d[0].imag, 0);
  EXPECT_EQ(d[3].real, 8);
  EXPECT_EQ(d[3].imag, 0);
  EXPECT_EQ(d[2].real, 4);
  EXPECT_EQ(d[2].imag, 5);
  EXPECT_TRUE(std::isnan(d[1].real));
}

}  // namespace
