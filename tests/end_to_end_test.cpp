// Runs the built program as a user would, through the shell. The program's
// command is given on the command line, after GoogleTest's own flags:
//   favoris_e2e_tests [--crlf] PROGRAM [WORD...]
// --crlf expects the report with the line ends of a Windows text stream.
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support.h"

namespace {

std::vector<std::string> g_program;
bool g_crlf = false;

std::string quoted(const std::string& word) {
  std::string q = "'";
  for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Outcome {
  int status = -1;  // exit status, or -1 when killed by a signal
  std::string out, err;
};

// Runs the program with the given arguments and shell redirections; what it
// writes to a standard stream that is not redirected is captured.
Outcome run(const std::string& redirections,
        const std::vector<std::string>& args = {}) {
  const std::string dir = testing::TempDir();
  const std::string out = dir + "favoris_e2e.out";
  const std::string err = dir + "favoris_e2e.err";
  std::string command;
  for (const std::string& w : g_program) command += quoted(w) + " ";
  for (const std::string& a : args) command += quoted(a) + " ";
  command += ">" + quoted(out) + " 2>" + quoted(err) + " " + redirections;
  const int raw = std::system(command.c_str());
  Outcome r;
  if (raw != -1 && WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
  r.out = slurp(out);
  r.err = slurp(err);
  std::remove(out.c_str());
  std::remove(err.c_str());
  return r;
}

// The report with its line ends turned into "\n", after checking that they
// are those the platform writes.
std::string plain_line_ends(const std::string& text) {
  if (!g_crlf) return text;
  std::string plain;
  for (size_t k = 0; k < text.size(); k++) {
    const bool pair = text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n';
    if (pair) {
      plain += '\n';
      k++;
      continue;
    }
    if (text[k] == '\r' || text[k] == '\n') {
      ADD_FAILURE() << "line end not written as CR LF at byte " << k;
      return "";
    }
    plain += text[k];
  }
  return plain;
}

void expect_whole_report(const Outcome& r) {
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  favoris_test::Report report;
  EXPECT_EQ(favoris_test::parse_report(plain_line_ends(r.out), &report), "");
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

TEST(EndToEnd, ReportOnAClosedOutputFails) { expect_one_error_line(run(">&-")); }

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  for (int k = 1; k < argc; k++) {
    if (std::string(argv[k]) == "--crlf")
      g_crlf = true;
    else
      g_program.push_back(argv[k]);
  }
  if (g_program.empty()) {
    std::fprintf(stderr, "usage: %s [--crlf] PROGRAM [WORD...]\n", argv[0]);
    return 2;
  }
  return RUN_ALL_TESTS();
}
