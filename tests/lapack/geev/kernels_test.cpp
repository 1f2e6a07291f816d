// Kernels of the eigenvalue driver: vector kernels against scalar emulations
// of their summation orders, rotation generation (sign rule, rescaling and
// its bound), safe scaling, copies, balancing (permutation record, exact
// power-of-2 scales, NaN report), Hessenberg reduction and its orthogonal
// matrix, the Schur step (standardised blocks, similarity, the iteration
// limit) and the small scaled solves.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <complex>
#include <limits>
#include <random>
#include <vector>

#include "lapack/geev/geev.h"
#include "lapack/geev/geev_test_util.h"
#include "service/test_hooks.h"

namespace {

using namespace geev_test;
constexpr double kEpsD = 0x1p-53;

TEST(GeevVectorKernels, DotFollowsItsLaneOrder) {
  std::mt19937_64 g(7);
  std::uniform_real_distribution<double> u(-1, 1);
  for (int64_t n : {0, 1, 7, 8, 13, 16, 29}) {
    std::vector<double> x(static_cast<size_t>(n) + 1), y(x.size());
    for (auto &v : x) v = u(g) * 1e3;
    for (auto &v : y) v = u(g);
    // Emulation: lane i mod 2 of sum (i div 2) mod 4 over the first n8.
    double s[4][2] = {};
    const int64_t n8 = n / 8 * 8;
    for (int64_t i = 0; i < n8; ++i) s[(i / 2) % 4][i % 2] += x[i] * y[i];
    double ref = ((s[0][0] + s[1][0]) + (s[2][0] + s[3][0])) + ((s[0][1] + s[1][1]) + (s[2][1] + s[3][1]));
    for (int64_t i = n8; i < n; ++i) ref += x[i] * y[i];
    if (n == 0) ref = 0.0;
    EXPECT_EQ(nuo_lapack_ddot_kern(n, x.data(), 1, y.data(), 1), ref) << n;
  }
}

TEST(GeevVectorKernels, MaxSearchScaleUpdateAndProduct) {
  const double v[4] = {1, -3, 3, 2};
  EXPECT_EQ(nuo_lapack_idamax_kern(4, v, 1), 1);
  EXPECT_EQ(nuo_lapack_idamax_kern(0, v, 1), 0);
  std::vector<double> ties(19, 0.0);
  EXPECT_EQ(nuo_lapack_idamax_kern(19, ties.data(), 1), 0);
  ties[11] = -5;
  ties[14] = 5;
  ties[3] = std::nan("");
  EXPECT_EQ(nuo_lapack_idamax_kern(19, ties.data(), 1), 11);

  double x3[3] = {2, 7, 9};
  nuo_lapack_dscal_kern(3, 3.0, x3, 0);
  EXPECT_EQ(x3[0], 54.0);
  EXPECT_EQ(x3[1], 7.0);
  double xs[5] = {1, 2, 3, 4, 5};
  nuo_lapack_dscal_kern(2, -1.0, xs, -2);
  EXPECT_EQ(xs[0], -1.0);
  EXPECT_EQ(xs[2], -3.0);
  EXPECT_EQ(xs[4], 5.0);

  std::vector<double> ax(13), ay(13);
  for (int i = 0; i < 13; ++i) {
    ax[i] = 0.1 * (i + 1);
    ay[i] = 1.0 / (i + 3);
  }
  std::vector<double> ref = ay;
  for (int i = 0; i < 13; ++i) ref[i] = 0.7 * ax[i] + ref[i];
  nuo_lapack_daxpy_kern(13, 0.7, ax.data(), 1, ay.data(), 1);
  EXPECT_EQ(ay, ref);

  // y := beta*y + A*x over column pairs; n = 0 leaves y alone (beta unapplied).
  const int64_t m = 11, n = 5;
  std::vector<double> a(m * n), x(n), y(m), y0;
  for (size_t k = 0; k < a.size(); ++k) a[k] = std::sin(1.0 + k);
  for (int64_t k = 0; k < n; ++k) x[k] = std::cos(2.0 + k);
  for (int64_t k = 0; k < m; ++k) y[k] = 0.5 + k;
  y0 = y;
  nuo_lapack_dgemv_kern('N', m, 0, 1.0, a.data(), m, x.data(), 1, 5.0, y.data(), 1);
  EXPECT_EQ(y, y0);
  for (double beta : {1.0, -0.25}) {
    y = y0;
    std::vector<double> e = y0;
    if (beta != 1.0)
      for (auto &t : e) t = beta * t;
    for (int64_t j = 0; j + 1 < n; j += 2)
      for (int64_t i = 0; i < m; ++i) e[i] = e[i] + a[i + j * m] * x[j] + a[i + (j + 1) * m] * x[j + 1];
    for (int64_t i = 0; i < m; ++i) e[i] = a[i + (n - 1) * m] * x[n - 1] + e[i];
    nuo_lapack_dgemv_kern('N', m, n, 1.0, a.data(), m, x.data(), 1, beta, y.data(), 1);
    EXPECT_EQ(y, e) << beta;
  }
}

TEST(GeevRotation, GenerationSignRuleAndBounds) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double f, g, cs, sn;
  } cases[] = {
      {3, 4, 0.6, 0.8},
      {-3, 4, -0.6, 0.8},
      {-3, 3, 1 / std::sqrt(2.0), -1 / std::sqrt(2.0)},
      {5, 0, 1, 0},
      {0, 0, 1, 0},
      {0, -2, 0, 1},
      {1e300, 1e300, 1 / std::sqrt(2.0), 1 / std::sqrt(2.0)},
      {3e-300, 4e-300, 0.6, 0.8},
  };
  for (const Case &c : cases) {
    double cs = -9, sn = -9, r = 42;
    nuo_lapack_dlartg_kern(c.f, c.g, &cs, &sn, &r);
    EXPECT_NEAR(cs, c.cs, 2 * kEpsD) << c.f << " " << c.g;
    EXPECT_NEAR(sn, c.sn, 2 * kEpsD) << c.f << " " << c.g;
    EXPECT_EQ(r, 42.0);
  }
  // An infinite input leaves the rescaling after its bounded passes.
  double cs, sn, r;
  nuo_lapack_dlartg_kern(inf, 1.0, &cs, &sn, &r);
  EXPECT_TRUE(std::isnan(cs));
  nuo_lapack_dlartg_kern(1.0, inf, &cs, &sn, &r);
  EXPECT_TRUE(std::isnan(sn));
  nuo_lapack_dlartg_kern(std::nan(""), 2.0, &cs, &sn, &r);
  EXPECT_TRUE(std::isnan(cs) && std::isnan(sn));

  double x[11], y[11];
  for (int k = 0; k < 11; ++k) {
    x[k] = k + 1;
    y[k] = 2 * k - 3;
  }
  double x0[11], y0[11];
  std::copy(x, x + 11, x0);
  std::copy(y, y + 11, y0);
  nuo_lapack_drot_kern(0, x, 1, y, 1, 0.6, 0.8);
  EXPECT_EQ(x[3], x0[3]);
  nuo_lapack_drot_kern(11, x, 1, y, 1, 0.6, 0.8);
  for (int k = 0; k < 11; ++k) {
    EXPECT_EQ(x[k], 0.6 * x0[k] + 0.8 * y0[k]);
    EXPECT_EQ(y[k], 0.6 * y0[k] - 0.8 * x0[k]);
  }
}

