// Matrix norms (?lange, ?lansy, ?lanhe) and the scaled sum of squares
// (?lassq): every letter against long-double references over column lengths
// around the block sizes, with the bytes that must not be read (padding, the
// unstored triangle, a Hermitian diagonal's imaginary parts) filled with NaN;
// the NaN-wins and infinity rules; magnitudes at the ends of the range; the
// scaled-sum identity at extreme values, with strides and NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "lapack/lapack_test_util.h"
#include "nuo/nuo_lapack.h"

namespace {

using namespace lapack_test;

// Maps an element type to its C entry points, so that one templated check can drive all four
// precisions. Only the specialisations produced by the macro below exist.
template <class E>
struct norms;
// The flag u selects the spelling with a trailing underscore, so both exported names get
// exercised. Scalars are passed by address, and the trailing ones are the lengths of the
// one-character strings. herm_call is a whole statement placed before the symmetric call: for
// complex types it returns early with the Hermitian routine's result, otherwise control falls
// through to lansy.
#define NUO_NORM_ENTRIES(E, R, p, herm_call)                                                              \
  template <>                                                                                             \
  struct norms<E> {                                                                                       \
    static R ge(bool u, const char *nm, nuo_int m, nuo_int n, const E *a, nuo_int lda, R *w) {            \
      return (u ? p##lange_ : p##lange)(nm, &m, &n, a, &lda, w, 1);                                       \
    }                                                                                                     \
    static R sy(bool u, bool herm, const char *nm, const char *uplo, nuo_int n, const E *a, nuo_int lda,  \
                R *w) {                                                                                   \
      herm_call;                                                                                          \
      return (u ? p##lansy_ : p##lansy)(nm, uplo, &n, a, &lda, w, 1, 1);                                  \
    }                                                                                                     \
    static void ssq(bool u, nuo_int n, const E *x, nuo_int inc, R *scale, R *sumsq) {                     \
      (u ? p##lassq_ : p##lassq)(&n, x, &inc, scale, sumsq);                                              \
    }                                                                                                     \
  };
// Real types have no separate Hermitian routine, so the flag is discarded. In the complex lines
// the commas of herm_call sit inside parentheses, which keeps it a single macro argument.
NUO_NORM_ENTRIES(float, float, s, (void)herm)
NUO_NORM_ENTRIES(double, double, d, (void)herm)
NUO_NORM_ENTRIES(nuo_complex8, float, c, if (herm) return (u ? clanhe_ : clanhe)(nm, uplo, &n, a, &lda, w, 1, 1))
NUO_NORM_ENTRIES(nuo_complex16, double, z, if (herm) return (u ? zlanhe_ : zlanhe)(nm, uplo, &n, a, &lda, w, 1, 1))
#undef NUO_NORM_ENTRIES

constexpr LD kNaN = std::numeric_limits<LD>::quiet_NaN();
constexpr LD kInf = std::numeric_limits<LD>::infinity();

template <class E>
using real_of = typename elem<E>::real;

// Every letter and which norm it selects ('0': none).
struct Letter {
  const char *s;
  char norm;
};
// Both cases of each letter appear, with "1" as another name for O and "E" for F. The last four
// entries are letters that must select nothing and return 0.
const Letter kLetters[] = {{"M", 'M'}, {"m", 'M'}, {"O", 'O'}, {"o", 'O'}, {"1", 'O'}, {"I", 'I'},
                           {"i", 'I'}, {"F", 'F'}, {"f", 'F'}, {"E", 'F'}, {"e", 'F'}, {"N", '0'},
                           {"2", '0'}, {" ", '0'}, {"X", '0'}};

// The norm of an m x n matrix of long-double magnitudes.
LD ref_norm(char norm, const std::vector<LD> &mag, int64_t m, int64_t n) {
  LD v = 0;
  if (norm == 'M') {
    // std::max(v, t) keeps v when t is NaN, so this reference suits finite data only; the NaN
    // rules are tested without it.
    for (LD t : mag) v = std::max(v, t);
  } else if (norm == 'O') {
    for (int64_t j = 0; j < n; ++j) {
      LD s = 0;
      for (int64_t i = 0; i < m; ++i) s += mag[i + j * m];
      v = std::max(v, s);
    }
  } else if (norm == 'I') {
    for (int64_t i = 0; i < m; ++i) {
      LD s = 0;
      for (int64_t j = 0; j < n; ++j) s += mag[i + j * m];
      v = std::max(v, s);
    }
  } else if (norm == 'F') {
    // Plain unscaled squares suffice because the callers draw parts of size at most 4, far from
    // either end of the long-double range.
    for (LD t : mag) v += t * t;
    v = std::sqrt(v);
  }
  return v;
}

// Relative test for non-negative want. When want is 0 the match must be exact, and a NaN in got
// fails because the comparison is then false; that is how a stray read of NaN filler shows up.
void expect_close(LD got, LD want, LD tol, const std::string &what) {
  EXPECT_LE(std::abs(got - want), tol * want) << what << ": got " << static_cast<double>(got) << " want "
                                              << static_cast<double>(want);
}

// ---- general matrices ---------------------------------------------------------------

template <class E>
void check_lange_reference() {
  using R = real_of<E>;
  std::mt19937_64 g(3);
  const E nan = make<E>(kNaN, kNaN);
  // One below, at and one above 8, 16 and 32, with 7 and 9 included, so full blocks and remainders
  // are both met.
  for (int64_t m : {7, 8, 9, 15, 16, 17, 31, 32, 33}) {
    // Two spare rows per column stay NaN. Reading past row m, or stepping by m instead of lda,
    // would pull a NaN into the result.
    const int64_t n = 3, lda = m + 2;
    std::vector<E> a(lda * n, nan);
    std::vector<LD> mag(m * n);
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < m; ++i) {
        a[i + j * lda] = random_value<E>(g, -4, 4);
        // The magnitude is taken from the stored element, after rounding to E, so the reference
        // carries no error from the conversion of the random draw.
        mag[i + j * m] = std::abs(ld(a[i + j * lda]));
      }
    for (const Letter &l : kLetters) {
      // -7 cannot be a sum of magnitudes, so an entry still holding it was not used for one. The
      // extra slot work[m] guards against writes beyond the m entries.
      std::vector<R> work(m + 1, R(-7));
      const R got = norms<E>::ge(m % 2 == 0, l.s, m, n, a.data(), lda, work.data());
      const std::string what = std::string(elem<E>::letter) + "lange " + l.s + " m " + std::to_string(m);
      if (l.norm == '0') {
        EXPECT_EQ(got, R(0)) << what;
      } else {
        // The bound grows with the number of additions: for m = 33 and n = 3 it is 144 eps, about
        // 8.6e-6 relative in single precision.
        expect_close(got, ref_norm(l.norm, mag, m, n), 4 * (m + n) * elem<E>::eps, what);
      }
      EXPECT_EQ(work[m], R(-7)) << what;
      // Only the row-sum norm may use the workspace; for the other letters its first entry has to
      // be untouched.
      if (l.norm != 'I') {
        EXPECT_EQ(work[0], R(-7)) << what;
      }
    }
  }
}

TEST(Lange, EveryLetterAgainstLongDouble) {
  check_lange_reference<float>();
  check_lange_reference<double>();
  check_lange_reference<nuo_complex8>();
  check_lange_reference<nuo_complex16>();
}

// One NaN anywhere makes M, O, I and F NaN, also beside larger or infinite
// elements; infinities alone give infinity, except that two infinite columns
// give NaN for F. Sizes 0 and negative give 0 without reading; an unknown
// letter reads nothing (null matrix and work).
template <class E>
void check_lange_rules() {
  using R = real_of<E>;
  const int64_t m = 19, n = 4;
  std::mt19937_64 g(9);
  const std::vector<E> base = random_vector<E>(g, m * n);
  std::vector<R> work(m);
  const char *letters[] = {"M", "O", "I", "F"};
  // The infinite real part makes this the hard case for complex types: the C library's hypot(inf,
  // NaN) is inf, so a modulus formed that way would lose the NaN.
  const E nan_el = elem<E>::complex ? make<E>(kInf, kNaN) : make<E>(kNaN);
  // With m = 19 and n = 4 these are the first element, row 17 of column 0, the last element (75)
  // and row 5 of column 2 (43). The infinities go to 1 and 74, so they never share a place with
  // the NaN.
  for (int64_t pos : {int64_t(0), int64_t(17), int64_t(m * n - 1), int64_t(2 * m + 5)}) {
    for (int64_t inf_pos : {int64_t(1), int64_t(m * n - 2)}) {
      std::vector<E> a = base;
      a[inf_pos] = make<E>(-kInf);
      a[pos] = nan_el;
      for (const char *l : letters)
        EXPECT_TRUE(std::isnan(norms<E>::ge(false, l, m, n, a.data(), m, work.data())))
            << elem<E>::letter << l << " nan at " << pos;
    }
  }
  std::vector<E> a = base;
  // A single infinity in column 0: all four norms are infinite here, F included.
  a[3] = make<E>(kInf);
  for (const char *l : letters) EXPECT_EQ(norms<E>::ge(true, l, m, n, a.data(), m, work.data()), R(kInf)) << l;
  a[m + 5] = make<E>(-kInf, 0);
  for (const char *l : {"M", "O", "I"})
    EXPECT_EQ(norms<E>::ge(false, l, m, n, a.data(), m, work.data()), R(kInf)) << l;
  EXPECT_TRUE(std::isnan(norms<E>::ge(false, "F", m, n, a.data(), m, work.data())));
  for (const Letter &l : kLetters) {
    // Null pointers turn any access to the matrix or workspace into a fault, so passing also shows
    // that nothing was read.
    EXPECT_EQ(norms<E>::ge(false, l.s, 0, n, nullptr, 1, nullptr), R(0));
    EXPECT_EQ(norms<E>::ge(true, l.s, m, 0, nullptr, m, nullptr), R(0));
    EXPECT_EQ(norms<E>::ge(false, l.s, -1, n, nullptr, 1, nullptr), R(0));
    if (l.norm == '0') {
      EXPECT_EQ(norms<E>::ge(true, l.s, m, n, nullptr, m, nullptr), R(0)) << l.s;
    }
  }
  // "I" on one row: the sum of its magnitudes; on one column: the largest.
  const LD row = std::abs(ld(base[0])) + std::abs(ld(base[m])) + std::abs(ld(base[2 * m]));
  // Uses base rather than a, which holds infinities by now. Elements 0, m and 2m form row 0 of the
  // first three columns, since the leading dimension is still m.
  expect_close(norms<E>::ge(false, "I", 1, 3, base.data(), m, work.data()), row, 4 * elem<E>::eps, "one row");
  LD col = 0;
  for (int64_t i = 0; i < m; ++i) col = std::max(col, std::abs(ld(base[i])));
  expect_close(norms<E>::ge(false, "I", m, 1, base.data(), m, work.data()), col, 2 * elem<E>::eps, "one col");
}

TEST(Lange, NaNWinsInfinitiesAndQuickReturns) {
  check_lange_rules<float>();
  check_lange_rules<double>();
  check_lange_rules<nuo_complex8>();
  check_lange_rules<nuo_complex16>();
}

// Complex magnitudes are formed wide: no overflow while the modulus fits, no
// underflow of tiny parts.
TEST(Lange, ComplexMagnitudesAtTheEndsOfTheRange) {
  float ws[1];
  double wd[1];
  const nuo_int one = 1;
  for (const char *l : {"M", "O", "I", "F"}) {
    // The modulus of big is 3e38 * sqrt(2) = 4.24e38, above the largest float (3.40e38), so
    // infinity is the right answer. That of fits is 2.83e38 and representable, although its
    // squared parts, 4e76, are not.
    const nuo_complex8 big{3e38f, 3e38f}, fits{2e38f, 2e38f};
    EXPECT_EQ(clange(l, &one, &one, &big, &one, ws, 1), std::numeric_limits<float>::infinity()) << l;
    EXPECT_NEAR(clange(l, &one, &one, &fits, &one, ws, 1) / 2.8284271e38f, 1.0f, 1e-6f) << l;
    // Squaring the parts in double would give 1e600, which overflows, or 1e-600, which becomes 0.
    // Dividing by the expected value turns the absolute bound of EXPECT_NEAR into a relative one.
    const nuo_complex16 hi{1e300, 1e300}, lo{1e-300, 1e-300};
    EXPECT_NEAR(zlange(l, &one, &one, &hi, &one, wd, 1) / 1.4142135623730951e300, 1.0, 1e-15) << l;
    EXPECT_NEAR(zlange(l, &one, &one, &lo, &one, wd, 1) / 1.4142135623730951e-300, 1.0, 1e-15) << l;
  }
}

// ---- symmetric and Hermitian matrices -------------------------------------------------

template <class E>
void check_lansy_reference(bool herm) {
  using R = real_of<E>;
  std::mt19937_64 g(5);
  const E nan = make<E>(kNaN, kNaN);
  for (int64_t n : {1, 7, 8, 9, 15, 16, 17, 31, 32, 33}) {
    const int64_t lda = n + 1;
    // Only the entries with i <= j are used. They define one matrix, which is then stored in
    // either triangle, so results for different uplo values can be compared.
    const std::vector<E> vals = random_vector<E>(g, n * n, -3, 3);
    std::vector<LD> mag(n * n);
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i <= j; ++i) {
        const E v = vals[i + j * n];
        // A Hermitian diagonal counts by its real part alone. Each magnitude is mirrored below,
        // because ref_norm expects the full square.
        const LD t = herm && i == j ? std::abs(ld(v).real()) : std::abs(ld(v));
        mag[i + j * n] = mag[j + i * n] = t;
      }
    R results[4] = {};
    // "X" stands for an unrecognised uplo: the test expects whatever is not U or u to mean the
    // lower triangle.
    for (const char *uplo : {"U", "u", "L", "X"}) {
      // Clearing bit 0x20 folds ASCII lower case to upper: 'u' (0x75) becomes 'U' (0x55), while
      // 'L' and 'X' are unchanged and select lower.
      const bool upper = (*uplo & ~0x20) == 'U';
      // The unstored triangle and the padding row keep this NaN, so reading either one spoils the
      // norm.
      std::vector<E> a(lda * n, nan);
      for (int64_t j = 0; j < n; ++j)
        for (int64_t i = 0; i <= j; ++i) {
          E v = vals[i + j * n];
          // The Hermitian routine has to ignore this imaginary part; using it would give NaN.
          if (i == j && herm) v = make<E>(ld(v).real(), kNaN);
          if (upper) {
            a[i + j * lda] = v;
          } else {
            // The lower copy holds the entry at the mirrored place, conjugated in the Hermitian
            // case, so that it describes the same matrix. With (0,1) = 1+2i, the lower triangle
            // stores 1-2i at (1,0).
            a[j + i * lda] = herm ? cj(v) : v;
          }
        }
      for (const Letter &l : kLetters) {
        std::vector<R> work(n + 1, R(-7));
        const R got = norms<E>::sy(n % 2 == 1, herm, l.s, uplo, n, a.data(), lda, work.data());
        const std::string what = std::string(elem<E>::letter) + (herm ? "lanhe " : "lansy ") + l.s + uplo +
                                 " n " + std::to_string(n);
        if (l.norm == '0') {
          EXPECT_EQ(got, R(0)) << what;
        } else {
          expect_close(got, ref_norm(l.norm, mag, n, n), 4 * (2 * n + 2) * elem<E>::eps, what);
          const int k = l.norm == 'M' ? 0 : l.norm == 'O' ? 1 : l.norm == 'I' ? 2 : 3;
          R &seen = results[k];
          // Zero marks a slot not filled yet for this n. M involves no summation, so later letters
          // and triangles must reproduce it exactly, not just within the tolerance.
          if (l.norm == 'M' && seen != R(0)) {
            EXPECT_EQ(got, seen) << what << " (M as in the other storage)";
          }
          // The other slots are overwritten on each pass, so after the letter loop they hold the
          // values for the current uplo.
          seen = got;
        }
        EXPECT_EQ(work[n], R(-7)) << what;
      }
      // Row and column sums agree for these matrices, and exact equality is demanded: both letters
      // must add in the same order.
      EXPECT_EQ(results[1], results[2]) << elem<E>::letter << " O = I, " << uplo << " n " << n;
    }
  }
}

TEST(Lansy, EveryLetterAndTriangleAgainstLongDoubleUnstoredNeverRead) {
  check_lansy_reference<float>(false);
  check_lansy_reference<double>(false);
  check_lansy_reference<nuo_complex8>(false);
  check_lansy_reference<nuo_complex16>(false);
  check_lansy_reference<nuo_complex8>(true);
  check_lansy_reference<nuo_complex16>(true);
}

// A NaN in the stored triangle makes every norm NaN; infinities alone give
// infinity; n <= 0 and unknown letters return 0 and read nothing.
template <class E>
void check_lansy_rules(bool herm) {
  using R = real_of<E>;
  const int64_t n = 11;
  std::mt19937_64 g(13);
  const std::vector<E> base = random_vector<E>(g, n * n);
  std::vector<R> work(n);
  for (const char *uplo : {"U", "L"}) {
    const bool upper = *uplo == 'U';
    for (int64_t k : {int64_t(0), int64_t(5), int64_t(n - 1)}) {
      for (bool diag : {false, true}) {
        std::vector<E> a = base;
        // Off the diagonal, the upper case uses (ju/2, ju), and ju is at least 1 so that k = 0
        // gives (0, 1) and not a diagonal place. For n = 11, k = 5 gives (2, 5) in the upper
        // triangle and (10, 2) in the lower.
        const int64_t ju = k > 1 ? k : 1;
        const int64_t i = diag ? k : upper ? ju / 2 : n - 1, j = diag ? k : upper ? ju : k / 2;
        // The NaN goes in the imaginary part where that part counts. On a Hermitian diagonal it
        // must go in the real part, since the imaginary one is ignored there.
        a[i + j * n] = diag && herm ? make<E>(kNaN, 0) : make<E>(0, kNaN);
        // For real types make drops the imaginary part and the line above would have stored 0, so
        // the NaN is written again as the value.
        if (!elem<E>::complex) a[i + j * n] = make<E>(kNaN);
        a[upper ? 3 * n : 3] = make<E>(kInf);  // (1, 4) or (4, 1), never the NaN's place
        for (const char *l : {"M", "O", "1", "I", "F"})
          EXPECT_TRUE(std::isnan(norms<E>::sy(false, herm, l, uplo, n, a.data(), n, work.data())))
              << elem<E>::letter << l << uplo << " (" << i << ", " << j << ")";
      }
    }
    std::vector<E> a = base;
    // Zero-based (1, 3) when upper and (3, 1) when lower: the mirrored off-diagonal places, each
    // inside its stored triangle.
    a[upper ? 3 * n + 1 : 3 + n] = make<E>(kInf);
    for (const char *l : {"M", "O", "1", "I", "F"})
      EXPECT_EQ(norms<E>::sy(true, herm, l, uplo, n, a.data(), n, work.data()), R(kInf)) << l << uplo;
  }
  for (const Letter &l : kLetters) {
    EXPECT_EQ(norms<E>::sy(false, herm, l.s, "U", 0, nullptr, 1, nullptr), R(0));
    EXPECT_EQ(norms<E>::sy(true, herm, l.s, "L", -2, nullptr, 1, nullptr), R(0));
    if (l.norm == '0') {
      // uplo is null as well, so the norm letter has to be rejected before uplo is looked at.
      EXPECT_EQ(norms<E>::sy(false, herm, l.s, nullptr, n, nullptr, n, nullptr), R(0));
    }
  }
}

TEST(Lansy, NaNWinsInfinitiesAndQuickReturns) {
  check_lansy_rules<float>(false);
  check_lansy_rules<double>(false);
  check_lansy_rules<nuo_complex8>(false);
  check_lansy_rules<nuo_complex16>(false);
  check_lansy_rules<nuo_complex8>(true);
  check_lansy_rules<nuo_complex16>(true);
}

// n = 1: every norm of the symmetric routines is the full complex magnitude,
// of the Hermitian ones the real part's; a zero Hermitian diagonal adds nothing.
TEST(Lansy, OrderOneAndZeroHermitianDiagonal) {
  const nuo_int one = 1, two = 2;
  float w[2];
  // 9 + 16 = 25 has an exact root, which is why these checks can ask for equality instead of a
  // tolerance.
  const nuo_complex8 c{3, 4};
  const nuo_complex16 z{-3, 4};
  for (const char *l : {"M", "O", "I", "F"}) {
    EXPECT_EQ(clansy(l, "U", &one, &c, &one, w, 1, 1), 5.0f) << l;
    EXPECT_EQ(clanhe(l, "L", &one, &c, &one, w, 1, 1), 3.0f) << l;
    double wd[1];
    EXPECT_EQ(zlansy(l, "L", &one, &z, &one, wd, 1, 1), 5.0) << l;
    EXPECT_EQ(zlanhe(l, "U", &one, &z, &one, wd, 1, 1), 3.0) << l;
  }
  // [[0, 3+4i], [3-4i, 0]] stored upper: F = sqrt(2)*5.
  const nuo_complex8 a[4] = {{0, 9}, {0, 0}, {3, 4}, {0, -9}};
  EXPECT_NEAR(clanhe("F", "U", &two, a, &two, w, 1, 1), 7.0710678f, 1e-6f);
}

// ---- scaled sum of squares --------------------------------------------------------------

// x holds n elements at increment inc (from x[0] when inc > 0, from the end
// when inc < 0); the gaps hold NaN and must not be read.
template <class E>
void check_lassq_identity(LD lo, LD hi, bool with_zeros, const std::string &what) {
  using R = real_of<E>;
  std::mt19937_64 g(17);
  std::uniform_real_distribution<double> e(0, 1);
  for (int64_t inc : {1, 2, -1, -2}) {
    for (int64_t n : {1, 5, 33}) {
      const int64_t step = inc < 0 ? -inc : inc;
      // The array ends at the last element with no trailing gap, and the places between strided
      // elements keep their NaN.
      std::vector<E> x((n - 1) * step + 1, make<E>(kNaN, kNaN));
      LD sum = 0;
      for (int64_t i = 0; i < n; ++i) {
        auto part = [&] {
          if (with_zeros && g() % 3 == 0) return LD(0);
          // Spreads the exponents evenly rather than the values: with lo = 0.5, hi = 2 and a draw
          // of 0.5 this gives 0.5 * 4^0.5 = 1. A uniform draw would rarely come near lo.
          const LD v = lo * std::pow(hi / lo, LD(e(g)));
          return g() & 1 ? -v : v;
        };
        // part() runs twice even for real types; make then drops the second value.
        const E v = make<E>(part(), part());
        // The same layout serves both signs of inc, because the sum of squares does not depend on
        // the direction of traversal.
        x[i * step] = v;
        const CLD c = ld(v);
        sum += c.real() * c.real() + c.imag() * c.imag();
      }
      // Starting pairs: an empty sum, a zero sumsq that contributes nothing whatever its scale,
      // and a prior sum at each end of the data's range.
      for (const std::pair<LD, LD> &start : {std::pair<LD, LD>{0, 1}, {1, 0}, {hi, 2}, {lo, 0.5L}}) {
        R scale = static_cast<R>(start.first), sumsq = static_cast<R>(start.second);
        // Formed from the rounded scale and sumsq, the values the routine really receives. Long
        // double is needed because scale^2 can leave the range of R: 1e37 squared is 1e74.
        const LD before = LD(scale) * LD(scale) * LD(sumsq);
        norms<E>::ssq(inc < 0, n, x.data(), inc, &scale, &sumsq);
        const LD got = LD(scale) * LD(scale) * LD(sumsq), want = before + sum;
        // Each output must be finite by itself, even where the product they represent would
        // overflow R.
        EXPECT_TRUE(std::isfinite(scale) && std::isfinite(sumsq)) << what;
        expect_close(got, want, 8 * (2 * n + 2) * elem<E>::eps,
                     what + " inc " + std::to_string(inc) + " n " + std::to_string(n));
      }
    }
  }
}

template <class E>
void check_lassq() {
  using R = real_of<E>;
  const bool single = std::is_same_v<R, float>;
  // Both bounds lie below the smallest normal number, about 1.2e-38 for float and 2.2e-308 for
  // double. At the other end, big is a little under the largest finite value, so its square
  // overflows.
  const LD tiny = single ? 1e-44L : 1e-322L;  // subnormal
  const LD sub_hi = single ? 1e-39L : 1e-309L;
  const LD big = single ? 1e37L : 1e306L;
  const std::string t = elem<E>::letter;
  check_lassq_identity<E>(big / 100, big, false, t + " near overflow");
  check_lassq_identity<E>(1 / big, 100 / big, false, t + " near underflow");
  check_lassq_identity<E>(tiny, sub_hi, true, t + " subnormals and zeros");
  check_lassq_identity<E>(0.5L, 2, true, t + " moderate");
  // n = 0 and n < 0 leave scale and sumsq; NaN makes sumsq NaN; infinite
  // elements make scale infinite and keep the product infinite.
  R scale = 3, sumsq = 0.25;
  // The null vector shows that nothing is read for n <= 0. The pair is set to 3 and 0.25 so that a
  // reset to the usual 0 and 1 would be noticed.
  norms<E>::ssq(false, 0, nullptr, 1, &scale, &sumsq);
  norms<E>::ssq(true, -1, nullptr, 1, &scale, &sumsq);
  EXPECT_EQ(scale, R(3));
  EXPECT_EQ(sumsq, R(0.25));
  // The NaN sits between finite elements, so the one after it must not clear the result.
  const E v[3] = {make<E>(1, 2), make<E>(kNaN, 0), make<E>(5, 1)};
  norms<E>::ssq(false, 3, v, 1, &scale, &sumsq);
  EXPECT_TRUE(std::isnan(sumsq)) << t;
  const E w[3] = {make<E>(kInf, 1), make<E>(2, 1), make<E>(-kInf, 0)};
  // Both are set again because the NaN case has just spoiled sumsq.
  scale = 1, sumsq = 1;
  norms<E>::ssq(true, 3, w, 1, &scale, &sumsq);
  EXPECT_EQ(scale, R(kInf)) << t;
  // sumsq has to stay positive and finite: infinity times 0 would make the represented sum NaN.
  EXPECT_TRUE(std::isfinite(sumsq) && sumsq >= R(1)) << t;
}

TEST(Lassq, ScaledSumIdentityAtTheEndsOfTheRangeWithStridesAndNaN) {
  check_lassq<float>();
  check_lassq<double>();
  check_lassq<nuo_complex8>();
  check_lassq<nuo_complex16>();
}

}  // namespace
