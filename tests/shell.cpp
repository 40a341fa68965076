#include "tests/shell.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "tests/support.h"

namespace favoris_test {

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

bool under_qemu(const std::vector<std::string>& words) {
  const std::string& first = words.front();
  return first.substr(first.rfind('/') + 1).rfind("qemu-", 0) == 0;
}

Outcome run_shell(const std::string& command) {
  const std::string stem =
      testing::TempDir() + "favoris_shell_" + std::to_string(getpid());
  const std::string out = stem + ".out";
  const std::string err = stem + ".err";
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

}  // namespace favoris_test
