// The general multiply drivers: which way each problem takes (tiny, scaling
// only, small unpacked or blocked), seen through its effects, and the result
// of every way against a long-double reference.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "blas/level3/gemm/gemm_core.h"
#include "blas/level3/gemm/gemm_drivers.h"
#include "blas/level3/small_gemm/small_gemm.h"
#include "service/test_hooks.h"

namespace {

template <class T> struct Ops;
#define NUO_TEST_OPS(p, T, R_, CPLX)                                                              \
  template <> struct Ops<T> {                                                                     \
    using R = R_;                                                                                 \
    static constexpr bool complex = CPLX;                                                         \
    static constexpr auto driver = nuo_blas_##p##gemm_internal;                                   \
    static constexpr auto tiny = nuo_blas_##p##gemm_tiny;                                         \
    static constexpr auto small = nuo_blas_##p##gemm_small;                                       \
    static constexpr auto scale = nuo_blas_##p##gemm_scale_c;                                     \
  };
NUO_TEST_OPS(s, float, float, false)
NUO_TEST_OPS(d, double, double, false)
NUO_TEST_OPS(c, nuo_complex8, float, true)
NUO_TEST_OPS(z, nuo_complex16, double, true)
#undef NUO_TEST_OPS

template <class T> T make(double re, double im = 0) {
  if constexpr (Ops<T>::complex) return T{typename Ops<T>::R(re), typename Ops<T>::R(im)};
  else return T(re);
}
template <class T> double re(const T &x) {
  if constexpr (Ops<T>::complex) return x.real;
  else return x;
}
template <class T> double im(const T &x) {
  if constexpr (Ops<T>::complex) return x.imag;
  else return 0.0;
}
template <class T> bool same_bits(const std::vector<T> &x, const std::vector<T> &y) {
  return x.size() == y.size() && std::memcmp(x.data(), y.data(), x.size() * sizeof(T)) == 0;
}

// Counts the scratch allocations of one call (the blocked path allocates, the
// other paths do not).
struct AllocCounter {
  NuoTestHooksReset reset;
  AllocCounter() { nuo_test_alloc_fail(INT64_MAX, 0); }
  int64_t count() const { return nuo_test_alloc_count(); }
};

template <class T> struct Gemm {
  char ta = 'N', tb = 'N';
  nuo_int m, n, k, lda, ldb, ldc;
  T alpha, beta;
  std::vector<T> a, b, c;

  Gemm(char ta_, char tb_, nuo_int m_, nuo_int n_, nuo_int k_, T alpha_, T beta_, unsigned seed)
      : ta(ta_), tb(tb_), m(m_), n(n_), k(k_), alpha(alpha_), beta(beta_) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(-1, 1);
    const bool tra = ta != 'N', trb = tb != 'N';
    lda = (tra ? k : m) + 1;
    ldb = (trb ? n : k) + 2;
    ldc = m + 3;
    a.resize(lda * ((tra ? m : k) > 0 ? (tra ? m : k) : 1));
    b.resize(ldb * ((trb ? k : n) > 0 ? (trb ? k : n) : 1));
    c.resize(ldc * (n > 0 ? n : 1));
    for (auto &x : a) x = make<T>(u(gen), u(gen));
    for (auto &x : b) x = make<T>(u(gen), u(gen));
    for (auto &x : c) x = make<T>(u(gen), u(gen));
  }
  void run(void (*fn)(const char *, const char *, const nuo_int *, const nuo_int *, const nuo_int *,
                      const T *, const T *, const nuo_int *, const T *, const nuo_int *, const T *,
                      T *, const nuo_int *),
           std::vector<T> &out, const T *beta_override = nullptr) const {
    fn(&ta, &tb, &m, &n, &k, &alpha, a.data(), &lda, b.data(), &ldb,
       beta_override ? beta_override : &beta, out.data(), &ldc);
  }
  std::vector<T> driver() const {
    std::vector<T> out = c;
    run(Ops<T>::driver, out);
    return out;
  }
  // Long-double reference of alpha*op(A)*op(B) + beta*C, element (i, j), with
  // the magnitude of its terms.
  void reference(nuo_int i, nuo_int j, long double &vr, long double &vi, long double &mag) const {
    long double sr = 0, si = 0;
    mag = 0;
    for (nuo_int l = 0; l < k; ++l) {
      const T x0 = ta == 'N' ? a[i + l * lda] : a[l + i * lda];
      const T y0 = tb == 'N' ? b[l + j * ldb] : b[j + l * ldb];
      const long double xr = re(x0), xi = ta == 'C' ? -im(x0) : im(x0);
      const long double yr = re(y0), yi = tb == 'C' ? -im(y0) : im(y0);
      sr += xr * yr - xi * yi;
      si += xr * yi + xi * yr;
      mag += (std::fabs(xr) + std::fabs(xi)) * (std::fabs(yr) + std::fabs(yi));
    }
    const long double ar = re(alpha), ai = im(alpha), br = re(beta), bi = im(beta);
    const long double cr = re(c[i + j * ldc]), ci = im(c[i + j * ldc]);
    vr = ar * sr - ai * si + br * cr - bi * ci;
    vi = ar * si + ai * sr + br * ci + bi * cr;
    mag = mag * (std::fabs(ar) + std::fabs(ai)) + (std::fabs(br) + std::fabs(bi)) *
                                                      (std::fabs(cr) + std::fabs(ci));
  }
  // Checks out against the reference inside the block and untouched outside.
  void check(const std::vector<T> &out, const char *what) const {
    const double eps = std::numeric_limits<typename Ops<T>::R>::epsilon();
    int bad = 0;
    for (nuo_int j = 0; j < n; ++j)
      for (nuo_int i = 0; i < ldc; ++i) {
        const T got = out[i + j * ldc];
        if (i >= m) {
          if (std::memcmp(&got, &c[i + j * ldc], sizeof(T)) != 0 && ++bad < 5)
            ADD_FAILURE() << what << ": row " << i << " below the block changed";
          continue;
        }
        long double vr, vi, mag;
        reference(i, j, vr, vi, mag);
        const long double tol = 4.0L * (k + 4) * eps * (mag + 1e-30L);
        if ((std::fabs(re(got) - vr) > tol || std::fabs(im(got) - vi) > tol) && ++bad < 5)
          ADD_FAILURE() << what << " " << ta << tb << " m=" << m << " n=" << n << " k=" << k
                        << " (" << i << "," << j << "): " << re(got) << " want " << (double)vr;
      }
  }
};

