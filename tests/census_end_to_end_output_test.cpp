// favoris-census's outputs whole or not at all: past the limit on file
// size, where they cannot be written, over old files and links, and
// stopped by a signal or a kill at any point.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/census_end_to_end.h"
#include "tests/shell.h"
#include "tests/support.h"

namespace favoris_test {
namespace {

// Past the limit on file size (ulimit -f) the census and the report are
// not written, in one line and status 1, where the signal SIGXFSZ would
// end the program without a word; a file given to -o is left as it was.
TEST(CensusEndToEnd, PastTheLimitOnFileSizeTheOutputIsNotWritten) {
  if (g_windows) GTEST_SKIP() << "ulimit does not reach a program under Wine";
  const FreshFolder fresh;
  const std::string out = fresh.path + "/out.csv";
  write_file(out, "old");
  const struct {
    std::string command, line;
  } cases[] = {
      {census() + "--seeds 0..999 --favourites all --csv --no-progress -o " +
           shell_quoted(out),
       "favoris-census: the census could not be written to " + out +
           ": File too large\n"},
      {census() + "--seeds 0..999 --favourites all --csv --no-progress > " +
           shell_quoted(fresh.path + "/stdout.csv"),
       "favoris-census: the census could not be written: File too large\n"},
      {census() + "--report 1 > " + shell_quoted(fresh.path + "/report.txt"),
       "favoris-census: the report could not be written: File too large\n"},
  };
  for (const auto& c : cases) {
    const Outcome r = run_shell("(ulimit -f 1; " + c.command + ")");
    EXPECT_EQ(r.status, 1) << c.command;
    EXPECT_EQ(r.err, c.line) << c.command;
  }
  EXPECT_EQ(favoris_test::read_file(out, true), "old");
  EXPECT_EQ(favoris_test::folder_names(fresh.path),
            (std::vector<std::string>{"out.csv", "report.txt", "stdout.csv"}));
}

TEST(CensusEndToEnd, AnOutputThatCannotBeWrittenFails) {
  const FreshFolder fresh;
  const std::string& folder = fresh.path;
  const std::string small = census() + "--seeds 0..999 --csv";
  expect_one_error_line(run_shell(small + " >/dev/full"), 1,
                        "the census could not be written: ");
  expect_one_error_line(run_shell(small + " -o /dev/full"), 1,
                        "the census could not be written to /dev/full: ");
  expect_one_error_line(
      run_shell(small + " -o " + shell_quoted(folder + "/missing/x.csv")), 1,
      "/missing/x.csv: ");
  expect_one_error_line(
      run_shell(census() + "--seeds 0..99999 --list 0 >/dev/full"), 1,
      "the census could not be written: ");
  expect_one_error_line(run_shell(census() + "--report 1 >/dev/full"), 1,
                        "the report could not be written: ");
  EXPECT_EQ(favoris_test::folder_names(folder), std::vector<std::string>{});
  // Known before the first seed: a census of every population at every
  // size, which takes most of a minute, fails at once.
  const std::string all = census() + "--favourites all --csv -o ";
  const struct {
    std::string output, line;
  } cannot[] = {{folder + "/missing/x.csv", "/missing/x.csv: "},
                {"''", "to \"\": "},
                {folder, "Is a directory"}};
  for (const auto& c : cannot) {
    const auto start = std::chrono::steady_clock::now();
    const std::string output =
        c.output == "''" ? c.output : shell_quoted(c.output);
    expect_one_error_line(run_shell(all + output), 1, c.line);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2))
        << c.output;
  }
  EXPECT_EQ(favoris_test::folder_names(folder), std::vector<std::string>{});
}

TEST(CensusEndToEnd, WritesAFileWholeOverAnOldOne) {
  const FreshFolder fresh;
  const std::string& folder = fresh.path;
  const std::string file = folder + "/census.csv";
  write_file(file, "old");
  const std::string command = census() + "--seeds 0..99999 --csv";
  const Outcome r = run_shell(command + " -o " + shell_quoted(file));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_TRUE(favoris_test::read_file(file, true) == run_shell(command).out);
  const Outcome list = run_shell(census() + "--seeds 0..99999 --list 0 -o " +
                                 shell_quoted(file));
  EXPECT_EQ(list.status, 0) << list.err;
  EXPECT_TRUE(favoris_test::read_file(file, true) ==
              run_shell(census() + "--seeds 0..99999 --list 0").out);
  EXPECT_EQ(favoris_test::folder_names(folder),
            std::vector<std::string>{"census.csv"});
}

