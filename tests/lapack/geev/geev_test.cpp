// dgeev: residuals of left and right eigenvectors in long double over matrix
// families, eigenvalues of matrices of known spectrum, normalisation,
// exact agreement between the job combinations, argument checks through
// xerbla, the workspace query, non-convergence and a NaN input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "lapack/geev/geev_test_util.h"
#include "nuo/nuo_lapack.h"
#include "service/test_hooks.h"

namespace geev_test {
// The one definition behind the extern declaration in the header. Count keeps adding up between
// calls, so a test assigns a fresh Report before a call whose reports it checks.
Report g_report;
}

// Takes over the error handler's symbol so that an argument error is recorded and control returns
// to the caller instead of ending the program. The name comes with an explicit length and need not
// be null-terminated; padding blanks are kept, which is why the tests expect "DGEEV " with its
// blank.
extern "C" void xerbla(const char *srname, const nuo_int *info, int64_t len) {
  geev_test::g_report.name.assign(srname, static_cast<size_t>(len));
  geev_test::g_report.pos = *info;
  ++geev_test::g_report.count;
}

namespace {

using namespace geev_test;
// Unit roundoff of double, half the gap between 1 and the next larger double.
constexpr LD kEpsL = 0x1p-53L;
using Entry = decltype(&dgeev);

// Everything one call leaves behind. For a complex pair with wi[j] > 0, columns j and j + 1 of vl
// or vr hold the real and imaginary parts of one vector; its conjugate is not stored.
struct Result {
  Mat t, vl, vr;
  std::vector<double> wr, wi, work;
  nuo_int info = -99;
};

// Works on a copy of the matrix in t, which the routine may overwrite, so the caller still has the
// original for the residual. The fills -7, -5 and -99 make an output that was never written stand
// out. The two trailing ones are the lengths of the character arguments.
Result run(const Mat &a, char jl, char jr, Entry f = dgeev) {
  // Leading dimensions must be at least 1 even for order 0. The workspace is 4n, the least size
  // when vectors are wanted, and it is kept for the runs without vectors too.
  const nuo_int n = a.n, ld = n > 1 ? n : 1, lwork = 4 * (n > 1 ? n : 1);
  Result r{a, Mat(n), Mat(n), std::vector<double>(n, -7), std::vector<double>(n, -7),
           std::vector<double>(lwork, -5), -99};
  f(&jl, &jr, &n, r.t.v.data(), &ld, r.wr.data(), r.wi.data(), r.vl.v.data(), &ld, r.vr.v.data(), &ld,
    r.work.data(), &lwork, &r.info, 1, 1);
  return r;
}

// max over vectors of ||A v - lambda v|| (right) or ||A^T u - conj(lambda) u||
// (left), in long double, over ||A||_max * n * eps.
LD residual(const Mat &a, const Result &r, bool left) {
  const int64_t n = a.n;
  const Mat &v = left ? r.vl : r.vr;
  LD anrm = max_abs(a);
  // The zero matrix has no scale of its own; 1 avoids dividing by zero at the end.
  if (anrm == 0) anrm = 1;
  LD worst = 0;
  // Entry i of A times column j, or of A^T times column j for left vectors, where just the indices
  // of A swap.
  auto av = [&](int64_t j, int64_t i) {
    LD s = 0;
    for (int64_t k = 0; k < n; ++k) s += (left ? static_cast<LD>(a(k, i)) : static_cast<LD>(a(i, k))) * v(k, j);
    return s;
  };
  // Columns with wi[j] < 0 match neither branch: they are the second half of a pair already
  // covered from its first column.
  for (int64_t j = 0; j < n; ++j) {
    if (r.wi[j] == 0) {
      for (int64_t i = 0; i < n; ++i) worst = std::fmax(worst, std::fabs(av(j, i) - static_cast<LD>(r.wr[j]) * v(i, j)));
    } else if (r.wi[j] > 0) {
      // A left vector satisfies u^H A = lambda u^H, which for real A becomes A^T u = conj(lambda)
      // u, hence the flipped sign.
      const LD wr = r.wr[j], wi = left ? -static_cast<LD>(r.wi[j]) : static_cast<LD>(r.wi[j]);
      for (int64_t i = 0; i < n; ++i) {
        // With v = x + iy, lambda v has real part wr x - wi y and imaginary part wr y + wi x; x is
        // column j and y is column j + 1.
        const LD re = av(j, i) - (wr * v(i, j) - wi * v(i, j + 1));
        const LD im = av(j + 1, i) - (wr * v(i, j + 1) + wi * v(i, j));
        worst = std::fmax(worst, std::fabs(re) + std::fabs(im));
      }
    }
  }
  // Dividing by the size of A, n and eps gives a number that can be held to one fixed bound for
  // all orders and scalings.
  return worst / (anrm * static_cast<LD>(n) * kEpsL);
}

// Unit length; a complex vector's largest component is real.
void expect_normalised(const Result &r, const Mat &v, const std::string &what) {
  const int64_t n = v.n;
  for (int64_t j = 0; j < n; ++j) {
    if (r.wi[j] < 0) continue;
    LD s = 0, best = 0;
    for (int64_t i = 0; i < n; ++i) {
      LD m = static_cast<LD>(v(i, j)) * v(i, j);
      if (r.wi[j] > 0) m += static_cast<LD>(v(i, j + 1)) * v(i, j + 1);
      s += m;
      best = std::fmax(best, m);
    }
    // The sum is the squared length, taken over both columns for a complex vector, so no root is
    // needed to compare it with 1.
    EXPECT_NEAR(static_cast<double>(s), 1.0, 1e-13 * n) << what << " column " << j;
    if (r.wi[j] > 0) {
      bool found = false;
      for (int64_t i = 0; i < n && !found; ++i) {
        const LD m = static_cast<LD>(v(i, j)) * v(i, j) + static_cast<LD>(v(i, j + 1)) * v(i, j + 1);
        // The imaginary part must be exactly zero, but the modulus may fall short of the maximum
        // by a tiny factor, because rounding can change which of several nearly equal components
        // counts as largest.
        found = v(i, j + 1) == 0.0 && m >= best * (1 - 1e-12L);
      }
      EXPECT_TRUE(found) << what << " column " << j;
      // Steps over the imaginary column, which belongs to the vector just checked.
      ++j;
    }
  }
}

// Failure messages print the family as its number in this list, so kRepeated shows up as 2.
enum Family { kRandom, kQuasiTri, kRepeated, kDefective, kGraded, kHuge, kTiny, kZero };

// A full random matrix is drawn first whatever the family, so each call advances g by the same
// amount for a given n. Adding, dropping or reordering calls changes the matrices that follow.
Mat make(Family f, int64_t n, std::mt19937_64 &g) {
  Mat a = random_mat(n, g);
  switch (f) {
    case kRandom:
      break;
    case kQuasiTri:
      // Clears everything below the diagonal except the subdiagonal entries in columns 0, 3, 6 and
      // so on. For n = 5, a(1,0) and a(4,3) stay, giving diagonal blocks of order 2, 1 and 2.
      for (int64_t j = 0; j < n; ++j)
        for (int64_t i = j + 1; i < n; ++i)
          if (!(i == j + 1 && j % 3 == 0)) a(i, j) = 0.0;
      break;
    case kRepeated: {
      // Q D Q^T with a Householder Q and D holding repeated values (1, 2, 3)
      // and a cluster 1 + 1e-9.
      std::vector<double> v(n);
      double vv = 0;
      for (int64_t i = 0; i < n; ++i) {
        v[i] = a(i, 0);
        vv += v[i] * v[i];
      }
      Mat q(n);
      for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j < n; ++j) q(i, j) = (i == j ? 1.0 : 0.0) - 2.0 * v[i] * v[j] / vv;
      // Overwriting a is fine here because v and q were already taken from it. The cluster needs n
      // of at least 4: k = 0 gives 1 and k = 3 gives 1 + 1e-9.
      for (int64_t i = 0; i < n; ++i)
        for (int64_t j = 0; j < n; ++j) {
          double s = 0;
          for (int64_t k = 0; k < n; ++k) s += q(i, k) * (static_cast<double>(k % 3) + 1.0 + (k == 3 ? 1e-9 : 0.0)) * q(j, k);
          a(i, j) = s;
        }
      break;
    }
    case kDefective:
      // A Jordan block for eigenvalue 2 with noise of about 1e-12 below the diagonal. Such
      // eigenvalues move far more than the noise does, so residuals are a fair measure here and
      // distances from 2 would not be.
      for (int64_t j = 0; j < n; ++j)
        for (int64_t i = 0; i < n; ++i) a(i, j) = i == j ? 2.0 : (j == i + 1 ? 1.0 : (i > j ? 1e-12 * a(i, j) : 0.0));
      break;
    case kGraded:
      // Multiplies entry (i, j) by 16^(i-j), a diagonal similarity by powers of two. At n = 50 the
      // corner factors are 2^196 and 2^-196.
      for (int64_t j = 0; j < n; ++j)
        for (int64_t i = 0; i < n; ++i) a(i, j) = std::ldexp(a(i, j), static_cast<int>(4 * (i - j)));
      break;
    case kHuge:
      // Entries stay finite, but their squares overflow, so this works only if the driver scales
      // the matrix.
      for (auto &x : a.v) x *= 1e300;
      break;
    case kTiny:
      // The counterpart at the small end, where squares of entries underflow to zero.
      for (auto &x : a.v) x *= 1e-300;
      break;
    case kZero:
      for (auto &x : a.v) x = 0.0;
      break;
  }
  return a;
}

