// Runs the built program as a user would, through the shell. The program's
// command is given on the command line, after GoogleTest's own flags:
//   favoris_e2e_tests [--windows] PROGRAM [WORD...]
// --windows: the program is a Windows one, whose report has the CR LF line
// ends of a text stream and whose command line is at most 32767 characters.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "plot/report.h"
#include "src/constantes.h"
#include "tests/shell.h"

namespace {

std::vector<std::string> g_program;
bool g_windows = false;

using favoris_test::Outcome;

// Runs "PROGRAM ARGS REDIRECTIONS", or "PROGRAM ARGS REDIRECTIONS | PIPE".
Outcome run(const std::string& redirections,
            const std::vector<std::string>& args = {},
            const std::string& pipe = "") {
  std::string command = favoris_test::command_line(g_program) +
                        favoris_test::command_line(args) + redirections;
  if (!pipe.empty()) command += " | " + pipe;
  return favoris_test::run_shell(command);
}

// A whole report, with the line ends of the platform's text streams and the
// degree sign as the byte 0xB0.
void expect_whole_report(const Outcome& r) {
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  favoris_plot::Rapport report;
  std::string error;
  ASSERT_TRUE(favoris_plot::lire_rapport("report", r.out, &report, &error))
      << error;
  EXPECT_EQ(report.individus, favoris::NB_INDIVIDUS);
  EXPECT_EQ(report.favoris, favoris::NB_FAVORIS);
  EXPECT_EQ(report.crlf, g_windows);
  EXPECT_FALSE(report.degre_utf8);
}

void expect_one_error_line(const Outcome& r) {
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("favoris: the report could not be written: "),
            std::string::npos)
      << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(r.err.back(), '\n');
}

TEST(EndToEnd, WritesAWholeReport) { expect_whole_report(run("")); }

TEST(EndToEnd, RunsAtDifferentMomentsDrawDifferentPopulations) {
  const Outcome first = run("");
  const Outcome second = run("");
  EXPECT_NE(first.out, second.out);
}

TEST(EndToEnd, ReportOnAFullDeviceFails) {
  Outcome r = run(">/dev/full");
  expect_one_error_line(r);
  EXPECT_NE(r.err.find("No space left on device"), std::string::npos);
}

// Past the limit on file size the write fails, as on a full disk, where
// the signal SIGXFSZ would end the run without a word.
TEST(EndToEnd, ReportPastTheLimitOnFileSizeFails) {
  if (g_windows) GTEST_SKIP() << "ulimit does not reach a program under Wine";
  const favoris_test::FreshFolder fresh;
  const Outcome r = favoris_test::run_shell(
      "(ulimit -f 1; " + favoris_test::command_line(g_program) + ">" +
      favoris_test::shell_quoted(fresh.path + "/r.txt") + ")");
  expect_one_error_line(r);
  EXPECT_EQ(r.err,
            "favoris: the report could not be written: File too large\n");
}

TEST(EndToEnd, ReportOnAClosedOutputFails) {
  expect_one_error_line(run(">&-"));
}

TEST(EndToEnd, IgnoresItsArguments) {
  const size_t long_one = g_windows ? 30000 : 100000;
  expect_whole_report(run(
      "", {"--help", "-s", "42", "", "two words", std::string(long_one, 'x')}));
}

TEST(EndToEnd, IgnoresStandardInput) {
  expect_whole_report(run("</dev/null"));
  expect_whole_report(run("<&-"));
}

TEST(EndToEnd, EndsPromptlyWhenThePipeCloses) {
  const Outcome r = run("", {}, "head -c 1000");
  EXPECT_EQ(r.status, 0);  // head's status: 124 would mean the time limit
  EXPECT_EQ(r.out.size(), 1000u);
}

}  // namespace

int main(int argc, char** argv) {
  return favoris_test::run_end_to_end(argc, argv, &g_windows, {&g_program}, 1,
                                      "[--windows] PROGRAM [WORD...]");
}
