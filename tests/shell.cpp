/*
 * Runs shell commands for the end-to-end tests and checks how they ended. A driver's main goes
 * through run_end_to_end, which fills the word lists and the Windows flag before any test runs.
 * favoris() and census() turn those lists into the start of a shell line, run_shell runs the
 * finished line, and expect_refusal checks the Outcome it returns.
 */
#include "tests/shell.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tests/support.h"

namespace favoris_test {

// Only the closing quote is special to the shell between single quotes, so an apostrophe closes
// them, adds an escaped one and opens them again: it's becomes 'it'\''s'.
std::string shell_quoted(const std::string& word) {
  std::string q = "'";
  for (char c : word) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string command_line(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& w : words) line += shell_quoted(w) + " ";
  return line;
}

// words must not be empty. Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole
// name is tested.
bool under_qemu(const std::vector<std::string>& words) {
  const std::string& first = words.front();
  return first.substr(first.rfind('/') + 1).rfind("qemu-", 0) == 0;
}

Outcome run_shell(const std::string& command) {
  const std::string stem =
      testing::TempDir() + "favoris_shell_" + std::to_string(getpid());
  const std::string out = stem + ".out";
  const std::string err = stem + ".err";
  // Two shells read this line, hence the quoting of command: system's own, which does the
  // redirections, and the sh that timeout starts.
  const int raw =
      std::system(("timeout 120 sh -c " + shell_quoted(command) + " >" +
                   shell_quoted(out) + " 2>" + shell_quoted(err))
                      .c_str());
  Outcome r;
  if (raw != -1 && WIFEXITED(raw)) r.status = WEXITSTATUS(raw);
  r.out = read_file(out, true);
  r.err = read_file(err, true);
  std::remove(out.c_str());
  std::remove(err.c_str());
  return r;
}

bool split_command_lines(int argc, char** argv, bool* windows,
                         const std::vector<std::vector<std::string>*>& parts,
                         std::size_t required) {
  // A "--" moves on to the next part, while --windows is taken wherever it stands, even after a
  // "--".
  std::size_t part = 0;
  for (int k = 1; k < argc; k++) {
    const std::string arg = argv[k];
    if (arg == "--windows")
      *windows = true;
    else if (arg == "--")
      part++;
    else if (part < parts.size())
      parts[part]->push_back(arg);
    else
      return false;
  }
  for (std::size_t p = 0; p < required; p++) {
    if (parts[p]->empty()) return false;
  }
  return true;
}

int run_end_to_end(int argc, char** argv, bool* windows,
                   const std::vector<std::vector<std::string>*>& parts,
                   std::size_t required, const char* usage) {
  // GoogleTest takes its own flags out of argv here; after the split they would have been counted
  // as words.
  testing::InitGoogleTest(&argc, argv);
  if (!split_command_lines(argc, argv, windows, parts, required)) {
    std::fprintf(stderr, "usage: %s %s\n", argv[0], usage);
    return 2;
  }
  return RUN_ALL_TESTS();
}

int run_on_favoris_and(int argc, char** argv, std::vector<std::string>* second,
                       const char* second_name, std::vector<std::string>* third,
                       const char* third_name) {
  const std::string usage = std::string("[--windows] FAVORIS [WORD...] -- ") +
                            second_name + " [WORD...] [-- " + third_name +
                            " [WORD...]]";
  return run_end_to_end(argc, argv, &g_windows, {&g_favoris, second, third}, 2,
                        usage.c_str());
}

std::vector<std::string> g_favoris, g_census;
bool g_windows = false;

std::string favoris() { return command_line(g_favoris); }
std::string census() { return command_line(g_census); }

std::vector<Arret> arrets(const std::string& program) {
  // Each status is 128 plus the signal's number: 2 for INT, 15 for TERM, 1 for HUP.
  return {{"INT", 130, program + ": interrupted\n"},
          {"TERM", 143, program + ": terminated\n"},
          {"HUP", 129, program + ": hung up\n"}};
}

void expect_refusal(const std::string& program, const Outcome& r, int status,
                    const std::string& words) {
  EXPECT_EQ(r.status, status) << r.err;
  EXPECT_EQ(r.err.rfind(program + ": ", 0), 0u) << r.err;
  EXPECT_NE(r.err.find(words), std::string::npos) << words << "\n" << r.err;
  // With the check below: one line feed in all, and it ends the text.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(r.err.back(), '\n') << r.err;
}

}  // namespace favoris_test
