// Inner drivers: every loop scheme and operation pair against a long-double
// reference, beta and alpha handling, caller-packed operands, refused scratch
// and refused scheme codes.
#include <gtest/gtest.h>

#include <string>

#include "gemm_test_util.h"
#include "service/test_hooks.h"

using namespace gemm_test;

namespace {

template <class T>
class InnerDriver : public ::testing::Test {};
using Precisions = ::testing::Types<double, float, nuo_complex16, nuo_complex8>;
TYPED_TEST_SUITE(InnerDriver, Precisions);

struct Problem {
  int64_t m, n, k;
};

// Runs one call and checks it against the reference. Block sizes small
// enough that every dimension is cut into several blocks with a short last
// one; leading dimensions larger than the rows.
template <class T>
void run_case(int32_t scheme, char ta, char tb, Problem p, T alpha, T beta, int64_t mb, int64_t nb,
              int64_t kb, bool nan_c, std::mt19937 &g) {
  // Stored shapes follow the letter: A is m x k for a plain operand and k x m for a transposed
  // one, and B likewise with k and n.
  const int64_t ar = is_n(ta) ? p.m : p.k, ac = is_n(ta) ? p.k : p.m;
  const int64_t br = is_n(tb) ? p.k : p.n, bc = is_n(tb) ? p.n : p.k;
  const int64_t lda = ar + 2, ldb = br + 3, ldc = p.m + 1;
  auto a = random_matrix<T>(lda * ac, g);
  auto b = random_matrix<T>(ldb * bc, g);
  auto c = random_matrix<T>(ldc * p.n, g);
  // Only the m x n block becomes NaN. Callers pair this with beta zero, where any read of old C
  // would spoil the result.
  if (nan_c)
    for (int64_t j = 0; j < p.n; ++j)
      for (int64_t i = 0; i < p.m; ++i) c[size_t(i + j * ldc)] = nan_value<T>();
  const auto c_old = c;
  std::vector<LC> ref;
  std::vector<long double> bound;
  // The reference has to be computed before the call, because inner updates c in place.
  reference(ta, tb, p.m, p.n, p.k, alpha, a, lda, b, ldb, beta, c, ldc, ref, bound);
  nuo_gemm_frame f = make_frame<T>();
  // A zero block size leaves that choice to the frame, which DefaultBlockingPath relies on.
  nuo_gemm_frame_set_blocks(mb, nb, kb, &f);
  const char tas[2] = {ta, 0}, tbs[2] = {tb, 0};
  const int32_t st = Prec<T>::inner(tas, tbs, &p.m, &p.n, &p.k, &alpha, a.data(), &lda, b.data(),
                                    &ldb, &beta, c.data(), &ldc, scheme, &f);
  EXPECT_EQ(st, 0);
  EXPECT_TRUE(matches(c, c_old, p.m, p.n, p.k, ldc, ref, bound))
      << Prec<T>::name << " scheme " << scheme << " " << ta << tb << " m=" << p.m << " n=" << p.n
      << " k=" << p.k;
}

TYPED_TEST(InnerDriver, SchemesAndOperationPairsMatchReference) {
  using T = TypeParam;
  std::mt19937 g(11);
  // This frame only supplies the register sizes from which the blocks and problem sizes are built;
  // run_case makes its own for each call.
  nuo_gemm_frame f0 = make_frame<T>();
  const int64_t mr = f0.mr, nr = f0.nr;
  // Blocks: mb = 3 register rows + 1, nb = 2 register columns + 1, kb = 12.
  const int64_t mb = 3 * mr + 1, nb = 2 * nr + 1, kb = 12;
  // The sizes go from a single element through exact register and cache blocks to uneven ones. For
  // double (mr 2, nr 8) the blocks are 7, 17 and 12, so the fourth problem is 15 x 37 x 29: two
  // full blocks each way plus remainders of 1, 3 and 5.
  const Problem sizes[] = {
      {1, 1, 1},
      {mr, nr, 4},
      {mr + 1, nr + 1, 5},
      {2 * mb + 1, 2 * nb + 3, 2 * kb + 5},
      {mb, nb, kb},
      {7, 13, 31},
  };
  std::vector<int32_t> schemes = {0, 2, 128, 256};
  // Scheme 4 is left out for complex types, where inner refuses it, as
  // QuickReturnsAndRefusedSchemes checks.
  if (!Prec<T>::complex) schemes.push_back(4);
  const char *letters = Prec<T>::complex ? "NTCntcR" : "NTCnt";
  const T alpha = make<T>(0.75, -0.5), beta = make<T>(1.25, 0.25);
  for (int32_t scheme : schemes)
    for (const char *pa = letters; *pa; ++pa)
      for (const char *pb = letters; *pb; ++pb)
        for (const Problem &p : sizes)
          run_case<T>(scheme, *pa, *pb, p, alpha, beta, mb, nb, kb, false, g);
}

TYPED_TEST(InnerDriver, BetaZeroOverwritesNaNAndBetaOneAccumulates) {
  using T = TypeParam;
  std::mt19937 g(12);
  std::vector<int32_t> schemes = {2, 128, 256};
  if (!Prec<T>::complex) schemes.push_back(4);
  for (int32_t scheme : schemes) {
    // Three k blocks: the first stores, the later ones add.
    run_case<T>(scheme, 'N', 'N', {9, 11, 3 * 8 + 2}, make<T>(1), make<T>(0), 5, 6, 8, true, g);
    // With kb = 8 the depth of 20 runs as 8, 8 and 4, and each pass must add to C without losing
    // its old values or the earlier sums.
    run_case<T>(scheme, 'T', 'N', {9, 11, 20}, make<T>(-2), make<T>(1), 5, 6, 8, false, g);
  }
}

TYPED_TEST(InnerDriver, DefaultBlockingPath) {
  using T = TypeParam;
  std::mt19937 g(13);
  // Blocking chosen by the frame (kb from k, mb from the cache query).
  run_case<T>(2, 'N', 'T', {67, 45, 300}, make<T>(0.5), make<T>(-1), 0, 0, 0, false, g);
  // Here k = 513 is one more than a multiple of 256 and beta is zero, so the first depth pass must
  // overwrite the NaN and later ones must add. In the call above, float gets kb = 152 for k = 300,
  // so its passes are 152 and 148 deep.
  run_case<T>(0, 'T', 'N', {33, 29, 513}, make<T>(1), make<T>(0), 0, 0, 0, true, g);
}

// Packs op(A) (all m rows, depth k) or op(B) (all n columns) with the frame's
// own packers, as a caller of the packed-operand schemes does.
template <class T>
std::vector<T> pack_operand(nuo_gemm_frame &f, bool is_a, char letter, int64_t rows, int64_t cols,
                            const std::vector<T> &src, int64_t ld, const T *alpha, int64_t *panel) {
  const int64_t k4 = (is_a ? cols : rows + 3) & ~int64_t(3);
  const int64_t kk = is_a ? cols : rows;
  // Packed depth is padded to a multiple of 4, so k = 10 occupies 12 positions, and the panel
  // stride handed back is that depth times mr or nr.
  const int64_t kp = (kk + 3) & ~int64_t(3);
  (void)k4;
  *panel = is_a ? f.mr * kp : kp * f.nr;
  const int64_t panels = is_a ? (rows + f.mr - 1) / f.mr : (cols + f.nr - 1) / f.nr;
  // One panel and 64 elements are added beyond the rounded-up count. For double with 11 rows and
  // depth 10, six panels of 24 elements are needed and 7 * 24 + 64 = 232 are reserved.
  std::vector<T> out(size_t((panels + 1) * *panel + 64));
  nuo_gemm_pack_fn fn;
  // For real types a conjugate letter means a plain transpose, so the t packer serves both;
  // complex types need the c packer to conjugate.
  if (is_a)
    fn = is_n(letter) ? f.pack_a_n : (is_t(letter) || !Prec<T>::complex ? f.pack_a_t : f.pack_a_c);
  else
    fn = is_n(letter) ? f.pack_b_n : (is_t(letter) || !Prec<T>::complex ? f.pack_b_t : f.pack_b_c);
  // A non-null alpha is multiplied into the packed data, so the caller must then pass one to
  // inner.
  fn(&rows, &cols, src.data(), &ld, out.data(), panel, alpha);
  return out;
}

TYPED_TEST(InnerDriver, CallerPackedSchemes) {
  using T = TypeParam;
  std::mt19937 g(14);
  const T one = make<T>(1), zero = make<T>(0);
  const T alpha = make<T>(1.5, 0.5), beta = make<T>(0.5, -0.25);
  // Schemes 8 and 16 take A packed, 32 takes B packed and 64 takes both; the remaining operand is
  // handed over as a plain matrix.
  for (int32_t scheme : {8, 16, 32, 64}) {
    if (Prec<T>::complex && scheme == 16) continue;
    for (char ta : {'N', 'T'})
      for (char tb : {'N', 'C'}) {
        int64_t m = 11, n = 13, k = 10;
        nuo_gemm_frame f = make_frame<T>();
        // Blocks of 4 and 5 cut m = 11 and n = 13 into several pieces, while k = 10 stays within
        // the depth of 16 because the packed operand covers only one depth block.
        nuo_gemm_frame_set_blocks(4, 5, 16, &f);  // k fits one depth block
        const int64_t lda = (is_n(ta) ? m : k) + 1, ldb = (is_n(tb) ? k : n) + 2, ldc = m + 2;
        auto a = random_matrix<T>(lda * (is_n(ta) ? k : m), g);
        auto b = random_matrix<T>(ldb * (is_n(tb) ? n : k), g);
        auto c = random_matrix<T>(ldc * n, g);
        const bool packs_a = scheme == 8 || scheme == 16 || scheme == 64;
        const bool packs_b = scheme == 32 || scheme == 64;
        // Scheme 64 applies no beta itself: C is scaled here, as its callers do.
        T used_beta = beta;
        if (scheme == 64) {
          Prec<T>::scale(&m, &n, &beta, c.data(), &ldc);
          used_beta = one;
        }
        // This copy is taken after any scaling, so for scheme 64 the old C is the scaled one and
        // the reference uses a beta of one.
        const auto c_old = c;
        std::vector<LC> ref;
        std::vector<long double> bound;
        // The reference works from the unpacked operands and the full alpha, so an error in
        // packing shows up as well as one in the multiply.
        reference(ta, tb, m, n, k, alpha, a, lda, b, ldb, used_beta, c, ldc, ref, bound);
        int64_t pa_panel = 0, pb_panel = 0;
        std::vector<T> pa, pb;
        // Alpha goes into packed A, whereas B is packed without it. Under scheme 32 alpha
        // therefore still reaches the result through inner.
        if (packs_a) pa = pack_operand<T>(f, true, ta, m, k, a, lda, &alpha, &pa_panel);
        if (packs_b) pb = pack_operand<T>(f, false, tb, k, n, b, ldb, nullptr, &pb_panel);
        const char tas[2] = {ta, 0}, tbs[2] = {tb, 0};
        // Alpha becomes one when A was packed, or it would be applied twice. For a packed operand
        // the leading dimension argument carries the panel stride instead.
        const int32_t st = Prec<T>::inner(
            tas, tbs, &m, &n, &k, packs_a ? &one : &alpha, packs_a ? pa.data() : a.data(),
            packs_a ? &pa_panel : &lda, packs_b ? pb.data() : b.data(), packs_b ? &pb_panel : &ldb,
            scheme == 64 ? &one : &used_beta, c.data(), &ldc, scheme, &f);
        EXPECT_EQ(st, 0);
        EXPECT_TRUE(matches(c, c_old, m, n, k, ldc, ref, bound))
            << Prec<T>::name << " scheme " << scheme << " " << ta << tb;
        (void)zero;
      }
  }
}

TYPED_TEST(InnerDriver, DepthBeyondOneBlockInSinglePassSchemes) {
  using T = TypeParam;
  std::mt19937 g(15);
  // Scheme 8 with k = 2*kb: only the first kb depth positions contribute.
  int64_t m = 6, n = 9, k = 16, kb = 8;
  nuo_gemm_frame f = make_frame<T>();
  nuo_gemm_frame_set_blocks(8, 8, kb, &f);
  const T one = make<T>(1), zero = make<T>(0);
  auto a = random_matrix<T>(m * k, g), b = random_matrix<T>(k * n, g);
  // C starts as NaN and beta is zero, so the single pass must store its result without reading C.
  std::vector<T> c(size_t(m * n), nan_value<T>());
  int64_t panel = 0, lda = m, ldb = k;
  // Only the first 8 of 16 columns are packed, so a second depth pass would find no packed data of
  // its own.
  auto pa = pack_operand<T>(f, true, 'N', m, kb, a, lda, &one, &panel);
  std::vector<LC> ref;
  std::vector<long double> bound;
  // The reference has depth kb, not k, although inner below is told k = 16. B keeps its full
  // leading dimension of 16.
  reference('N', 'N', m, n, kb, one, a, lda, b, ldb, zero, c, m, ref, bound);
  const auto c_old = c;
  EXPECT_EQ(Prec<T>::inner("N", "N", &m, &n, &k, &one, pa.data(), &panel, b.data(), &ldb, &zero,
                           c.data(), &m, 8, &f),
            0);
  EXPECT_TRUE(matches(c, c_old, m, n, kb, m, ref, bound));
}

TYPED_TEST(InnerDriver, QuickReturnsAndRefusedSchemes) {
  using T = TypeParam;
  std::mt19937 g(16);
  int64_t m = 5, n = 6, k = 7, zero_dim = 0;
  auto a = random_matrix<T>(m * k, g), b = random_matrix<T>(k * n, g), c = random_matrix<T>(m * n, g);
  const auto c_old = c;
  const T alpha = make<T>(1), beta = make<T>(0);
  // Bits are compared, so even a change in the sign of a zero would count.
  auto unchanged = [&] {
    for (size_t i = 0; i < c.size(); ++i)
      if (!same_bits(c[i], c_old[i])) return false;
    return true;
  };
  // Scheme 3 is refused below for a real problem but returns 0 here, so the empty-size test must
  // come before the scheme check. Beta is zero, so a missed quick return would clear C.
  for (int32_t scheme : {2, 4, 64, 128, 3}) {
    nuo_gemm_frame f = make_frame<T>();
    EXPECT_EQ(Prec<T>::inner("N", "N", &zero_dim, &n, &k, &alpha, a.data(), &m, b.data(), &k,
                             &beta, c.data(), &m, scheme, &f),
              0);
    EXPECT_EQ(Prec<T>::inner("N", "N", &m, &zero_dim, &k, &alpha, a.data(), &m, b.data(), &k,
                             &beta, c.data(), &m, scheme, &f),
              0);
    EXPECT_EQ(f.mb, 0) << "blocking ran on a quick return";
    EXPECT_TRUE(unchanged());
  }
  std::vector<int32_t> refused = {3, 5, -1, 1, 512};
  if (Prec<T>::complex) {
    // Their compute routines take packed B only.
    refused.push_back(4);
    refused.push_back(16);
  }
  for (int32_t scheme : refused) {
    nuo_gemm_frame f = make_frame<T>();
    // Beta is zero here too, so the refusal must come before C is scaled; otherwise C would be
    // wiped although the call reports failure.
    EXPECT_EQ(Prec<T>::inner("N", "N", &m, &n, &k, &alpha, a.data(), &m, b.data(), &k, &beta,
                             c.data(), &m, scheme, &f),
              1)
        << scheme;
    EXPECT_TRUE(unchanged()) << scheme;
  }
}

TYPED_TEST(InnerDriver, AlphaZero) {
  using T = TypeParam;
  std::mt19937 g(17);
  int64_t m = 9, n = 10, k = 12;
  auto a = random_matrix<T>(m * k, g), b = random_matrix<T>(k * n, g);
  const T alpha = make<T>(0);
  for (int32_t scheme : {2, 128, 256}) {
    for (double bv : {0.0, 1.0, 2.0}) {
      auto c = random_matrix<T>(m * n, g);
      if (bv == 0.0) c.assign(c.size(), nan_value<T>());
      const auto c_old = c;
      const T beta = make<T>(bv);
      nuo_gemm_frame f = make_frame<T>();
      EXPECT_EQ(Prec<T>::inner("N", "N", &m, &n, &k, &alpha, a.data(), &m, b.data(), &k, &beta,
                               c.data(), &m, scheme, &f),
                0);
      for (size_t i = 0; i < c.size(); ++i) {
        // The zero case is written out because multiplying the NaN in old C by zero would give
        // NaN. Factors of 1 and 2 are exact in binary floating point, so no tolerance is needed.
        const LC want = bv == 0.0 ? LC(0) : LC((long double)bv) * to_lc(c_old[i]);
        ASSERT_EQ(to_lc(c[i]), want) << "scheme " << scheme << " beta " << bv;
      }
    }
  }
}

TYPED_TEST(InnerDriver, SmallSizesTakeTheSmallMultiplyWithoutScratch) {
  using T = TypeParam;
  NuoTestHooksReset reset;
  std::mt19937 g(18);
  int64_t m = 20, n = 20, k = 20;
  nuo_gemm_frame f = make_frame<T>();
  // One size under its minimum is enough: m = 20 against 21 sends the whole problem to the small
  // multiply, whatever n and k are.
  f.min_m = 21;  // m below the packing minimum
  auto a = random_matrix<T>(m * k, g), b = random_matrix<T>(k * n, g), c = random_matrix<T>(m * n, g);
  const T alpha = make<T>(0.5, 1), beta = make<T>(2);
  std::vector<LC> ref;
  std::vector<long double> bound;
  reference('N', 'N', m, n, k, alpha, a, m, b, k, beta, c, m, ref, bound);
  const auto c_old = c;
  nuo_test_alloc_fail(1000000, 0);  // count allocations, fail none
  EXPECT_EQ(Prec<T>::inner("N", "N", &m, &n, &k, &alpha, a.data(), &m, b.data(), &k, &beta,
                           c.data(), &m, 2, &f),
            0);
  // The zero count shows which path ran, since a correct result alone would not tell the two
  // apart.
  EXPECT_EQ(nuo_test_alloc_count(), 0);
  EXPECT_TRUE(matches(c, c_old, m, n, k, m, ref, bound));
}

TYPED_TEST(InnerDriver, RefusedScratch) {
  using T = TypeParam;
  NuoTestHooksReset reset;
  std::mt19937 g(19);
  int64_t m = 14, n = 17, k = 9;
  const T alpha = make<T>(1.5, -1), beta = make<T>(0.5, 0.5), one = make<T>(1);
  // Schemes that pack everything themselves fall back to the small multiply.
  std::vector<int32_t> schemes = {2, 128, 256};
  if (!Prec<T>::complex) schemes.push_back(4);
  for (int32_t scheme : schemes) {
    auto a = random_matrix<T>(m * k, g), b = random_matrix<T>(k * n, g), c = random_matrix<T>(m * n, g);
    std::vector<LC> ref;
    std::vector<long double> bound;
    reference('T', 'N', m, n, k, alpha, a, k, b, k, beta, c, m, ref, bound);
    const auto c_old = c;
    nuo_gemm_frame f = make_frame<T>();
    nuo_test_alloc_fail(0, -1);
    // The fallback must apply beta exactly once. If C were scaled before the allocation failed and
    // again by the small multiply, beta (0.5, 0.5) would count twice and the result would miss the
    // reference.
    EXPECT_EQ(Prec<T>::inner("T", "N", &m, &n, &k, &alpha, a.data(), &k, b.data(), &k, &beta,
                             c.data(), &m, scheme, &f),
              0);
    // Allocation is allowed again at once, so the refusal covers only the call under test.
    nuo_test_alloc_reset();
    EXPECT_TRUE(matches(c, c_old, m, n, k, m, ref, bound)) << "scheme " << scheme;
  }
  // Schemes with caller-packed operands report the failure; scheme 64 leaves
  // C untouched and never reads the packed operands as plain matrices.
  for (int32_t scheme : {8, 16, 32, 64}) {
    if (Prec<T>::complex && scheme == 16) continue;
    nuo_gemm_frame f = make_frame<T>();
    nuo_gemm_frame_set_blocks(8, 8, 16, &f);
    // Deliberately tiny operand arrays: any read as a plain m x k matrix would
    // run past them (the sanitizer build catches it).
    std::vector<T> tiny(4, make<T>(1));
    int64_t panel = 1, ld = 1;
    auto c = random_matrix<T>(m * n, g);
    const auto c_old = c;
    nuo_test_alloc_fail(0, -1);
    // Beta is one, so no scaling is due and C must come back bit for bit in all four schemes.
    EXPECT_EQ(Prec<T>::inner("N", "N", &m, &n, &k, &alpha, tiny.data(), &panel, tiny.data(), &ld,
                             &one, c.data(), &m, scheme, &f),
              1)
        << "scheme " << scheme;
    nuo_test_alloc_reset();
    for (size_t i = 0; i < c.size(); ++i) ASSERT_TRUE(same_bits(c[i], c_old[i])) << scheme;
  }
}

}  // namespace

