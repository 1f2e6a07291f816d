// Symmetric and Hermitian band multiply against a long-double reference in
// both mode-query answers, the plain kernels' independence of placement, the
// quick returns, and a scalar emulation of the paired-column scheme that the
// real plain kernels must reproduce bit for bit.
#include "blas/level2/bp_test_util.h"
#include "service/test_hooks.h"

using namespace bpt;

namespace {

// Both numbers are drawn whatever T is, so real and complex types advance the generator by the
// same amount per element.
template <class T>
T rnd(std::mt19937 &g) {
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  using R = typename Tr<T>::R;
  const R a = static_cast<R>(d(g)), b = static_cast<R>(d(g));
  return Tr<T>::make(a, b);
}

template <class T>
class SymBand : public ::testing::Test {};
using AllTypes = ::testing::Types<float, double, c8, c16>;
TYPED_TEST_SUITE(SymBand, AllTypes);

// Fills the band array and a dense copy from the same draws, mirroring each entry across the
// diagonal. The reference can then sum whole rows, while the routine under test sees a single
// triangle.
template <class T>
void sbmv_case(const char *uplo, int64_t n, int64_t k, int64_t incx, int64_t incy, uint32_t seed, bool plain) {
  std::mt19937 g(seed);
  const bool up = *uplo == 'U' || *uplo == 'u';
  // One row more than the band needs. The spare cell of each column keeps its NaN, as do the
  // corner cells outside the matrix, so a stray read that enters a sum shows up in y.
  const int64_t lda = k + 2;
  std::vector<T> a(static_cast<size_t>(lda * (n > 0 ? n : 1)), nan_value<T>());
  std::vector<LC> full(static_cast<size_t>(n * n), LC(0));
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = up ? std::max<int64_t>(0, j - k) : j; i <= (up ? j : std::min(n - 1, j + k)); ++i) {
      T v = rnd<T>(g);
      // Upper storage puts the diagonal in row k, lower storage in row 0. With k = 2, lda = 4 and
      // j = 3, upper A(1,3) lands at 2+1-3+12 = 12 and the diagonal at 14; in lower storage the
      // diagonal is at 12.
      const int64_t at = up ? k + i - j + j * lda : i - j + j * lda;
      LC e = L(v);
      if constexpr (Tr<T>::cplx) {
        // The Hermitian diagonal counts as real: the stored imaginary part becomes NaN and the
        // reference keeps the real part, so a kernel that multiplies by the stored imaginary part
        // fails.
        if (i == j) {
          v.im = std::numeric_limits<typename Tr<T>::R>::quiet_NaN();
          e = LC(e.real(), 0);
        }
      }
      a[static_cast<size_t>(at)] = v;
      full[static_cast<size_t>(i + j * n)] = e;
      full[static_cast<size_t>(j + i * n)] = Tr<T>::cplx ? std::conj(e) : e;
    }
  SVec<T> x(n, incx, seed + 1), y(n, incy, seed + 2);
  const SVec<T> y0 = y;
  const T alpha = rnd<T>(g), beta = rnd<T>(g);
  const nuo_int N = n, K = k, LDA = lda, IX = incx, IY = incy;
  auto f = plain ? Fn<T>::sbmv_plain : Fn<T>::sbmv;
  f(uplo, &N, &K, api(&alpha), api(a.data()), &LDA, api(x.p()), &IX, api(&beta), api(y.p()), &IY, 1);
  ASSERT_TRUE(y.gaps_kept(y0));
  // y0 must still hold the values from before the call, because the beta term of the reference is
  // formed from it afterwards. Use this alias for reading.
  SVec<T> &yy = const_cast<SVec<T> &>(y0);
  for (int64_t r = 0; r < n; ++r) {
    LC s = 0;
    long double mg = 0;
    // Row r meets columns r-k to r+k, clipped to the matrix: for n = 5, k = 2, r = 4 that is
    // columns 2 to 4.
    for (int64_t c = std::max<int64_t>(0, r - k); c <= std::min(n - 1, r + k); ++c) {
      const LC e = full[static_cast<size_t>(r + c * n)];
      s += e * L(x.at(c));
      mg += mag(e) * mag(L(x.at(c)));
    }
    const LC ref = L(beta) * L(yy.at(r)) + L(alpha) * s;
    // The tolerance scales with the sum of term magnitudes, not with the result, so a row whose
    // terms cancel is not held to an impossibly small error.
    const long double bound = mag(L(beta)) * mag(L(yy.at(r))) + mag(L(alpha)) * mg;
    ASSERT_TRUE(close(y.at(r), ref, bound, 2 * k + 4, uplo, r)) << "n " << n << " k " << k << " inc " << incx << ","
                                                                << incy << (plain ? " plain" : " entry");
  }
}

