// bfloat16 and half-precision routines: the conversion tables, the round trip
// of every half value, the multiplies bit-equal to the single-precision
// driver on widened copies, the unbuffered orders under failed allocations,
// packing and the matrix-vector products against scalar emulations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "blas/level3/gemm/gemm_drivers.h"
#include "nuo/nuo_blas_ext.h"
#include "service/test_hooks.h"

namespace {

// The bits pass through memcpy because reading a uint32_t through a float pointer would break the
// aliasing rules. Tests use it to build exact patterns, such as a signaling NaN, that no literal
// can spell.
float bits_f(uint32_t u) {
  float f;
  std::memcpy(&f, &u, 4);
  return f;
}
uint32_t f_bits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, 4);
  return u;
}
// A bfloat16 is the upper half of a single, so the shift widens it exactly: 0x3F80 becomes
// 0x3F800000, which is 1.0.
float bf(uint16_t h) { return bits_f(uint32_t(h) << 16); }
// bfloat16 of a float by dropping its low half (test data only).
uint16_t to_bf(float f) { return uint16_t(f_bits(f) >> 16); }

// Values lie in [-2, 2) and depend on the seed alone, so a failing case comes back with the same
// operands on the next run. Callers that need distinct operands must pass distinct seeds.
std::vector<float> rnd(int64_t n, uint32_t seed) {
  std::mt19937 g(seed);
  std::uniform_real_distribution<float> d(-2, 2);
  std::vector<float> v(n);
  for (auto &x : v) x = d(g);
  return v;
}

// The expected values fix truncation toward zero, not rounding to nearest. 65520 and 65535 stay at
// the largest finite half, 0x7BFF, and overflow to infinity starts at 65536. 1.000732421875 is 1 +
// 0.75 * 2^-10, which nearest rounding would take up to 0x3C01, but the table wants 0x3C00. Below
// 2^-14 the results are subnormal counts of 2^-24, so 2^-20 gives 16, and 2^-25 drops to a zero
// that keeps its sign. A signaling NaN comes out quiet.
TEST(Half, NarrowingTable) {
  struct C { float in; uint16_t out; };
  const C cases[] = {
      {65504.0f, 0x7BFF}, {65520.0f, 0x7BFF}, {65535.0f, 0x7BFF}, {65536.0f, 0x7C00},
      {-65536.0f, 0xFC00}, {1.000732421875f, 0x3C00}, {0x1p-14f, 0x0400}, {0x1p-15f, 0x0200},
      {0x1p-20f, 0x0010}, {1.75f * 0x1p-14f, 0x0700}, {0x1p-24f, 0x0001}, {0x1p-25f, 0x0000},
      {-0x1p-25f, 0x8000}, {-2.5f, 0xC100}, {bits_f(0x7F800001), 0x7E00},
      {std::numeric_limits<float>::infinity(), 0x7C00}, {-0.0f, 0x8000}, {1e30f, 0x7C00},
      {bits_f(0xFFC00000), 0xFE00}};
  for (const C &c : cases) EXPECT_EQ(nuo_f32_to_f16(c.in), c.out) << c.in;
}

