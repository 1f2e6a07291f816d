// Complex triangular band routines against long-double references: every
// uplo x trans x diag letter (both cases and one matching nothing), increments
// of both signs and zero, sizes on both sides of every routing threshold and
// unroll; NaN in every cell that must not be read. Then the exact rules: the
// axpy kernels, the division, the incx = 0 chains of the diagonal path, the
// trans letters of the inline solve, zero diagonals and no zero skip.
#include "blas/level2/bp_test_util.h"
#include "blas/level2/tri_common.h"

using namespace bpt;

namespace {

template <class T>
struct CFn;
template <>
struct CFn<c8> {
  static constexpr auto tbmv = nuo_blas_ctbmv_internal;
  static constexpr auto tbsv = nuo_blas_ctbsv_internal;
  static constexpr auto tbmv_k = nuo_blas_ctbmv_kernel;
  static constexpr auto tbsv_k = nuo_blas_ctbsv_kernel;
  static constexpr auto tbsv_s = nuo_blas_ctbsv_small;
  static constexpr auto axpy = nuo_blas_caxpy_kernel;
};
template <>
struct CFn<c16> {
  static constexpr auto tbmv = nuo_blas_ztbmv_internal;
  static constexpr auto tbsv = nuo_blas_ztbsv_internal;
  static constexpr auto tbmv_k = nuo_blas_ztbmv_kernel;
  static constexpr auto tbsv_k = nuo_blas_ztbsv_kernel;
  static constexpr auto tbsv_s = nuo_blas_ztbsv_small;
  static constexpr auto axpy = nuo_blas_zaxpy_kernel;
};

template <class T>
class CBand : public ::testing::Test {};
using CTypes = ::testing::Types<c8, c16>;
TYPED_TEST_SUITE(CBand, CTypes);

template <class T>
T rnd(std::mt19937 &g, double scale = 1.0) {
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  using R = typename Tr<T>::R;
  return T{static_cast<R>(d(g) * scale), static_cast<R>(d(g) * scale)};
}

using Routine = void (*)(const char *, const char *, const char *, const nuo_int *, const nuo_int *,
                         const typename Tr<c8>::Api *, const nuo_int *, typename Tr<c8>::Api *, const nuo_int *,
                         int64_t, int64_t, int64_t);

template <class T, class F>
void ctb_case(F f, bool solve, const char *uplo, const char *trans, const char *diag, int64_t n, int64_t k,
              int64_t incx, uint32_t seed, bool inline_solve = false) {
  std::mt19937 g(seed);
  const bool up = *uplo == 'U' || *uplo == 'u';
  const char t = *trans;
  const bool notr = t == 'N' || t == 'n';
  // The inline solve's diagonal path (k = 0) conjugates only for "C"/"c".
  const bool diag_path = solve && inline_solve && k == 0;
  const bool cj = !notr && !(t == 'T' || t == 't') && !(diag_path && !(t == 'C' || t == 'c'));
  const bool unitd = !(*diag == 'N' || *diag == 'n');
  const int64_t lda = k + 2;
  std::vector<T> a(static_cast<size_t>(lda * (n > 0 ? n : 1)), nan_value<T>());
  // Band elements by (row, column) with the unit diagonal as one; zero outside.
  std::vector<LC> band(static_cast<size_t>(lda * (n > 0 ? n : 1)), LC(0));
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = up ? std::max<int64_t>(0, j - k) : j; i <= (up ? j : std::min(n - 1, j + k)); ++i) {
      T v = rnd<T>(g);
      if (i == j) v = T{v.re < 0 ? v.re - 2 : v.re + 2, v.im};
      else v = T{v.re / static_cast<typename Tr<T>::R>(k + 1), v.im / static_cast<typename Tr<T>::R>(k + 1)};
      const size_t at = static_cast<size_t>(up ? k + i - j + j * lda : i - j + j * lda);
      if (i == j && unitd) {
        band[at] = 1;
        continue;
      }
      a[at] = v;
      band[at] = L(v);
    }
  auto full = [&](int64_t i, int64_t j) {
    if (up ? (i > j || i < j - k) : (i < j || i > j + k)) return LC(0);
    return band[static_cast<size_t>(up ? k + i - j + j * lda : i - j + j * lda)];
  };
  auto op = [&](int64_t i, int64_t j) {
    LC e = notr ? full(i, j) : full(j, i);
    return cj ? std::conj(e) : e;
  };
  SVec<T> x(n, incx, seed + 1);
  const SVec<T> x0 = x;
  SVec<T> &xx = const_cast<SVec<T> &>(x0);
  std::vector<LC> ref(static_cast<size_t>(n));
  if (!solve) {
    for (int64_t i = 0; i < n; ++i) {
      LC s = 0;
      for (int64_t j = std::max<int64_t>(0, i - k); j <= std::min(n - 1, i + k); ++j) s += op(i, j) * L(xx.at(j));
      ref[static_cast<size_t>(i)] = s;
    }
  } else {
    const bool opup = up == notr;
    for (int64_t q = 0; q < n; ++q) {
      const int64_t i = opup ? n - 1 - q : q;
      LC s = L(xx.at(i));
      const int64_t j0 = opup ? i + 1 : std::max<int64_t>(0, i - k), j1 = opup ? std::min(n - 1, i + k) : i - 1;
      for (int64_t j = j0; j <= j1; ++j) s -= op(i, j) * ref[static_cast<size_t>(j)];
      ref[static_cast<size_t>(i)] = s / op(i, i);
    }
  }
  const nuo_int N = n, K = k, LDA = lda, IX = incx;
  f(uplo, trans, diag, &N, &K, api(a.data()), &LDA, api(x.p()), &IX, 1, 1, 1);
  ASSERT_TRUE(x.gaps_kept(x0));
  long double scale = 1;
  for (auto v : ref) scale = std::max(scale, mag(v));
  const long double eps = std::numeric_limits<typename Tr<T>::R>::epsilon();
  for (int64_t i = 0; i < n; ++i)
    ASSERT_LE(std::abs(L(x.at(i)) - ref[static_cast<size_t>(i)]), 16 * (k + 4) * eps * scale)
        << (solve ? "tbsv " : "tbmv ") << uplo << trans << diag << " n " << n << " k " << k << " incx " << incx
        << " i " << i;
}

