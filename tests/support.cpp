/*
 * Gives the tests their files, captured output and independently computed values. capture_stdout
 * swaps the descriptor under stdout for a file and reads it back with read_file, and
 * report_for_seed uses it to get a whole run as text. FreshFolder takes its path from new_folder
 * and decides in its destructor whether the folder stays. File and folder names carry the process
 * number, so test processes running side by side do not collide.
 */
#include "tests/support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>

#include "src/gros_tableau.h"
#include "src/random.h"

#if defined(_WIN32)
#include <io.h>
#include <process.h>
// Defined after the includes, so that the system headers are not rewritten; the code below then
// uses the POSIX names on both platforms.
#define getpid _getpid
#define dup _dup
#define dup2 _dup2
#define close _close
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace favoris_test {

// A file that cannot be opened gives an empty string, not an error.
std::string read_file(const std::string& path, bool binary) {
  std::ifstream in(path, binary ? std::ios::binary : std::ios::in);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string capture_stdout(const std::function<void()>& f) {
  // One file a process: tests may run side by side.
  const std::string path = testing::TempDir() + "favoris_capture_" +
                           std::to_string(getpid()) + ".txt";
  // Text already buffered must leave before the switch, or it would land in the file; the flush
  // after f() likewise keeps f's output from reaching the real standard output.
  std::fflush(stdout);
  const int saved = dup(fileno(stdout));
  FILE* file = std::fopen(path.c_str(), "w");
  if (saved < 0 || file == nullptr) {
    ADD_FAILURE() << "cannot redirect standard output to " << path;
    return "";
  }
  dup2(fileno(file), fileno(stdout));
  f();
  std::fflush(stdout);
  dup2(saved, fileno(stdout));
  close(saved);
  std::fclose(file);

  // Text mode turns the platform's line ends back into "\n".
  std::string text = read_file(path, false);
  std::remove(path.c_str());
  return text;
}

float expected_score(float x, int sens) {
  // For x = 0.25, sens 1 gives t = -0.5 and a score of 0.25; sens 0 gives t = 0.5 and 0.75.
  const double t = sens == 1 ? 2.0 * x - 1.0 : 1.0 - 2.0 * x;
  return static_cast<float>(static_cast<double>(static_cast<float>(t)) / 2.0 +
                            0.5);
}

std::uint32_t step_back(std::uint32_t state) {
  const std::uint32_t a = 214013u;
  std::uint32_t inverse = a;  // Newton's iteration doubles the correct bits
  // An odd a times itself is 1 modulo 8, so the start has 3 correct bits; the rounds give 6, 12,
  // 24, then 48, past the 32 needed.
  for (int k = 0; k < 5; k++) inverse *= 2u - a * inverse;
  return (state - 2531011u) * inverse;
}

// The state after one step is r << 16.
std::uint32_t seed_for_first_draw(int r) {
  return step_back(static_cast<std::uint32_t>(r) << 16);
}

std::string report_for_seed(unsigned seed) {
  favoris::srand(seed);
  // About 50 KB: kept off the stack, which under Wine is small.
  auto t = std::make_unique<favoris::gros_tableau>();
  return capture_stdout([&] { t->test(); });
}

// Expects bare line feeds: a "\r\n" already in text would become "\r\r\n".
std::string with_crlf(const std::string& text) {
  std::string out;
  for (char c : text)
    out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

std::string with_utf8_degree(const std::string& text) {
  std::string out;
  for (char c : text)
    out += c == '\xB0' ? std::string("\xC2\xB0") : std::string(1, c);
  return out;
}

favoris_commun::Recensement read_census(const std::string& csv) {
  favoris_commun::Recensement r;
  std::string error;
  EXPECT_TRUE(favoris_commun::lire_recensement("c", csv, &r, &error)) << error;
  return r;
}

std::string example_path(const std::string& name) {
  return std::string(FAVORIS_EXAMPLES_DIR) + "/" + name;
}

namespace {
// A folder of a name of its own: this process's, and the next of its
// numbers that no folder has.
std::string new_folder() {
  static int made = 0;
  std::error_code error;
  for (int tries = 0; tries < 1000; tries++) {
    std::string folder = testing::TempDir() + "favoris_" +
                         std::to_string(getpid()) + "_" +
                         std::to_string(made++);
    // create_directory returns false for a folder that already exists as well as on an error, so
    // both move on to the next number.
    if (std::filesystem::create_directory(folder, error)) return folder;
  }
  ADD_FAILURE() << "no new folder in " << testing::TempDir() << ": "
                << error.message();
  return testing::TempDir() + "favoris_none";
}
}  // namespace

FreshFolder::FreshFolder() : path(new_folder()) {}

FreshFolder::~FreshFolder() {
  // The folder must be destroyed inside its test, since the failure asked about is the current
  // test's.
  if (testing::Test::HasFailure()) {
    std::printf("kept %s, which shows why the test failed\n", path.c_str());
    return;
  }
  std::error_code ignored;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path, ignored);
}

std::vector<std::string> folder_names(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (std::filesystem::directory_iterator e(folder, error), end;
       !error && e != end; e.increment(error))
    names.push_back(e->path().filename().string());
  // Directory iteration has no set order; a folder that cannot be opened gives an empty list.
  std::sort(names.begin(), names.end());
  return names;
}

void write_file(const std::string& path, const std::string& text) {
  // The temporary stream closes at the end of the statement, so the text is written out before the
  // function returns.
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace favoris_test
