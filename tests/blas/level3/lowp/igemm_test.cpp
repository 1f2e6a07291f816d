// Integer multiplies end to end against the scalar model of igemm_model.h
// (every scalar rule, offsets, transpositions, sizes crossing the depth, row
// and column blocks, overflowing sums), with every allocation failing and
// with each allocation failing in turn; the loop orders and the prepared
// blocking; the worked values of the blocking, buffer placement, header and
// size queries; the scale and dispatch rules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "blas/level3/lowp/igemm.h"
#include "igemm_model.h"
#include "nuo/nuo_blas_int.h"
#include "service/test_hooks.h"

using igm::P16;
using igm::P8;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Order 0 goes through the exported entry with its own choices; any other value goes to the run
// routine with scheme 0 and that loop order. The letters are copied into two-character arrays to
// give null-terminated strings.
void call(P16 &p, int32_t order = 0) {
  const char ta[2] = {p.ta, 0}, tb[2] = {p.tb, 0}, oc[2] = {p.oc, 0};
  if (order == 0)
    nuo_blas_gemm_i16(ta, tb, oc, &p.m, &p.n, &p.k, &p.alpha, p.a.data(), &p.lda, &p.ao,
                      p.b.data(), &p.ldb, &p.bo, &p.beta, p.c.data(), &p.ldc, p.co.data());
  else
    nuo_blas_gemm_i16_run(ta, tb, oc, &p.m, &p.n, &p.k, &p.alpha, p.a.data(), &p.lda, &p.ao,
                          p.b.data(), &p.ldb, &p.bo, &p.beta, p.c.data(), &p.ldc, p.co.data(), 0,
                          order);
}
// Uses the name with the trailing underscore, whereas the 16-bit overload uses the one without.
void call(P8 &p, int32_t order = 0) {
  const char ta[2] = {p.ta, 0}, tb[2] = {p.tb, 0}, oc[2] = {p.oc, 0};
  if (order == 0)
    nuo_blas_gemm_i8u8_(ta, tb, oc, &p.m, &p.n, &p.k, &p.alpha, p.a.data(), &p.lda, &p.ao,
                        p.b.data(), &p.ldb, &p.bo, &p.beta, p.c.data(), &p.ldc, p.co.data());
  else
    nuo_blas_gemm_i8u8_run(ta, tb, oc, &p.m, &p.n, &p.k, &p.alpha, p.a.data(), &p.lda, &p.ao,
                           p.b.data(), &p.ldb, &p.bo, &p.beta, p.c.data(), &p.ldc, p.co.data(), 0,
                           order);
}

// Runs p (on a copy of C) and compares with the model; with fail_all every
// allocation fails.
template <class P>
void check(const P &p, const char *what, bool fail_all = false, int32_t order = 0) {
  // The call overwrites C, and the model needs the original as its input, so only the copy is
  // handed to the library.
  P q = p;
  if (fail_all) nuo_test_alloc_fail(0, -1);
  call(q, order);
  if (fail_all) nuo_test_alloc_reset();
  // The model starts from a copy of the whole of C, padding rows included, so the comparison also
  // catches writes below row m.
  const std::vector<int32_t> e = p.expected();
  int64_t bad = 0;
  // Mismatches after the third are counted but not printed, which keeps a badly broken run
  // readable.
  for (size_t x = 0; x < e.size(); ++x)
    if (q.c[x] != e[x] && bad++ < 3)
      ADD_FAILURE() << what << " fail_all=" << fail_all << " order=" << order << " at " << x
                    << " (row " << x % size_t(p.ldc) << ", col " << x / size_t(p.ldc)
                    << "): got " << q.c[x] << " want " << e[x];
}

struct Shape {
  int64_t m, n, k;
};

template <class P>
void scalar_sweep(uint32_t seed) {
  std::mt19937 g(seed);
  // Zero skips the product, 1 and -1 have rules of their own, and 2.5 goes through rounding. A NaN
  // alpha makes each rounded value the smallest integer before the offset is added, provided the
  // depth is not zero.
  const float alphas[] = {0.0f, 1.0f, -1.0f, 2.5f, kNaN};
  // Negative zero compares equal to zero and must take the same path. The value 1 matters as well:
  // with alpha 0 it keeps C as it is instead of passing it through a float, which could lose low
  // bits.
  const float betas[] = {0.0f, -0.0f, 0.5f, 1.0f, 2.0f, kNaN};
  const char ocs[] = {'F', 'R', 'C', 'x'};
  // Small shapes: every scalar pair, offsetc and transposition.
  for (Shape s : {Shape{13, 7, 9}, Shape{37, 29, 301}})
    for (float al : alphas)
      for (float be : betas)
        for (char oc : ocs)
          for (int t = 0; t < 4; ++t) {
            P p;
            p.m = s.m, p.n = s.n, p.k = s.k;
            // Bit 0 of t transposes A and bit 1 transposes B. The letters mix upper and lower case
            // because both are accepted.
            p.ta = t & 1 ? 'T' : 'n';
            p.tb = t & 2 ? 't' : 'N';
            p.oc = oc;
            p.alpha = al, p.beta = be;
            p.ao = decltype(p.ao)(int(g() % 7) - 3);
            p.bo = decltype(p.bo)(int(g() % 7) - 3);
            // The last combination clears both offsets, so the path without sum corrections is run
            // for each scalar pair too.
            if (t == 3) p.ao = p.bo = 0;
            // fill comes last because it derives the leading dimensions and array sizes from the
            // shape and the transposition letters set above. The padding is 0, 1 or 2.
            p.fill(g, int64_t(g() % 3));
            std::string what = "m" + std::to_string(s.m) + " n" + std::to_string(s.n) + " k" +
                               std::to_string(s.k) + " alpha " + std::to_string(al) +
                               " beta " + std::to_string(be) + " oc " + oc + " t" +
                               std::to_string(t);
            check(p, what.c_str());
            // Only the shape with depth 9 is repeated with failing allocations; the depth of 301
            // is left out here.
            if (s.k < 50) check(p, what.c_str(), true);
          }
}