TEST(GeevScaleCopy, SafeScalingAndCopies) {
  const double inf = std::numeric_limits<double>::infinity();
  // 1e300 -> 1e-300: the quotient underflows, the passes must not.
  double a[6] = {1, -2, 3.5, 1e10, 7e-5, 0.25};
  double b[6];
  std::copy(a, a + 6, b);
  int64_t info = 77;
  nuo_lapack_dlascl_kernel('G', 0, 0, 1e300, 1e-300, 3, 2, a, 3, &info);
  EXPECT_EQ(info, 77);
  for (int k = 0; k < 6; ++k) {
    const LD e = static_cast<LD>(b[k]) * 1e-300L / 1e300L;
    if (std::fabs(e) >= DBL_MIN) {
      EXPECT_NEAR(static_cast<double>((a[k] - e) / e), 0.0, 8 * kEpsD) << k;
    }
  }
  EXPECT_EQ(a[3], 0.0);  // 1e-590 lies below the subnormal range
  // cto = 0: one pass with factor 0; cfrom infinite: factor cto/inf.
  std::copy(b, b + 6, a);
  nuo_lapack_dlascl_kernel('G', 0, 0, 3.0, 0.0, 3, 2, a, 3, &info);
  for (double v : a) EXPECT_EQ(v, 0.0);
  std::copy(b, b + 6, a);
  nuo_lapack_dlascl_kernel('G', 0, 0, inf, 2.0, 3, 2, a, 3, &info);
  EXPECT_TRUE(std::signbit(a[1]) && a[1] == 0.0);
  // cfrom = cto: factor 1; m = 0: nothing.
  std::copy(b, b + 6, a);
  nuo_lapack_dlascl_kernel('G', 0, 0, 5.0, 5.0, 3, 2, a, 3, &info);
  nuo_lapack_dlascl_kernel('G', 0, 0, 5.0, 1.0, 0, 2, a, 3, &info);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(a[k], b[k]);

  // Lower copy of a 3 by 5: columns past m untouched, upper part untouched.
  std::vector<double> src(15), dst(15, -1.0);
  for (int k = 0; k < 15; ++k) src[k] = k;
  nuo_lapack_dlacpy_lower_kern('L', 3, 5, src.data(), 3, dst.data(), 3);
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 3; ++i) EXPECT_EQ(dst[i + 3 * j], (i >= j) ? src[i + 3 * j] : -1.0) << i << j;
  std::vector<double> full(20, -1.0);
  nuo_lapack_dlacpy_full_kern('F', 3, 5, src.data(), 3, full.data(), 4);
  for (int j = 0; j < 5; ++j) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(full[i + 4 * j], src[i + 3 * j]);
    EXPECT_EQ(full[3 + 4 * j], -1.0);
  }
}