template <class T> class GemmDriver : public ::testing::Test {};
using Types = ::testing::Types<float, double, nuo_complex8, nuo_complex16>;
TYPED_TEST_SUITE(GemmDriver, Types);

// Shapes across all four ways, every letter pair, against the reference.
TYPED_TEST(GemmDriver, EveryWayMatchesTheReference) {
  using T = TypeParam;
  struct Shape { nuo_int m, n, k; };
  const Shape shapes[] = {{1, 1, 1},   {3, 3, 10},  {10, 10, 10}, {2, 5, 3},   {11, 4, 3},
                          {9, 7, 11},  {1, 40, 17}, {40, 1, 17},  {37, 53, 29}, {64, 64, 64},
                          {130, 70, 300}, {300, 9, 70}, {5, 300, 260}};
  const char letters[] = {'N', 'T', 'C'};
  const T alphas[] = {make<T>(1), make<T>(-0.75, 0.5)};
  const T betas[] = {make<T>(1), make<T>(0), make<T>(0.5, -0.25)};
  unsigned seed = 1;
  for (const Shape &s : shapes)
    for (char ta : letters)
      for (char tb : letters)
        for (const T &alpha : alphas)
          for (const T &beta : betas) {
            if (s.m * s.n * s.k > 20000 && (ta == 'C' || tb == 'C' || re(beta) != 1)) continue;
            const Gemm<T> g(ta, tb, s.m, s.n, s.k, alpha, beta, seed++);
            g.check(g.driver(), "driver");
          }
}