const char *kUplos[] = {"U", "u", "L", "l", "X"};
const char *kTrans[] = {"N", "n", "T", "t", "C", "c", "X"};
const char *kDiags[] = {"N", "n", "U", "X"};

TYPED_TEST(CBand, SmallSizesEveryLetterAndIncrement) {
  using T = TypeParam;
  const int64_t ns[] = {0, 1, 2, 3, 4, 5, 8, 9, 10, 17, 33};
  uint32_t seed = 1;
  for (bool solve : {false, true})
    for (const char *up : kUplos)
      for (const char *tr : kTrans)
        for (const char *dg : kDiags)
          for (int64_t n : ns)
            for (int64_t k : {int64_t{0}, int64_t{1}, int64_t{2}, int64_t{10}, n > 0 ? n - 1 : 0})
              for (int64_t inc : incs()) {
                ctb_case<T>(solve ? CFn<T>::tbsv : CFn<T>::tbmv, solve, up, tr, dg, n, k, inc, seed++, n < 64);
                if (::testing::Test::HasFatalFailure()) return;
              }
}

// Both sides of every routing threshold, and the kernels the entries hand
// over to, called directly.
TYPED_TEST(CBand, EveryRoadAroundTheThresholds) {
  using T = TypeParam;
  struct Size {
    int64_t n, k;
  };
  const Size sizes[] = {{63, 3}, {64, 3}, {64, 63}, {127, 9}, {128, 9}, {255, 2}, {256, 2}, {257, 17},
                        {1000, 501}, {1001, 500}, {1001, 501}};
  uint32_t seed = 77;
  for (auto sz : sizes)
    for (const char *up : {"U", "L"})
      for (const char *tr : {"N", "T", "C"})
        for (const char *dg : {"N", "U"})
          for (int64_t inc : {1, -2}) {
            if (sz.n > 300 && (inc != 1 || *dg == 'U')) continue;  // the big sizes once per option
            for (bool solve : {false, true}) {
              ctb_case<T>(solve ? CFn<T>::tbsv : CFn<T>::tbmv, solve, up, tr, dg, sz.n, sz.k, inc, seed++);
              if (::testing::Test::HasFatalFailure()) return;
            }
            if (sz.n > 300) continue;
            ctb_case<T>(CFn<T>::tbmv_k, false, up, tr, dg, sz.n, sz.k, inc, seed++);
            ctb_case<T>(CFn<T>::tbsv_k, true, up, tr, dg, sz.n, sz.k, inc, seed++);
            ctb_case<T>(CFn<T>::tbsv_s, true, up, tr, dg, sz.n, sz.k, inc, seed++, true);
            if (::testing::Test::HasFatalFailure()) return;
          }
}

