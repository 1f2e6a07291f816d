// Real-by-complex products: the matrix-vector products (buffered, direct,
// allocation failures) and the general multiplies (direct kernel forms, every
// blocked path forced through the feature word, block edges, allocation
// failures including the inner multiply's, the block routines) against a
// long-double reference, with the quick returns exactly.
#include <limits>

#include "blas/level3/ext/ext.h"
#include "blas/level3/ext/ext_test_util.h"
#include "nuo/nuo_blas_ext.h"
#include "service/test_hooks.h"

using namespace ext_test;

namespace {

// Ties a real element type to everything the typed tests need: the matching complex type, the
// three entry points and the row block edge. The helpers and the typed suite reach the library
// only through these members, so one test body runs for double and float. The primary template is
// declared but not defined, so any other type fails to compile.
template <class R> struct Rc;
template <> struct Rc<double> {
  using T = nuo_complex16;
  static constexpr auto gemv = nuo_blas_dgemv_rc;
  static constexpr auto gemm = nuo_blas_dgemm_rc;
  static constexpr auto small = nuo_blas_dmixgemm_small;
  // GemmEveryPathAtBlockEdges uses mb + 1 rows, here 501, to leave one row for a second block. If
  // the library's row block size changes, this has to follow; the test would still pass with a
  // stale value but would no longer reach the edge.
  static constexpr int64_t mb = 500;
};
template <> struct Rc<float> {
  using T = nuo_complex8;
  static constexpr auto gemv = nuo_blas_sgemv_rc;
  static constexpr auto gemm = nuo_blas_sgemm_rc;
  static constexpr auto small = nuo_blas_smixgemm_small;
  static constexpr int64_t mb = 1000;
};

// ---- Matrix-vector ----------------------------------------------------------
template <class R>
void gemv_case(char trans, int64_t m, int64_t n, int64_t incx, int64_t incy, uint32_t seed) {
  using T = typename Rc<R>::T;
  // Every letter other than N or n counts as transposed, 'C' and 'X' included. A is real, so
  // conjugating it changes nothing.
  const bool tn = trans == 'N' || trans == 'n';
  const int64_t lenx = tn ? n : m, leny = tn ? m : n, lda = m + 2;
  auto a = random_vec<R>(lda * n, seed);
  auto x = random_vec<T>(span(lenx, incx), seed + 1);
  auto y = random_vec<T>(span(leny, incy), seed + 2);
  const T alpha = make<T>(0.5, 1.25), beta = make<T>(-0.75, 0.5);
  // The reference starts as a copy of the whole array, gaps between strided elements included, so
  // the final comparison also catches a write into a gap.
  std::vector<LC> want(y.size());
  for (size_t i = 0; i < y.size(); ++i) want[i] = get(y[i]);
  // Scaling walks the logical elements, not the array. With incy 0 the single stored element is
  // multiplied by beta leny times, 30 times in the 30 by 19 'N' case. It has to finish before the
  // sums are added, or beta would also scale earlier contributions.
  for (int64_t o = 0; o < leny; ++o) want[pos(o, leny, incy)] *= get(beta);
  for (int64_t o = 0; o < leny; ++o) {
    LC s = 0;
    for (int64_t q = 0; q < lenx; ++q)
      s += get(tn ? a[o + q * lda] : a[q + o * lda]) * get(x[pos(q, lenx, incx)]);
    want[pos(o, leny, incy)] += get(alpha) * s;
  }
  Rc<R>::gemv(&trans, &m, &n, &alpha, a.data(), &lda, x.data(), &incx, &beta, y.data(), &incy);
  // With incy 0 all leny results gather in one element, so the allowance grows by that factor: 4 *
  // 49 * 30 = 5880 for the 30 by 19 'N' case, against 196 with a nonzero increment.
  const long double scale = 4.0L * (m + n) * (incy == 0 ? leny : 1);
  expect_near(y, want, scale, 4 * eps<T>(), "y");
}

template <class R>
class RcTest : public ::testing::Test {};
using RcTypes = ::testing::Types<double, float>;
TYPED_TEST_SUITE(RcTest, RcTypes);

TYPED_TEST(RcTest, GemvEveryLetterSizeAndIncrement) {
  struct C { char t; int64_t m, n, incx, incy; };
  const C cases[] = {{'N', 4, 4, 1, 1},   {'n', 17, 13, 1, 1},  {'T', 17, 13, 1, 1},
                     {'t', 9, 21, 2, -1}, {'C', 3, 40, 1, 1},   {'X', 40, 3, 1, 1},
                     {'N', 3, 40, -2, 3}, {'N', 40, 3, 1, -1},  {'T', 2, 2, 1, 1},
                     {'N', 30, 19, 1, 0}, {'T', 30, 19, 0, 1},  {'N', 11, 9, -1, -1}};
  // Each case draws from its seed and the two after it, so a step of 5 keeps the data of different
  // cases apart.
  uint32_t seed = 1;
  for (const C &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.t << " m=" << c.m << " n=" << c.n << " incs " << c.incx
                                      << " " << c.incy);
    gemv_case<TypeParam>(c.t, c.m, c.n, c.incx, c.incy, seed += 5);
  }
}