TYPED_TEST(SymBand, SbmvHbmvMatchReferenceInBothModes) {
  using T = TypeParam;
  NuoTestHooksReset reset;
  const int64_t ns[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 17, 33};
  // 40 exceeds the largest n, which covers bands wider than the matrix, where the whole triangle
  // is stored.
  const int64_t ks[] = {0, 1, 2, 3, 4, 8, 9, 17, 40};
  // "X" matches neither triangle, and the reference then expects the lower one.
  const char *letters[] = {"U", "u", "L", "l", "X"};
  uint32_t seed = 5;
  for (int mode : {0, 1}) {
    nuo_test_force_mode_query(1, mode);
    for (int64_t n : ns)
      for (int64_t k : ks)
        for (const char *up : letters)
          for (auto ip : inc_pairs())
            for (bool plain : {false, true}) {
              sbmv_case<T>(up, n, k, ip.first, ip.second, seed++, plain);
              // A failed ASSERT inside the helper returns from the helper alone, so the loops have
              // to be stopped here.
              if (::testing::Test::HasFatalFailure()) return;
            }
  }
}

// Triangular band multiply and solve (real): diagonally dominant triangles so
// that the solve is well conditioned; the unread band cells and, with a unit
// diagonal, the diagonal hold NaN.
template <class T, class F>
void placement_independent(F f) {
  const int64_t n = 37, k = 11, lda = k + 1;
  const std::vector<T> a = random_vec<T>(lda * n, 21), x = random_vec<T>(n, 22), y = random_vec<T>(n, 23);
  const T alpha = Tr<T>::make(0.9f, 0.1f), beta = Tr<T>::make(-0.4f, 0.5f);
  std::vector<T> first;
  // Shift 0 must stay first in the list: it records the result that the later shifts are compared
  // with, separately for each triangle.
  for (const char *up : {"U", "L"})
    for (size_t shift : {0, 4, 8, 16}) {
      // Arrays keep the alignment of their element type (an application's
      // arrays always do); within that, every placement gives the same bits.
      if (shift % alignof(T) != 0) continue;
      // Each row is 64 + 8192 = 8256 bytes, a multiple of 64, so all three arrays start on a
      // 64-byte boundary and shift is their exact offset from it. A larger n or k must still fit
      // with the largest shift added.
      alignas(64) static unsigned char buf[3][64 + 16 * 512];
      T *pa = reinterpret_cast<T *>(buf[0] + shift), *px = reinterpret_cast<T *>(buf[1] + shift),
        *py = reinterpret_cast<T *>(buf[2] + shift);
      // All inputs are copied again for each placement, since the call overwrites y.
      std::memcpy(pa, a.data(), a.size() * sizeof(T));
      std::memcpy(px, x.data(), x.size() * sizeof(T));
      std::memcpy(py, y.data(), y.size() * sizeof(T));
      const nuo_int N = n, K = k, LDA = lda, one = 1;
      f(up, &N, &K, api(&alpha), api(pa), &LDA, api(px), &one, api(&beta), api(py), &one, 1);
      std::vector<T> got(py, py + n);
      if (shift == 0) {
        first = got;
      } else {
        for (int64_t i = 0; i < n; ++i) ASSERT_TRUE(same_bits(got[i], first[i])) << up << " shift " << shift;
      }
    }
}

TEST(SymBandRules, PlainSbmvKernelsDoNotDependOnPlacement) {
  placement_independent<double>(nuo_blas_dsbmv_kernel);
  placement_independent<c8>(nuo_blas_chbmv_kernel);
}