TEST(Dgeev, ResidualsNormalisationAndAgreement) {
  std::mt19937_64 g(2024);
  std::vector<int64_t> sizes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 50};
  for (Family f : {kRandom, kQuasiTri, kRepeated, kDefective, kGraded, kHuge, kTiny, kZero}) {
    for (int64_t n : sizes) {
      if (n == 50 && (f == kRepeated || f == kZero)) continue;
      const Mat a = make(f, n, g);
      const std::string what = "family " + std::to_string(f) + " n " + std::to_string(n);
      Result vv = run(a, 'V', 'V');
      // Stops the test here, since vectors from a failed run would make the checks below
      // meaningless.
      ASSERT_EQ(vv.info, 0) << what;
      EXPECT_LE(residual(a, vv, false), 40) << what;
      EXPECT_LE(residual(a, vv, true), 40) << what;
      expect_normalised(vv, vv.vr, what + " right");
      expect_normalised(vv, vv.vl, what + " left");
      EXPECT_EQ(vv.work[0], 4.0 * n) << what;
      // Eigenvalues bit-identical without vectors; each side identical
      // whether the other is computed or not.
      Result nn = run(a, 'N', 'N');
      // Lower-case job letters must act like upper-case ones, and the next run goes through the
      // dgeev_ entry point to tie both names to the same results.
      Result nv = run(a, 'n', 'v');
      Result vn = run(a, 'V', 'N', dgeev_);
      // These comparisons have no tolerance. A NaN would fail them, while 0.0 and -0.0 count as
      // equal.
      EXPECT_EQ(nn.wr, vv.wr) << what;
      EXPECT_EQ(nn.wi, vv.wi) << what;
      EXPECT_EQ(nv.wr, vv.wr) << what;
      EXPECT_EQ(vn.wi, vv.wi) << what;
      EXPECT_EQ(nv.vr.v, vv.vr.v) << what;
      EXPECT_EQ(vn.vl.v, vv.vl.v) << what;
      EXPECT_EQ(nn.work[0], 3.0 * n) << what;
    }
  }
}

