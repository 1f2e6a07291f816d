// Kernels and compute wrappers: one element, one order. Every path (main
// kernels, edge kernels, staged plain-B kernels, several depth blocks, the
// small multiplies) adds the products of an element in increasing depth
// order onto the element (or onto zero), so they agree bit for bit with a
// scalar emulation of that order.
#include <gtest/gtest.h>

#include <cmath>

#include "gemm_test_util.h"

using namespace gemm_test;

namespace {

// Scalar emulation: acc = (beta zero ? 0 : C); acc += A(i,l)*B(l,j) for l = 0..k-1.
template <class T>
std::vector<T> emulate(int64_t m, int64_t n, int64_t k, const std::vector<T> &a, int64_t lda,
                       const std::vector<T> &b, int64_t ldb, const std::vector<T> &c, int64_t ldc,
                       bool overwrite) {
  using R = typename Prec<T>::R;
  // Starting from a full copy of C keeps the padding rows (i >= m when ldc > m) as they were.
  // Callers compare whole buffers, so a kernel that writes past row m in a column is reported as a
  // difference.
  std::vector<T> out = c;
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < m; ++i) {
      // With overwrite set the old element is not read, so the sum starts at exact zero whatever C
      // holds.
      T acc = overwrite ? make<T>(0) : c[size_t(i + j * ldc)];
      for (int64_t l = 0; l < k; ++l) {
        const T x = a[size_t(i + l * lda)], y = b[size_t(l + j * ldb)];
        if constexpr (Prec<T>::complex) {
          const R pr = x.real * y.real, pi = x.imag * y.imag;
          const R qr = x.real * y.imag, qi = x.imag * y.real;
          // Both parts of the product are finished before they touch acc. Adding pr and then
          // subtracting pi directly from acc would round against a different partial sum and break
          // the bit comparison.
          const R re = pr - pi, im = qr + qi;
          acc.real = acc.real + re;
          acc.imag = acc.imag + im;
        } else {
          const R p = x * y;
          acc = acc + p;
        }
      }
      out[size_t(i + j * ldc)] = acc;
    }
  return out;
}

// Stops at the first difference. The loop bound comes from x, so y must be at least as long. The
// reported index is the flat buffer position: with column stride ldc, element e sits in row e %
// ldc of column e / ldc, and a row of m or more means padding was hit.
template <class T>
::testing::AssertionResult identical(const std::vector<T> &x, const std::vector<T> &y) {
  for (size_t i = 0; i < x.size(); ++i)
    if (!same_bits(x[i], y[i])) return ::testing::AssertionFailure() << "element " << i << " differs";
  return ::testing::AssertionSuccess();
}

// Empty fixture that lets gtest instantiate every TYPED_TEST below once per entry in Precisions,
// with the element type available as TypeParam.
template <class T>
class OneOrder : public ::testing::Test {};
using Precisions = ::testing::Types<double, float, nuo_complex16, nuo_complex8>;
TYPED_TEST_SUITE(OneOrder, Precisions);

// Runs the whole driver with each packing scheme and expects one result for all of them. Depth 17
// is larger than every block size set below, so the depth is split. The first depth block must
// apply beta and later ones must add to what is already in C, or the sum would lose terms.
TYPED_TEST(OneOrder, BlockedPathsMatchTheScalarOrder) {
  using T = TypeParam;
  std::mt19937 g(31);
  const T one = make<T>(1), zero = make<T>(0);
  std::vector<int32_t> schemes = {2, 128, 256};
  // Scheme 4 is tried for the real types only; the complex types run with the other three.
  if (!Prec<T>::complex) schemes.push_back(4);
  for (int64_t m : {1, 3, 4, 5, 7, 10})
    for (int64_t n : {1, 2, 3, 5, 6, 7, 8, 9, 13, 15})
      for (int64_t k : {1, 5, 17}) {
        auto a = random_matrix<T>(m * k, g), b = random_matrix<T>(k * n, g);
        // One padding row per column. It holds random values that want copies from c0, so a store
        // into it fails the comparison.
        const int64_t ldc = m + 1;
        auto c0 = random_matrix<T>(ldc * n, g);
        for (bool overwrite : {true, false}) {
          const auto want = emulate(m, n, k, a, m, b, k, c0, ldc, overwrite);
          for (int32_t scheme : schemes) {
            auto c = c0;
            // With beta zero the m x n block is filled with NaN first. Any path that computes 0*C
            // instead of ignoring C would carry the NaN into the result. The padding row keeps its
            // values from c0 because want expects them there.
            if (overwrite)
              for (int64_t j = 0; j < n; ++j)
                for (int64_t i = 0; i < m; ++i) c[size_t(i + j * ldc)] = nan_value<T>();
            nuo_gemm_frame f = make_frame<T>();
            f.min_m = f.min_n = f.min_k = 1;  // always the packed path
            nuo_gemm_frame_set_blocks(6, 5, 8, &f);  // several blocks, short last depth block
            int64_t mm = m, nn = n, kk = k, lda = m, ldb = k;
            EXPECT_EQ(Prec<T>::inner("N", "N", &mm, &nn, &kk, &one, a.data(), &lda, b.data(), &ldb,
                                     overwrite ? &zero : &one, c.data(), &ldc, scheme, &f),
                      0);
            EXPECT_TRUE(identical(c, want)) << Prec<T>::name << " scheme " << scheme << " m=" << m
                                            << " n=" << n << " k=" << k << " beta0=" << overwrite;
          }
        }
      }
}