// ---- Exact rules ---------------------------------------------------------------

// Scalar emulation of the contiguous kernel forms.
template <class T>
T axpy_block(T y, T al, T x) {
  using R = typename Tr<T>::R;
  const R t1r = al.re * x.re, t1i = al.re * x.im, t2r = (-al.im) * x.im, t2i = al.im * x.re;
  return T{(y.re + t1r) + t2r, (y.im + t1i) + t2i};
}

TYPED_TEST(CBand, AxpyKernelsFormsAndNoAlphaTest) {
  using T = TypeParam;
  using R = typename Tr<T>::R;
  const T alpha{static_cast<R>(0.3), static_cast<R>(-1.7)};
  for (int64_t n : {1, 2, 15, 16, 17, 31, 32, 33}) {
    const std::vector<T> x = random_vec<T>(n, 3), y0 = random_vec<T>(n, 4);
    std::vector<T> y = y0;
    const nuo_int N = n, one = 1;
    CFn<T>::axpy(&N, api(&alpha), api(x.data()), &one, api(y.data()), &one);
    for (int64_t i = 0; i < n; ++i) {
      T want = axpy_block(y0[i], alpha, x[i]);
      if (std::is_same_v<T, c8> && n % 2 == 1 && i == n - 1) {
        const R t1r = alpha.re * x[i].re, t1i = alpha.re * x[i].im, t2r = (-alpha.im) * x[i].im,
                t2i = alpha.im * x[i].re;
        want = T{y0[i].re + (t1r + t2r), y0[i].im + (t1i + t2i)};
      }
      ASSERT_TRUE(same_bits(y[i], want)) << n << " " << i;
    }
    // Strided: (ar*xr + yr) - ai*xi, (ai*xr + yi) + ar*xi; incx -1 reads x backwards.
    y = y0;
    const nuo_int m1 = -1, two = 2;
    std::vector<T> y2(static_cast<size_t>(2 * n));
    for (int64_t i = 0; i < n; ++i) y2[static_cast<size_t>(2 * i)] = y0[i];
    CFn<T>::axpy(&N, api(&alpha), api(x.data()), &m1, api(y2.data()), &two);
    for (int64_t i = 0; i < n; ++i) {
      const T xi = x[static_cast<size_t>(n - 1 - i)];
      const T want{(alpha.re * xi.re + y0[i].re) - alpha.im * xi.im, (alpha.im * xi.re + y0[i].im) + alpha.re * xi.im};
      ASSERT_TRUE(same_bits(y2[static_cast<size_t>(2 * i)], want));
    }
  }
  // alpha 0 with an infinite x: NaN (no alpha test); n <= 0: nothing.
  const T zero{0, 0}, inf{std::numeric_limits<R>::infinity(), 0};
  T y{1, 1};
  const nuo_int one = 1, neg = -2;
  CFn<T>::axpy(&neg, api(&alpha), api(&inf), &one, api(&y), &one);
  EXPECT_EQ(y.re, R(1));
  CFn<T>::axpy(&one, api(&zero), api(&inf), &one, api(&y), &one);
  EXPECT_TRUE(std::isnan(y.re));
}