TEST(Dgeev, LargeRandomResidual) {
  std::mt19937_64 g(77);
  const Mat a = make(kRandom, 200, g);
  Result r = run(a, 'V', 'V');
  ASSERT_EQ(r.info, 0);
  EXPECT_LE(residual(a, r, false), 40);
  EXPECT_LE(residual(a, r, true), 40);
}

// A = Q D Q^T in long double with D block diagonal of known spectrum.
TEST(Dgeev, EigenvaluesOfKnownSpectrum) {
  std::mt19937_64 g(99);
  for (int64_t n : {5, 12, 50}) {
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<LD> q(n * n);
    for (auto &x : q) x = u(g);
    for (int64_t j = 0; j < n; ++j) {  // Gram-Schmidt twice, long double
      // The second pass removes the components along earlier columns that rounding leaves behind
      // when cancellation is strong.
      for (int pass = 0; pass < 2; ++pass)
        for (int64_t k = 0; k < j; ++k) {
          LD d = 0;
          for (int64_t i = 0; i < n; ++i) d += q[i + k * n] * q[i + j * n];
          for (int64_t i = 0; i < n; ++i) q[i + j * n] -= d * q[i + k * n];
        }
      LD s = 0;
      for (int64_t i = 0; i < n; ++i) s += q[i + j * n] * q[i + j * n];
      s = std::sqrt(s);
      for (int64_t i = 0; i < n; ++i) q[i + j * n] /= s;
    }
    std::vector<LD> d(n * n, 0);
    std::vector<std::complex<LD>> expect;
    // For n = 5 this gives -1, the pair 1.5 +- 0.5i at j = 1, then -2.11 and -2.48. At j = 4 no
    // column is left for a pair, so a real value is used.
    for (int64_t j = 0; j < n;) {
      if (j + 1 < n && j % 3 == 1) {
        const LD re = 0.5L + j, im = 0.25L * (j + 1);
        d[j + j * n] = d[j + 1 + (j + 1) * n] = re;
        d[j + (j + 1) * n] = im;
        d[j + 1 + j * n] = -im;
        expect.push_back({re, im});
        expect.push_back({re, -im});
        j += 2;
      } else {
        d[j + j * n] = -1.0L - 0.37L * j;
        expect.push_back({d[j + j * n], 0});
        ++j;
      }
    }
    Mat a(n);
    for (int64_t i = 0; i < n; ++i)
      for (int64_t j = 0; j < n; ++j) {
        LD s = 0;
        for (int64_t k = 0; k < n; ++k)
          for (int64_t l = 0; l < n; ++l)
            if (d[k + l * n] != 0) s += q[i + k * n] * d[k + l * n] * q[j + l * n];
        // Rounding to double perturbs A slightly. D is normal and Q orthogonal, so the eigenvalues
        // move by no more than about the size of that perturbation.
        a(i, j) = static_cast<double>(s);
      }
    Result r = run(a, 'N', 'N');
    ASSERT_EQ(r.info, 0);
    // The order in which eigenvalues come out is not fixed, so both lists are sorted. Ties on the
    // real part put the negative imaginary part first, which relies on both members of a computed
    // pair having exactly equal real parts.
    auto less = [](const std::complex<LD> &x, const std::complex<LD> &y) {
      return x.real() != y.real() ? x.real() < y.real() : x.imag() < y.imag();
    };
    std::vector<std::complex<LD>> got;
    for (int64_t j = 0; j < n; ++j) got.push_back({r.wr[j], r.wi[j]});
    std::sort(got.begin(), got.end(), less);
    std::sort(expect.begin(), expect.end(), less);
    for (int64_t j = 0; j < n; ++j)
      EXPECT_LE(std::abs(got[j] - expect[j]), 1e-11L * n) << n << " " << j;
  }
}