// Checks B = D^-1 P^T A P D exactly, from the record: the right undoing of
// the identity is P D, and all its entries are powers of 2 or 0.
void expect_balanced_exactly(const Mat &a, const Mat &b, int64_t ilo, int64_t ihi, const std::vector<double> &scale) {
  const int64_t n = a.n;
  Mat pd(n);
  for (int64_t i = 0; i < n; ++i) pd(i, i) = 1.0;
  int64_t info = 0;
  nuo_lapack_dgebak_right_kernel('B', 'R', n, ilo, ihi, scale.data(), n, pd.v.data(), n, &info);
  // pd has one nonzero per column: column j holds d(j) at row p(j).
  std::vector<int64_t> p(n, -1);
  std::vector<double> d(n, 0.0);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < n; ++i)
      if (pd(i, j) != 0.0) {
        ASSERT_EQ(p[j], -1);
        p[j] = i;
        d[j] = pd(i, j);
      }
  for (int64_t j = 0; j < n; ++j) {
    int e;
    ASSERT_EQ(std::frexp(d[j], &e), 0.5) << j;
    for (int64_t i = 0; i < n; ++i) EXPECT_EQ(b(i, j), a(p[i], p[j]) * d[j] / d[i]) << i << " " << j;
  }
}

TEST(GeevBalance, PermutationScalesAndRecord) {
  // Triangular matrices isolate every row: ilo = ihi = 1, no scaling.
  for (bool upper_tri : {true, false}) {
    Mat a(5);
    for (int64_t j = 0; j < 5; ++j)
      for (int64_t i = 0; i < 5; ++i)
        if (upper_tri ? i <= j : i >= j) a(i, j) = 1.0 + i + 10 * j;
    Mat b = a;
    std::vector<double> scale(5, -1);
    int64_t ilo = -7, ihi = -7, info = 99;
    nuo_lapack_dgebal_kernel('B', 5, b.v.data(), 5, &ilo, &ihi, scale.data(), &info);
    EXPECT_EQ(ilo, 1);
    EXPECT_EQ(ihi, 1);
    EXPECT_EQ(info, 99);
    EXPECT_EQ(scale[0], upper_tri ? 1.0 : 1.0);
    expect_balanced_exactly(a, b, ilo, ihi, scale);
  }
  // Symmetric: nothing to do.
  std::mt19937_64 g(3);
  Mat s = random_mat(6, g);
  for (int64_t j = 0; j < 6; ++j)
    for (int64_t i = 0; i < j; ++i) s(i, j) = s(j, i);
  Mat sb = s;
  std::vector<double> scale(6);
  int64_t ilo, ihi, info;
  nuo_lapack_dgebal_kernel('B', 6, sb.v.data(), 6, &ilo, &ihi, scale.data(), &info);
  EXPECT_EQ(ilo, 1);
  EXPECT_EQ(ihi, 6);
  EXPECT_EQ(sb.v, s.v);
  for (double x : scale) EXPECT_EQ(x, 1.0);
  // Off-diagonals 2^20 apart: scaled closer, diagonal kept.
  Mat t(2);
  t(0, 0) = t(1, 1) = 1.0;
  t(0, 1) = 0x1p20;
  t(1, 0) = 1.0;
  Mat tb = t;
  std::vector<double> s2(2);
  nuo_lapack_dgebal_kernel('B', 2, tb.v.data(), 2, &ilo, &ihi, s2.data(), &info);
  EXPECT_EQ(ilo, 1);
  EXPECT_EQ(ihi, 2);
  EXPECT_EQ(tb(0, 0), 1.0);
  EXPECT_LE(std::fabs(tb(0, 1)) / std::fabs(tb(1, 0)), 16.0);
  expect_balanced_exactly(t, tb, ilo, ihi, s2);
  // Graded matrix with zeros that allow some isolation.
  Mat gr = random_mat(9, g);
  for (int64_t j = 0; j < 9; ++j)
    for (int64_t i = 0; i < 9; ++i) gr(i, j) = std::ldexp(gr(i, j), static_cast<int>(3 * (i - j)));
  for (int64_t i = 0; i < 9; ++i)
    if (i != 2) gr(2, i) = 0.0;
  for (int64_t i = 0; i < 9; ++i)
    if (i != 6) gr(i, 6) = 0.0;
  Mat gb = gr;
  std::vector<double> s9(9);
  nuo_lapack_dgebal_kernel('B', 9, gb.v.data(), 9, &ilo, &ihi, s9.data(), &info);
  EXPECT_EQ(ilo, 2);
  EXPECT_EQ(ihi, 8);
  expect_balanced_exactly(gr, gb, ilo, ihi, s9);
  // Left and right undoings differ by scale^2 on the active rows.
  Mat l(9), r(9);
  for (int64_t k = 0; k < 81; ++k) l.v[k] = r.v[k] = 1.0 + k;
  // No exchange recorded: the identity record outside ilo..ihi.
  std::vector<double> rec(9);
  for (int64_t j = 0; j < 9; ++j) rec[j] = (j + 1 >= 3 && j + 1 <= 7) ? std::ldexp(1.0, static_cast<int>(j)) : j + 1;
  nuo_lapack_dgebak_right_kernel('B', 'R', 9, 3, 7, rec.data(), 9, r.v.data(), 9, &info);
  nuo_lapack_dgebak_left_kernel('B', 'L', 9, 3, 7, rec.data(), 9, l.v.data(), 9, &info);
  for (int64_t j = 0; j < 9; ++j)
    for (int64_t i = 0; i < 9; ++i) {
      const double f = (i + 1 >= 3 && i + 1 <= 7) ? rec[i] * rec[i] : 1.0;
      EXPECT_EQ(r(i, j), l(i, j) * f);
    }
}

