// The fixed summation orders of the rank-k leaves, bit for bit against scalar
// emulations written from the orders the routines promise: the real block
// worker's walk and its tile, row and diagonal sums, the order-4 worker, and
// the dot-product form of the unblocked double kernel.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "blas/level3/syrk/syrk_test_util.h"

namespace {

using namespace syrk_test;

// ---- Real block worker -----------------------------------------------------------------

enum Kind { kTile, kRow, kDiag };

// Which kernel computes element (i, j) of a block of order nb (< 33).
std::vector<Kind> walk(bool upper, int64_t nb) {
  std::vector<Kind> kind(size_t(nb * nb), kDiag);
  if (upper) {
    for (int64_t j = nb - 1; j >= 1; j -= 2) {
      const int64_t t = 4 * ((j - 1) / 4);
      for (int64_t i = 0; i <= j; ++i) {
        const Kind kd = i < t ? kTile : kRow;
        if (i <= j - 1) kind[size_t(i + (j - 1) * nb)] = kd;
        if (i < j) kind[size_t(i + j * nb)] = kd;
      }
      kind[size_t(j + j * nb)] = kDiag;
    }
  } else {
    for (int64_t j = 0; j <= nb - 2; j += 2) {
      const int64_t q = (nb - 1 - j) % 4;
      for (int64_t i = j + 1; i < nb; ++i) {
        const Kind kd = i <= j + q ? kRow : kTile;
        kind[size_t(i + j * nb)] = kd;
        kind[size_t(i + (j + 1) * nb)] = kd;
      }
    }
  }
  return kind;
}

// Chunk sums of the double worker.
double tile_d(const double *x, const double *y, int64_t kc) {
  const int64_t p = kc / 2;
  double e = 0, o = 0;
  for (int64_t l = 0; l < 2 * p; l += 2) e = e + x[l] * y[l];
  for (int64_t l = 1; l < 2 * p; l += 2) o = o + x[l] * y[l];
  double s = e + o;
  if (kc % 2) s = s + x[kc - 1] * y[kc - 1];
  return s;
}
double row_d(const double *x, const double *y, int64_t kc) {
  const int64_t p = kc / 2, p2 = 2 * (p / 2);
  auto q = [&](int64_t m) { return x[2 * m] * y[2 * m] + x[2 * m + 1] * y[2 * m + 1]; };
  double a0 = 0, a1 = 0;
  for (int64_t m = 0; m < p2; m += 2) a0 = a0 + q(m);
  for (int64_t m = 1; m < p2; m += 2) a1 = a1 + q(m);
  double s = a0 + a1;
  if (p % 2) s = s + q(p - 1);
  if (kc % 2) s = s + x[kc - 1] * y[kc - 1];
  return s;
}
double diag_d(const double *x, int64_t kc) {
  const int64_t p = kc / 2;
  auto d = [&](int64_t m) { return x[2 * m] * x[2 * m] + x[2 * m + 1] * x[2 * m + 1]; };
  double s = 0;
  if (p >= 8) {
    double L[8] = {};
    const int64_t p8 = 8 * (p / 8);
    for (int64_t r = 0; r < 8; ++r)
      for (int64_t m = r; m < p8; m += 8) L[r] = L[r] + d(m);
    s = ((L[0] + L[2]) + (L[4] + L[6])) + ((L[1] + L[3]) + (L[5] + L[7]));
    for (int64_t m = p8; m < p; ++m) s = s + d(m);
  } else {
    for (int64_t m = 0; m < p; ++m) s = s + d(m);
  }
  if (kc % 2) s = s + x[kc - 1] * x[kc - 1];
  return s;
}

// Chunk sums of the single worker.
float tile_s(const float *x, const float *y, int64_t kc) {
  auto p = [&](int64_t l) { return x[l] * y[l]; };
  float s = 0;
  if (kc >= 4) {
    const int64_t k4 = 4 * (kc / 4);
    float a[4] = {};
    for (int r = 0; r < 4; ++r)
      for (int64_t l = r; l < k4; l += 4) a[r] = a[r] + p(l);
    s = (a[0] + a[2]) + (a[1] + a[3]);
    for (int64_t l = k4; l < kc; ++l) s = s + p(l);
  } else {
    for (int64_t l = 0; l < kc; ++l) s = s + p(l);
  }
  return s;
}
float row_s(const float *x, const float *y, int64_t kc) {
  const int64_t p = kc / 2;
  auto q = [&](int64_t m) { return x[2 * m] * y[2 * m] + x[2 * m + 1] * y[2 * m + 1]; };
  float s = 0;
  if (p >= 4) {
    const int64_t p4 = 4 * (p / 4);
    float a[4] = {};
    for (int r = 0; r < 4; ++r)
      for (int64_t m = r; m < p4; m += 4) a[r] = a[r] + q(m);
    s = (a[0] + a[2]) + (a[1] + a[3]);
    for (int64_t m = p4; m < p; ++m) s = s + q(m);
  } else {
    for (int64_t m = 0; m < p; ++m) s = s + q(m);
  }
  if (kc % 2) s = s + x[kc - 1] * y[kc - 1];
  return s;
}
float diag_s(const float *x, int64_t kc) {
  const int64_t p = kc / 2;
  auto d = [&](int64_t m) { return x[2 * m] * x[2 * m] + x[2 * m + 1] * x[2 * m + 1]; };
  float s = 0;
  int64_t done = 0;
  if (p >= 16) {
    float L[16] = {};
    const int64_t p16 = 16 * (p / 16);
    for (int r = 0; r < 16; ++r)
      for (int64_t m = r; m < p16; m += 16) L[r] = L[r] + d(m);
    float t[4];
    for (int i = 0; i < 4; ++i) t[i] = (L[i] + L[i + 4]) + (L[i + 8] + L[i + 12]);
    s = (t[0] + t[2]) + (t[1] + t[3]);
    done = p16;
  }
  if (p - done >= 4) {
    float b[4] = {s, 0, 0, 0};
    const int64_t g4 = 4 * ((p - done) / 4);
    for (int64_t g = 0; g < g4; ++g) b[g % 4] = b[g % 4] + d(done + g);
    s = (b[0] + b[2]) + (b[1] + b[3]);
    done += g4;
  }
  for (int64_t m = done; m < p; ++m) s = s + d(m);
  if (kc % 2) s = s + x[kc - 1] * x[kc - 1];
  return s;
}

template <class R>
void emulate_block(bool upper, bool notrans, int64_t n, int64_t k, R alpha,
                   const std::vector<R> &a, int64_t lda, R beta, std::vector<R> &c, int64_t ldc) {
  const std::vector<Kind> kind = walk(upper, n);
  for (int64_t l0 = 0; l0 < k; l0 += 72) {
    const int64_t kc = std::min<int64_t>(72, k - l0);
    std::vector<R> panel(size_t(n * 72));
    for (int64_t r = 0; r < n; ++r)
      for (int64_t l = 0; l < kc; ++l)
        panel[size_t(r * 72 + l)] =
            notrans ? a[size_t(r + (l0 + l) * lda)] : a[size_t(l0 + l + r * lda)];
    const R v = l0 == 0 ? beta : R(1);
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < n; ++i) {
        if (!in_triangle(upper, i, j)) continue;
        const R *x = &panel[size_t(i * 72)], *y = &panel[size_t(j * 72)];
        R s;
        if constexpr (std::is_same_v<R, double>)
          s = i == j && kind[size_t(i + j * n)] == kDiag ? diag_d(x, kc)
              : kind[size_t(i + j * n)] == kTile         ? tile_d(x, y, kc)
                                                         : row_d(x, y, kc);
        else
          s = i == j && kind[size_t(i + j * n)] == kDiag ? diag_s(x, kc)
              : kind[size_t(i + j * n)] == kTile         ? tile_s(x, y, kc)
                                                         : row_s(x, y, kc);
        R &e = c[size_t(i + j * ldc)];
        e = v == R(0) ? s * alpha : (e * v) + (s * alpha);
      }
  }
}

