// Diagonal-block kernels: summation orders that fix the bits, reproduced by
// scalar emulations; paths that must agree bit for bit; extreme divisions of
// the complex solves; and the block walk of the multiply driver composed by
// hand from the kernel and the general product.
#include <cmath>
#include <functional>
#include <utility>

#include "blas/level2/level2.h"
#include "blas/level2/triangular/tri_test_util.h"

using namespace trit;

namespace {

// Values spread over many binades, so that a change of summation order shows.
template <class T>
std::vector<T> wide(int64_t count, uint32_t seed) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int> ex(-12, 12);
  std::uniform_real_distribution<double> d(-1.0, 1.0);
  std::vector<T> v(static_cast<size_t>(count));
  for (auto &e : v) e = static_cast<T>(std::ldexp(d(gen), ex(gen)));
  return v;
}

template <class T>
class RealKernel : public ::testing::Test {};
using RealTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(RealKernel, RealTypes);

template <class T>
void trmv_diag(const char *u, const char *t, const char *d, int64_t n, const T *a, int64_t lda, T *x, int64_t inc) {
  const nuo_int nn = n, ld = lda, ix = inc;
  if constexpr (sizeof(T) == 8) {
    nuo_blas_dtrmv_diag(u, t, d, &nn, a, &ld, x, &ix, 1, 1, 1);
  } else {
    nuo_blas_strmv_diag(u, t, d, &nn, a, &ld, x, &ix, 1, 1, 1);
  }
}

// Eight chains reduced as the precision's accumulators combine them.
template <class T>
T reduce8(const T *c) {
  if constexpr (sizeof(T) == 8) {
    return ((c[0] + c[2]) + (c[4] + c[6])) + ((c[1] + c[3]) + (c[5] + c[7]));
  } else {
    return ((c[0] + c[4]) + (c[2] + c[6])) + ((c[1] + c[5]) + (c[3] + c[7]));
  }
}

// Transposed lower product of order 9, general stride: column 0 has eight rows
// below the diagonal and goes through the chains; the others are serial.
TYPED_TEST(RealKernel, TransposedGeneralPathBlocksOfEight) {
  using T = TypeParam;
  const int64_t n = 9;
  const auto a = wide<T>(n * n, 1);
  const auto x = wide<T>(n, 2);
  for (const char *diag : {"N", "U"}) {
    const bool nonunit = diag[0] == 'N';
    std::vector<T> want(n);
    for (int64_t j = 0; j < n; ++j) {
      const T init = nonunit ? a[j + j * n] * x[j] : x[j];
      const int64_t m = n - 1 - j;
      T s = init;
      if (m == 8) {
        T c[8] = {init, 0, 0, 0, 0, 0, 0, 0};
        for (int e = 0; e < 8; ++e) c[e] = c[e] + a[j + 1 + e + j * n] * x[j + 1 + e];
        s = reduce8(c);
      } else {
        for (int64_t i = j + 1; i < n; ++i) s = s + a[i + j * n] * x[i];
      }
      want[j] = s;
    }
    for (int64_t inc : {2, -1}) {
      auto xs = strided(x, inc);
      trmv_diag<T>("L", "T", diag, n, a.data(), n, xs.data(), inc);
      for (int64_t j = 0; j < n; ++j) EXPECT_TRUE(same_bits(logical(xs, n, inc, j), want[j])) << diag << inc << " " << j;
    }
  }
}

// Transposed lower product of order 9, unit stride: groups [0, 4) and [4, 8)
// with their triangles, the rows below each group in two-lane (double) or
// four-lane (single) accumulators, then the single column 8.
TYPED_TEST(RealKernel, TransposedUnitStridePathLanes) {
  using T = TypeParam;
  const int64_t n = 9;
  const auto a = wide<T>(n * n, 3);
  const auto x = wide<T>(n, 4);
  auto A = [&](int64_t i, int64_t j) { return a[i + j * n]; };
  constexpr int L = sizeof(T) == 8 ? 2 : 4;
  std::vector<T> want(n);
  for (int64_t h = 0; h < 8; h += 4) {
    T s[4];
    for (int c = 0; c < 4; ++c) {
      s[c] = A(h + c, h + c) * x[h + c];
      for (int64_t r = h + c + 1; r < h + 4; ++r) s[c] = s[c] + A(r, h + c) * x[r];
    }
    for (int c = 0; c < 4; ++c) {
      const int64_t r0 = h + 4, m = n - r0, full = m / L * L;
      T lane[L] = {};
      lane[0] = s[c];
      for (int64_t k = 0; k < full; ++k) lane[k % L] = lane[k % L] + A(r0 + k, h + c) * x[r0 + k];
      T v = s[c];
      if (full > 0) v = L == 2 ? lane[0] + lane[1] : (lane[0] + lane[2]) + (lane[1] + lane[3]);
      for (int64_t k = full; k < m; ++k) v = v + A(r0 + k, h + c) * x[r0 + k];
      want[h + c] = v;
    }
  }
  want[8] = A(8, 8) * x[8];
  auto xs = x;
  trmv_diag<T>("l", "t", "n", n, a.data(), n, xs.data(), 1);
  for (int64_t j = 0; j < n; ++j) EXPECT_TRUE(same_bits(xs[j], want[j])) << j;
}