// The single entries fix the smallest and largest subnormals, the sign of zero and the NaN rule:
// 0x7C01 keeps its payload, shifted up by 13 bits to 0x2000, and gains the quiet bit, hence
// 0x7FC02000. Zero and NaN are compared as bits because == ignores the sign of zero and fails on
// NaN.
TEST(Half, WideningTableAndRoundTrip) {
  EXPECT_EQ(nuo_f16_to_f32(0x0001), 0x1p-24f);
  EXPECT_EQ(nuo_f16_to_f32(0x03FF), 1023 * 0x1p-24f);
  EXPECT_EQ(f_bits(nuo_f16_to_f32(0x7C01)), 0x7FC02000u);
  EXPECT_EQ(f_bits(nuo_f16_to_f32(0x8000)), 0x80000000u);
  EXPECT_EQ(nuo_f16_to_f32(0x7BFF), 65504.0f);
  EXPECT_EQ(nuo_f16_to_f32(0xFC00), -std::numeric_limits<float>::infinity());
  for (uint32_t h = 0; h < 0x10000; ++h) {
    const uint16_t v = uint16_t(h);
    // NaN patterns are left out because widening sets the quiet bit, so 0x7C01 could not come back
    // as itself.
    if ((v & 0x7C00) == 0x7C00 && (v & 0x3FF)) continue;  // NaN
    ASSERT_EQ(nuo_f32_to_f16(nuo_f16_to_f32(v)), v) << std::hex << h;
    // Widening is exact: the value equals sign * fraction * 2^exp.
    const int e = (v >> 10) & 31, f = v & 0x3FF;
    // Infinities have passed the round trip above but have no finite value to compare: the formula
    // below would give 1024 * 2^6 = 65536 for them.
    if (e == 31) continue;
    // Exponent 0 means a subnormal, a plain count of 2^-24. Otherwise the hidden bit adds 1024 to
    // the fraction: 0x7BFF has e = 30 and f = 1023, so 2047 * 2^5 = 65504. Doubles hold these
    // values exactly, so the comparison needs no tolerance.
    const double mag = e == 0 ? std::ldexp(double(f), -24) : std::ldexp(1024.0 + f, e - 25);
    ASSERT_EQ(double(nuo_f16_to_f32(v)), (v & 0x8000) ? -mag : mag) << std::hex << h;
  }
}

struct Dims { char ta, tb; int64_t m, n, k; };
// The set mixes upper and lower case, all three letters, sizes that are not multiples of 4, one
// larger product and the 1 x 1 x 1 corner. Both multiply tests walk it, so a shape added here
// covers bfloat16 and half alike.
const Dims kDims[] = {{'N', 'N', 7, 5, 9},  {'T', 'N', 6, 3, 4},  {'n', 'c', 5, 6, 3},
                      {'C', 't', 9, 2, 13}, {'N', 'T', 33, 17, 40}, {'T', 'T', 1, 1, 1}};

struct Operands {
  int64_t lda, ldb, ldc, rows_a, cols_a, rows_b, cols_b;
};
// Gives the stored shape of each operand, which swaps with the letter. For {'T', 'N', 6, 3, 4}, A
// is stored 4 x 6 with lda 5, B is 4 x 3 with ldb 6, and ldc is 9. The paddings of 1, 2 and 3
// differ so that a mixed-up or ignored leading dimension reads the wrong element.
Operands shapes(const Dims &d) {
  // Clearing bit 0x20 folds lower case to upper, so 'n' counts as 'N'. Every other letter, 'C'
  // included, means transposed, which is enough for real data.
  const bool at = (d.ta & ~0x20) != 'N', bt = (d.tb & ~0x20) != 'N';
  Operands o;
  o.rows_a = at ? d.k : d.m;
  o.cols_a = at ? d.m : d.k;
  o.rows_b = bt ? d.n : d.k;
  o.cols_b = bt ? d.k : d.n;
  o.lda = o.rows_a + 1;
  o.ldb = o.rows_b + 2;
  o.ldc = d.m + 3;
  return o;
}
// Rounds up to a multiple of 4: 5 and 7 give 8, and 8 stays 8. Adding 3 first is what keeps exact
// multiples in place.
int64_t r4(int64_t v) { return (v + 3) & ~int64_t(3); }

