// Argument checks of the exported triangular entries: the first bad argument
// is reported through xerbla with the routine's name and position, and x is
// not touched; valid letters of either case pass.
#include <functional>

#include "blas/level2/triangular/tri_test_util.h"

using namespace trit;

namespace {
struct Report {
  std::string name;
  int64_t pos = 0;
  int count = 0;
} g_report;
}  // namespace

// The library reports through xerbla_, which forwards to xerbla: this
// program's own xerbla takes the place of the library's and records it.
extern "C" void xerbla(const char *srname, const nuo_int *info, int64_t len) {
  g_report.name.assign(srname, static_cast<size_t>(len));
  // Names arrive blank-padded to six characters; the cases name the routine.
  while (!g_report.name.empty() && g_report.name.back() == ' ') g_report.name.pop_back();
  g_report.pos = *info;
  ++g_report.count;
}

namespace {

TEST(TriangularChecks, FirstBadArgumentIsReportedAndXIsUntouched) {
  struct Case {
    const char *uplo, *trans, *diag;
    nuo_int n, lda, incx;
    int64_t pos;
  };
  const std::vector<Case> cases = {
      {"X", "N", "N", 2, 2, 1, 1}, {"U", "x", "N", 2, 2, 1, 2}, {"L", "T", "Z", 2, 2, 1, 3},
      {"u", "c", "n", -1, 2, 1, 4}, {"l", "n", "u", 3, 2, 1, 6}, {"U", "N", "U", 2, 2, 0, 8},
      {"x", "x", "x", -1, 0, 0, 1}, {"U", "N", "N", 0, 0, 1, 6},  // lda >= 1 even for n = 0
      {"U", "T", " ", 2, 1, 0, 3},
  };
  std::vector<std::pair<const char *, std::function<void(const Case &, double *)>>> entries;
  static float fa[16], fx[16];
  static nuo_complex8 ca[16], cx[16];
  static nuo_complex16 za[16], zx[16];
  static double da[16];
  entries.push_back({"DTRMV", [](const Case &c, double *x) { dtrmv(c.uplo, c.trans, c.diag, &c.n, da, &c.lda, x, &c.incx, 1, 1, 1); }});
  entries.push_back({"DTRSV", [](const Case &c, double *x) { dtrsv_(c.uplo, c.trans, c.diag, &c.n, da, &c.lda, x, &c.incx, 1, 1, 1); }});
  entries.push_back({"STRMV", [](const Case &c, double *) { strmv_(c.uplo, c.trans, c.diag, &c.n, fa, &c.lda, fx, &c.incx, 1, 1, 1); }});
  entries.push_back({"STRSV", [](const Case &c, double *) { strsv(c.uplo, c.trans, c.diag, &c.n, fa, &c.lda, fx, &c.incx, 1, 1, 1); }});
  entries.push_back({"CTRMV", [](const Case &c, double *) { ctrmv(c.uplo, c.trans, c.diag, &c.n, ca, &c.lda, cx, &c.incx, 1, 1, 1); }});
  entries.push_back({"CTRSV", [](const Case &c, double *) { ctrsv_(c.uplo, c.trans, c.diag, &c.n, ca, &c.lda, cx, &c.incx, 1, 1, 1); }});
  entries.push_back({"ZTRMV", [](const Case &c, double *) { ztrmv_(c.uplo, c.trans, c.diag, &c.n, za, &c.lda, zx, &c.incx, 1, 1, 1); }});
  entries.push_back({"ZTRSV", [](const Case &c, double *) { ztrsv(c.uplo, c.trans, c.diag, &c.n, za, &c.lda, zx, &c.incx, 1, 1, 1); }});
  for (const auto &[name, call] : entries) {
    for (const Case &c : cases) {
      for (int k = 0; k < 16; ++k) fx[k] = 3.0f, cx[k] = {3.0f, 1.0f}, zx[k] = {3.0, 1.0};
      double x[16];
      for (double &v : x) v = 3.0;
      g_report = {};
      call(c, x);
      EXPECT_EQ(g_report.count, 1) << name << " pos " << c.pos;
      EXPECT_EQ(g_report.name, name);
      EXPECT_EQ(g_report.pos, c.pos) << name;
      for (int k = 0; k < 16; ++k) {
        ASSERT_EQ(x[k], 3.0);
        ASSERT_EQ(fx[k], 3.0f);
        ASSERT_EQ(cx[k].real, 3.0f);
        ASSERT_EQ(zx[k].imag, 1.0);
      }
    }
  }
}

TEST(TriangularChecks, ValidLettersOfEitherCasePass) {
  double a[4] = {2, 0, 1, 4}, x[2] = {1, 1};
  const nuo_int n = 2, inc = 1;
  g_report = {};
  for (const char *u : {"U", "u", "L", "l"})
    for (const char *t : {"N", "n", "T", "t", "C", "c"})
      for (const char *d : {"N", "n", "U", "u"}) {
        dtrmv(u, t, d, &n, a, &n, x, &inc, 1, 1, 1);
        dtrsv(u, t, d, &n, a, &n, x, &inc, 1, 1, 1);
      }
  EXPECT_EQ(g_report.count, 0);
  // n = 0 with lda = 1 is valid and leaves x alone.
  const nuo_int zero = 0, one = 1;
  x[0] = 5;
  ztrsv("L", "C", "U", &zero, nullptr, &one, nullptr, &inc, 1, 1, 1);
  dtrmv("L", "C", "U", &zero, a, &one, x, &inc, 1, 1, 1);
  EXPECT_EQ(g_report.count, 0);
  EXPECT_EQ(x[0], 5.0);
}

}  // namespace
