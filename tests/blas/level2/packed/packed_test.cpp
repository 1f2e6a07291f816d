// Packed routines against long-double references (letters in both cases and
// one matching nothing, increments of both signs, sizes around the pair and
// four-column block boundaries, NaN in every Hermitian diagonal imaginary part
// and unit diagonal), plus the exact rules of the rank updates, the placement
// independence of sspr2 and the literal block formulas of the triangular
// packed routines.
#include "blas/level2/bp_test_util.h"
#include "lapack/lapack.h"
#include "service/test_hooks.h"

using namespace bpt;

namespace {

template <class T>
class Packed : public ::testing::Test {};
using AllTypes = ::testing::Types<float, double, c8, c16>;
TYPED_TEST_SUITE(Packed, AllTypes);

// Draws two numbers for real types too and drops the second, so the generator advances equally for
// all four types.
template <class T>
T rnd(std::mt19937 &g) {
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  using R = typename Tr<T>::R;
  // Two separate initializers fix which draw is the real part; as function arguments their order
  // would be unspecified.
  const R a = static_cast<R>(d(g)), b = static_cast<R>(d(g));
  return Tr<T>::make(a, b);
}

// Position of 0-based (i, j) in a triangle packed column by column. For n = 3, lower (2, 1) is 2 +
// 1 * 4 / 2 = 4: three elements of column 0, then the diagonal of column 1. Indices outside the
// stored triangle give a wrong slot, not an error.
inline int64_t pidx(bool up, int64_t n, int64_t i, int64_t j) {
  return up ? i + j * (j + 1) / 2 : i + j * (2 * n - j - 1) / 2;
}

// Covers the empty case, remainders 0 to 3 after blocks of four, and both odd and even orders for
// the pairs.
const int64_t kSizes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 17, 33};
const char *kUplos[] = {"U", "u", "L", "l", "X"};

// Builds the packed triangle and a full dense matrix side by side, runs the routine on the first
// and recomputes each row from the second in long double.
template <class T>
void spmv_case(const char *uplo, int64_t n, int64_t incx, int64_t incy, uint32_t seed) {
  std::mt19937 g(seed);
  const bool up = *uplo == 'U' || *uplo == 'u';
  std::vector<T> ap(static_cast<size_t>(n * (n + 1) / 2 + 1));
  std::vector<LC> full(static_cast<size_t>(n * n));
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = up ? 0 : j; i <= (up ? j : n - 1); ++i) {
      T v = rnd<T>(g);
      LC e = L(v);
      if constexpr (Tr<T>::cplx) {
        if (i == j) {
          // The imaginary part of a Hermitian diagonal counts as zero. NaN makes any use of it
          // visible, while the reference keeps only the real part.
          v.im = std::numeric_limits<typename Tr<T>::R>::quiet_NaN();
          e = LC(e.real(), 0);
        }
      }
      ap[static_cast<size_t>(pidx(up, n, i, j))] = v;
      full[static_cast<size_t>(i + j * n)] = e;
      // Mirrors the stored element, conjugated for complex types, so the reference can treat the
      // matrix as full.
      full[static_cast<size_t>(j + i * n)] = Tr<T>::cplx ? std::conj(e) : e;
    }
  SVec<T> x(n, incx, seed + 1), y(n, incy, seed + 2);
  // Saved before the call because y is both input and output; the reference needs the old values
  // for the beta term.
  const SVec<T> y0 = y;
  SVec<T> &yy = const_cast<SVec<T> &>(y0);
  const T alpha = rnd<T>(g), beta = rnd<T>(g);
  const nuo_int N = n, IX = incx, IY = incy;
  Fn<T>::spmv(uplo, &N, api(&alpha), api(ap.data()), api(x.p()), &IX, api(&beta), api(y.p()), &IY, 1);
  ASSERT_TRUE(y.gaps_kept(y0));
  for (int64_t r = 0; r < n; ++r) {
    LC s = 0;
    // Sum of the term sizes, not of the terms. If the terms cancel, s may be tiny while the
    // rounding error is not, so the bound must follow mg.
    long double mg = 0;
    for (int64_t c = 0; c < n; ++c) {
      const LC e = full[static_cast<size_t>(r + c * n)];
      s += e * L(x.at(c));
      mg += mag(e) * mag(L(x.at(c)));
    }
    const LC ref = L(beta) * L(yy.at(r)) + L(alpha) * s;
    ASSERT_TRUE(close(y.at(r), ref, mag(L(beta)) * mag(L(yy.at(r))) + mag(L(alpha)) * mg, n + 4, uplo, r))
        << "n " << n << " inc " << incx << "," << incy;
  }
}

