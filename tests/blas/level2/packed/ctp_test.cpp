// Complex triangular packed routines against long-double references (every
// letter in both cases and one matching nothing, increments of both signs,
// sizes around the four-column blocks), then the literal block formulas and
// the bit-identical increments of the lower ctpmv.
#include "blas/level2/bp_test_util.h"
#include "blas/level2/band/band_common.h"
#include "blas/level2/tri_common.h"

using namespace bpt;
using nuo::bp::operator-;

namespace {

// Picks the two routines for an element type, so one test body serves both precisions.
template <class T>
struct PFn;
template <>
struct PFn<c8> {
  static constexpr auto tpmv = nuo_blas_ctpmv_internal;
  static constexpr auto tpsv = nuo_blas_ctpsv_internal;
};
template <>
struct PFn<c16> {
  static constexpr auto tpmv = nuo_blas_ztpmv_internal;
  static constexpr auto tpsv = nuo_blas_ztpsv_internal;
};

template <class T>
class CPacked : public ::testing::Test {};
using CTypes = ::testing::Types<c8, c16>;
TYPED_TEST_SUITE(CPacked, CTypes);

// Index of 0-based element (i, j) in column-major packed storage; (i, j) must lie in the stored
// triangle. For n = 4, upper (1, 2) is 1 + 3 = 4 and lower (2, 1) is 2 + 1 * 6 / 2 = 5. The halved
// product is always even, so nothing is lost in the division.
inline int64_t pidx(bool up, int64_t n, int64_t i, int64_t j) {
  return up ? i + j * (j + 1) / 2 : i + j * (2 * n - j - 1) / 2;
}

template <class T>
void ctp_case(bool solve, const char *uplo, const char *trans, const char *diag, int64_t n, int64_t incx,
              uint32_t seed) {
  std::mt19937 g(seed);
  std::uniform_real_distribution<double> dd(-1.0, 1.0);
  using R = typename Tr<T>::R;
  // Sorts the letters the way the routines must: an unlisted uplo means lower, an unlisted trans
  // means conjugate transpose, and an unlisted diag means unit diagonal.
  const bool up = *uplo == 'U' || *uplo == 'u';
  const char t = *trans;
  const bool notr = t == 'N' || t == 'n', cj = !notr && !(t == 'T' || t == 't');
  const bool unitd = !(*diag == 'N' || *diag == 'n');
  // The extra element keeps the array from being empty at n = 0.
  std::vector<T> ap(static_cast<size_t>(n * (n + 1) / 2 + 1));
  // Dense copy with zeros in the other triangle, so the reference product can run over all
  // columns.
  std::vector<LC> full(static_cast<size_t>(n * n), LC(0));
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = up ? 0 : j; i <= (up ? j : n - 1); ++i) {
      T v{static_cast<R>(dd(g)), static_cast<R>(dd(g))};
      // Keeps the solve well conditioned: the real part of the diagonal is at least 2 in size,
      // while the off-diagonal elements of a row, divided by n, stay below that in total.
      if (i == j) v.re = v.re < 0 ? v.re - 2 : v.re + 2;
      else v = T{v.re / static_cast<R>(n), v.im / static_cast<R>(n)};
      // A unit diagonal must not be read. With NaN stored there, one read would spread into the
      // result, while the reference uses 1.
      if (i == j && unitd) v = nan_value<T>();
      ap[static_cast<size_t>(pidx(up, n, i, j))] = v;
      full[static_cast<size_t>(i + j * n)] = (i == j && unitd) ? LC(1) : L(v);
    }
  auto op = [&](int64_t i, int64_t j) {
    LC e = notr ? full[static_cast<size_t>(i + j * n)] : full[static_cast<size_t>(j + i * n)];
    return cj ? std::conj(e) : e;
  };
  SVec<T> x(n, incx, seed + 1);
  const SVec<T> x0 = x;
  // The routine overwrites x, so the reference reads the saved input. The cast only makes at()
  // callable; nothing is written through it.
  SVec<T> &xx = const_cast<SVec<T> &>(x0);
  std::vector<LC> ref(static_cast<size_t>(n));
  if (!solve) {
    for (int64_t i = 0; i < n; ++i) {
      LC s = 0;
      for (int64_t j = 0; j < n; ++j) s += op(i, j) * L(xx.at(j));
      ref[static_cast<size_t>(i)] = s;
    }
  } else {
    // True when op(A) is upper triangular: upper as it stands, or lower transposed. Then the solve
    // starts at the last row, otherwise at the first, so each row uses only finished results.
    const bool opup = up == notr;
    for (int64_t q = 0; q < n; ++q) {
      const int64_t i = opup ? n - 1 - q : q;
      LC s = L(xx.at(i));
      for (int64_t j = 0; j < n; ++j)
        if (j != i && (opup ? j > i : j < i)) s -= op(i, j) * ref[static_cast<size_t>(j)];
      ref[static_cast<size_t>(i)] = s / op(i, i);
    }
  }
  const nuo_int N = n, IX = incx;
  (solve ? PFn<T>::tpsv : PFn<T>::tpmv)(uplo, trans, diag, &N, api(ap.data()), api(x.p()), &IX, 1, 1, 1);
  ASSERT_TRUE(x.gaps_kept(x0));
  // The tolerance grows with the largest reference value but never drops below the one for 1, so
  // tiny results are not held to a relative error.
  long double scale = 1;
  for (auto v : ref) scale = std::max(scale, mag(v));
  const long double eps = std::numeric_limits<R>::epsilon();
  for (int64_t i = 0; i < n; ++i)
    ASSERT_LE(std::abs(L(x.at(i)) - ref[static_cast<size_t>(i)]), 16 * (n + 4) * eps * scale)
        << (solve ? "tpsv " : "tpmv ") << uplo << trans << diag << " n " << n << " incx " << incx << " i " << i;
}

