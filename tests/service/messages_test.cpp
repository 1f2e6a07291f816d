// The message catalogue and the console and file output services.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "service/service.h"

namespace {

// The comparison is with the whole generic text, number included: 99999 must give exactly "Message
// 99999." and -3 "Message -3.". A text that merely starts with the word Message does not count as
// a fallback.
bool is_fallback(int64_t number, const std::string &text) {
  return text == "Message " + std::to_string(number) + ".";
}

// Every number the transform and solver reports use has a text of its own, and
// the two message sets of each family carry the same texts.
TEST(ServiceMessages, EveryReportedNumberHasItsText) {
  // The twin sets 203 to 395 and 1202 to 1219 are left out here. The equality loops below cover
  // them, because a fallback carries its own number and so could never equal the text of its twin.
  std::vector<int64_t> numbers = {0, 396, 397, 398, 407, 408, 409};
  for (int64_t n = 10; n <= 202; ++n) numbers.push_back(n);
  for (int64_t n = 1184; n <= 1201; ++n) numbers.push_back(n);
  for (int64_t n = 410; n <= 565; ++n) numbers.push_back(n);
  for (int64_t n : numbers) {
    const std::string text = nuo_serv_msg_text(n, 0);
    EXPECT_FALSE(is_fallback(n, text)) << n;
    EXPECT_FALSE(text.empty()) << n;
  }
  for (int64_t n = 10; n <= 202; ++n) {
    // One side is made a std::string so that the characters are compared, not the two addresses.
    EXPECT_EQ(std::string(nuo_serv_msg_text(n, 0)), nuo_serv_msg_text(n + 193, 0)) << n;
  }
  for (int64_t n = 1184; n <= 1201; ++n) {
    EXPECT_EQ(std::string(nuo_serv_msg_text(n, 0)), nuo_serv_msg_text(n + 18, 0)) << n;
  }
  // Four sets of 39 texts lie end to end from 410 to 565, so a new text in one set shifts the
  // offsets 39, 78 and 117 used here.
  for (int64_t k = 0; k < 39; ++k) {
    const std::string a = nuo_serv_msg_text(410 + k, 0);
    EXPECT_EQ(a, nuo_serv_msg_text(449 + k, 0)) << k;
    EXPECT_EQ(a, nuo_serv_msg_text(488 + k, 0)) << k;
    EXPECT_EQ(a, nuo_serv_msg_text(527 + k, 0)) << k;
  }
  EXPECT_TRUE(is_fallback(99999, nuo_serv_msg_text(99999, 0)));
  EXPECT_TRUE(is_fallback(-3, nuo_serv_msg_text(-3, 0)));
}

// The text insertions the reports pass appear in order; numbers with a real
// insertion print the double.
TEST(ServiceMessages, InsertionsArePutInOrder) {
  // The count is the number of insertions the call declares, whatever else is passed behind it.
  struct Case {
    int64_t number;
    int32_t count;
  };
  // Text insertions as the reports pass them: integers already formatted,
  // magnitudes, status texts, the file name.
  const Case texts[] = {{13, 1},  {18, 1},  {33, 1},  {115, 5}, {118, 7},  {127, 1}, {149, 2},
                        {154, 2}, {177, 2}, {1184, 2}, {1190, 2}, {1196, 2}, {320, 1}, {311, 7},
                        {408, 1}, {410, 1}, {451, 1}, {453, 1},  {461, 1},  {465, 1}, {472, 1},
                        {481, 1}, {483, 1}, {487, 1}, {529, 1},  {490, 1}};
  const char *marks[7] = {"<A>", "<B>", "<C>", "<D>", "<E>", "<F>", "<G>"};
  // All seven marks are passed every time, so an entry that took more insertions than its count
  // would show the next mark.
  for (const Case &c : texts) {
    const std::string text =
        nuo_serv_msg_text(c.number, c.count, marks[0], marks[1], marks[2], marks[3], marks[4], marks[5], marks[6]);
    // Each search starts where the previous mark was found. The marks all differ, so two cannot
    // match at one position, and a mark out of order is not found.
    size_t at = 0;
    for (int i = 0; i < c.count; ++i) {
      const size_t found = text.find(marks[i], at);
      ASSERT_NE(found, std::string::npos) << c.number << ": " << text;
      at = found;
    }
    // With a count of 2 this looks for "<C>" behind "<B>"; with a count of 7 there is no next
    // mark, so it looks for a second "<G>".
    EXPECT_EQ(text.find(marks[c.count < 7 ? c.count : 6], at + 1), std::string::npos) << c.number;
    EXPECT_EQ(text.find('{'), std::string::npos) << c.number << ": " << text;
  }
  const int64_t reals[] = {54, 59, 64, 69, 74, 162, 185, 194, 247, 360, 387, 428, 432, 473, 476, 479, 485, 506};
  for (int64_t n : reals) {
    // -2.5 is exact in binary, and searching for a part of the text accepts forms with further
    // digits such as -2.500000.
    const std::string text = nuo_serv_msg_text(n, 1, -2.5);
    EXPECT_NE(text.find("-2.5"), std::string::npos) << n << ": " << text;
    EXPECT_EQ(text.find('{'), std::string::npos) << n;
  }
  // Message 167 (and 360) goes out with and without its real insertion.
  const std::string bare = nuo_serv_msg_text(167, 0), with = nuo_serv_msg_text(167, 1, -0.75);
  EXPECT_EQ(bare.find("0.75"), std::string::npos);
  EXPECT_NE(with.find("-0.75"), std::string::npos);
  EXPECT_EQ(bare.find('{'), std::string::npos);
}

TEST(ServiceMessages, LongInsertionsAreCut) {
  // 1023 characters and the terminator make 1024 bytes, so a longer insertion is shortened rather
  // than refused.
  const std::string huge(5000, 'x');
  const char *text = nuo_serv_msg_text(408, 1, huge.c_str());
  EXPECT_EQ(std::strlen(text), 1023u);
}

TEST(ServiceMessages, PrintAndConsoleWriteToStandardOutput) {
  testing::internal::CaptureStdout();
  nuo_serv_msg_print(1, 408, 1, "msgs.log");
  nuo_serv_console_print("%s", "transform report\n");
  nuo_serv_console_write(0, "%s|%s", 2, "solver", "report\n");
  std::fflush(stdout);
  const std::string out = testing::internal::GetCapturedStdout();
  // Only the message gets a line end added; the two console calls must print their text unchanged,
  // and the three outputs must keep their order.
  EXPECT_EQ(out, std::string(nuo_serv_msg_text(408, 1, "msgs.log")) + "\ntransform report\nsolver|report\n");
}

TEST(ServiceMessages, FileServices) {
  // mkstemp fills in the X characters and creates the file. Its descriptor is closed at once
  // because the services under test open the path themselves.
  char path[] = "/tmp/nuo_msgfile_XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  close(fd);
  for (int round = 0; round < 2; ++round) {  // opened and closed for every report
    // Append mode is what keeps the first line when the second round opens the file again.
    std::FILE *f = nuo_serv_file_open(path, "a");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(nuo_serv_stream_flush(f), 0);
    EXPECT_GT(nuo_serv_file_print(f, "%s\n", round == 0 ? "first" : "second"), 0);
    EXPECT_EQ(nuo_serv_file_close(f), 0);
  }
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  EXPECT_EQ(all.str(), "first\nsecond\n");
  std::remove(path);
  EXPECT_EQ(nuo_serv_file_open("/nonexistent-dir/nuo.log", "a"), nullptr);
  EXPECT_EQ(nuo_serv_stream_flush(nullptr), 0);
}

TEST(ServiceMessages, DftTextStaysWithinCapacity) {
  char buf[8];
  std::memset(buf, '#', sizeof buf);
  // Capacity 6 means five characters and a terminator: "abc" and "defgh" join to "abcde", and
  // buf[6] keeps its '#'.
  nuo_serv_dft_text(buf, 6, "abc", "defgh");
  EXPECT_STREQ(buf, "abcde");
  EXPECT_EQ(buf[6], '#');
  // A null part counts as empty text.
  nuo_serv_dft_text(buf, sizeof buf, nullptr, "xy");
  EXPECT_STREQ(buf, "xy");
}

}  // namespace