TYPED_TEST(Packed, SpmvHpmvMatchReference) {
  uint32_t seed = 3;
  for (int64_t n : kSizes)
    for (const char *up : kUplos)
      for (auto ip : inc_pairs()) {
        spmv_case<TypeParam>(up, n, ip.first, ip.second, seed++);
        if (::testing::Test::HasFatalFailure()) return;
      }
}

// Rank-1 (rank2 = false) and rank-2 updates against the reference; Hermitian
// diagonals start with NaN imaginary parts, which must come back as zero.
template <class T>
void rank_case(bool rank2, const char *uplo, int64_t n, int64_t incx, int64_t incy, uint32_t seed) {
  std::mt19937 g(seed);
  using R = typename Tr<T>::R;
  const bool up = *uplo == 'U' || *uplo == 'u';
  std::vector<T> ap = random_vec<T>(n * (n + 1) / 2, seed + 3);
  if constexpr (Tr<T>::cplx)
    for (int64_t j = 0; j < n; ++j) ap[static_cast<size_t>(pidx(up, n, j, j))].im = std::numeric_limits<R>::quiet_NaN();
  // The untouched input serves twice: as the base of the reference and for the bit comparison of
  // the zero column.
  const std::vector<T> ap0 = ap;
  SVec<T> x(n, incx, seed + 1), y(n, incy, seed + 2);
  // Column index 1 becomes inactive for both kinds of update; up to order 2 the vectors stay as
  // drawn.
  if (n > 2) {  // one zero column
    x.at(1) = T{};
    y.at(1) = T{};
  }
  const nuo_int N = n, IX = incx, IY = incy;
  T alpha = rnd<T>(g);
  // The rank-1 routines take a real alpha for complex types too. 0.75 is exact in both precisions,
  // so the reference uses the same value.
  const R ralpha = static_cast<R>(0.75);
  if (rank2)
    Fn<T>::spr2(uplo, &N, api(&alpha), api(x.p()), &IX, api(y.p()), &IY, api(ap.data()), 1);
  else
    Fn<T>::spr(uplo, &N, &ralpha, api(x.p()), &IX, api(ap.data()), 1);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = up ? 0 : j; i <= (up ? j : n - 1); ++i) {
      const size_t at = static_cast<size_t>(pidx(up, n, i, j));
      LC a0 = L(ap0[at]);
      // Drops the NaN imaginary part that was planted on the diagonal, or the reference itself
      // would be NaN.
      if (Tr<T>::cplx && i == j) a0 = LC(a0.real(), 0);
      LC upd;
      long double mg;
      if (rank2) {
        const LC al = L(alpha);
        // For complex types the second factor is conjugated and the mirrored term uses the
        // conjugate of alpha, which keeps the update Hermitian. Real types take the plain
        // products.
        const LC t1 = L(x.at(i)) * (Tr<T>::cplx ? std::conj(L(y.at(j))) : L(y.at(j)));
        const LC t2 = L(y.at(i)) * (Tr<T>::cplx ? std::conj(L(x.at(j))) : L(x.at(j)));
        upd = al * t1 + (Tr<T>::cplx ? std::conj(al) : al) * t2;
        mg = mag(al) * (mag(t1) + mag(t2)) * 2;
      } else {
        const LC t = L(x.at(i)) * (Tr<T>::cplx ? std::conj(L(x.at(j))) : L(x.at(j)));
        upd = static_cast<long double>(ralpha) * t;
        mg = 2 * mag(upd);
      }
      const LC ref = a0 + upd;
      ASSERT_TRUE(close(ap[at], ref, mag(a0) + mg, 4, uplo, static_cast<int64_t>(at)))
          << (rank2 ? "rank2" : "rank1") << " n " << n << " inc " << incx << "," << incy;
      if constexpr (Tr<T>::cplx) {
        if (i == j) {
          // Compared exactly, not within a bound. This includes the diagonal of the zero column,
          // so the imaginary part must be cleared even where x and y contribute nothing.
          ASSERT_EQ(ap[at].im, R(0));
        }
      }
    }
  // The zero column (x(1) = y(1) = 0) is unchanged bit for bit off the diagonal.
  if (n > 2)
    for (int64_t i = up ? 0 : 1; i <= (up ? 1 : n - 1); ++i)
      if (i != 1) {
        // The diagonal is left out because its NaN imaginary part has been replaced by zero. That
        // leaves row 0 in the upper case and rows 2 to n - 1 in the lower.
        const size_t at = static_cast<size_t>(pidx(up, n, i, 1));
        ASSERT_TRUE(same_bits(ap[at], ap0[at]));
      }
}