TEST(GeevBalance, NaNIsReportedAtPositionThree) {
  std::mt19937_64 g(5);
  Mat a = random_mat(5, g);
  a(2, 3) = std::nan("");
  std::vector<double> scale(5);
  int64_t ilo = -3, ihi = -4, info = 0;
  g_report = Report{};
  nuo_lapack_dgebal_kernel('B', 5, a.v.data(), 5, &ilo, &ihi, scale.data(), &info);
  EXPECT_EQ(g_report.count, 1);
  EXPECT_EQ(g_report.pos, 3);
  EXPECT_EQ(g_report.name.substr(0, 6), "DGEBAL");
  EXPECT_EQ(ilo, -3);
  EXPECT_EQ(ihi, -4);
}

TEST(GeevHessenberg, ReductionAndOrthogonalMatrix) {
  std::mt19937_64 g(11);
  struct Case {
    int64_t n, ilo, ihi;
  } cases[] = {{1, 1, 1}, {2, 1, 2}, {5, 1, 5}, {9, 1, 9}, {12, 3, 10}, {30, 1, 30}, {7, 4, 4}};
  for (const Case &c : cases) {
    const int64_t n = c.n;
    Mat a = random_mat(n, g);
    // Outside ilo..ihi the matrix is already reduced (as after balancing).
    for (int64_t j = 0; j < c.ilo - 1; ++j)
      for (int64_t i = j + 1; i < n; ++i) a(i, j) = 0.0;
    for (int64_t i = c.ihi; i < n; ++i)
      for (int64_t j = 0; j < i; ++j) a(i, j) = 0.0;
    Mat h = a;
    std::vector<double> tau(n > 1 ? n - 1 : 1, -5.0), work(n);
    int64_t info = 0;
    nuo_lapack_dgehrd_kernel(n, c.ilo, c.ihi, h.v.data(), n, tau.data(), work.data(), n, &info);
    Mat q(n);
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = j; i < n; ++i) q(i, j) = h(i, j);
    nuo_lapack_dorghr_kernel(n, c.ilo, c.ihi, q.v.data(), n, tau.data(), nullptr, 0, &info);
    for (int64_t j = 0; j < n; ++j)
      for (int64_t i = j + 2; i < n; ++i) h(i, j) = 0.0;
    const LD tol = 8 * n * kEpsD;
    EXPECT_LE(orth_error(q), tol) << n;
    EXPECT_LE(similarity_error(a, q, h), tol * max_abs(a) * n) << n;
    for (int64_t i = 0; i < n - 1; ++i)
      if (i < c.ilo - 1 || i >= c.ihi - 1) {
        EXPECT_EQ(tau[i], 0.0) << i;
      }
    if (c.ihi == c.ilo) {
      for (int64_t j = 0; j < n; ++j)
        for (int64_t i = 0; i < n; ++i) EXPECT_EQ(q(i, j), i == j ? 1.0 : 0.0);
    }
  }
}