TEST(SymBandRules, SbmvQuickReturnsAndNoZeroSkip) {
  const double qn = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  NuoTestHooksReset reset;
  for (int mode : {0, 1}) {
    nuo_test_force_mode_query(1, mode);
    std::vector<double> a(8, qn), x(4, qn), y(4, qn);
    const nuo_int n = 4, z = 0, k = 1, lda = 2, one = 1;
    double alpha = 0, beta = 1;
    nuo_blas_dsbmv_internal("U", &z, &k, &alpha, a.data(), &lda, x.data(), &one, &beta, y.data(), &one, 1);
    nuo_blas_dsbmv_internal("U", &n, &k, &alpha, a.data(), &lda, x.data(), &one, &beta, y.data(), &one, 1);
    for (double v : y) EXPECT_TRUE(std::isnan(v));
    beta = 0;
    nuo_blas_dsbmv_internal("L", &n, &k, &alpha, a.data(), &lda, x.data(), &one, &beta, y.data(), &one, 1);
    for (double v : y) EXPECT_EQ(v, 0.0);
    // k = 0 with an infinite alpha: alpha*0 is still added (NaN).
    std::vector<double> d(4, 1.0), xx(4, 1.0), yy(4, 0.0);
    const nuo_int k0 = 0, l1 = 1;
    alpha = inf;
    beta = 1;
    nuo_blas_dsbmv_internal("U", &n, &k0, &alpha, d.data(), &l1, xx.data(), &one, &beta, yy.data(), &one, 1);
    for (double v : yy) EXPECT_TRUE(std::isnan(v));
    // x(j) = 0 with an infinity in column j: the column still runs.
    std::vector<double> b = {qn, 1, 1, 1, inf, 1, 1, 1};  // upper, lda 2: A(2,3) = inf
    // Row 1 (counted from 0) receives A(1,2)*x(2) = inf*0 = NaN. Skipping the column because its x
    // is zero would lose it.
    std::vector<double> x2 = {1, 1, 0, 1}, y2(4, 0.0);
    alpha = 1;
    nuo_blas_dsbmv_internal("u", &n, &k, &alpha, b.data(), &lda, x2.data(), &one, &beta, y2.data(), &one, 1);
    EXPECT_TRUE(std::isnan(y2[1]));
  }
}

// Literal summation of the transposed single-column scheme with nine terms.
template <class T>
struct SbEmu {
  static constexpr int PL = std::is_same_v<T, double> ? 2 : 4;  // pair lanes = pair step
  // Sum of terms t(0..m-1) into seed: pair scheme.
  template <class F>
  static T pair(T s, int64_t m, F t) {
    int64_t i = 0;
    // Short runs bypass the lanes: folding in the zero lanes would turn a seed of -0 into +0 and
    // change its bits. The seed starts in lane 0. For float with m = 9, terms 0 to 7 go through
    // the lanes and term 8 is added last.
    if (m >= PL) {
      T l[4] = {s, 0, 0, 0};
      for (; i + PL <= m; i += PL)
        for (int q = 0; q < PL; ++q) l[q] = l[q] + t(i + q);
      s = PL == 2 ? l[0] + l[1] : (l[0] + l[2]) + (l[1] + l[3]);
    }
    for (; i < m; ++i) s = s + t(i);
    return s;
  }
  // Single-column scheme: eight-row steps.
  template <class F>
  static T single(T s, int64_t m, F t) {
    int64_t i = 0;
    if (m >= 8) {
      T l[8] = {s, 0, 0, 0, 0, 0, 0, 0};
      if constexpr (std::is_same_v<T, double>) {
        // Two 2-lane sums F, G: each step adds rows 0,1 then 4,5 to F and rows
        // 2,3 then 6,7 to G; lane-wise F + G, then lane 0 + lane 1.
        T f[2] = {s, 0}, g[2] = {0, 0};
        // Over 16 rows lane 0 of F becomes ((t0+t4)+t8)+t12, whereas the float branch forms
        // (t0+t8)+(t4+t12). The two groupings round differently, so the branches cannot be merged.
        for (; i + 8 <= m; i += 8) {
          f[0] = f[0] + t(i);
          f[1] = f[1] + t(i + 1);
          g[0] = g[0] + t(i + 2);
          g[1] = g[1] + t(i + 3);
          f[0] = f[0] + t(i + 4);
          f[1] = f[1] + t(i + 5);
          g[0] = g[0] + t(i + 6);
          g[1] = g[1] + t(i + 7);
        }
        s = (f[0] + g[0]) + (f[1] + g[1]);
      } else {
        // Two 4-lane sums: rows 0-3 of each step to the first, 4-7 to the
        // second; lane-wise sum, then (l0 + l2) + (l1 + l3).
        for (; i + 8 <= m; i += 8)
          for (int q = 0; q < 8; ++q) l[q] = l[q] + t(i + q);
        const T q0 = l[0] + l[4], q1 = l[1] + l[5], q2 = l[2] + l[6], q3 = l[3] + l[7];
        s = (q0 + q2) + (q1 + q3);
      }
    }
    for (; i < m; ++i) s = s + t(i);
    return s;
  }
};