TYPED_TEST(Packed, RankOneAndTwoUpdatesMatchReference) {
  NuoTestHooksReset reset;
  uint32_t seed = 9;
  for (int mode : {0, 1}) {
    // The mode is forced before the cases run, and both modes are held to the same error bound.
    nuo_test_force_mode_query(1, mode);
    for (int64_t n : kSizes)
      for (const char *up : kUplos)
        for (auto ip : inc_pairs())
          for (bool r2 : {false, true}) {
            rank_case<TypeParam>(r2, up, n, ip.first, ip.second, seed++);
            if (::testing::Test::HasFatalFailure()) return;
          }
  }
}

// Runs one real triangular multiply or solve in place and compares it with a dense long double
// reference. For real types the conjugate transpose is the transpose, so any trans other than N
// counts as transposed.
template <class T>
void tp_case(bool solve, const char *uplo, const char *trans, const char *diag, int64_t n, int64_t incx,
             uint32_t seed) {
  std::mt19937 g(seed);
  const bool up = *uplo == 'U' || *uplo == 'u';
  const bool tr = !(*trans == 'N' || *trans == 'n');
  const bool unitd = !(*diag == 'N' || *diag == 'n');
  std::vector<T> ap(static_cast<size_t>(n * (n + 1) / 2 + 1));
  std::vector<long double> full(static_cast<size_t>(n * n), 0.0L);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = up ? 0 : j; i <= (up ? j : n - 1); ++i) {
      T v = rnd<T>(g);
      // Diagonal elements end up between 2 and 3 in size, and a row's off-diagonal elements add up
      // to less than 1, so the solve does not magnify rounding errors.
      if (i == j) v = v < 0 ? v - T(2) : v + T(2);
      else v = v / T(n);
      // The routine must take a unit diagonal as 1 without reading it; the dense copy gets that 1.
      if (i == j && unitd) v = std::numeric_limits<T>::quiet_NaN();
      ap[static_cast<size_t>(pidx(up, n, i, j))] = v;
      full[static_cast<size_t>(i + j * n)] = (i == j && unitd) ? 1.0L : v;
    }
  auto op = [&](int64_t i, int64_t j) { return tr ? full[static_cast<size_t>(j + i * n)] : full[static_cast<size_t>(i + j * n)]; };
  SVec<T> x(n, incx, seed + 1);
  const SVec<T> x0 = x;
  SVec<T> &xx = const_cast<SVec<T> &>(x0);
  std::vector<long double> ref(static_cast<size_t>(n));
  if (!solve) {
    for (int64_t i = 0; i < n; ++i) {
      long double s = 0;
      for (int64_t j = 0; j < n; ++j) s += op(i, j) * static_cast<long double>(xx.at(j));
      ref[static_cast<size_t>(i)] = s;
    }
  } else {
    // op(A) is upper when exactly one of "stored upper" and "transposed" holds, and then the
    // substitution runs from the last row up.
    const bool opup = up != tr;
    for (int64_t q = 0; q < n; ++q) {
      const int64_t i = opup ? n - 1 - q : q;
      // Starts from the saved right-hand side and subtracts only rows already solved, which is why
      // the loop over q follows the direction of opup.
      long double s = static_cast<long double>(xx.at(i));
      for (int64_t j = 0; j < n; ++j)
        if (j != i && (opup ? j > i : j < i)) s -= op(i, j) * ref[static_cast<size_t>(j)];
      ref[static_cast<size_t>(i)] = s / op(i, i);
    }
  }
  const nuo_int N = n, IX = incx;
  (solve ? Fn<T>::tpsv : Fn<T>::tpmv)(uplo, trans, diag, &N, ap.data(), x.p(), &IX, 1, 1, 1);
  ASSERT_TRUE(x.gaps_kept(x0));
  long double scale = 1;
  // Starting from 1, scale becomes the largest reference size, so one absolute tolerance serves
  // the whole vector.
  for (auto v : ref) scale = std::max(scale, std::fabs(v));
  const long double eps = std::numeric_limits<T>::epsilon();
  for (int64_t i = 0; i < n; ++i)
    ASSERT_LE(std::fabs(static_cast<long double>(x.at(i)) - ref[static_cast<size_t>(i)]), 16 * (n + 4) * eps * scale)
        << (solve ? "tpsv " : "tpmv ") << uplo << trans << diag << " n " << n << " incx " << incx << " i " << i;
}

