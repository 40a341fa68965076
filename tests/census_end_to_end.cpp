// Runs favoris-census as a user would, through the shell, against the
// simulation's own runs and against favoris. The commands are given on the
// command line, after GoogleTest's own flags:
//   favoris_census_e2e_tests [--windows] FAVORIS [WORD...] -- CENSUS [WORD...]
//                            [-- NATIVE_CENSUS [WORD...]]
// --windows: the programs are Windows ones, run under Wine. NATIVE_CENSUS,
// the build machine's own, gives the rows that a build for another platform
// (Windows, or 64-bit ARM under qemu-user) must match. The tests are in
// census_end_to_end_*_test.cpp.
#include "tests/census_end_to_end.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace favoris_test {

std::vector<std::string> g_favoris, g_census, g_native;
bool g_windows = false;

std::string favoris() { return command_line(g_favoris); }
std::string census() { return command_line(g_census); }

bool under_qemu() { return under_qemu(g_census); }

std::string without_cr(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

void expect_one_error_line(const Outcome& r, int status,
                           const std::string& words) {
  EXPECT_EQ(r.status, status) << r.err;
  EXPECT_EQ(r.err.rfind("favoris-census: ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find(words), std::string::npos) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
}

}  // namespace favoris_test

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (!favoris_test::split_command_lines(
          argc, argv, &favoris_test::g_windows,
          {&favoris_test::g_favoris, &favoris_test::g_census,
           &favoris_test::g_native},
          2)) {
    std::fprintf(stderr,
                 "usage: %s [--windows] FAVORIS [WORD...] -- CENSUS [WORD...] "
                 "[-- NATIVE_CENSUS [WORD...]]\n",
                 argv[0]);
    return 2;
  }
  return RUN_ALL_TESTS();
}