// Replays the kernel's additions in order, using y as the accumulator. There is no beta step, so
// it matches calls with beta = 1. Regrouping an expression, even one equal in exact arithmetic,
// can break the bit comparison.
template <class T>
std::vector<T> sbmv_emulated(bool up, int64_t n, int64_t k, T alpha, const std::vector<T> &a, int64_t lda,
                             const std::vector<T> &x, std::vector<T> y) {
  // Reads the stored triangle directly, without mirroring: callers need i <= j for upper and i >=
  // j for lower, at most k apart.
  auto A = [&](int64_t i, int64_t j) { return up ? a[k + i - j + j * lda] : a[i - j + j * lda]; };
  using E = SbEmu<T>;
  // Handles the m rows that two neighbouring columns share. sa and sb arrive as seeds and leave as
  // totals; y takes column c1 before c2 in one grouped expression.
  auto pair = [&](int64_t c1, int64_t c2, int64_t r0, int64_t m, T ta, T tb, T &sa, T &sb) {
    sa = E::pair(sa, m, [&](int64_t p) { return A(r0 + p, c1) * x[r0 + p]; });
    sb = E::pair(sb, m, [&](int64_t p) { return x[r0 + p] * A(r0 + p, c2); });
    for (int64_t p = 0; p < m; ++p) y[r0 + p] = (y[r0 + p] + ta * A(r0 + p, c1)) + tb * A(r0 + p, c2);
  };
  auto single = [&](int64_t c, int64_t r0, int64_t m, T t) {
    const T s = E::single(T(0), m, [&](int64_t p) { return A(r0 + p, c) * x[r0 + p]; });
    for (int64_t p = 0; p < m; ++p) y[r0 + p] = y[r0 + p] + t * A(r0 + p, c);
    return s;
  };
  if (up) {
    // The first min(n, k) columns are cut off by the top of the matrix, so both columns of a pair
    // start at row 0 and share rows 0 to c1-1.
    const int64_t m = std::min(n, k);
    for (int64_t p = 0; p < m / 2; ++p) {
      const int64_t c1 = 2 * p, c2 = c1 + 1;
      // L couples the two columns and lies outside the shared rows. It reaches y[c1] through the
      // seed of sa and y[c2] through the direct L*ta term.
      const T ta = alpha * x[c1], tb = alpha * x[c2], L = A(c1, c2);
      T sa = x[c2] * L, sb = 0;
      pair(c1, c2, 0, c1, ta, tb, sa, sb);
      y[c1] = (A(c1, c1) * ta + y[c1]) + alpha * sa;
      y[c2] = ((L * ta + y[c2]) + A(c2, c2) * tb) + alpha * sb;
    }
    if (m % 2) {
      const int64_t c = m - 1;
      const T t = alpha * x[c];
      const T s = single(c, 0, c, t);
      y[c] = (A(c, c) * t + y[c]) + alpha * s;
    }
    if (n > k) {
      for (int64_t q = 0; q < (n - k) / 2; ++q) {
        const int64_t c1 = k + 2 * q, c2 = c1 + 1;
        const T ta = alpha * x[c1], tb = alpha * x[c2];
        T sa = 0, sb = 0;
        // Past the corner each column has k entries above its diagonal, shifted by one row. With k
        // = 3 and c1 = 3, row 0 belongs to c1 alone, rows 1 and 2 are shared, and L sits in row 3.
        // Here L enters both sums, unlike in the corner. With k = 0 there is no L to read.
        if (k >= 1) {
          const T L = A(c1, c2);
          y[c1 - k] = y[c1 - k] + ta * A(c1 - k, c1);
          sa = x[c1 - k] * A(c1 - k, c1) + x[c2] * L;
          sb = x[c1] * L;
        }
        pair(c1, c2, c1 - k + 1, std::max<int64_t>(0, k - 1), ta, tb, sa, sb);
        y[c1] = (A(c1, c1) * ta + y[c1]) + alpha * sa;
        y[c2] = (A(c2, c2) * tb + y[c2]) + alpha * sb;
      }
      if ((n - k) % 2) {
        const int64_t c = n - 1;
        const T t = alpha * x[c];
        y[c] = A(c, c) * t + y[c];
        const T s = single(c, c - k, k, t);
        y[c] = y[c] + alpha * s;
      }
    }
    return y;
  }
  // Lower storage pairs the leading columns, which have all k entries below the diagonal. c2 is at
  // most n-k-1, so row c2+k, which belongs to c2 alone, stays inside the matrix.
  if (n - k > 1)
    for (int64_t i = 0; i < (n - k) / 2; ++i) {
      const int64_t c1 = 2 * i, c2 = c1 + 1;
      const T ta = alpha * x[c1], tb = alpha * x[c2];
      y[c2] = A(c2, c2) * tb + y[c2];
      y[c1] = A(c1, c1) * ta + y[c1];
      T sa = 0, sb = 0;
      if (k >= 1) {
        const T L = A(c2, c1);
        y[c2 + k] = y[c2 + k] + tb * A(c2 + k, c2);
        sb = x[c2 + k] * A(c2 + k, c2) + x[c1] * L;
        sa = L * x[c2];
      }
      pair(c1, c2, c2 + 1, std::max<int64_t>(0, std::min(c1 + k, n - 1) - c2), ta, tb, sa, sb);
      y[c1] = y[c1] + alpha * sa;
      y[c2] = y[c2] + alpha * sb;
    }
  auto one = [&](int64_t c) {
    const T t = alpha * x[c];
    y[c] = A(c, c) * t + y[c];
    const T s = single(c, c + 1, std::min(c + k, n - 1) - c, t);
    y[c] = y[c] + alpha * s;
  };
  // The odd full-length column comes next, then the last k columns one at a time. For n = 8, k = 3
  // the pairs are (0,1) and (2,3), column 4 follows here, and 5 to 7 run below; for n <= k all
  // columns run singly.
  if (n >= k + 1 && (n - k) % 2) one(n - k - 1);
  for (int64_t c = std::max<int64_t>(0, n - k); c < n; ++c) one(c);
  return y;
}