template <class R>
using Worker = void (*)(const char *, const char *, const nuo_int *, const nuo_int *, const R *,
                        const R *, const nuo_int *, const R *, R *, const nuo_int *);

template <class R>
void check_block_worker(Worker<R> worker) {
  std::mt19937 g(99);
  // n = 2 and 9 (the walks spelled out for the worker), 1, 5, 32; k with
  // chunks of odd and even length, pair counts below and above 8 and 16.
  for (int64_t n : {1, 2, 5, 9, 32})
    for (int64_t k : {1, 2, 3, 7, 15, 16, 17, 33, 34, 40, 72, 73, 150})
      for (bool upper : {true, false})
        for (bool notrans : {true, false})
          for (R beta : {R(0), R(1), R(-0.75)}) {
            const int64_t lda = (notrans ? n : k) + 1, ldc = n + 1;
            const std::vector<R> a = random_matrix<R>(lda * (notrans ? k : n), g);
            std::vector<R> c = random_matrix<R>(ldc * n, g), want = c;
            const R alpha = R(1.375);
            emulate_block<R>(upper, notrans, n, k, alpha, a, lda, beta, want, ldc);
            const nuo_int nn = n, kk = k, la = lda, lc = ldc;
            worker(upper ? "U" : "L", notrans ? "N" : "T", &nn, &kk, &alpha, a.data(), &la, &beta,
                   c.data(), &lc);
            ASSERT_EQ(std::memcmp(c.data(), want.data(), c.size() * sizeof(R)), 0)
                << "n " << n << " k " << k << " upper " << upper << " notrans " << notrans
                << " beta " << beta;
          }
}