TEST(Bf16, MultiplyEqualsSgemmOnWidenedCopies) {
  uint32_t seed = 1;
  for (const Dims &d : kDims) {
    const Operands o = shapes(d);
    std::vector<uint16_t> a(o.lda * o.cols_a), b(o.ldb * o.cols_b);
    auto fa = rnd(a.size(), seed++), fb = rnd(b.size(), seed++);
    for (size_t i = 0; i < a.size(); ++i) a[i] = to_bf(fa[i]);
    for (size_t i = 0; i < b.size(); ++i) b[i] = to_bf(fb[i]);
    // Copies as the routine lays them out: stored orientation, ld rounded to 4.
    const int64_t la = r4(o.rows_a), lb = r4(o.rows_b);
    std::vector<float> wa(la * o.cols_a), wb(lb * o.cols_b);
    for (int64_t j = 0; j < o.cols_a; ++j)
      for (int64_t i = 0; i < o.rows_a; ++i) wa[i + j * la] = bf(a[i + j * o.lda]);
    for (int64_t j = 0; j < o.cols_b; ++j)
      for (int64_t i = 0; i < o.rows_b; ++i) wb[i + j * lb] = bf(b[i + j * o.ldb]);
    // Both start from the same random C, so beta scales equal values and the rows between m and
    // ldc hold equal filler.
    auto c = rnd(o.ldc * d.n, seed++), want = c;
    const float alpha = 0.75f, beta = -1.5f;
    nuo_blas_sgemm_internal(&d.ta, &d.tb, &d.m, &d.n, &d.k, &alpha, wa.data(), &la, wb.data(), &lb,
                            &beta, want.data(), &o.ldc);
    nuo_blas_gemm_bf16(&d.ta, &d.tb, nullptr, &d.m, &d.n, &d.k, &alpha, a.data(), &o.lda, nullptr,
                       b.data(), &o.ldb, nullptr, &beta, c.data(), &o.ldc);
    // The comparison spans the whole buffer, so a write into the three filler rows of a column
    // fails too, and a zero of the wrong sign counts as a difference.
    EXPECT_EQ(0, std::memcmp(c.data(), want.data(), c.size() * 4)) << d.ta << d.tb << d.m;
  }
}

// The operands are null pointers, so a routine that read A or B in these cases would crash instead
// of passing. C starts as NaN to tell the cases apart: with m = 0 it must survive even though beta
// is 0.
TEST(Bf16, QuickReturnsAndEmptyDepth) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> c(6, nan);
  const int64_t m = 2, n = 3, z = 0, neg = -4, ld = 2;
  const float one = 1, zero = 0, two = 2;
  nuo_blas_gemm_bf16("N", "N", nullptr, &z, &n, &m, &one, nullptr, &ld, nullptr, nullptr, &ld,
                     nullptr, &zero, c.data(), &ld);
  for (float v : c) EXPECT_TRUE(std::isnan(v));
  // k = 0 (and a negative k, taken as 0): C := beta*C, operands not read.
  nuo_blas_gemm_bf16("N", "N", nullptr, &m, &n, &z, &one, nullptr, &ld, nullptr, nullptr, &ld,
                     nullptr, &zero, c.data(), &ld);
  // Comparing bits asks for +0 exactly. NaN * 0 would still be NaN, so beta = 0 has to store zeros
  // instead of multiplying.
  for (float v : c) EXPECT_EQ(f_bits(v), 0u);
  std::vector<float> c2{1, 2, 3, 4, 5, 6};
  nuo_blas_gemm_bf16("N", "N", nullptr, &m, &n, &neg, &one, nullptr, &ld, nullptr, nullptr, &ld,
                     nullptr, &two, c2.data(), &ld);
  EXPECT_EQ(c2, (std::vector<float>{2, 4, 6, 8, 10, 12}));
}

// Unbuffered order: s0 from the scaled C and the even depths, s1 from the odd
// ones, s0 + s1, then the odd last depth; each product (A*alpha)*B.
float unbuffered_value(const float *arow, const float *bcol, int64_t k, float alpha, float c0) {
  float s0 = c0, s1 = 0;
  for (int64_t p = 0; p < k / 2; ++p) {
    s0 = s0 + (arow[2 * p] * alpha) * bcol[2 * p];
    s1 = s1 + (arow[2 * p + 1] * alpha) * bcol[2 * p + 1];
  }
  // For k = 1 no pair was summed and the merge is skipped. Adding the empty s1 would turn a
  // starting -0 into +0.
  if (k / 2 >= 1) s0 = s0 + s1;
  if (k & 1) s0 = s0 + (arow[k - 1] * alpha) * bcol[k - 1];
  return s0;
}

