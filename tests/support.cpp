#include "support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include "constantes.h"

#if defined(_WIN32)
#include <io.h>
#include <process.h>
#define getpid _getpid
#define dup _dup
#define dup2 _dup2
#define close _close
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace favoris_test {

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
  const double t = sens == 1 ? 2.0 * x - 1.0 : 1.0 - 2.0 * x;
  return static_cast<float>(static_cast<double>(static_cast<float>(t)) / 2.0 +
                            0.5);
}

namespace {

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start != text.size()) lines.push_back(text.substr(start) + "<no LF>");
  return lines;
}

}  // namespace

std::string parse_report(const std::string& text, Report* out) {
  const int n_individus = favoris::NB_INDIVIDUS;
  const int n_favoris = favoris::NB_FAVORIS;
  *out = Report();
  if (text.find('\r') != std::string::npos) return "carriage return in report";
  const std::vector<std::string> lines = split_lines(text);
  const size_t expected_lines = 1 + n_individus * (n_favoris + 1) +
                                n_favoris * n_favoris + (n_favoris - 1) + 3;
  if (lines.size() != expected_lines)
    return "report has " + std::to_string(lines.size()) + " lines, expected " +
           std::to_string(expected_lines);

  static const std::regex table_line(
      "favori n\xB0 ([0-9]+), ([0-9]+) : ([01]\\.[0-9]{6}) ");
  size_t at = 0;
  auto where = [&] {
    return " at line " + std::to_string(at + 1) + ": \"" + lines[at] + "\"";
  };
  auto read_table = [&](Table* table) -> std::string {
    for (int p = 0; p < n_favoris; p++, at++) {
      std::smatch m;
      if (!std::regex_match(lines[at], m, table_line))
        return "not a table line" + where();
      if (std::stoi(m[1]) != p) return "wrong position" + where();
      const int num = std::stoi(m[2]);
      const double score = std::stod(m[3]);
      if (num >= n_individus || score > 1.0)
        return "value out of range" + where();
      if (!table->empty() && score < table->back().score)
        return "scores not ascending" + where();
      table->push_back({num, score});
    }
    return "";
  };
  auto expect_line = [&](const std::string& want) -> std::string {
    if (lines[at] != want) return "expected \"" + want + "\"" + where();
    at++;
    return "";
  };

  std::string error = expect_line("");
  for (int a = 0; a < n_individus && error.empty(); a++) {
    out->tables.emplace_back();
    error = read_table(&out->tables.back());
    if (error.empty()) error = expect_line(std::to_string(a) + " a ");
  }
  for (int p = 0; p < n_favoris && error.empty(); p++) {
    if (p > 0) error = expect_line("");
    if (!error.empty()) break;
    out->examined.emplace_back();
    error = read_table(&out->examined.back());
  }
  if (error.empty()) error = expect_line("");
  if (error.empty()) error = expect_line("");
  if (!error.empty()) return error;
  if (!std::regex_match(lines[at], std::regex("[0-9]+")))
    return "no count" + where();
  out->count = std::stoi(lines[at]);

  // The examined tables repeat those of individual 0's favourites, and the
  // count is the number of them that hold 0.
  int holding_zero = 0;
  for (int p = 0; p < n_favoris; p++) {
    const Table& shown = out->examined[p];
    const Table& own = out->tables[out->tables[0][p].num];
    for (int q = 0; q < n_favoris; q++) {
      if (shown[q].num != own[q].num || shown[q].score != own[q].score)
        return "examined table " + std::to_string(p) +
               " differs from the table of individual " +
               std::to_string(out->tables[0][p].num);
    }
    for (const Entry& e : shown) {
      if (e.num == 0) {
        holding_zero++;
        break;
      }
    }
  }
  if (out->count != holding_zero)
    return "count is " + std::to_string(out->count) + ", " +
           std::to_string(holding_zero) + " examined tables hold 0";
  return "";
}

}  // namespace favoris_test