// The small multiplies share the order where their algorithm leaves it to
// us or fixes it the same way: the real update and dot forms, the single
// complex column-update form, the double complex one below eight terms.
TYPED_TEST(OneOrder, SmallMultiplyMatchesTheScalarOrder) {
  using T = TypeParam;
  std::mt19937 g(32);
  const T one = make<T>(1), zero = make<T>(0);
  const bool z = std::is_same_v<T, nuo_complex16>;
  for (int64_t m : {1, 2, 5})
    for (int64_t n : {1, 3})
      for (int64_t k : {1, 4, 7, 13}) {
        // Of the depths in the list this drops just 13 for double complex; 1, 4 and 7 are still
        // checked.
        if (z && k >= 8) continue;
        auto a = random_matrix<T>(m * k, g), b = random_matrix<T>(k * n, g), c0 = random_matrix<T>(m * n, g);
        for (bool overwrite : {true, false}) {
          const auto want = emulate(m, n, k, a, m, b, k, c0, m, overwrite);
          auto c = c0;
          int64_t mm = m, nn = n, kk = k, lda = m, ldb = k;
          // The last argument is the leading dimension of C. Passing mm makes C dense, matching
          // the ldc of m given to emulate.
          Prec<T>::small("N", "N", &mm, &nn, &kk, &one, a.data(), &lda, b.data(), &ldb,
                         overwrite ? &zero : &one, c.data(), &mm);
          EXPECT_TRUE(identical(c, want)) << "update form m=" << m << " n=" << n << " k=" << k;
          // The dot form is compared for zero beta only. A dot product summed from zero and then
          // added to C rounds differently from the emulation, which starts at C and adds term by
          // term; starting from zero, the two orders coincide.
          if (!Prec<T>::complex && overwrite) {
            // Dot form on the transposed copy of A.
            std::vector<T> at(size_t(k * m));
            // Builds the transpose with leading dimension k, so op(A) is the same matrix and want
            // can be reused. For m = 5 and k = 4, A(1,3) moves from a[1 + 3*5] = a[16] to at[3 +
            // 1*4] = at[7].
            for (int64_t i = 0; i < m; ++i)
              for (int64_t l = 0; l < k; ++l) at[size_t(l + i * k)] = a[size_t(i + l * m)];
            auto c2 = c0;
            int64_t ldat = k;
            Prec<T>::small("T", "N", &mm, &nn, &kk, &one, at.data(), &ldat, b.data(), &ldb, &zero,
                           c2.data(), &mm);
            EXPECT_TRUE(identical(c2, want)) << "dot form m=" << m << " n=" << n << " k=" << k;
          }
        }
      }
}

// Calls the frame's compute entry with both letters N and alpha one. The by-value parameters give
// every pointer argument an address of its own. Form 2 means packed B, where pb_panel is the
// distance between B panels; work may be null.
template <class T>
void call_compute(nuo_gemm_frame &f, int64_t m, int64_t n, int64_t k, const std::vector<T> &pa,
                  int64_t pa_panel, const std::vector<T> &pb, int64_t pb_panel, const T &beta,
                  std::vector<T> &c, int64_t ldc, void *work, int32_t form) {
  const T one = make<T>(1);
  f.compute("N", "N", &m, &n, &k, &one, pa.data(), &pa_panel, pb.data(), &pb_panel, &beta, c.data(),
            &ldc, work, form);
}