TEST(Dgeev, ArgumentChecksQueryAndSmallCases) {
  // The last column is minus the position of the bad argument. With one side of vectors and n = 3
  // the least lwork is 12, so 11 gives -13. An unused ldvl or ldvr must still be at least 1, and n
  // = 0 still needs lwork of 1.
  struct Case {
    char jl, jr;
    nuo_int n, lda, ldvl, ldvr, lwork, info;
  } cases[] = {
      {'X', 'N', 3, 3, 3, 3, 12, -1}, {'N', 'Q', 3, 3, 3, 3, 12, -2}, {'N', 'N', -1, 3, 3, 3, 12, -3},
      {'N', 'N', 3, 2, 3, 3, 12, -5}, {'V', 'N', 3, 3, 2, 3, 12, -9}, {'N', 'N', 3, 3, 0, 3, 12, -9},
      {'N', 'V', 3, 3, 3, 2, 12, -11}, {'N', 'N', 3, 3, 3, 0, 12, -11}, {'N', 'V', 3, 3, 1, 3, 11, -13},
      {'N', 'N', 3, 3, 1, 1, 8, -13},  {'N', 'N', 0, 1, 1, 1, 0, -13},
  };
  for (Entry f : {&dgeev, &dgeev_}) {
    for (const Case &c : cases) {
      // Each array has its own fill value, so a write before the checks are finished is noticed.
      std::vector<double> a(16, 1.5), vl(16, 2.5), vr(16, 3.5), wr(4, 4.5), wi(4, 5.5), work(16, 6.5);
      nuo_int info = 123;
      g_report = Report{};
      f(&c.jl, &c.jr, &c.n, a.data(), &c.lda, wr.data(), wi.data(), vl.data(), &c.ldvl, vr.data(), &c.ldvr,
        work.data(), &c.lwork, &info, 1, 1);
      EXPECT_EQ(info, c.info) << c.jl << c.jr << c.n;
      EXPECT_EQ(g_report.count, 1);
      EXPECT_EQ(g_report.name, "DGEEV ");
      EXPECT_EQ(g_report.pos, -c.info);
      for (double x : a) EXPECT_EQ(x, 1.5);
      for (double x : vl) EXPECT_EQ(x, 2.5);
      for (double x : vr) EXPECT_EQ(x, 3.5);
      for (double x : wr) EXPECT_EQ(x, 4.5);
      const bool vec = c.jl == 'V' || c.jr == 'V';
      const double minwrk = std::max<double>(1, (vec ? 4 : 3) * c.n);
      // A refused lwork still reports the least size in work[0], for example 9 for n = 3 without
      // vectors; other errors leave work alone.
      EXPECT_EQ(work[0], c.info == -13 ? minwrk : 6.5);
      for (size_t k = 1; k < work.size(); ++k) EXPECT_EQ(work[k], 6.5);
    }
  }
  // Queries, n = 0 and lwork = 3n without vectors.
  struct Query {
    char jl, jr;
    nuo_int n;
    double size;
  } queries[] = {{'V', 'N', 5, 20}, {'N', 'v', 5, 20}, {'N', 'N', 5, 15}, {'V', 'V', 0, 1}};
  for (const Query &q : queries) {
    std::vector<double> a(25, 1.5), work(1, 0.0), w(5);
    const nuo_int lda = 5, lwork = -1;
    nuo_int info = 9;
    g_report = Report{};
    // The same arrays stand in for several outputs, which works because a query writes nothing but
    // work[0] and info.
    dgeev(&q.jl, &q.jr, &q.n, a.data(), &lda, w.data(), w.data(), a.data(), &lda, a.data(), &lda, work.data(),
          &lwork, &info, 1, 1);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(work[0], q.size);
    EXPECT_EQ(g_report.count, 0);
    for (double x : a) EXPECT_EQ(x, 1.5);
  }
  {
    const nuo_int n = 0, one = 1, lwork = 1;
    double work = -1, dummy = 7;
    nuo_int info = 5;
    dgeev("V", "V", &n, &dummy, &one, &dummy, &dummy, &dummy, &one, &dummy, &one, &work, &lwork, &info, 1, 1);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(work, 1.0);
    EXPECT_EQ(dummy, 7.0);
  }
  {
    std::mt19937_64 g(1);
    Mat a = random_mat(4, g);
    std::vector<double> w(8), work(12);
    const nuo_int n = 4, one = 1, lwork = 12;
    nuo_int info = 5;
    // Null vector arrays with leading dimension 1 are accepted when no vectors are wanted. lwork
    // is exactly 3n = 12, and w holds the real parts followed by the imaginary parts.
    dgeev("N", "N", &n, a.v.data(), &n, w.data(), w.data() + 4, nullptr, &one, nullptr, &one, work.data(), &lwork,
          &info, 1, 1);
    EXPECT_EQ(info, 0);
  }
  // n = 1: the eigenvalue is the element, the vectors are +-1.
  Mat one(1);
  one(0, 0) = -3.25;
  Result r = run(one, 'V', 'V');
  EXPECT_EQ(r.info, 0);
  EXPECT_EQ(r.wr[0], -3.25);
  EXPECT_EQ(r.wi[0], 0.0);
  // Unit length fixes a real vector only up to its sign, so magnitudes are compared.
  EXPECT_EQ(std::fabs(r.vr(0, 0)), 1.0);
  EXPECT_EQ(std::fabs(r.vl(0, 0)), 1.0);
  // Zero matrix: eigenvalues 0, vectors the unit vectors.
  Result z = run(Mat(4), 'V', 'V');
  for (int64_t j = 0; j < 4; ++j) {
    EXPECT_EQ(z.wr[j], 0.0);
    for (int64_t i = 0; i < 4; ++i) EXPECT_EQ(std::fabs(z.vr(i, j)), i == j ? 1.0 : 0.0);
  }
}

