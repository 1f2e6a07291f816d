// Plane rotations: the 24 left kernels against the per-column formula bit for
// bit on every column grouping; the ?lasr entries against a dense product of
// the rotations in long double on both sides, their argument checks, and the
// absence of an identity skip; ?lartv on both paths against the per-element
// formula.
#include <cctype>
#include <limits>
#include <string>
#include <tuple>

#include "lapack/lapack_test_util.h"
#include "lapack/rotation/rotation.h"

// The library reports through xerbla_, which forwards to xerbla: this
// program's own xerbla records the report.
namespace {
struct Report {
  std::string name;
  nuo_int pos = 0;
  int count = 0;
} g_report;
}  // namespace
extern "C" void xerbla(const char *srname, const nuo_int *info, int64_t len) {
  g_report.name.assign(srname, static_cast<size_t>(len));
  g_report.pos = *info;
  ++g_report.count;
}

namespace {

using namespace lapack_test;

template <class E>
using R = typename elem<E>::real;

// ---- the routines under test, by element type ------------------------------------
template <class E>
struct api;
#define ROT_API(E, p)                                                                                        \
  template <>                                                                                                \
  struct api<E> {                                                                                            \
    using fn = void (*)(const nuo_int *, const nuo_int *, const R<E> *, const R<E> *, E *, const nuo_int *); \
    static constexpr fn kern[6] = {nuo_lapack_##p##lasr_kern_lvf, nuo_lapack_##p##lasr_kern_lvb,             \
                                   nuo_lapack_##p##lasr_kern_ltf, nuo_lapack_##p##lasr_kern_ltb,             \
                                   nuo_lapack_##p##lasr_kern_lbf, nuo_lapack_##p##lasr_kern_lbb};            \
    static constexpr decltype(&p##lasr) lasr[2] = {p##lasr, p##lasr##_};                                     \
    static constexpr decltype(&p##lartv) lartv = p##lartv;                                                   \
  };
ROT_API(float, s)
ROT_API(double, d)
ROT_API(nuo_complex8, c)
ROT_API(nuo_complex16, z)
#undef ROT_API

// Kernel k of the tables: pivot "VVTTBB"[k], direction "FB"[k % 2].
const char kPivot[] = "VVTTBB";
const char kDirect[] = "FB";

template <class E>
class Rotation : public ::testing::Test {};
using Types = ::testing::Types<float, double, nuo_complex8, nuo_complex16>;
TYPED_TEST_SUITE(Rotation, Types);

// p*a + q*b and p*a - q*b with every product rounded, part by part.
template <class E>
E lin(R<E> p, E a, R<E> q, E b, bool minus) {
  return minus ? sub(rmul(a, p), rmul(b, q)) : add(rmul(a, p), rmul(b, q));
}

// The published per-column formula of one pivot and direction on a vector x of
// z elements (x[i*st]), rotations (c[k], s[k]).
template <class E>
void reference_rotate(char pivot, char direct, int64_t z, const R<E> *c, const R<E> *s, E *x, int64_t st) {
  for (int64_t i = 0; i + 1 < z; ++i) {
    const int64_t k = direct == 'F' ? i : z - 2 - i;
    const R<E> ck = c[k], sk = s[k];
    if (pivot == 'V') {
      E &lo = x[k * st], &hi = x[(k + 1) * st];
      const E t = hi;
      hi = lin(ck, t, sk, lo, true);
      lo = lin(sk, t, ck, lo, false);
    } else if (pivot == 'T') {
      E &p = x[0], &q = x[(k + 1) * st];
      const E t = q;
      q = lin(ck, t, sk, p, true);
      p = lin(sk, t, ck, p, false);
    } else {
      E &q = x[k * st], &p = x[(z - 1) * st];
      const E t = q;
      q = lin(sk, p, ck, t, false);
      p = lin(ck, p, sk, t, true);
    }
  }
}

// Rotations with c*c + s*s = 1 up to rounding.
template <class E>
void random_rotations(std::mt19937_64 &g, int64_t k, std::vector<R<E>> &c, std::vector<R<E>> &s) {
  std::uniform_real_distribution<double> u(-3.2, 3.2);
  c.resize(k > 0 ? k : 1);
  s.resize(k > 0 ? k : 1);
  for (int64_t i = 0; i < k; ++i) {
    const double a = u(g);
    c[i] = static_cast<R<E>>(std::cos(a));
    s[i] = static_cast<R<E>>(std::sin(a));
  }
}

TYPED_TEST(Rotation, EveryKernelGroupingEqualsThePerColumnFormula) {
  using E = TypeParam;
  std::mt19937_64 g(74);
  const int64_t m = 6, lda = m + 2;
  std::vector<R<E>> c, s;
  random_rotations<E>(g, m - 1, c, s);
  for (int64_t n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 33}) {
    const std::vector<E> a0 = random_vector<E>(g, lda * (n + 1));
    for (int k = 0; k < 6; ++k) {
      std::vector<E> a = a0, want = a0;
      api<E>::kern[k](&m, &n, c.data(), s.data(), a.data(), &lda);
      for (int64_t j = 0; j < n; ++j) reference_rotate<E>(kPivot[k], kDirect[k % 2], m, c.data(), s.data(),
                                                          want.data() + j * lda, 1);
      // Rows below m and the column after n are compared too: untouched.
      EXPECT_TRUE(same_bits(a, want)) << "kernel " << k << " n=" << n;
    }
  }
}

TYPED_TEST(Rotation, KernelsReturnForFewerThanTwoRowsOrNoColumns) {
  using E = TypeParam;
  std::mt19937_64 g(3);
  const std::vector<E> a0 = random_vector<E>(g, 24);
  std::vector<R<E>> c(4, R<E>(0.6)), s(4, R<E>(0.8));
  const int64_t lda = 4;
  for (auto [m, n] : {std::pair<int64_t, int64_t>{1, 4}, {0, 4}, {-2, 4}, {4, 0}, {4, -1}}) {
    std::vector<E> a = a0;
    for (int k = 0; k < 6; ++k) api<E>::kern[k](&m, &n, c.data(), s.data(), a.data(), &lda);
    EXPECT_TRUE(same_bits(a, a0)) << m << " " << n;
  }
}

// An infinity in row (column) 1 meets an identity rotation in every variant:
// 0*inf makes its partner NaN, in every column of every grouping path.
TYPED_TEST(Rotation, IdentityRotationsStillSpreadNaN) {
  using E = TypeParam;
  const R<E> inf = std::numeric_limits<R<E>>::infinity();
  const int64_t m = 4, n = 17;
  std::vector<R<E>> c(n, R<E>(1)), s(n, R<E>(0));
  auto has_nan = [](E x) { return std::isnan(ld(x).real()) || std::isnan(ld(x).imag()); };
  for (int k = 0; k < 6; ++k) {
    std::vector<E> a(m * n, make<E>(0.5, 0.25));
    for (int64_t j = 0; j < n; ++j) a[j * m] = make<E>(inf, 0);
    api<E>::kern[k](&m, &n, c.data(), s.data(), a.data(), &m);
    for (int64_t j = 0; j < n; ++j) {
      int nans = 0;
      for (int64_t i = 1; i < m; ++i) nans += has_nan(a[i + j * m]);
      EXPECT_GT(nans, 0) << "kernel " << k << " column " << j;
    }
    // The same through the entry, side R: an infinity in column 1.
    std::vector<E> b(n * m, make<E>(0.5, 0.25));
    for (int64_t i = 0; i < n; ++i) b[i] = make<E>(inf, 0);
    const char side = 'R', piv = kPivot[k], dir = kDirect[k % 2];
    api<E>::lasr[0](&side, &piv, &dir, &n, &m, c.data(), s.data(), b.data(), &n, 1, 1, 1);
    for (int64_t i = 0; i < n; ++i) {
      int nans = 0;
      for (int64_t j = 1; j < m; ++j) nans += has_nan(b[i + j * n]);
      EXPECT_GT(nans, 0) << "side R, pivot " << piv << dir << " row " << i;
    }
  }
}

// P*A (side L) and A*P**T (side R) in long double, P the product of the dense
// rotation matrices in the order of application.
TYPED_TEST(Rotation, LasrEqualsTheDenseProductOnEverySide) {
  using E = TypeParam;
  std::mt19937_64 g(11);
  for (auto [m, n] : {std::pair<int64_t, int64_t>{6, 5}, {7, 18}, {1, 3}, {3, 1}, {2, 2}}) {
    const int64_t lda = m + 1;
    for (char side : {'L', 'R', 'l', 'r'}) {
      const bool left = side == 'L' || side == 'l';
      const int64_t z = left ? m : n;
      std::vector<R<E>> c, s;
      random_rotations<E>(g, z - 1, c, s);
      const std::vector<E> a0 = random_vector<E>(g, lda * n);
      for (int k = 0; k < 6; ++k) {
        const char piv = kPivot[k], dir = kDirect[k % 2];
        // Dense P, one rotation G_k at a time: P := G_k * P.
        std::vector<LD> p(z * z, 0);
        for (int64_t i = 0; i < z; ++i) p[i + i * z] = 1;
        for (int64_t i = 0; i + 1 < z; ++i) {
          const int64_t kk = dir == 'F' ? i : z - 2 - i;
          const int64_t r1 = piv == 'V' ? kk : piv == 'T' ? 0 : kk;
          const int64_t r2 = piv == 'V' ? kk + 1 : piv == 'T' ? kk + 1 : z - 1;
          const LD ck = c[kk], sk = s[kk];
          for (int64_t j = 0; j < z; ++j) {
            const LD x = p[r1 + j * z], y = p[r2 + j * z];
            p[r1 + j * z] = ck * x + sk * y;
            p[r2 + j * z] = ck * y - sk * x;
          }
        }
        std::vector<E> a = a0;
        const char sv[2] = {side, 0};
        api<E>::lasr[k % 2](sv, &piv, &dir, &m, &n, c.data(), s.data(), a.data(), &lda, 1, 1, 1);
        for (int64_t j = 0; j < n; ++j) {
          for (int64_t i = 0; i < m; ++i) {
            CLD want = 0;
            if (left)
              for (int64_t q = 0; q < m; ++q) want += p[i + q * z] * ld(a0[q + j * lda]);
            else
              for (int64_t q = 0; q < n; ++q) want += ld(a0[i + q * lda]) * p[j + q * z];
            EXPECT_LE(mag(ld(a[i + j * lda]) - want), 16 * z * elem<E>::eps)
                << side << piv << dir << " m=" << m << " n=" << n << " (" << i << "," << j << ")";
          }
          EXPECT_TRUE(same_bits(a[m + j * lda], a0[m + j * lda]));  // the row past m
        }
      }
    }
  }
}

// One table of bad calls, each through both names: the first bad argument is
// reported with its position and nothing is touched.
TYPED_TEST(Rotation, LasrChecksItsArguments) {
  using E = TypeParam;
  struct Case {
    const char *side, *pivot, *direct;
    nuo_int m, n, lda, pos;
  };
  const Case cases[] = {
      {"X", "V", "F", 2, 2, 2, 1}, {"L", "X", "F", 2, 2, 2, 2},  {"R", "V", "X", 2, 2, 2, 3},
      {"L", "T", "B", -1, 2, 2, 4}, {"R", "B", "F", 2, -1, 2, 5}, {"L", "V", "F", 3, 2, 2, 9},
      {"r", "t", "b", 0, 2, 0, 9},  {"X", "X", "X", -1, -1, 0, 1}, {"L", "V", "b", 2, -3, 1, 5},
  };
  const std::string want = std::string(1, static_cast<char>(std::toupper(elem<E>::letter[0]))) + "LASR ";
  std::mt19937_64 g(5);
  const std::vector<E> a0 = random_vector<E>(g, 16);
  std::vector<R<E>> c(4, R<E>(0.6)), s(4, R<E>(0.8));
  for (const Case &t : cases) {
    for (int name = 0; name < 2; ++name) {
      std::vector<E> a = a0;
      g_report = Report{};
      api<E>::lasr[name](t.side, t.pivot, t.direct, &t.m, &t.n, c.data(), s.data(), a.data(), &t.lda, 1, 1, 1);
      EXPECT_EQ(g_report.count, 1) << t.side << t.pivot << t.direct << " m=" << t.m << " n=" << t.n;
      EXPECT_EQ(g_report.name, want);
      EXPECT_EQ(g_report.pos, t.pos) << t.side << t.pivot << t.direct << " m=" << t.m << " n=" << t.n;
      EXPECT_TRUE(same_bits(a, a0));
    }
  }
  // Valid empty calls report nothing and touch nothing.
  for (auto [m, n, lda] : {std::tuple<nuo_int, nuo_int, nuo_int>{0, 3, 1}, {3, 0, 3}, {1, 4, 1}}) {
    for (const char *sd : {"L", "R"}) {
      std::vector<E> a = a0;
      g_report = Report{};
      api<E>::lasr[0](sd, "V", "F", &m, &n, c.data(), s.data(), a.data(), &lda, 1, 1, 1);
      EXPECT_EQ(g_report.count, 0);
      if (sd[0] == 'L' || n < 2) {
        EXPECT_TRUE(same_bits(a, a0)) << sd << m << n;
      }
    }
  }
}

// ?lartv on the unit path (n = 0 .. 9) and the strided path (increments 2, 1,
// 3) against the per-element formula; elements between the strided ones, and
// every element for n < 1 or an increment below 1, stay as they were.
TYPED_TEST(Rotation, LartvBothPathsEqualThePerElementFormula) {
  using E = TypeParam;
  std::mt19937_64 g(21);
  struct Inc {
    int64_t x, y, c;
  };
  for (Inc inc : {Inc{1, 1, 1}, Inc{2, 1, 3}, Inc{1, 1, 2}, Inc{3, 2, 1}}) {
    for (int64_t n = -1; n <= 9; ++n) {
      const int64_t len = 3 * 10 + 1;
      const std::vector<E> x0 = random_vector<E>(g, len), y0 = random_vector<E>(g, len), s = random_vector<E>(g, len);
      std::vector<R<E>> cv(len), unused;
      random_rotations<E>(g, len, cv, unused);
      std::vector<E> x = x0, y = y0, wx = x0, wy = y0;
      api<E>::lartv(&n, x.data(), &inc.x, y.data(), &inc.y, cv.data(), s.data(), &inc.c);
      for (int64_t i = 0; i < n; ++i) {
        const E xi = x0[i * inc.x], yi = y0[i * inc.y], si = s[i * inc.c];
        const R<E> ci = cv[i * inc.c];
        wx[i * inc.x] = add(rmul(xi, ci), mul(si, yi));
        wy[i * inc.y] = sub(rmul(yi, ci), mul(cj(si), xi));
      }
      EXPECT_TRUE(same_bits(x, wx)) << "n=" << n << " incx=" << inc.x;
      EXPECT_TRUE(same_bits(y, wy)) << "n=" << n << " incy=" << inc.y;
    }
  }
  // Increments below 1: no work.
  const int64_t n = 3;
  const std::vector<E> x0 = random_vector<E>(g, 8), y0 = random_vector<E>(g, 8), s = random_vector<E>(g, 8);
  std::vector<R<E>> cv(8, R<E>(0.6));
  for (Inc inc : {Inc{0, 1, 1}, Inc{1, -1, 1}, Inc{1, 1, 0}, Inc{-2, -2, -2}}) {
    std::vector<E> x = x0, y = y0;
    api<E>::lartv(&n, x.data() + 4, &inc.x, y.data() + 4, &inc.y, cv.data() + 4, s.data() + 4, &inc.c);
    EXPECT_TRUE(same_bits(x, x0));
    EXPECT_TRUE(same_bits(y, y0));
  }
}

// The conjugate of the second coupling term, in long double: s = i*b gives
// x' = c*x + i*b*y and y' = c*y + i*b*x.
TEST(RotationComplex, LartvConjugatesTheSineOnTheSecondTerm) {
  const int64_t n = 3, one = 1;
  nuo_complex16 x[3] = {{1, 2}, {-3, 0.5}, {0.25, -1}}, y[3] = {{0.5, 0}, {2, 2}, {-1, 3}};
  const nuo_complex16 s[3] = {{0, 0.8}, {0, -0.6}, {0, 0.28}};
  const double c[3] = {0.6, 0.8, 0.96};
  const CLD I(0, 1);
  CLD wx[3], wy[3];
  for (int i = 0; i < 3; ++i) {
    const LD ci = c[i], bi = s[i].imag;
    wx[i] = ci * ld(x[i]) + I * bi * ld(y[i]);
    wy[i] = ci * ld(y[i]) + I * bi * ld(x[i]);
  }
  zlartv(&n, x, &one, y, &one, c, s, &one);
  for (int i = 0; i < 3; ++i) {
    EXPECT_LE(mag(ld(x[i]) - wx[i]), 1e-15L) << i;
    EXPECT_LE(mag(ld(y[i]) - wy[i]), 1e-15L) << i;
  }
}

}  // namespace