// The call returns no status, so the check is on the result: gemv_case compares with the full
// reference, and an untouched or half-updated y would fail.
TYPED_TEST(RcTest, GemvAllocationFailuresStillComplete) {
  NuoTestHooksReset reset;
  for (int64_t skip : {0, 1}) {
    nuo_test_alloc_fail(skip, 1);
    gemv_case<TypeParam>('N', 12, 10, 1, 1, 40);
    gemv_case<TypeParam>('T', 12, 10, -1, 2, 41);
    nuo_test_alloc_reset();
  }
}

TYPED_TEST(RcTest, GemvQuickReturns) {
  using T = typename Rc<TypeParam>::T;
  const T nan = make<T>(std::numeric_limits<double>::quiet_NaN(), 0);
  const int64_t m = 6, n = 5, one = 1;
  auto a = random_vec<TypeParam>(m * n, 2);
  auto x = random_vec<T>(n, 3);
  // NaN marks elements that must not be touched. The comparison has to be by bytes, because NaN
  // never compares equal to itself.
  const std::vector<T> yn(m, nan);
  auto y = yn;
  const T zero = make<T>(0), unit = make<T>(1);
  int64_t z = 0;
  // Beta is 0 here, so the empty size must return before the beta stage; otherwise zeros would
  // replace the NaNs. The next call keeps y because alpha is 0 and beta is 1.
  Rc<TypeParam>::gemv("N", &z, &n, &unit, a.data(), &m, x.data(), &one, &zero, y.data(), &one);
  Rc<TypeParam>::gemv("N", &m, &n, &zero, a.data(), &m, x.data(), &one, &unit, y.data(), &one);
  EXPECT_TRUE(same_bits(y, yn));
  // Beta 0 must store zeros instead of multiplying, since 0 * NaN is NaN. The byte comparison also
  // demands positive zeros.
  Rc<TypeParam>::gemv("N", &m, &n, &zero, a.data(), &m, x.data(), &one, &zero, y.data(), &one);
  EXPECT_TRUE(same_bits(y, std::vector<T>(m, zero)));
}

TYPED_TEST(RcTest, GemvUnitAlphaSplitsWithoutMultiplying) {
  // An infinite imaginary part of x does not reach the real part on the
  // buffered path with alpha 1 (1*xr - 0*xi is never formed).
  using T = typename Rc<TypeParam>::T;
  const int64_t m = 4, n = 4, one = 1;
  std::vector<TypeParam> a(16, TypeParam(1));
  std::vector<T> x(4, make<T>(1, 0));
  x[2] = make<T>(1, std::numeric_limits<double>::infinity());
  std::vector<T> y(4, make<T>(0));
  const T unit = make<T>(1), zero = make<T>(0);
  Rc<TypeParam>::gemv("N", &m, &n, &unit, a.data(), &m, x.data(), &one, &zero, y.data(), &one);
  // Each row adds four real parts of 1, giving exactly 4. The imaginary parts are infinite and are
  // left unchecked.
  for (auto &v : y) EXPECT_EQ(get(v).real(), 4.0L);
}