TEST(Bf16, AllocationFailureTakesTheUnbufferedOrder) {
  NuoTestHooksReset reset;
  // The depths cover a lone last product (1), one pair with a tail (3), pairs without a tail (4)
  // and several pairs with a tail (7). Both values of skip must lead to the same bits.
  for (int64_t k : {1, 3, 4, 7}) {
    for (int64_t skip : {0, 1}) {
      const int64_t m = 3, n = 2;
      std::vector<uint16_t> a(m * k), b(k * n);
      auto fa = rnd(a.size(), 5), fb = rnd(b.size(), 6);
      for (size_t i = 0; i < a.size(); ++i) a[i] = to_bf(fa[i]);
      for (size_t i = 0; i < b.size(); ++i) b[i] = to_bf(fb[i]);
      // C is NaN and beta is 0, so old contents that leak into the sum would show. The expected
      // value accordingly starts from 0.
      std::vector<float> c(m * n, std::numeric_limits<float>::quiet_NaN()), want(m * n);
      const float alpha = 1.25f, beta = 0;
      for (int64_t j = 0; j < n; ++j)
        for (int64_t i = 0; i < m; ++i) {
          std::vector<float> ar(k), bc(k);
          // With 'T' for both, row i of op(A) is column i of the k x m store, and column j of
          // op(B) is row j of the n x k store.
          for (int64_t l = 0; l < k; ++l) ar[l] = bf(a[l + i * k]), bc[l] = bf(b[j + l * n]);
          want[i + j * m] = unbuffered_value(ar.data(), bc.data(), k, alpha, 0.0f);
        }
      // The failure is set just before the call and cleared right after it, so it cannot carry
      // over into the next pass.
      nuo_test_alloc_fail(skip, 1);
      nuo_blas_gemm_bf16("T", "T", nullptr, &m, &n, &k, &alpha, a.data(), &k, nullptr, b.data(),
                         &n, nullptr, &beta, c.data(), &m);
      nuo_test_alloc_reset();
      EXPECT_EQ(0, std::memcmp(c.data(), want.data(), c.size() * 4)) << "k=" << k;
    }
  }
}

TEST(Bf16, PackingGivesAnUntransposedOperand) {
  const int64_t m = 11, k = 9, n = 10, ld = 13, ldp = 12;
  std::vector<uint16_t> src(ld * 13);
  // Scrambled 16-bit patterns make a misplaced element visible. Packing is compared as integers,
  // so NaN patterns among them do no harm.
  for (size_t i = 0; i < src.size(); ++i) src[i] = uint16_t(i * 2654435761u >> 7);
  // A with 'T' from a k x m source equals the transposed source packed with 'N'.
  std::vector<uint16_t> p1(ldp * k, 0xAAAA), p2(ldp * k, 0xAAAA), tr(ld * k);
  for (int64_t i = 0; i < m; ++i)
    for (int64_t l = 0; l < k; ++l) tr[i + l * ld] = src[l + i * ld];
  nuo_blas_gemm_bf16_pack("a", "T", &m, &n, &k, nullptr, src.data(), &ld, p1.data(), &ldp);
  nuo_blas_gemm_bf16_pack("A", "n", &m, &n, &k, nullptr, tr.data(), &ld, p2.data(), &ldp);
  EXPECT_EQ(p1, p2);
  EXPECT_EQ(p1[m], 0xAAAA);  // positions past the last row stay
  // Any identifier other than A packs B (k x n).
  std::vector<uint16_t> pb(ldp * n, 0);
  // For B with 'T' the source is n x k, so packed element (l, j) comes from row j and column l.
  nuo_blas_gemm_bf16_pack("X", "T", &m, &n, &k, nullptr, src.data(), &ld, pb.data(), &ldp);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t l = 0; l < k; ++l) ASSERT_EQ(pb[l + j * ldp], src[j + l * ld]);
}

