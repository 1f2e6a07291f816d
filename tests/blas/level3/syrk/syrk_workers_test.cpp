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
  // Entries that neither loop below writes stay kDiag. For an odd order that includes the unpaired
  // column: (0, 0) in the upper walk, (nb-1, nb-1) in the lower. With nb = 1 no loop runs and the
  // single element is kDiag.
  std::vector<Kind> kind(size_t(nb * nb), kDiag);
  if (upper) {
    // The upper walk takes column pairs (j-1, j) from the right. For nb = 9 the pairs are (7, 8),
    // (5, 6), (3, 4) and (1, 2), which leaves column 0 alone.
    for (int64_t j = nb - 1; j >= 1; j -= 2) {
      // Rows above t go through tiles of four and the rest through the row kernel. For j = 6, t =
      // 4*(5/4) = 4, so rows 0..3 are tiles and rows 4 and 5 are not.
      const int64_t t = 4 * ((j - 1) / 4);
      for (int64_t i = 0; i <= j; ++i) {
        const Kind kd = i < t ? kTile : kRow;
        // This bound includes the diagonal of the left column. Since t <= j-1, element (j-1, j-1)
        // is always kRow, whereas (j, j) of the right column keeps the diagonal kernel.
        if (i <= j - 1) kind[size_t(i + (j - 1) * nb)] = kd;
        if (i < j) kind[size_t(i + j * nb)] = kd;
      }
      kind[size_t(j + j * nb)] = kDiag;
    }
  } else {
    for (int64_t j = 0; j <= nb - 2; j += 2) {
      // The lower walk puts the q leftover rows first, directly below j, and tiles the rest down
      // to the bottom edge. For nb = 9 and j = 2, q = 6 % 4 = 2: rows 3 and 4 are kRow, rows 5..8
      // are kTile.
      const int64_t q = (nb - 1 - j) % 4;
      for (int64_t i = j + 1; i < nb; ++i) {
        const Kind kd = i <= j + q ? kRow : kTile;
        // Starting at i = j+1 leaves (j, j) as kDiag, but (j+1, j+1) takes the kind of its row:
        // kTile when q is 0, otherwise kRow.
        kind[size_t(i + j * nb)] = kd;
        kind[size_t(i + (j + 1) * nb)] = kd;
      }
    }
  }
  return kind;
}