TEST(IntegerMultiply, EveryScalarOffsetAndTransposition16) { scalar_sweep<P16>(1); }
TEST(IntegerMultiply, EveryScalarOffsetAndTransposition8) { scalar_sweep<P8>(2); }

// Sizes crossing kb (k = 300, 301, 700: blocks 150+150, 151+150, 256+256+188),
// nb (24 columns for k < 48, 256 otherwise), mb (4096 rows), panel heights of
// every size, with allocation failing or not.
template <class P>
void size_sweep(uint32_t seed) {
  std::mt19937 g(seed);
  const Shape shapes[] = {{1, 1, 1},     {31, 3, 15},  {23, 30, 10},  {37, 29, 700},
                          {19, 261, 64}, {17, 5, 511}, {4100, 3, 5},  {40, 50, 47},
                          {16, 2, 0},    {5, 1, 256},  {33, 17, 257}, {2, 3, 512}};
  struct Scalars {
    float alpha, beta;
  };
  // These pairs reach different result rules: (1, 0) and (1, 1) wrap, (2.5, 0.5) rounds and
  // saturates in double, and (-1, 0) negates with wrapping.
  const Scalars scalars[] = {{1, 0}, {1, 1}, {2.5f, 0.5f}, {-1, 0}};
  int run = 0;
  for (const Shape &s : shapes)
    for (const Scalars &sc : scalars)
      for (int t = 0; t < 4; ++t) {
        // run counts each combination because the increment stands first in the condition. Above
        // 200000 products only every third one runs, which here concerns 37 x 29 x 700 (751100)
        // and 19 x 261 x 64 (317376).
        if ((run++ % 3) != 0 && s.m * s.n * s.k > 200000) continue;
        P p;
        p.m = s.m, p.n = s.n, p.k = s.k;
        p.ta = t & 1 ? 'C' : 'N';
        p.tb = t & 2 ? 'T' : 'N';
        // Picks the offset letter by index: F, R, C and F again for t = 0 to 3.
        p.oc = "FRCF"[t];
        p.alpha = sc.alpha, p.beta = sc.beta;
        // Together with the next line this gives no offsets for t = 0, only ao = 4 for t = 1, and
        // both for the rest: (3, -4) and (2, -6). The cases where one or both sums are not needed
        // are therefore covered.
        p.ao = decltype(p.ao)(t == 0 ? 0 : 5 - t);
        p.bo = decltype(p.bo)(t == 1 ? 0 : -2 * t);
        p.fill(g, t == 2 ? 5 : 0);
        std::string what = "m" + std::to_string(s.m) + " n" + std::to_string(s.n) + " k" +
                           std::to_string(s.k) + " alpha " + std::to_string(sc.alpha) + " t" +
                           std::to_string(t);
        check(p, what.c_str());
        // The limit leaves out the same two large shapes from the run with failing allocations.
        if (s.m * s.n * s.k < 300000) check(p, what.c_str(), true);
      }
}

TEST(IntegerMultiply, SizesCrossingEveryBlock16) { size_sweep<P16>(3); }
TEST(IntegerMultiply, SizesCrossingEveryBlock8) { size_sweep<P8>(4); }

// Extreme operands: every 8-bit pair clamps high, 16-bit products of -32768
// wrap, the sums overflow 32 bits.
TEST(IntegerMultiply, OverflowingSumsWrapAndPairsClamp) {
  P8 p;
  p.m = 18, p.n = 3, p.k = 700;
  std::mt19937 g(5);
  p.fill(g, 0);
  for (auto &v : p.a) v = 127;
  for (auto &v : p.b) v = 255;
  // One negative element gives row 3 a first pair that does not clamp: (-128 + 127) * 255 = -255.
  // The other pairs of that row still clamp high.
  p.a[3] = -128;
  check(p, "8-bit all clamping");
  // With the values themselves, one full block of 256 depths: 128 clamped
  // pairs of 32767 each.
  P8 q = p;
  // Only the depth shrinks. The leading dimensions stay those of the 700-deep problem and are
  // still large enough, so the arrays need no refill.
  q.k = 256;
  q.ao = q.bo = 0;
  // fill left random offsets in co; a letter outside F, R and C keeps them out of the result, so
  // the product is seen alone.
  q.oc = 'x';
  call(q);
  EXPECT_EQ(q.c[1], 128 * 32767);
  P16 r;
  r.m = 3, r.n = 2, r.k = 2;
  r.fill(g, 0);
  for (auto &v : r.a) v = -32768;
  for (auto &v : r.b) v = -32768;
  r.oc = 'x';
  call(r);
  EXPECT_EQ(r.c[0], INT32_MIN);  // 2 * 2^30 wraps to -2^31
  P16 s = r;
  s.k = 700;
  // With 100 percent extremes each element is the smallest or the largest 16-bit value. The refill
  // is also needed because k grew from 2 to 700.
  s.fill(g, 1, 100);
  check(s, "16-bit extreme values, k = 700");
}