TEST(Bf16, GemvOrderAndBetaStage) {
  // 'N' gives x five elements and 't' gives it six, so the pass with a last unpaired product and
  // the pass without one are both run.
  for (char t : {'N', 't'}) {
    const int64_t m = 6, n = 5, lda = 7;
    const bool tn = t == 'N';
    const int64_t leny = tn ? m : n, lenx = tn ? n : m;
    std::vector<uint16_t> a(lda * n), x(2 * lenx);
    auto fa = rnd(a.size(), 9), fx = rnd(x.size(), 10);
    for (size_t i = 0; i < a.size(); ++i) a[i] = to_bf(fa[i]);
    for (size_t i = 0; i < x.size(); ++i) x[i] = to_bf(fx[i]);
    auto y = rnd(leny, 11), want = y;
    const float alpha = 0.5f, beta = 3.0f;
    const int64_t incx = -2, incy = 1;
    for (int64_t o = 0; o < leny; ++o) {
      // Beta is applied to y before any product is added, so the even sum starts from the scaled
      // value.
      float s0 = want[o] * beta, s1 = 0;
      auto A = [&](int64_t q) { return bf(tn ? a[o + q * lda] : a[q + o * lda]); };
      // A negative increment walks x from its far end. With lenx = 5 and incx = -2, element 0 sits
      // at index 8 and element 4 at index 0.
      auto X = [&](int64_t q) { return bf(x[(lenx - 1 - q) * 2]); };
      for (int64_t p = 0; p < lenx / 2; ++p) {
        s0 = s0 + (A(2 * p) * alpha) * X(2 * p);
        s1 = s1 + (A(2 * p + 1) * alpha) * X(2 * p + 1);
      }
      s0 = s0 + s1;
      if (lenx & 1) s0 = s0 + (A(lenx - 1) * alpha) * X(lenx - 1);
      want[o] = s0;
    }
    nuo_blas_gemv_bf16(&t, &m, &n, &alpha, a.data(), &lda, x.data(), &incx, &beta, y.data(), &incy);
    EXPECT_EQ(0, std::memcmp(y.data(), want.data(), 4 * leny)) << t;
  }
  // With n = 0 there is nothing to sum and the null operands must stay unread. Beta 1 keeps the
  // NaN, beta 2 doubles y even though alpha is 1, and beta 0 replaces the NaN with zero.
  const int64_t m = 3, z = 0, one = 1;
  std::vector<float> y{std::numeric_limits<float>::quiet_NaN(), 1, 2};
  const float zero = 0, unit = 1, two = 2;
  nuo_blas_gemv_bf16("N", &m, &z, &zero, nullptr, &m, nullptr, &one, &unit, y.data(), &one);
  EXPECT_TRUE(std::isnan(y[0]));
  nuo_blas_gemv_bf16("N", &m, &z, &unit, nullptr, &m, nullptr, &one, &two, y.data(), &one);
  EXPECT_EQ(y[1], 2.0f);
  nuo_blas_gemv_bf16("N", &m, &z, &zero, nullptr, &m, nullptr, &one, &zero, y.data(), &one);
  EXPECT_EQ(y, (std::vector<float>{0, 0, 0}));
}

// ---- Half precision multiplies --------------------------------------------------
std::vector<uint16_t> rnd_half(int64_t n, uint32_t seed) {
  auto f = rnd(n, seed);
  std::vector<uint16_t> h(n);
  for (int64_t i = 0; i < n; ++i) h[i] = nuo_f32_to_f16(f[i]);
  return h;
}