// Orders whose least workspace 3n or 4n lies beyond the integer range: a
// short lwork must still be refused (position 13, A unread and untouched: the
// arrays here are tiny, a pass would run far past them), in a child process
// that exits with the reported position; the query answers the true size.
[[noreturn]] void short_workspace_in_child(char jl, char jr, nuo_int n, nuo_int lwork) {
  std::vector<double> a(16, 1.5), v(16, 2.5), w(16, 4.5), work(16, 6.5);
  // Must be at least n when vectors are wanted, or the call would be refused at position 9 or 11
  // before reaching lwork.
  const nuo_int ldv = jl == 'V' || jr == 'V' ? n : 1;
  nuo_int info = 123;
  g_report = Report{};
  dgeev(&jl, &jr, &n, a.data(), &n, w.data(), w.data(), v.data(), &ldv, v.data(), &ldv, work.data(), &lwork, &info,
        1, 1);
  bool ok = info == -13 && g_report.count == 1 && g_report.pos == 13 && g_report.name == "DGEEV ";
  for (double x : a) ok = ok && x == 1.5;
  for (double x : v) ok = ok && x == 2.5;
  for (double x : w) ok = ok && x == 4.5;
  // Starts at 1 because work[0] receives the required size.
  for (size_t k = 1; k < work.size(); ++k) ok = ok && work[k] == 6.5;
  // Leaves at once without exit handlers or static destructors. 13 means everything matched; a
  // mismatch gives 100 plus the number of reports.
  std::_Exit(ok ? 13 : 100 + g_report.count);
}