// ---- General multiply ---------------------------------------------------------
template <class R>
std::vector<LC> gemm_reference(char ta, char tb, int64_t m, int64_t n, int64_t k, LC alpha,
                               const std::vector<R> &a, int64_t lda,
                               const std::vector<typename Rc<R>::T> &b, int64_t ldb, LC beta,
                               const std::vector<typename Rc<R>::T> &c, int64_t ldc) {
  // Clearing bit 0x20 folds ASCII lower case to upper, so 'n' becomes 'N'. For B, a letter that is
  // neither N nor T means conjugate transposition, so 'x' acts like 'C'.
  const bool an = (ta & ~0x20) == 'N', bn = (tb & ~0x20) == 'N', bt = (tb & ~0x20) == 'T';
  std::vector<LC> out(c.size());
  // Copying all of c keeps the padding row below each column in the expected result, so a write
  // past row m shows up as a difference.
  for (size_t i = 0; i < c.size(); ++i) out[i] = get(c[i]);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < m; ++i) {
      LC s = 0;
      for (int64_t p = 0; p < k; ++p) {
        const long double av = an ? a[i + p * lda] : a[p + i * lda];
        LC bv = bn ? get(b[p + j * ldb]) : get(b[j + p * ldb]);
        if (!bn && !bt) bv = std::conj(bv);
        s += av * bv;
      }
      LC &o = out[i + j * ldc];
      // Beta 0 drops the old value without reading it. With k = 0 the sum stays 0 and only the
      // beta term remains.
      o = alpha * s + (beta == LC(0) ? LC(0) : beta * o);
    }
  return out;
}

template <class R>
void gemm_case(char ta, char tb, int64_t m, int64_t n, int64_t k, bool use_small, uint32_t seed,
               typename Rc<R>::T alpha = make<typename Rc<R>::T>(0.5, -1.5),
               typename Rc<R>::T beta = make<typename Rc<R>::T>(0.25, 0.75)) {
  using T = typename Rc<R>::T;
  const bool an = (ta & ~0x20) == 'N', bn = (tb & ~0x20) == 'N';
  // The leading dimensions exceed their minimum by different amounts, so a routine that assumes
  // tight storage or swaps two of them gives wrong results. They depend on the letters: A has m
  // rows for N and k rows otherwise.
  const int64_t lda = (an ? m : k) + 1, ldb = (bn ? k : n) + 2, ldc = m + 1;
  auto a = random_vec<R>(lda * (an ? k : m), seed);
  auto b = random_vec<T>(ldb * (bn ? n : k), seed + 1);
  auto c = random_vec<T>(ldc * n, seed + 2);
  // Must be computed before the call, which overwrites c in place.
  const auto want = gemm_reference<R>(ta, tb, m, n, k, get(alpha), a, lda, b, ldb, get(beta), c, ldc);
  (use_small ? Rc<R>::small : Rc<R>::gemm)(&ta, &tb, &m, &n, &k, &alpha, a.data(), &lda, b.data(),
                                           &ldb, &beta, c.data(), &ldc);
  // The allowance grows with the depth k, the number of products in each sum, and not with m or n.
  // For k = 129 the scale is 4 * 133 = 532.
  expect_near(c, want, 4.0L * (k + 4), 4 * eps<T>(), "C");
}

// The depths cover 0 and every remainder modulo 4, both below and above 8. At k = 0 with 'N' the
// array for A is empty, so the kernel must not read it. Mixed-case letters and 'x' exercise the
// letter handling too.
TYPED_TEST(RcTest, DirectKernelEveryFormAndGrouping) {
  uint32_t seed = 100;
  for (char ta : {'N', 'T', 'c'})
    for (char tb : {'N', 't', 'C', 'x'})
      for (int64_t k : {0, 1, 2, 3, 4, 5, 7, 8, 9, 12, 15})
        for (int64_t m : {1, 5, 10}) {
          SCOPED_TRACE(::testing::Message() << ta << tb << " m=" << m << " k=" << k);
          gemm_case<TypeParam>(ta, tb, m, 3, k, true, seed += 3);
        }
}

