// The tiny multiplies against a scalar emulation of their fixed operation
// order (bit for bit) and a long-double reference, for every k from 1 to 10,
// every m and n up to 10 and every pair of option letters, plus their quick
// paths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "blas/level3/small_gemm/small_gemm.h"

namespace {

// ---- Element types -------------------------------------------------------------

template <class T> struct Traits;

// Each specialization gives the real component type, a complex flag and one call with sizes and
// scalars by value. The wrapper takes their addresses, as the tested routine wants pointers, so
// the typed tests can pass literals.
template <> struct Traits<double> {
  using R = double;
  static constexpr bool complex = false;
  static void call(const char *ta, const char *tb, nuo_int m, nuo_int n, nuo_int k, double alpha,
                   const double *a, nuo_int lda, const double *b, nuo_int ldb, double beta,
                   double *c, nuo_int ldc) {
    nuo_blas_dgemm_tiny(ta, tb, &m, &n, &k, &alpha, a, &lda, b, &ldb, &beta, c, &ldc);
  }
};
template <> struct Traits<float> {
  using R = float;
  static constexpr bool complex = false;
  static void call(const char *ta, const char *tb, nuo_int m, nuo_int n, nuo_int k, float alpha,
                   const float *a, nuo_int lda, const float *b, nuo_int ldb, float beta, float *c,
                   nuo_int ldc) {
    nuo_blas_sgemm_tiny(ta, tb, &m, &n, &k, &alpha, a, &lda, b, &ldb, &beta, c, &ldc);
  }
};
// Complex elements carry alpha and beta as whole complex values, while R stays the component type
// used for tolerances, NaN and rounding.
template <> struct Traits<nuo_complex8> {
  using R = float;
  static constexpr bool complex = true;
  static void call(const char *ta, const char *tb, nuo_int m, nuo_int n, nuo_int k,
                   nuo_complex8 alpha, const nuo_complex8 *a, nuo_int lda, const nuo_complex8 *b,
                   nuo_int ldb, nuo_complex8 beta, nuo_complex8 *c, nuo_int ldc) {
    nuo_blas_cgemm_tiny(ta, tb, &m, &n, &k, &alpha, a, &lda, b, &ldb, &beta, c, &ldc);
  }
};
template <> struct Traits<nuo_complex16> {
  using R = double;
  static constexpr bool complex = true;
  static void call(const char *ta, const char *tb, nuo_int m, nuo_int n, nuo_int k,
                   nuo_complex16 alpha, const nuo_complex16 *a, nuo_int lda,
                   const nuo_complex16 *b, nuo_int ldb, nuo_complex16 beta, nuo_complex16 *c,
                   nuo_int ldc) {
    nuo_blas_zgemm_tiny(ta, tb, &m, &n, &k, &alpha, a, &lda, b, &ldb, &beta, c, &ldc);
  }
};

// Uniform access to real and complex values as (re, im) pairs.
template <class T> struct Cx {
  typename Traits<T>::R re, im;
};
// The branch is chosen at compile time, since a plain float or double has no real and imag
// members. Real values get an imaginary part of +0.
template <class T> Cx<T> get(const T &x) {
  if constexpr (Traits<T>::complex) return {x.real, x.imag};
  else return {x, 0};
}
// The inverse of get. For real types the imaginary argument is dropped, so callers can pass one
// unconditionally.
template <class T> T make(typename Traits<T>::R re, typename Traits<T>::R im) {
  if constexpr (Traits<T>::complex) return T{re, im};
  else return re;
}
// Unlike ==, this separates +0 from -0 and lets a NaN match itself, provided its payload is equal.
template <class T> bool same_bits(const T &x, const T &y) { return std::memcmp(&x, &y, sizeof(T)) == 0; }

// Complex product rule: four rounded products, one subtraction, one addition.
template <class T> Cx<T> mul(Cx<T> x, Cx<T> y) {
  using R = typename Traits<T>::R;
  // For real types both imaginary parts are +0, so ii is +0 and rr - ii returns rr with its sign,
  // even for -0. The same formula therefore serves all four types.
  const R rr = x.re * y.re, ii = x.im * y.im, ri = x.re * y.im, ir = x.im * y.re;
  return {rr - ii, ri + ir};
}
template <class T> Cx<T> add(Cx<T> x, Cx<T> y) { return {x.re + y.re, x.im + y.im}; }

// ---- Problems --------------------------------------------------------------------

template <class T> struct Problem {
  char ta, tb;
  nuo_int m, n, k, lda, ldb, ldc;
  std::vector<T> a, b, c;
  // Any letter other than N or n counts as transposed. Conjugation needs C or c and a complex
  // type, so in real precisions C equals T.
  bool ta_t() const { return ta != 'N' && ta != 'n'; }
  bool tb_t() const { return tb != 'N' && tb != 'n'; }
  bool conj_a() const { return Traits<T>::complex && (ta == 'C' || ta == 'c'); }
  bool conj_b() const { return Traits<T>::complex && (tb == 'C' || tb == 'c'); }
  Cx<T> opa(nuo_int i, nuo_int l) const {
    // A transposed element (i, l) is stored at row l and column i. With lda = 7, opa(2, 1) reads
    // a[15] for 'T' and a[9] for 'N'.
    Cx<T> x = get(ta_t() ? a[l + i * lda] : a[i + l * lda]);
    // Negation also turns an imaginary +0 into -0, which the bitwise comparison can see.
    if (conj_a()) x.im = -x.im;
    return x;
  }
  Cx<T> opb(nuo_int l, nuo_int j) const {
    Cx<T> x = get(tb_t() ? b[j + l * ldb] : b[l + j * ldb]);
    if (conj_b()) x.im = -x.im;
    return x;
  }
};

// Random elements have magnitude at most 64, so none can equal the guard.
constexpr double kGuard = -12345.0;

// Random operands; the rows between the used block and the leading dimension
// hold NaN in A and B (any read of them would show in the result) and a guard
// value in C.
template <class T>
Problem<T> random_problem(std::mt19937 &gen, char ta, char tb, nuo_int m, nuo_int n, nuo_int k) {
  using R = typename Traits<T>::R;
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::uniform_int_distribution<int> e(-6, 6);
  // Scaling by 2^-6 to 2^6 spreads the exponents. Terms of unlike size round differently when
  // added in another order, and that is what exposes a wrong order.
  auto value = [&] { return static_cast<R>(std::ldexp(u(gen), e(gen))); };
  const R nan = std::numeric_limits<R>::quiet_NaN();
  Problem<T> p{ta, tb, m, n, k, 0, 0, 0, {}, {}, {}};
  const nuo_int arows = p.ta_t() ? k : m, acols = p.ta_t() ? m : k;
  const nuo_int brows = p.tb_t() ? n : k, bcols = p.tb_t() ? k : n;
  // Padding varies with the sizes: 1 to 3 rows for A, 1 or 2 for B and always 2 for C. For m = 5,
  // n = 7, k = 6 with 'N', 'N' this gives lda 8, ldb 8 and ldc 7.
  p.lda = arows + 1 + (m + k) % 3;
  p.ldb = brows + 1 + (n + k) % 2;
  p.ldc = m + 2;
  // Everything is filled first and the used block is written over it afterwards, so the padding
  // rows keep the filler. In the reverse order the operands would be lost.
  p.a.assign(static_cast<size_t>(p.lda * acols), make<T>(nan, nan));
  p.b.assign(static_cast<size_t>(p.ldb * bcols), make<T>(nan, nan));
  p.c.assign(static_cast<size_t>(p.ldc * n), make<T>(R(kGuard), R(kGuard)));
  for (nuo_int j = 0; j < acols; ++j)
    for (nuo_int i = 0; i < arows; ++i) p.a[i + j * p.lda] = make<T>(value(), value());
  for (nuo_int j = 0; j < bcols; ++j)
    for (nuo_int i = 0; i < brows; ++i) p.b[i + j * p.ldb] = make<T>(value(), value());
  for (nuo_int j = 0; j < n; ++j)
    for (nuo_int i = 0; i < m; ++i) p.c[i + j * p.ldc] = make<T>(value(), value());
  return p;
}

// ---- The fixed operation orders ------------------------------------------------------

// Whether the single precision uses the pairwise sum for row i of a column
// (the rows done singly in the general variant with k >= 4).
bool single_pairwise(bool ta, bool tb, bool one, nuo_int k, nuo_int m, nuo_int i, bool odd_column) {
  if (one || k < 4) return false;
  const nuo_int m4 = m - m % 4;
  if (!ta && tb) return false;          // only B transposed: never
  if (!ta) return i >= m4;              // nothing transposed: remainder rows
  if (!odd_column || k >= 5) return i >= m4;
  return m % 2 == 1 && i == m - 1;      // A transposed, k = 4, odd column
}

// Computes one element in the order the routine must follow, and the order depends on alpha and k.
// Alpha one adds each product straight to C, k = 1 scales the element of B first, and the rest sum
// the products and apply alpha once. Alpha one is tested first, so it also covers k = 1.
template <class T>
Cx<T> emulate(const Problem<T> &p, Cx<T> alpha, nuo_int i, nuo_int j) {
  using R = typename Traits<T>::R;
  // Comparing by value lets an imaginary part of -0 count as one too.
  const bool one = alpha.re == R(1) && alpha.im == R(0);
  Cx<T> c = get(p.c[i + j * p.ldc]);
  auto prod = [&](nuo_int l) { return mul<T>(p.opa(i, l), p.opb(l, j)); };
  if (one) {
    for (nuo_int l = 0; l < p.k; ++l) c = add<T>(c, prod(l));
    return c;
  }
  if (p.k == 1) return add<T>(c, mul<T>(p.opa(i, 0), mul<T>(alpha, p.opb(0, j))));
  Cx<T> s;
  // Columns are treated in pairs, so an odd n leaves the last column on its own.
  const bool odd_column = p.n % 2 == 1 && j == p.n - 1;
  if (std::is_same_v<T, float> && single_pairwise(p.ta_t(), p.tb_t(), false, p.k, p.m, i, odd_column)) {
    // The first four products are added as two pairs and any further ones follow one at a time.
    // For k = 6 that is ((p0 + p1) + (p2 + p3)) + p4 + p5.
    s = add<T>(add<T>(prod(0), prod(1)), add<T>(prod(2), prod(3)));
    for (nuo_int l = 4; l < p.k; ++l) s = add<T>(s, prod(l));
  } else {
    s = prod(0);
    for (nuo_int l = 1; l < p.k; ++l) s = add<T>(s, prod(l));
  }
  return add<T>(c, mul<T>(alpha, s));
}

struct LongCx {
  long double re, im;
};

// Independent of the fixed order, this catches a mistake that the emulation might share with the
// routine. Besides the value it returns in mag the sum of the magnitudes of all terms, with alpha
// and C included. The tolerance scales with mag because a result that cancels to nearly zero still
// carries rounding errors the size of its terms.
template <class T>
LongCx reference(const Problem<T> &p, Cx<T> alpha, nuo_int i, nuo_int j, long double &mag) {
  long double sr = 0, si = 0;
  mag = 0;
  for (nuo_int l = 0; l < p.k; ++l) {
    const Cx<T> x = p.opa(i, l), y = p.opb(l, j);
    sr += (long double)x.re * y.re - (long double)x.im * y.im;
    si += (long double)x.re * y.im + (long double)x.im * y.re;
    mag += (std::fabs((long double)x.re) + std::fabs((long double)x.im)) *
           (std::fabs((long double)y.re) + std::fabs((long double)y.im));
  }
  const Cx<T> c = get(p.c[i + j * p.ldc]);
  mag = mag * (std::fabs((long double)alpha.re) + std::fabs((long double)alpha.im)) +
        std::fabs((long double)c.re) + std::fabs((long double)c.im);
  return {c.re + alpha.re * sr - alpha.im * si, c.im + alpha.re * si + alpha.im * sr};
}

// ---- The sweep -----------------------------------------------------------------------

template <class T> class TinySweep : public ::testing::Test {};
using Types = ::testing::Types<double, float, nuo_complex8, nuo_complex16>;
// Every TYPED_TEST of this suite runs once for each of the four element types, with TypeParam
// naming the type.
TYPED_TEST_SUITE(TinySweep, Types);

// Ten depths, nine letter pairs, a hundred sizes and three alphas make 27000 multiplies per type.
// Each result is checked twice: bit for bit against the emulation and loosely against the
// long-double reference.
TYPED_TEST(TinySweep, EveryShapeAndLetterPairMatchesTheFixedOrder) {
  using T = TypeParam;
  using R = typename Traits<T>::R;
  std::mt19937 gen(20261216);
  const char letters[] = {'N', 'T', 'C'};
  // The first alpha takes the path without scaling and the other two take the general one. Real
  // types get a zero imaginary part, since make would drop any other while the emulation would
  // still use it.
  const Cx<T> alphas[] = {{R(1), R(0)},
                          {R(0.75), Traits<T>::complex ? R(-1.25) : R(0)},
                          {R(-1.5), Traits<T>::complex ? R(0.5) : R(0)}};
  const R eps = std::numeric_limits<R>::epsilon();
  int mismatches = 0;
  for (nuo_int k = 1; k <= 10; ++k)
    for (char ta : letters)
      for (char tb : letters)
        for (nuo_int m = 1; m <= 10; ++m)
          for (nuo_int n = 1; n <= 10; ++n)
            for (const Cx<T> &alpha : alphas) {
              const Problem<T> p = random_problem<T>(gen, ta, tb, m, n, k);
              std::vector<T> c = p.c;
              Traits<T>::call(&p.ta, &p.tb, m, n, k, make<T>(alpha.re, alpha.im), p.a.data(), p.lda,
                              p.b.data(), p.ldb, make<T>(R(1), R(0)), c.data(), p.ldc);
              for (nuo_int j = 0; j < n; ++j)
                for (nuo_int i = 0; i < p.ldc; ++i) {
                  const T got = c[i + j * p.ldc];
                  // The row loop runs up to ldc, so padding is visited as well. It has to be left
                  // here, because opa is not defined for rows at or past m.
                  if (i >= m) {  // rows below the block keep their guard
                    // The counter moves only when the bits differ, and printing stops after nine
                    // messages. A broken kernel then reports its total through the final check
                    // instead of flooding the log.
                    if (!same_bits(got, p.c[i + j * p.ldc]) && ++mismatches < 10)
                      ADD_FAILURE() << "guard row " << i << " changed";
                    continue;
                  }
                  const Cx<T> want = emulate(p, alpha, i, j);
                  if (!same_bits(got, make<T>(want.re, want.im)) && ++mismatches < 10)
                    ADD_FAILURE() << ta << tb << " m=" << m << " n=" << n << " k=" << k
                                  << " alpha=" << alpha.re << " element (" << i << "," << j
                                  << "): " << get(got).re << "," << get(got).im << " want "
                                  << want.re << "," << want.im;
                  long double mag;
                  const LongCx ref = reference(p, alpha, i, j, mag);
                  // The bound grows with the number of roundings: 12 eps * mag for k = 1 and 48
                  // eps * mag for k = 10.
                  const long double tol = 4.0L * (k + 2) * eps * mag;
                  if ((std::fabs(get(got).re - ref.re) > tol || std::fabs(get(got).im - ref.im) > tol) &&
                      ++mismatches < 10)
                    ADD_FAILURE() << "far from the reference at " << ta << tb << " m=" << m
                                  << " n=" << n << " k=" << k;
                }
            }
  EXPECT_EQ(mismatches, 0);
}

// Lower-case letters select the same cases; any other letter means transposed
// (conjugate transposed only for C in the complex precisions).
TYPED_TEST(TinySweep, LetterSpellings) {
  using T = TypeParam;
  using R = typename Traits<T>::R;
  std::mt19937 gen(7);
  const char pairs[][2] = {{'n', 'N'}, {'t', 'T'}, {'c', 'C'}, {'X', 'T'}};
  for (const auto &pa : pairs)
    for (const auto &pb : pairs) {
      // The sizes leave one row beyond a multiple of 4 and an odd last column, and k = 6 is deep
      // enough for the pairwise rows in single precision.
      Problem<T> p = random_problem<T>(gen, pa[1], pb[1], 5, 7, 6);
      std::vector<T> want = p.c, got = p.c;
      const T alpha = make<T>(R(0.5), R(0.25));
      const T one = make<T>(R(1), R(0));
      Traits<T>::call(&pa[1], &pb[1], 5, 7, 6, alpha, p.a.data(), p.lda, p.b.data(), p.ldb, one,
                      want.data(), p.ldc);
      Traits<T>::call(&pa[0], &pb[0], 5, 7, 6, alpha, p.a.data(), p.lda, p.b.data(), p.ldb, one,
                      got.data(), p.ldc);
      for (size_t i = 0; i < got.size(); ++i)
        ASSERT_TRUE(same_bits(got[i], want[i])) << pa[0] << pb[0] << " element " << i;
    }
}

// ---- Quick paths -----------------------------------------------------------------------

struct QuickCase {
  const char *what;
  nuo_int m, n, k;
  double alpha_re, alpha_im, beta_re, beta_im;
  // kUnchanged compares bits, kZeroed wants +0 in both parts, kScaled wants the old C times beta,
  // and kAllNaN looks at the real part.
  enum Effect { kUnchanged, kZeroed, kScaled, kAllNaN } effect;
};

TYPED_TEST(TinySweep, QuickPaths) {
  using T = TypeParam;
  using R = typename Traits<T>::R;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The depth limits act in different ways: k = 0 still applies beta, while a negative k or one
  // above 10 leaves C alone even when beta is 2 or 0. Nonzero alpha goes with beta 1 only; with
  // another beta, C must stay as it was.
  const QuickCase cases[] = {
      {"k above 10", 5, 5, 11, 2, 0, 0, 0, QuickCase::kUnchanged},
      {"negative k", 5, 5, -1, 2, 0, 2, 0, QuickCase::kUnchanged},
      {"m = 0", 0, 5, 3, 2, 0, 0, 0, QuickCase::kUnchanged},
      {"n = 0", 5, 0, 3, 2, 0, 0, 0, QuickCase::kUnchanged},
      {"negative m", -1, 5, 3, 0, 0, 0, 0, QuickCase::kUnchanged},
      {"negative n", 5, -2, 3, 0, 0, 2, 0, QuickCase::kUnchanged},
      {"alpha 0, beta 1", 5, 5, 3, 0, 0, 1, 0, QuickCase::kUnchanged},
      {"alpha -0, beta 1", 5, 5, 3, -0.0, -0.0, 1, -0.0, QuickCase::kUnchanged},
      {"k 0, beta 1", 5, 5, 0, 2, 0, 1, 0, QuickCase::kUnchanged},
      {"alpha 0, beta 0 clears", 5, 6, 3, 0, 0, 0, 0, QuickCase::kZeroed},
      {"alpha 0, beta -0 clears", 5, 6, 3, 0, 0, -0.0, -0.0, QuickCase::kZeroed},
      {"k 0, beta 0 clears", 5, 6, 0, 2, 1, 0, 0, QuickCase::kZeroed},
      {"alpha 0, beta 2 scales", 7, 3, 4, 0, 0, 2, 0, QuickCase::kScaled},
      {"k 0, beta 3 scales", 7, 3, 0, 2, 0, 3, 0.5, QuickCase::kScaled},
      {"alpha 0, beta NaN", 4, 4, 2, 0, 0, nan, 0, QuickCase::kAllNaN},
      {"alpha nonzero, beta 2: outside the contract, untouched", 5, 5, 3, 2, 0, 2, 0,
       QuickCase::kUnchanged},
      {"alpha nonzero, beta 0: untouched", 5, 5, 3, 2, 0, 0, 0, QuickCase::kUnchanged},
      {"alpha NaN, beta 1", 6, 5, 3, nan, 0, 1, 0, QuickCase::kAllNaN},
  };
  const nuo_int ld = 12;
  // Read anywhere, this would spread NaN into C. It serves as A in every case but the one with a
  // NaN alpha.
  std::vector<T> a(ld * ld, make<T>(R(nan), R(nan)));  // NaN: must not be read
  const R cnan = std::numeric_limits<R>::quiet_NaN();
  for (const QuickCase &qc : cases) {
    // Two rows of the table have a nonzero imaginary scalar. Real types skip them, since they
    // could not represent the call.
    if (!Traits<T>::complex && (qc.beta_im != 0 || qc.alpha_im != 0)) continue;
    std::vector<T> c(ld * 8);
    for (size_t i = 0; i < c.size(); ++i) c[i] = make<T>(R(i % 7) - R(3), R(i % 5));
    // A NaN inside the block shows whether beta 0 stores zeros: multiplying would leave NaN
    // behind. In the unchanged cases its bits must survive.
    c[1] = make<T>(cnan, cnan);
    const std::vector<T> before = c;
    std::vector<T> b(ld * ld, make<T>(R(1), R(1)));
    const bool alpha_nan = std::isnan(qc.alpha_re);
    const T alpha = make<T>(R(qc.alpha_re), R(qc.alpha_im));
    const T beta = make<T>(R(qc.beta_re), R(qc.beta_im));
    // With a NaN alpha the operands are all ones, so a NaN in the result must come from alpha and
    // not from A.
    Traits<T>::call("N", "N", qc.m, qc.n, qc.k, alpha, alpha_nan ? b.data() : a.data(), ld,
                    b.data(), ld, beta, c.data(), ld);
    for (nuo_int j = 0; j < 8; ++j)
      for (nuo_int i = 0; i < ld; ++i) {
        const size_t at = static_cast<size_t>(i + j * ld);
        // The buffer is 12 x 8, larger than any block in the table, so elements to the right and
        // below are checked as well. Negative sizes make this false everywhere.
        const bool inside = i < qc.m && j < qc.n;
        if (!inside || qc.effect == QuickCase::kUnchanged) {
          EXPECT_TRUE(same_bits(c[at], before[at])) << qc.what << " at " << i << "," << j;
        } else if (qc.effect == QuickCase::kZeroed) {
          EXPECT_TRUE(same_bits(c[at], make<T>(R(0), R(0)))) << qc.what << " at " << i << "," << j;
        } else if (qc.effect == QuickCase::kAllNaN) {
          EXPECT_TRUE(std::isnan(get(c[at]).re)) << qc.what << " at " << i << "," << j;
        } else {
          Cx<T> want = mul<T>(get(before[at]), get(beta));
          // The complex rule would give the NaN element a NaN imaginary part, from NaN * 0,
          // whereas get returns 0 for a real value. Real types therefore build the expected pair
          // directly.
          if (!Traits<T>::complex) want = {get(before[at]).re * R(qc.beta_re), R(0)};
          const Cx<T> got = get(c[at]);
          // NaN never equals itself, so it needs its own check.
          if (std::isnan(want.re)) EXPECT_TRUE(std::isnan(got.re)) << qc.what;
          else EXPECT_EQ(got.re, want.re) << qc.what << " at " << i << "," << j;
          if (std::isnan(want.im)) EXPECT_TRUE(std::isnan(got.im)) << qc.what;
          else EXPECT_EQ(got.im, want.im) << qc.what << " at " << i << "," << j;
        }
      }
  }
}

// ---- Orders that the formulas fix, on chosen data ------------------------------------------

TEST(DoubleTiny, AlphaOneAddsEachProductToC) {
  // c = 1 and two products of 2^-53: each rounds away when added to c.
  const double a[2] = {std::ldexp(1.0, -27), std::ldexp(1.0, -27)};
  const double b[2] = {std::ldexp(1.0, -26), std::ldexp(1.0, -26)};
  double c = 1.0;
  Traits<double>::call("N", "N", 1, 1, 2, 1.0, a, 1, b, 2, 1.0, &c, 1);
  EXPECT_EQ(c, 1.0);
  // alpha 2 applies to the sum: products 2^-54 sum to 2^-53, scaled to 2^-52.
  const double a2[2] = {std::ldexp(1.0, -27), std::ldexp(1.0, -27)};
  const double b2[2] = {std::ldexp(1.0, -27), std::ldexp(1.0, -27)};
  c = 1.0;
  Traits<double>::call("T", "N", 1, 1, 2, 2.0, a2, 2, b2, 2, 1.0, &c, 1);
  // The expected step is one unit in the last place of 1. Had each scaled product, 2^-53, been
  // added to C separately, both would have rounded away and left 1.
  EXPECT_EQ(c, 1.0 + std::ldexp(1.0, -52));
}

// The three values are chosen so the grouping shows. 0.1 * 0.1 rounds up slightly, and times 10 it
// lands one step above 0.1. Both alpha * a and a * b round to exactly 1, so either of those
// groupings would return plain 0.1.
TEST(DoubleTiny, KOneScalesTheElementOfBFirst) {
  const double a = 10.0, b = 0.1;
  double c = 0.0;
  Traits<double>::call("N", "N", 1, 1, 1, 0.1, &a, 1, &b, 1, 1.0, &c, 1);
  // volatile makes the product a stored double, so it is rounded once before the multiplication by
  // 10, as in the tested order.
  volatile double ab = 0.1 * 0.1;
  EXPECT_EQ(c, ab * 10.0);
  EXPECT_EQ(c, std::nextafter(0.1, 1.0));
}

// k = 4, alpha 2, products 1, 0, 2^-24, 2^-24 (one column of C): the
// left-to-right sum loses the small products, the pairwise sum keeps them.
TEST(SingleTiny, PairwiseSumInTheRowsDoneSingly) {
  const float t = std::ldexp(1.0f, -12);
  const float s = std::ldexp(1.0f, -24);
  struct Want { float quad_rows, single_rows; };
  // Case NN: A 5x4 with rows (1, 0, t, t); B 4x1 (1, 1, t, t).
  {
    std::vector<float> a(20), b = {1, 1, t, t}, c(5, 0.0f);
    for (int i = 0; i < 5; ++i) { a[i] = 1; a[i + 5] = 0; a[i + 10] = t; a[i + 15] = t; }
    Traits<float>::call("N", "N", 5, 1, 4, 2.0f, a.data(), 5, b.data(), 4, 1.0f, c.data(), 5);
    // The first four rows sum left to right: 1 + 2^-24 is a tie that rounds back to 1, twice, and
    // alpha makes it 2.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(c[i], 2.0f) << i;
    // The fifth row is done singly. (1 + 0) + (2^-24 + 2^-24) is 1 + 2^-23, which alpha doubles to
    // 2 + 2^-22, written here as 2 + 4 * s.
    EXPECT_EQ(c[4], 2.0f + 4 * s);
    std::fill(c.begin(), c.end(), 0.0f);
    // With alpha 1 the products go into C one at a time, so the small ones vanish in the fifth row
    // too.
    Traits<float>::call("N", "N", 5, 1, 4, 1.0f, a.data(), 5, b.data(), 4, 1.0f, c.data(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(c[i], 1.0f) << i;
    // Case NT: never pairwise.
    std::fill(c.begin(), c.end(), 0.0f);
    // B is now 1 x 4 with leading dimension 1 but holds the same values, so only the letter can
    // change the result.
    Traits<float>::call("N", "T", 5, 1, 4, 2.0f, a.data(), 5, b.data(), 1, 1.0f, c.data(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(c[i], 2.0f) << i;
  }
  // Case TN and TT: columns of A (1, s, s, s), B all ones, m = 6 or 7, n = 3.
  for (const char *tb : {"N", "T"}) {
    for (nuo_int m : {6, 7}) {
      std::vector<float> a(4 * m), b(16, 1.0f), c(m * 3, 0.0f);
      for (nuo_int i = 0; i < m; ++i) { a[4 * i] = 1; a[4 * i + 1] = s; a[4 * i + 2] = s; a[4 * i + 3] = s; }
      Traits<float>::call("T", tb, m, 3, 4, 2.0f, a.data(), 4, b.data(), 4, 1.0f, c.data(), m);
      // Here the products are 1, s, s, s. The pairwise sum is (1 + s) + (s + s): the first pair
      // rounds to 1, the second is 2^-23, and alpha 2 gives 2 + 2^-22. From left to right each s
      // is lost and the result is 2.
      const float h = 2.0f + std::ldexp(1.0f, -22);
      for (nuo_int j = 0; j < 3; ++j)
        for (nuo_int i = 0; i < m; ++i) {
          // Column pair: rows 4.. pairwise. Odd column: only the last row of an odd m.
          const bool pairwise = j < 2 ? i >= 4 : (m % 2 == 1 && i == m - 1);
          EXPECT_EQ(c[i + j * m], pairwise ? h : 2.0f) << tb << " m=" << m << " (" << i << "," << j << ")";
        }
    }
  }
}

// Each product is (1, -1) * (1, 1) = (2, +0), which turns the -0 in C into +0. Multiplying first
// and conjugating the product would give (2, -0), and -0 + -0 keeps the sign, so the sign of zero
// reveals which was done.
TEST(ComplexTiny, ConjugationActsOnEachFactor) {
  // CC, alpha one: A all (1, 1), B all (1, -1), C (0, -0) gives (2k, +0).
  for (nuo_int k = 1; k <= 10; ++k) {
    std::vector<nuo_complex16> a(10 * 3, {1, 1}), b(3 * 10, {1, -1}), c(9, {0.0, -0.0});
    Traits<nuo_complex16>::call("C", "C", 3, 3, k, {1, 0}, a.data(), 10, b.data(), 3, {1, 0},
                                c.data(), 3);
    for (const auto &e : c) {
      EXPECT_EQ(e.real, 2.0 * k);
      EXPECT_FALSE(std::signbit(e.imag)) << k;
    }
    // The same data in single precision with lower-case letters. The sums reach at most 20, so
    // they are exact in both precisions.
    std::vector<nuo_complex8> a8(10 * 3, {1, 1}), b8(3 * 10, {1, -1}), c8(9, {0.0f, -0.0f});
    Traits<nuo_complex8>::call("c", "c", 3, 3, k, {1, 0}, a8.data(), 10, b8.data(), 3, {1, 0},
                               c8.data(), 3);
    for (const auto &e : c8) {
      EXPECT_EQ(e.real, 2.0f * k);
      EXPECT_FALSE(std::signbit(e.imag)) << k;
    }
  }
}

// Scaling (1, inf) by (2, 0) must form inf * 0 = NaN in the real part; a shortcut for real beta
// would give 2. Scaling (0, 0) by (-1, 0) gives -0 - 0 = -0 in the real part and 0 + -0 = +0 in
// the imaginary part.
TEST(ComplexTiny, ZeroAlphaScalingUsesTheFullProductRule) {
  const double inf = std::numeric_limits<double>::infinity();
  nuo_complex16 c[2] = {{1, inf}, {0, 0}};
  nuo_complex16 a{0, 0};
  Traits<nuo_complex16>::call("N", "N", 1, 1, 3, {0, 0}, &a, 1, &a, 1, {2, 0}, c, 1);
  EXPECT_TRUE(std::isnan(c[0].real));
  Traits<nuo_complex16>::call("N", "N", 1, 1, 3, {0, 0}, &a, 1, &a, 1, {-1, 0}, c + 1, 1);
  EXPECT_TRUE(std::signbit(c[1].real));
  EXPECT_FALSE(std::signbit(c[1].imag));
}

// 2^53 + 1 is a tie that rounds back to 2^53, so products added one by one leave C as it was.
// Summing them first would show from k = 2 on, where 2^53 + 2 is representable. An imaginary alpha
// of -0 must not push the call onto that general path.
TEST(ComplexTiny, AlphaOneWithNegativeZeroTakesTheAlphaOnePath) {
  // c.re = 2^53 and products of 1: every addition to c rounds away.
  for (nuo_int k = 1; k <= 10; ++k) {
    std::vector<nuo_complex16> a(3 * 10, {1, 0}), b(10 * 3, {1, 0});
    std::vector<nuo_complex16> c(9, {std::ldexp(1.0, 53), 0});
    Traits<nuo_complex16>::call("N", "N", 3, 3, k, {1, -0.0}, a.data(), 3, b.data(), 10, {1, 0},
                                c.data(), 3);
    for (const auto &e : c) EXPECT_EQ(e.real, std::ldexp(1.0, 53)) << k;
  }
}

}  // namespace
