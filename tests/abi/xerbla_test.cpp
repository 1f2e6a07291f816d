// The application's own error reporter replaces the library's: this program
// links the shared library and defines xerbla itself.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "nuo/nuo.h"

namespace {
std::string g_name;
nuo_int g_pos = 0;
}  // namespace

extern "C" void xerbla(const char *srname, const nuo_int *info, int64_t len) {
  g_name.assign(srname, len > 0 ? static_cast<size_t>(len) : std::strlen(srname));
  g_pos = *info;
}

TEST(Xerbla, ApplicationDefinitionWinsOverTheLibrarys) {
  const nuo_int pos = 3;
  g_name.clear();
  xerbla_("DGEMM", &pos, 5);  // the library's Fortran name forwards to xerbla
  EXPECT_EQ(g_name, "DGEMM");
  EXPECT_EQ(g_pos, 3);
}

TEST(Exports, FortranAndCNamesAgree) {
  EXPECT_EQ(dlamch("E", 1), dlamch_("E", 1));
  EXPECT_EQ(lsame_("a", "A", 1, 1), 1);
}