TEST(IntegerMultiply, AlphaZeroReadsNeitherAnorB) {
  const nuo_int m = 3, n = 2, k = 4, lda = 3, ldb = 4, ldc = 3;
  const float alpha = 0.0f, beta = 2.0f;
  const int8_t ao = 1, bo = 1;
  std::vector<int32_t> c = {1, 2, 3, -4, 1000000000, 7}, co = {5};
  // A and B are null, so any read of them would crash the test. The result is 2 * C + 5: 1 becomes
  // 7, and -4 becomes -3.
  nuo_blas_gemm_i8u8("N", "N", "F", &m, &n, &k, &alpha, nullptr, &lda, &ao, nullptr, &ldb, &bo,
                     &beta, c.data(), &ldc, co.data());
  EXPECT_EQ(c, (std::vector<int32_t>{7, 9, 11, -3, 2000000005, 19}));
  // beta = 1 with offsetc 'R': C(i, j) + co(j); with no valid offsetc letter C
  // stays as it was.
  const float one = 1.0f;
  const int16_t o16 = 0;
  // Two offsets, one for each column; the first column gains 10 and the second 20.
  std::vector<int32_t> c2 = {1, 2, 3, 4, 5, 6}, co2 = {10, 20};
  // Both operands are transposed, so their smallest leading dimensions are k for A and n for B,
  // and those variables are passed directly.
  nuo_blas_gemm_i16("T", "T", "r", &m, &n, &k, &alpha, nullptr, &k, &o16, nullptr, &n, &o16, &one,
                    c2.data(), &ldc, co2.data());
  EXPECT_EQ(c2, (std::vector<int32_t>{11, 12, 13, 24, 25, 26}));
  // The letter Q is accepted and adds nothing, so with beta = 1 the values of the previous call
  // must survive unchanged.
  nuo_blas_gemm_i16("T", "T", "Q", &m, &n, &k, &alpha, nullptr, &k, &o16, nullptr, &n, &o16, &one,
                    c2.data(), &ldc, co2.data());
  EXPECT_EQ(c2, (std::vector<int32_t>{11, 12, 13, 24, 25, 26}));
}

TEST(IntegerMultiply, EmptyShapesTouchNothing) {
  const float alpha = 1.0f, beta = 0.0f;
  const int16_t o = 1;
  const int32_t co = 9;
  for (nuo_int m : {0, 2})
    for (nuo_int n : {0, 2}) {
      // Leaves the three shapes with at least one zero side. Although beta is 0, nothing may be
      // cleared, because there is no element of C to compute.
      if (m != 0 && n != 0) continue;
      const nuo_int k = 3, ld = 3;
      std::vector<int32_t> c(6, 77);
      nuo_blas_gemm_i16("N", "N", "F", &m, &n, &k, &alpha, nullptr, &ld, &o, nullptr, &ld, &o,
                        &beta, c.data(), &ld, &co);
      EXPECT_EQ(c, std::vector<int32_t>(6, 77));
    }
}

// Scale rules of the alpha = 0 path (float product, round, saturate, then the
// offset wrapping): 0.5 * 3 -> 2, 0.5 * -3 -> -2, 2 * 2e9 saturates, + 1 wraps.
TEST(IntegerMultiply, ScaleWorkedValues) {
  const nuo_int m = 3, n = 1, k = 0, ld = 3;
  const float alpha = 0.0f;
  const int8_t o = 0;
  // With beta = 0.5 the products are 1.5, -1.5 and 0.5, each of which lies halfway between two
  // integers.
  std::vector<int32_t> c = {3, -3, 1};
  const float half = 0.5f;
  const int32_t zero = 0;
  nuo_blas_gemm_i8u8("N", "N", "F", &m, &n, &k, &alpha, nullptr, &ld, &o, nullptr, &ld, &o, &half,
                     c.data(), &ld, &zero);
  EXPECT_EQ(c, (std::vector<int32_t>{2, -2, 1}));  // 0.5 rounds away from zero
  // Doubling gives 4e9, -4e9 and 10. The first saturates to 2^31 - 1 and the offset 1 wraps it to
  // -2^31, the second saturates to -2^31 and becomes -2^31 + 1, and the third ends as 11.
  // Saturation comes before the offset, otherwise the first would stay at the maximum.
  std::vector<int32_t> d = {2000000000, -2000000000, 5};
  const float two = 2.0f;
  const int32_t one = 1;
  nuo_blas_gemm_i8u8("N", "N", "F", &m, &n, &k, &alpha, nullptr, &ld, &o, nullptr, &ld, &o, &two,
                     d.data(), &ld, &one);
  EXPECT_EQ(d, (std::vector<int32_t>{INT32_MIN, INT32_MIN + 1, 11}));
  // k = 0 with alpha = 3 is the same as alpha = 0.
  std::vector<int32_t> e = {2000000000, -2000000000, 5};
  const float three = 3.0f;
  nuo_blas_gemm_i8u8("N", "N", "F", &m, &n, &k, &three, nullptr, &ld, &o, nullptr, &ld, &o, &two,
                     e.data(), &ld, &one);
  EXPECT_EQ(e, d);
}