// Real types alone, because the emulation has no conjugation.
template <class T>
class BandRealBits : public ::testing::Test {};
using RealTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(BandRealBits, RealTypes);

TYPED_TEST(BandRealBits, PlainSbmvFollowsThePairedColumnScheme) {
  using T = TypeParam;
  // Both branches are compiled for either T, so the two functions are cast to one common pointer
  // type and back to Fp at the call. The compiler cannot check that signature: a changed parameter
  // list must be carried into Fp by hand.
  auto plain = std::is_same_v<T, double> ? reinterpret_cast<void (*)()>(nuo_blas_dsbmv_kernel)
                                         : reinterpret_cast<void (*)()>(nuo_blas_ssbmv_internal);
  using Fp = void (*)(const char *, const nuo_int *, const nuo_int *, const T *, const T *, const nuo_int *,
                      const T *, const nuo_int *, const T *, T *, const nuo_int *, int64_t);
  for (const char *up : {"U", "L"})
    for (int64_t n : {1, 2, 3, 5, 8, 9, 10, 13, 17, 24, 33, 40})
      for (int64_t k : {0, 1, 2, 3, 4, 5, 8, 9, 12, 17, 40}) {
        const int64_t lda = k + 1;
        const std::vector<T> a = random_vec<T>(lda * n, 7), x = random_vec<T>(n, 8), y0 = random_vec<T>(n, 9);
        const T alpha = T(0.75), beta = T(1);
        std::vector<T> y = y0;
        const nuo_int N = n, K = k, LDA = lda, one = 1;
        reinterpret_cast<Fp>(plain)(up, &N, &K, &alpha, a.data(), &LDA, x.data(), &one, &beta, y.data(), &one, 1);
        const std::vector<T> want = sbmv_emulated<T>(*up == 'U', n, k, alpha, a, lda, x, y0);
        for (int64_t i = 0; i < n; ++i)
          ASSERT_TRUE(same_bits(y[i], want[i])) << up << " n " << n << " k " << k << " i " << i;
      }
}

}  // namespace