TYPED_TEST(RcTest, DirectKernelBetaRules) {
  using T = typename Rc<TypeParam>::T;
  const double inf = std::numeric_limits<double>::infinity();
  const int64_t m = 3, n = 2, k = 2, one = 1;
  auto b = random_vec<T>(k * n, 1);
  std::vector<TypeParam> a(m * k, TypeParam(0.5));
  const T alpha = make<T>(1), zero = make<T>(0), unit = make<T>(1);
  for (char ta : {'N', 'T'})
    for (char tb : {'N', 'C'}) {
      std::vector<T> c(m * n, make<T>(std::numeric_limits<double>::quiet_NaN(), 1));
      const int64_t lda = ta == 'N' ? m : k, ldb = tb == 'N' ? k : n;
      Rc<TypeParam>::small(&ta, &tb, &m, &n, &k, &alpha, a.data(), &lda, b.data(), &ldb, &zero,
                           c.data(), &m);
      // Any surviving NaN means the old C was read or multiplied by zero instead of being
      // overwritten.
      for (auto &v : c) EXPECT_FALSE(std::isnan(double(get(v).real()))) << ta << tb;
      // beta one with an infinite C: the column forms keep it (no 1*inf
      // product whose imaginary part would be NaN).
      std::vector<T> ci(m * n, make<T>(inf, 0));
      Rc<TypeParam>::small(&ta, &tb, &m, &n, &k, &alpha, a.data(), &lda, b.data(), &ldb, &unit,
                           ci.data(), &m);
      // Multiplying (inf, 0) by (1, 0) in full gives the imaginary part 1 * 0 + 0 * inf, which is
      // NaN. Only the pairing of 'T' with 'N' is exempt from the check.
      if (ta == 'N' || tb == 'C') {
        for (auto &v : ci) EXPECT_FALSE(std::isnan(double(get(v).imag()))) << ta << tb;
      }
    }
  (void)one;
}

TYPED_TEST(RcTest, GemmQuickReturns) {
  using T = typename Rc<TypeParam>::T;
  const T nan = make<T>(std::numeric_limits<double>::quiet_NaN(), 2);
  const int64_t m = 5, n = 6, k = 7;
  auto a = random_vec<TypeParam>(m * k, 1);
  auto b = random_vec<T>(k * n, 2);
  const std::vector<T> cn(m * n, nan);
  const T zero = make<T>(0), unit = make<T>(1), two = make<T>(2);
  auto c = cn;
  const int64_t z = 0;
  // Four calls that must leave C alone: m = 0, n = 0, k = 0 with beta 1, and alpha 0 with beta 1.
  // The first two pass beta 0, so an empty size has to win over clearing C.
  Rc<TypeParam>::gemm("N", "N", &z, &n, &k, &unit, a.data(), &m, b.data(), &k, &zero, c.data(), &m);
  Rc<TypeParam>::gemm("N", "N", &m, &z, &k, &unit, a.data(), &m, b.data(), &k, &zero, c.data(), &m);
  Rc<TypeParam>::gemm("N", "N", &m, &n, &z, &unit, a.data(), &m, b.data(), &k, &unit, c.data(), &m);
  Rc<TypeParam>::gemm("N", "N", &m, &n, &k, &zero, a.data(), &m, b.data(), &k, &unit, c.data(), &m);
  EXPECT_TRUE(same_bits(c, cn));
  // An empty depth does not return early when beta is not 1: C still has to be cleared. Here ldc
  // equals m, so there is no padding and the whole array must become zero.
  Rc<TypeParam>::gemm("N", "N", &m, &n, &z, &unit, a.data(), &m, b.data(), &k, &zero, c.data(), &m);
  EXPECT_TRUE(same_bits(c, std::vector<T>(m * n, zero)));
  auto c2 = random_vec<T>(m * n, 9);
  const auto c2o = c2;
  Rc<TypeParam>::gemm("N", "N", &m, &n, &k, &zero, a.data(), &m, b.data(), &k, &two, c2.data(), &m);
  // Doubling is exact in binary floating point, so equality is required instead of a tolerance.
  for (size_t i = 0; i < c2.size(); ++i) EXPECT_EQ(get(c2[i]), get(c2o[i]) * 2.0L);
}