template <class T>
class PackedReal : public ::testing::Test {};
using RealTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(PackedReal, RealTypes);

TYPED_TEST(PackedReal, TpmvTpsvMatchReference) {
  const char *uplos[] = {"U", "u", "L", "X"};
  const char *transes[] = {"N", "n", "T", "t", "C", "X"};
  // "X" stands for any letter other than N and must act as a unit diagonal.
  const char *diags[] = {"N", "n", "U", "X"};
  uint32_t seed = 17;
  for (bool solve : {false, true})
    for (const char *up : uplos)
      for (const char *tr : transes)
        for (const char *dg : diags)
          for (int64_t n : kSizes)
            for (int64_t inc : incs()) {
              tp_case<TypeParam>(solve, up, tr, dg, n, inc, seed++);
              if (::testing::Test::HasFatalFailure()) return;
            }
}

// ---- Exact rules ---------------------------------------------------------------

TEST(PackedRules, QuickReturnsLeaveEverythingUntouched) {
  // NaN in every input makes a quick return visible: the outputs stay NaN only if they are left
  // alone.
  const double qn = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> ap(6, qn), x(3, qn), y(3, qn);
  const nuo_int n = 3, z = 0, one = 1;
  double alpha = 1, beta = 0;
  // beta is 0 here, so y would be cleared if n = 0 did not end the call first.
  nuo_blas_dspmv_internal("U", &z, &alpha, ap.data(), x.data(), &one, &beta, y.data(), &one, 1);
  for (double v : y) EXPECT_TRUE(std::isnan(v));
  alpha = 0;
  beta = 1;
  nuo_blas_dspmv_internal("U", &n, &alpha, ap.data(), x.data(), &one, &beta, y.data(), &one, 1);
  for (double v : y) EXPECT_TRUE(std::isnan(v));
  beta = 0;
  // With alpha = 0 and beta = 0, y has to be set to zero, not multiplied, since 0 * NaN is NaN.
  // The NaNs in ap and x must not reach it either.
  nuo_blas_dspmv_internal("L", &n, &alpha, ap.data(), x.data(), &one, &beta, y.data(), &one, 1);
  for (double v : y) EXPECT_EQ(v, 0.0);
  // Rank updates: n = 0 or alpha = 0 leave ap (Hermitian diagonals included) as it is.
  std::vector<c16> zap(6, c16{1, 5});
  const double dz = 0;
  std::vector<c16> zx(3, c16{1, 1});
  // alpha = 0 returns before the diagonals are cleaned, so the imaginary parts stay at 5.
  nuo_blas_zhpr_internal("U", &n, &dz, api(zx.data()), &one, api(zap.data()), 1);
  const c16 zz{0, 0};
  nuo_blas_zhpr2_internal("L", &n, api(&zz), api(zx.data()), &one, api(zx.data()), &one, api(zap.data()), 1);
  for (auto v : zap) EXPECT_EQ(v.im, 5.0);
  // Complex, x = 0 with alpha 1: only the diagonal imaginary parts are cleared.
  const double d1 = 1;
  std::vector<c16> zx0(3, c16{0, 0});
  // Unlike alpha = 0, a zero x does not end the call early: diagonal imaginary parts go from 5 to
  // 0 while the off-diagonal ones stay.
  nuo_blas_zhpr_internal("L", &n, &d1, api(zx0.data()), &one, api(zap.data()), 1);
  for (int64_t j = 0; j < 3; ++j)
    for (int64_t i = j; i < 3; ++i) EXPECT_EQ(zap[static_cast<size_t>(pidx(false, 3, i, j))].im, i == j ? 0.0 : 5.0);
  // x(j) purely imaginary is not skipped: the diagonal gains alpha*|x(j)|^2.
  std::vector<c8> cap(1, c8{1, 7});
  // |2i|^2 is 4, times 0.5 is 2, so the real part goes from 1 to 3. A test on the real part alone
  // would wrongly skip this column.
  const c8 cxj{0, 2};
  const float ca = 0.5f;
  const nuo_int n1 = 1;
  nuo_blas_chpr_internal("U", &n1, &ca, api(&cxj), &one, api(cap.data()), 1);
  EXPECT_EQ(cap[0].re, 3.0f);
  EXPECT_EQ(cap[0].im, 0.0f);
}