// Checks how compute interprets beta when there is nothing to add. The row count leaves one row
// after two full panels, and 11 columns leave a remainder for widths of 4 and 8, so edge blocks
// must follow the same beta rule as full ones.
TYPED_TEST(OneOrder, ComputeWrapperBetaAndDepthRules) {
  using T = TypeParam;
  std::mt19937 g(33);
  nuo_gemm_frame f = make_frame<T>();
  int64_t m = 2 * f.mr + 1, n = 11, k = 0;
  // Both operands are all ones, so a product added by mistake at depth 0 would change C visibly.
  std::vector<T> pa(256, make<T>(1)), pb(256, make<T>(1));
  auto c = random_matrix<T>(m * n, g);
  const auto c0 = c;
  // Depth 0: zero beta clears the block, any other beta leaves it.
  call_compute<T>(f, m, n, k, pa, 8, pb, 32, make<T>(1), c, m, nullptr, 2);
  EXPECT_TRUE(identical(c, c0));
  // Negative zero compares equal to zero and must clear the block as well; a test on the bits of
  // beta would miss it because the sign bit is set. The check that follows accepts zeros of either
  // sign.
  call_compute<T>(f, m, n, k, pa, 8, pb, 32, make<T>(-0.0), c, m, nullptr, 2);
  for (const T &x : c) EXPECT_EQ(to_lc(x), LC(0));
  // A NaN beta means "add": with depth 0 the block is unchanged.
  c = c0;
  call_compute<T>(f, m, n, k, pa, 8, pb, 32, nan_value<T>(), c, m, nullptr, 2);
  EXPECT_TRUE(identical(c, c0));
  // This is an ordinary if, not if constexpr, so the body also has to compile for float and double
  // even though it does not run for them.
  if (Prec<T>::complex) {
    // Complex beta (0, 1) is not zero; form codes other than 2 do nothing.
    int64_t kk = 4;
    c = c0;
    std::vector<T> zeros(256, make<T>(0));
    // Alpha and beta are null here, which works only if the call returns before it reads them. C
    // must come back bit for bit.
    f.compute("N", "N", &m, &n, &kk, nullptr, zeros.data(), &kk, zeros.data(), &kk, nullptr, c.data(),
              &m, nullptr, 3);
    EXPECT_TRUE(identical(c, c0));
    // The real part is zero and the imaginary part is not. A test of the real part alone would
    // clear C, whereas the rule needs both parts to be zero. With zero operands the add path
    // leaves C as it was.
    const T bi = make<T>(0, 1);
    // Panel strides for depth 4: 4*mr elements per row panel of A, and 4 depth steps times 4
    // columns = 16 per column panel of B.
    int64_t pan = 4 * f.mr, pbn = 16;
    // Alpha may be null because it is multiplied in when A is packed, not when the products are
    // formed.
    f.compute("N", "N", &m, &n, &kk, nullptr, zeros.data(), &pan, zeros.data(), &pbn, &bi, c.data(),
              &m, nullptr, 2);
    EXPECT_TRUE(identical(c, c0));
  }
}

// Each call breaks one entry condition and must return without storing. Beta is zero throughout,
// so a kernel that ran anyway would replace the sevens in C with sums or zeros. The cases are zero
// rows, zero columns, too many rows for an edge kernel, and an unsupported form code.
TEST(EdgeKernels, EntryConditions) {
  std::vector<double> a(64, 1.0), b(64, 1.0), c(16, 7.0);
  const double zero = 0;
  int64_t one = 1, four = 4, zero_i = 0, ld = 8;
  nuo_blas_dgemm_edge_kernel("N", "N", &zero_i, &four, &four, nullptr, a.data(), &ld, b.data(), &ld, &zero,
                             c.data(), &ld, 2);
  nuo_blas_dgemm_edge_kernel("N", "N", &one, &zero_i, &four, nullptr, a.data(), &ld, b.data(), &ld, &zero,
                             c.data(), &ld, 2);
  std::vector<float> af(64, 1.0f), bf(64, 1.0f), cf(16, 7.0f);
  const float zf = 0;
  // Four rows make a full panel in single precision, which belongs to the main kernel; the edge
  // kernel takes fewer.
  nuo_blas_sgemm_edge_kernel("N", "N", &four, &four, &four, nullptr, af.data(), &ld, bf.data(), &ld, &zf,
                             cf.data(), &ld, 2);
  for (double x : c) EXPECT_EQ(x, 7.0);
  for (float x : cf) EXPECT_EQ(x, 7.0f);
  std::vector<nuo_complex8> ac(64, nuo_complex8{1, 0}), cc(16, nuo_complex8{7, 7});
  const nuo_complex8 zc = {0, 0};
  int64_t two = 2;
  // The same rule for single complex, where a full panel has two rows.
  nuo_blas_cgemm_edge_kernel("N", "N", &two, &four, &four, nullptr, ac.data(), &ld, ac.data(), &ld, &zc,
                             cc.data(), &ld, 2);
  // One row is an acceptable count here, so it is the form code 3 that must make the call do
  // nothing.
  nuo_blas_cgemm_edge_kernel("N", "N", &one, &four, &four, nullptr, ac.data(), &ld, ac.data(), &ld, &zc,
                             cc.data(), &ld, 3);
  std::vector<nuo_complex16> az(64, nuo_complex16{1, 0}), cz(16, nuo_complex16{7, 7});
  const nuo_complex16 zz = {0, 0};
  // Double complex has one-row panels, so the row kernel must turn down two rows.
  nuo_blas_zgemm_edge_row("N", "N", &two, &four, &four, nullptr, az.data(), &ld, az.data(), &ld, &zz,
                          cz.data(), &ld, 2);
  for (auto x : cc) EXPECT_TRUE(x.real == 7 && x.imag == 7);
  for (auto x : cz) EXPECT_TRUE(x.real == 7 && x.imag == 7);
}

