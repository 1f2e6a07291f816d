// The solve kernels bitwise against scalar emulations of their fixed orders:
// the plain kernel's inner-product trees, the single unrolled left and right
// kernels (with the n = 4 exceptions); the bottoms' subnormal screen; the
// packed triangle's sizes and layouts; canaries around the panel kernels.
#include <gtest/gtest.h>

#include "blas/level3/trmm/trmm_test_util.h"
#include "blas/level3/trsm/trsm.h"

namespace {

using namespace trmm_test;

template <class T>
std::vector<T> random_vec(size_t n, std::mt19937 &rng, double lo = -1.0, double hi = 1.0) {
  // Values are drawn as double and then cast, so the float and double instances consume the
  // generator in the same way.
  std::uniform_real_distribution<double> u(lo, hi);
  std::vector<T> v(n);
  for (auto &x : v) x = static_cast<T>(u(rng));
  return v;
}

// A triangle with diagonal 1..2 in magnitude, NaN outside it and on a unit
// diagonal.
template <class T>
std::vector<T> tri(nuo_int k, nuo_int lda, bool upper, bool unit, std::mt19937 &rng) {
  // The whole array is filled first, padding rows included. The loops below then overwrite only
  // the k by k part, so rows k to lda-1 keep ordinary numbers, not NaN.
  std::vector<T> a = random_vec<T>(lda * k, rng, -0.5, 0.5);
  const T nan = std::numeric_limits<T>::quiet_NaN();
  for (nuo_int j = 0; j < k; ++j)
    for (nuo_int i = 0; i < k; ++i) {
      if ((upper ? i > j : i < j) || (unit && i == j)) a[i + j * lda] = nan;
      // The diagonal is 1.25, 1.375 or 1.5, or else -1.75, -1.625 or -1.5, depending on one random
      // bit and i % 3. Staying well away from zero keeps the solves from blowing up, while both
      // signs and inexact quotients still occur.
      if (i == j && !unit) a[i + j * lda] = T((rng() & 1) ? 1.25 : -1.75) + T(i % 3) * T(0.125);
    }
  return a;
}

template <class T>
int diff_bits(const std::vector<T> &x, const std::vector<T> &y) {
  // Counts differing bit patterns, so +0 and -0 count as different and NaNs match only with equal
  // payloads. The loop runs over x, so y must be at least as long.
  int bad = 0;
  for (size_t i = 0; i < x.size(); ++i) bad += !same_bits(x[i], y[i]);
  return bad;
}

// ---- Plain kernel: left transposed inner products -----------------------------------
template <class T>
T tree(const T p[8]) {
  // Floating-point addition is not associative, so the order of these sums is part of the expected
  // bits. Double adds lanes two apart and joins the even half to the odd half last; single first
  // adds lanes four apart.
  if (sizeof(T) == 8) return ((p[0] + p[2]) + (p[4] + p[6])) + ((p[1] + p[3]) + (p[5] + p[7]));
  return ((p[0] + p[4]) + (p[2] + p[6])) + ((p[1] + p[5]) + (p[3] + p[7]));
}

template <class T>
void plain_left_transposed() {
  std::mt19937 rng(50);
  for (bool upper : {true, false})
    for (bool unit : {false, true})
      for (nuo_int m : {1, 7, 8, 9, 16, 17, 25})
        for (T alpha : {T(1), T(0.75)}) {
          const nuo_int n = 3, lda = m + 2, ldb = m + 1;
          auto a = tri<T>(m, lda, upper, unit, rng);
          // e is a copy of b made before the solve. The padding row of B is random in both and the
          // emulation leaves it alone, so a kernel write there also shows up as a difference.
          auto b = random_vec<T>(ldb * n, rng), e = b;
          if constexpr (sizeof(T) == 8)
            nuo_blas_dtrsm_general("L", upper ? "U" : "L", "T", unit ? "U" : "N", &m, &n,
                                   &alpha, a.data(), &lda, b.data(), &ldb);
          else
            nuo_blas_strsm_general("l", upper ? "u" : "l", "t", unit ? "u" : "n", &m, &n, &alpha,
                                   a.data(), &lda, b.data(), &ldb);
          for (nuo_int j = 0; j < n; ++j) {
            T *bj = e.data() + j * ldb;
            for (nuo_int step = 0; step < m; ++step) {
              // The transposed upper triangle is solved from row 0 down and the lower one from the
              // last row up. Row i needs the s unknowns already solved, which start at k0: with m
              // = 9, row 6 has k0 = 0 and s = 6 for upper, k0 = 7 and s = 2 for lower.
              const nuo_int i = upper ? step : m - 1 - step;
              const nuo_int k0 = upper ? 0 : i + 1, s = upper ? i : m - 1 - i;
              T t = bj[i] * alpha;
              nuo_int k = 0;
              // Shorter sums skip the lanes entirely. With m = 17 and upper, row 7 (s = 7) is
              // purely sequential, row 9 takes one group of eight and one tail term, and row 16
              // takes two full groups.
              if (s >= 8) {
                // The scaled right-hand side enters lane 0 only, so it is counted once. The other
                // lanes start at zero and gather negated products.
                T p[8] = {t, 0, 0, 0, 0, 0, 0, 0};
                for (; k + 8 <= s; k += 8)
                  for (int r = 0; r < 8; ++r)
                    p[r] = p[r] - a[(k0 + k + r) + i * lda] * bj[k0 + k + r];
                t = tree<T>(p);
              }
              // Tail terms are subtracted one by one after the lanes have been folded. Folding
              // them into the lanes would round differently.
              for (; k < s; ++k) t = t - a[(k0 + k) + i * lda] * bj[k0 + k];
              // A true division, not a multiplication by the reciprocal, which can differ in the
              // last bit.
              if (!unit) t = t / a[i + i * lda];
              bj[i] = t;
            }
          }
          EXPECT_EQ(diff_bits(b, e), 0) << upper << unit << " m " << m;
        }
}
TEST(TrsmKernels, PlainLeftTransposedTrees) {
  plain_left_transposed<double>();
  plain_left_transposed<float>();
}

TEST(TrsmKernels, PlainAlphaRules) {
  const nuo_int m = 5, n = 4, ldb = 7, lda = 5;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> b(ldb * n, nan);
  // Negative zero must count as alpha zero: B is all NaN and A is null, yet the five rows are
  // expected to become +0 while the two padding rows keep their NaN.
  const double zero = -0.0;
  nuo_blas_dtrsm_general("R", "U", "N", "N", &m, &n, &zero, nullptr, &lda, b.data(), &ldb);
  for (nuo_int j = 0; j < n; ++j) {
    for (nuo_int i = 0; i < m; ++i) EXPECT_TRUE(same_bits(b[i + j * ldb], 0.0));
    for (nuo_int i = m; i < ldb; ++i) EXPECT_TRUE(std::isnan(b[i + j * ldb]));
  }
  std::vector<float> a(25, 1.0f), bf(ldb * n, 2.0f);
  const float fnan = std::numeric_limits<float>::quiet_NaN();
  // A NaN alpha must not be taken for zero or for one. Scaling turns the whole of B into NaN, and
  // the subtractions of the solve carry it along.
  nuo_blas_strsm_general("L", "L", "N", "U", &m, &n, &fnan, a.data(), &lda, bf.data(), &ldb);
  for (nuo_int j = 0; j < n; ++j)
    for (nuo_int i = 0; i < m; ++i) EXPECT_TRUE(std::isnan(bf[i + j * ldb]));
}

// ---- Single unrolled left kernels ------------------------------------------------------
float sum_rule(int lanes, float t, nuo_int s, const float *x, const float *y) {
  nuo_int k = 0;
  // With lanes 0, or fewer terms than one group, the sum is sequential from t. Otherwise t sits in
  // lane 0, and whatever is left after the last full group is subtracted after the fold: s = 6
  // with four lanes gives one group and two tail terms.
  if (lanes > 0 && s >= lanes) {
    float p[8] = {t, 0, 0, 0, 0, 0, 0, 0};
    for (; k + lanes <= s; k += lanes)
      for (int r = 0; r < lanes; ++r) p[r] = p[r] - x[k + r] * y[k + r];
    t = lanes == 4 ? (p[0] + p[2]) + (p[1] + p[3])
                   : ((p[0] + p[4]) + (p[2] + p[6])) + ((p[1] + p[5]) + (p[3] + p[7]));
  }
  for (; k < s; ++k) t = t - x[k] * y[k];
  return t;
}

// Works column by column, in place and without alpha, which matches the null alpha the test
// passes. Without transposition a solved unknown is eliminated from the remaining rows; with it,
// each unknown is an inner product over those already solved. Columns inside full groups of four
// and the n % 4 left over can follow different orders.
void emulate_left(bool upper, bool notrans, bool unit, nuo_int m, nuo_int n, const float *a,
                  nuo_int lda, float *b, nuo_int ldb) {
  auto A = [&](nuo_int i, nuo_int j) { return a[i + j * lda]; };
  for (nuo_int c = 0; c < n; ++c) {
    float *x = b + c * ldb;
    // With n = 9 columns 0 to 7 are grouped and column 8 is left over; with n = 3 no column is
    // grouped.
    const bool group = c < n / 4 * 4;
    if (notrans) {
      if (!group) {
        for (nuo_int s = 0; s < m; ++s) {
          const nuo_int k = upper ? m - 1 - s : s;
          // Leftover columns eliminate one pivot at a time, so x[k] must be final before the loop
          // below uses it.
          if (!unit) x[k] = x[k] / A(k, k);
          const nuo_int lo = upper ? 0 : k + 1, hi = upper ? k : m;
          for (nuo_int i = lo; i < hi; ++i) x[i] = x[i] - x[k] * A(i, k);
        }
        continue;
      }
      for (nuo_int s = 0; s < m / 2; ++s) {
        // Grouped columns take two pivots per step. For m = 5 the upper case uses rows 4 and 3,
        // then 2 and 1, leaving row 0; the lower case uses 0 and 1, then 2 and 3, leaving row 4.
        const nuo_int p = upper ? m - 1 - 2 * s : 2 * s, q = upper ? p - 1 : p + 1;
        if (!unit) x[p] = x[p] / A(p, p);
        // The second pivot has to lose the first one's contribution before it is divided,
        // otherwise the pair would not be solved when it is applied to the other rows.
        x[q] = x[q] - x[p] * A(q, p);
        if (!unit) x[q] = x[q] / A(q, q);
        // h is the number of rows still unsolved after this pair. For upper with p = 4 they are
        // rows 0 to 2, so h = 3; for lower with m = 5 and p = 0 they are rows 2 to 4, also 3.
        const nuo_int lo = upper ? 0 : p + 2, h = upper ? p - 1 : m - p - 2;
        for (nuo_int r = 0; r < h; ++r) {
          const nuo_int i = lo + r;
          const bool four = r < h / 4 * 4;
          // Upper with a unit diagonal is the exception: rows in full blocks of four subtract the
          // second pivot first. With m = 13 and p = 12 there are h = 11 rows, so rows 0 to 7 use
          // this order and rows 8 to 10 the usual one.
          if (upper && unit && four)
            x[i] = (x[i] - x[q] * A(i, q)) - x[p] * A(i, p);
          else
            x[i] = (x[i] - x[p] * A(i, p)) - x[q] * A(i, q);
        }
      }
      // For odd m one row has no partner. Its eliminations are already done and no rows remain, so
      // only the division is missing, and a unit diagonal needs nothing.
      if (m % 2 && !unit) {
        const nuo_int r = upper ? 0 : m - 1;
        x[r] = x[r] / A(r, r);
      }
    } else {
      for (nuo_int s = 0; s < m / 2; ++s) {
        // In both directions cnt equals 2 * s, the unknowns solved by earlier pairs, so the four
        // lanes first come into play at the third pair (cnt = 4).
        const nuo_int p = upper ? 2 * s : m - 1 - 2 * s, q = upper ? p + 1 : p - 1;
        const nuo_int r0 = upper ? 0 : p + 1, cnt = upper ? p : m - 1 - p;
        const float sp = sum_rule(4, x[p], cnt, &a[r0 + p * lda], x + r0);
        const float sq = sum_rule(4, x[q], cnt, &a[r0 + q * lda], x + r0);
        const float xp = unit ? sp : sp / A(p, p);
        // Both sums cover only the earlier pairs. The coupling between p and q is subtracted last,
        // with the finished xp, so xp must be divided before this line.
        float xq = sq - xp * A(p, q);
        if (!unit) xq = xq / A(q, q);
        x[p] = xp;
        x[q] = xq;
      }
      if (m % 2) {
        const nuo_int r = upper ? m - 1 : 0, r0 = upper ? 0 : 1;
        // The unpaired last row sums m - 1 terms. Grouped columns use four lanes; leftover columns
        // use eight, except lower with a unit diagonal, which is sequential. For m = 13 the twelve
        // terms make three groups of four, or one group of eight and a four-term tail.
        const int lanes = group ? 4 : ((upper || !unit) ? 8 : 0);
        float t = sum_rule(lanes, x[r], m - 1, &a[r0 + r * lda], x + r0);
        if (!unit) t = t / A(r, r);
        x[r] = t;
      }
    }
  }
}

TEST(TrsmKernels, SingleLeftUnrolled) {
  std::mt19937 rng(51);
  for (bool upper : {true, false})
    for (bool notrans : {true, false})
      for (bool unit : {false, true})
        for (nuo_int m : {1, 2, 4, 5, 6, 8, 13, 17, 23})
          for (nuo_int n = 1; n <= 9; ++n) {
            // The three extra rows of B hold the same random numbers in b and e, so a write below
            // row m - 1 also fails the comparison.
            const nuo_int lda = m + 1, ldb = m + 3;
            auto a = tri<float>(m, lda, upper, unit, rng);
            auto b = random_vec<float>(ldb * n, rng), e = b;
            const auto k = upper ? (notrans ? nuo_blas_strsm_left_nu : nuo_blas_strsm_left_tu)
                                 : (notrans ? nuo_blas_strsm_left_nl : nuo_blas_strsm_left_tl);
            k(unit ? "u" : "N", &m, &n, nullptr, a.data(), &lda, b.data(), &ldb);
            emulate_left(upper, notrans, unit, m, n, a.data(), lda, e.data(), ldb);
            EXPECT_EQ(diff_bits(b, e), 0) << upper << notrans << unit << " m " << m << " n " << n;
          }
}

// ---- Single unrolled right kernels -------------------------------------------------------
enum RM { NU, TU, NL, TL };

// Solves X * op(A) = alpha * B in place. The rows are independent of each other, so the outer loop
// goes by row. Orders up to 8 follow one scheme with divisions; larger orders follow a separate
// one with reciprocals.
void emulate_right(RM mb, bool unit, nuo_int m, nuo_int n, float alpha, const float *a,
                   nuo_int lda, float *b, nuo_int ldb) {
  auto A = [&](nuo_int i, nuo_int j) { return a[i + j * lda]; };
  auto B = [&](nuo_int i, nuo_int j) -> float & { return b[i + j * ldb]; };
  // NU and TL both make op(A) upper triangular, so column 0 is solved first; TU and NL start from
  // the last column.
  const bool fwd = mb == NU || mb == TL;
  auto coef = [&](nuo_int k, nuo_int j) { return (mb == NU || mb == NL) ? A(k, j) : A(j, k); };
  const bool one = alpha == 1.0f;
  if (n <= 8) {
    for (nuo_int i = 0; i < m; ++i) {
      // Rows beyond the last multiple of four. With m = 13 that is row 12 alone, with m = 23 rows
      // 20 to 22; it matters only for the n = 4 exception below.
      const bool single_row = i >= m / 4 * 4;
      for (nuo_int q = 0; q < n; ++q) {
        const nuo_int j = fwd ? q : n - 1 - q;
        // With a unit diagonal and alpha 1 the first solved column already equals B, so it is left
        // as it is.
        if (unit && one && q == 0) continue;
        float t = one ? B(i, j) : B(i, j) * alpha;
        for (nuo_int r = 0; r < q; ++r) {
          nuo_int pos = r;
          // In this one case the fourth column subtracts its three terms in the order 2, 0, 1
          // instead of 0, 1, 2: r = 0 gives 2, r = 1 gives 0 and r = 2 gives 1.
          if (n == 4 && q == 3 && unit && one && single_row && fwd) pos = (r == 0) ? 2 : r - 1;
          const nuo_int k = fwd ? pos : n - 1 - pos;
          t = t - coef(k, j) * B(i, k);
        }
        if (!unit) t = t / A(j, j);
        B(i, j) = t;
      }
    }
    return;
  }
  for (nuo_int i = 0; i < m; ++i) {
    if (mb == NU || mb == NL) {
      for (nuo_int q = 0; q < n; ++q) {
        const nuo_int j = mb == NU ? q : n - 1 - q;
        float t = one ? B(i, j) : B(i, j) * alpha;
        // Terms go from column 0 up to j - 1. The NL branch goes from j + 1 up to n - 1, the
        // opposite of the small-order scheme, where the subtraction starts with column n - 1.
        if (mb == NU)
          for (nuo_int k = 0; k < j; ++k) t = t - A(k, j) * B(i, k);
        else
          for (nuo_int k = j + 1; k < n; ++k) t = t - A(k, j) * B(i, k);
        // Above order 8 the kernel multiplies by a rounded reciprocal, which rounds twice and so
        // may differ from the division used for small orders.
        if (!unit) t = t * (1.0f / A(j, j));
        B(i, j) = t;
      }
    } else {
      // Right-looking: Y from unscaled B, alpha last.
      std::vector<float> y(n);
      for (nuo_int q = 0; q < n; ++q) {
        // The sums read y, not B, so B keeps its original values until the row is complete.
        const nuo_int j = mb == TL ? q : n - 1 - q;
        float t = B(i, j);
        for (nuo_int r = 0; r < q; ++r) {
          const nuo_int k = mb == TL ? r : n - 1 - r;
          t = t - A(j, k) * y[k];
        }
        if (!unit) t = t * (1.0f / A(j, j));
        y[j] = t;
      }
      // Scaling last is valid because the solve is linear, but it must wait for the whole row:
      // later columns are computed from the unscaled y, and scaling early would apply alpha twice
      // to their terms.
      for (nuo_int j = 0; j < n; ++j) B(i, j) = one ? y[j] : y[j] * alpha;
    }
  }
}

TEST(TrsmKernels, SingleRightUnrolled) {
  std::mt19937 rng(52);
  // The kernels must stand in the order of the RM enumerators, since the loop index selects the
  // kernel here and is cast to RM for the emulation.
  const decltype(&nuo_blas_strsm_right_nu) ks[4] = {nuo_blas_strsm_right_nu, nuo_blas_strsm_right_tu,
                                                    nuo_blas_strsm_right_nl, nuo_blas_strsm_right_tl};
  for (int mb = 0; mb < 4; ++mb)
    for (bool unit : {false, true})
      for (float alpha : {1.0f, 0.75f})
        for (nuo_int n = 1; n <= 9; ++n)
          for (nuo_int m : {1, 4, 5, 8, 13, 23}) {
            const bool upper = mb == NU || mb == TU;
            // Row m of B is padding with equal random values in both copies, so the bit comparison
            // also covers writes below the block.
            const nuo_int lda = n + 2, ldb = m + 1;
            auto a = tri<float>(n, lda, upper, unit, rng);
            auto b = random_vec<float>(ldb * n, rng), e = b;
            ks[mb](unit ? "U" : "n", &m, &n, &alpha, a.data(), &lda, b.data(), &ldb);
            emulate_right(RM(mb), unit, m, n, alpha, a.data(), lda, e.data(), ldb);
            EXPECT_EQ(diff_bits(b, e), 0) << "member " << mb << " unit " << unit << " alpha "
                                          << alpha << " m " << m << " n " << n;
          }
}

// The n = 3 formulas of the lower kernels, written out.
TEST(TrsmKernels, SingleRightLowerOrderThree) {
  std::mt19937 rng(53);
  const nuo_int m = 1, n = 3, lda = 3, ldb = 1;
  // These checks do not go through emulate_right, so a mistake shared by the emulation and the
  // kernel's scheme would still be noticed. The order of the parentheses is the expected order of
  // rounding.
  auto a = tri<float>(3, lda, false, false, rng);
  auto A = [&](int i, int j) { return a[i + j * lda]; };
  const float alpha = 0.625f;
  const std::vector<float> b0 = {0.3f, -0.7f, 0.9f};
  std::vector<float> b = b0;
  nuo_blas_strsm_right_nl("N", &m, &n, &alpha, a.data(), &lda, b.data(), &ldb);
  // The lower triangle without transposition is solved from the last column back: x2 needs only
  // its own diagonal, x1 uses x2, and x0 subtracts the x2 term before the x1 term.
  const float x2 = (b0[2] * alpha) / A(2, 2), x1 = (b0[1] * alpha - A(2, 1) * x2) / A(1, 1);
  const float x0 = ((b0[0] * alpha - A(2, 0) * x2) - A(1, 0) * x1) / A(0, 0);
  EXPECT_TRUE(same_bits(b[0], x0) && same_bits(b[1], x1) && same_bits(b[2], x2));
  // The first kernel overwrote b, so the right-hand side is restored before the second one.
  b = b0;
  nuo_blas_strsm_right_tl("N", &m, &n, &alpha, a.data(), &lda, b.data(), &ldb);
  // Transposition reverses the direction: y0 comes first, and y2 subtracts the y0 term before the
  // y1 term.
  const float y0 = (b0[0] * alpha) / A(0, 0), y1 = (b0[1] * alpha - A(1, 0) * y0) / A(1, 1);
  const float y2 = ((b0[2] * alpha - A(2, 0) * y0) - A(2, 1) * y1) / A(2, 2);
  EXPECT_TRUE(same_bits(b[0], y0) && same_bits(b[1], y1) && same_bits(b[2], y2));
}

// ---- Packed triangle ------------------------------------------------------------------------
TEST(TrsmKernels, PackedSizesAndLayouts) {
  std::mt19937 rng(54);
  const struct {
    // The order is rounded up to blocks of four. A diagonal block takes 10 pairs and an
    // off-diagonal block 16. For n = 9 that is three blocks: 3 * 10 + 3 * 16 = 78 pairs, or 156
    // doubles; n = 32 gives 8 * 10 + 28 * 16 = 528 pairs, or 1056.
    nuo_int n, doubles;
  } sizes[] = {{1, 20}, {4, 20}, {5, 72}, {8, 72}, {9, 156}, {32, 1056}};
  for (const auto &s : sizes) {
    auto a = random_vec<double>(s.n * s.n, rng, 1.0, 2.0);
    std::vector<double> buf(s.doubles + 4, -7.0);
    nuo_blas_dtrsm_pack_tri("R", "U", "N", "N", &s.n, a.data(), &s.n, buf.data());
    // The buffer is prefilled with -7, a value that cannot come from entries in [1, 2], their
    // reciprocals or zero padding. The last expected slot must have changed and the next one must
    // not, which pins the size exactly.
    EXPECT_NE(buf[s.doubles - 1], -7.0) << s.n;
    EXPECT_EQ(buf[s.doubles], -7.0) << s.n;
    // Every packed value is stored twice in a row, hence the index 2 * k in the layout checks
    // below.
    for (nuo_int i = 0; i < s.doubles; i += 2) EXPECT_TRUE(same_bits(buf[i], buf[i + 1]));
  }
  // n = 1: the first pair is the reciprocal, the other 18 doubles +0.
  {
    const nuo_int n = 1;
    const double a00 = 4.0;
    std::vector<double> buf(20, -1);
    nuo_blas_dtrsm_pack_tri("L", "L", "N", "N", &n, &a00, &n, buf.data());
    EXPECT_EQ(buf[0], 0.25);
    for (int i = 2; i < 20; ++i) EXPECT_TRUE(same_bits(buf[i], 0.0));
  }
  // n = 8, upper: right 'N' (forward) and left 'N' (backward) layouts.
  const nuo_int n = 8, lda = 9;
  std::vector<double> a(lda * n, std::numeric_limits<double>::quiet_NaN());
  // Off-diagonal entries spell their position, for example A(2, 5) = 25, so a value in the wrong
  // slot is recognised. The lower part and the padding row stay NaN.
  for (nuo_int j = 0; j < n; ++j)
    for (nuo_int i = 0; i <= j; ++i) a[i + j * lda] = (i == j) ? 2.0 + i : 10.0 * i + j;
  auto A = [&](int i, int j) { return a[i + j * lda]; };
  auto u = [&](int i) { return 1.0 / A(i, i); };
  std::vector<double> buf(72);
  nuo_blas_dtrsm_pack_tri("R", "U", "N", "N", &n, a.data(), &lda, buf.data());
  // Forward layout: the first diagonal block row by row with reciprocals on the diagonal (10
  // values), then rows 0 to 3 of columns 4 to 7 (16), then the second diagonal block (10), 36 in
  // total.
  std::vector<double> want = {u(0), A(0, 1), A(0, 2), A(0, 3), u(1), A(1, 2), A(1, 3), u(2), A(2, 3), u(3)};
  for (int i = 0; i < 4; ++i)
    for (int j = 4; j < 8; ++j) want.push_back(A(i, j));
  for (double x : {u(4), A(4, 5), A(4, 6), A(4, 7), u(5), A(5, 6), A(5, 7), u(6), A(6, 7), u(7)})
    want.push_back(x);
  for (size_t k = 0; k < 36; ++k) EXPECT_TRUE(same_bits(buf[2 * k], want[k])) << k;
  nuo_blas_dtrsm_pack_tri("L", "U", "N", "N", &n, a.data(), &lda, buf.data());
  // The backward layout starts at the last unknown. Each diagonal reciprocal is followed by the
  // entries above it in the same column, nearest first, which is the order in which a backward
  // solve uses them.
  want = {u(7), A(6, 7), A(5, 7), A(4, 7), u(6), A(5, 6), A(4, 6), u(5), A(4, 5), u(4)};
  for (int i = 7; i >= 4; --i)
    for (int j = 3; j >= 0; --j) want.push_back(A(j, i));
  for (double x : {u(3), A(2, 3), A(1, 3), A(0, 3), u(2), A(1, 2), A(0, 2), u(1), A(0, 1), u(0)})
    want.push_back(x);
  for (size_t k = 0; k < 36; ++k) EXPECT_TRUE(same_bits(buf[2 * k], want[k])) << "left " << k;
  // The same triangle packed left 'T' equals right 'N'; left 'N' equals right 'T'.
  std::vector<double> p1(72), p2(72);
  nuo_blas_dtrsm_pack_tri("L", "U", "T", "N", &n, a.data(), &lda, p1.data());
  nuo_blas_dtrsm_pack_tri("R", "U", "N", "N", &n, a.data(), &lda, p2.data());
  EXPECT_EQ(diff_bits(p1, p2), 0);
  nuo_blas_dtrsm_pack_tri("R", "U", "T", "N", &n, a.data(), &lda, p1.data());
  // buf still holds the left 'N' layout packed above, so this comparison has to come before the n
  // = 5 call reuses the buffer.
  EXPECT_EQ(diff_bits(p1, buf), 0);
  // n = 5 padding: entries 10..25 are a04, 0, 0, 0, a14, ...; 26..35 u/a44 then zeros.
  const nuo_int five = 5;
  nuo_blas_dtrsm_pack_tri("R", "U", "N", "N", &five, a.data(), &lda, buf.data());
  for (int i = 0; i < 4; ++i) {
    // The second block has only one real column, so each of the four rows contributes A(i, 4) and
    // three zeros: pairs 10, 14, 18 and 22 hold the values.
    EXPECT_EQ(buf[2 * (10 + 4 * i)], A(i, 4));
    for (int t = 1; t < 4; ++t) EXPECT_TRUE(same_bits(buf[2 * (10 + 4 * i + t)], 0.0));
  }
  EXPECT_EQ(buf[2 * 26], u(4));
  for (int k = 27; k < 36; ++k) EXPECT_TRUE(same_bits(buf[2 * k], 0.0));
  // Unit: the diagonal is never read (NaN there), every slot 1.0.
  std::vector<double> an = a;
  for (nuo_int i = 0; i < n; ++i) an[i + i * lda] = std::numeric_limits<double>::quiet_NaN();
  nuo_blas_dtrsm_pack_tri("R", "U", "N", "u", &n, an.data(), &lda, buf.data());
  EXPECT_EQ(buf[0], 1.0);
  // Pairs 0, 9 and 35 are the first diagonal slot, the last one of the first block and the last
  // one of the whole triangle. Reading the NaN diagonal would leave NaN here instead of 1.0.
  EXPECT_EQ(buf[2 * 9], 1.0);
  EXPECT_EQ(buf[2 * 35], 1.0);
}

// ---- Bottoms: the subnormal screen; panel kernels with canaries ---------------------------
struct Buffers {
  std::vector<double> tri = std::vector<double>(2000), panel = std::vector<double>(1000);
  // The table holds raw pointers into the two vectors above, so they must outlive its use and must
  // not be resized. A copied Buffers would still point into the original's storage.
  nuo_blas_tri_table t{};
  Buffers() {
    t.level[0].tri_buffer = tri.data();
    t.level[0].panel_buffer = panel.data();
    t.level[0].pack_stride = 1024;
  }
};

TEST(TrsmKernels, SubnormalScreen) {
  std::mt19937 rng(55);
  // Three times the smallest subnormal is still far below the smallest normal number. The float
  // value below is built the same way, because a float subnormal would be an ordinary number as a
  // double.
  const double sub = std::numeric_limits<double>::denorm_min() * 3;
  const double inf = std::numeric_limits<double>::infinity();
  const float fsub = std::numeric_limits<float>::denorm_min() * 5;
  for (bool left : {true, false})
    for (nuo_int where : {0, 3, 5}) {
      // The triangle has order 6 on either side and B has 8 in its other dimension. The value
      // under test sits on the first, an inner or the last diagonal position.
      const nuo_int m = left ? 6 : 8, n = left ? 8 : 6, k = 6, lda = 6, ldb = m;
      const uint8_t up = 1, nt = 1, tt = 0;
      const nuo_int zero = 0;
      // A subnormal sends the block to the plain kernel, bit for bit.
      auto a = tri<double>(k, lda, true, false, rng);
      a[where + where * lda] = -sub;
      auto b = random_vec<double>(ldb * n, rng), e = b;
      Buffers buf;
      const double one = 1;
      (left ? nuo_blas_dtrsm_bottom_left : nuo_blas_dtrsm_bottom_right)(
          &up, &nt, &tt, "N", &m, &n, &one, a.data(), &lda, b.data(), &ldb, 0, &zero,
          buf.t.level, nullptr);
      // The plain kernel solves the untouched copy e. The results can be compared by bits only if
      // the bottom handed over the whole block, since the packed path works with stored
      // reciprocals and rounds differently.
      nuo_blas_dtrsm_general(left ? "L" : "R", "U", "N", "N", &m, &n, &one, a.data(), &lda,
                             e.data(), &ldb);
      EXPECT_EQ(diff_bits(b, e), 0) << left << " at " << where;
      // Single bottoms likewise.
      auto af = tri<float>(k, lda, true, false, rng);
      af[where + where * lda] = fsub;
      auto bf = random_vec<float>(ldb * n, rng), ef = bf;
      const float onef = 1;
      (left ? nuo_blas_strsm_bottom_left : nuo_blas_strsm_bottom_right)(
          &up, &nt, &tt, "N", &m, &n, &onef, af.data(), &lda, bf.data(), &ldb, 0, &zero,
          buf.t.level, nullptr);
      nuo_blas_strsm_general(left ? "L" : "R", "U", "N", "N", &m, &n, &onef, af.data(), &lda,
                             ef.data(), &ldb);
      EXPECT_EQ(diff_bits(bf, ef), 0) << "single " << left << " at " << where;
      // Zeros, infinities and NaN pass the screen: the fast path's result.
      for (double v : {0.0, -0.0, inf, -inf, std::numeric_limits<double>::quiet_NaN()}) {
        // Replaces the subnormal on the same diagonal position, so the screen sees only this value
        // change.
        a[where + where * lda] = v;
        auto b2 = random_vec<double>(ldb * n, rng), e2 = b2;
        (left ? nuo_blas_dtrsm_bottom_left : nuo_blas_dtrsm_bottom_right)(
            &up, &nt, &tt, "N", &m, &n, &one, a.data(), &lda, b2.data(), &ldb, 0, &zero,
            buf.t.level, nullptr);
        if (!left) {
          // Right, upper, 'N': pack and the forward panel kernel on all 8 rows.
          std::vector<double> tri2(2000), panel2(10);
          // Repeats by hand what the fast path is expected to do, with the same stride of 1024 as
          // in Buffers, and uses the outcome as the reference.
          nuo_blas_dtrsm_pack_tri("R", "U", "N", "N", &n, a.data(), &lda, tri2.data());
          const nuo_int e8 = 8, stride = 1024, nonunit = 1;
          nuo_blas_dtrsm_panel_right_fwd(&e8, &n, tri2.data(), panel2.data(), &stride,
                                         e2.data(), &ldb, &nonunit);
          int bad = 0;
          // Dividing by zero or NaN can produce NaN in the result. Two NaNs count as equal
          // whatever their payload; every other element must match by bits.
          for (size_t i = 0; i < b2.size(); ++i)
            bad += !(same_bits(b2[i], e2[i]) || (std::isnan(b2[i]) && std::isnan(e2[i])));
          EXPECT_EQ(bad, 0) << "value " << v;
        }
      }
    }
}

TEST(TrsmKernels, PanelKernelsStayInsideTheirBlock) {
  std::mt19937 rng(56);
  for (bool upper : {true, false})
    for (bool notrans : {true, false}) {
      // Right: e = 8 rows of 11, n = 6 columns of 7.
      {
        // The solve covers 8 of the 12 stored rows and 6 of 7 columns, so rows 8 to 11 and column
        // 6 act as canaries.
        const nuo_int m = 11, e = 8, n = 6, lda = 6, ldb = 12, cols = 7;
        auto a = tri<double>(n, lda, upper, false, rng);
        auto b = random_vec<double>(ldb * cols, rng), b0 = b;
        std::vector<double> tbuf(300), panel(10);
        nuo_blas_dtrsm_pack_tri("R", upper ? "U" : "L", notrans ? "N" : "T", "N", &n, a.data(),
                                &lda, tbuf.data());
        const nuo_int stride = 24, nonunit = 1;
        // From the right, an upper op(A) is solved from column 0 onwards, which holds for upper
        // 'N' and lower 'T'. The other two combinations run backward.
        const bool fwd = upper == notrans;
        if (fwd)
          nuo_blas_dtrsm_panel_right_fwd(&e, &n, tbuf.data(), panel.data(), &stride, b.data(),
                                         &ldb, &nonunit);
        else
          nuo_blas_dtrsm_panel_right_bwd(&e, &n, tbuf.data(), panel.data(), &stride,
                                         b.data() + (e - 2) + (n - 1) * ldb, &ldb, &nonunit);
        std::vector<double> ref = b0;
        const double one = 1;
        // Solves the same block from the saved input. The packed triangle carries reciprocals and
        // the orders of summation differ, so the values are compared with a tolerance and only the
        // canaries by bits.
        nuo_blas_dtrsm_general("R", upper ? "U" : "L", notrans ? "N" : "T", "N", &e, &n, &one,
                               a.data(), &lda, ref.data(), &ldb);
        for (nuo_int j = 0; j < cols; ++j)
          for (nuo_int i = 0; i < ldb; ++i) {
            const size_t at = i + j * ldb;
            if (i >= e || j >= n)
              EXPECT_TRUE(same_bits(b[at], b0[at])) << "canary " << i << "," << j;
            else
              EXPECT_NEAR(b[at], ref[at], 1e-13) << i << "," << j;
          }
        (void)m;
      }
      // Left: order 8 block at rows 2..9 of 12, 8 of 10 columns.
      {
        // The block is placed inside B with margins: rows 0, 1, 10 and 11 and columns 8 and 9 must
        // come back unchanged, so overruns above, below and to the right are caught.
        const nuo_int em = 8, en = 8, lda = 8, ldb = 12, cols = 10;
        auto a = tri<double>(em, lda, upper, false, rng);
        auto b = random_vec<double>(ldb * cols, rng), b0 = b;
        std::vector<double> tbuf(300), panel(4 * em);
        nuo_blas_dtrsm_pack_tri("L", upper ? "U" : "L", notrans ? "N" : "T", "N", &em, a.data(),
                                &lda, tbuf.data());
        const nuo_int stride = 0, nonunit = 1;
        // From the left the rule is reversed: a lower op(A) is solved from the first row down, so
        // upper 'T' and lower 'N' go forward.
        const bool fwd = upper != notrans;
        double *blk = b.data() + 2;
        if (fwd)
          nuo_blas_dtrsm_panel_left_fwd(&em, &en, tbuf.data(), panel.data(), &stride, blk, &ldb,
                                        &nonunit);
        else
          nuo_blas_dtrsm_panel_left_bwd(&em, &en, tbuf.data(), panel.data(), &stride,
                                        blk + em - 1, &ldb, &nonunit);
        std::vector<double> ref = b0;
        const double one = 1;
        // The reference is shifted by the same two rows as blk, so equal indices of b and ref
        // refer to the same element in the comparison.
        nuo_blas_dtrsm_general("L", upper ? "U" : "L", notrans ? "N" : "T", "N", &em, &en, &one,
                               a.data(), &lda, ref.data() + 2, &ldb);
        for (nuo_int j = 0; j < cols; ++j)
          for (nuo_int i = 0; i < ldb; ++i) {
            const size_t at = i + j * ldb;
            if (i < 2 || i >= 2 + em || j >= en)
              EXPECT_TRUE(same_bits(b[at], b0[at])) << "canary " << i << "," << j;
            else
              EXPECT_NEAR(b[at], ref[at], 1e-13) << i << "," << j;
          }
      }
    }
}

}  // namespace
