// Spherical commits: state words, checks, the phi transforms of one and two
// handles, the sin(theta) table, steps, eigenvalue table and scaling.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "nuo/nuo_pde.h"
#include "tt_pde/pde.h"

namespace {

// Drives the spherical commits in double precision and checks the statuses and arrays they leave
// behind, without solving. The fixture fills the right-hand side with ones and runs the
// initialisation for one or two handles; a test may then alter ipar or dpar before it commits.
// Both variants go through the same checks, and the destructor frees what a commit created.
struct Sph {
  bool two;
  std::vector<nuo_int> ipar = std::vector<nuo_int>(128, 0);
  std::vector<double> dpar = std::vector<double>(128, 0.0);
  std::vector<double> f;
  nuo_dft_handle h1 = nullptr, h2 = nullptr;
  // A value no test expects, so a call that leaves the status unwritten is noticed.
  nuo_int stat = -7;
  Sph(bool two_, nuo_int np, nuo_int nt, double q, double at = 0.5, double bt = 1.5)
      : two(two_), f((np + 1) * (nt + 1), 1.0) {
    const double ap = 0, bp = 2 * nuo_pde::kPi;
    if (two)
      nuo_pde_init_sph2_d(&ap, &bp, &at, &bt, &np, &nt, &q, ipar.data(), dpar.data(), &stat);
    else
      nuo_pde_init_sph_d(&ap, &bp, &at, &bt, &np, &nt, &q, ipar.data(), dpar.data(), &stat);
  }
  void commit() {
    if (two)
      nuo_pde_commit_sph2_d(f.data(), &h1, &h2, ipar.data(), dpar.data(), &stat);
    else
      nuo_pde_commit_sph_d(f.data(), &h1, ipar.data(), dpar.data(), &stat);
  }
  // A null h1 means no commit created a handle, so there is nothing to free.
  ~Sph() {
    nuo_int st;
    if (two && h1 != nullptr) nuo_pde_free_sph2(&h1, &h2, ipar.data(), &st);
    if (!two && h1 != nullptr) nuo_pde_free_sph(&h1, ipar.data(), &st);
  }
};

TEST(PdeSphCommit, TablesStepsAndScaling) {
  for (bool two : {false, true}) {
    Sph s(two, 8, 4, 2.0);
    s.commit();
    ASSERT_EQ(s.stat, 0) << two;
    const double hp = 2 * nuo_pde::kPi / 8, ht = 0.25;
    EXPECT_DOUBLE_EQ(s.dpar[0], hp);
    EXPECT_DOUBLE_EQ(s.dpar[1], ht);
    EXPECT_EQ(s.dpar[2], 0.5);
    EXPECT_DOUBLE_EQ(s.dpar[3], 2.0 * ht * ht);
    // ipar holds 1-based positions in dpar, hence the - 1.
    const double *sn = &s.dpar[s.ipar[17] - 1];
    for (int j = 0; j <= 4; ++j) {
      EXPECT_NEAR(sn[j], std::sin(0.5 + j * 0.25), 1e-15);
      // f was all ones, so node 3 of each 9-node row shows the bare factor; at j = 2 it is 0.0625
      // * sin(1.0).
      EXPECT_NEAR(s.f[j * 9 + 3], ht * ht * std::sin(0.5 + j * 0.25), 1e-15);
    }
    const double *t = &s.dpar[s.ipar[15] - 1];
    // Periodic modes use pi * i / np, so the table returns to 0 at i = 8; with one handle the
    // angle is halved and it peaks there.
    const double angle = two ? nuo_pde::kPi : nuo_pde::kPi / 2;
    for (int i = 0; i <= 8; ++i) {
      const double e = 2 * ht / hp * std::sin(angle * i / 8);
      EXPECT_NEAR(t[i], e * e, 1e-14);
    }
    // Two handles each transform half the points: 8 / 2 = 4.
    EXPECT_EQ(s.ipar[40], two ? 4 : 8);
    if (two) {
      EXPECT_EQ(s.ipar[80], 4);
    }
  }
}

TEST(PdeSphCommit, EdgeCases) {
  // ipar[2] = -1 fails the table stage but not s = 9.
  for (bool two : {false, true}) {
    Sph s(two, 6, 4, 1.0);
    s.ipar[2] = -1;
    s.ipar[1] = 0;
    s.commit();
    EXPECT_EQ(s.stat, -100);
    Sph r(two, 6, 4, 1.0);
    r.commit();
    ASSERT_EQ(r.stat, 0);
    r.ipar[2] = -1;
    r.ipar[0] = 9;
    r.commit();
    EXPECT_EQ(r.stat, 0);
    // s = 909 changes nothing.
    Sph z(two, 6, 4, 1.0);
    const auto before = z.dpar;
    z.ipar[0] = 909;
    z.commit();
    EXPECT_EQ(z.stat, 0);
    EXPECT_EQ(z.dpar, before);
    // s = 9 with a zero phi step: the scaling routine's -2.
    Sph m(two, 6, 4, 1.0);
    // Without an earlier commit the steps are set by hand, since state 9 takes these elements as
    // steps.
    m.dpar[0] = 0;
    m.dpar[1] = 0.25;
    m.ipar[0] = 9;
    m.ipar[1] = 0;
    m.commit();
    EXPECT_EQ(m.stat, -2);
    // q = -2 with warnings off: status 1 and q scaled.
    Sph q(two, 6, 4, -2.0);
    q.ipar[2] = 0;
    q.commit();
    EXPECT_EQ(q.stat, 1);
    EXPECT_DOUBLE_EQ(q.dpar[3], -2.0 * (1.0 / 4) * (1.0 / 4));
  }
  // Two handles: np = 6 gives transforms of length 3; np = 5 is refused.
  Sph six(true, 6, 4, 1.0);
  six.commit();
  EXPECT_EQ(six.stat, 0);
  EXPECT_EQ(six.ipar[40], 3);
  EXPECT_EQ(six.ipar[80], 3);
  // An odd np cannot be split into two half-length transforms.
  Sph five(true, 5, 4, 1.0);
  five.ipar[1] = 0;
  five.commit();
  EXPECT_EQ(five.stat, -100);
}

}  // namespace