TEST(EdgeKernels, PlainFormReadsBInPlace) {
  // Three rows of single real, plain B with transb lower-case n and with T.
  std::mt19937 g(34);
  // A is one packed panel, four slots per depth step, of which the first three are rows. B has
  // leading dimension 7 for a depth of 5, and C has 4 for 3 rows, so a mixed-up stride reads or
  // writes a visibly different place.
  int64_t m = 3, n = 6, k = 5, ldb = 7, ldc = 4;
  auto b = random_matrix<float>(ldb * n, g), a4 = random_matrix<float>(4 * k, g);
  auto c = random_matrix<float>(ldc * n, g);
  auto c_n = c;
  const float one = 1;
  nuo_blas_sgemm_edge_kernel("N", "n", &m, &n, &k, nullptr, a4.data(), &k, b.data(), &ldb, &one,
                             c_n.data(), &ldc, 3);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < m; ++i) {
      float acc = c[size_t(i + j * ldc)];
      // Row i of a partial panel is at 4*l + i, in natural order; the 0, 2, 1, 3 order of
      // single-precision panels applies to full ones alone. Slot 4*l + 3 holds random data here,
      // and it must not reach C.
      for (int64_t l = 0; l < k; ++l) acc = acc + a4[size_t(4 * l + i)] * b[size_t(l + j * ldb)];
      EXPECT_EQ(c_n[size_t(i + j * ldc)], acc);
    }
  EXPECT_EQ(c_n[3], c[3]);  // row 3 untouched
  auto c_t = c;
  // For T the stored matrix is n x k, so the leading dimension has to cover n = 6, and op(B)(l, j)
  // is read at j + l*ldbt.
  int64_t ldbt = n + 1;
  auto bt = random_matrix<float>(ldbt * k, g);
  nuo_blas_sgemm_edge_kernel("N", "T", &m, &n, &k, nullptr, a4.data(), &k, bt.data(), &ldbt, &one,
                             c_t.data(), &ldc, 3);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < m; ++i) {
      float acc = c[size_t(i + j * ldc)];
      for (int64_t l = 0; l < k; ++l) acc = acc + a4[size_t(4 * l + i)] * bt[size_t(j + l * ldbt)];
      EXPECT_EQ(c_t[size_t(i + j * ldc)], acc);
    }
}

}  // namespace