namespace {

// The array is longer than the capacity of 8 passed in, so a write past the limit lands on a '#'
// and is seen.
TEST(ServiceStrings, CopyAndAppendAreBounded) {
  char buf[12];
  std::memset(buf, '#', sizeof buf);
  EXPECT_EQ(nuo_str_copy(buf, 8, "", 8), 0);
  EXPECT_STREQ(buf, "");
  EXPECT_EQ(nuo_str_append(buf, 8, "abcdef", 3), 0);  // at most 3 characters: not a cut
  EXPECT_STREQ(buf, "abc");
  EXPECT_EQ(nuo_str_append(buf, 8, "\n", 1), 0);
  // "abc\n" and the terminator take 5 of the 8 bytes, which leaves room for "wxy".
  EXPECT_NE(nuo_str_append(buf, 8, "wxyz", 512), 0);  // only 3 of 4 fit
  EXPECT_STREQ(buf, "abc\nwxy");
  EXPECT_NE(nuo_str_append(buf, 8, "\n", 1), 0);  // full
  EXPECT_STREQ(buf, "abc\nwxy");
  EXPECT_EQ(buf[8], '#');
  // A count of -1 sets no limit of its own, so only the capacity cuts: 4 bytes hold "hel", 6 hold
  // all of "hello".
  EXPECT_NE(nuo_str_copy(buf, 4, "hello", -1), 0);
  EXPECT_STREQ(buf, "hel");
  EXPECT_EQ(nuo_str_copy(buf, 6, "hello", -1), 0);
  EXPECT_STREQ(buf, "hello");
}

TEST(ServiceStrings, FormatOneValue) {
  char buf[22];
  // The lowest 64-bit value is written as a difference because its magnitude does not fit a long
  // long literal. It prints as 20 characters.
  EXPECT_EQ(nuo_str_format(buf, sizeof buf, "%lld", -9223372036854775807ll - 1), 0);
  EXPECT_STREQ(buf, "-9223372036854775808");
  char small[5];
  EXPECT_NE(nuo_str_format(small, sizeof small, "%d", 123456), 0);
  EXPECT_STREQ(small, "1234");
}

TEST(ServiceSolver, InitServiceStoresAnAcceptableThreadCount) {
  nuo_int ipar[26];
  // The entries on both sides of index 24 act as guards, so a write through the passed address
  // that strays shows up as a changed -7.
  for (auto &v : ipar) v = -7;
  nuo_int stat = -99999;
  nuo_pde_init_service(&ipar[24], &stat);
  EXPECT_EQ(ipar[24], 1);
  for (int i = 0; i < 26; ++i) {
    if (i != 24) {
      EXPECT_EQ(ipar[i], -7) << i;  // nothing else written
    }
  }
}

}  // namespace