// Through a link that dangles, the file it names is made and the link
// kept; a file written over keeps its permissions.
TEST(CensusEndToEnd, WritesThroughADanglingLinkAndKeepsAFilesMode) {
  if (g_windows) GTEST_SKIP() << "links and modes are this machine's";
  const FreshFolder fresh;
  const std::string& folder = fresh.path;
  const std::string command = census() + "--seeds 0..999 --csv -o ";
  ASSERT_EQ(symlink("made.csv", (folder + "/link.csv").c_str()), 0);
  EXPECT_EQ(run_shell(command + shell_quoted(folder + "/link.csv")).status, 0);
  struct stat s {};
  ASSERT_EQ(lstat((folder + "/link.csv").c_str(), &s), 0);
  EXPECT_TRUE(S_ISLNK(s.st_mode));
  EXPECT_EQ(favoris_test::read_file(folder + "/made.csv", true),
            run_shell(census() + "--seeds 0..999 --csv").out);
  const std::string own = folder + "/own.csv";
  write_file(own, "old");
  ASSERT_EQ(chmod(own.c_str(), 0600), 0);
  EXPECT_EQ(run_shell(command + shell_quoted(own)).status, 0);
  ASSERT_EQ(stat(own.c_str(), &s), 0);
  EXPECT_EQ(s.st_mode & 0777, 0600u);
}

// Ctrl-C, and SIGTERM and SIGHUP as timeout, a closed terminal and
// Slurm send them: each stops a census within a second with the shell's
// status for its signal, and leaves an old FILE as it was, with nothing
// beside it.
TEST(CensusEndToEnd, ASignalStopsItWithinASecondAndLeavesNoFile) {
  if (g_windows) GTEST_SKIP() << "Wine delivers no signal from kill";
  const FreshFolder fresh;
  const std::string& folder = fresh.path;
  write_file(folder + "/out", "old");
  for (const Arret& s : arrets("favoris-census")) {
    for (const char* what :
         {"--favourites all --csv", "--list 0", "--check", "--soft 2"}) {
      const std::string output = std::string(what) == "--check"
                                     ? ""
                                     : " -o " + shell_quoted(folder + "/out");
      const Outcome r = run_shell(
          census() + what + output + " & pid=$!; sleep 1; kill -" + s.signal +
          " $pid; start=$(date +%s%N); wait $pid; "
          "status=$?; echo $status $(( ($(date +%s%N) - start) / 1000000 ))");
      int status = -1, ms = -1;
      ASSERT_EQ(std::sscanf(r.out.c_str(), "%d %d", &status, &ms), 2) << r.out;
      EXPECT_EQ(status, s.status) << what << r.err;
      EXPECT_LT(ms, 1000) << what;
      EXPECT_EQ(r.err, s.line) << what;
      EXPECT_EQ(favoris_test::folder_names(folder),
                std::vector<std::string>{"out"})
          << what;
      EXPECT_EQ(favoris_test::read_file(folder + "/out", true), "old");
    }
  }
}

// A kill, or a signal that nothing handles, at any point of a census or a
// list leaves nothing beside the output: the output is the old file or the
// whole new one, never a piece, and no temporary file stays.
TEST(CensusEndToEnd, AKillAtAnyPointLeavesNothingBesideTheFile) {
  if (g_windows) GTEST_SKIP() << "Wine delivers no signal from kill";
  const FreshFolder fresh;
  const std::string& folder = fresh.path;
  const std::string out = folder + "/out";
  const struct {
    const char* what;
    const char* signal;
    const char* after;
  } cases[] = {
      {"--seeds 0..4294967295 --favourites all --csv", "KILL", "0.05"},
      {"--seeds 0..4294967295 --favourites all --csv", "KILL", "0.5"},
      {"--seeds 0..4294967295 --list 0", "KILL", "0.05"},
      {"--seeds 0..4294967295 --list 0", "KILL", "0.5"},
      {"--sample 200000000 --list 0", "KILL", "0.5"},
      {"--seeds 0..4294967295 --soft 2 --csv", "KILL", "0.3"},
      {"--seeds 0..4294967295 --favourites all --csv", "QUIT", "0.3"},
      {"--seeds 0..4294967295 --list 0", "USR1", "0.3"},
      {"--seeds 0..4294967295 --list 0", "PIPE", "0.3"},
  };
  // A command in the background starts with SIGQUIT ignored, unless env
  // gives it back its default.
  for (const auto& c : cases) {
    write_file(out, "old");
    const Outcome r =
        run_shell(std::string("ulimit -c 0; env --default-signal=QUIT ") +
                  census() + c.what + " --no-progress -o " + shell_quoted(out) +
                  " & pid=$!; sleep " + c.after + "; kill -" + c.signal +
                  " $pid; wait $pid; echo $?");
    EXPECT_GT(std::stoi(r.out), 128) << c.what << " " << c.signal << r.err;
    EXPECT_EQ(favoris_test::folder_names(folder),
              std::vector<std::string>{"out"})
        << c.what << " " << c.signal;
    EXPECT_EQ(favoris_test::read_file(out, true), "old") << c.what;
  }
}

}  // namespace
}  // namespace favoris_test