// The epilogue's worked values: 2.5 * 1 -> 3, 2.5 * -1 -> -3; alpha = -1
// keeps -2^31; beta = 0.5 with the temporary.
TEST(IntegerMultiply, EpilogueWorkedValues) {
  const nuo_int m = 2, n = 1, k = 1, ld = 2, ldb = 1;
  const int16_t a[2] = {1, -1}, b[1] = {1}, z = 0;
  const float alpha = 2.5f, beta = 0.0f;
  const int32_t co = 0;
  // The old 9s must not enter the result, because beta is 0.
  std::vector<int32_t> c = {9, 9};
  nuo_blas_gemm_i16("N", "N", "F", &m, &n, &k, &alpha, a, &ld, &z, b, &ldb, &z, &beta, c.data(),
                    &ld, &co);
  EXPECT_EQ(c, (std::vector<int32_t>{3, -3}));
  const int16_t a2[2] = {-32768, -32768}, b2[2] = {-32768, -32768};
  const nuo_int k2 = 2, ld2 = 2;
  const float minus = -1.0f;
  const int32_t co7 = 7;
  // A 1 x 1 product of two depths: 2 * 2^30 = 2^31, which is already stored as -2^31 before alpha
  // = -1 is applied. Only c[0] is written, as both m and n are 1.
  nuo_blas_gemm_i16("T", "N", "F", &n, &n, &k2, &minus, a2, &ld2, &z, b2, &ld2, &z, &beta,
                    c.data(), &ld, &co7);
  EXPECT_EQ(c[0], INT32_MIN + 7);  // -(-2^31) wraps to -2^31, then + 7
  const float half = 0.5f, one = 1.0f;
  std::vector<int32_t> d = {7, -7};
  // The sums are 0.5 * 7 + 1 = 4.5 and 0.5 * -7 - 1 = -4.5. The temporary vector of offsets lives
  // until the end of the full expression, so its pointer stays valid during the call.
  nuo_blas_gemm_i16("N", "N", "C", &m, &n, &k, &one, a, &ld, &z, b, &ldb, &z, &half, d.data(), &ld,
                    std::vector<int32_t>{100, 200}.data());
  EXPECT_EQ(d, (std::vector<int32_t>{105, 195}));  // 4.5 -> 5, -4.5 -> -5, then + co(i)
}

// Each allocation failing in turn (and all of them): the same bits, and every
// block obtained is released (the sanitizer build checks the leaks).
TEST(IntegerMultiply, EachAllocationFailingInTurnGivesTheSameBits) {
  std::mt19937 g(6);
  for (float alpha : {1.0f, 2.5f}) {
    P8 p;
    p.m = 21, p.n = 30, p.k = 300, p.ao = 3, p.bo = -1, p.oc = 'C', p.alpha = alpha;
    p.beta = 0.5f;
    p.fill(g, 1);
    P8 q = p;
    // With a failure count of 0 no allocation fails; the hook is armed here only to count them,
    // and q becomes the reference result.
    nuo_test_alloc_fail(0, 0);
    call(q);
    const int64_t count = nuo_test_alloc_count();
    nuo_test_alloc_reset();
    EXPECT_GE(count, alpha == 1.0f ? 2 : 2);
    // Each pass fails one allocation, starting with index s. The bound includes count itself, so
    // the last pass starts beyond the allocations counted in the reference run.
    for (int64_t s = 0; s <= count; ++s) {
      P8 r = p;
      nuo_test_alloc_fail(s, 1);
      call(r);
      nuo_test_alloc_reset();
      EXPECT_EQ(r.c, q.c) << "allocation " << s << " failing";
    }
    // The loop compares runs with each other only; this ties them to the model.
    check(p, "each allocation", false);
  }
}

// The loop orders other than the default, an unknown order and the scheme
// without register blocks: all give the model's bits.
TEST(IntegerMultiply, LoopOrdersAndSchemesGiveTheSameBits) {
  std::mt19937 g(7);
  struct Scalars {
    float alpha, beta;
  };
  // The model knows nothing of loop orders, so one expectation serves for each value. The shapes
  // cross the column block for small depths (30 columns at depth 10), the column and depth blocks
  // together, and the row block (4099 rows).
  for (int32_t order : {32, 64, 128, 8})
    for (Scalars sc : {Scalars{1, 0}, Scalars{1, 1}, Scalars{2.5f, 0.5f}})
      for (Shape s : {Shape{37, 30, 10}, Shape{19, 270, 300}, Shape{4099, 3, 3}}) {
        P8 p;
        p.m = s.m, p.n = s.n, p.k = s.k, p.ao = -2, p.bo = 3, p.oc = 'R';
        p.alpha = sc.alpha, p.beta = sc.beta;
        p.fill(g, 2);
        check(p, ("order " + std::to_string(order)).c_str(), false, order);
        P16 q;
        // The 16-bit problem has ao = 0 with bo = 3, so only the row sums of A are needed for the
        // correction, and A is read transposed.
        q.m = s.m, q.n = s.n, q.k = s.k, q.ao = 0, q.bo = 3, q.oc = 'F', q.ta = 'T';
        q.alpha = sc.alpha, q.beta = sc.beta;
        q.fill(g, 0);
        check(q, ("16 order " + std::to_string(order)).c_str(), false, order);
      }
  // Scheme 16 leaves no register blocks: the unbuffered computation.
  P16 q;
  q.m = 20, q.n = 5, q.k = 9, q.ao = 1, q.bo = 1;
  q.fill(g, 0);
  P16 r = q;
  const char oc[2] = {'F', 0};
  // The scheme is the argument before the last; order 0 leaves the loop order to the library.
  nuo_blas_gemm_i16_run("N", "N", oc, &r.m, &r.n, &r.k, &r.alpha, r.a.data(), &r.lda, &r.ao,
                        r.b.data(), &r.ldb, &r.bo, &r.beta, r.c.data(), &r.ldc, r.co.data(), 16, 0);
  EXPECT_EQ(r.c, q.expected());
}

