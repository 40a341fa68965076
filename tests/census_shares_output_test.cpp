// favoris-census's merge writes its output whole or not at all: a merge
// refused, stopped or killed leaves the old file, and a share stopped part
// way is named missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/census_shares.h"
#include "tests/shell.h"
#include "tests/support.h"

namespace favoris_test {
namespace {

// The output as the census writes it: a file that cannot be written exits
// 1, and a refused merge leaves an existing -o file as it was.
TEST(CensusShares, TheOutputIsWholeOrNotAtAll) {
  const FreshFolder fresh;
  const std::string one = fresh.path + "/one.csv", out = fresh.path + "/o";
  make("--seeds 0..99 --csv", one);
  write_file(out, "before");
  const Outcome refused =
      run_shell(merge({one, one}, "-o " + shell_quoted(out)));
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(read(out), "before");
  expect_one_error_line(run_shell(merge({one}, "-o /dev/full")), 1,
                        "the census could not be written to /dev/full");
  const Outcome r = run_shell(merge({one}, "--csv -o " + shell_quoted(out)));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(read(out) == read(one));
}

// A merge stops on Ctrl-C, SIGTERM and SIGHUP as a census does: its line,
// the shell's status, an old -o file as it was; and a kill, or a signal
// that nothing handles, at any point leaves nothing beside it. The first
// file comes through a pipe that pauses half way for 3 s, so that a signal
// at 1 s finds the merge reading however slowly it started; a kill later
// finds it reading, adding up or writing.
TEST(CensusShares, AStoppedOrKilledMergeLeavesTheOldFile) {
  const FreshFolder inputs, outputs;
  // Censuses of one seed each at every size of a population of 1000, some
  // 17 MB apiece.
  std::vector<std::string> files;
  for (int i = 0; i < 4; i++) {
    files.push_back(inputs.path + "/" + std::to_string(i) + ".csv");
    make("--population 1000 --favourites all --csv --seeds " +
             std::to_string(i) + ".." + std::to_string(i),
         files.back());
  }
  const std::string out = outputs.path + "/out";
  make("--merge " + shell_quoted(files[0]) + " " + shell_quoted(files[1]) +
           " " + shell_quoted(files[2]) + " " + shell_quoted(files[3]) +
           " --csv",
       inputs.path + "/whole");
  const std::string whole = read(inputs.path + "/whole");
  const std::string pipe = inputs.path + "/pipe";
  std::vector<std::string> through_pipe = files;
  through_pipe[0] = pipe;
  const struct {
    const char* signal;
    int status;
    const char* line;
    const char* after;
  } cases[] = {{"INT", 130, "favoris-census: interrupted\n", "1"},
               {"TERM", 143, "favoris-census: terminated\n", "1"},
               {"HUP", 129, "favoris-census: hung up\n", "1"},
               {"KILL", 137, "", "1"},
               {"QUIT", 131, "", "1"},
               {"KILL", 137, "", "3.05"},
               {"KILL", 137, "", "3.15"},
               {"USR1", 138, "", "3.1"}};
  for (const auto& c : cases) {
    write_file(out, "old");
    const std::string feed =
        "mkfifo " + shell_quoted(pipe) + "; (head -c 9000000 " +
        shell_quoted(files[0]) + "; sleep 3; tail -c +9000001 " +
        shell_quoted(files[0]) + ") > " + shell_quoted(pipe) + " & ";
    // A command in the background starts with SIGQUIT ignored, unless env
    // gives it back its default.
    const Outcome r = run_shell(
        "ulimit -c 0; " + feed + "env --default-signal=QUIT " +
        merge(through_pipe, "--csv --no-progress -o " + shell_quoted(out)) +
        " & pid=$!; sleep " + c.after + "; kill -" + c.signal +
        " $pid; wait $pid 2>/dev/null; echo $?; wait; rm -f " +
        shell_quoted(pipe));
    const std::string now = read(out);
    EXPECT_EQ(favoris_test::folder_names(outputs.path),
              std::vector<std::string>{"out"})
        << c.signal << " after " << c.after;
    if (c.line[0] != '\0') {
      EXPECT_EQ(r.err, c.line) << c.signal;
    }
    // Stopped, or ended before the signal came: the old file or the whole
    // new one.
    if (std::stoi(r.out) == 0) {
      EXPECT_TRUE(now == whole) << c.signal << " after " << c.after;
    } else {
      EXPECT_EQ(std::stoi(r.out), c.status) << c.signal << r.err;
      EXPECT_TRUE(now == "old") << c.signal << " after " << c.after;
    }
    // At 1 s the merge is still reading the pipe.
    if (std::string(c.after) == "1") {
      EXPECT_EQ(std::stoi(r.out), c.status);
    }
  }
}

// A share stopped part way leaves no file, and the merge then names it. The
// share stopped is decided by the baseline's build of one population at a
// time, on one thread, some seconds' work: the lanes would end it before
// the signal.
TEST(CensusShares, AShareStoppedPartWayIsNamedMissing) {
  const FreshFolder fresh;
  const std::string options = "--seeds 0..7999999 --soft 2 --csv";
  const std::string second = fresh.path + "/share-2.csv";
  const Outcome killed =
      run_shell("FAVORIS_CENSUS_IMPL=model-generic " + census() + options +
                " --share 2/4 --threads 1 --no-progress -o " +
                shell_quoted(second) + " & sleep 0.5; kill -TERM $!; wait $!");
  EXPECT_EQ(killed.status, 143) << killed.err;
  EXPECT_EQ(favoris_test::folder_names(fresh.path).size(), 0u);
  std::vector<std::string> files;
  for (const int i : {1, 3, 4}) {
    files.push_back(fresh.path + "/share-" + std::to_string(i) + ".csv");
    make(options + " --share " + std::to_string(i) + "/4", files.back());
  }
  expect_one_error_line(run_shell(merge(files)), 2,
                        "no file counts seeds 2000000..3999999 (share 2 of 4)");
}

}  // namespace
}  // namespace favoris_test