// Runs the Schur step with job 'S' and Schur vectors from the identity.
struct Schur {
  Mat t, z;
  std::vector<double> wr, wi;
  int64_t info = 0;
};
Schur schur(const Mat &h, int64_t ilo, int64_t ihi, char job = 'S') {
  const int64_t n = h.n;
  Schur s{h, Mat(n), std::vector<double>(n, -9), std::vector<double>(n, -9), 0};
  for (int64_t i = 0; i < n; ++i) s.z(i, i) = 1.0;
  nuo_lapack_dhseqr_kernel(job, job == 'S' ? 'V' : 'N', n, ilo, ihi, s.t.v.data(), n, s.wr.data(), s.wi.data(),
                           s.z.v.data(), n, nullptr, 0, &s.info);
  return s;
}

Mat random_hessenberg(int64_t n, std::mt19937_64 &g) {
  Mat h = random_mat(n, g);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = j + 2; i < n; ++i) h(i, j) = 0.0;
  return h;
}

TEST(GeevSchur, StandardisedFormAndSimilarity) {
  std::mt19937_64 g(13);
  for (int64_t n : {1, 2, 3, 6, 11, 40}) {
    Mat h = random_hessenberg(n, g);
    Schur s = schur(h, 1, n);
    ASSERT_EQ(s.info, 0) << n;
    EXPECT_LE(orth_error(s.z), 16 * n * kEpsD);
    EXPECT_LE(similarity_error(h, s.z, s.t), 16 * n * kEpsD * max_abs(h) * n);
    for (int64_t j = 0; j < n; ++j) {
      for (int64_t i = j + 2; i < n; ++i) EXPECT_EQ(s.t(i, j), 0.0);
      if (j + 1 < n && s.t(j + 1, j) != 0.0) {
        // A 2-by-2 block: equal diagonal, off-diagonals of opposite sign.
        EXPECT_EQ(s.t(j, j), s.t(j + 1, j + 1));
        EXPECT_LT(s.t(j, j + 1) * s.t(j + 1, j), 0.0);
        EXPECT_EQ(s.wr[j], s.t(j, j));
        EXPECT_GT(s.wi[j], 0.0);
        EXPECT_EQ(s.wi[j + 1], -s.wi[j]);
        if (j + 2 < n) {
          EXPECT_EQ(s.t(j + 2, j + 1), 0.0);
        }
        ++j;
      } else {
        EXPECT_EQ(s.wr[j], s.t(j, j));
        EXPECT_EQ(s.wi[j], 0.0);
      }
    }
    // Eigenvalues only: the same values up to rounding.
    Schur e = schur(h, 1, n, 'E');
    ASSERT_EQ(e.info, 0);
    LD sum_s = 0, sum_e = 0;
    for (int64_t j = 0; j < n; ++j) {
      sum_s += s.wr[j];
      sum_e += e.wr[j];
    }
    EXPECT_NEAR(static_cast<double>(sum_s), static_cast<double>(sum_e), 1e-12 * n);
  }
  // Two-by-two cases of the standardisation.
  struct Block {
    double a, b, c, d, wr1, wi1, wr2, wi2;
  } blocks[] = {{0, 1, -1, 0, 0, 1, 0, -1}, {2, 0, 3, 5, 5, 0, 2, 0}};
  for (const Block &b : blocks) {
    Mat h(2);
    h(0, 0) = b.a;
    h(0, 1) = b.b;
    h(1, 0) = b.c;
    h(1, 1) = b.d;
    Schur s = schur(h, 1, 2);
    EXPECT_EQ(s.wr[0], b.wr1);
    EXPECT_EQ(s.wi[0], b.wi1);
    EXPECT_EQ(s.wr[1], b.wr2);
    EXPECT_EQ(s.wi[1], b.wi2);
  }
  // Triangular: every eigenvalue deflates at once, T = H.
  Mat u(4);
  for (int64_t j = 0; j < 4; ++j)
    for (int64_t i = 0; i <= j; ++i) u(i, j) = 1.0 + i + 4 * j;
  Schur su = schur(u, 1, 4);
  EXPECT_EQ(su.t.v, u.v);
  for (int64_t i = 0; i < 4; ++i) EXPECT_EQ(su.wr[i], u(i, i));
}

