// Argument checks of the exported integer multiplies and igemv8 (both names):
// the first bad argument's position reaches xerbla with the routine's name, C
// or y untouched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "nuo/nuo_blas_int.h"

namespace {
// Holds what the latest xerbla call was given, plus a call count. Each case clears it with
// g_report = {} before its call, so count tells no report (0) from exactly one (1) and from a
// repeated one.
struct Report {
  std::string name;
  int64_t pos = 0;
  int count = 0;
} g_report;
}  // namespace

// The library reports through xerbla_, which forwards to xerbla: this
// program's own xerbla records the report.
extern "C" void xerbla(const char *srname, const nuo_int *info, int64_t len) {
  // The name is copied by its length argument, so it needs no terminating null. The tests compare
  // whole strings, so a length that counted padding would fail them.
  g_report.name.assign(srname, static_cast<size_t>(len));
  g_report.pos = *info;
  ++g_report.count;
}

namespace {

TEST(IntegerChecks, MultipliesReportTheFirstBadArgument) {
  struct Case {
    const char *ta, *tb, *oc;
    nuo_int m, n, k, lda, ldb, ldc;
    int64_t pos;
  };
  // The last field is the expected position, 0 meaning no report. In {"T", "N", "F", 3, 2, 4, 3,
  // 4, 3, 9} op(A) is transposed, so lda is held against k = 4 and 3 is too small. The row with
  // all sizes 0 and lda = 0 still expects 9, because a leading dimension must be at least 1 even
  // for an empty matrix.
  const Case cases[] = {
      {"X", "N", "F", 2, 2, 2, 2, 2, 2, 1},  {"N", "q", "F", 2, 2, 2, 2, 2, 2, 2},
      {"N", "N", "F", -1, 2, 2, 2, 2, 2, 4}, {"t", "c", "R", 2, -1, 2, 2, 2, 2, 5},
      {"N", "N", "C", 2, 2, -1, 2, 2, 2, 6}, {"N", "N", "F", 3, 2, 2, 2, 2, 3, 9},
      {"T", "N", "F", 3, 2, 4, 3, 4, 3, 9},  {"N", "N", "F", 2, 2, 3, 2, 2, 2, 12},
      {"N", "T", "F", 2, 3, 2, 2, 2, 2, 12}, {"N", "N", "F", 2, 2, 2, 2, 2, 1, 16},
      {"N", "N", "F", 0, 0, 0, 0, 1, 1, 9},  {"N", "N", "F", 0, 0, 0, 1, 1, 0, 16},
      {"N", "N", "Z", 2, 2, 2, 2, 2, 2, 0},  // offsetc is not checked
  };
  static int16_t a16[64], b16[64];
  static int8_t a8[64];
  static uint8_t b8[64];
  static const float alpha = 1.0f, beta = 0.0f;
  static const int16_t o16 = 0;
  static const int8_t o8 = 0;
  static const int32_t co[8] = {};
  using Call = void (*)(const Case &, int32_t *);
  // Each routine is listed under both of its names, and both must report the same routine name.
  const std::vector<std::pair<const char *, Call>> entries = {
      {"IGEM16", [](const Case &c, int32_t *C) {
         nuo_blas_gemm_i16(c.ta, c.tb, c.oc, &c.m, &c.n, &c.k, &alpha, a16, &c.lda, &o16, b16, &c.ldb, &o16, &beta, C, &c.ldc, co);
       }},
      {"IGEM16", [](const Case &c, int32_t *C) {
         nuo_blas_gemm_i16_(c.ta, c.tb, c.oc, &c.m, &c.n, &c.k, &alpha, a16, &c.lda, &o16, b16, &c.ldb, &o16, &beta, C, &c.ldc, co);
       }},
      {"IGEMM8", [](const Case &c, int32_t *C) {
         nuo_blas_gemm_i8u8(c.ta, c.tb, c.oc, &c.m, &c.n, &c.k, &alpha, a8, &c.lda, &o8, b8, &c.ldb, &o8, &beta, C, &c.ldc, co);
       }},
      {"IGEMM8", [](const Case &c, int32_t *C) {
         nuo_blas_gemm_i8u8_(c.ta, c.tb, c.oc, &c.m, &c.n, &c.k, &alpha, a8, &c.lda, &o8, b8, &c.ldb, &o8, &beta, C, &c.ldc, co);
       }},
  };
  for (const auto &[name, call] : entries)
    for (const Case &c : cases) {
      std::vector<int32_t> C(16, 77);
      g_report = {};
      call(c, C.data());
      // An accepted call overwrites C, since beta is 0, so the comparison with the 77s below
      // applies to rejected calls only.
      if (c.pos == 0) {
        EXPECT_EQ(g_report.count, 0);
        continue;
      }
      EXPECT_EQ(g_report.count, 1) << name << " " << c.pos;
      EXPECT_EQ(g_report.name, name);
      EXPECT_EQ(g_report.pos, c.pos) << name;
      EXPECT_EQ(C, std::vector<int32_t>(16, 77)) << name << " " << c.pos;
    }
}

TEST(IntegerChecks, Gemv8ReportsTheFirstBadArgument) {
  struct Case {
    nuo_int m, k, lda, incy;
    int64_t pos;
  };
  // {2, 3, 2, 1, 7} shows that lda is held against k, not m: 2 is enough for m = 2 but not for k =
  // 3. A negative incy is reported at 14, while incy = 0 passes in the empty case.
  const Case cases[] = {{-1, 2, 2, 1, 3}, {2, -1, 2, 1, 4}, {2, 3, 2, 1, 7},
                        {2, 0, 0, 1, 7},  {2, 2, 2, -1, 14}, {0, 0, 1, 0, 0}};
  static uint8_t a[16], x[16];
  const float one = 1.0f, zero = 0.0f;
  for (int alias = 0; alias < 2; ++alias)
    for (const Case &c : cases) {
      // y is filled with 77 so that a write made before the arguments are rejected shows up.
      std::vector<int32_t> y(4, 77);
      g_report = {};
      (alias ? nuo_blas_igemv8_ : nuo_blas_igemv8)(nullptr, nullptr, &c.m, &c.k, &one, a, &c.lda,
                                                   nullptr, x, nullptr, nullptr, &zero, y.data(),
                                                   &c.incy, nullptr, 0);
      if (c.pos == 0) {
        EXPECT_EQ(g_report.count, 0);
        continue;
      }
      EXPECT_EQ(g_report.count, 1);
      EXPECT_EQ(g_report.name, "IGEMV8");
      EXPECT_EQ(g_report.pos, c.pos);
      EXPECT_EQ(y, std::vector<int32_t>(4, 77));
    }
}

}  // namespace
