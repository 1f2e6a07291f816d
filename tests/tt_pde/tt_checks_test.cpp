// The trigonometric transforms' parameter handling: init, the commit's check
// order, tables and statuses, the entries' gating and scaling ranges,
// failures of the transform interface (through the service hook), and the
// numbered messages (through the catalogue-number recorder).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "nuo/nuo_tt.h"
#include "service/test_hooks.h"
#include "tt_pde/tt.h"
#include "tt_pde/temp_dir.h"

namespace {

std::vector<int64_t> recorded() {
  int64_t numbers[256];
  const int32_t count = nuo_test_msg_recorded(numbers, 256);
  return std::vector<int64_t>(numbers, numbers + std::min(count, 256));
}

struct Block {
  std::vector<nuo_int> ipar = std::vector<nuo_int>(20, -7);
  std::vector<double> dpar = std::vector<double>(64, -7.0);
  nuo_dft_handle handle = nullptr;
  nuo_int stat = -1;
  Block(nuo_int n, nuo_int kind) { nuo_tt_init_d(&n, &kind, ipar.data(), dpar.data(), &stat); }
  ~Block() {
    if (handle != nullptr) {
      nuo_int st;
      nuo_tt_free(&handle, ipar.data(), &st);
    }
  }
  void commit(const std::vector<double> &f) { nuo_tt_commit_d(f.data(), &handle, ipar.data(), dpar.data(), &stat); }
};

TEST(TrigInit, WritesExactlyItsElements) {
  Block b(12, 4);
  const std::vector<nuo_int> want = {12, 1, 1, -7, -7, 4, 0, 1, 1, 1, 0, -7, -7};
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(b.ipar[i], want[i]) << i;
  EXPECT_EQ(b.dpar[0], 12.0 * nuo_tt::kToleranceD);
  EXPECT_EQ(b.dpar[1], -7.0);
  EXPECT_EQ(b.stat, 0);
  std::vector<nuo_int> ipar(12, 3);
  std::vector<float> dpar(4, 3);
  nuo_int n = 0, kind = 7, stat = -1;
  nuo_tt_init_s_(&n, &kind, ipar.data(), dpar.data(), &stat);  // no checks: the commit rejects later
  EXPECT_EQ(stat, 0);
  EXPECT_EQ(dpar[0], 0.0f);
  EXPECT_EQ(ipar[5], 7);
}

// Tables per kind, the highest index written and untouched sentinels beyond.
TEST(TrigCommit, TablesAndTheirExtent) {
  struct Case {
    nuo_int n, kind, highest;
  } cases[] = {{2, 5, 6}, {5, 0, 3}, {6, 1, 7}, {7, 2, 11}, {8, 3, 13}, {9, 4, 23}, {10, 5, 26}};
  for (const Case &c : cases) {
    Block b(c.n, c.kind);
    b.ipar[2] = 0;
    std::vector<double> f(c.n + 1, 0.0);
    b.commit(f);
    ASSERT_EQ(b.stat, 0) << c.kind;
    const nuo_int n = c.n, m = n / 2;
    auto written = [&](nuo_int i) {
      if (c.kind == 0) return i >= 2 && i <= m + 1;
      if (i >= 2 && i <= 2 * m + 1) return true;
      if (c.kind == 1) return false;
      if (c.kind <= 3) return i >= n + 2 && i <= n + 1 + m;
      return (i >= n + 2 && i <= 2 * n + 1) || (i >= 2 * n + 2 && i <= 2 * n + 1 + m);
    };
    for (nuo_int i = 1; i < 40; ++i)
      EXPECT_EQ(b.dpar[i] != -7.0, written(i)) << "kind " << c.kind << " i " << i;
    EXPECT_TRUE(written(c.highest));
    EXPECT_FALSE(written(c.highest + 1));
    const double h = M_PI / c.n;
    const double *t = b.dpar.data() + 2;

    if (c.kind == 0) {
      EXPECT_NEAR(t[m - 1], std::sin(m * h), 1e-15);
    }
    if (c.kind >= 1) {
      EXPECT_NEAR(t[2 * m - 2], std::cos(m * h), 1e-15);
    }
    if (c.kind == 2 || c.kind == 3) {
      EXPECT_NEAR(t[c.n], std::sin(h / 2), 1e-15);
    }
    if (c.kind >= 4) {
      EXPECT_NEAR(t[c.n], std::sin(h / 4), 1e-15);
      EXPECT_NEAR(t[2 * c.n - 1], std::sin((2 * c.n - 1) * h / 4), 1e-15);
      EXPECT_NEAR(t[2 * c.n], std::sin(h / 2), 1e-15);
    }
  }
}

// The checks in order: state, n, kind; status 10*P + D; strict boundary
// comparisons; the tolerance reset; negative thread counts.
TEST(TrigCommit, ChecksAndStatuses) {
  {
    Block b(1, 6);  // n is checked before the kind
    b.ipar[1] = 0;
    b.commit(std::vector<double>(4, 0.0));
    EXPECT_EQ(b.stat, -100);
    EXPECT_EQ(b.ipar[6], -100);
    b.commit(std::vector<double>(4, 0.0));  // a nonzero state blocks the commit
    EXPECT_EQ(b.stat, -10000);
  }
  for (nuo_int kind : {-1, 6}) {
    Block b(4, kind);
    b.ipar[1] = 0;
    b.commit(std::vector<double>(5, 0.0));
    EXPECT_EQ(b.stat, -100);
  }
  struct Case {
    nuo_int kind;
    double f0, fn, tol;
    nuo_int status;
  } cases[] = {
      {0, 0, 0, 1e-9, 0},   {0, 2e-9, 0, 1e-9, 1}, {0, 0, -2e-9, 1e-9, 1}, {0, 1e-9, 1e-9, 1e-9, 0},
      {0, NAN, 0, 1e-9, 0}, {0, 5, 5, NAN, 0},     {0, 0, 0, -1, 10},      {0, 1, 0, -1, 11},
      {2, 1, 0, 1e-9, 0},   {2, 0, 1, 1e-9, 1},    {3, 1, 0, 1e-9, 1},     {3, 0, 1, 1e-9, 0},
      {1, 1, 1, -1, 0},     {4, 1, 1, -1, 0},      {5, 1, 1, -1, 0},
  };
  for (const Case &c : cases) {
    Block b(4, c.kind);
    b.ipar[2] = 0;
    b.dpar[0] = c.tol;
    std::vector<double> f = {c.f0, 0, 0, 0, c.fn};
    b.commit(f);
    EXPECT_EQ(b.stat, c.status) << "kind " << c.kind << " f0 " << c.f0 << " fn " << c.fn << " tol " << c.tol;
    EXPECT_EQ(b.ipar[6], c.status);
    if (c.tol < 0) {
      EXPECT_EQ(b.dpar[0], c.kind == 0 ? 4 * nuo_tt::kToleranceD : -1.0);
    }
  }
  // Raw mode skips the boundary checks.
  Block raw(4, 0);
  raw.ipar[10] = 1;
  raw.commit({5, 0, 0, 0, 5});
  EXPECT_EQ(raw.stat, 0);
  // A negative thread count with the table switch off: warning, reset, no descriptor.
  Block threads(4, 1);
  threads.ipar[9] = -3;
  threads.ipar[7] = 0;
  threads.ipar[2] = 0;
  threads.commit(std::vector<double>(5, 0.0));
  EXPECT_EQ(threads.stat, 10);
  EXPECT_EQ(threads.ipar[9], 1);
  EXPECT_EQ(threads.handle, nullptr);
  EXPECT_EQ(threads.dpar[2], -7.0);
}

// Parameter 26 (threads) reaches the descriptor only when ipar[9] > 1.
TEST(TrigCommit, ThreadCountReachesTheDescriptor) {
  for (nuo_int threads : {1, 3}) {
    Block b(8, 1);
    b.ipar[9] = threads;
    const int64_t before = nuo_test_dft_calls(NUO_TEST_DFT_SET);
    b.commit(std::vector<double>(9, 0.0));
    ASSERT_EQ(b.stat, 0);
    EXPECT_EQ(nuo_test_dft_calls(NUO_TEST_DFT_SET) - before, threads == 1 ? 1 : 2);
  }
}

// Entries: gating by ipar[6], scaling ranges, kind 3 on f[1], n = 0 after the
// kernel, a zero divisor in the shifted sines.
TEST(TrigEntries, GatingScalingAndDivisors) {
  {
    Block b(4, 0);
    b.ipar[1] = 0;
    b.dpar[0] = -1;
    b.commit({0, 1, 2, 3, 0});
    ASSERT_EQ(b.stat, 10);
    std::vector<double> f = {9, 1, 2, 3, 9};
    nuo_int stat = 0;
    nuo_tt_forward_d(f.data(), &b.handle, b.ipar.data(), b.dpar.data(), &stat);
    EXPECT_EQ(stat, -10000);
    EXPECT_EQ(f, (std::vector<double>{9, 1, 2, 3, 9}));
    b.ipar[6] = 0;
    nuo_tt_backward_d(f.data(), &b.handle, b.ipar.data(), b.dpar.data(), &stat);
    EXPECT_EQ(stat, 0);
    EXPECT_EQ(f[0], 0.0);  // kind 0 returns y_0 = 0 ...
    EXPECT_EQ(f[4], 9.0);  // ... and leaves f[n] unscaled backward
    nuo_tt_forward2_d(f.data(), &b.handle, b.ipar.data(), b.dpar.data(), &stat);
    EXPECT_EQ(f[4], 9.0 / 4);  // forward scales f[0..n]
  }
  {
    // Kinds 4 and 5 never touch f[n]; kind 3 leaves f[0] to the scaling.
    for (nuo_int kind : {3, 4, 5}) {
      Block b(6, kind);
      b.ipar[2] = 0;
      b.commit(std::vector<double>(7, 0.0));
      std::vector<double> f = {8, 1, 2, 3, 4, 5, 8};
      nuo_int stat = -1;
      nuo_tt_backward2_d(f.data(), &b.handle, b.ipar.data(), b.dpar.data(), &stat);
      ASSERT_EQ(stat, 0);
      if (kind == 3) {
        EXPECT_EQ(f[0], 4.0);  // untouched by the kernel, scaled by 1/2
      }
      if (kind >= 4) {
        EXPECT_EQ(f[6], 8.0);
      }
    }
  }
  {
    Block b(6, 2);
    b.ipar[1] = 0;
    b.commit(std::vector<double>(7, 0.0));
    b.dpar[2 + 6 + 1] = 0.0;  // sigma_1
    std::vector<double> f = {1, 2, 3, 4, 5, 6, 0};
    nuo_int stat = 0;
    b.ipar[6] = 0;
    nuo_tt_kernel2_fwd_d(f.data(), &b.handle, b.ipar.data(), b.dpar.data() + 2, &stat);
    EXPECT_EQ(stat, -200);
    EXPECT_EQ(b.ipar[6], 0);  // the kernel leaves the state word to the entry
    nuo_tt_forward_d(f.data(), &b.handle, b.ipar.data(), b.dpar.data(), &stat);
    EXPECT_EQ(stat, -200);
    EXPECT_EQ(b.ipar[6], -200);
  }
  {
    // Kinds 4 and 5 never divide: a zero shifted sine (the divisor of the
    // kind-2 case above) changes neither their status nor their result.
    for (nuo_int kind : {4, 5}) {
      Block b(6, kind);
      b.ipar[1] = 0;
      b.commit(std::vector<double>(7, 0.0));
      std::vector<double> f = {1, 2, 3, 4, 5, 6, 0}, g = f;
      nuo_int stat = -1;
      nuo_tt_forward_d(f.data(), &b.handle, b.ipar.data(), b.dpar.data(), &stat);
      ASSERT_EQ(stat, 0);
      b.dpar[2 + 2 * 6] = 0.0;  // sigma_0 of kinds 4 and 5
      nuo_tt_forward_d(g.data(), &b.handle, b.ipar.data(), b.dpar.data(), &stat);
      EXPECT_EQ(stat, 0) << kind;
      EXPECT_EQ(b.ipar[6], 0) << kind;
      EXPECT_EQ(f, g) << kind;
    }
  }
  {
    // The forward entry checks n = 0 after its kernel.
    Block b(4, 1);
    b.commit(std::vector<double>(5, 0.0));
    std::vector<double> f(5, 1.0);
    nuo_int stat = 0;
    b.ipar[1] = 0;
    b.ipar[0] = 0;
    nuo_tt_forward_d(f.data(), &b.handle, b.ipar.data(), b.dpar.data(), &stat);
    EXPECT_EQ(stat, -10000);
    b.ipar[0] = 4;
  }
}

// Every interface call the transforms make can fail: -1000 with message code
// 1001, whose one insertion is the interface's status text.
TEST(TrigEntries, InterfaceFailures) {
  NuoTestHooksReset reset;
  struct Case {
    int32_t call;
    const char *where;
  } cases[] = {{NUO_TEST_DFT_CREATE, "commit"}, {NUO_TEST_DFT_SET, "commit"}, {NUO_TEST_DFT_COMMIT, "commit"},
               {NUO_TEST_DFT_COMPUTE, "forward"}, {NUO_TEST_DFT_FREE, "free"}};
  InTempDir dir;
  for (const Case &c : cases) {
    Block b(8, 2);
    b.ipar[1] = -1;  // errors to the message file
    std::vector<double> f(9, 0.0);
    nuo_test_msg_record(1);
    nuo_test_dft_fail(c.call, 3);
    nuo_int stat = 0;
    if (std::string(c.where) == "commit") {
      b.commit(f);
      stat = b.stat;
    } else if (std::string(c.where) == "forward") {
      nuo_test_dft_fail(c.call, 0);
      b.commit(f);
      nuo_test_msg_record(1);
      nuo_test_dft_fail(c.call, 3);
      nuo_tt_forward_d(f.data(), &b.handle, b.ipar.data(), b.dpar.data(), &stat);
    } else {
      nuo_test_dft_fail(c.call, 0);
      b.commit(f);
      nuo_test_msg_record(1);
      nuo_test_dft_fail(c.call, 3);
      nuo_tt_free2(&b.handle, b.ipar.data(), &stat);
    }
    nuo_test_dft_fail(c.call, 0);
    EXPECT_EQ(stat, -1000) << c.call;
    EXPECT_EQ(b.ipar[6], -1000) << c.call;
    EXPECT_EQ(recorded(), (std::vector<int64_t>{396, 397, 487})) << c.call;
  }
  std::FILE *file = std::fopen(nuo_tt::kMessageFile, "r");
  ASSERT_NE(file, nullptr);
  char line[256] = {0};
  std::string text;
  while (std::fgets(line, sizeof line, file) != nullptr) text += line;
  std::fclose(file);
  EXPECT_NE(text.find(nuo_dft_api_status_text(3)), std::string::npos);
}

// The sequences of catalogue numbers per code, set and precision, and their
// routing.
TEST(TrigMessages, SequencesSetsAndRouting) {
  NuoTestHooksReset reset;
  InTempDir dir;
  struct Case {
    int64_t code;
    std::vector<int64_t> offsets;  // from the set's base; -1 marks 407
    bool error;
  } cases[] = {{0, {0, 1}, true},
               {1, {2, 3}, true},
               {3, {4, 5, 6, 7}, true},
               {4, {8, 9, 10}, true},
               {5, {11, 12, 13, 14}, true},
               {6, {15, 16, 17}, true},
               {300, {18, 19, 20, 21, 22}, false},
               {302, {23, 24, 25}, false},
               {303, {26, 27, 28}, false},
               {307, {29, 30, 31}, false},
               {308, {32, 33, 34}, false},
               {309, {35, 36, 37}, false},
               {1001, {38}, true},
               {500, {-1}, false}};
  std::vector<nuo_int> ipar(11, 0);
  ipar[0] = 8;
  ipar[1] = -1;
  ipar[2] = -1;
  const double dpar[1] = {1e-9};
  const float spar[1] = {1e-4f};
  for (const Case &c : cases)
    for (int set : {0, 1})
      for (bool single : {false, true}) {
        ipar[8] = set;
        const int64_t base = single ? (set ? 527 : 488) : (set ? 449 : 410);
        std::vector<int64_t> want = {396, c.error ? 397 : 398};
        for (int64_t o : c.offsets) want.push_back(o < 0 ? 407 : base + o);
        nuo_test_msg_record(1);
        if (single)
          nuo_tt_report_s(c.code, ipar.data(), spar, "text");
        else
          nuo_tt_report_d(c.code, ipar.data(), dpar, "text");
        EXPECT_EQ(recorded(), want) << "code " << c.code << " set " << set << (single ? " single" : " double");
      }
  // Routing: the file gets the report when the switch is negative.
  std::error_code ec;
  const auto size_of = [&] { return std::filesystem::file_size(nuo_tt::kMessageFile, ec); };
  const auto before = size_of();
  ipar[2] = 1;  // warnings to the console
  nuo_tt_report_d(308, ipar.data(), dpar, "");
  EXPECT_EQ(size_of(), before);
  ipar[1] = -1;
  nuo_tt_report_d(5, ipar.data(), dpar, "");
  EXPECT_GT(size_of(), before);
  // An unopenable message file: messages 0, 408 (with the file name), 409.
  std::filesystem::remove(nuo_tt::kMessageFile);
  std::filesystem::create_directory(nuo_tt::kMessageFile);
  nuo_test_msg_record(1);
  nuo_tt_report_d(1, ipar.data(), dpar, "");
  const std::vector<int64_t> got = recorded();
  ASSERT_GE(got.size(), 3u);
  EXPECT_EQ(std::vector<int64_t>(got.end() - 3, got.end()), (std::vector<int64_t>{0, 408, 409}));
  std::filesystem::remove(nuo_tt::kMessageFile);
}

// The commit's messages: n < 2 in both sets and both precisions.
TEST(TrigMessages, CommitReportsThroughItsPrecisionsSet) {
  NuoTestHooksReset reset;
  InTempDir dir;
  for (int set : {1, 0}) {
    Block b(1, 0);
    b.ipar[1] = -1;
    b.ipar[8] = set;
    nuo_test_msg_record(1);
    b.commit(std::vector<double>(3, 0.0));
    EXPECT_EQ(recorded(), (std::vector<int64_t>{396, 397, set ? 451 : 412, set ? 452 : 413}));
    std::vector<nuo_int> ipar(11, 0);
    std::vector<float> dpar(8, 0.0f);
    nuo_int n = 1, kind = 0, stat = 0;
    nuo_tt_init_s(&n, &kind, ipar.data(), dpar.data(), &stat);
    ipar[1] = -1;
    ipar[8] = set;
    nuo_dft_handle h = nullptr;
    std::vector<float> f(3, 0.0f);
    nuo_test_msg_record(1);
    nuo_tt_commit2_s(f.data(), &h, ipar.data(), dpar.data(), &stat);
    EXPECT_EQ(recorded(), (std::vector<int64_t>{396, 397, set ? 529 : 490, set ? 530 : 491}));
  }
}

}  // namespace