TEST(GeevSchur, IterationLimitGivesInfoAndValidTail) {
  NuoTestHooksReset reset;
  std::mt19937_64 g(17);
  const int64_t n = 12;
  Mat h = random_hessenberg(n, g);
  Schur full = schur(h, 1, n);
  ASSERT_EQ(full.info, 0);
  nuo_test_geev_force_itmax(2);
  Schur cut = schur(h, 1, n);
  ASSERT_GT(cut.info, 0);
  ASSERT_LE(cut.info, n);
  // The eigenvalues past info are eigenvalues of H.
  for (int64_t k = cut.info; k < n; ++k) {
    double best = 1e300;
    for (int64_t j = 0; j < n; ++j)
      best = std::fmin(best, std::hypot(cut.wr[k] - full.wr[j], cut.wi[k] - full.wi[j]));
    EXPECT_LE(best, 1e-10) << k;
  }
  // Below the first subdiagonal everything is cleaned.
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = j + 2; i < n; ++i) EXPECT_EQ(cut.t(i, j), 0.0);
  // A NaN in H ends in bounded time with info > 0.
  nuo_test_geev_force_itmax(0);
  Mat bad = h;
  bad(5, 4) = std::nan("");
  Schur sb = schur(bad, 1, n);
  EXPECT_GT(sb.info, 0);
}