// The three blocked paths forced through the feature word, and a word that
// enables none, at the block edges: a second row block of one row, a second
// depth block of depth 1, with every letter pair. n = 5001 (a second column
// block of one column) runs once on the default path.
TYPED_TEST(RcTest, GemmEveryPathAtBlockEdges) {
  NuoTestHooksReset reset;
  const int64_t m = Rc<TypeParam>::mb + 1;
  uint32_t seed = 300;
  for (uint32_t flags : {0x2u, 0x40u, 0x44u, 0x0u}) {
    nuo_test_force_gemm_flags(1, flags);
    for (char ta : {'N', 'T'})
      for (char tb : {'N', 'T', 'C'}) {
        SCOPED_TRACE(::testing::Message() << "flags " << flags << " " << ta << tb);
        // Depth 129 leaves a second depth block of 1 after a first of 128. Few columns keep the
        // long-double reference cheap while the row and depth edges are crossed.
        gemm_case<TypeParam>(ta, tb, m, 5, 129, false, seed += 3);
      }
  }
  // The forced word has to be switched off here, or the cases below, among them the 5001-column
  // one meant for the default path, would still run under the last word of the loop.
  nuo_test_force_gemm_flags(0, 0);
  nuo_test_force_frame_ready(1, 0);
  gemm_case<TypeParam>('T', 'N', 9, 8, 7, false, 76);
  nuo_test_force_frame_ready(0, 0);
  gemm_case<TypeParam>('N', 'C', 4, 5001, 4, false, 77);
  gemm_case<TypeParam>('T', 'N', 4, 4, 4, false, 78, make<typename Rc<TypeParam>::T>(1),
                       make<typename Rc<TypeParam>::T>(0));
}

// Each of m, n and k in turn is 3 and then 4 while the other two stay at 40, so both sides of the
// size edge are compared with the reference for every dimension.
TYPED_TEST(RcTest, GemmThreeAgainstFourGoesDirect) {
  for (int64_t s : {3, 4}) {
    gemm_case<TypeParam>('N', 'N', s, 40, 40, false, 11 + uint32_t(s));
    gemm_case<TypeParam>('T', 'C', 40, s, 40, false, 21 + uint32_t(s));
    gemm_case<TypeParam>('N', 'T', 40, 40, s, false, 31 + uint32_t(s));
  }
}

// Every allocation of the blocked paths failed in turn (the inner multiply's
// work buffer included): the result stays complete and nothing leaks (the
// sanitizer build checks the leaks).
TYPED_TEST(RcTest, GemmAllocationFailuresStillComplete) {
  NuoTestHooksReset reset;
  for (uint32_t flags : {0x2u, 0x40u}) {
    nuo_test_force_gemm_flags(1, flags);
    for (int64_t skip = 0; skip < 6; ++skip) {
      SCOPED_TRACE(::testing::Message() << "flags " << flags << " skip " << skip);
      nuo_test_alloc_fail(skip, 1);
      // Depth 133 spans two depth blocks, 128 and 5, so a failure can fall in a run that still has
      // a later block to add.
      gemm_case<TypeParam>('T', 'C', 37, 21, 133, false, 500 + uint32_t(skip));
      nuo_test_alloc_reset();
    }
  }
}