TEST(CBandRules, DivisionAndDiagonalPath) {
  // (3e30, 4e30) / (3e30, 4e30) = (1, 0) exactly in single: the sum of squares in double.
  std::vector<c8> d(64, c8{3e30f, 4e30f});
  std::vector<c8> x(64, c8{3e30f, 4e30f});
  const nuo_int n = 64, k0 = 0, one = 1;
  nuo_blas_ctbsv_internal("U", "T", "N", &n, &k0, api(d.data()), &one, api(x.data()), &one, 1, 1, 1);
  for (auto v : x) {
    EXPECT_EQ(v.re, 1.0f);
    EXPECT_EQ(v.im, 0.0f);
  }
  // incx = 0 chains, n = 3.
  const c16 zd[3] = {{1.1, 0.3}, {-0.7, 2.9}, {3.3, -1.3}};
  c16 zv{0.37, -5.1};
  const c16 zv0 = zv;
  const nuo_int n3 = 3, z = 0;
  nuo_blas_ztbsv_internal("L", "N", "N", &n3, &k0, api(zd), &one, api(&zv), &z, 1, 1, 1);
    EXPECT_TRUE(same_bits(zv, ref_cdiv(ref_cdiv(ref_cdiv(zv0, zd[0]), zd[1]), zd[2])));
  const c8 cd[19] = {{1.1f, 0.3f}, {-0.7f, 2.9f}, {3.3f, -1.3f}, {0.9f, 0.1f}, {1.5f, -0.5f}, {2.0f, 1.0f},
                     {-1.2f, 0.4f}, {0.8f, 0.8f}, {1.3f, -0.2f}, {0.6f, 1.9f}, {-2.2f, 0.1f}, {1.0f, 1.0f},
                     {0.5f, -1.5f}, {1.7f, 0.2f}, {-0.4f, -0.9f}, {2.5f, 0.6f}, {1.1f, 1.2f}, {0.3f, -0.8f},
                     {1.4f, 0.0f}};
  const c8 one_c{1.0f, 0.0f};
  {
    c8 cv{0.37f, -5.1f};
    const c8 v0 = cv;
    nuo_blas_ctbsv_internal("U", "N", "N", &n3, &k0, api(cd), &one, api(&cv), &z, 1, 1, 1);
    const c8 want = ref_cdiv(ref_cdiv(v0, cd[0]) * ref_cdiv(one_c, cd[1]), cd[2]);
    EXPECT_TRUE(same_bits(cv, want));
  }
  {
    // n = 19: two blocks of eight, then one pair, then a last odd column.
    c8 cv{0.37f, -5.1f};
    c8 f = cv, s = one_c;
    for (int j = 0; j < 16; j += 2) {
      f = ref_cdiv(f, cd[j]);
      s = ref_cdiv(s, cd[j + 1]);
    }
    c8 v = f * s;
    f = ref_cdiv(v, cd[16]);
    s = ref_cdiv(one_c, cd[17]);
    v = f * s;
    v = ref_cdiv(v, cd[18]);
    const nuo_int n19 = 19;
    nuo_blas_ctbsv_internal("L", "C", "N", &n19, &k0, api(cd), &one, api(&cv), &z, 1, 1, 1);
    // trans "C" conjugates the diagonal on the diagonal path: compare with the conjugated chain.
    c8 cc[19];
    for (int j = 0; j < 19; ++j) cc[j] = c8{cd[j].re, -cd[j].im};
    c8 w{0.37f, -5.1f};
    f = w;
    s = one_c;
    for (int j = 0; j < 16; j += 2) {
      f = ref_cdiv(f, cc[j]);
      s = ref_cdiv(s, cc[j + 1]);
    }
    w = f * s;
    f = ref_cdiv(w, cc[16]);
    s = ref_cdiv(one_c, cc[17]);
    w = ref_cdiv(f * s, cc[18]);
    EXPECT_TRUE(same_bits(cv, w));
    (void)v;
  }
  // trans "X": k = 0 divides without conjugation, k >= 1 solves with A^H.
  c8 xv[2] = {{1, 1}, {2, -1}};
  const c8 dg[2] = {{0.5f, 2.0f}, {1.5f, -1.0f}};
  const nuo_int n2 = 2;
  nuo_blas_ctbsv_small("U", "X", "N", &n2, &k0, api(dg), &one, api(xv), &one, 1, 1, 1);
  EXPECT_TRUE(same_bits(xv[0], ref_cdiv(c8{1, 1}, dg[0])));
  const c8 band[4] = {{9, 9}, {0.5f, 2.0f}, {0.25f, 0.5f}, {1.5f, -1.0f}};  // upper k = 1
  c8 xs[2] = {{1, 1}, {2, -1}};
  const nuo_int k1 = 1, l2 = 2;
  nuo_blas_ctbsv_small("U", "X", "N", &n2, &k1, api(band), &l2, api(xs), &one, 1, 1, 1);
  const c8 x0 = ref_cdiv(c8{1, 1}, c8{0.5f, -2.0f});
  EXPECT_TRUE(same_bits(xs[0], x0));
}