TEST(SyrkWorkers, DoubleBlockWorkerSumsBitwise) { check_block_worker<double>(nuo_blas_dsyrk_block); }
TEST(SyrkWorkers, SingleBlockWorkerSumsBitwise) { check_block_worker<float>(nuo_blas_ssyrk_block); }

TEST(SyrkWorkers, WalkOfOrderNine) {
  // Upper: pair (7, 8) has rows 0..3 in one tile and rows 4..7 by the row
  // kernel. Lower: pair (0, 1) has rows 1..8 in two tiles, so (1, 1) is a tile.
  const std::vector<Kind> up = walk(true, 9), lo = walk(false, 9);
  for (int64_t i = 0; i < 4; ++i) EXPECT_EQ(up[size_t(i + 8 * 9)], kTile);
  for (int64_t i = 4; i < 8; ++i) EXPECT_EQ(up[size_t(i + 8 * 9)], kRow);
  EXPECT_EQ(lo[size_t(1 + 1 * 9)], kTile);
  EXPECT_EQ(lo[size_t(8 + 8 * 9)], kDiag);
}

// ---- Order-4 worker ----------------------------------------------------------------------

TEST(SyrkWorkers, OrderFourSummationOrders) {
  // Double, k = 5: ((p0 + p1) + p3) + (p2 + p4). Single, k = 6:
  // (((p0 + p1) + p3) + (p2 + p4)) + p5. Entry (1, 2) of A^T*A, beta 0.
  std::mt19937 g(5);
  {
    const std::vector<double> a = random_matrix<double>(5 * 4, g);
    auto p = [&](int l) { return a[size_t(l + 1 * 5)] * a[size_t(l + 2 * 5)]; };
    const double want = 2.5 * (((p(0) + p(1)) + p(3)) + (p(2) + p(4)));
    std::vector<double> c(16, -1.0);
    const nuo_int n = 4, k = 5, lda = 5, ldc = 4;
    const double alpha = 2.5, beta = 0.0;
    nuo_blas_dsyrk_order4("U", "T", &n, &k, &alpha, a.data(), &lda, &beta, c.data(), &ldc);
    EXPECT_EQ(std::memcmp(&c[1 + 2 * 4], &want, sizeof want), 0);
    EXPECT_EQ(c[2 + 1 * 4], -1.0);  // the other triangle
  }
  {
    const std::vector<float> a = random_matrix<float>(6 * 4, g);
    auto p = [&](int l) { return a[size_t(l + 1 * 6)] * a[size_t(l + 2 * 6)]; };
    const float want = 1.5f * ((((p(0) + p(1)) + p(3)) + (p(2) + p(4))) + p(5));
    std::vector<float> c(16, -1.0f);
    const nuo_int n = 4, k = 6, lda = 6, ldc = 4;
    const float alpha = 1.5f, beta = 0.0f;
    nuo_blas_ssyrk_order4("L", "C", &n, &k, &alpha, a.data(), &lda, &beta, c.data(), &ldc);
    EXPECT_EQ(std::memcmp(&c[2 + 1 * 4], &want, sizeof want), 0);
    EXPECT_EQ(c[1 + 2 * 4], -1.0f);
  }
}