TEST(RcBlocks, CopyMergeAndSplitRoutines) {
  using T = nuo_complex16;
  const int64_t k = 5, n = 3, ldb = 6, ldw = 7;
  auto b = random_vec<T>(ldb * n, 1);
  const T alpha{0.5, 2};
  // Paired layout: column j of B puts its real parts in column 2j of w and its imaginary parts in
  // column 2j + 1. With ldw = 7, column 1 starts at w[14] and w[21].
  std::vector<double> w(2 * n * ldw, -9);
  nuo_blas_dmixgemm_copy_b("N", &k, &n, b.data(), &ldb, w.data(), &ldw, &alpha);
  std::vector<double> re(ldw * n), im(ldw * n);
  nuo_blas_dmixgemm_split_b("N", &k, &n, b.data(), &ldb, re.data(), im.data(), &ldw, &alpha);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t p = 0; p < k; ++p) {
      const LC x = get(alpha) * get(b[p + j * ldb]);
      EXPECT_NEAR(double(w[p + 2 * j * ldw]), double(x.real()), 1e-15);
      EXPECT_NEAR(double(w[p + (2 * j + 1) * ldw]), double(x.imag()), 1e-15);
      // The paired and the split copy must round alike, so they are compared exactly; only the
      // comparison with the long-double product gets a tolerance.
      EXPECT_EQ(w[p + 2 * j * ldw], re[p + j * ldw]);
      EXPECT_EQ(w[p + (2 * j + 1) * ldw], im[p + j * ldw]);
    }
  // Merges: beta 0 stores the work (a NaN C is not read), beta 1 adds.
  const int64_t m = 4, ldc = 5;
  std::vector<T> c(ldc * n, T{std::numeric_limits<double>::quiet_NaN(), 0});
  const T zero{0, 0}, unit{1, 0};
  nuo_blas_dmixgemm_add_paired(&m, &n, c.data(), &ldc, w.data(), &ldw, &zero);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < m; ++i) {
      EXPECT_EQ(c[i + j * ldc].real, w[i + 2 * j * ldw]);
      EXPECT_EQ(c[i + j * ldc].imag, w[i + (2 * j + 1) * ldw]);
    }
  nuo_blas_dmixgemm_add_split(&m, &n, c.data(), &ldc, re.data(), im.data(), &ldw, &unit);
  // The paired merge left w[1] here and the split merge adds re[1], which the loop above found
  // equal to w[1], so the sum is exactly twice that.
  EXPECT_EQ(c[1].real, 2 * w[1]);
  std::vector<double> sr(ldw * n), si(ldw * n);
  nuo_blas_dmixgemm_split_c(&m, &n, c.data(), &ldc, sr.data(), si.data(), &ldw);
  std::vector<T> c2(ldc * n, T{7, 7});
  nuo_blas_dmixgemm_merge_c(&m, &n, c2.data(), &ldc, sr.data(), si.data(), &ldw);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < m; ++i) EXPECT_EQ(get(c2[i + j * ldc]), get(c[i + j * ldc]));
  // Index m is the padding row of column 0, as ldc is 5 and m is 4. The merge must leave its fill
  // value alone.
  EXPECT_EQ(c2[m].real, 7);
}

TEST(RcBlocks, WorkPairAndSplitStorageBlocks) {
  NuoTestHooksReset reset;
  void *raw;
  double *re, *im;
  const int64_t mb = 3, nb = 5;
  nuo_blas_dmixgemm_work_c(&mb, &nb, &raw, &re, &im);
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(re) % 4096, 0u);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(im) % 4096, 0u);
  // The two parts must not overlap: im starts at least mb * nb = 15 doubles after re.
  EXPECT_GE(im, re + mb * nb);
  // The block is released through raw, not through the aligned pointers handed out with it.
  nuo_blas_mixgemm_buffers_free(raw);
  float *p1, *p2, *p3, *p4;
  nuo_blas_smixgemm_buffers(nullptr, nullptr, nullptr, &raw, &p1, &p2, &p3, &p4);
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p1) % 4096, 0u);
  // The bounds are in bytes, hence the casts to char pointers. The last check keeps the end of the
  // fourth block within 45136384 bytes of raw.
  EXPECT_GE(reinterpret_cast<char *>(p2), reinterpret_cast<char *>(p1) + 20000000);
  EXPECT_GE(reinterpret_cast<char *>(p4), reinterpret_cast<char *>(p3) + 2560000);
  EXPECT_LE(reinterpret_cast<char *>(p4) + 2560000, static_cast<char *>(raw) + 45136384);
  nuo_blas_mixgemm_buffers_free(raw);
  nuo_test_alloc_fail(0, 1);
  nuo_blas_dmixgemm_work_c(&mb, &nb, &raw, &re, &im);
  // raw still held the address freed above, so a null here shows that the routine itself reports
  // the failure through it. Freeing null must then be harmless.
  EXPECT_EQ(raw, nullptr);
  nuo_blas_mixgemm_buffers_free(nullptr);
}

}  // namespace

namespace {

// The A-packing path runs only for very tall problems with a small B.
TEST(RcPaths, APackingPathForTallProblems) {
  NuoTestHooksReset reset;
  nuo_test_force_gemm_flags(1, 0x4);
  // Only the row count is large: the tolerance follows k = 5, giving a scale of 36, so a million
  // rows do not loosen the check.
  gemm_case<float>('N', 'C', 1000001, 4, 5, false, 900);
}

}  // namespace