TEST(GeevSmallSolve, ScaledSolvesStayFinite) {
  double x[4], scale, xnorm;
  int64_t info = 5;
  // Real scalar with smin above |a - wr|: x = b/smin.
  const double a1 = 1.0, b1 = 3.0;
  nuo_lapack_dlaln2_kernel(0, 1, 1, 0.5, 1, &a1, 1, 1, 1, &b1, 1, 1.0, 0, x, 2, &scale, &xnorm, &info);
  EXPECT_EQ(scale, 1.0);
  EXPECT_EQ(x[0], 6.0);
  EXPECT_EQ(info, 5);
  // Near overflow: a huge right-hand side against a tiny pivot.
  const double bb[4] = {1e307, -1e307, 2e306, 1e307};
  const double a2[4] = {1.0, 0.0, 0.0, 1.0};
  for (int64_t na : {1, 2})
    for (int64_t nw : {1, 2}) {
      nuo_lapack_dlaln2_kernel(0, na, nw, 1e-300, 1, a2, 2, 1, 1, bb, 2, 1.0, 0.0, x, 2, &scale, &xnorm, &info);
      EXPECT_TRUE(std::isfinite(xnorm)) << na << nw;
      EXPECT_GT(scale, 0.0);
      EXPECT_LE(scale, 1.0);
      for (int q = 0; q < (na == 2 ? 2 : 1); ++q) EXPECT_TRUE(std::isfinite(x[q]));
    }
  // Real 2-by-2, plain and transposed, against long double solves.
  const double m[4] = {4.0, 1.0, -2.0, 3.0};  // (4 -2; 1 3)
  const double rhs[2] = {1.0, 2.0};
  for (int64_t tr : {0, 1}) {
    nuo_lapack_dlaln2_kernel(tr, 2, 1, 1e-10, 1, m, 2, 1, 1, rhs, 2, 0.5, 0.0, x, 2, &scale, &xnorm, &info);
    const LD c11 = 3.5L, c22 = 2.5L, c12 = tr ? 1.0L : -2.0L, c21 = tr ? -2.0L : 1.0L;
    const LD det = c11 * c22 - c12 * c21;
    EXPECT_NEAR(x[0], static_cast<double>((c22 * 1 - c12 * 2) / det), 4 * kEpsD);
    EXPECT_NEAR(x[1], static_cast<double>((c11 * 2 - c21 * 1) / det), 4 * kEpsD);
  }
  // Complex 2-by-2: (A - (wr + i wi)) X = B checked by multiplication.
  const double bc[4] = {1.0, -1.0, 0.5, 2.0};
  nuo_lapack_dlaln2_kernel(0, 2, 2, 1e-10, 1, m, 2, 1, 1, bc, 2, 0.3, 0.7, x, 2, &scale, &xnorm, &info);
  using C = std::complex<LD>;
  const C c[2][2] = {{C(4 - 0.3L, -0.7L), C(-2, 0)}, {C(1, 0), C(3 - 0.3L, -0.7L)}};
  const C xs[2] = {C(x[0], x[2]), C(x[1], x[3])};
  for (int r = 0; r < 2; ++r) {
    const C lhs = c[r][0] * xs[0] + c[r][1] * xs[1];
    EXPECT_NEAR(static_cast<double>(std::abs(lhs - C(bc[r], bc[r + 2]) * static_cast<LD>(scale))), 0.0, 1e-14);
  }
}

}  // namespace