TEST(PackedRules, HprWithAnUnlistedLetterUpdatesTheLowerTriangle) {
  const nuo_int n = 3, one = 1;
  const double alpha = 1;
  std::vector<c16> x = {{1, 0}, {2, 0}, {3, 0}};
  std::vector<c16> a(6, c16{0, 0}), b(6, c16{0, 0});
  nuo_blas_zhpr_internal("Q", &n, &alpha, api(x.data()), &one, api(a.data()), 1);
  nuo_blas_zhpr_internal("L", &n, &alpha, api(x.data()), &one, api(b.data()), 1);
  // The two packings give different contents for this x: index 2 is A(3,1) = 3 in the lower and
  // A(2,2) = 4 in the upper, so matching L shows which triangle was used.
  for (size_t q = 0; q < 6; ++q) EXPECT_TRUE(same_bits(a[q], b[q]));
  EXPECT_EQ(a[1].re, 2.0);  // A(2,1) of the lower packing
}

TEST(PackedRules, Sspr2GivesTheSameBitsInBothModesAndEveryPlacement) {
  NuoTestHooksReset reset;
  const int64_t n = 23;
  const std::vector<float> x = random_vec<float>(n, 1), y = random_vec<float>(n, 2),
                           ap = random_vec<float>(n * (n + 1) / 2, 3);
  const float alpha = 0.8f;
  for (const char *up : {"U", "L"})
    for (int64_t inc : {1, 2}) {
      // One baseline for each triangle and increment. The first run, mode 0 with shift 0, fills
      // it, and the other nine must repeat its bits.
      std::vector<float> first;
      for (int mode : {0, 1})
        for (size_t shift : {0, 4, 8, 12, 16}) {  // every placement a float array can have
          nuo_test_force_mode_query(1, mode);
          // Aligned to 64 bytes, so shift alone decides the placement. The 276 floats take 1104
          // bytes and fit with any of the shifts.
          alignas(64) static unsigned char buf[4096 + 64];
          float *p = reinterpret_cast<float *>(buf + shift);
          std::memcpy(p, ap.data(), ap.size() * sizeof(float));
          // The gaps of the strided vectors are zero and hold no data; logical element i sits at i
          // * inc.
          std::vector<float> xs(static_cast<size_t>(n * inc)), ys(static_cast<size_t>(n * inc));
          for (int64_t i = 0; i < n; ++i) {
            xs[static_cast<size_t>(i * inc)] = x[static_cast<size_t>(i)];
            ys[static_cast<size_t>(i * inc)] = y[static_cast<size_t>(i)];
          }
          const nuo_int N = n, I = inc, one = 1;
          nuo_blas_sspr2_internal(up, &N, &alpha, xs.data(), &I, ys.data(), inc == 1 ? &one : &I, p, 1);
          std::vector<float> got(ap.size());
          std::memcpy(got.data(), p, got.size() * sizeof(float));
          if (first.empty())
            first = got;
          else
            for (size_t q = 0; q < got.size(); ++q)
              ASSERT_TRUE(same_bits(got[q], first[q])) << up << " mode " << mode << " shift " << shift;
        }
    }
}