// Scheme 4: A packed by the caller (all rows over the whole depth, with row
// sums), B packed per column block by the prepared routine.
TEST(IntegerMultiply, PreparedBlockingPacksOnlyB) {
  std::mt19937 g(8);
  for (float alpha : {1.0f, 2.5f}) {
    P8 p;
    p.m = 37, p.n = 30, p.k = 50, p.ao = 2, p.bo = -3, p.oc = 'C', p.alpha = alpha, p.beta = 1;
    p.fill(g, 1);
    // The library works on q, and p keeps the original C for the model.
    P8 q = p;
    nuo_igemm_args args;
    nuo_igemm_operand ra, rb, rc;
    // The records take pointers into q's arrays, so q must neither be resized nor destroyed until
    // the compute call is done.
    nuo_blas_igemm_fill_records(8, "N", "N", "C", q.m, q.n, q.k, q.alpha, q.a.data(), q.lda,
                                &q.ao, q.b.data(), q.ldb, &q.bo, q.beta, q.c.data(), q.ldc,
                                q.co.data(), &args, &ra, &rb, &rc);
    nuo_igemm_desc desc{};
    nuo_blas_igemm_kdesc_init(&desc.kdesc);
    // The scheme has to be set after the init call and before setup. The assertion after setup
    // confirms that the requested value was kept.
    desc.kdesc.scheme = 4;
    nuo_blas_igemm8_setup(&args, &ra, &rb, &rc, &desc.kdesc, &desc);
    ASSERT_EQ(desc.kdesc.scheme, 4);
    nuo_igemm_blocking blk{};
    nuo_blas_igemm8_blocking(&ra, &rb, &desc.kdesc, &blk);
    // Case 2 goes with a prepared A, while the default scheme gives case 3 in the BlockingTable
    // test.
    EXPECT_EQ(blk.buffer_case, 2);
    ASSERT_EQ(blk.allocate(&blk), 0);
    ASSERT_NE(blk.block, nullptr);
    std::vector<int8_t> apack(size_t(q.m * q.k));
    std::vector<int32_t> asums(size_t(q.m));
    nuo_blas_igemm8_pack_a_n_sums(&q.k, &q.m, q.a.data(), &q.lda, nullptr, apack.data(), nullptr,
                                  nullptr, asums.data());
    // The caller's packed A and its row sums are put in only after the blocking and allocation
    // calls have filled the record. The sums are needed because bo is not zero.
    blk.abuf.base = reinterpret_cast<char *>(apack.data());
    blk.abuf.sums = asums.data();
    desc.compute(&args, &ra, &rb, &rc, &blk, &desc);
    // The record's own routine frees the block. The packed A belongs to the vectors here and is
    // not part of it.
    blk.release(&blk.block);
    EXPECT_EQ(q.c, p.expected()) << alpha;
  }
}

// A caller's blocking record is copied; the block its allocation routine
// obtains for this call is released by the call (the sanitizer build checks).
TEST(IntegerMultiply, CopiedBlockingRecord) {
  std::mt19937 g(10);
  for (float alpha : {1.0f, -1.0f}) {
    P16 p;
    p.m = 40, p.n = 30, p.k = 20, p.ao = 4, p.bo = 1, p.oc = 'F', p.alpha = alpha;
    p.fill(g, 0);
    P16 q = p;
    nuo_igemm_args args;
    nuo_igemm_operand ra, rb, rc;
    nuo_blas_igemm_fill_records(16, "N", "N", "F", q.m, q.n, q.k, q.alpha, q.a.data(), q.lda,
                                &q.ao, q.b.data(), q.ldb, &q.bo, q.beta, q.c.data(), q.ldc,
                                q.co.data(), &args, &ra, &rb, &rc);
    nuo_igemm_desc desc{};
    nuo_blas_igemm_kdesc_init(&desc.kdesc);
    nuo_blas_igemm16_setup(&args, &ra, &rb, &rc, &desc.kdesc, &desc);
    nuo_igemm_blocking given{};
    nuo_blas_igemm16_blocking(&ra, &rb, &desc.kdesc, &given);
    // No failure is requested; the hook only counts, so the test can show that the call obtained a
    // block of its own.
    nuo_test_alloc_fail(0, 0);
    EXPECT_EQ(nuo_blas_igemm16_partition(&args, &ra, &rb, &rc, &given, &desc), 0);
    EXPECT_GE(nuo_test_alloc_count(), 1);
    nuo_test_alloc_reset();
    // A null block in the caller's record also means there is nothing for the caller to release.
    EXPECT_EQ(given.block, nullptr);  // the caller's record is not changed
    EXPECT_EQ(q.c, p.expected()) << alpha;
  }
}

