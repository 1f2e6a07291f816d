// Bit-exact checks of the operation orders the routines promise, against plain
// scalar emulations: dsymv's lane sums and term orders, the rank-2 summation
// forms (independent of where A sits relative to a 16-byte boundary), and the
// Hermitian rank-2 diagonal, which both increment paths compute alike.
#include <gtest/gtest.h>

#include <algorithm>

#include "blas/level2/l2_test_util.h"
#include "blas/level2/level2.h"
#include "service/test_hooks.h"

using namespace l2t;

namespace {

// dsymv with unit strides, emulated: groups of four columns, the rows outside
// a group in two lanes (lane 0 seeded), single columns in four lanes over
// steps of eight rows.
std::vector<double> dsymv_emulated(bool upper, int64_t n, double al, const std::vector<double> &a,
                                   int64_t lda, const std::vector<double> &x, std::vector<double> y) {
  auto A = [&](int64_t i, int64_t j) { return a[i + j * lda]; };
  // Only full groups of four go through the block path: with n = 11, g = 8 and columns 8 to 10 are
  // taken singly.
  const int64_t g = n - n % 4;
  // Order in which a row outside the group adds the four column terms. Rounding depends on it, so
  // the upper case adds columns 2, 3, 0, 1 and the lower case 0, 1, 2, 3.
  const int ord_up[4] = {2, 3, 0, 1}, ord_lo[4] = {0, 1, 2, 3};
  // Does both halves of the symmetric product for rows i0 to i1 - 1: y[i] gains the four column
  // terms, and s[k] gathers A(i, j + k) * x[i] on top of the seed the caller put there.
  auto rows_outside = [&](int64_t j, int64_t i0, int64_t i1, const int *ord, const double *t, double *s) {
    double l0[4], l1[4];
    for (int k = 0; k < 4; ++k) l0[k] = s[k], l1[k] = 0;
    // End of the rows that go through the lanes in pairs. Five rows from i0 = 0 give vend = 4, so
    // row 4 is added to s by itself after the lanes are joined.
    const int64_t r = i1 - i0, vend = i0 + (r >= 2 ? r / 2 * 2 : 0);
    for (int64_t i = i0; i < i1; ++i) {
      for (int q = 0; q < 4; ++q) y[i] = y[i] + t[ord[q]] * A(i, j + ord[q]);
      for (int k = 0; k < 4; ++k) {
        if (i < vend)
          ((i - i0) % 2 == 0 ? l0[k] : l1[k]) += A(i, j + k) * x[i];
        else
          s[k] = s[k] + A(i, j + k) * x[i];
      }
      // The lanes are joined right after the last paired row, before a leftover row is added. With
      // fewer than two rows vend equals i0, this never fires, and s keeps its seed.
      if (i + 1 == vend)
        for (int k = 0; k < 4; ++k) s[k] = l0[k] + l1[k];
    }
  };
  // Counterpart of rows_outside for one column: it updates y over the rows and returns the dot
  // product. Under eight rows the lanes stay unused and s is a plain running sum.
  auto single_sum = [&](int64_t j, int64_t i0, int64_t i1, double t) {
    double c[4] = {0, 0, 0, 0}, s = 0;
    const int64_t r = i1 - i0, vend = i0 + (r >= 8 ? r / 8 * 8 : 0);
    for (int64_t i = i0; i < i1; ++i) {
      y[i] = y[i] + t * A(i, j);
      if (i < vend)
        c[(i - i0) % 4] += A(i, j) * x[i];
      else
        s = s + A(i, j) * x[i];
      // Lanes 0 and 2 are added first, then 1 and 3. Adding them left to right could round
      // differently and break the bit comparison.
      if (i + 1 == vend) s = (c[0] + c[2]) + (c[1] + c[3]);
    }
    return s;
  };
  for (int64_t j = 0; j < g; j += 4) {
    double t[4], s[4];
    for (int k = 0; k < 4; ++k) t[k] = al * x[j + k];
    if (upper) {
      // The products inside the group's own triangle seed s before the rows above it are visited,
      // so they enter lane 0 first.
      s[0] = 0;
      s[1] = A(j, j + 1) * x[j];
      s[2] = A(j, j + 2) * x[j] + A(j + 1, j + 2) * x[j + 1];
      s[3] = (A(j, j + 3) * x[j] + A(j + 1, j + 3) * x[j + 1]) + A(j + 2, j + 3) * x[j + 2];
      rows_outside(j, 0, j, ord_up, t, s);
      // Each row of the diagonal block takes the terms to the right of its diagonal, then the
      // diagonal, and the gathered sum last.
      for (int k = 0; k < 4; ++k) {
        double v = y[j + k];
        for (int m = k + 1; m < 4; ++m) v = v + t[m] * A(j + k, j + m);
        v = v + t[k] * A(j + k, j + k);
        y[j + k] = v + al * s[k];
      }
    } else {
      // In the lower case the block's own terms reach y before rows_outside runs, and the gathered
      // sums follow afterwards.
      for (int k = 0; k < 4; ++k) {
        double v = y[j + k];
        for (int m = 0; m < k; ++m) v = v + t[m] * A(j + k, j + m);
        y[j + k] = v + t[k] * A(j + k, j + k);
      }
      s[0] = (A(j + 1, j) * x[j + 1] + A(j + 2, j) * x[j + 2]) + A(j + 3, j) * x[j + 3];
      s[1] = A(j + 2, j + 1) * x[j + 2] + A(j + 3, j + 1) * x[j + 3];
      s[2] = A(j + 3, j + 2) * x[j + 3];
      s[3] = 0;
      rows_outside(j, j + 4, n, ord_lo, t, s);
      for (int k = 0; k < 4; ++k) y[j + k] = y[j + k] + al * s[k];
    }
  }
  // Leftover columns. In the lower case at most two rows lie below such a column, so only the
  // upper case, for example column 8 of n = 9, fills the eight-row lanes of single_sum.
  for (int64_t j = g; j < n; ++j) {
    const double t = al * x[j];
    if (upper) {
      const double s = single_sum(j, 0, j, t);
      y[j] = (y[j] + t * A(j, j)) + al * s;
    } else {
      y[j] = y[j] + t * A(j, j);
      const double s = single_sum(j, j + 1, n, t);
      y[j] = y[j] + al * s;
    }
  }
  return y;
}

TEST(Order, DsymvUnitStrideFollowsItsLanesAndTermOrders) {
  for (bool upper : {true, false})
    for (int64_t n : {4, 5, 7, 8, 9, 11, 13, 22, 27}) {
      const int64_t lda = n + 1;
      auto a = random_vec<double>(lda * n, static_cast<uint32_t>(n));
      auto x = random_vec<double>(n, 77);
      auto y = random_vec<double>(n, 78);
      // The emulation has no beta, so beta must stay 1 here for the two to agree.
      const double al = 0.8125, be = 1.0;
      const auto want = dsymv_emulated(upper, n, al, a, lda, x, y);
      const nuo_int nn = n, ll = lda, one = 1;
      nuo_blas_dsymv_internal(upper ? "U" : "L", &nn, &al, a.data(), &ll, x.data(), &one, &be, y.data(), &one,
                              1);
      for (int64_t k = 0; k < n; ++k)
        ASSERT_TRUE(same_bits(y[k], want[k])) << (upper ? "U" : "L") << " n " << n << " k " << k;
    }
}

// Rank-2 summation forms: (x*t1 + y*t2) + A on shared pair rows and strided
// paths, (A + x*t1) + y*t2 for a lone column and the pair's extra element;
// the result does not depend on where A sits relative to a 16-byte boundary.
TEST(Order, Dsyr2FormsAndAlignmentIndependence) {
  NuoTestHooksReset reset;
  // Odd n gives three pairs and one last column, which has its own rule in each triangle. The
  // larger lda leaves two padding rows per column.
  const int64_t n = 7, lda = 9;
  auto a = random_vec<double>(lda * n, 90);
  auto x = random_vec<double>(n, 91);
  auto y = random_vec<double>(n, 92);
  x[2] = y[2] = 0;  // columns 3 and 4 form a pair with one column inactive
  const double al = 0.6875;
  for (int mode : {1, 0})
    for (bool upper : {true, false}) {
      nuo_test_force_mode_query(1, mode);
      // Emulation.
      auto want = a;
      auto W = [&](int64_t i, int64_t j) -> double & { return want[i + j * lda]; };
      // A column counts as inactive only when both x[j] and y[j] are zero.
      auto on = [&](int64_t j) { return !(x[j] == 0 && y[j] == 0); };
      auto lone = [&](int64_t j) {
        const double t1 = y[j] * al, t2 = x[j] * al;
        const int64_t r0 = upper ? 0 : j, r1 = upper ? j + 1 : n;
        for (int64_t i = r0; i < r1; ++i) W(i, j) = (W(i, j) + x[i] * t1) + y[i] * t2;
      };
      for (int64_t j = 0; j + 1 < n; j += 2) {
        if (on(j) && on(j + 1)) {
          // Rows stored in both columns of the pair: for j = 0, row 0 in the upper case and rows 1
          // to 6 in the lower.
          const int64_t r0 = upper ? 0 : j + 1, r1 = upper ? j + 1 : n;
          for (int64_t c : {j, j + 1}) {
            const double t1 = y[c] * al, t2 = x[c] * al;
            for (int64_t i = r0; i < r1; ++i) W(i, c) = (x[i] * t1 + y[i] * t2) + W(i, c);
          }
          // The one element outside the shared rows is a diagonal one: (j + 1, j + 1) in the upper
          // case, (j, j) in the lower.
          const int64_t c = upper ? j + 1 : j;
          const double t1 = y[c] * al, t2 = x[c] * al;
          W(c, c) = (x[c] * t1 + W(c, c)) + y[c] * t2;
        } else {
          if (on(j)) lone(j);
          if (on(j + 1)) lone(j + 1);
        }
      }
      // In the upper case the last column is a full lone column. In the lower case only its
      // diagonal is left, where both terms are equal and become one doubled product whose grouping
      // depends on the mode.
      if (upper)
        lone(n - 1);
      else
        W(n - 1, n - 1) = W(n - 1, n - 1) + (mode == 1 ? ((2.0 * al) * x[n - 1]) * y[n - 1]
                                                       : ((2.0 * x[n - 1]) * y[n - 1]) * al);
      // One double is 8 bytes, so the two offsets put A at different places relative to a 16-byte
      // boundary.
      for (int off : {0, 1}) {
        std::vector<double> buf(a.size() + 1);
        std::copy(a.begin(), a.end(), buf.begin() + off);
        const nuo_int nn = n, ll = lda, one = 1;
        nuo_blas_dsyr2_internal(upper ? "U" : "L", &nn, &al, x.data(), &one, y.data(), &one, buf.data() + off,
                                &ll, 1);
        // The whole square is compared. The other triangle of want still holds the values of a, so
        // a stray write there fails too.
        for (int64_t j = 0; j < n; ++j)
          for (int64_t i = 0; i < n; ++i)
            ASSERT_TRUE(same_bits(buf[off + i + j * lda], W(i, j)))
                << "mode " << mode << (upper ? " U" : " L") << " off " << off << " (" << i << "," << j << ")";
      }
    }
}

TEST(Order, HermitianRankTwoDiagonalSameOnBothPaths) {
  const int64_t n = 6;
  auto a = random_vec<c8>(n * n, 95);
  auto x = random_vec<c8>(n, 96);
  auto y = random_vec<c8>(n, 97);
  std::vector<c8> x2(2 * n), y2(2 * n);
  // The same vectors at stride 2 with zeros between, to steer the second call onto the strided
  // path.
  for (int64_t i = 0; i < n; ++i) x2[2 * i] = x[i], y2[2 * i] = y[i];
  const c8 al{0.5f, -0.75f};
  for (const char *u : {"U", "L"}) {
    auto a1 = a, a2 = a;
    const nuo_int nn = n, one = 1, two = 2;
    nuo_blas_cher2_internal(u, &nn, api(&al), api(x.data()), &one, api(y.data()), &one, api(a1.data()), &nn, 1);
    nuo_blas_cher2_internal(u, &nn, api(&al), api(x2.data()), &two, api(y2.data()), &two, api(a2.data()), &nn,
                            1);
    for (int64_t j = 0; j < n; ++j) {
      ASSERT_TRUE(same_bits(a1[j + j * n], a2[j + j * n])) << u << " j " << j;
      const c8 xj = x[j], yj = y[j];
      const c8 t1 = al * nuo::l2::conj(yj), t2 = nuo::l2::conj(al * xj);
      // The order is part of the rule: the x term is added to the old real part first, the y term
      // last. The old imaginary part does not enter.
      const float want = ((xj * t1).re + a[j + j * n].re) + (yj * t2).re;
      ASSERT_TRUE(same_bits(a1[j + j * n].re, want));
      // The input diagonal has random imaginary parts, so zero here means the routine cleared
      // them.
      ASSERT_EQ(a1[j + j * n].im, 0.0f);
    }
  }
}

}  // namespace