namespace {

TYPED_TEST(InnerDriver, EmptyDepthInSinglePassSchemes) {
  using T = TypeParam;
  std::mt19937 g(20);
  for (int32_t scheme : {8, 16, 32, 64}) {
    if (Prec<T>::complex && scheme == 16) continue;
    // A negative depth must act like zero and not be taken as a loop count or a size.
    for (int64_t k : {0, -3}) {
      int64_t m = 5, n = 6, ld = 8;
      // NaN operands would spoil C if even one packed value entered the sum.
      std::vector<T> packed(64, nan_value<T>());
      auto c = random_matrix<T>(m * n, g);
      const auto c_old = c;
      const T one = make<T>(1), zero = make<T>(0);
      nuo_gemm_frame f = make_frame<T>();
      // Accumulating: nothing to add.
      EXPECT_EQ(Prec<T>::inner("N", "N", &m, &n, &k, &one, packed.data(), &ld, packed.data(), &ld,
                               &one, c.data(), &m, scheme, &f),
                0);
      for (size_t i = 0; i < c.size(); ++i) ASSERT_TRUE(same_bits(c[i], c_old[i])) << scheme;
      // Overwriting: zeros, none of the unpacked operand values read.
      f = make_frame<T>();
      EXPECT_EQ(Prec<T>::inner("N", "N", &m, &n, &k, &one, packed.data(), &ld, packed.data(), &ld,
                               &zero, c.data(), &m, scheme, &f),
                0);
      // C held random values before, so these zeros were written by the call. Scheme 64 is held to
      // this too, although CallerPackedSchemes only hands it a beta of one.
      for (size_t i = 0; i < c.size(); ++i) ASSERT_EQ(to_lc(c[i]), LC(0)) << scheme << " k=" << k;
    }
  }
}

}  // namespace
