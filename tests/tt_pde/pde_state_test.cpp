// The solver's parameter arrays as callers really hand them over: ipar not
// zeroed before the initialisation, and a second commit on arrays that are
// already committed (no free in between).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "nuo/nuo_pde.h"
#include "tt_pde/pde.h"

namespace {

// One Cartesian double problem on the unit square (cube), f and the boundary
// arrays filled with a fixed smooth pattern.
struct Cart {
  int dims;
  std::string bc;
  nuo_int n;
  std::vector<nuo_int> ipar;
  std::vector<double> dpar, f, bd[6];
  nuo_dft_handle h1 = nullptr, h2 = nullptr;
  nuo_int stat = -7;
  Cart(int dims_, const char *bc_, nuo_int n_, nuo_int ipar_fill)
      : dims(dims_), bc(bc_), n(n_), ipar(128, ipar_fill), dpar(15 * n_ + 64, 0.0) {
    const int64_t nodes = dims == 2 ? (n + 1) * (n + 1) : (n + 1) * (n + 1) * (n + 1);
    f.resize(nodes);
    for (int64_t i = 0; i < nodes; ++i) f[i] = std::sin(0.37 * i) + 0.5;
    for (auto &b : bd) {
      b.resize((n + 1) * (n + 1));
      for (size_t i = 0; i < b.size(); ++i) b[i] = std::cos(0.21 * i);
    }
    ipar[3] = ipar[4] = ipar[5] = 0;  // the caller's: full grids, no problem flags
    const double zero = 0, one = 1, q = 0.75;
    if (dims == 2)
      nuo_pde_init_2d_d(&zero, &one, &zero, &one, &n, &n, bc.c_str(), &q, ipar.data(), dpar.data(), &stat, 4);
    else
      nuo_pde_init_3d_d(&zero, &one, &zero, &one, &zero, &one, &n, &n, &n, bc.c_str(), &q, ipar.data(), dpar.data(),
                        &stat, 6);
    ipar[1] = ipar[2] = 0;  // statuses are checked here, not the messages
  }
  void commit() {
    if (dims == 2)
      nuo_pde_commit_2d_d(f.data(), bd[0].data(), bd[1].data(), bd[2].data(), bd[3].data(), &h1, ipar.data(),
                          dpar.data(), &stat);
    else
      nuo_pde_commit_3d_d(f.data(), bd[0].data(), bd[1].data(), bd[2].data(), bd[3].data(), bd[4].data(),
                          bd[5].data(), &h1, &h2, ipar.data(), dpar.data(), &stat);
  }
  void solve() {
    if (dims == 2)
      nuo_pde_solve_2d_d(f.data(), bd[0].data(), bd[1].data(), bd[2].data(), bd[3].data(), &h1, ipar.data(),
                         dpar.data(), &stat);
    else
      nuo_pde_solve_3d_d(f.data(), bd[0].data(), bd[1].data(), bd[2].data(), bd[3].data(), bd[4].data(),
                         bd[5].data(), &h1, &h2, ipar.data(), dpar.data(), &stat);
  }
  void free() {
    if (dims == 2)
      nuo_pde_free_2d(&h1, ipar.data(), &stat);
    else
      nuo_pde_free_3d(&h1, &h2, ipar.data(), &stat);
  }
};

struct Shape {
  int dims;
  const char *bc;
};
const Shape kShapes[] = {{2, "DDDD"}, {2, "NDDN"}, {2, "PPDN"}, {3, "DDDDDD"}, {3, "NDPPDD"}, {3, "PPDDNN"}};

bool same_bits(const std::vector<double> &a, const std::vector<double> &b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// Elements the initialisation and the commit leave alone hold whatever the
// caller had there (here -2^58, which as a dpar position points far below the
// array): the solution is bit for bit that of a zeroed ipar, and the sanitizer
// build checks that no address is formed from such an element.
TEST(PdeState, IparNotZeroedBeforeTheInitialisation) {
  for (const Shape &s : kShapes) {
    std::vector<double> u[2];
    for (int k = 0; k < 2; ++k) {
      Cart c(s.dims, s.bc, 8, k == 0 ? 0 : -(nuo_int(1) << 58));
      c.commit();
      ASSERT_EQ(c.stat, 0) << s.bc;
      c.solve();
      ASSERT_EQ(c.stat, 0) << s.bc;
      c.free();
      u[k] = c.f;
    }
    EXPECT_TRUE(same_bits(u[0], u[1])) << s.bc;
  }
}

// A commit that would build the tables over an earlier commit's refuses with
// -10000 and changes nothing but the status; the earlier commit still solves,
// and after a free (and the extents written back) the tables build again.
TEST(PdeState, SecondCommitWithoutAFreeIsRefused) {
  for (const Shape &s : kShapes) {
    Cart once(s.dims, s.bc, 8, 0);
    once.commit();
    ASSERT_EQ(once.stat, 0) << s.bc;
    once.solve();
    ASSERT_EQ(once.stat, 0) << s.bc;

    Cart c(s.dims, s.bc, 8, 0);
    c.commit();
    ASSERT_EQ(c.stat, 0) << s.bc;
    for (nuo_int state : {0, 90, 900, 990}) {
      const std::vector<nuo_int> ipar = c.ipar;
      const std::vector<double> dpar = c.dpar, f = c.f;
      c.ipar[0] = state;
      c.commit();
      EXPECT_EQ(c.stat, nuo_pde::kState) << s.bc << state;
      EXPECT_EQ(c.ipar[0], nuo_pde::kState);
      c.ipar[0] = ipar[0];
      EXPECT_EQ(c.ipar, ipar) << s.bc << state;
      EXPECT_TRUE(same_bits(c.dpar, dpar)) << s.bc << state;
      EXPECT_TRUE(same_bits(c.f, f)) << s.bc << state;
    }
    c.solve();
    ASSERT_EQ(c.stat, 0) << s.bc;
    EXPECT_TRUE(same_bits(c.f, once.f)) << s.bc;
    once.free();
    c.free();

    // Free, extents back, a new right-hand side: the full commit runs again.
    Cart fresh(s.dims, s.bc, 8, 0);
    for (int d = 0; d < s.dims; ++d) c.dpar[d] = 1.0;
    c.f = fresh.f;
    c.ipar[0] = 0;
    c.commit();
    ASSERT_EQ(c.stat, 0) << s.bc;
    c.solve();
    EXPECT_TRUE(same_bits(c.f, once.f)) << s.bc;
    c.free();
  }
}

// The spherical commits refuse in the same way.
TEST(PdeState, SecondSphericalCommitWithoutAFreeIsRefused) {
  for (bool two : {false, true}) {
    std::vector<nuo_int> ipar(128, 0);
    std::vector<double> dpar(128, 0.0), f(9 * 5, 1.0);
    nuo_dft_handle h1 = nullptr, h2 = nullptr;
    nuo_int stat = -7, np = 8, nt = 4;
    const double ap = 0, bp = 2 * nuo_pde::kPi, at = 0.5, bt = 1.5, q = 2.0;
    auto commit = [&] {
      if (two)
        nuo_pde_commit_sph2_d(f.data(), &h1, &h2, ipar.data(), dpar.data(), &stat);
      else
        nuo_pde_commit_sph_d(f.data(), &h1, ipar.data(), dpar.data(), &stat);
    };
    if (two)
      nuo_pde_init_sph2_d(&ap, &bp, &at, &bt, &np, &nt, &q, ipar.data(), dpar.data(), &stat);
    else
      nuo_pde_init_sph_d(&ap, &bp, &at, &bt, &np, &nt, &q, ipar.data(), dpar.data(), &stat);
    ipar[1] = ipar[2] = 0;
    commit();
    ASSERT_EQ(stat, 0) << two;
    const std::vector<double> dp = dpar, ff = f;
    ipar[0] = 0;
    commit();
    EXPECT_EQ(stat, nuo_pde::kState) << two;
    EXPECT_TRUE(same_bits(dpar, dp)) << two;
    EXPECT_TRUE(same_bits(f, ff)) << two;
    if (two)
      nuo_pde_free_sph2(&h1, &h2, ipar.data(), &stat);
    else
      nuo_pde_free_sph(&h1, ipar.data(), &stat);
    EXPECT_EQ(stat, 0);
  }
}

}  // namespace
