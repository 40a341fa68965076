// Runs favoris-census and favoris-plot as a user would and stops them in
// the one instant an output has a second name: between the link of the
// new file beside FILE and its rename over the old FILE, where the writer
// is held by FAVORIS_SORTIE_PAUSE. The commands, after GoogleTest's flags:
//   favoris_sortie_e2e_tests CENSUS [WORD...] -- PLOT [WORD...]
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "tests/shell.h"
#include "tests/support.h"

namespace {

using favoris_test::Arret;
using favoris_test::arrets;
using favoris_test::FreshFolder;
using favoris_test::Outcome;
using favoris_test::run_shell;
using favoris_test::shell_quoted;
using favoris_test::write_file;

std::vector<std::string> g_census, g_plot;

std::string census() { return favoris_test::command_line(g_census); }
std::string plot() { return favoris_test::command_line(g_plot); }

// Whether name is one of the writer's own, "out.favoris-PID-N-HOST.tmp".
bool a_new_files_name(const std::string& name) {
  return name.rfind("out.favoris-", 0) == 0 && name.size() > 16 &&
         name.compare(name.size() - 4, 4, ".tmp") == 0;
}

// A census, a list, a merge and a picture, each as it writes to FILE
// (given after it), with the bytes it writes to standard output.
struct Commande {
  const char* what;
  std::string line, bytes;
};

std::vector<Commande> commands(const std::string& inputs) {
  const std::string one = inputs + "/share-1.csv",
                    two = inputs + "/share-2.csv", csv = inputs + "/c.csv";
  const std::string range = "--seeds 0..19999 --csv --no-progress";
  EXPECT_EQ(run_shell(census() + range + " --share 1/2 -o " + one).status, 0);
  EXPECT_EQ(run_shell(census() + range + " --share 2/2 -o " + two).status, 0);
  EXPECT_EQ(run_shell(census() + range + " -o " + csv).status, 0);
  std::vector<Commande> c = {
      {"census", census() + range, ""},
      {"list", census() + "--sample 30000 --list 15 --no-progress", ""},
      {"merge", census() + "--merge " + one + " " + two, ""},
      {"picture", plot() + csv, ""}};
  for (Commande& k : c) {
    const Outcome r = run_shell(k.line);
    EXPECT_EQ(r.status, 0) << k.what << r.err;
    EXPECT_GT(r.out.size(), 100u) << k.what;
    k.bytes = r.out;
  }
  return c;
}

// Each signal sent while the writer holds both names. Those that can be
// caught wait for the rename: the program ends with FILE new and whole,
// the status 0 of a finished output for those it stops on, the signal's
// own for the others (SIGQUIT). SIGKILL ends it there, FILE old and the
// new file's second name left; the next output to FILE removes that.
TEST(SortieEndToEnd, ASignalBetweenLinkAndRenameLeavesNothingBesideTheFile) {
  const FreshFolder inputs, fresh, hold;
  const std::string out = fresh.path + "/out", pause = hold.path + "/pause";
  const struct {
    const char* signal;
    int status;  // -1: the shell's for the signal
    bool whole;  // FILE new once it has ended
  } signals[] = {{"INT", 0, true},
                 {"TERM", 0, true},
                 {"HUP", 0, true},
                 {"QUIT", 131, true},
                 {"KILL", 137, false}};
  for (const Commande& c : commands(inputs.path)) {
    for (const auto& s : signals) {
      const std::string what = std::string(c.what) + " " + s.signal;
      write_file(out, "old");
      // A command in the background starts with SIGQUIT ignored, unless
      // env gives it back its default.
      const Outcome r = run_shell(
          "ulimit -c 0; FAVORIS_SORTIE_PAUSE=" + shell_quoted(pause) +
          " env --default-signal=QUIT " + c.line + " -o " + shell_quoted(out) +
          " & pid=$!; n=0; while [ ! -e " + shell_quoted(pause) +
          " ] && [ $n -lt 3000 ]; do sleep 0.01; n=$((n+1)); done; "
          "ls " +
          shell_quoted(fresh.path) + " >&2; kill -" + s.signal +
          " $pid; sleep 0.1; rm -f " + shell_quoted(pause) +
          "; wait $pid; echo $?");
      ASSERT_FALSE(r.out.empty()) << what;
      EXPECT_EQ(std::stoi(r.out), s.status) << what << r.err;
      // It was held with both names: FILE and its new file's.
      EXPECT_NE(r.err.find("out.favoris-"), std::string::npos) << what << r.err;
      const std::vector<std::string> names =
          favoris_test::folder_names(fresh.path);
      if (s.whole) {
        EXPECT_EQ(names, std::vector<std::string>{"out"}) << what;
        EXPECT_EQ(favoris_test::read_file(out, true), c.bytes) << what;
        continue;
      }
      EXPECT_EQ(favoris_test::read_file(out, true), "old") << what;
      ASSERT_EQ(names.size(), 2u) << what;
      EXPECT_EQ(names[0], "out");
      EXPECT_TRUE(a_new_files_name(names[1])) << names[1];
      // The next output to FILE finds its writer ended, and removes it.
      EXPECT_EQ(run_shell(c.line + " -o " + shell_quoted(out)).status, 0);
      EXPECT_EQ(favoris_test::folder_names(fresh.path),
                std::vector<std::string>{"out"})
          << what;
      EXPECT_EQ(favoris_test::read_file(out, true), c.bytes) << what;
    }
  }
}

// favoris-plot stops on Ctrl-C, SIGTERM and SIGHUP as the census does:
// the shell's status and one line, an old FILE as it was, nothing beside.
// A report on a pipe that stays open half a minute holds it in a read
// when the signal comes, which it does not wait out.
TEST(SortieEndToEnd, APictureStopsOnASignalAsTheCensusDoes) {
  const FreshFolder fresh;
  const std::string out = fresh.path + "/out";
  for (const Arret& s : arrets("favoris-plot")) {
    write_file(out, "old");
    const Outcome r = run_shell(
        "fifo=" + shell_quoted(fresh.path + "/fifo") +
        "; mkfifo $fifo; (printf 'favoris'; exec sleep 30) > $fifo & "
        "writer=$!; " +
        plot() + " $fifo -o " + shell_quoted(out) +
        " & pid=$!; sleep 0.5; kill -" + s.signal +
        " $pid; start=$(date +%s); wait $pid; status=$?; "
        "echo $status $(( $(date +%s) - start )); kill $writer; rm $fifo");
    int status = -1, seconds = -1;
    ASSERT_EQ(std::sscanf(r.out.c_str(), "%d %d", &status, &seconds), 2)
        << r.out;
    EXPECT_EQ(status, s.status) << s.signal << r.err;
    EXPECT_LT(seconds, 10) << s.signal;
    EXPECT_EQ(r.err, s.line);
    EXPECT_EQ(favoris_test::folder_names(fresh.path),
              std::vector<std::string>{"out"});
    EXPECT_EQ(favoris_test::read_file(out, true), "old");
  }
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  bool windows = false;
  if (!favoris_test::split_command_lines(argc, argv, &windows,
                                         {&g_census, &g_plot}, 2) ||
      windows) {
    std::fprintf(stderr, "usage: %s CENSUS [WORD...] -- PLOT [WORD...]\n",
                 argv[0]);
    return 2;
  }
  return RUN_ALL_TESTS();
}
