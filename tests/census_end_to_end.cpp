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

std::vector<std::string> g_native;

bool under_qemu() { return under_qemu(g_census); }

std::string without_cr(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '\r'), text.end());
  return text;
}

void expect_one_error_line(const Outcome& r, int status,
                           const std::string& words) {
  expect_refusal("favoris-census", r, status, words);
}

}  // namespace favoris_test

int main(int argc, char** argv) {
  return favoris_test::run_on_favoris_and(argc, argv, &favoris_test::g_census,
                                          "CENSUS", &favoris_test::g_native,
                                          "NATIVE_CENSUS");
}