TYPED_TEST(CPacked, MatchReference) {
  const char *uplos[] = {"U", "u", "L", "l", "X"};
  const char *transes[] = {"N", "n", "T", "t", "C", "c", "X"};
  const char *diags[] = {"N", "n", "U", "X"};
  // A new seed for each combination, so no two cases share their data.
  uint32_t seed = 31;
  for (bool solve : {false, true})
    for (const char *up : uplos)
      for (const char *tr : transes)
        for (const char *dg : diags)
          for (int64_t n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 17, 33})
            for (int64_t inc : incs()) {
              ctp_case<TypeParam>(solve, up, tr, dg, n, inc, seed++);
              // A failed ASSERT only leaves the helper, so the loop has to stop itself.
              if (::testing::Test::HasFatalFailure()) return;
            }
}

TYPED_TEST(CPacked, EdgeCases) {
  using T = TypeParam;
  using R = typename Tr<T>::R;
  const R qn = std::numeric_limits<R>::quiet_NaN(), inf = std::numeric_limits<R>::infinity();
  T x[2] = {{7, 7}, {7, 7}};
  // With NaN throughout the matrix, a read for n <= 0 that reached x[0] would show in the check
  // below.
  T ap[3] = {{qn, qn}, {qn, qn}, {qn, qn}};
  for (nuo_int n : {0, -5}) {
    const nuo_int one = 1;
    PFn<T>::tpmv("U", "N", "N", &n, api(ap), api(x), &one, 1, 1, 1);
    PFn<T>::tpsv("L", "C", "N", &n, api(ap), api(x), &one, 1, 1, 1);
  }
  EXPECT_EQ(x[0].re, R(7));
  // Unit diagonal never reads the NaN diagonal; incx = 0 works on one element.
  const nuo_int n1 = 1, zero = 0, one = 1, n2 = 2;
  PFn<T>::tpmv("U", "C", "U", &n1, api(ap), api(x), &zero, 1, 1, 1);
  PFn<T>::tpsv("U", "T", "X", &n1, api(ap), api(x), &one, 1, 1, 1);
  EXPECT_EQ(x[0].re, R(7));
  // Zero diagonal: NaN in both parts, also for x(j) = 0, and the solve runs on.
  T z[3] = {{0, 0}, {1, 0}, {1, 0}};  // lower: A(1,1) = 0
  // Row 1 is 0 / 0. Row 2 then subtracts 1 times that NaN, so it turns NaN only if the solve went
  // on.
  T v[2] = {{0, 0}, {1, 0}};
  PFn<T>::tpsv("L", "N", "N", &n2, api(z), api(v), &one, 1, 1, 1);
  EXPECT_TRUE(std::isnan(v[0].re) && std::isnan(v[0].im));
  EXPECT_TRUE(std::isnan(v[1].re));
  // No zero skip in the multiply.
  T u[3] = {{1, 0}, {inf, 0}, {1, 0}};  // upper: A(1,2) = inf
  // The zero in x(2) meets the infinite A(1,2), and inf * 0 is NaN. Skipping zero elements would
  // leave w[0] at 1.
  T w[2] = {{1, 0}, {0, 0}};
  PFn<T>::tpmv("U", "N", "N", &n2, api(u), api(w), &one, 1, 1, 1);
  EXPECT_TRUE(std::isnan(w[0].re));
}