// Plain upper product: the top row of a group of four is pairwise in single
// precision on the unit-stride path with a stored diagonal, serial otherwise.
TYPED_TEST(RealKernel, PlainUpperTopRowOfGroup) {
  using T = TypeParam;
  const int64_t n = 8;
  const auto a = wide<T>(n * n, 5);
  const auto x = wide<T>(n, 6);
  auto A = [&](int64_t i, int64_t j) { return a[i + j * n]; };
  for (int64_t inc : {1, 2}) {
    T s0;
    if (sizeof(T) == 4 && inc == 1) {
      s0 = (A(0, 0) * x[0] + A(0, 1) * x[1]) + (A(0, 2) * x[2] + A(0, 3) * x[3]);
    } else {
      s0 = ((A(0, 0) * x[0] + A(0, 1) * x[1]) + A(0, 2) * x[2]) + A(0, 3) * x[3];
    }
    const T want = (((s0 + A(0, 4) * x[4]) + A(0, 5) * x[5]) + A(0, 6) * x[6]) + A(0, 7) * x[7];
    auto xs = strided(x, inc);
    trmv_diag<T>("U", "N", "N", n, a.data(), n, xs.data(), inc);
    EXPECT_TRUE(same_bits(logical(xs, n, inc, 0), want)) << inc;
  }
}

template <class T>
void trsv_kernel(const char *name, int64_t n, const T *a, int64_t lda, T *x, int64_t inc) {
  const nuo_int nn = n, ld = lda, ix = inc;
  const std::string k(name);
  using Fn = void (*)(const nuo_int *, const T *, const nuo_int *, T *, const nuo_int *);
  Fn f = nullptr;
  if constexpr (sizeof(T) == 8) {
    if (k == "tun") f = nuo_blas_dtrsv_diag_tun;
    if (k == "tln") f = nuo_blas_dtrsv_diag_tln;
    if (k == "nun") f = nuo_blas_dtrsv_diag_nun;
    if (k == "nlu") f = nuo_blas_dtrsv_diag_nlu;
  } else {
    if (k == "tun") f = nuo_blas_strsv_diag_tun;
    if (k == "tln") f = nuo_blas_strsv_diag_tln;
    if (k == "nun") f = nuo_blas_strsv_diag_nun;
    if (k == "nlu") f = nuo_blas_strsv_diag_nlu;
  }
  f(&nn, a, &ld, x, &ix);
}

// Transposed upper solve of order 9 on the general path: entry 8 has eight
// solved entries before it and goes through eight chains; the others are
// serial. On the unit-stride path order 2 is one pair.
TYPED_TEST(RealKernel, TransposedSolveChainsAndPair) {
  using T = TypeParam;
  const int64_t n = 9;
  auto a = wide<T>(n * n, 7);
  for (int64_t j = 0; j < n; ++j) a[j + j * n] = static_cast<T>(1.5 + 0.25 * j);
  const auto b = wide<T>(n, 8);
  std::vector<T> want = b;
  for (int64_t j = 0; j < n; ++j) {
    T s = want[j];
    if (j == 8) {
      T c[8] = {s, 0, 0, 0, 0, 0, 0, 0};
      for (int e = 0; e < 8; ++e) c[e] = c[e] - a[e + j * n] * want[e];
      s = reduce8(c);
    } else {
      for (int64_t i = 0; i < j; ++i) s = s - a[i + j * n] * want[i];
    }
    want[j] = s / a[j + j * n];
  }
  for (int64_t inc : {2, -3}) {
    auto xs = strided(b, inc);
    // Upper transposed kernels take the lowest address.
    trsv_kernel<T>("tun", n, a.data(), n, xs.data(), inc);
    for (int64_t j = 0; j < n; ++j) EXPECT_TRUE(same_bits(logical(xs, n, inc, j), want[j])) << inc << " " << j;
  }
  std::vector<T> x2 = {b[0], b[1]};
  trsv_kernel<T>("tun", 2, a.data(), n, x2.data(), 1);
  const T x0 = b[0] / a[0];
  EXPECT_TRUE(same_bits(x2[0], x0));
  EXPECT_TRUE(same_bits(x2[1], (b[1] - a[0 + 1 * n] * x0) / a[1 + 1 * n]));
}

// Plain solves: one update per row per column, so every stride gives the same
// bits; a negative stride equals the positive one on reversed storage.
TYPED_TEST(RealKernel, PlainSolveSameBitsOnEveryStride) {
  using T = TypeParam;
  const int64_t n = 29;
  auto a = make_triangle<T>(n, n, true, false, 9, 2.0 / n, 1.0, 2.0);
  auto lo = make_triangle<T>(n, n, false, true, 10, 2.0 / n, 1.0, 2.0);
  const auto b = random_vec<T>(n, 11);
  for (const char *k : {"nun", "nlu"}) {
    const T *m = k[1] == 'u' ? a.data() : lo.data();
    auto x1 = b;
    trsv_kernel<T>(k, n, m, n, x1.data(), 1);
    for (int64_t inc : {2, -1, -2}) {
      auto xs = strided(b, inc);
      // Plain kernels take the address of element 0 (the highest one for inc < 0).
      const int64_t p0 = pos(0, n, inc);
      trsv_kernel<T>(k, n, m, n, xs.data() + p0, inc);
      for (int64_t j = 0; j < n; ++j) EXPECT_TRUE(same_bits(logical(xs, n, inc, j), x1[j])) << k << inc << " " << j;
    }
  }
}

// ---- Complex kernels ------------------------------------------------------------

template <class T>
using CFn = void (*)(const nuo_int *, const typename Tr<T>::E *, const nuo_int *, typename Tr<T>::E *,
                     const nuo_int *);

