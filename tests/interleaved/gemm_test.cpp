// Interleaved multiply against a scalar model of the fixed summation orders:
// k = 7, 8, 9, 17, 70 in every precision, both layouts, every operation, formats
// with lanes and the one-lane road; beta 0 over NaN, beta 1 untouched, the
// partial last pack computed, gaps untouched, bad leading dimensions reported.
#include <cmath>
#include <limits>
#include <string>

#include "interleaved/il_report.h"
#include "interleaved/il_test_util.h"

// The test program's xerbla: one definition, recording into ilt::g_report.
extern "C" void xerbla(const char *srname, const nuo_int *info, int64_t len) {
  // The name comes with an explicit length, so exactly len characters are taken and no terminator
  // is relied on. Trailing blanks are then dropped so that tests can compare bare names.
  ilt::g_report.name.assign(srname, size_t(len));
  while (!ilt::g_report.name.empty() && ilt::g_report.name.back() == ' ') ilt::g_report.name.pop_back();
  // Name and position are overwritten by a later report while the count keeps growing, so a test
  // that expects one report has to clear the record first.
  ilt::g_report.pos = *info;
  ++ilt::g_report.count;
}

namespace {

using namespace ilt;

template <class R>
struct Cx {
  R r, i;
};
// The product is spelled out to fix its operations and their grouping, which the bitwise
// comparison needs; std::complex multiplication may treat NaN and infinity specially. (1, 2) times
// (3, 4) gives 1*3 - 2*4 = -5 and 2*3 + 1*4 = 10.
template <class R>
Cx<R> mul(Cx<R> x, Cx<R> y) {
  return {x.r * y.r - x.i * y.i, x.i * y.r + x.r * y.i};
}

// The branches for other element types are discarded at instantiation, so a pointer type meets
// only the entry that accepts it.
template <class E>
void call(int32_t lay, int32_t ta, int32_t tb, int64_t m, int64_t n, int64_t k, E alpha, const E *a, int64_t lda,
          const E *b, int64_t ldb, E beta, E *c, int64_t ldc, int32_t f, int64_t nm) {
  if constexpr (std::is_same_v<E, float>) nuo_interleaved_sgemm(lay, ta, tb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc, f, nm);
  if constexpr (std::is_same_v<E, double>) nuo_interleaved_dgemm(lay, ta, tb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc, f, nm);
  if constexpr (std::is_same_v<E, nuo_complex8>) nuo_interleaved_cgemm(lay, ta, tb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc, f, nm);
  if constexpr (std::is_same_v<E, nuo_complex16>) nuo_interleaved_zgemm(lay, ta, tb, m, n, k, alpha, a, lda, b, ldb, beta, c, ldc, f, nm);
}

// A real element type drops i, which lets the tests write alpha and beta as pairs in every
// precision.
template <class E>
E make(double r, double i) {
  if constexpr (T<E>::cplx)
    return E{typename T<E>::R(r), typename T<E>::R(i)};
  else
    return E(r);
}

// Scalar model of one element of one lane.
template <class E>
Cx<typename T<E>::R> model(bool row, int64_t L, int64_t k, Cx<typename T<E>::R> al, Cx<typename T<E>::R> be,
                           Cx<typename T<E>::R> c, const std::vector<Cx<typename T<E>::R>> &opa_row,
                           const std::vector<Cx<typename T<E>::R>> &opb_col) {
  using R = typename T<E>::R;
  using X = Cx<R>;
  // Beta 0 replaces c without using its value, so a NaN there vanishes. Beta 1 skips the product
  // and keeps the bits of c.
  if (be.r == 0 && be.i == 0)
    c = {R(0), R(0)};
  else if (!(be.r == 1 && be.i == 0))
    c = T<E>::cplx ? mul(be, c) : X{be.r * c.r, R(0)};
  if (k < 1) return c;
  if constexpr (!T<E>::cplx) {
    auto term = [&](int64_t l) {
      // Row-major swaps the roles of the operands: alpha is multiplied into the B element first,
      // in column-major into the A element. The two groupings can round differently, so a bitwise
      // comparison sees the swap.
      const R x = row ? opb_col[l].r : opa_row[l].r, y = row ? opa_row[l].r : opb_col[l].r;
      return (al.r * x) * y;
    };
    R s = c.r;
    int64_t l = 0;
    // With lanes and k >= 8, term l goes to partial sum l % 8, and c is the starting value of sum
    // 0. For k = 17, terms 0 to 15 go round the eight sums twice and term 16 is added after they
    // are joined; for k = 7 the terms are added to c one by one.
    if (L > 1 && k >= 8) {
      R sg[8] = {s, 0, 0, 0, 0, 0, 0, 0};
      for (; l < 8 * (k / 8); ++l) sg[l % 8] = sg[l % 8] + term(l);
      // The joining order depends on the precision: double first pairs sums two apart, single
      // pairs sums four apart. Another order can change the last bit.
      s = sizeof(R) == 8 ? ((sg[0] + sg[2]) + (sg[4] + sg[6])) + ((sg[1] + sg[3]) + (sg[5] + sg[7]))
                         : ((sg[0] + sg[4]) + (sg[2] + sg[6])) + ((sg[1] + sg[5]) + (sg[3] + sg[7]));
    }
    for (; l < k; ++l) s = s + term(l);
    return {s, R(0)};
  } else {
    // Unlike the real case, the two elements are multiplied first and alpha is applied to their
    // product.
    auto term = [&](int64_t l) { return mul(al, mul(opa_row[l], opb_col[l])); };
    if (L > 1) {
      for (int64_t l = 0; l < k; ++l) {
        const X t = term(l);
        c = {c.r + t.r, c.i + t.i};
      }
      return c;
    }
    // With one lane, four (single) or two (double) partial sums start at zero and c joins only at
    // the end. For k = 9 in single precision, terms 0 to 7 go into the sums, term 8 is added to
    // their total, and that total is added to c.
    const int NS = sizeof(R) == 4 ? 4 : 2;
    X s[4] = {}, tot = {0, 0};
    int64_t l = 0;
    if (k >= NS) {
      for (; l < NS * (k / NS); ++l) {
        const X t = term(l);
        s[l % NS] = {s[l % NS].r + t.r, s[l % NS].i + t.i};
      }
      tot = NS == 4 ? X{(s[0].r + s[2].r) + (s[1].r + s[3].r), (s[0].i + s[2].i) + (s[1].i + s[3].i)}
                    : X{s[0].r + s[1].r, s[0].i + s[1].i};
    }
    for (; l < k; ++l) {
      const X t = term(l);
      tot = {tot.r + t.r, tot.i + t.i};
    }
    return {c.r + tot.r, c.i + tot.i};
  }
}

template <class E>
class InterleavedGemm : public ::testing::Test {};
using Types = ::testing::Types<float, double, nuo_complex8, nuo_complex16>;
TYPED_TEST_SUITE(InterleavedGemm, Types);

// The values of k sit around the block of eight: 7 stays below it, 8 fills it, 9 leaves one term
// over, 17 makes two rounds plus one, and 70 makes eight rounds plus six.
TYPED_TEST(InterleavedGemm, FixedOrdersAgainstScalarModel) {
  using E = TypeParam;
  using R = typename T<E>::R;
  using X = Cx<R>;
  constexpr bool cx = T<E>::cplx;
  std::mt19937_64 g(11);
  const int64_t m = 3, n = 2;
  const X betas[] = {{0, 0}, {1, 0}, {R(0.5), R(cx ? -0.25 : 0)}};
  for (int32_t f : {181, 182, 183, 0})
    for (int32_t lay : {101, 102})
      for (int32_t ta : {111, 112, 113})
        for (int32_t tb : {111, 113})
          for (int64_t k : {7, 8, 9, 17, 70})
            for (const X be : betas) {
              const bool row = lay == 101;
              // With lanes, the third pack has a single used lane: L = 4 gives nm = 9.
              const int64_t L = lanes(f, T<E>::single), nm = L > 1 ? 2 * L + 1 : 3;
              const bool tA = ta != 111, tB = tb != 111;
              // These are the stored dimensions, so a transposed operand has its extents
              // exchanged. The leading dimensions below exceed them by one or two to create gaps.
              const int64_t ar = tA ? k : m, ac = tA ? m : k, br = tB ? n : k, bc = tB ? k : n;
              const int64_t lda = (row ? ac : ar) + 1, ldb = (row ? bc : br) + 2, ldc = (row ? n : m) + 1;
              Batch<E> A(!row, ar, ac, lda, L, nm), B(!row, br, bc, ldb, L, nm), C(!row, m, n, ldc, L, nm);
              A.randomize(g);
              B.randomize(g);
              C.randomize(g);
              if (be.r == 0) C.re(0, 0, 0) = std::nan("");
              // The copy is taken after the NaN is planted, since it serves both as the model's
              // input and as the reference for the gap bits.
              const Batch<E> C0 = C;
              const X al = {R(0.75), R(cx ? 0.5 : 0)};
              call<E>(lay, ta, tb, m, n, k, make<E>(al.r, al.i), A.data(), lda, B.data(), ldb, make<E>(be.r, be.i),
                      C.data(), ldc, f, nm);
              for (int64_t t = 0; t < nm; ++t)
                for (int64_t i = 0; i < m; ++i)
                  for (int64_t j = 0; j < n; ++j) {
                    std::vector<X> oa(k), ob(k);
                    for (int64_t l = 0; l < k; ++l) {
                      // Both 112 and 113 swap the indices, but only 113 conjugates.
                      const int64_t ai = tA ? l : i, aj = tA ? i : l, bi = tB ? j : l, bj = tB ? l : j;
                      oa[l] = {A.re(t, ai, aj), cx ? A.im(t, ai, aj) : R(0)};
                      ob[l] = {B.re(t, bi, bj), cx ? B.im(t, bi, bj) : R(0)};
                      if (cx && ta == 113) oa[l].i = -oa[l].i;
                      if (cx && tb == 113) ob[l].i = -ob[l].i;
                    }
                    Batch<E> &C0m = const_cast<Batch<E> &>(C0);
                    const X c0 = {C0m.re(t, i, j), cx ? C0m.im(t, i, j) : R(0)};
                    const X want = model<E>(row, L, k, al, be, c0, oa, ob);
                    ASSERT_TRUE(same(C.re(t, i, j), want.r))
                        << "f " << f << " lay " << lay << " ta " << ta << " tb " << tb << " k " << k << " t " << t
                        << " beta " << be.r << " got " << C.re(t, i, j) << " want " << want.r;
                    if (cx) {
                      ASSERT_TRUE(same(C.im(t, i, j), want.i));
                    }
                  }
              // Gap positions keep their NaN bits.
              for (int64_t p = 0; p < C.P; ++p)
                for (int64_t o = 0; o < (row ? m : n); ++o)
                  for (int64_t q = (row ? n : m); q < ldc; ++q)
                    for (int64_t w = 0; w < L * C.C; ++w) {
                      // A position holds L * C.C reals. For double, column-major and format 181,
                      // ldc = 4 and S = 8, so pack 1, column 1, gap row 3 starts at (8 + 4 + 3) *
                      // 2 = 30.
                      const size_t idx = size_t((p * C.S + o * ldc + q) * L * C.C + w);
                      ASSERT_TRUE(same(C.v[idx], C0.v[idx]));
                    }
            }
}

// One full pack with tight leading dimensions has neither gaps nor free lanes, so whole arrays can
// be compared.
TYPED_TEST(InterleavedGemm, QuickReturnsAndBadLeadingDimensions) {
  using E = TypeParam;
  using R = typename T<E>::R;
  std::mt19937_64 g(3);
  const int64_t L = lanes(181, T<E>::single);
  Batch<E> A(true, 2, 2, 2, L, L), B(true, 2, 2, 2, L, L), C(true, 2, 2, 2, L, L);
  A.randomize(g), B.randomize(g), C.randomize(g);
  const Batch<E> C0 = C;
  auto unchanged = [&] {
    for (size_t q = 0; q < C.v.size(); ++q)
      if (!same(C.v[q], C0.v[q])) return false;
    return true;
  };
  // nm = 0 and m = 0: nothing, not even beta.
  call<E>(102, 111, 111, 2, 2, 2, make<E>(1, 0), A.data(), 2, B.data(), 2, make<E>(0, 0), C.data(), 2, 181, 0);
  // Beta is 0 here and in the call above, so applying it would zero C and be noticed.
  call<E>(102, 111, 111, 0, 2, 2, make<E>(1, 0), A.data(), 2, B.data(), 2, make<E>(0, 0), C.data(), 2, 181, L);
  EXPECT_TRUE(unchanged());
  // k = 0: beta alone; beta = 2 doubles exactly.
  call<E>(102, 111, 111, 2, 2, 0, make<E>(1, 0), A.data(), 2, B.data(), 2, make<E>(2, 0), C.data(), 2, 181, L);
  for (size_t q = 0; q < C.v.size(); ++q) ASSERT_TRUE(same(C.v[q], R(2) * C0.v[q]));
  // alpha = 0 still forms every product: an infinite element of A gives NaN.
  C = C0;
  A.re(0, 0, 0) = std::numeric_limits<R>::infinity();
  call<E>(102, 111, 111, 2, 2, 2, make<E>(0, 0), A.data(), 2, B.data(), 2, make<E>(1, 0), C.data(), 2, 181, L);
  EXPECT_TRUE(std::isnan(C.re(0, 0, 0)));
  // Row 1 of A is finite, so its terms are zeros and beta 1 leaves this element's bits alone.
  EXPECT_TRUE(same(C.re(0, 1, 1), const_cast<Batch<E> &>(C0).re(0, 1, 1)));
  // Leading dimensions below the stored extent: reported, nothing touched.
  C = C0;
  // pos is the place in the argument list: 9 for lda, 11 for ldb, 14 for ldc. The second row
  // transposes A, so its stored row count is k = 3 and lda = 2 is too small. The last row has m =
  // 0 with lda = 0 and still expects a report, so the check has to come before the quick return
  // for empty sizes.
  const struct {
    int32_t lay, ta;
    int64_t m, k, lda, ldb, ldc, pos;
  } bad[] = {{102, 111, 3, 2, 2, 2, 3, 9},  {102, 112, 2, 3, 2, 3, 2, 9}, {101, 111, 2, 3, 2, 3, 2, 9},
             {102, 111, 2, 3, 2, 2, 2, 11}, {102, 111, 3, 2, 3, 2, 2, 14}, {101, 111, 2, 2, 2, 2, 1, 14},
             {102, 111, 0, 2, 0, 2, 2, 9}};
  for (auto b : bad) {
    g_report = {};
    call<E>(b.lay, b.ta, 111, b.m, 2, b.k, make<E>(1, 0), A.data(), b.lda, B.data(), b.ldb, make<E>(0, 0),
            C.data(), b.ldc, 181, L);
    EXPECT_EQ(g_report.count, 1);
    EXPECT_EQ(g_report.pos, b.pos);
    EXPECT_TRUE(unchanged());
  }
  EXPECT_NE(g_report.name.find("INTERLEAVED"), std::string::npos);
}

}  // namespace