// The four-column block formulas at n = 4 and n = 13 (transposed upper multiply).
TEST(PackedRules, TransposedUpperBlockFormulas) {
  std::mt19937 g(8);
  std::uniform_real_distribution<double> d(-1, 1);
  for (int64_t n : {4, 13}) {
    std::vector<double> ap(static_cast<size_t>(n * (n + 1) / 2));
    for (auto &v : ap) v = d(g);
    std::vector<double> x(static_cast<size_t>(n));
    // The products are rounded and differ in size, so another order of summation is likely to
    // change the last bits.
    for (auto &v : x) v = d(g) * 100;
    auto A = [&](int64_t i, int64_t j) { return ap[static_cast<size_t>(pidx(true, n, i - 1, j - 1))]; };
    // Product of row i and column j with the original x(i); both indices are 1-based.
    auto p = [&](int64_t i, int64_t j) { return A(i, j) * x[static_cast<size_t>(i - 1)]; };
    auto dd = [&](int64_t j) { return x[static_cast<size_t>(j - 1)] * A(j, j); };
    const nuo_int N = n, one = 1, two = 2;
    // The same input is kept twice, at stride 1 in u and at stride 2 in s, so x(4) is found at
    // u[3] and at s[6].
    std::vector<double> u = x, s(static_cast<size_t>(2 * n));
    for (int64_t i = 0; i < n; ++i) s[static_cast<size_t>(2 * i)] = x[static_cast<size_t>(i)];
    nuo_blas_dtpmv_internal("U", "T", "N", &N, ap.data(), u.data(), &one, 1, 1, 1);
    nuo_blas_dtpmv_internal("U", "T", "N", &N, ap.data(), s.data(), &two, 1, 1, 1);
    if (n == 4) {
      // At n = 4 the two strides add the same four products in different orders, and each must
      // match its own formula.
      EXPECT_TRUE(same_bits(u[3], ((p(3, 4) + p(2, 4)) + dd(4)) + p(1, 4)));
      EXPECT_TRUE(same_bits(s[6], ((p(1, 4) + p(2, 4)) + p(3, 4)) + dd(4)));
    } else {
      // x(10) has nine rows above its diagonal. The diagonal term starts the lane of rows 1, 3, 5,
      // 7; rows 2, 4, 6, 8 form the other lane; row 9 is added after the two are joined. Here both
      // strides follow the same formula.
      const double want = (((((dd(10) + p(1, 10)) + p(3, 10)) + p(5, 10)) + p(7, 10)) +
                           (((p(2, 10) + p(4, 10)) + p(6, 10)) + p(8, 10))) +
                          p(9, 10);
      EXPECT_TRUE(same_bits(u[9], want));
      EXPECT_TRUE(same_bits(s[18], want));
    }
  }
  // Single precision, n = 13: four lanes.
  const int64_t n = 13;
  std::vector<float> ap(static_cast<size_t>(n * (n + 1) / 2)), x(static_cast<size_t>(n));
  for (auto &v : ap) v = static_cast<float>(d(g));
  for (auto &v : x) v = static_cast<float>(d(g) * 100);
  auto A = [&](int64_t i, int64_t j) { return ap[static_cast<size_t>(pidx(true, n, i - 1, j - 1))]; };
  auto p = [&](int64_t i) { return A(i, 10) * x[static_cast<size_t>(i - 1)]; };
  const float d10 = x[9] * A(10, 10);
  // Rows 1 to 8 fall into four lanes of two, and the diagonal starts the first. Lanes one and
  // three are joined, then two and four, then both halves, and row 9 comes last.
  const float want = ((((d10 + p(1)) + p(5)) + (p(3) + p(7))) + ((p(2) + p(6)) + (p(4) + p(8)))) + p(9);
  const nuo_int N = n, one = 1;
  nuo_blas_stpmv_internal("u", "t", "n", &N, ap.data(), x.data(), &one, 1, 1, 1);
  EXPECT_TRUE(same_bits(x[9], want));
}