// The complex divisions at the edge of the range: the squares of the divisor
// leave the element precision, the quotient does not.
TEST(ComplexSolveKernels, DivisionsBeyondTheElementRange) {
  const nuo_int one = 1;
  for (double s : {1e200, 1e-200}) {
    const nuo_complex16 d{s, s};
    for (auto [f, im] : {std::pair{&nuo_blas_ztrsv_diag_nun, -0.5}, std::pair{&nuo_blas_ztrsv_diag_tln, -0.5},
                         std::pair{&nuo_blas_ztrsv_diag_cun, 0.5}, std::pair{&nuo_blas_ztrsv_diag_cln, 0.5}}) {
      nuo_complex16 x{s, 0};
      f(&one, &d, &one, &x, &one);
      EXPECT_EQ(x.real, 0.5) << s;
      EXPECT_EQ(x.imag, im) << s;
    }
  }
  for (float s : {1e30f, 1e-30f}) {
    const nuo_complex8 d{s, s};
    for (auto [f, im] : {std::pair{&nuo_blas_ctrsv_diag_nln, -0.5f}, std::pair{&nuo_blas_ctrsv_diag_tun, -0.5f},
                         std::pair{&nuo_blas_ctrsv_diag_cln, 0.5f}, std::pair{&nuo_blas_ctrsv_diag_cun, 0.5f}}) {
      nuo_complex8 x{s, 0};
      f(&one, &d, &one, &x, &one);
      EXPECT_EQ(x.real, 0.5f) << s;
      EXPECT_EQ(x.imag, im) << s;
    }
  }
  // (1, 0) / (0, 2) and its conjugate; unit kernels leave x; a zero divisor gives NaN.
  const nuo_complex16 d2{0, 2}, d0{0, 0};
  nuo_complex16 x{1, 0};
  nuo_blas_ztrsv_diag_tun(&one, &d2, &one, &x, &one);
  EXPECT_EQ(x.real, 0.0);
  EXPECT_EQ(x.imag, -0.5);
  x = {1, 0};
  nuo_blas_ztrsv_diag_cuu(&one, &d2, &one, &x, &one);
  EXPECT_EQ(x.real, 1.0);
  EXPECT_EQ(x.imag, 0.0);
  x = {1, 0};
  nuo_blas_ztrsv_diag_nln(&one, &d0, &one, &x, &one);
  EXPECT_TRUE(std::isnan(x.real) && std::isnan(x.imag));
  nuo_complex8 y{1, 0};
  const nuo_complex8 e2{0, 2};
  nuo_blas_ctrsv_diag_cln(&one, &e2, &one, &y, &one);
  EXPECT_EQ(y.real, 0.0f);
  EXPECT_EQ(y.imag, 0.5f);
}

// Paths that must give the same bits: every double complex multiply path for
// any stride; the single complex multiply for any stride except its plain
// lower unit-diagonal form; the plain complex solves of both precisions; the
// upper transposed double complex solves; the double complex nuu and nln.
template <class T>
void expect_same_across_strides(const char *what, int64_t n, const std::vector<T> &a, const std::vector<T> &b,
                                const std::function<void(T *, int64_t)> &run, std::initializer_list<int64_t> incs,
                                bool lowest_address) {
  auto x1 = b;
  run(x1.data(), 1);
  for (int64_t inc : incs) {
    auto xs = strided(b, inc);
    run(xs.data() + (lowest_address ? 0 : pos(0, n, inc)), inc);
    for (int64_t j = 0; j < n; ++j)
      ASSERT_TRUE(same_bits(logical(xs, n, inc, j), x1[static_cast<size_t>(j)])) << what << " inc " << inc << " j " << j;
  }
}

TEST(ComplexKernels, StridePathsAgreeBitForBit) {
  const int64_t n = 23;
  const nuo_int nn = n;
  for (const Letters &l : all_letters()) {
    const bool upper = upper_of(l), unit = unit_of(l);
    const auto za = make_triangle<c16>(n, n, upper, unit, 31);
    const auto zb = random_vec<c16>(n, 32);
    expect_same_across_strides<c16>("ztrmv_diag", n, za, zb, [&](c16 *x, int64_t inc) {
      const nuo_int ix = inc;
      nuo_blas_ztrmv_diag(&l.uplo, &l.trans, &l.diag, &nn, api(za.data()), &nn, api(x), &ix, 1, 1, 1);
    }, {-2, 3}, true);
    const bool plain_lower_unit = !upper && unit && (l.trans == 'N' || l.trans == 'n');
    if (plain_lower_unit) continue;
    const auto ca = make_triangle<c8>(n, n, upper, unit, 33);
    const auto cb = random_vec<c8>(n, 34);
    expect_same_across_strides<c8>("ctrmv_diag", n, ca, cb, [&](c8 *x, int64_t inc) {
      const nuo_int ix = inc;
      nuo_blas_ctrmv_diag(&l.uplo, &l.trans, &l.diag, &nn, api(ca.data()), &nn, api(x), &ix, 1, 1, 1);
    }, {-1, 3}, true);
  }
  // Solves.
  const auto zu = make_triangle<c16>(n, n, true, false, 41, 2.0 / n, 1.0, 2.0);
  const auto zl = make_triangle<c16>(n, n, false, false, 42, 2.0 / n, 1.0, 2.0);
  const auto cu = make_triangle<c8>(n, n, true, false, 43, 2.0 / n, 1.0, 2.0);
  const auto cl = make_triangle<c8>(n, n, false, false, 44, 2.0 / n, 1.0, 2.0);
  const auto zb = random_vec<c16>(n, 45);
  const auto cb = random_vec<c8>(n, 46);
  auto zrun = [&](CFn<c16> f, const std::vector<c16> &a) {
    return [&, f](c16 *x, int64_t inc) {
      const nuo_int ix = inc;
      f(&nn, api(a.data()), &nn, api(x), &ix);
    };
  };
  auto crun = [&](CFn<c8> f, const std::vector<c8> &a) {
    return [&, f](c8 *x, int64_t inc) {
      const nuo_int ix = inc;
      f(&nn, api(a.data()), &nn, api(x), &ix);
    };
  };
  expect_same_across_strides<c16>("ztrsv tun", n, zu, zb, zrun(nuo_blas_ztrsv_diag_tun, zu), {2, -2}, true);
  expect_same_across_strides<c16>("ztrsv cuu", n, zu, zb, zrun(nuo_blas_ztrsv_diag_cuu, zu), {2, -1}, true);
  expect_same_across_strides<c16>("ztrsv nuu", n, zu, zb, zrun(nuo_blas_ztrsv_diag_nuu, zu), {3, -2}, false);
  expect_same_across_strides<c16>("ztrsv nln", n, zl, zb, zrun(nuo_blas_ztrsv_diag_nln, zl), {3, -2}, false);
  expect_same_across_strides<c8>("ctrsv nun", n, cu, cb, crun(nuo_blas_ctrsv_diag_nun, cu), {2, -3}, false);
  expect_same_across_strides<c8>("ctrsv nlu", n, cl, cb, crun(nuo_blas_ctrsv_diag_nlu, cl), {2, -1}, false);
}