// Packed random data of order n.
template <class T>
std::vector<T> packed(int64_t n, uint32_t seed) {
  return random_vec<T>(n * (n + 1) / 2, seed);
}

TEST(CPackedRules, CtpmvLowerIsTheSameForEveryIncrement) {
  for (const char *tr : {"N", "T", "C"})
    for (const char *dg : {"N", "U"})
      for (int64_t n : {5, 9, 13}) {
        const std::vector<c8> ap = packed<c8>(n, 4);
        SVec<c8> x1(n, 1, 5);
        const nuo_int N = n, one = 1;
        nuo_blas_ctpmv_internal("L", tr, dg, &N, api(ap.data()), api(x1.p()), &one, 1, 1, 1);
        for (int64_t inc : {-1, 2, -3}) {
          SVec<c8> x(n, inc, 5);
          // x1 has already been overwritten by the call above, so its starting values are made
          // again from the same seed and placed by logical index.
          SVec<c8> src(n, 1, 5);
          for (int64_t i = 0; i < n; ++i) x.at(i) = src.at(i);
          const nuo_int I = inc;
          nuo_blas_ctpmv_internal("l", tr, dg, &N, api(ap.data()), api(x.p()), &I, 1, 1, 1);
          for (int64_t i = 0; i < n; ++i) ASSERT_TRUE(same_bits(x.at(i), x1.at(i))) << tr << dg << n << " " << inc;
        }
      }
}