// ---- Worked values -------------------------------------------------------------------
TEST(IntegerTemplate, KernelDescriptorFill) {
  nuo_igemm_kernel_desc d;
  nuo_blas_igemm_kdesc_init(&d);
  EXPECT_EQ(d.fill(&d), 1);
  EXPECT_EQ(d.scheme, 2);
  EXPECT_EQ(d.loop_order, 4);
  EXPECT_EQ(d.klass, 2);
  EXPECT_EQ(d.mr, 16);
  EXPECT_EQ(d.nr, 2);
  EXPECT_EQ(d.ku, 1);
  EXPECT_EQ(d.mr_r, 16);
  EXPECT_EQ(d.nr_r, 16);
  EXPECT_EQ(d.ku_r, 16);
  nuo_blas_igemm_kdesc_init(&d);
  // A register height other than 16 is not taken over: fill returns 0 and puts 16 back.
  d.mr = 8;
  EXPECT_EQ(d.fill(&d), 0);
  EXPECT_EQ(d.mr, 16);
  nuo_blas_igemm_kdesc_init(&d);
  // Scheme 16 has no register blocks, so the sizes are cleared, the return value is 0 and klass
  // becomes 4 instead of 2.
  d.scheme = 16;
  EXPECT_EQ(d.fill(&d), 0);
  EXPECT_EQ(d.mr, 0);
  EXPECT_EQ(d.nr, 0);
  EXPECT_EQ(d.ku, 0);
  EXPECT_EQ(d.mr_r + d.nr_r + d.ku_r, 0);
  EXPECT_EQ(d.klass, 4);
  nuo_igemm_args args{};
  // Indexed by the selector. For example, selector 3 gives scheme 32, while selectors 2 and 4 give
  // 0, which ends up as the default scheme 2.
  const int32_t want[] = {2, 4, 0, 32, 0, 16};
  for (int32_t sel = 0; sel < 6; ++sel) {
    args.kernel_select = sel;
    nuo_blas_igemm_kdesc_preset(&args, &d);
    EXPECT_EQ(d.scheme, want[sel] == 0 ? 2 : want[sel]) << sel;  // 0 becomes 2 in the fill
  }
}

TEST(IntegerTemplate, BlockingTable) {
  struct Case {
    int64_t m, n, k, mb, nb, kb;
  };
  // Rows go up to a multiple of 16 and stop at 4096: 17 gives 32, 5000 gives 4096. Columns go up
  // to an even count with a cap that depends on the depth: 25 columns at depth 47 give 24, but
  // 1000 at depth 100 give 256. Depth 300 is halved to 150, and 511 gives 256.
  const Case cases[] = {{5, 1, 100, 16, 2, 128},       {5000, 1000, 10, 4096, 24, 128},
                        {20, 1000, 300, 32, 256, 150}, {16, 1000, 100, 16, 256, 128},
                        {17, 3, 511, 32, 4, 256},      {1, 1, 512, 16, 2, 256},
                        {1, 1, 47, 16, 2, 128},        {1, 25, 47, 16, 24, 128}};
  for (const Case &c : cases)
    for (int w : {16, 8}) {
      nuo_igemm_args args;
      nuo_igemm_operand ra, rb, rc;
      // Blocking depends on the sizes only, so the matrix pointers can be null.
      nuo_blas_igemm_fill_records(w, "N", "N", "F", c.m, c.n, c.k, 1, nullptr, c.m, nullptr,
                                  nullptr, c.k, nullptr, 0, nullptr, c.m, nullptr, &args, &ra,
                                  &rb, &rc);
      nuo_igemm_kernel_desc d;
      nuo_blas_igemm_kdesc_init(&d);
      d.fill(&d);
      nuo_igemm_blocking b{};
      (w == 16 ? nuo_blas_igemm16_blocking : nuo_blas_igemm8_blocking)(&ra, &rb, &d, &b);
      EXPECT_EQ(b.mb, c.mb) << c.m << " " << c.n << " " << c.k;
      EXPECT_EQ(b.nb, c.nb) << c.m << " " << c.n << " " << c.k;
      EXPECT_EQ(b.kb, c.kb) << c.m << " " << c.n << " " << c.k;
      EXPECT_EQ(b.abuf.esize, w == 16 ? 2 : 1);
      EXPECT_EQ(b.buffer_case, 3);
      // The wide setting makes the 8-bit A panel use two bytes per element; the 16-bit one has two
      // already.
      d.wide = 1;
      (w == 16 ? nuo_blas_igemm16_blocking : nuo_blas_igemm8_blocking)(&ra, &rb, &d, &b);
      EXPECT_EQ(b.abuf.esize, 2);
    }
}