// Double complex plain upper solve on one group of four with unit stride: the
// third and fourth unknowns take the terms of the unknowns solved before them
// in solving order (x3, then x2, then x1), reproduced here.
TEST(ComplexKernels, DoubleComplexGroupSolveOrder) {
  const int64_t n = 4;
  auto a = make_triangle<c16>(n, n, true, true, 51);
  for (auto &e : a) {
    if (!std::isnan(e.re)) {
      e.re = std::ldexp(e.re, static_cast<int>(&e - a.data()) % 9 - 4);
    }
  }
  const auto b = random_vec<c16>(n, 52);
  auto A = [&](int64_t i, int64_t j) { return a[static_cast<size_t>(i + j * n)]; };
  std::vector<c16> w = b;
  w[2] = w[2] - A(2, 3) * w[3];
  w[1] = w[1] - A(1, 3) * w[3];
  w[1] = w[1] - A(1, 2) * w[2];
  w[0] = w[0] - A(0, 3) * w[3];
  w[0] = w[0] - A(0, 2) * w[2];
  w[0] = w[0] - A(0, 1) * w[1];
  auto x = b;
  const nuo_int nn = n, one = 1;
  nuo_blas_ztrsv_diag_nuu(&nn, api(a.data()), &nn, api(x.data()), &one);
  for (int64_t j = 0; j < n; ++j) EXPECT_TRUE(same_bits(x[j], w[j])) << j;
}

// ---- Block walk of the multiply driver ---------------------------------------------

// dtrmv with n = 150 (blocks of 64) equals the sequence of kernel and general
// product calls that forms the product in place.
TEST(TrmvDriver, BlockWalkOfOrder150) {
  const int64_t n = 150;
  const nuo_int ld = n, one_i = 1;
  const double one = 1.0;
  const auto a = make_triangle<double>(n, n, true, false, 61);
  const auto x = random_vec<double>(n, 62);
  auto A = [&](int64_t i, int64_t j) { return a.data() + i + j * n; };
  auto kern = [&](const char *t, int64_t j, int64_t b, double *xs) {
    const nuo_int bb = b;
    nuo_blas_dtrmv_diag("U", t, "N", &bb, A(j, j), &ld, xs + j, &one_i, 1, 1, 1);
  };
  auto gemv = [&](const char *t, int64_t m, int64_t c, const double *r, const double *xs, double *ys) {
    const nuo_int mm = m, cc = c;
    nuo_blas_dgemv_internal(t, &mm, &cc, &one, r, &ld, xs, &one_i, &one, ys, &one_i, 1);
  };
  // Upper "N": kernel [0,64); gemv 64x64 at A(0,64); kernel [64,128); gemv 128x22 at A(0,128); kernel [128,150).
  std::vector<double> w = x;
  kern("N", 0, 64, w.data());
  gemv("N", 64, 64, A(0, 64), w.data() + 64, w.data());
  kern("N", 64, 64, w.data());
  gemv("N", 128, 22, A(0, 128), w.data() + 128, w.data());
  kern("N", 128, 22, w.data());
  std::vector<double> got = x;
  const nuo_int nn = n;
  dtrmv("U", "N", "N", &nn, a.data(), &ld, got.data(), &one_i, 1, 1, 1);
  for (int64_t i = 0; i < n; ++i) EXPECT_TRUE(same_bits(got[i], w[i])) << "N " << i;
  // Upper "T": kernel [86,150); gemv 86x64 at A(0,86); kernel [22,86); gemv 22x64 at A(0,22); kernel [0,22).
  w = x;
  kern("T", 86, 64, w.data());
  gemv("T", 86, 64, A(0, 86), w.data(), w.data() + 86);
  kern("T", 22, 64, w.data());
  gemv("T", 22, 64, A(0, 22), w.data(), w.data() + 22);
  kern("T", 0, 22, w.data());
  got = x;
  dtrmv("U", "T", "N", &nn, a.data(), &ld, got.data(), &one_i, 1, 1, 1);
  for (int64_t i = 0; i < n; ++i) EXPECT_TRUE(same_bits(got[i], w[i])) << "T " << i;
}

}  // namespace