// Every entry, every update form, both triangles and trans forms, k across
// the lane widths.
template <class R>
void check_order4(Worker<R> worker, int w) {
  std::mt19937 g(17);
  for (int64_t k : {1, 2, 3, 4, 5, 6, 9, 13, 40})
    for (bool upper : {true, false})
      for (bool notrans : {true, false})
        for (auto ab : {std::pair<R, R>{R(0.5), R(0)}, {R(-1), R(1)}, {R(0.5), R(1)},
                        {R(0.5), R(-2)}}) {
          const int64_t lda = notrans ? 5 : k + 2, ldc = 6;
          const std::vector<R> a = random_matrix<R>(lda * (notrans ? k : 4), g);
          std::vector<R> c = random_matrix<R>(ldc * 4, g), want = c;
          const R alpha = ab.first, beta = ab.second;
          for (int j = 0; j < 4; ++j)
            for (int i = 0; i <= j; ++i) {
              auto x = [&](int r, int64_t l) {
                return notrans ? a[size_t(r + l * lda)] : a[size_t(l + r * lda)];
              };
              auto p = [&](int64_t l) { return x(i, l) * x(j, l); };
              R s;
              const int64_t m = k - 1 >= w ? ((k - 1) / w) * w : 0;
              if (m > 0) {
                R lane[4] = {p(0), 0, 0, 0};
                for (int64_t l = 1; l <= m; ++l) lane[(l - 1) % w] = lane[(l - 1) % w] + p(l);
                s = w == 2 ? lane[0] + lane[1] : (lane[0] + lane[2]) + (lane[1] + lane[3]);
              } else {
                s = p(0);
              }
              for (int64_t l = m + 1; l < k; ++l) s = s + p(l);
              R &e = upper ? want[size_t(i + j * ldc)] : want[size_t(j + i * ldc)];
              e = beta == R(0) ? alpha * s : beta * e + alpha * s;
            }
          const nuo_int n = 4, kk = k, la = lda, lc = ldc;
          worker(upper ? "u" : "l", notrans ? "n" : "t", &n, &kk, &alpha, a.data(), &la, &beta,
                 c.data(), &lc);
          ASSERT_EQ(std::memcmp(c.data(), want.data(), c.size() * sizeof(R)), 0)
              << "k " << k << " upper " << upper << " notrans " << notrans << " alpha " << alpha
              << " beta " << beta;
        }
}

TEST(SyrkWorkers, OrderFourEveryForm) {
  check_order4<double>(nuo_blas_dsyrk_order4, 2);
  check_order4<float>(nuo_blas_ssyrk_order4, 4);
}

// ---- Unblocked double kernel, dot-product form ---------------------------------------------

// d(i, j) in the order of a row kind: 0 first of a pair, 1 second, 2 lone.
double kernel_dot(const double *x, const double *y, int64_t k, int kind) {
  double s = 0;
  int64_t l = 0;
  if (k >= 8) {
    double X[2] = {}, Y[2] = {}, Z[2] = {}, Wl[4][2] = {};
    for (; l + 8 <= k; l += 8)
      for (int q = 0; q < 4; ++q)
        for (int h = 0; h < 2; ++h) {
          const double t = x[l + 2 * q + h] * y[l + 2 * q + h];
          if (kind == 0)
            (q % 2 == 0 ? X : Y)[h] += t;
          else if (kind == 1)
            Z[h] += t;
          else
            Wl[q][h] += t;
        }
    if (kind == 0)
      s = (X[0] + Y[0]) + (X[1] + Y[1]);
    else if (kind == 1)
      s = Z[0] + Z[1];
    else
      s = ((Wl[0][0] + Wl[1][0]) + (Wl[2][0] + Wl[3][0])) +
          ((Wl[0][1] + Wl[1][1]) + (Wl[2][1] + Wl[3][1]));
  }
  for (; l < k; ++l) s = s + x[l] * y[l];
  return s;
}

TEST(SyrkWorkers, DoubleKernelDotFormBitwise) {
  std::mt19937 g(23);
  for (int64_t n : {1, 4, 5})
    for (int64_t k : {7, 8, 9, 17})
      for (bool upper : {true, false})
        for (double beta : {0.0, 1.0, 0.25}) {
          const int64_t lda = k + 1, ldc = n;
          const std::vector<double> a = random_matrix<double>(lda * n, g);
          std::vector<double> c = random_matrix<double>(ldc * n, g), want = c;
          const double alpha = -0.625;
          for (int64_t j = 0; j < n; ++j) {
            const int64_t lo = upper ? 0 : j, hi = upper ? j : n - 1;
            for (int64_t i = lo; i <= hi; ++i) {
              const bool lone = (i - lo) % 2 == 0 && i == hi;
              const int kind = beta == 0.0 || lone ? 2 : (i - lo) % 2;
              const double d = kernel_dot(&a[size_t(i * lda)], &a[size_t(j * lda)], k, kind);
              double &e = want[size_t(i + j * ldc)];
              e = beta == 0.0 ? d * alpha : beta * e + alpha * d;
            }
          }
          const nuo_int nn = n, kk = k, la = lda, lc = ldc;
          nuo_blas_dsyrk_kernel(upper ? "U" : "L", "T", &nn, &kk, &alpha, a.data(), &la, &beta,
                                c.data(), &lc, 1, 1);
          ASSERT_EQ(std::memcmp(c.data(), want.data(), c.size() * sizeof(double)), 0)
              << "n " << n << " k " << k << " upper " << upper << " beta " << beta;
        }
}

}  // namespace
