// Runs favoris-plot as a user would, through the shell, on what favoris and
// favoris-census write and on the committed examples. The commands are
// given on the command line, after GoogleTest's own flags:
//   favoris_plot_e2e_tests [--windows] FAVORIS [WORD...] -- PLOT [WORD...]
//                          [-- CENSUS [WORD...]]
// --windows: the programs are Windows ones, run under Wine. Without CENSUS
// the tests that need it are skipped. The tests are in
// plot_end_to_end_*_test.cpp.
#include "tests/plot_end_to_end.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "tests/support.h"

namespace favoris_test {

std::vector<std::string> g_plot;

std::string plot() { return command_line(g_plot); }

std::string example(const std::string& name) { return example_path(name); }

void expect_one_error_line(const Outcome& r, int status,
                           const std::string& words) {
  expect_refusal("favoris-plot", r, status, words);
}

// A picture that a real XML parser takes and a real renderer draws.
void expect_drawable(const std::string& svg, const std::string& name) {
  const FreshFolder fresh;
  const std::string& folder = fresh.path;
  const std::string file = folder + "/" + name + ".svg";
  const std::string png = folder + "/" + name + ".png";
  write_file(file, svg);
  const Outcome xml =
      favoris_test::run_shell("xmllint --noout " + shell_quoted(file));
  EXPECT_EQ(xml.status, 0) << xml.err;
  EXPECT_EQ(xml.err, "");
  const Outcome drawn = favoris_test::run_shell(
      "rsvg-convert -o " + shell_quoted(png) + " " + shell_quoted(file));
  EXPECT_EQ(drawn.status, 0) << drawn.err;
  EXPECT_EQ(favoris_test::read_file(png, true).substr(0, 8),
            "\x89PNG\r\n\x1A\n");
}

}  // namespace favoris_test

int main(int argc, char** argv) {
  return favoris_test::run_on_favoris_and(argc, argv, &favoris_test::g_plot,
                                          "PLOT", &favoris_test::g_census,
                                          "CENSUS");
}