TEST(Dgeev, WorkspaceChecksCannotOverflow) {
  // In wrapping 64-bit arithmetic 3 * 2^62 turns negative, 4 * 2^62 becomes 0, and 3 * INT64_MAX
  // becomes INT64_MAX - 2. Each would let the lwork paired with it below pass a plain product
  // comparison.
  const nuo_int p61 = nuo_int(1) << 61, p62 = nuo_int(1) << 62;
  const struct {
    char jl, jr;
    nuo_int n, lwork;
  } cases[] = {{'N', 'N', p62, 1}, {'N', 'N', INT64_MAX, INT64_MAX}, {'N', 'V', p61, INT64_MAX}, {'V', 'N', p62, 3}};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(1, c.jl) + c.jr + " " + std::to_string(c.n));
    // The pattern requires empty error output. A crash would end just the child and fail this
    // case, and the child's changes to g_report do not reach the parent.
    EXPECT_EXIT(short_workspace_in_child(c.jl, c.jr, c.n, c.lwork), ::testing::ExitedWithCode(13), "^$");
    // The query: the exact least size as a double, nothing else touched.
    std::vector<double> a(4, 1.5), work(2, 6.5);
    const nuo_int ldv = c.jl == 'V' || c.jr == 'V' ? c.n : 1, query = -1;
    nuo_int info = 9;
    g_report = Report{};
    dgeev(&c.jl, &c.jr, &c.n, a.data(), &c.n, a.data(), a.data(), a.data(), &ldv, a.data(), &ldv, work.data(), &query,
          &info, 1, 1);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(g_report.count, 0);
    // Multiplied in floating point because the integer product would overflow.
    EXPECT_EQ(work[0], double((c.jl == 'V' || c.jr == 'V' ? 4.0L : 3.0L) * LD(c.n)));
    EXPECT_EQ(work[1], 6.5);
    for (double x : a) EXPECT_EQ(x, 1.5);
  }
}