// Chunk sums of the double worker.
double tile_d(const double *x, const double *y, int64_t kc) {
  // Two lanes hold the even and the odd products, and a last odd product is added after they are
  // joined. For kc = 5 this is ((p0 + p2) + (p1 + p3)) + p4. Rounded addition is not associative,
  // so regrouping can change the last bits and fail the comparison.
  const int64_t p = kc / 2;
  double e = 0, o = 0;
  for (int64_t l = 0; l < 2 * p; l += 2) e = e + x[l] * y[l];
  for (int64_t l = 1; l < 2 * p; l += 2) o = o + x[l] * y[l];
  double s = e + o;
  if (kc % 2) s = s + x[kc - 1] * y[kc - 1];
  return s;
}
double row_d(const double *x, const double *y, int64_t kc) {
  // The unit here is a pair of products, added together before it enters a lane. For kc = 7 there
  // are p = 3 pairs and p2 = 2, so the sum is ((q0 + q1) + q2) + x[6]*y[6].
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
  // Eight lanes start at eight pairs, that is sixteen products; shorter chunks add their pairs one
  // after another. With kc = 34, p = 17 and p8 = 16: each lane gets two pairs and pair 16 is added
  // after the fold.
  if (p >= 8) {
    double L[8] = {};
    const int64_t p8 = 8 * (p / 8);
    for (int64_t r = 0; r < 8; ++r)
      for (int64_t m = r; m < p8; m += 8) L[r] = L[r] + d(m);
    // The even lanes are joined first, then the odd lanes, then the two halves. The brackets are
    // part of the expected result.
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
    // Four lanes by l mod 4 cover the first k4 products, and the rest are added singly. For kc =
    // 7, k4 = 4, so products 4, 5 and 6 follow the fold one at a time.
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
  // This uses the lane scheme of tile_s on pairs instead of single products. For kc = 15 there are
  // p = 7 pairs: four fill the lanes, pairs 4 to 6 follow singly, and product 14 comes last.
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
  // `done` counts the pairs already summed, so each later stage resumes where the previous one
  // stopped. For kc = 72, p = 36: the sixteen lanes take 32 pairs, the four lanes take the last 4,
  // and the single-pair loop has nothing left.
  int64_t done = 0;
  if (p >= 16) {
    float L[16] = {};
    const int64_t p16 = 16 * (p / 16);
    for (int r = 0; r < 16; ++r)
      for (int64_t m = r; m < p16; m += 16) L[r] = L[r] + d(m);
    float t[4];
    // The sixteen lanes first shrink to four by joining lanes whose indices agree mod 4, then
    // those four fold as in the other single sums.
    for (int i = 0; i < 4; ++i) t[i] = (L[i] + L[i + 4]) + (L[i + 8] + L[i + 12]);
    s = (t[0] + t[2]) + (t[1] + t[3]);
    done = p16;
  }
  if (p - done >= 4) {
    // The running sum enters lane 0 and is not added afterwards, so with four pairs left the
    // result is ((s + d0) + d2) + (d1 + d3). If the sixteen-lane stage was skipped, s is still
    // zero here.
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

// Computes the expected C element by element: walk picks the kernel for each position, and the
// matching chunk sum is scaled by alpha and added to C. The order n must stay below 33, the limit
// of walk.
template <class R>
void emulate_block(bool upper, bool notrans, int64_t n, int64_t k, R alpha,
                   const std::vector<R> &a, int64_t lda, R beta, std::vector<R> &c, int64_t ldc) {
  const std::vector<Kind> kind = walk(upper, n);
  // Each chunk of at most 72 is summed from zero, scaled and added to C before the next one
  // starts. For k = 150 the chunks are 72, 72 and 6. Since each update of C rounds, the chunk
  // length affects the bits.
  for (int64_t l0 = 0; l0 < k; l0 += 72) {
    const int64_t kc = std::min<int64_t>(72, k - l0);
    // Each row of op(A) is copied to a contiguous run with stride 72, so the sum functions need
    // not know about trans or lda. In a short last chunk the rest of the run stays zero and is not
    // read, because kc limits the sums.
    std::vector<R> panel(size_t(n * 72));
    for (int64_t r = 0; r < n; ++r)
      for (int64_t l = 0; l < kc; ++l)
        panel[size_t(r * 72 + l)] =
            notrans ? a[size_t(r + (l0 + l) * lda)] : a[size_t(l0 + l + r * lda)];
    // Beta applies once, with the first chunk. Later chunks use 1, otherwise the contributions
    // already added would be scaled again.
    const R v = l0 == 0 ? beta : R(1);
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < n; ++i) {
        if (!in_triangle(upper, i, j)) continue;
        const R *x = &panel[size_t(i * 72)], *y = &panel[size_t(j * 72)];
        R s;
        // A diagonal element may be of any of the three kinds, and each rounds differently, so i
        // == j alone does not select the diagonal sum. The compile-time branch is needed because
        // the sum functions take pointers to one fixed type, and the untaken call would not
        // compile.
        if constexpr (std::is_same_v<R, double>)
          s = i == j && kind[size_t(i + j * n)] == kDiag ? diag_d(x, kc)
              : kind[size_t(i + j * n)] == kTile         ? tile_d(x, y, kc)
                                                         : row_d(x, y, kc);
        else
          s = i == j && kind[size_t(i + j * n)] == kDiag ? diag_s(x, kc)
              : kind[size_t(i + j * n)] == kTile         ? tile_s(x, y, kc)
                                                         : row_s(x, y, kc);
        R &e = c[size_t(i + j * ldc)];
        // With a zero factor the old value of C is not read, so whatever it held cannot reach the
        // result.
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
            // Both leading dimensions are one larger than needed. This leaves a spare row in A and
            // C, so code that steps by the order instead of the leading dimension reads or writes
            // the wrong elements.
            const int64_t lda = (notrans ? n : k) + 1, ldc = n + 1;
            const std::vector<R> a = random_matrix<R>(lda * (notrans ? k : n), g);
            // `want` starts as a copy of C and the emulation changes just the chosen triangle.
            // Comparing the whole buffers therefore also checks that the other triangle and the
            // spare row are untouched.
            std::vector<R> c = random_matrix<R>(ldc * n, g), want = c;
            const R alpha = R(1.375);
            emulate_block<R>(upper, notrans, n, k, alpha, a, lda, beta, want, ldc);
            // The worker reads its sizes through nuo_int pointers, so the int64_t loop values are
            // first copied into named variables whose address can be passed.
            const nuo_int nn = n, kk = k, la = lda, lc = ldc;
            worker(upper ? "U" : "L", notrans ? "N" : "T", &nn, &kk, &alpha, a.data(), &la, &beta,
                   c.data(), &lc);
            // A byte comparison is stricter than ==, since it also tells +0 from -0. ASSERT
            // returns from this function at the first mismatch, which is why the function must
            // return void.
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
  // Order nine is odd, so column 8 has no partner in the lower walk and its one element stays with
  // the diagonal kernel.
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
    // Lane 0 starts from p0 and the later terms alternate between two lanes: p1 and p3 go to lane
    // 0, p2 and p4 to lane 1.
    const double want = 2.5 * (((p(0) + p(1)) + p(3)) + (p(2) + p(4)));
    // C starts at -1 so that a beta of zero which still used the old value would show up, and so
    // that the untouched triangle can be recognised below.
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
    // With four lanes, p1 joins p0 in lane 0 while p2, p3 and p4 fill lanes 1, 2 and 3. The fold
    // (0 + 2) + (1 + 3) gives the brackets shown, and p5 is left for the tail.
    const float want = 1.5f * ((((p(0) + p(1)) + p(3)) + (p(2) + p(4))) + p(5));
    std::vector<float> c(16, -1.0f);
    const nuo_int n = 4, k = 6, lda = 6, ldc = 4;
    const float alpha = 1.5f, beta = 0.0f;
    // On real data "C" means the same as "T". The lower triangle is written this time, so the
    // entry to check is (2, 1) and its mirror (1, 2) must keep -1.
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
          // One pass over i <= j serves both triangles. The products commute, so entry (j, i) has
          // exactly the same sum as (i, j), and only the place where it is stored differs.
          for (int j = 0; j < 4; ++j)
            for (int i = 0; i <= j; ++i) {
              auto x = [&](int r, int64_t l) {
                return notrans ? a[size_t(r + l * lda)] : a[size_t(l + r * lda)];
              };
              auto p = [&](int64_t l) { return x(i, l) * x(j, l); };
              R s;
              // m is how many terms after p(0) go through the lanes, rounded down to whole groups
              // of w. With w = 4, k = 6 gives m = 4 and leaves p(5), while k = 4 gives m = 0 and a
              // plain sequential sum.
              const int64_t m = k - 1 >= w ? ((k - 1) / w) * w : 0;
              if (m > 0) {
                // Lane 0 is seeded with p(0), so the lane index is (l - 1) % w and not l % w. For
                // w = 2 the last two entries stay unused.
                R lane[4] = {p(0), 0, 0, 0};
                for (int64_t l = 1; l <= m; ++l) lane[(l - 1) % w] = lane[(l - 1) % w] + p(l);
                s = w == 2 ? lane[0] + lane[1] : (lane[0] + lane[2]) + (lane[1] + lane[3]);
              } else {
                // The sum starts from the first product itself, so k must be at least 1.
                s = p(0);
              }
              for (int64_t l = m + 1; l < k; ++l) s = s + p(l);
              R &e = upper ? want[size_t(i + j * ldc)] : want[size_t(j + i * ldc)];
              // One formula covers all the update forms because multiplying by 1 or -1 is exact. A
              // worker that simply adds or subtracts in those cases gives the same bits.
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
  // Below eight terms all three kinds reduce to the sequential loop at the end. From eight on, the
  // kinds differ in how many partial sums they keep: four, two or eight.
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
    // For k = 8, kind 0 gives ((t0 + t4) + (t2 + t6)) + ((t1 + t5) + (t3 + t7)), while kind 1 adds
    // t0, t2, t4, t6 in sequence and then the odd terms likewise. Both hold the same products but
    // can round differently.
    if (kind == 0)
      s = (X[0] + Y[0]) + (X[1] + Y[1]);
    else if (kind == 1)
      s = Z[0] + Z[1];
    else
      s = ((Wl[0][0] + Wl[1][0]) + (Wl[2][0] + Wl[3][0])) +
          ((Wl[0][1] + Wl[1][1]) + (Wl[2][1] + Wl[3][1]));
  }
  // `l` carries on from the blocks, so for k = 17 this adds just term 16.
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
              // Rows pair up from the first row of the triangle in this column, not from row 0 of
              // the matrix. For n = 5, upper, column 4 has pairs (0, 1) and (2, 3), and row 4 is
              // lone.
              const bool lone = (i - lo) % 2 == 0 && i == hi;
              // With beta zero every row uses the eight-sum order, paired or not. The pair orders
              // apply to the accumulating forms.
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

// ---- Hermitian block workers ------------------------------------------------------------

template <class R>
struct Cz {
  // The two parts are kept as plain numbers so that each rounding step is written out.
  // check_complex_kernel also views matrix elements through this type, so it must remain exactly
  // two values with the real part first.
  R re, im;
};
template <class R>
Cz<R> add(Cz<R> a, Cz<R> b) {
  return {a.re + b.re, a.im + b.im};
}

// Emulation of one Hermitian worker on an order small enough for one
// diagonal block (no rectangle): beta pass, then per chunk of 48 the sums.
template <class R, class T>
void emulate_herk(bool single, bool upper, bool form_c, int64_t n, int64_t k, R alpha,
                  const std::vector<T> &a, int64_t lda, R beta, std::vector<T> &c, int64_t ldc) {
  auto A = [&](int64_t i, int64_t l) { return a[size_t(i + l * lda)]; };
  // Beta is applied in a pass of its own before any sums, unlike in emulate_block. Beta 1 leaves C
  // as it is, and beta 0 stores zeros without reading the old value.
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < n; ++i) {
      if (!in_triangle(upper, i, j) || beta == R(1)) continue;
      T &e = c[size_t(i + j * ldc)];
      if (beta == R(0))
        e = T{0, 0};
      else
        e = T{beta * e.real, i == j ? R(0) : beta * e.imag};
    }
  // Chunks hold at most 48 terms and each is added to C on its own: k = 57 splits into 48 and 9, k
  // = 100 into 48, 48 and 4.
  for (int64_t l0 = 0; l0 < k; l0 += 48) {
    const int64_t l1 = std::min<int64_t>(k, l0 + 48), len = l1 - l0;
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = 0; i < n; ++i) {
        if (!in_triangle(upper, i, j)) continue;
        // term x*conj(y), x the unconjugated factor.
        auto term = [&](int64_t l) {
          // A holds the elements as stored, so the two forms pick different factors:
          // A(i,l)*conj(A(j,l)) for form N and conj(A(l,i))*A(l,j) for form C. On the diagonal x
          // equals y and the imaginary part cancels exactly.
          const T x = form_c ? A(l, j) : A(i, l), y = form_c ? A(l, i) : A(j, l);
          return Cz<R>{x.real * y.real + x.imag * y.imag, x.imag * y.real - x.real * y.imag};
        };
        Cz<R> d{0, 0};
        // In both precisions the upper form C has summation orders of its own, with the diagonal
        // apart from the other elements. The remaining three combinations share one order per
        // precision.
        if (single && !(form_c && upper)) {
          int64_t l = l0;
          if (len >= 8) {
            Cz<R> E{0, 0}, O{0, 0};
            for (; l + 8 <= l1; l += 8) {
              for (int o = 0; o < 8; o += 2) E = add(E, term(l + o));
              for (int o = 1; o < 8; o += 2) O = add(O, term(l + o));
            }
            d = add(E, O);
          }
          if (l1 - l >= 2) {
            // The sum of the eight-term blocks goes on in the even lane. For 10 terms, d holds
            // terms 0..7, then E = d + t8 and O = t9, and the two are joined again.
            Cz<R> E = d, O{0, 0};
            for (; l + 1 < l1; l += 2) E = add(E, term(l)), O = add(O, term(l + 1));
            d = add(E, O);
          }
          if (l < l1) d = add(d, term(l));
        } else if (single) {
          if (i != j) {
            int64_t l = l0;
            if (len >= 4) {
              // Four lanes by position mod 4, with real and imaginary parts in separate arrays.
              // Fewer than four terms are added one by one from zero.
              R lr[4] = {}, li[4] = {};
              for (; l + 4 <= l1; l += 4)
                for (int t = 0; t < 4; ++t) lr[t] += term(l + t).re, li[t] += term(l + t).im;
              d = {(lr[0] + lr[2]) + (lr[1] + lr[3]), (li[0] + li[2]) + (li[1] + li[3])};
            }
            for (; l < l1; ++l) d = add(d, term(l));
          } else {
            int64_t l = l0;
            if (len >= 8) {
              // P and Q take alternate groups of four real parts and are joined lane by lane
              // before the fold. The imaginary part of d is never touched and stays zero.
              R P[4] = {}, Q[4] = {};
              for (; l + 8 <= l1; l += 8)
                for (int t = 0; t < 4; ++t) P[t] += term(l + t).re, Q[t] += term(l + 4 + t).re;
              R r[4];
              for (int t = 0; t < 4; ++t) r[t] = P[t] + Q[t];
              d.re = (r[0] + r[2]) + (r[1] + r[3]);
            }
            for (; l < l1; ++l) d.re = d.re + term(l).re;
          }
        } else if (!(form_c && upper)) {
          for (int64_t l = l0; l < l1; ++l) d = add(d, term(l));
        } else if (i != j) {
          // A single term is taken as it is, because adding it to a zero start would turn -0 into
          // +0. k = 1 and the second chunk of k = 49 take this path.
          if (len == 1) {
            d = term(l0);
          } else {
            Cz<R> lane0{0, 0}, lane1{0, 0};
            int64_t l = l0;
            for (; l + 2 <= l1; l += 2) lane0 = add(lane0, term(l)), lane1 = add(lane1, term(l + 1));
            d = add(lane0, lane1);
            if (l < l1) d = add(d, term(l));
          }
        } else {
          R s = 0;
          int64_t l = l0;
          if (len >= 8) {
            // Eight real sums cover whole blocks of eight, then remaining pairs use two sums with
            // p0 continuing from s, and a lone last term is added at the end. For 9 terms the pair
            // step is skipped.
            R w[4][2] = {};
            for (; l + 8 <= l1; l += 8)
              for (int q = 0; q < 4; ++q)
                w[q][0] += term(l + 2 * q).re, w[q][1] += term(l + 2 * q + 1).re;
            s = ((w[0][0] + w[1][0]) + (w[2][0] + w[3][0])) +
                ((w[0][1] + w[1][1]) + (w[2][1] + w[3][1]));
          }
          if (l1 - l >= 2) {
            R p0 = s, p1 = 0;
            for (; l + 2 <= l1; l += 2) p0 += term(l).re, p1 += term(l + 1).re;
            s = p0 + p1;
          }
          if (l < l1) s = s + term(l).re;
          d.re = s;
        }
        T &e = c[size_t(i + j * ldc)];
        // The diagonal's imaginary part is set to +0 on each chunk, so a random one in the input C
        // disappears even when beta is 1 and the first pass left it there.
        if (i == j)
          e = T{e.real + alpha * d.re, R(0)};
        else
          e = T{e.real + alpha * d.re, e.imag + alpha * d.im};
      }
  }
}

template <class R, class T>
void check_herk(void (*worker)(const char *, const char *, const nuo_int *, const nuo_int *,
                               const R *, const T *, const nuo_int *, const R *, T *,
                               const nuo_int *),
                bool single, int64_t width) {
  std::mt19937 g(41);
  // `width` is the largest order tested, because the emulation covers one diagonal block and no
  // rectangle. The casts give all list items one type, which the braced list needs.
  for (int64_t n : {int64_t(1), int64_t(2), width - 1, width})
    for (int64_t k : {1, 2, 3, 7, 8, 9, 10, 48, 49, 57, 100})
      for (bool upper : {true, false})
        for (bool form_c : {true, false})
          for (R beta : {R(0), R(1), R(-0.75)}) {
            const int64_t lda = (form_c ? k : n) + 1, ldc = n + 1;
            const std::vector<T> a = random_matrix<T>(lda * (form_c ? n : k), g);
            std::vector<T> c = random_matrix<T>(ldc * n, g), want = c;
            const R alpha = R(1.375);
            emulate_herk<R, T>(single, upper, form_c, n, k, alpha, a, lda, beta, want, ldc);
            const nuo_int nn = n, kk = k, la = lda, lc = ldc;
            // Mixed upper and lower case letters check that the worker accepts both.
            worker(upper ? "u" : "L", form_c ? "c" : "N", &nn, &kk, &alpha, a.data(), &la, &beta,
                   c.data(), &lc);
            ASSERT_EQ(std::memcmp(c.data(), want.data(), c.size() * sizeof(T)), 0)
                << "n " << n << " k " << k << " upper " << upper << " form C " << form_c
                << " beta " << beta;
          }
}

TEST(SyrkWorkers, HermitianBlockSumsBitwise) {
  check_herk<float, nuo_complex8>(nuo_blas_cherk_block, true, 16);
  check_herk<double, nuo_complex16>(nuo_blas_zherk_block, false, 8);
}

// ---- Complex symmetric kernels, dot-product form -----------------------------------------

template <class R>
Cz<R> mul(Cz<R> x, Cz<R> y) {
  // The textbook formula is written out: each part is two rounded products and one rounded sum or
  // difference, with no special handling of NaN or infinity.
  return {x.re * y.re - x.im * y.im, x.re * y.im + x.im * y.re};
}

// Single: pair rows two lanes over blocks of four; lone rows two lanes over
// blocks of eight, then (s, 0) over the remaining pairs, then a last term.
// Double: pair rows one running sum; lone rows four sums by l mod 4.
template <class R>
Cz<R> complex_dot(bool single, bool lone, const Cz<R> *x, const Cz<R> *y, int64_t k) {
  auto p = [&](int64_t l) { return mul(x[l], y[l]); };
  Cz<R> s{0, 0};
  int64_t l = 0;
  // For k = 7 a paired row gives s = (p0 + p2) + (p1 + p3), then p4, p5 and p6 are added singly. A
  // lone row with the same k goes through the pair loop below instead.
  if (single && !lone) {
    if (k >= 4) {
      Cz<R> v0{0, 0}, v1{0, 0};
      for (; l + 4 <= k; l += 4) {
        v0 = add(v0, p(l)), v1 = add(v1, p(l + 1));
        v0 = add(v0, p(l + 2)), v1 = add(v1, p(l + 3));
      }
      s = add(v0, v1);
    }
  } else if (single) {
    if (k >= 8) {
      Cz<R> v0{0, 0}, v1{0, 0};
      for (; l + 8 <= k; l += 8)
        for (int q = 0; q < 8; q += 2) v0 = add(p(l + q), v0), v1 = add(p(l + q + 1), v1);
      s = add(v0, v1);
    }
    if (k - l >= 2) {
      // The even lane continues from s. For k = 10, v0 = s + p8 and v1 = p9; for k = 3 there is no
      // block, so the result is (p0 + p1) + p2.
      Cz<R> v0 = s, v1{0, 0};
      for (; l + 2 <= k; l += 2) v0 = add(v0, p(l)), v1 = add(v1, p(l + 1));
      s = add(v0, v1);
    }
  } else if (lone && k >= 4) {
    Cz<R> q[4] = {};
    for (; l + 4 <= k; l += 4)
      for (int t = 0; t < 4; ++t) q[t] = add(q[t], p(l + t));
    // These four sums are joined from left to right, not as (0 + 2) + (1 + 3) like the four-lane
    // folds above. Paired double rows skip this branch and use the final loop alone.
    s = add(add(add(q[0], q[1]), q[2]), q[3]);
  }
  for (; l < k; ++l) s = add(s, p(l));
  return s;
}

template <class R, class T>
void check_complex_kernel(void (*kernel)(const char *, const char *, const nuo_int *,
                                         const nuo_int *, const T *, const T *, const nuo_int *,
                                         const T *, T *, const nuo_int *, int64_t, int64_t),
                          bool single) {
  std::mt19937 g(43);
  for (int64_t n : {1, 4, 5})
    for (int64_t k : {1, 3, 4, 5, 7, 8, 9, 10, 19})
      for (bool upper : {true, false})
        for (int b = 0; b < 3; ++b) {
          const Cz<R> beta = b == 0 ? Cz<R>{0, 0} : b == 1 ? Cz<R>{1, 0} : Cz<R>{0.5, -0.25};
          const Cz<R> alpha{R(-0.625), R(0.375)};
          const int64_t lda = k + 1, ldc = n;
          const std::vector<T> a = random_matrix<T>(lda * n, g);
          std::vector<T> c = random_matrix<T>(ldc * n, g), want = c;
          // The elements are viewed as Cz values to feed complex_dot, which relies on T storing
          // its real part and then its imaginary part, both of type R, with nothing between.
          const Cz<R> *ac = reinterpret_cast<const Cz<R> *>(a.data());
          for (int64_t j = 0; j < n; ++j) {
            const int64_t lo = upper ? 0 : j, hi = upper ? j : n - 1;
            for (int64_t i = lo; i <= hi; ++i) {
              // Rows pair up as in the real double test, but here a zero beta does not change the
              // summation order, so `lone` alone decides.
              const bool lone = (i - lo) % 2 == 0 && i == hi;
              const Cz<R> d = complex_dot<R>(single, lone, ac + i * lda, ac + j * lda, k);
              Cz<R> &e = *reinterpret_cast<Cz<R> *>(&want[size_t(i + j * ldc)]);
              // C is not read when beta is zero. In all three forms alpha multiplies the finished
              // sum, not the single terms.
              if (b == 0)
                e = mul(alpha, d);
              else if (b == 1)  // (1, 0) adds without multiplying C
                e = add(e, mul(alpha, d));
              else
                e = add(mul(beta, e), mul(alpha, d));
            }
          }
          const nuo_int nn = n, kk = k, la = lda, lc = ldc;
          const T al{alpha.re, alpha.im}, be{beta.re, beta.im};
          kernel(upper ? "U" : "L", "t", &nn, &kk, &al, a.data(), &la, &be, c.data(), &lc, 1, 1);
          ASSERT_EQ(std::memcmp(c.data(), want.data(), c.size() * sizeof(T)), 0)
              << "n " << n << " k " << k << " upper " << upper << " beta " << b;
        }
}

TEST(SyrkWorkers, ComplexKernelDotFormBitwise) {
  check_complex_kernel<float, nuo_complex8>(nuo_blas_csyrk_kernel, true);
  check_complex_kernel<double, nuo_complex16>(nuo_blas_zsyrk_kernel, false);
}

}  // namespace
