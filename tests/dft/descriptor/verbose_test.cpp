// The descriptor verbose line: what it prints for default and other layouts,
// and that nothing is read or printed with verbose mode off.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dft/descriptor/descriptor.h"
#include "fake_methods.h"
#include "service/service.h"

namespace {

using namespace dft_test;

// The mode is a setting shared through a pointer, so the old value is put back at scope end and
// later tests are not affected.
struct VerboseOn {
  int32_t saved;
  VerboseOn() : saved(*nuo_serv_verbose_mode()) { *nuo_serv_verbose_mode() = 1; }
  ~VerboseOn() { *nuo_serv_verbose_mode() = saved; }
};

// Verbose mode is on only during this call, so the text returned is what this one descriptor
// prints.
std::string line_of(nuo_dft_descriptor *d) {
  VerboseOn on;
  testing::internal::CaptureStdout();
  nuo_dft_verbose_line(d);
  return testing::internal::GetCapturedStdout();
}

int g_getter_calls = 0;
// Counts the call, then passes it on to the real getter, so the printed line stays correct.
int32_t counting_dimension(nuo_dft_descriptor *d, int64_t *out) {
  ++g_getter_calls;
  return nuo_dft_get_dimension(d, out);
}

TEST(DftVerbose, OffReadsAndPrintsNothing) {
  Desc d;
  ASSERT_EQ(nuo_dft_create_d_c_1d(&d.d, 8, nullptr), 0);
  // A copy, so that replacing one getter does not change the table other descriptors use.
  nuo_dft_interface_table table = nuo_dft_interface;
  table.get_dimension = counting_dimension;
  d->interface = &table;
  const int32_t saved = *nuo_serv_verbose_mode();
  *nuo_serv_verbose_mode() = 0;
  g_getter_calls = 0;
  testing::internal::CaptureStdout();
  nuo_dft_verbose_line(d.d);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(g_getter_calls, 0);
  *nuo_serv_verbose_mode() = saved;
  EXPECT_NE(line_of(d.d), "");
  // One call with the mode on shows that the replaced getter is really used, which gives the zero
  // above its meaning.
  EXPECT_EQ(g_getter_calls, 1);
}

TEST(DftVerbose, DefaultComplexLayoutPrintsLengthsOnlyOutermostFirst) {
  const int64_t lengths[2] = {8, 16};
  Desc d;
  ASSERT_EQ(nuo_dft_create_d_c_nd(&d.d, 2, lengths, nullptr), 0);
  const std::string s = line_of(d.d);
  // The lengths are given as 8, 16 and printed in reverse. Default strides are left out, so the
  // closing bracket follows directly.
  EXPECT_NE(s.find("16x8)"), std::string::npos) << s;
  EXPECT_EQ(s.find("scale"), std::string::npos) << s;
  const int64_t strides[3] = {0, 2, 16};
  nuo_dft_set_input_strides(d.d, strides);
  const std::string e = line_of(d.d);
  // Each part is length:input stride:output stride. Only the input strides were set, to 2 and 16;
  // the output strides are still the defaults 1 and 8.
  EXPECT_NE(e.find("16:16:8x8:2:1"), std::string::npos) << e;
}

TEST(DftVerbose, InterleavedBatch) {
  Desc d;
  ASSERT_EQ(nuo_dft_create_d_c_1d(&d.d, 64, nullptr), 0);
  const int64_t strides[2] = {0, 100};
  nuo_dft_set_input_strides(d.d, strides);
  nuo_dft_set_transform_count(d.d, 100);
  nuo_dft_set_input_distance(d.d, 1);
  const std::string s = line_of(d.d);
  // Neighbouring points are 100 apart and the 100 transforms start 1 apart, so the vectors lie
  // interleaved.
  EXPECT_NE(s.find("64*100(interleaved)"), std::string::npos) << s;
  // A plain batch with the default distance prints only the count; another
  // distance adds the distances.
  Desc b;
  ASSERT_EQ(nuo_dft_create_d_c_1d(&b.d, 64, nullptr), 0);
  nuo_dft_set_transform_count(b.d, 3);
  nuo_dft_set_input_distance(b.d, 64);
  EXPECT_NE(line_of(b.d).find("64*3)"), std::string::npos);
  nuo_dft_set_input_distance(b.d, 70);
  // Both distances are printed, input first; the output distance was never set and shows as 0.
  EXPECT_NE(line_of(b.d).find("64*3:70:0)"), std::string::npos);
}

TEST(DftVerbose, RealInPlaceDefaultsInBothOrientations) {
  const int64_t lengths[2] = {10, 4};
  Desc d;
  ASSERT_EQ(nuo_dft_create_d_r_nd(&d.d, 2, lengths, nullptr), 0);
  // For a real length of 10 the half side has 10 / 2 + 1 = 6 complex values per row, which take
  // the room of 12 reals. In place, the default row strides are therefore 12 on the real side and
  // 6 on the other; 10 matches neither.
  const int64_t real_side[3] = {0, 1, 12}, half_side[3] = {0, 1, 6}, other[3] = {0, 1, 10};
  nuo_dft_set_input_strides(d.d, real_side);
  nuo_dft_set_output_strides(d.d, half_side);
  EXPECT_NE(line_of(d.d).find("4x10)"), std::string::npos);
  // The same two layouts with the sides exchanged must also count as default.
  nuo_dft_set_input_strides(d.d, half_side);
  nuo_dft_set_output_strides(d.d, real_side);
  EXPECT_NE(line_of(d.d).find("4x10)"), std::string::npos);
  nuo_dft_set_input_strides(d.d, other);
  const std::string s = line_of(d.d);
  // The output strides are still real_side, so length 4 shows input stride 10 and output stride
  // 12.
  EXPECT_NE(s.find("4:10:12x10:1:1"), std::string::npos) << s;
  EXPECT_NE(s.find("pack54"), std::string::npos) << s;
}

TEST(DftVerbose, OnlyScalesOtherThanOneArePrinted) {
  Desc d;
  ASSERT_EQ(nuo_dft_create_s_c_1d(&d.d, 64, nullptr), 0);
  // Setting a scale to 1 explicitly prints no more than leaving it unset.
  nuo_dft_set_scale(d.d, 1.0, 4);
  nuo_dft_set_scale(d.d, 1.0 / 64, 5);
  const std::string s = line_of(d.d);
  EXPECT_EQ(s.find("fwd_scale"), std::string::npos) << s;
  // 1/64 is exact in binary, so the printed digits are 0.015625 without rounding.
  EXPECT_NE(s.find("bwd_scale:0.015625"), std::string::npos) << s;
  EXPECT_NE(s.find("DFT(sci"), std::string::npos) << s;
}

TEST(DftVerbose, FormatTextCopiesWithoutTerminator) {
  char out[8];
  // The filler shows which bytes were written. With room for 5, "abc" and "defg" are joined and
  // cut to "abcde", and the sixth byte stays '#'.
  std::memset(out, '#', sizeof out);
  EXPECT_EQ(nuo_dft_format_text(out, 5, "abc", "defg"), 0);
  EXPECT_EQ(std::string(out, 8), "abcde###");
  std::memset(out, '#', sizeof out);
  // A null second text adds nothing, and the six bytes left over are not padded or terminated.
  nuo_dft_format_text(out, 8, "ab", nullptr);
  EXPECT_EQ(std::string(out, 8), "ab######");
}

}  // namespace