TEST(Dgeev, NonConvergenceAndNaN) {
  NuoTestHooksReset reset;
  std::mt19937_64 g(31);
  Mat a = make(kHuge, 10, g);
  a(9, 0) = 0.0;  // keep the scaling path with a plain random block
  // The reference spectrum, computed before the iteration limit is lowered.
  Result full = run(a, 'N', 'N');
  ASSERT_EQ(full.info, 0);
  nuo_test_geev_force_itmax(1);
  for (char jv : {'N', 'V'}) {
    Result cut = run(a, jv, jv);
    ASSERT_GT(cut.info, 0);
    // A positive info means that the values from 0-based index info onward have converged; with
    // info = 4 these are 4 to 9. With info = 10 there is nothing to compare.
    for (int64_t k = cut.info; k < 10; ++k) {
      LD best = 1e300L;
      // Takes the nearest reference value rather than the one at the same index, since a cut-off
      // run may find eigenvalues in another order.
      for (int64_t j = 0; j < 10; ++j)
        best = std::fmin(best, std::hypot(static_cast<LD>(cut.wr[k]) - full.wr[j], static_cast<LD>(cut.wi[k]) - full.wi[j]));
      EXPECT_LE(best, 1e-10L * max_abs(a)) << k;
    }
    // The workspace size is reported even when the iteration fails: 4n with vectors, 3n without.
    EXPECT_EQ(cut.work[0], jv == 'V' ? 40.0 : 30.0);
  }
  nuo_test_geev_force_itmax(0);
  // A NaN: the balancing reports it at position 3; dgeev returns.
  Mat bad = make(kRandom, 6, g);
  bad(2, 4) = std::nan("");
  g_report = Report{};
  Result rb = run(bad, 'V', 'V');
  // A single report shows that the driver adds none of its own after the one from balancing.
  EXPECT_EQ(g_report.count, 1);
  EXPECT_EQ(g_report.name.substr(0, 6), "DGEBAL");
  EXPECT_EQ(g_report.pos, 3);
  // Accepts success or a convergence failure, but not a negative value, since the driver's own
  // arguments were valid.
  EXPECT_GE(rb.info, 0);
}

}  // namespace