TEST(IntegerTemplate, BufferPlacementAndHeader) {
  nuo_igemm_args args;
  nuo_igemm_operand ra, rb, rc;
  nuo_blas_igemm_fill_records(16, "N", "N", "F", 100, 300, 700, 1, nullptr, 100, nullptr,
                              nullptr, 700, nullptr, 0, nullptr, 100, nullptr, &args, &ra, &rb,
                              &rc);
  nuo_igemm_kernel_desc d;
  nuo_blas_igemm_kdesc_init(&d);
  d.fill(&d);
  nuo_igemm_blocking b{};
  nuo_blas_igemm16_blocking(&ra, &rb, &d, &b);
  ASSERT_EQ(nuo_blas_igemm_buffers_alloc(&b), 0);
  ASSERT_NE(b.block, nullptr);
  const uintptr_t blk = reinterpret_cast<uintptr_t>(b.block);
  // Upper bound for the placed buffers: two bytes per element for mb rows of A and nb columns of B
  // over kb depths, four bytes per sum, plus a fixed amount.
  const uintptr_t end = blk + uintptr_t((b.mb * 2 + b.nb * 2) * b.kb + 4 * (b.mb + b.nb) + 4221312);
  auto at = [](const void *p) { return reinterpret_cast<uintptr_t>(p); };
  // The first checks fix each buffer's position within a page or a 2 MiB region. The later ones
  // fix the order B data, A data, A sums, B sums, each starting no earlier than the previous one
  // ends, and the last ending inside the block.
  EXPECT_EQ(at(b.bbuf.base) % 4096, 768u);
  EXPECT_EQ(at(b.abuf.base) % (1u << 21), 1664u);
  EXPECT_EQ(at(b.abuf.sums) % 4096, 0u);
  EXPECT_EQ(at(b.bbuf.sums) % 4096, 0u);
  EXPECT_GE(at(b.abuf.base), at(b.bbuf.base) + uintptr_t(b.kb * b.nb * 2));
  EXPECT_GE(at(b.abuf.sums), at(b.abuf.base) + uintptr_t(b.kb * b.mb * 2));
  EXPECT_GE(at(b.bbuf.sums), at(b.abuf.sums + b.mb));
  EXPECT_LE(at(b.bbuf.sums + b.nb), end);
  b.release(&b.block);
  EXPECT_EQ(b.block, nullptr);
  // This allocator does not accept case 5. It must return 1 and leave the block null, so that
  // nothing is left to release.
  b.buffer_case = 5;
  EXPECT_EQ(nuo_blas_igemm_buffers_alloc(&b), 1);
  EXPECT_EQ(b.block, nullptr);

  // Pre-pack placement case 4 into a block on a 2 MiB boundary: data 2 MiB +
  // 768 bytes on, header word 0 counted in elements.
  const size_t bytes = size_t(8) << 20;
  // aligned_alloc is given a size that is a multiple of the alignment, here four times 2 MiB. The
  // fixed alignment makes the distances below exact numbers.
  void *raw = std::aligned_alloc(size_t(1) << 21, bytes);
  ASSERT_NE(raw, nullptr);
  for (int w : {16, 8}) {
    nuo_igemm_blocking h = b;
    h.buffer_case = 4;
    (w == 16 ? nuo_blas_igemm16_prepack_place : nuo_blas_igemm8_prepack_place)(raw, &h);
    EXPECT_EQ(static_cast<void *>(h.header), raw);
    EXPECT_EQ(at(h.bbuf.base) - at(raw), (1u << 21) + 768u);
    // The data begins 2097920 bytes after the block, which is 1048960 elements of two bytes or
    // 2097920 elements of one byte.
    EXPECT_EQ(h.header[0], w == 16 ? ((1 << 21) + 768) / 2 : (1 << 21) + 768);
    // Case 5 places the A panel instead of B, with a different distance into its 2 MiB region.
    h.buffer_case = 5;
    (w == 16 ? nuo_blas_igemm16_prepack_place : nuo_blas_igemm8_prepack_place)(raw, &h);
    EXPECT_EQ(at(h.abuf.base) - at(raw), (1u << 21) + 1664u);
    h.buffer_case = 9;
    EXPECT_EQ((w == 16 ? nuo_blas_igemm16_prepack_place : nuo_blas_igemm8_prepack_place)(raw, &h), 1);
  }
  std::free(raw);
  // The pre-pack allocation writes header words 1, 2, 3, 10 and 11.
  nuo_igemm_blocking h = b;
  // Set before the blocking call, so that the record gets the size, allocation and release
  // routines for pre-packing.
  d.prepack = 2;
  nuo_blas_igemm8_blocking(&ra, &rb, &d, &h);
  h.buffer_case = 5;
  // One byte per element and four per row sum: (kb + 4) bytes for each of the mb rows, plus a
  // fixed amount.
  EXPECT_EQ(h.size(&h), (h.kb * 1 + 4) * h.mb + 6301440);
  ASSERT_EQ(h.allocate(&h), 0);
  ASSERT_NE(h.block, nullptr);
  EXPECT_EQ(h.header[1], h.mb);
  EXPECT_EQ(h.header[2], h.nb);
  EXPECT_EQ(h.header[3], h.kb);
  EXPECT_EQ(h.header[10], 0);
  EXPECT_EQ(h.header[11], -1);
  EXPECT_EQ(at(h.abuf.base) % (1u << 21), 1664u);
  // Elements are one byte wide here, so header word 0 is also the distance in bytes.
  EXPECT_EQ(at(h.abuf.base) - at(h.header), uint64_t(h.header[0]));
  h.release(&h.block);
}