namespace {

using namespace geev_test;

// The cyclic permutation stagnates under the standard shifts; only the
// exceptional shifts move it. Its eigenvalues are the n-th roots of unity.
TEST(GeevSchur, ExceptionalShiftsMoveTheCyclicMatrix) {
  for (int64_t n : {3, 4, 6}) {
    Mat h(n);
    for (int64_t i = 1; i < n; ++i) h(i, i - 1) = 1.0;
    h(0, n - 1) = 1.0;
    Mat t = h, z(n);
    std::vector<double> wr(n), wi(n);
    int64_t info = -1;
    nuo_lapack_dhseqr_kernel('E', 'N', n, 1, n, t.v.data(), n, wr.data(), wi.data(), z.v.data(), n, nullptr, 0,
                             &info);
    ASSERT_EQ(info, 0) << n;
    for (int64_t k = 0; k < n; ++k)
      EXPECT_NEAR(std::hypot(wr[k], wi[k]), 1.0, 1e-13) << n << " " << k;
  }
}

// Eigenvectors of quasi-triangular matrices: T V = V diag (right), and the
// growth of badly scaled T kept finite by the rescalings.
TEST(GeevEigenvectors, QuasiTriangularVectors) {
  // Diagonal T with identity Q: the vectors are the unit vectors.
  const int64_t n = 5;
  Mat t(n), vr(n), vl(n);
  for (int64_t i = 0; i < n; ++i) {
    t(i, i) = 1.0 + i;
    vr(i, i) = vl(i, i) = 1.0;
  }
  std::vector<double> work(3 * n);
  int64_t m = -1, info = 44, sel = 0;
  nuo_lapack_dtrevc3_kernel('B', 'B', &sel, n, t.v.data(), n, vl.v.data(), n, vr.v.data(), n, n, &m, work.data(),
                            3 * n, &info);
  EXPECT_EQ(m, n);
  EXPECT_EQ(info, 44);
  for (int64_t j = 0; j < n; ++j)
    for (int64_t i = 0; i < n; ++i) {
      EXPECT_EQ(vr(i, j), i == j ? 1.0 : 0.0);
      EXPECT_EQ(vl(i, j), i == j ? 1.0 : 0.0);
    }
  // Side not R, L or B: nothing changes.
  Mat keep = vr;
  nuo_lapack_dtrevc3_kernel('X', 'B', &sel, n, t.v.data(), n, vl.v.data(), n, vr.v.data(), n, n, &m, work.data(),
                            3 * n, &info);
  EXPECT_EQ(vr.v, keep.v);
  // Huge off-diagonal entries, a 2-by-2 block in the middle and one at the end.
  const int64_t q = 7;
  Mat b(q);
  for (int64_t j = 0; j < q; ++j) {
    for (int64_t i = 0; i < j; ++i) b(i, j) = 1e280 * (1.0 + 0.1 * i);
    b(j, j) = 0.5 * j;
  }
  b(2, 2) = b(3, 3) = 1.0;
  b(2, 3) = 2.0;
  b(3, 2) = -0.5;
  b(5, 5) = b(6, 6) = -1.0;
  b(5, 6) = 1.5;
  b(6, 5) = -3.0;
  Mat r(q), l(q);
  for (int64_t i = 0; i < q; ++i) r(i, i) = l(i, i) = 1.0;
  std::vector<double> w3(3 * q);
  nuo_lapack_dtrevc3_kernel('B', 'B', &sel, q, b.v.data(), q, l.v.data(), q, r.v.data(), q, q, &m, w3.data(), 3 * q,
                            &info);
  for (double x : r.v) EXPECT_TRUE(std::isfinite(x));
  for (double x : l.v) EXPECT_TRUE(std::isfinite(x));
  // Largest |re| + |im| of every vector is 1.
  for (const Mat *v : {&r, &l}) {
    for (int64_t j = 0; j < q; ++j) {
      const bool pair = (j == 2 || j == 5);
      double e = 0;
      for (int64_t i = 0; i < q; ++i) e = std::fmax(e, std::fabs((*v)(i, j)) + (pair ? std::fabs((*v)(i, j + 1)) : 0.0));
      EXPECT_NEAR(e, 1.0, 4 * kEpsD) << j;
      if (pair) ++j;
    }
  }
}

}  // namespace