namespace {

// Transposed upper solve of order 10 on unit stride: pairs (0,1) ... (8,9); the
// last pair has eight solved entries before it, so its first entry sums them
// in four chains (double) or eight (single) and its second in two (double) or
// four (single), the coupling term coming last.
TYPED_TEST(RealKernel, TransposedSolvePairChains) {
  using T = TypeParam;
  const int64_t n = 10;
  auto a = wide<T>(n * n, 71);
  for (int64_t j = 0; j < n; ++j) a[j + j * n] = static_cast<T>(1.25 + 0.5 * j);
  const auto b = wide<T>(n, 72);
  auto A = [&](int64_t i, int64_t j) { return a[i + j * n]; };
  const bool dbl = sizeof(T) == 8;
  std::vector<T> w = b;
  for (int64_t j = 0; j < n; j += 2) {
    T s1 = w[j], s2 = w[j + 1];
    if (j == 8) {
      T c[8] = {s1, 0, 0, 0, 0, 0, 0, 0}, e[8] = {s2, 0, 0, 0, 0, 0, 0, 0};
      for (int p = 0; p < 8; ++p) {
        const int k1 = dbl ? p % 4 : p, k2 = dbl ? p % 2 : p % 4;
        c[k1] = c[k1] - A(p, j) * w[p];
        e[k2] = e[k2] - A(p, j + 1) * w[p];
      }
      s1 = dbl ? (c[0] + c[2]) + (c[1] + c[3]) : reduce8(c);
      s2 = dbl ? e[0] + e[1] : (e[0] + e[2]) + (e[1] + e[3]);
    } else {
      for (int64_t i = 0; i < j; ++i) {
        s1 = s1 - A(i, j) * w[i];
        s2 = s2 - A(i, j + 1) * w[i];
      }
    }
    w[j] = s1 / A(j, j);
    w[j + 1] = (s2 - A(j, j + 1) * w[j]) / A(j + 1, j + 1);
  }
  auto x = b;
  trsv_kernel<T>("tun", n, a.data(), n, x.data(), 1);
  for (int64_t j = 0; j < n; ++j) EXPECT_TRUE(same_bits(x[j], w[j])) << j;
}

template <class R>
nuo::tri::cx<R> cmul(nuo::tri::cx<R> t, nuo::tri::cx<R> v) {
  return {t.re * v.re - t.im * v.im, t.re * v.im + t.im * v.re};
}
template <class R>
nuo::tri::cx<R> cadd(nuo::tri::cx<R> a, nuo::tri::cx<R> b) {
  return {a.re + b.re, a.im + b.im};
}

// Transposed upper complex multiply of order 8: group [4, 8) forms its triangle
// sums from the diagonal outwards, then extends them over rows 0..3; the
// single complex kernel in two interleaved partial sums, the double complex
// one serially. Group [0, 4) has no rows outside.
template <class R>
void complex_trans_upper_order8() {
  using T = nuo::tri::cx<R>;
  const int64_t n = 8;
  std::vector<T> a(n * n), x(n);
  const auto ra = wide<R>(2 * n * n, 81), rx = wide<R>(2 * n, 82);
  for (int64_t k = 0; k < n * n; ++k) a[k] = {ra[2 * k], ra[2 * k + 1]};
  for (int64_t k = 0; k < n; ++k) x[k] = {rx[2 * k], rx[2 * k + 1]};
  auto A = [&](int64_t i, int64_t j) { return a[i + j * n]; };
  std::vector<T> want(n);
  for (int64_t g : {4, 0}) {
    for (int64_t c = 0; c < 4; ++c) {
      const int64_t k = g + c;
      T s = cmul(A(k, k), x[k]);
      for (int64_t m = k - 1; m >= g; --m) s = cadd(s, cmul(A(m, k), x[m]));
      if (g == 4) {
        if (sizeof(R) == 4) {
          T p0 = s, p1{0, 0};
          for (int64_t i = 0; i < 4; i += 2) {
            p0 = cadd(p0, cmul(A(i, k), x[i]));
            p1 = cadd(p1, cmul(A(i + 1, k), x[i + 1]));
          }
          s = cadd(p0, p1);
        } else {
          for (int64_t i = 0; i < 4; ++i) s = cadd(s, cmul(A(i, k), x[i]));
        }
      }
      want[k] = s;
    }
  }
  for (int64_t inc : {1, 2}) {
    auto xs = strided(x, inc);
    const nuo_int nn = n, ix = inc;
    if constexpr (sizeof(R) == 4) {
      nuo_blas_ctrmv_diag("U", "T", "N", &nn, api(a.data()), &nn, api(xs.data()), &ix, 1, 1, 1);
    } else {
      nuo_blas_ztrmv_diag("U", "T", "N", &nn, api(a.data()), &nn, api(xs.data()), &ix, 1, 1, 1);
    }
    for (int64_t j = 0; j < n; ++j) EXPECT_TRUE(same_bits(logical(xs, n, inc, j), want[j])) << inc << " " << j;
  }
}

TEST(ComplexKernels, TransposedGroupSumOrders) {
  complex_trans_upper_order8<float>();
  complex_trans_upper_order8<double>();
}

// Single complex transposed lower solve, general stride, order 12: entry 0 has
// eleven solved terms (visited from the bottom): eight alternate between two
// partial sums, then a pair in fresh partial sums, then the odd one alone.
TEST(ComplexKernels, SingleComplexDotSweepPartialSums) {
  using T = c8;
  const int64_t n = 12;
  std::vector<T> a(n * n), b(n);
  const auto ra = wide<float>(2 * n * n, 91), rb = wide<float>(2 * n, 92);
  for (int64_t k = 0; k < n * n; ++k) a[k] = {ra[2 * k], ra[2 * k + 1]};
  for (int64_t j = 0; j < n; ++j) a[j + j * n] = {1.0f, 0.0f};  // unit kernel: never read anyway
  for (int64_t k = 0; k < n; ++k) b[k] = {rb[2 * k], rb[2 * k + 1]};
  auto A = [&](int64_t i, int64_t j) { return a[i + j * n]; };
  auto sub = [](T p, T t) { return T{p.re - t.re, p.im - t.im}; };
  std::vector<T> w = b;
  for (int64_t j = n - 1; j >= 0; --j) {
    const int64_t m = n - 1 - j;
    T p0 = w[j], p1{0, 0};
    int64_t k = 0;
    const int64_t m8 = m / 8 * 8;
    for (; k < m8; ++k) {
      const int64_t i = n - 1 - k;
      (k % 2 ? p1 : p0) = sub(k % 2 ? p1 : p0, cmul(A(i, j), w[i]));
    }
    if (m8 > 0) p0 = cadd(p0, p1);
    const int64_t m2 = m8 + (m % 8) / 2 * 2;
    if (m2 > m8) {
      p1 = {0, 0};
      for (; k < m2; ++k) {
        const int64_t i = n - 1 - k;
        ((k - m8) % 2 ? p1 : p0) = sub((k - m8) % 2 ? p1 : p0, cmul(A(i, j), w[i]));
      }
      p0 = cadd(p0, p1);
    }
    if (k < m) p0 = sub(p0, cmul(A(n - 1 - k, j), w[n - 1 - k]));
    w[j] = p0;
  }
  for (int64_t inc : {2, -2}) {
    auto xs = strided(b, inc);
    const nuo_int nn = n, ix = inc;
    // Lower transposed kernels take the address of element 0.
    nuo_blas_ctrsv_diag_tlu(&nn, api(a.data()), &nn, api(xs.data() + pos(0, n, inc)), &ix);
    for (int64_t j = 0; j < n; ++j) EXPECT_TRUE(same_bits(logical(xs, n, inc, j), w[j])) << inc << " " << j;
  }
}

}  // namespace

