// Runs favoris-census's shares and their merge as a user would, through
// the shell: a census cut into shares and added up again is one run's
// census byte for byte, and files that do not fit together are refused,
// naming them. The census's command line follows GoogleTest's flags:
//   favoris_census_shares_tests CENSUS [WORD...]
// The tests are in census_shares*_test.cpp.
#include "tests/census_shares.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "tests/support.h"

namespace favoris_test {

std::string read(const std::string& path) { return read_file(path, true); }

void expect_one_error_line(const Outcome& r, int status,
                           const std::string& words) {
  expect_refusal("favoris-census", r, status, words);
}

// Runs the census with options, -o path; the test fails unless it succeeds.
void make(const std::string& options, const std::string& path) {
  const Outcome r =
      run_shell(census() + options + " --no-progress -o " + shell_quoted(path));
  ASSERT_EQ(r.status, 0) << options << "\n" << r.err;
}

// The files of shares 1 to n of the census of options, in folder.
std::vector<std::string> shares(const std::string& folder,
                                const std::string& options, int n) {
  std::vector<std::string> files;
  for (int i = 1; i <= n; i++) {
    files.push_back(folder + "/share-" + std::to_string(i) + ".csv");
    make(options + " --csv --share " + std::to_string(i) + "/" +
             std::to_string(n),
         files.back());
  }
  return files;
}

std::string merge(const std::vector<std::string>& files,
                  const std::string& options) {
  std::string command = census() + "--merge";
  for (const std::string& f : files) command += " " + shell_quoted(f);
  return command + " " + options;
}

}  // namespace favoris_test

int main(int argc, char** argv) {
  bool windows = false;
  return favoris_test::run_end_to_end(
      argc, argv, &windows, {&favoris_test::g_census}, 1, "CENSUS [WORD...]");
}