// The tiny multiply takes sizes up to 10 with beta exactly one (complex: also
// m, n >= 3): no frame, no scratch, the tiny body's bits.
TYPED_TEST(GemmDriver, TinyWayForTheSmallestProblemsWithBetaOne) {
  using T = TypeParam;
  const nuo_int lo = Ops<T>::complex ? 3 : 1;
  for (nuo_int m : {lo, nuo_int(7), nuo_int(10)})
    for (nuo_int k : {1, 4, 10})
      for (double alpha : {0.0, 1.0, 0.1}) {
        const Gemm<T> g('T', 'N', m, 10, k, make<T>(alpha, alpha / 3), make<T>(1, -0.0), 42);
        std::vector<T> want = g.c;
        g.run(Ops<T>::tiny, want);
        AllocCounter allocs;
        const std::vector<T> got = g.driver();
        EXPECT_EQ(allocs.count(), 0);
        EXPECT_TRUE(same_bits(got, want)) << "m=" << m << " k=" << k << " alpha=" << alpha;
      }
}

// k = 0 or alpha = 0: only the scaling pass runs.
TYPED_TEST(GemmDriver, ScalingOnlyWhenThereIsNoProduct) {
  using T = TypeParam;
  const T nan = make<T>(std::numeric_limits<double>::quiet_NaN(), 0);
  {  // k = 0, beta 2: C doubled exactly.
    Gemm<T> g('N', 'N', 20, 20, 0, make<T>(5), make<T>(2), 3);
    const std::vector<T> got = g.driver();
    for (nuo_int j = 0; j < 20; ++j)
      for (nuo_int i = 0; i < 20; ++i) {
        EXPECT_EQ(re(got[i + j * g.ldc]), 2 * re(g.c[i + j * g.ldc]));
        EXPECT_EQ(im(got[i + j * g.ldc]), 2 * im(g.c[i + j * g.ldc]));
      }
  }
  {  // k = 0, beta 1, alpha 5: C unchanged.
    Gemm<T> g('N', 'N', 20, 20, 0, make<T>(5), make<T>(1), 4);
    EXPECT_TRUE(same_bits(g.driver(), g.c));
  }
  {  // alpha 0, beta 0, k >= 11: zeros, NaN included, A and B never read.
    Gemm<T> g('N', 'T', 13, 6, 11, make<T>(0, -0.0), make<T>(-0.0, 0), 5);
    for (auto &x : g.a) x = nan;
    for (auto &x : g.b) x = nan;
    g.c[1] = nan;
    AllocCounter allocs;
    const std::vector<T> got = g.driver();
    EXPECT_EQ(allocs.count(), 0);
    for (nuo_int j = 0; j < 6; ++j)
      for (nuo_int i = 0; i < g.ldc; ++i) {
        const T x = got[i + j * g.ldc];
        if (i < 13) {
          EXPECT_EQ(re(x), 0.0);
          EXPECT_FALSE(std::signbit(re(x)));
          EXPECT_EQ(im(x), 0.0);
        } else {
          EXPECT_EQ(std::memcmp(&x, &g.c[i + j * g.ldc], sizeof(T)), 0);
        }
      }
  }
  {  // beta NaN: every element becomes NaN; the tiny way is not taken.
    Gemm<T> g('N', 'N', 4, 4, 4, make<T>(0), nan, 6);
    const std::vector<T> got = g.driver();
    for (nuo_int j = 0; j < 4; ++j)
      for (nuo_int i = 0; i < 4; ++i) EXPECT_TRUE(std::isnan(re(got[i + j * g.ldc])));
  }
}

// m = 0 or n = 0 leaves C untouched whatever beta is.
TYPED_TEST(GemmDriver, EmptyResultLeavesCUntouched) {
  using T = TypeParam;
  for (auto [m, n] : {std::pair<nuo_int, nuo_int>{0, 5}, {5, 0}, {0, 0}}) {
    Gemm<T> g('N', 'N', 5, 5, 5, make<T>(2), make<T>(0), 7);
    g.c[0] = make<T>(std::numeric_limits<double>::quiet_NaN());
    std::vector<T> out = g.c;
    const T zero = make<T>(0);
    Ops<T>::driver("N", "N", &m, &n, &g.k, &g.alpha, g.a.data(), &g.lda, g.b.data(), &g.ldb, &zero,
                   out.data(), &g.ldc);
    EXPECT_TRUE(same_bits(out, g.c));
  }
}