namespace {

// strmv trapezoid, upper transposed, m = 100, n = 70 (blocks of 32): kernels on
// [38, 70), [6, 38), [0, 6) at A(68, 38), A(36, 6), A(30, 0); rectangles at
// A(30, 38) from w[30, 68) and A(30, 6) from w[30, 36); then the 30 x 70
// rectangle at A(0, 0) from w[0, 30).
TEST(TrmvTrapezoidWalk, UpperTransposedBlocks) {
  const int64_t m = 100, n = 70, d = 30;
  const nuo_int ld = m, one_i = 1;
  const float one = 1.0f;
  std::vector<float> a = wide<float>(m * n, 101);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = d + j + 1; i < m; ++i) a[i + j * m] = std::numeric_limits<float>::quiet_NaN();
  const auto w = wide<float>(m, 102);
  auto A = [&](int64_t i, int64_t j) { return a.data() + i + j * m; };
  std::vector<float> x(w.begin() + d, w.end());
  auto kern = [&](int64_t j, int64_t b, const float *top) {
    const nuo_int bb = b;
    nuo_blas_strmv_diag("U", "T", "N", &bb, top, &ld, x.data() + j, &one_i, 1, 1, 1);
  };
  auto gemv = [&](int64_t rows, int64_t cols, const float *r, const float *xs, float *ys) {
    const nuo_int mm = rows, cc = cols;
    nuo_blas_sgemv_internal("T", &mm, &cc, &one, r, &ld, xs, &one_i, &one, ys, &one_i, 1);
  };
  kern(38, 32, A(68, 38));
  gemv(38, 32, A(30, 38), w.data() + 30, x.data() + 38);
  kern(6, 32, A(36, 6));
  gemv(6, 32, A(30, 6), w.data() + 30, x.data() + 6);
  kern(0, 6, A(30, 0));
  gemv(30, 70, A(0, 0), w.data(), x.data());
  std::vector<float> got(w.begin() + d, w.end());
  const nuo_int mm = m, nn = n;
  nuo_blas_strmv_trap("U", "T", "N", &mm, a.data(), &ld, got.data(), &one_i, &nn, w.data());
  for (int64_t i = 0; i < n; ++i) EXPECT_TRUE(same_bits(got[i], x[i])) << i;
}

