// The exported symmetric and Hermitian multiplies and rank-2k updates: each
// bad argument reaches the application's xerbla with the routine's name and
// the argument's position, C untouched; valid calls through both names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "nuo/nuo.h"

namespace {
std::string g_name;
nuo_int g_pos = 0;
int g_calls = 0;
}  // namespace

// The application's reporter, which replaces the library's.
extern "C" void xerbla(const char *srname, const nuo_int *info, int64_t len) {
  g_name.assign(srname, len > 0 ? static_cast<size_t>(len) : std::strlen(srname));
  g_pos = *info;
  ++g_calls;
}

namespace {

struct BadCase {
  const char *l1, *l2;  // side, uplo (multiplies) or uplo, trans (rank-2k)
  nuo_int d1, d2, lda, ldb, ldc;
  nuo_int position;
};

// Multiplies, valid values: side L, m = 3, n = 4 (A 3x3, B and C 3x4).
const BadCase kSymmBad[] = {
    {"X", "U", 3, 4, 3, 3, 3, 1},  {"l", "X", 3, 4, 3, 3, 3, 2},  {"L", "U", -1, 4, 3, 3, 3, 3},
    {"L", "U", 3, -1, 3, 3, 3, 4}, {"L", "U", 3, 4, 2, 3, 3, 7},  {"R", "U", 3, 4, 3, 3, 3, 7},
    {"L", "U", 3, 4, 3, 2, 3, 9},  {"L", "U", 3, 4, 3, 3, 2, 12}, {"r", "l", 0, 4, 4, 0, 1, 9},
    {"X", "X", -1, -1, 0, 0, 0, 1},
};
// Rank-2k, valid values: n = 3, k = 4 (A and B 3x4 for trans N).
const BadCase kSyr2kBad[] = {
    {"X", "N", 3, 4, 3, 3, 3, 1},  {"U", "X", 3, 4, 3, 3, 3, 2},  {"L", "N", -1, 4, 3, 3, 3, 3},
    {"U", "N", 3, -1, 3, 3, 3, 4}, {"U", "N", 3, 4, 2, 3, 3, 7},  {"U", "N", 3, 4, 3, 2, 3, 9},
    {"U", "N", 3, 4, 3, 3, 2, 12}, {"l", "n", 0, 4, 1, 1, 0, 12}, {"X", "X", -1, -1, 0, 0, 0, 1},
};

template <class T, class S, class F>
void check_bad(F fn, const char *name, const BadCase *cases, size_t count, T fill, S scalar,
               const char *other_letter, nuo_int other_position) {
  auto run = [&](const BadCase &bc) {
    std::vector<T> a(64, fill), b(64, fill), c(64, fill);
    const std::vector<T> before = c;
    const T alpha = fill;
    g_name.clear();
    g_pos = 0;
    g_calls = 0;
    fn(bc.l1, bc.l2, &bc.d1, &bc.d2, &alpha, a.data(), &bc.lda, b.data(), &bc.ldb, &scalar,
       c.data(), &bc.ldc);
    EXPECT_EQ(g_calls, 1) << name << " position " << bc.position;
    EXPECT_EQ(g_name, name);
    EXPECT_EQ(g_pos, bc.position) << name << " " << bc.l1 << bc.l2;
    EXPECT_EQ(std::memcmp(c.data(), before.data(), c.size() * sizeof(T)), 0) << name;
  };
  for (size_t i = 0; i < count; ++i) run(cases[i]);
  // A letter this member does not accept (rank-2k trans) or the transposed
  // form's lda check (multiplies: side R checks lda against n).
  if (other_letter != nullptr) run({"U", other_letter, 3, 4, 4, 4, 3, other_position});
}

TEST(SymmEntries, EachBadArgumentReachesXerblaAndLeavesCUntouched) {
  check_bad<double, double>(dsymm_, "DSYMM ", kSymmBad, std::size(kSymmBad), 2.0, 1.0, nullptr, 0);
  check_bad<float, float>(ssymm, "SSYMM ", kSymmBad, std::size(kSymmBad), 2.0f, 1.0f, nullptr, 0);
  check_bad<nuo_complex8, nuo_complex8>(csymm, "CSYMM ", kSymmBad, std::size(kSymmBad),
                                        nuo_complex8{2, 1}, nuo_complex8{1, 0}, nullptr, 0);
  check_bad<nuo_complex16, nuo_complex16>(zsymm_, "ZSYMM ", kSymmBad, std::size(kSymmBad),
                                          nuo_complex16{2, 1}, nuo_complex16{1, 0}, nullptr, 0);
  check_bad<nuo_complex8, nuo_complex8>(chemm_, "CHEMM ", kSymmBad, std::size(kSymmBad),
                                        nuo_complex8{2, 1}, nuo_complex8{1, 0}, nullptr, 0);
  check_bad<nuo_complex16, nuo_complex16>(zhemm, "ZHEMM ", kSymmBad, std::size(kSymmBad),
                                          nuo_complex16{2, 1}, nuo_complex16{1, 0}, nullptr, 0);
  check_bad<double, double>(dsyr2k, "DSYR2K", kSyr2kBad, std::size(kSyr2kBad), 2.0, 1.0, "H", 2);
  check_bad<float, float>(ssyr2k_, "SSYR2K", kSyr2kBad, std::size(kSyr2kBad), 2.0f, 1.0f, "x", 2);
  check_bad<nuo_complex8, nuo_complex8>(csyr2k, "CSYR2K", kSyr2kBad, std::size(kSyr2kBad),
                                        nuo_complex8{2, 1}, nuo_complex8{1, 0}, "C", 2);
  check_bad<nuo_complex16, nuo_complex16>(zsyr2k_, "ZSYR2K", kSyr2kBad, std::size(kSyr2kBad),
                                          nuo_complex16{2, 1}, nuo_complex16{1, 0}, "c", 2);
  check_bad<nuo_complex8, float>(cher2k, "CHER2K", kSyr2kBad, std::size(kSyr2kBad),
                                 nuo_complex8{2, 1}, 1.0f, "T", 2);
  check_bad<nuo_complex16, double>(zher2k_, "ZHER2K", kSyr2kBad, std::size(kSyr2kBad),
                                   nuo_complex16{2, 1}, 1.0, "t", 2);
  // Transposed forms: lda (and ldb) are checked against k; side R checks lda
  // against n.
  const BadCase transposed[] = {{"U", "T", 3, 4, 3, 4, 3, 7}, {"U", "T", 3, 4, 4, 3, 3, 9}};
  check_bad<double, double>(dsyr2k_, "DSYR2K", transposed, 2, 2.0, 1.0, nullptr, 0);
  const BadCase right[] = {{"R", "U", 3, 4, 3, 3, 3, 7}};
  check_bad<double, double>(dsymm, "DSYMM ", right, 1, 2.0, 1.0, nullptr, 0);
}

TEST(SymmEntries, ValidCallsThroughBothNames) {
  // A = [1 2; 2 3] stored upper (the lower entry garbage), B = I:
  // C = A*B = A.
  const double a[] = {1, 99, 2, 3}, b[] = {1, 0, 0, 1};
  const double alpha = 1, beta = 0;
  const nuo_int two = 2;
  for (auto fn : {dsymm, dsymm_}) {
    double c[] = {-1, -1, -1, -1};
    g_calls = 0;
    fn("l", "u", &two, &two, &alpha, a, &two, b, &two, &beta, c, &two);
    EXPECT_EQ(g_calls, 0);
    EXPECT_EQ(c[0], 1);
    EXPECT_EQ(c[1], 2);
    EXPECT_EQ(c[2], 2);
    EXPECT_EQ(c[3], 3);
  }
  // dsyr2k, n = 1, k = 2: C = 2*alpha*(a . b) + beta*C = 2*(1*3 + 2*4) + 1.
  const double x[] = {1, 2}, y[] = {3, 4};
  double c1 = 1;
  const nuo_int one = 1;
  const double beta1 = 1;
  dsyr2k_("U", "T", &one, &two, &alpha, x, &two, y, &two, &beta1, &c1, &one);
  EXPECT_EQ(c1, 23);
}

}  // namespace
