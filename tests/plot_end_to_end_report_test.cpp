// favoris-plot on favoris's reports: on a pipe and in every form of the
// report, and its picture written whole, or not at all, over old files,
// into devices and through links.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/plot_end_to_end.h"
#include "tests/shell.h"
#include "tests/support.h"

namespace favoris_test {
namespace {

// Runs the plot command through the shell and judges it by exit status, error text, output bytes
// and the names left in the folder. The committed report-12345.txt is the usual input and
// report-12345.svg the exact bytes expected from it. Tests that write files work in a fresh
// folder, so a listing of it also shows up stray temporary files. The failures here come in two
// kinds: status 2 for a report that is cut short, status 1 for a picture that cannot be written.
TEST(PlotEndToEnd, DrawsARunOnAPipe) {
  const Outcome r = favoris_test::run_shell(favoris() + "| " + plot());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(r.out.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg ", 0),
            0u);
  EXPECT_LE(r.out.size(), 300u * 1024);

  // A real XML parser takes it, and a real renderer draws it.
  expect_drawable(r.out, "run");
}

TEST(PlotEndToEnd, GivesTheSameBytesForEveryFormOfTheReport) {
  const std::string svg =
      favoris_test::read_file(example("report-12345.svg"), true);
  const std::string report =
      favoris_test::read_file(example("report-12345.txt"), true);
  const FreshFolder fresh;
  const std::string& folder = fresh.path;
  write_file(folder + "/crlf.txt", favoris_test::with_crlf(report));
  // The same report as a named file, on standard input without an argument, as "-" with CR LF line
  // ends, and turned from Latin-1 into UTF-8.
  const std::string commands[] = {
      plot() + shell_quoted(example("report-12345.txt")),
      plot() + "< " + shell_quoted(example("report-12345.txt")),
      plot() + "- < " + shell_quoted(folder + "/crlf.txt"),
      "iconv -f latin1 -t utf-8 " + shell_quoted(example("report-12345.txt")) +
          " | " + plot(),
  };
  for (const std::string& c : commands) {
    const Outcome r = favoris_test::run_shell(c);
    EXPECT_EQ(r.status, 0) << c << ": " << r.err;
    // Comparing inside EXPECT_TRUE keeps a failure from printing two whole pictures.
    EXPECT_TRUE(r.out == svg) << c << ": not the committed picture";
  }
}

// The shell gives the status of a pipeline's last command, so the 2 is the plot's own and not that
// of favoris or head. The report must run past 50000 bytes for the cut to fall inside it.
TEST(PlotEndToEnd, ACutReportLeavesNoFile) {
  const FreshFolder fresh;
  const std::string& folder = fresh.path;
  const std::string x = folder + "/x.svg";
  // favoris' own complaint about the closed pipe, which Windows makes a
  // write error, is not favoris-plot's.
  const std::string cut =
      favoris() + "2>/dev/null | head -c 50000 | " + plot() + "-o ";
  expect_one_error_line(favoris_test::run_shell(cut + shell_quoted(x)), 2,
                        "favoris-plot: <stdin>:");
  EXPECT_TRUE(favoris_test::folder_names(folder).empty());

  // An existing picture stays as it was.
  write_file(x, "old");
  expect_one_error_line(favoris_test::run_shell(cut + shell_quoted(x)), 2,
                        "expected ");
  EXPECT_EQ(favoris_test::read_file(x, true), "old");
  EXPECT_EQ(favoris_test::folder_names(folder),
            std::vector<std::string>{"x.svg"});
}

TEST(PlotEndToEnd, WritesAFileWholeOverAnOldOne) {
  const FreshFolder fresh;
  const std::string& folder = fresh.path;
  const std::string x = folder + "/x.svg";
  write_file(x, "old");
  // The umask is fixed in the command so that the mode checked below does not hang on the
  // caller's: 0666 without 022 is 0644.
  const Outcome r = favoris_test::run_shell(
      "umask 022; " + plot() + shell_quoted(example("report-12345.txt")) +
      " -o " + shell_quoted(x));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(favoris_test::read_file(x, true) ==
              favoris_test::read_file(example("report-12345.svg"), true));
  EXPECT_EQ(favoris_test::folder_names(folder),
            std::vector<std::string>{"x.svg"});
  struct stat s {};
  ASSERT_EQ(stat(x.c_str(), &s), 0);
  if (!g_windows) {
    EXPECT_EQ(s.st_mode & 0777, 0644u);
  }
}

TEST(PlotEndToEnd, APictureThatCannotBeWrittenFails) {
  const FreshFolder fresh;
  const std::string& folder = fresh.path;
  const std::string drawn = plot() + shell_quoted(example("report-12345.txt"));
  expect_one_error_line(
      favoris_test::run_shell(drawn + " -o " +
                              shell_quoted(folder + "/missing/x.svg")),
      1, "the picture could not be written to ");
  // A folder is not replaced by the picture.
  const std::string taken = folder + "/taken";
  ASSERT_EQ(mkdir(taken.c_str(), 0755), 0);
  expect_one_error_line(
      favoris_test::run_shell(drawn + " -o " + shell_quoted(taken)), 1,
      "the picture could not be written to ");
  EXPECT_EQ(favoris_test::folder_names(folder),
            std::vector<std::string>{"taken"});
  // Every write to /dev/full fails as if the disk were full. Here the shell opens it, so the
  // message can name no path, while with -o it does.
  expect_one_error_line(favoris_test::run_shell(drawn + " >/dev/full"), 1,
                        "the picture could not be written: ");
  // A device is written in place, not renamed over.
  expect_one_error_line(favoris_test::run_shell(drawn + " -o /dev/full"), 1,
                        "to /dev/full: ");
}

TEST(PlotEndToEnd, WritesIntoADeviceOrThroughALink) {
  if (g_windows) GTEST_SKIP() << "no /dev/stdout and no symbolic links there";
  const std::string svg =
      favoris_test::read_file(example("report-12345.svg"), true);
  const std::string drawn = plot() + shell_quoted(example("report-12345.txt"));
  Outcome r = favoris_test::run_shell(drawn + " -o /dev/stdout");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(r.out == svg);
  const FreshFolder fresh;
  const std::string& folder = fresh.path;
  write_file(folder + "/target.svg", "old");
  // The link's target is relative, so it is resolved from the link's own folder, not from the
  // working directory.
  ASSERT_EQ(symlink("target.svg", (folder + "/link.svg").c_str()), 0);
  r = favoris_test::run_shell(drawn + " -o " +
                              shell_quoted(folder + "/link.svg"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(favoris_test::read_file(folder + "/target.svg", true) == svg);
  struct stat s {};
  // lstat looks at the link itself where stat would follow it. A picture renamed over the link
  // would leave a regular file here and "old" in the target.
  ASSERT_EQ(lstat((folder + "/link.svg").c_str(), &s), 0);
  EXPECT_TRUE(S_ISLNK(s.st_mode));
  // The outer parentheses keep the comma in the braces from splitting the macro's arguments.
  EXPECT_EQ(favoris_test::folder_names(folder),
            (std::vector<std::string>{"link.svg", "target.svg"}));
}

}  // namespace
}  // namespace favoris_test