// C is half precision too, so it is widened as well and beta acts in single precision. Each
// element is narrowed once at the end; rounding beta * C to half beforehand could change the last
// bit.
TEST(Half, MultiplyEqualsSgemmThenOneNarrowing) {
  uint32_t seed = 40;
  for (const Dims &d : kDims) {
    const Operands o = shapes(d);
    auto a = rnd_half(o.lda * o.cols_a, seed++), b = rnd_half(o.ldb * o.cols_b, seed++);
    auto c = rnd_half(o.ldc * d.n, seed++);
    const int64_t la = r4(o.rows_a), lb = r4(o.rows_b), lc = r4(d.m);
    std::vector<float> wa(la * o.cols_a), wb(lb * o.cols_b), wc(lc * d.n);
    for (int64_t j = 0; j < o.cols_a; ++j)
      for (int64_t i = 0; i < o.rows_a; ++i) wa[i + j * la] = nuo_f16_to_f32(a[i + j * o.lda]);
    for (int64_t j = 0; j < o.cols_b; ++j)
      for (int64_t i = 0; i < o.rows_b; ++i) wb[i + j * lb] = nuo_f16_to_f32(b[i + j * o.ldb]);
    for (int64_t j = 0; j < d.n; ++j)
      for (int64_t i = 0; i < d.m; ++i) wc[i + j * lc] = nuo_f16_to_f32(c[i + j * o.ldc]);
    const uint16_t alpha = 0x3A00, beta = 0xBC00;  // 0.75, -1
    const float fa = 0.75f, fb = -1.0f;
    nuo_blas_sgemm_internal(&d.ta, &d.tb, &d.m, &d.n, &d.k, &fa, wa.data(), &la, wb.data(), &lb,
                            &fb, wc.data(), &lc);
    // Starting from the original C keeps the rows between m and ldc, which the multiply must leave
    // alone.
    auto want = c;
    for (int64_t j = 0; j < d.n; ++j)
      for (int64_t i = 0; i < d.m; ++i) want[i + j * o.ldc] = nuo_f32_to_f16(wc[i + j * lc]);
    nuo_blas_gemm_f16(&d.ta, &d.tb, &d.m, &d.n, &d.k, &alpha, a.data(), &o.lda, b.data(), &o.ldb,
                      &beta, c.data(), &o.ldc);
    EXPECT_EQ(c, want) << d.ta << d.tb << d.m;
  }
}

TEST(Half, EmptyDepthAndQuickReturns) {
  const int64_t m = 2, n = 2, z = 0, neg = -3, ld = 2;
  const uint16_t one = 0x3C00, zero = 0, two = 0x4000;
  std::vector<uint16_t> c{0x7E00, 0x3C00, 0xC000, 0x0001};
  auto c0 = c;
  nuo_blas_gemm_f16("N", "N", &z, &n, &m, &one, nullptr, &ld, nullptr, &ld, &zero, c.data(), &ld);
  EXPECT_EQ(c, c0);
  nuo_blas_gemm_f16("N", "N", &m, &n, &neg, &one, nullptr, &ld, nullptr, &ld, &two, c.data(), &ld);
  // A negative k acts as 0, leaving C times 2: NaN stays, 1 becomes 2, -2 becomes -4, and the
  // smallest subnormal 0x0001 becomes 0x0002 instead of being flushed to zero.
  EXPECT_EQ(c, (std::vector<uint16_t>{0x7E00, 0x4000, 0xC400, 0x0002}));
  nuo_blas_gemm_f16("N", "N", &m, &n, &z, &one, nullptr, &ld, nullptr, &ld, &zero, c.data(), &ld);
  EXPECT_EQ(c, (std::vector<uint16_t>(4, 0)));
}

// This order differs from the buffered one in its rounding. The products are summed first without
// alpha, beta * C is narrowed to half on its own, and alpha times the sum is then added and
// narrowed again. All three values of skip must give this one result.
TEST(Half, AllocationFailureTakesTheUnbufferedOrder) {
  NuoTestHooksReset reset;
  const int64_t m = 3, n = 2, k = 2;
  auto a = rnd_half(m * k, 60), b = rnd_half(k * n, 61), c0 = rnd_half(m * n, 62);
  const uint16_t alpha = 0x3E00, beta = 0x3800;  // 1.5, 0.5
  std::vector<uint16_t> want(m * n);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < m; ++i) {
      const float s = nuo_f16_to_f32(a[i]) * nuo_f16_to_f32(b[j * k]) +
                      nuo_f16_to_f32(a[i + m]) * nuo_f16_to_f32(b[1 + j * k]);
      const uint16_t cs = nuo_f32_to_f16(nuo_f16_to_f32(c0[i + j * m]) * 0.5f);
      want[i + j * m] = nuo_f32_to_f16(s * 1.5f + nuo_f16_to_f32(cs));
    }
  for (int64_t skip : {0, 1, 2}) {
    auto c = c0;
    nuo_test_alloc_fail(skip, 1);
    nuo_blas_gemm_f16("N", "N", &m, &n, &k, &alpha, a.data(), &m, b.data(), &k, &beta, c.data(), &m);
    nuo_test_alloc_reset();
    EXPECT_EQ(c, want) << skip;
  }
}

