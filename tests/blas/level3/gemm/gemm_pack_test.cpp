// Panel packers: every stored position against the layout rules (row panels
// of A, column panels and sub-panels of B, zero depth padding, untouched slot
// remainders), plus the worked examples and the format-code packers.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "gemm_test_util.h"

using namespace gemm_test;

namespace {

// Exactly representable in float as well as double, so an untouched slot compares equal after
// conversion through LC.
constexpr double kSentinel = -12345.0;

// Expected packed contents as position -> value, from the layout rules.
// alpha*x rounded as the packers round it: one product (real) or four
// products, a subtraction and an addition (complex).
template <class T>
LC scaled(LC x, T alpha) {
  using R = typename Prec<T>::R;
  // Everything is brought back to R before multiplying. LC is just the carrier type; doing the
  // arithmetic in it could round differently from a packer that works in R.
  const R xr = R(x.real()), xi = R(x.imag());
  const LC al = to_lc(alpha);
  const R ar = R(al.real()), ai = R(al.imag());
  if (!Prec<T>::complex) return LC(R(xr * ar), 0);
  const R pr = xr * ar, pi = xi * ai, qr = xr * ai, qi = xi * ar;
  return LC(R(pr - pi), R(qr + qi));
}

// Builds the map for A: panel p starts at p*S and holds R rows for each of k4 depth steps.
// Positions absent from the map are the ones a packer must leave alone, so the zero padding has to
// be entered explicitly.
template <class T>
std::map<int64_t, LC> expected_a(int64_t m, int64_t k, int64_t S, int R, bool perm4,
                                 const std::vector<T> &src, int64_t ld, char op, T alpha) {
  std::map<int64_t, LC> e;
  const int64_t k4 = (k + 3) / 4 * 4;
  // Rows are counted up to a whole panel. For m = 5 and R = 4 the loop reaches i = 7, and rows 5
  // to 7 become zeros in panel 1.
  for (int64_t i = 0; i < (m + R - 1) / R * R; ++i) {
    const int64_t p = i / R, q = i % R;
    const bool full = (p + 1) * R <= m;
    int64_t pos = q;
    // Swaps the two middle positions of a full panel: row 1 goes to slot 2 and row 2 to slot 1. A
    // partial last panel keeps the natural order, which is how the edge kernels read it.
    if (perm4 && full) pos = q == 1 ? 2 : q == 2 ? 1 : q;
    for (int64_t t = 0; t < k4; ++t) {
      LC v = 0;
      if (i < m && t < k) v = scaled(op_elem(src, ld, op, i, t), alpha);
      // With R = 4, S = 19, row 4 and t = 2, this gives 1*19 + 4*2 + 0 = 27.
      e[p * S + R * t + pos] = v;
    }
  }
  return e;
}

// Builds the map for B. Full panels of N columns come first, one per stride S; the remaining
// columns all go into the single slot that follows them, split according to real_tail.
template <class T>
std::map<int64_t, LC> expected_b(int64_t k, int64_t n, int64_t S, int N, bool real_tail,
                                 const std::vector<T> &src, int64_t ld, char op) {
  std::map<int64_t, LC> e;
  const int64_t k4 = (k + 3) / 4 * 4;
  // For n = 13 and N = 8: full = 1, r = 5, and the remainder starts at column c0 = 8.
  const int64_t full = n / N, r = n % N, c0 = full * N;
  auto val = [&](int64_t t, int64_t j) { return (t < k && j < n) ? op_elem(src, ld, op, t, j) : LC(0); };
  for (int64_t q = 0; q < full; ++q)
    for (int64_t t = 0; t < k4; ++t)
      for (int j = 0; j < N; ++j) e[q * S + N * t + j] = val(t, q * N + j);
  if (r == 0) return e;
  const int64_t slot = full * S;
  // Lays out w columns, beginning with column first, at an offset inside the remainder slot.
  // Columns past n come out as zero through val, so w may be larger than what is left.
  auto sub = [&](int64_t off, int w, int64_t first) {
    for (int64_t t = 0; t < k4; ++t)
      for (int j = 0; j < w; ++j) e[slot + off + w * t + j] = val(t, first + j);
  };
  if (!real_tail) {
    // Complex remainders are stored exactly r wide, without zero columns.
    sub(0, int(r), c0);
  } else if (r <= 2) {
    // A real remainder of one column is widened to two, the second being zeros.
    sub(0, 2, c0);
  } else {
    sub(0, 4, c0);
    // The second sub-panel starts right after the 4-wide one, which takes 4*k4 elements. A
    // remainder of 5 gives widths 4 and 2 with one zero column, 7 gives 4 and 4 with one zero
    // column, and 3 or 4 need no second sub-panel.
    if (r >= 5) sub(4 * k4, r <= 6 ? 2 : 4, c0 + 4);
  }
  return e;
}

// Checks both directions: mapped positions must hold the expected value, and all others must still
// hold the sentinel. The comparison is by value, so 0.0 and -0.0 pass as equal; the sign of a
// conjugated zero has its own test further down.
template <class T>
::testing::AssertionResult check_dest(const std::vector<T> &dest, const std::map<int64_t, LC> &e) {
  for (size_t i = 0; i < dest.size(); ++i) {
    const auto it = e.find(int64_t(i));
    const LC got = to_lc(dest[i]);
    if (it == e.end()) {
      if (!(got == to_lc(make<T>(kSentinel, kSentinel))))
        return ::testing::AssertionFailure() << "position " << i << " outside the layout written";
    } else if (!(got == it->second)) {
      return ::testing::AssertionFailure() << "position " << i << " got " << double(got.real())
                                           << " want " << double(it->second.real());
    }
  }
  return ::testing::AssertionSuccess();
}

// The packers of one precision with their layout: R rows per A panel, N columns per B panel, perm4
// for the swapped row order of full A panels, and real_tail for remainder columns split into
// widths of 4 and 2.
struct Packers {
  nuo_gemm_pack_fn an, at, ac, bn, bt, bc;
  int R, N;
  bool perm4, real_tail;
};

// Declared without a general definition, so a precision that lacks a specialization fails at link
// time instead of running with a wrong layout.
template <class T>
Packers packers();
template <>
Packers packers<double>() {
  // Conjugation does not change real data, so the real precisions put the T packer in the C slots
  // too.
  return {nuo_blas_dgemm_copy_an, nuo_blas_dgemm_copy_at, nuo_blas_dgemm_copy_at, nuo_blas_dgemm_copy_bn,
          nuo_blas_dgemm_copy_bt, nuo_blas_dgemm_copy_bt, 2, 8, false, true};
}
template <>
Packers packers<float>() {
  return {nuo_blas_sgemm_pack_a_n, nuo_blas_sgemm_pack_a_t, nuo_blas_sgemm_pack_a_t,
          nuo_blas_sgemm_pack_b_n, nuo_blas_sgemm_pack_b_t, nuo_blas_sgemm_pack_b_t, 4, 8, true, true};
}
template <>
Packers packers<nuo_complex16>() {
  // With one row per panel, double complex A has no partial panels and so no zero rows; just the
  // depth is padded.
  return {nuo_blas_zgemm_copy_an, nuo_blas_zgemm_copy_at, nuo_blas_zgemm_copy_ac, nuo_blas_zgemm_copy_bn,
          nuo_blas_zgemm_copy_bt, nuo_blas_zgemm_copy_bc, 1, 4, false, false};
}
template <>
Packers packers<nuo_complex8>() {
  return {nuo_blas_cgemm_pack_a_n, nuo_blas_cgemm_pack_a_t, nuo_blas_cgemm_pack_a_c,
          nuo_blas_cgemm_pack_b_n, nuo_blas_cgemm_pack_b_t, nuo_blas_cgemm_pack_b_c, 2, 4, false, false};
}

template <class T>
class PanelPack : public ::testing::Test {};
using Precisions = ::testing::Types<double, float, nuo_complex16, nuo_complex8>;
TYPED_TEST_SUITE(PanelPack, Precisions);

// Compares every element of the destination with the map, for all three operations on A and on B.
// The sizes fall on both sides of 4, 8 and 16, so full panels, partial panels and each remainder
// width occur.
TYPED_TEST(PanelPack, EveryPositionFollowsTheLayout) {
  using T = TypeParam;
  const Packers P = packers<T>();
  std::mt19937 g(21);
  const T alpha = make<T>(1.5, -0.5);
  for (int64_t rows : {1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 15, 16, 17})
    for (int64_t k : {1, 3, 4, 5, 8}) {
      for (char op : {'N', 'T', 'C'}) {
        // A block: rows x depth k, panel stride larger than one panel.
        const int64_t k4 = (k + 3) / 4 * 4, S = P.R * k4 + 3;
        const int64_t ld = (op == 'N' ? rows : k) + 2;
        auto src = random_matrix<T>(ld * (op == 'N' ? k : rows), g);
        // One panel more than the rows require, so a packer that starts an extra panel overwrites
        // sentinels.
        std::vector<T> dest(size_t(((rows + P.R - 1) / P.R + 1) * S), make<T>(kSentinel, kSentinel));
        nuo_gemm_pack_fn fa = op == 'N' ? P.an : op == 'T' ? P.at : P.ac;
        fa(&rows, &k, src.data(), &ld, dest.data(), &S, &alpha);
        EXPECT_TRUE(check_dest(dest, expected_a(rows, k, S, P.R, P.perm4, src, ld, op, alpha)))
            << "A " << op << " m=" << rows << " k=" << k;
        // B block: depth k x rows columns.
        const int64_t SB = P.N * k4 + 5;
        const int64_t ldb = (op == 'N' ? k : rows) + 1;
        auto bsrc = random_matrix<T>(ldb * (op == 'N' ? rows : k), g);
        std::vector<T> bdest(size_t((rows / P.N + 1) * SB + 8 * k4), make<T>(kSentinel, kSentinel));
        nuo_gemm_pack_fn fb = op == 'N' ? P.bn : op == 'T' ? P.bt : P.bc;
        // B is packed with a null alpha: it is stored unscaled, and alpha enters the product
        // through A.
        fb(&k, &rows, bsrc.data(), &ldb, bdest.data(), &SB, nullptr);
        EXPECT_TRUE(check_dest(bdest, expected_b(k, rows, SB, P.N, P.real_tail, bsrc, ldb, op)))
            << "B " << op << " n=" << rows << " k=" << k;
      }
    }
}

// Zero rows, zero columns and zero depth are tried in turn. None may write, not even padding, so
// the buffer must keep the bits of the sentinel.
TYPED_TEST(PanelPack, ZeroCountsWriteNothing) {
  using T = TypeParam;
  const Packers P = packers<T>();
  std::vector<T> src(16, make<T>(1)), dest(64, make<T>(kSentinel, kSentinel));
  const T alpha = make<T>(2);
  int64_t zero = 0, four = 4, S = 32;
  P.an(&zero, &four, src.data(), &four, dest.data(), &S, &alpha);
  P.an(&four, &zero, src.data(), &four, dest.data(), &S, &alpha);
  P.bt(&zero, &four, src.data(), &four, dest.data(), &S, nullptr);
  P.bn(&four, &zero, src.data(), &four, dest.data(), &S, nullptr);
  for (const T &x : dest) EXPECT_TRUE(same_bits(x, make<T>(kSentinel, kSentinel)));
}

// Worked examples written out element by element.
TEST(PanelPackExamples, DoubleAOddRows) {
  // m = 3, k = 5, ld = 3, S = 16.
  std::vector<double> a(15);
  // Values 1 to 15 by column, so A(i, l) = 3*l + i + 1. At l = 1 with alpha 2, panel 0 gets 8 and
  // 10 at d[2] and d[3], and panel 1 gets 12 and a zero at d[18] and d[19].
  for (int i = 0; i < 15; ++i) a[size_t(i)] = i + 1;
  std::vector<double> d(32, kSentinel);
  int64_t m = 3, k = 5, ld = 3, S = 16;
  const double alpha = 2;
  nuo_blas_dgemm_copy_an(&m, &k, a.data(), &ld, d.data(), &S, &alpha);
  for (int l = 0; l < 5; ++l) {
    EXPECT_EQ(d[size_t(2 * l)], 2 * a[size_t(3 * l)]);
    EXPECT_EQ(d[size_t(2 * l + 1)], 2 * a[size_t(3 * l + 1)]);
    EXPECT_EQ(d[size_t(16 + 2 * l)], 2 * a[size_t(3 * l + 2)]);
    EXPECT_EQ(d[size_t(16 + 2 * l + 1)], 0.0);
  }
  // Depth 5 is padded to 8, so positions 2*5 = 10 up to 15 of both panels are zeros. Here S = 16
  // equals the panel size and leaves no gap.
  for (int p = 10; p < 16; ++p) {
    EXPECT_EQ(d[size_t(p)], 0.0);
    EXPECT_EQ(d[size_t(16 + p)], 0.0);
  }
}

TEST(PanelPackExamples, SingleARowOrder) {
  // m = 4, K = 3: depth position 0 holds rows 0, 2, 1, 3; position 3 zeros.
  std::vector<float> a = {10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33};
  // Filled with -1 so that the last four zeros prove the padding was written and not just left
  // over.
  std::vector<float> d(16, -1);
  int64_t m = 4, k = 3, ld = 4, S = 16;
  const float one = 1;
  nuo_blas_sgemm_pack_a_n(&m, &k, a.data(), &ld, d.data(), &S, &one);
  const std::vector<float> want = {10, 12, 11, 13, 20, 22, 21, 23, 30, 32, 31, 33, 0, 0, 0, 0};
  EXPECT_EQ(d, want);
}

TEST(PanelPackExamples, DoubleBThirteenColumns) {
  // One panel of 8, a 4-wide sub-panel at S, a 2-wide (column 12, zero) after it.
  int64_t k = 2, n = 13, ld = 2, S = 64;
  std::vector<double> b(26);
  for (int i = 0; i < 26; ++i) b[size_t(i)] = i + 1;
  // The 8-wide panel needs 8*4 = 32 elements, but the remainder still starts at S = 64. There the
  // 4-wide part takes 16 and the 2-wide part 8, ending at 88; the last eight elements must stay
  // untouched.
  std::vector<double> d(64 + 16 + 8 + 8, kSentinel);
  nuo_blas_dgemm_copy_bn(&k, &n, b.data(), &ld, d.data(), &S, nullptr);
  EXPECT_EQ(d[0], b[0]);
  EXPECT_EQ(d[8 + 7], b[1 + 7 * 2]);
  EXPECT_EQ(d[64 + 0], b[8 * 2]);
  // Depth 1, fourth column of the 4-wide part: 4*1 + 3 = 7 past the slot start, which is column 8
  // + 3 = 11.
  EXPECT_EQ(d[64 + 4 + 3], b[1 + 11 * 2]);
  EXPECT_EQ(d[64 + 16 + 0], b[12 * 2]);
  EXPECT_EQ(d[64 + 16 + 1], 0.0);
  EXPECT_EQ(d[64 + 16 + 2], b[1 + 12 * 2]);
  EXPECT_EQ(d[64 + 16 + 7], 0.0);
  EXPECT_EQ(d[64 + 16 + 8], kSentinel);
}

TEST(PanelPackExamples, ComplexConjugationFlipsSignBits) {
  // Complex B, operation C: 0.0 becomes -0.0. Complex A, operation C, alpha 1:
  // an infinite real part gives a NaN imaginary part.
  int64_t k = 1, n = 1, ld = 1, S = 16;
  nuo_complex16 b = {1.0, 0.0};
  std::vector<nuo_complex16> d(8, nuo_complex16{kSentinel, kSentinel});
  nuo_blas_zgemm_copy_bc(&k, &n, &b, &ld, d.data(), &S, nullptr);
  EXPECT_TRUE(std::signbit(d[0].imag));
  EXPECT_EQ(d[0].real, 1.0);
  nuo_complex16 a = {INFINITY, 1.0}, one = {1, 0};
  // Here x = conj(a) = (inf, -1) and alpha = (1, 0). The real part is inf*1 - (-1)*0 = inf and the
  // imaginary part is inf*0 + (-1)*1 = NaN. Unit alpha therefore goes through the full complex
  // product in this packer; copying instead would change the result.
  nuo_blas_zgemm_copy_ac(&k, &n, &a, &ld, d.data(), &S, &one);
  EXPECT_TRUE(std::isinf(d[0].real));
  EXPECT_TRUE(std::isnan(d[0].imag));
  // Single complex A, m = 1, K = 1, operation C, alpha (2, 0.5).
  nuo_complex8 x = {3, 4}, al = {2, 0.5f};
  std::vector<nuo_complex8> e(8, nuo_complex8{-1, -1});
  int64_t S2 = 8;
  nuo_blas_cgemm_pack_a_c(&k, &n, &x, &ld, e.data(), &S2, &al);
  // x = 3 - 4i times 2 + 0.5i gives 6 + 2 = 8 for the real part and -8 + 1.5 = -6.5 for the
  // imaginary part.
  EXPECT_EQ(e[0].real, 2 * 3 - 0.5f * -4);
  EXPECT_EQ(e[0].imag, 2 * -4 + 0.5f * 3);
  // The panel has two row slots and a depth padded to 4, so the seven slots after the single
  // element are zeros.
  for (int p = 1; p < 8; ++p) EXPECT_TRUE(e[size_t(p)].real == 0 && e[size_t(p)].imag == 0) << p;
}

// Format-code packers of the real-by-complex multiplies.
TEST(FormatCodePackers, RefuseOtherCodesAndPackPlanes) {
  // B is complex but passed as interleaved reals, so its leading dimension counts reals: element
  // (t, j) has its real part at 2*t + j*ld and its imaginary part right after it.
  int64_t k = 3, n = 9, ld = 2 * k, S = 8 * 4;
  std::vector<double> b(size_t(ld * n));
  for (size_t i = 0; i < b.size(); ++i) b[i] = double(i) - 20;
  b[2] = INFINITY;
  std::vector<double> re(size_t(2 * S), kSentinel), im(size_t(2 * S), kSentinel);
  double *planes[2] = {re.data(), im.data()};
  const double alpha[2] = {1, 0};
  // An unknown format code returns 1 and leaves the planes alone.
  EXPECT_EQ(nuo_blas_dgemm_rc_pack_b(4095, "N", nullptr, nullptr, nullptr, &k, &n, b.data(), &ld,
                                     planes, &S, alpha),
            1);
  for (double v : re) EXPECT_EQ(v, kSentinel);
  EXPECT_EQ(nuo_blas_dgemm_rc_pack_b(4096, "N", nullptr, nullptr, nullptr, &k, &n, b.data(), &ld,
                                     planes, &S, alpha),
            0);
  // Unit alpha copies without multiplying, so the infinity passes unchanged.
  EXPECT_TRUE(std::isinf(re[8]));  // element (t=1, j=0) at 8*t + j
  // A full product with (1, 0) would compute inf*0 + (-17)*1 = NaN here. Getting -17 back shows
  // that the element was copied.
  EXPECT_EQ(im[8], b[3]);
  EXPECT_EQ(re[8 + 3], b[2 + 3 * ld]);  // (t=1, j=3)
  EXPECT_EQ(re[size_t(S) + 0], b[8 * ld]);   // column 8 in a width-2 sub-panel
  EXPECT_EQ(re[size_t(S) + 1], 0.0);
  // Letter R conjugates with a general alpha; letter t reads as T.
  const double alpha2[2] = {2, 1};
  std::vector<float> bf(size_t(2 * 3 * 2), 1.0f);
  bf[1] = 5;  // imaginary part of element (0, 0)
  int64_t k1 = 2, n1 = 3, ldf = 6, Sf = 32;
  std::vector<float> fr(64, -1), fi(64, -1);
  float *fp[2] = {fr.data(), fi.data()};
  const float af[2] = {2, 1};
  EXPECT_EQ(nuo_blas_sgemm_rc_pack_b(4096, "R", nullptr, nullptr, nullptr, &k1, &n1, bf.data(), &ldf,
                                     fp, &Sf, af),
            0);
  // x = conj(1 + 5i) = 1 - 5i; alpha x = (2 + 5) + (-10 + 1)i.
  EXPECT_EQ(fr[0], 7.0f);
  EXPECT_EQ(fi[0], -9.0f);
  (void)alpha2;
  // Format-code A: letter C packs as T, unscaled.
  std::vector<double> a = {1, 2, 3, 4, 5, 6};  // stored 2 x 3
  int64_t m = 3, kk = 2, lda = 2, SA = 8;
  std::vector<double> da(16, kSentinel);
  double *dh = da.data();
  // The destination is passed as the address of a plane pointer, as for B, though real A needs one
  // plane. Null alpha goes with the unscaled packing.
  EXPECT_EQ(nuo_blas_dgemm_rc_pack_a(4096, "c", nullptr, nullptr, nullptr, &m, &kk, a.data(), &lda,
                                     &dh, &SA, nullptr),
            0);
  EXPECT_EQ(da[0], 1.0);  // op(A)(0,0) = A(0,0)
  EXPECT_EQ(da[1], 3.0);  // op(A)(1,0) = A(0,1)
  EXPECT_EQ(da[2], 2.0);  // op(A)(0,1)
  // Row 2 of op(A) is column 2 of the stored matrix, so A(0,2) = 5 opens panel 1 at SA = 8. Its
  // partner would be row 3, which does not exist, hence the zero that follows.
  EXPECT_EQ(da[8], 5.0);  // panel 1: row 2
  EXPECT_EQ(da[9], 0.0);
}

}  // namespace