namespace {

// Plain B (form 3) is staged through the work buffer; without one the
// kernels read B in place. Both give the bits of the packed form.
template <class T>
void plain_form_case(char tb) {
  std::mt19937 g(35);
  nuo_gemm_frame f = make_frame<T>();
  // Three full row panels plus one row, 13 columns that divide by neither 4 nor 8, and a depth
  // that is not a multiple of four: main kernels, edge kernels and depth padding all take part.
  int64_t m = 3 * f.mr + 1, n = 13, k = 7;
  const int64_t k4 = 8;
  auto a = random_matrix<T>(m * k, g);
  const int64_t ldb = (tb == 'N' ? k : n) + 2;
  auto b = random_matrix<T>(ldb * (tb == 'N' ? n : k), g);
  const T one = make<T>(1);
  // Strides between packed panels, computed from the padded depth 8 and not from k = 7, because
  // the packers fill each panel up to a multiple of four.
  int64_t pa_panel = f.mr * k4, pb_panel = k4 * f.nr;
  std::vector<T> pa(size_t((m / f.mr + 1) * pa_panel)), pb(size_t((n / f.nr + 1) * pb_panel));
  f.pack_a_n(&m, &k, a.data(), &m, pa.data(), &pa_panel, &one);
  (tb == 'N' ? f.pack_b_n : f.pack_b_t)(&k, &n, b.data(), &ldb, pb.data(), &pb_panel, nullptr);
  auto c0 = random_matrix<T>(m * n, g);
  for (const T &beta : {make<T>(0), make<T>(1)}) {
    auto c_packed = c0, c_staged = c0, c_direct = c0;
    // The packed call runs over depth 8. The eighth term is 0*0 from the padding and leaves a
    // nonzero sum unchanged, so its bits can be compared with the plain calls, which pass k = 7.
    int64_t k4v = k4;
    const char tbs[2] = {tb, 0};
    f.compute("N", tbs, &m, &n, &k4v, &one, pa.data(), &pa_panel, pb.data(), &pb_panel, &beta,
              c_packed.data(), &m, nullptr, 2);
    std::vector<T> work(size_t(8 * k4 * 2 + 64));
    // For form 3 the argument after B is its leading dimension, not a panel stride. The packed A
    // is shared with the form 2 call.
    f.compute("N", tbs, &m, &n, &k, &one, pa.data(), &pa_panel, b.data(), &ldb, &beta,
              c_staged.data(), &m, work.data(), 3);
    f.compute("N", tbs, &m, &n, &k, &one, pa.data(), &pa_panel, b.data(), &ldb, &beta,
              c_direct.data(), &m, nullptr, 3);
    EXPECT_TRUE(identical(c_staged, c_packed)) << tb;
    EXPECT_TRUE(identical(c_direct, c_packed)) << tb;
  }
}

TEST(PlainForm, StagedAndDirectMatchPacked) {
  for (char tb : {'N', 'T'}) {
    plain_form_case<double>(tb);
    plain_form_case<float>(tb);
  }
}

}  // namespace

namespace {

// Real small multiply, update form (transa N): each C(i, j) is scaled by beta
// (zero when beta is zero, untouched when it is one), then takes
// A(i, l)*(alpha*op(B)(l, j)) for increasing l. Row counts and depths cover
// the vector runs of rows, the row tails and more than one depth chunk.
template <class R>
void check_small_update_form() {
  std::mt19937 g(35);
  // Every leading dimension below exceeds its minimum, so a stride confused with a row count or
  // depth shows up in the result.
  for (char tb : {'N', 'T'})
    for (int64_t m : {3, 7, 8, 11, 16, 19, 37})
      for (int64_t n : {1, 3})
        for (int64_t k : {1, 3, 11, 64, 67, 133})
          for (R beta : {R(0), R(1), R(-0.75)}) {
            const int64_t lda = m + 3, ldb = (tb == 'N' ? k : n) + 1, ldc = m + 2;
            auto a = random_matrix<R>(lda * k, g);
            auto b = random_matrix<R>(ldb * (tb == 'N' ? n : k), g);
            auto c = random_matrix<R>(ldc * n, g);
            const R alpha = R(0.625);
            std::vector<R> want = c;
            for (int64_t j = 0; j < n; ++j)
              for (int64_t i = 0; i < m; ++i) {
                // Beta is applied once, before the first product. Scaling after the loop, or
                // scaling the products too, would give different values. Beta one skips the
                // multiply and beta zero drops the old element.
                R s = c[size_t(i + j * ldc)];
                if (beta == R(0))
                  s = R(0);
                else if (!(beta == R(1)))
                  s = s * beta;
                for (int64_t l = 0; l < k; ++l) {
                  const R bv = tb == 'N' ? b[size_t(l + j * ldb)] : b[size_t(j + l * ldb)];
                  // Alpha is multiplied into B first and A comes last. Grouping as (A*alpha)*B can
                  // round differently in the last bit, so this order is part of the rule being
                  // tested.
                  const R t = alpha * bv;
                  const R p = a[size_t(i + l * lda)] * t;
                  s = s + p;
                }
                want[size_t(i + j * ldc)] = s;
              }
            int64_t mm = m, nn = n, kk = k, la = lda, lb = ldb, lc = ldc;
            const char ta = 'N';
            Prec<R>::small(&ta, &tb, &mm, &nn, &kk, &alpha, a.data(), &la, b.data(), &lb, &beta,
                           c.data(), &lc);
            // Walks the whole buffer, including the two padding rows per column that want took
            // from c. ASSERT returns from this function at the first mismatch; the caller still
            // goes on to the other precision.
            for (size_t e = 0; e < c.size(); ++e)
              ASSERT_TRUE(same_bits(c[e], want[e]))
                  << "tb=" << tb << " m=" << m << " n=" << n << " k=" << k << " beta=" << beta
                  << " element " << e;
          }
}

TEST(SmallReal, UpdateFormMatchesTheScalarOrder) {
  check_small_update_form<double>();
  check_small_update_form<float>();
}

}  // namespace