TYPED_TEST(CBand, ZeroDiagonalAndNoZeroSkip) {
  using T = TypeParam;
  using R = typename Tr<T>::R;
  const R inf = std::numeric_limits<R>::infinity();
  for (int64_t n : {3, 70, 130}) {
    // Lower, k = 1: A(1,1) = 0 makes x(1) NaN in both parts; the solve runs on.
    const int64_t k = 1, lda = 2;
    std::vector<T> a(static_cast<size_t>(lda * n), T{1, 0});
    a[0] = T{0, 0};
    for (const char *tr : {"N", "T"}) {
      std::vector<T> x(static_cast<size_t>(n), T{0, 0});
      const nuo_int N = n, K = k, LDA = lda, one = 1;
      CFn<T>::tbsv("L", tr, "N", &N, &K, api(a.data()), &LDA, api(x.data()), &one, 1, 1, 1);
      const size_t first = *tr == 'N' ? 0 : static_cast<size_t>(n - 1);
      if (*tr == 'N') {
        EXPECT_TRUE(std::isnan(x[first].re) && std::isnan(x[first].im)) << n;
        EXPECT_TRUE(std::isnan(x[1].re)) << n;
      }
    }
    // Multiply, lower "N": x(1) = 0 with an infinite A(2,1) makes x(2) NaN.
    std::vector<T> b(static_cast<size_t>(lda * n), T{1, 0});
    b[1] = T{inf, 0};
    std::vector<T> x(static_cast<size_t>(n), T{1, 0});
    x[0] = T{0, 0};
    const nuo_int N = n, K = k, LDA = lda, one = 1;
    CFn<T>::tbmv("L", "N", "N", &N, &K, api(b.data()), &LDA, api(x.data()), &one, 1, 1, 1);
    EXPECT_TRUE(std::isnan(x[1].re)) << n;
  }
  // n = 0 and negative n or k touch nothing.
  T x{7, 7};
  const T a{std::numeric_limits<R>::quiet_NaN(), 0};
  const nuo_int z = 0, neg = -1, one = 1, two = 2;
  CFn<T>::tbmv("U", "N", "N", &z, &one, api(&a), &one, api(&x), &one, 1, 1, 1);
  CFn<T>::tbsv("U", "N", "N", &neg, &one, api(&a), &two, api(&x), &one, 1, 1, 1);
  CFn<T>::tbmv("L", "T", "N", &one, &neg, api(&a), &one, api(&x), &one, 1, 1, 1);
  CFn<T>::tbsv("L", "C", "N", &one, &neg, api(&a), &one, api(&x), &one, 1, 1, 1);
  EXPECT_EQ(x.re, R(7));
}

}  // namespace

namespace {

// The inline solve's unit-stride loops against its strided loops where both
// follow one scheme: the column form (every row one update per column) and,
// with k >= n on the upper triangle (every column single, rows ascending on
// both paths), the row form of complex float and the conjugated row form of
// complex double.
TYPED_TEST(CBand, InlineUnitStrideLoopsMatchTheStridedOnes) {
  using T = TypeParam;
  for (const char *up : {"U", "L"})
    for (const char *tr : {"N", "T", "C"})
      for (int64_t n : {1, 2, 3, 7, 8, 9, 10, 17, 23, 40}) {
        if (std::is_same_v<T, c16> && *tr == 'T') continue;  // four sums on the unit-stride path
        if (*up == 'L' && *tr != 'N') continue;  // lower strided row sums walk the rows downwards
        const int64_t k = *tr == 'N' ? std::max<int64_t>(1, n / 3) : n + 2, lda = k + 1;
        std::vector<T> a = random_vec<T>(lda * n, 40);
        for (int64_t j = 0; j < n; ++j) a[static_cast<size_t>((*up == 'U' ? k : 0) + j * lda)].re += 3;
        SVec<T> x1(n, 1, 41), x2(n, 2, 41);
        for (int64_t i = 0; i < n; ++i) x2.at(i) = x1.at(i);
        const nuo_int N = n, K = k, LDA = lda, one = 1, two = 2;
        CFn<T>::tbsv_s(up, tr, "N", &N, &K, api(a.data()), &LDA, api(x1.p()), &one, 1, 1, 1);
        CFn<T>::tbsv_s(up, tr, "N", &N, &K, api(a.data()), &LDA, api(x2.p()), &two, 1, 1, 1);
        for (int64_t i = 0; i < n; ++i) ASSERT_TRUE(same_bits(x1.at(i), x2.at(i))) << up << tr << " n " << n << " i " << i;
      }
}

}  // namespace