// dtrsv, n = 33, upper, plain: kernel on rows 2..33, a product with m = 1
// updating x(1), then a kernel of order 1 on row 1.
TEST(TrsvDriverWalk, UpperPlainOrder33) {
  const int64_t n = 33;
  const nuo_int ld = n, one_i = 1, blk = 32;
  const double m1 = -1.0, p1 = 1.0;
  const auto a = make_triangle<double>(n, n, true, false, 111, 2.0 / n, 1.0, 2.0);
  const auto b = random_vec<double>(n, 112);
  std::vector<double> w = b;
  nuo_blas_dtrsv_diag_nun(&blk, a.data() + 1 + 1 * n, &ld, w.data() + 1, &one_i);
  nuo_blas_dgemv_internal("N", &one_i, &blk, &m1, a.data() + 1 * n, &ld, w.data() + 1, &one_i, &p1, w.data(), &one_i, 1);
  nuo_blas_dtrsv_diag_nun(&one_i, a.data(), &ld, w.data(), &one_i);
  std::vector<double> x = b;
  const nuo_int nn = n;
  dtrsv("U", "N", "N", &nn, a.data(), &ld, x.data(), &one_i, 1, 1, 1);
  for (int64_t i = 0; i < n; ++i) EXPECT_TRUE(same_bits(x[i], w[i])) << i;
}

}  // namespace