TEST(CPackedRules, BlockFormulasAtFourAndFive) {
  using T = c8;
  const int64_t n = 4;
  const std::vector<T> ap = packed<T>(n, 9);
  const std::vector<T> x0 = random_vec<T>(n, 10);
  // 1-based access, so that the formulas below read like the matrix notation.
  auto A = [&](int64_t i, int64_t j) { return ap[static_cast<size_t>(pidx(true, n, i - 1, j - 1))]; };
  auto X = [&](int64_t i) { return x0[static_cast<size_t>(i - 1)]; };
  const nuo_int N = n, one = 1;
  // ctpmv, transpose, upper, unit stride, non-unit: x(4) = 0 + ((p14 + p34) + (p24 + p44)).
  {
    std::vector<T> x = x0;
    nuo_blas_ctpmv_internal("U", "T", "N", &N, api(ap.data()), api(x.data()), &one, 1, 1, 1);
    auto p = [&](int64_t i) { return A(i, 4) * X(i); };
    // The leading zero is part of the formula: adding +0 turns a sum of -0 into +0, which a bit
    // comparison can see.
    const T want = T{0, 0} + ((p(1) + p(3)) + (p(2) + p(4)));
    EXPECT_TRUE(same_bits(x[3], want));
  }
  // Conjugate transpose: (((p24 + p34) + p44) + p14) + 0.
  {
    std::vector<T> x = x0;
    nuo_blas_ctpmv_internal("U", "C", "N", &N, api(ap.data()), api(x.data()), &one, 1, 1, 1);
    auto p = [&](int64_t i) { return nuo::l2::conj(A(i, 4)) * X(i); };
    const T want = (((p(2) + p(3)) + p(4)) + p(1)) + T{0, 0};
    EXPECT_TRUE(same_bits(x[3], want));
  }
  // ztpmv, upper, no transpose, n = 4: x(1) takes its diagonal term last with
  // incx = 1 and first otherwise; x(2..4) agree.
  {
    using Z = c16;
    const std::vector<Z> zp = packed<Z>(n, 11);
    const std::vector<Z> z0 = random_vec<Z>(n, 12);
    auto B = [&](int64_t i, int64_t j) { return zp[static_cast<size_t>(pidx(true, n, i - 1, j - 1))]; };
    // One product of the multiply, element (k, l) times the original x(l).
    auto P = [&](int64_t k, int64_t l) { return B(k, l) * z0[static_cast<size_t>(l - 1)]; };
    const Z t1 = B(1, 1) * z0[0];
    std::vector<Z> u = z0;
    nuo_blas_ztpmv_internal("U", "N", "N", &N, api(zp.data()), api(u.data()), &one, 1, 1, 1);
    EXPECT_TRUE(same_bits(u[0], ((P(1, 2) + P(1, 3)) + P(1, 4)) + t1));
    // Only the stride of this vector matters; its random contents are replaced at once.
    SVec<Z> s(n, -1, 1);
    for (int64_t i = 0; i < n; ++i) s.at(i) = z0[static_cast<size_t>(i)];
    const nuo_int m1 = -1;
    nuo_blas_ztpmv_internal("U", "N", "N", &N, api(zp.data()), api(s.p()), &m1, 1, 1, 1);
    EXPECT_TRUE(same_bits(s.at(0), ((t1 + P(1, 2)) + P(1, 3)) + P(1, 4)));
    for (int64_t i = 1; i < n; ++i) EXPECT_TRUE(same_bits(s.at(i), u[static_cast<size_t>(i)]));
  }
  // ctpsv, n = 5, upper, transposed: column 1 alone first, then the block 2..5
  // whose finished row 1 goes into lane 0 alone (no pair); ztpsv the same
  // sequentially. Checked against the literal column sweep.
  for (const char *tr : {"T", "C"}) {
    const int64_t n5 = 5;
    const std::vector<c16> zp = packed<c16>(n5, 13);
    std::vector<c16> zx = random_vec<c16>(n5, 14);
    std::vector<c16> want = zx;
    const bool cj = *tr == 'C';
    // Unlike the lambdas above, this one takes 0-based indices.
    auto B = [&](int64_t i, int64_t j) {
      const c16 e = zp[static_cast<size_t>(pidx(true, n5, i, j))];
      return cj ? nuo::l2::conj(e) : e;
    };
        want[0] = ref_cdiv(want[0], B(0, 0));
    // Column c subtracts its finished rows in ascending order, one at a time, and divides last.
    // For c = 4 that is rows 0, 1, 2, 3. Grouping the products first could change the last bits.
    for (int64_t c = 1; c < 5; ++c) {
      c16 s = want[static_cast<size_t>(c)];
      for (int64_t i = 0; i < c; ++i) s = s - B(i, c) * want[static_cast<size_t>(i)];
      want[static_cast<size_t>(c)] = ref_cdiv(s, B(c, c));
    }
    const nuo_int N5 = n5;
    nuo_blas_ztpsv_internal("U", tr, "N", &N5, api(zp.data()), api(zx.data()), &one, 1, 1, 1);
    for (int64_t i = 0; i < 5; ++i) EXPECT_TRUE(same_bits(zx[static_cast<size_t>(i)], want[static_cast<size_t>(i)]));
  }
}

}  // namespace