TEST(Half, PackingWithAlpha) {
  const int64_t m = 3, n = 2, k = 2, ld = 3, ldp = 4;
  std::vector<uint16_t> src{0x7E01, 0x3C00, 0x78E2 /* 40000 */, 0x0001, 0xC000, 0x1234};
  std::vector<uint16_t> d1(ldp * k, 0xFFFF);
  const uint16_t one = 0x3C00, two = 0x4000;
  nuo_blas_gemm_f16_pack("A", "N", &m, &n, &k, &one, src.data(), &ld, d1.data(), &ldp);
  // Alpha 1 must copy bits: the NaN payload in 0x7E01 survives, and the spare fourth row of each
  // column keeps 0xFFFF.
  EXPECT_EQ(d1, (std::vector<uint16_t>{0x7E01, 0x3C00, 0x78E2, 0xFFFF, 0x0001, 0xC000, 0x1234, 0xFFFF}));
  nuo_blas_gemm_f16_pack("A", "N", &m, &n, &k, &two, src.data(), &ld, d1.data(), &ldp);
  // With alpha 2, 40000 becomes 80000, past the half range, and turns into infinity. The subnormal
  // checked below doubles exactly.
  EXPECT_EQ(d1[2], 0x7C00);
  EXPECT_EQ(d1[1], 0x4000);
  EXPECT_EQ(d1[4], 0x0002);
}

// The sum runs left to right over the columns in single precision, with x read backwards for incx
// = -1. The scaled y is narrowed to half before the sum is added, as in the unbuffered multiply.
TEST(Half, GemvRules) {
  const int64_t m = 3, n = 4, lda = 3;
  auto a = rnd_half(lda * n, 70), x = rnd_half(n, 71);
  auto y0 = rnd_half(m, 72);
  const uint16_t alpha = 0x3C00, mone = 0xBC00, nzero = 0x8000;
  const int64_t incx = -1, incy = 1;
  auto y = y0;
  std::vector<uint16_t> want(m);
  for (int64_t i = 0; i < m; ++i) {
    float s = 0;
    for (int64_t j = 0; j < n; ++j) s = s + nuo_f16_to_f32(a[i + j * lda]) * nuo_f16_to_f32(x[n - 1 - j]);
    const float ys = nuo_f16_to_f32(nuo_f32_to_f16(-nuo_f16_to_f32(y0[i])));
    want[i] = nuo_f32_to_f16(s * 1.0f + ys);
  }
  nuo_blas_gemv_f16("N", &m, &n, &alpha, a.data(), &lda, x.data(), &incx, &mone, y.data(), &incy);
  EXPECT_EQ(y, want);
  y = y0;
  nuo_blas_gemv_f16("N", &m, &n, &nzero, a.data(), &lda, x.data(), &incx, &mone, y.data(), &incy);
  // Alpha -0 counts as zero, so the beta stage alone is left. Beta -1 flips the sign bit and
  // nothing else, which holds for zeros as well.
  for (int64_t i = 0; i < m; ++i) EXPECT_EQ(y[i], uint16_t(y0[i] ^ 0x8000));
  y = y0;
  const uint16_t unit = 0x3C00;
  nuo_blas_gemv_f16("T", &m, &n, &nzero, a.data(), &lda, x.data(), &incx, &unit, y.data(), &incy);
  EXPECT_EQ(y, y0);
}

}  // namespace