namespace {

// Double complex transposed lower solve, general stride, order 6: leftover
// unknowns 5 and 4 first, then the group {0..3}: four running sums over the
// solved rows visited from the bottom, then unknowns 3, 2, 1, 0 each taking
// the group's solved terms in solving order, divided in extended precision.
TEST(ComplexKernels, DoubleComplexFourDotSweep) {
  using T = c16;
  const int64_t n = 6;
  std::vector<T> a(n * n), b(n);
  const auto ra = wide<double>(2 * n * n, 121), rb = wide<double>(2 * n, 122);
  for (int64_t k = 0; k < n * n; ++k) a[k] = {ra[2 * k], ra[2 * k + 1]};
  for (int64_t j = 0; j < n; ++j) a[j + j * n] = {1.0 + 0.25 * j, 0.5 - 0.125 * j};
  for (int64_t k = 0; k < n; ++k) b[k] = {rb[2 * k], rb[2 * k + 1]};
  auto A = [&](int64_t i, int64_t j) { return T{a[i + j * n].re, -a[i + j * n].im}; };  // conjugated
  auto sub = [](T p, T t) { return T{p.re - t.re, p.im - t.im}; };
  auto div = [](T s, T d) {
    const long double dr = d.re, di = d.im, sr = s.re, si = s.im;
    const long double den = dr * dr + di * di;
    return T{static_cast<double>((sr * dr + di * si) / den), static_cast<double>((si * dr - sr * di) / den)};
  };
  std::vector<T> w = b;
  w[5] = div(w[5], A(5, 5));
  w[4] = div(sub(w[4], cmul(A(5, 4), w[5])), A(4, 4));
  T s[4] = {w[0], w[1], w[2], w[3]};
  for (int64_t i : {5, 4})
    for (int c = 0; c < 4; ++c) s[c] = sub(s[c], cmul(A(i, c), w[i]));
  for (int64_t j = 3; j >= 0; --j) {
    for (int64_t k = 3; k > j; --k) s[j] = sub(s[j], cmul(A(k, j), w[k]));
    w[j] = div(s[j], A(j, j));
  }
  for (int64_t inc : {2, -3}) {
    auto xs = strided(b, inc);
    const nuo_int nn = n, ix = inc;
    nuo_blas_ztrsv_diag_cln(&nn, api(a.data()), &nn, api(xs.data() + pos(0, n, inc)), &ix);
    for (int64_t j = 0; j < n; ++j) EXPECT_TRUE(same_bits(logical(xs, n, inc, j), w[j])) << inc << " " << j;
  }
}

// Double complex solves of order 9 and 6 whose groups have rows outside them:
// the plain upper kernel updates the rows above each group column by column
// (columns in ascending order), the transposed lower kernel on unit stride
// sweeps the solved rows upward into four running sums.
TEST(ComplexKernels, DoubleComplexRowsOutsideGroups) {
  using T = c16;
  auto sub = [](T p, T t) { return T{p.re - t.re, p.im - t.im}; };
  auto div = [](T s, T d) {
    const long double dr = d.re, di = d.im, sr = s.re, si = s.im;
    const long double den = dr * dr + di * di;
    return T{static_cast<double>((sr * dr + di * si) / den), static_cast<double>((si * dr - sr * di) / den)};
  };
  {
    const int64_t n = 9;
    std::vector<T> a(n * n), b(n);
    const auto ra = wide<double>(2 * n * n, 131), rb = wide<double>(2 * n, 132);
    for (int64_t k = 0; k < n * n; ++k) a[k] = {ra[2 * k], ra[2 * k + 1]};
    for (int64_t j = 0; j < n; ++j) a[j + j * n] = {1.0 + 0.25 * j, 0.5 - 0.125 * j};
    for (int64_t k = 0; k < n; ++k) b[k] = {rb[2 * k], rb[2 * k + 1]};
    auto A = [&](int64_t i, int64_t j) { return a[i + j * n]; };
    std::vector<T> w = b;
    for (int64_t g : {5, 1}) {
      const int64_t u[4] = {g + 3, g + 2, g + 1, g};
      for (int e = 0; e < 4; ++e) {
        for (int f = 0; f < e; ++f) w[u[e]] = sub(w[u[e]], cmul(A(u[e], u[f]), w[u[f]]));
        w[u[e]] = div(w[u[e]], A(u[e], u[e]));
      }
      for (int64_t i = 0; i < g; ++i)
        for (int64_t c = g; c < g + 4; ++c) w[i] = sub(w[i], cmul(A(i, c), w[c]));
    }
    w[0] = div(w[0], A(0, 0));
    auto x = b;
    const nuo_int nn = n, one = 1;
    nuo_blas_ztrsv_diag_nun(&nn, api(a.data()), &nn, api(x.data()), &one);
    for (int64_t j = 0; j < n; ++j) EXPECT_TRUE(same_bits(x[j], w[j])) << "nun " << j;
  }
  {
    const int64_t n = 6;
    std::vector<T> a(n * n), b(n);
    const auto ra = wide<double>(2 * n * n, 133), rb = wide<double>(2 * n, 134);
    for (int64_t k = 0; k < n * n; ++k) a[k] = {ra[2 * k], ra[2 * k + 1]};
    for (int64_t j = 0; j < n; ++j) a[j + j * n] = {1.0 + 0.25 * j, 0.5 - 0.125 * j};
    for (int64_t k = 0; k < n; ++k) b[k] = {rb[2 * k], rb[2 * k + 1]};
    auto A = [&](int64_t i, int64_t j) { return a[i + j * n]; };
    std::vector<T> w = b;
    w[5] = div(w[5], A(5, 5));
    w[4] = div(sub(w[4], cmul(A(5, 4), w[5])), A(4, 4));
    T s[4] = {w[0], w[1], w[2], w[3]};
    for (int64_t i : {4, 5})
      for (int c = 0; c < 4; ++c) s[c] = sub(s[c], cmul(A(i, c), w[i]));
    for (int64_t j = 3; j >= 0; --j) {
      for (int64_t k = 3; k > j; --k) s[j] = sub(s[j], cmul(A(k, j), w[k]));
      w[j] = div(s[j], A(j, j));
    }
    auto x = b;
    const nuo_int nn = n, one = 1;
    nuo_blas_ztrsv_diag_tln(&nn, api(a.data()), &nn, api(x.data()), &one);
    for (int64_t j = 0; j < n; ++j) EXPECT_TRUE(same_bits(x[j], w[j])) << "tln " << j;
  }
}

// Double complex plain multiply of order 6 on unit stride: two single columns,
// then a group of four whose columns update the two rows above it (upper) or
// below it (lower) in turn.
TEST(ComplexKernels, DoubleComplexPlainRowsOutsideGroup) {
  using T = c16;
  const int64_t n = 6;
  std::vector<T> a(n * n), b(n);
  const auto ra = wide<double>(2 * n * n, 141), rb = wide<double>(2 * n, 142);
  for (int64_t k = 0; k < n * n; ++k) a[k] = {ra[2 * k], ra[2 * k + 1]};
  for (int64_t k = 0; k < n; ++k) b[k] = {rb[2 * k], rb[2 * k + 1]};
  auto A = [&](int64_t i, int64_t j) { return a[i + j * n]; };
  auto add = [](T p, T t) { return T{p.re + t.re, p.im + t.im}; };
  const nuo_int nn = n, one = 1;
  {
    std::vector<T> w = b;
    w[0] = cmul(A(0, 0), w[0]);
    w[0] = add(w[0], cmul(A(0, 1), w[1]));
    w[1] = cmul(A(1, 1), w[1]);
    const T v0 = w[2], v1 = w[3], v2 = w[4], v3 = w[5];
    for (int64_t i = 0; i < 2; ++i)
      w[i] = add(add(add(add(w[i], cmul(A(i, 2), v0)), cmul(A(i, 3), v1)), cmul(A(i, 4), v2)), cmul(A(i, 5), v3));
    w[2] = add(add(add(cmul(A(2, 2), v0), cmul(A(2, 3), v1)), cmul(A(2, 4), v2)), cmul(A(2, 5), v3));
    w[3] = add(add(cmul(A(3, 3), v1), cmul(A(3, 4), v2)), cmul(A(3, 5), v3));
    w[4] = add(cmul(A(4, 4), v2), cmul(A(4, 5), v3));
    w[5] = cmul(A(5, 5), v3);
    auto x = b;
    nuo_blas_ztrmv_diag("U", "N", "N", &nn, api(a.data()), &nn, api(x.data()), &one, 1, 1, 1);
    for (int64_t j = 0; j < n; ++j) EXPECT_TRUE(same_bits(x[j], w[j])) << "upper " << j;
  }
  {
    std::vector<T> w = b;
    w[5] = cmul(A(5, 5), w[5]);
    w[5] = add(w[5], cmul(A(5, 4), w[4]));
    w[4] = cmul(A(4, 4), w[4]);
    const T v0 = w[0], v1 = w[1], v2 = w[2], v3 = w[3];
    const T s3 = add(add(add(cmul(A(3, 2), v2), cmul(A(3, 1), v1)), cmul(A(3, 0), v0)), cmul(A(3, 3), v3));
    const T s2 = add(add(cmul(A(2, 2), v2), cmul(A(2, 1), v1)), cmul(A(2, 0), v0));
    const T s1 = add(cmul(A(1, 1), v1), cmul(A(1, 0), v0));
    w[3] = s3;
    w[2] = s2;
    w[1] = s1;
    w[0] = cmul(A(0, 0), v0);
    for (int64_t i = 4; i < 6; ++i)
      w[i] = add(add(add(add(w[i], cmul(A(i, 3), v3)), cmul(A(i, 2), v2)), cmul(A(i, 1), v1)), cmul(A(i, 0), v0));
    auto x = b;
    nuo_blas_ztrmv_diag("L", "N", "N", &nn, api(a.data()), &nn, api(x.data()), &one, 1, 1, 1);
    for (int64_t j = 0; j < n; ++j) EXPECT_TRUE(same_bits(x[j], w[j])) << "lower " << j;
  }
}

}  // namespace