TEST(IntegerPackingInterface, SizeQueriesAndCopies) {
  const nuo_int m = 1000, n = 1000, k = 1000;
  // This equals the value written out below for 17 rows and depth 5: (1280 * 2 + 4) * 1280 + 18048
  // + 4194432 = 7494400. Both shapes end up with the same rounded sizes.
  EXPECT_EQ(nuo_blas_igemm16_pack_bytes("A", &m, &n, &k), 7494400);
  EXPECT_EQ(nuo_blas_igemm16_pack_bytes_("a", &m, &n, &k), 7494400);
  // A letter other than A or B gives the size 0.
  EXPECT_EQ(nuo_blas_igemm16_pack_bytes("X", &m, &n, &k), 0);
  // 8-bit: 1008 rounded to 2048 plus 512 = 2560 rows and depths, bytes.
  EXPECT_EQ(nuo_blas_igemm8_pack_bytes("B", &m, &n, &k), (2560 + 4) * 2560 + 17152 + 4194432);
  const nuo_int m2 = 17, n2 = 3, k2 = 5;
  // 17 -> 32 -> 1024 + 256 rows; k 5 -> 1280.
  EXPECT_EQ(nuo_blas_igemm16_pack_bytes("A", &m2, &n2, &k2), (1280 * 2 + 4) * 1280 + 18048 + 4194432);
  // Both queries give 2560 * 1280 + 4096 + 4194432 = 7475328, although one asks for A at size 1000
  // and the other for B at a small shape.
  EXPECT_EQ(nuo_blas_gemm_pack2_bytes("A", &m, &n, &k), (2 * 1024 + 512) * (1024 + 256) + 4096 + 4194432);
  EXPECT_EQ(nuo_blas_gemm_pack2_bytes_("B", &m2, &n2, &k2), (2 * 1024 + 512) * (1024 + 256) + 4096 + 4194432);

  // 'A', 'T', m = 3, k = 2, ld = 2, ldp = 3: dest[i + 3j] = src[j + 2i].
  const int16_t src[6] = {1, 2, 3, 4, 5, 6};
  // Two elements more than the copy needs, preset to -9, so that a write past the sixth shows.
  int16_t dest[8];
  std::fill(dest, dest + 8, int16_t(-9));
  const nuo_int m3 = 3, k3 = 2, ld = 2, ldp = 3;
  nuo_blas_igemm16_pack_copy("A", "T", &m3, &n2, &k3, nullptr, src, &ld, dest, &ldp);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 2; ++j) EXPECT_EQ(dest[i + 3 * j], src[j + 2 * i]);
  EXPECT_EQ(dest[6], -9);
  // B, 'N' and transposed, with ldp larger than k: the gaps untouched.
  const uint8_t bsrc[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  uint8_t bd[16];
  std::fill(bd, bd + 16, uint8_t(99));
  const nuo_int kb = 3, nb = 2, ldb = 4, ldpb = 5;
  // Source columns are 4 apart and destination columns 5 apart, so the second one starts at
  // bsrc[4] = 5 and lands at bd[5]. The value 4 is source padding and must not be copied.
  nuo_blas_igemm8_pack_copy("b", "n", &m3, &nb, &kb, nullptr, bsrc, &ldb, bd, &ldpb);
  EXPECT_EQ(std::vector<uint8_t>(bd, bd + 10), (std::vector<uint8_t>{1, 2, 3, 99, 99, 5, 6, 7, 99, 99}));
  std::fill(bd, bd + 16, uint8_t(99));
  const nuo_int ldt = 2;
  // With ld = 2 the source element (j, p) is at j + 2 * p: column 0 collects 1, 3, 5 and column 1
  // collects 2, 4, 6.
  nuo_blas_igemm8_pack_copy_("B", "T", &m3, &nb, &kb, nullptr, bsrc, &ldt, bd, &ldpb);
  EXPECT_EQ(std::vector<uint8_t>(bd, bd + 8), (std::vector<uint8_t>{1, 3, 5, 99, 99, 2, 4, 6}));
  // Nothing written for k = 0.
  const nuo_int k0 = 0;
  nuo_blas_igemm8_pack_copy("A", "N", &m3, &nb, &k0, nullptr, bsrc, &ldb, bd, &ldpb);
  // The 1 is left over from the transposed copy just before.
  EXPECT_EQ(bd[0], 1);
}

// The packed copy serves a later multiply as an untransposed operand whose
// leading dimension is ldp.
TEST(IntegerPackingInterface, PackedCopyFeedsTheMultiply) {
  std::mt19937 g(9);
  P8 p;
  // The transposition letters are set before fill, so that A and B are stored with the depth and
  // the column index as their leading directions.
  p.m = 20, p.n = 9, p.k = 33, p.ta = 'T', p.tb = 'T', p.ao = 1, p.bo = 2;
  p.fill(g, 3);
  const nuo_int ldp = p.m + 7, ldpb = p.k + 1;
  std::vector<int8_t> ap(size_t(ldp * p.k));
  std::vector<uint8_t> bp(size_t(ldpb * p.n));
  nuo_blas_igemm8_pack_copy("A", "T", &p.m, &p.n, &p.k, nullptr, p.a.data(), &p.lda, ap.data(), &ldp);
  nuo_blas_igemm8_pack_copy("B", "T", &p.m, &p.n, &p.k, nullptr, p.b.data(), &p.ldb, bp.data(), &ldpb);
  P8 q = p;
  q.ta = q.tb = 'N';
  // The offsets stay in q and are applied by the multiply, since the copies hold the plain
  // elements. C is still the original one, copied from p.
  q.a = ap, q.b = bp, q.lda = ldp, q.ldb = ldpb;
  call(q);
  EXPECT_EQ(q.c, p.expected());
}

}  // namespace