// Problems below the register blocking go to the small unpacked multiply
// (no scratch, its bits); larger ones to the blocked path (scratch).
TYPED_TEST(GemmDriver, SmallAndBlockedWays) {
  using T = TypeParam;
  {  // 11 x 1 x 3: n and k below any register block.
    const Gemm<T> g('N', 'N', 11, 1, 3, make<T>(0.5, 1), make<T>(1), 8);
    std::vector<T> want = g.c;
    g.run(Ops<T>::small, want);
    AllocCounter allocs;
    const std::vector<T> got = g.driver();
    EXPECT_EQ(allocs.count(), 0);
    EXPECT_TRUE(same_bits(got, want));
  }
  {  // 64 x 64 x 64 takes the blocked path.
    const Gemm<T> g('T', 'N', 64, 64, 64, make<T>(0.5, 1), make<T>(1), 9);
    AllocCounter allocs;
    const std::vector<T> got = g.driver();
    EXPECT_GT(allocs.count(), 0);
    g.check(got, "blocked");
  }
  {  // beta not one: C is scaled once, then the small multiply adds with beta one.
    const Gemm<T> g('N', 'N', 11, 1, 3, make<T>(0.5, 1), make<T>(0.75, 0.5), 10);
    std::vector<T> want = g.c;
    const nuo_int m = 11, n = 1;
    Ops<T>::scale(&m, &n, &g.beta, want.data(), &g.ldc);
    const T one = make<T>(1);
    g.run(Ops<T>::small, want, &one);
    EXPECT_TRUE(same_bits(g.driver(), want));
  }
}

TEST(GemmDriverComplex, SmallMOrNSkipsTheTinyWay) {
  // m = 2 < 3: the frame path (here the small multiply, k < ku) with no scaling.
  const Gemm<nuo_complex8> g('N', 'N', 2, 5, 3, {0.5f, 1}, {1, 0}, 11);
  std::vector<nuo_complex8> want = g.c;
  g.run(nuo_blas_cgemm_small, want);
  EXPECT_TRUE(same_bits(g.driver(), want));
  // beta (1, 0.5) at 4 x 4 x 4 scales C first, never the tiny way.
  const Gemm<nuo_complex16> z('N', 'N', 4, 4, 4, {2, 1}, {1, 0.5}, 12);
  std::vector<nuo_complex16> tiny = z.c;
  z.run(nuo_blas_zgemm_tiny, tiny);
  const std::vector<nuo_complex16> got = z.driver();
  EXPECT_FALSE(same_bits(got, tiny));
  z.check(got, "zgemm beta (1, 0.5)");
}

TEST(GemmDriverSingle, PackModeByTheSizeOfOnePackedBBlock) {
  nuo_gemm_frame frame;
  nuo_gemm_frame_clear(&frame);
  nuo_blas_sgemm_frame_init(&frame);
  frame.kb = 256;
  frame.nb = 1024;
  const nuo_int m = 100;
  auto mode = [&](nuo_int n, nuo_int k) {
    return nuo_blas_sgemm_pack_mode("N", "N", &m, &n, &k, nullptr, nullptr, &m, nullptr, &m,
                                    nullptr, nullptr, &m, &frame);
  };
  EXPECT_EQ(mode(512, 256), 4);  // exactly 512 KiB
  EXPECT_EQ(mode(513, 256), 2);
  EXPECT_EQ(mode(512, 300), 4);  // k clipped to kb
  EXPECT_EQ(mode(8, 8), 4);
  const nuo_int n = 3000, k = 1000;
  nuo_gemm_frame_clear(&frame);
  nuo_blas_sgemm_frame_init(&frame);
  frame.set_blocking(&m, &n, &k, &frame);
  EXPECT_EQ(nuo_blas_sgemm_pack_mode("N", "N", &m, &n, &k, nullptr, nullptr, &m, nullptr, &m,
                                     nullptr, nullptr, &m, &frame),
            2);
}

}  // namespace