TEST(PackedRules, TriangularPackedEdgeCases) {
  const double qn = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  std::vector<double> ap(3, qn), x = {qn, qn};
  for (nuo_int n : {0, -3}) {
    const nuo_int one = 1;
    nuo_blas_dtpmv_internal("U", "N", "N", &n, ap.data(), x.data(), &one, 1, 1, 1);
    nuo_blas_dtpsv_internal("L", "T", "U", &n, ap.data(), x.data(), &one, 1, 1, 1);
  }
  // n = 5 upper no-transpose solve: block 2..5 then column 1; incx = 0 works on one element.
  const nuo_int n1 = 1, zero = 0;
  std::vector<double> a1 = {4};
  double v = 8;
  // One element needs no step, so an increment of 0 works: 8 / 4 = 2.
  nuo_blas_dtpsv_internal("U", "N", "N", &n1, a1.data(), &v, &zero, 1, 1, 1);
  EXPECT_EQ(v, 2.0);
  // No zero skip; zero diagonal spreads.
  const nuo_int n2 = 2, one = 1;
  std::vector<double> up = {1, inf, 1};  // upper: A(1,1), A(1,2) = inf, A(2,2)
  std::vector<double> w = {1, 0};
  // Row 1 is 1 * 1 + inf * 0, which is NaN; a multiply that skipped zero elements would give 1.
  nuo_blas_dtpmv_internal("U", "N", "N", &n2, up.data(), w.data(), &one, 1, 1, 1);
  EXPECT_TRUE(std::isnan(w[0]));
  std::vector<double> z = {0, 1, 1};  // lower: A(1,1) = 0
  std::vector<double> r = {1, 1};
  // 1 / 0 gives infinity in r[0], and row 2 then becomes 1 - inf. The solve neither tests for a
  // zero diagonal nor stops at it.
  nuo_blas_dtpsv_internal("L", "N", "N", &n2, z.data(), r.data(), &one, 1, 1, 1);
  EXPECT_TRUE(std::isinf(r[0]));
  EXPECT_FALSE(std::isfinite(r[1]));
}

TEST(PackedRules, CsprMatchesTheElementLoop) {
  for (const char *up : {"U", "u", "L", "X"})
    for (int64_t n : {1, 2, 3, 8, 9, 10, 18})
      for (int64_t inc : {1, -1, 2}) {
        const bool upper = *up == 'U' || *up == 'u';
        std::vector<c8> ap = random_vec<c8>(n * (n + 1) / 2, 5);
        const std::vector<c8> ap0 = ap;
        SVec<c8> x(n, inc, 6);
        x.at(0) = c8{0, 0};  // column 1 untouched, diagonal included
        const c8 alpha{0.5f, -1.5f};
        const nuo_int N = n, I = inc;
        nuo_lapack_cspr_internal(up, &N, api(&alpha), api(x.p()), &I, api(ap.data()), 1);
        for (int64_t j = 0; j < n; ++j)
          for (int64_t i = upper ? 0 : j; i <= (upper ? j : n - 1); ++i) {
            const size_t at = static_cast<size_t>(pidx(upper, n, i, j));
            // Unlike the Hermitian updates, a zero x(j) leaves the whole column alone, diagonal
            // imaginary part included.
            if (j == 0) {
              ASSERT_TRUE(same_bits(ap[at], ap0[at]));
              continue;
            }
            // alpha * x(j) is formed first and then multiplied by x(i). Another grouping could
            // round differently, so the loop has to keep this order for the bits to match.
            const c8 temp = alpha * x.at(j);
            const c8 want = ap0[at] + x.at(i) * temp;
            ASSERT_TRUE(same_bits(ap[at], want)) << up << " n " << n << " inc " << inc;
          }
      }
  // Purely imaginary x(j): the diagonal gains -alpha*|x(j)|^2 (no conjugation).
  c8 a{0, 0};
  // (2i) * (2i) is -4, where the Hermitian update would add +4.
  const c8 x{0, 2}, alpha{1, 0};
  const nuo_int n = 1, one = 1;
  nuo_lapack_cspr_internal("U", &n, api(&alpha), api(&x), &one, api(&a), 1);
  EXPECT_EQ(a.re, -4.0f);
}

}  // namespace
