// Helpers shared by the tests: capturing what code prints, the score worked
// out independently of the system's code, reports to read, and a folder of
// files for one test.
#ifndef FAVORIS_TESTS_SUPPORT_H_
#define FAVORIS_TESTS_SUPPORT_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "commun/recensement_csv.h"

namespace favoris_test {

// The whole content of a file; binary keeps the platform's line ends, text
// mode turns them into "\n".
std::string read_file(const std::string& path, bool binary);

// Runs f with standard output sent to a file and returns what f printed,
// line feeds as "\n" whatever the platform writes.
std::string capture_stdout(const std::function<void()>& f);

// The score that a preference for high (sens 1) or low (sens 0) values gives
// the soft value x: x' = 2x - 1 or 1 - 2x is exact in double, rounded once
// to float, then x' / 2 + 0.5 (exact again) is rounded to float.
float expected_score(float x, int sens);

// The generator's state one step before state: its step undone, with the
// inverse of the odd multiplier modulo 2^32.
std::uint32_t step_back(std::uint32_t state);

// A seed whose first draw is r, 0 <= r <= 32767.
std::uint32_t seed_for_first_draw(int r);

// The report that the simulation writes for seed, drawn and run here, with
// "\n" line ends.
std::string report_for_seed(unsigned seed);

// The report with every "\n" written as CR LF, as a Windows text stream
// writes it, and with every degree byte 0xB0 in UTF-8, as iconv -f latin1
// writes it.
std::string with_crlf(const std::string& text);
std::string with_utf8_degree(const std::string& text);

// The census that favoris-plot reads from csv; the test fails if it is
// refused.
favoris_commun::Recensement read_census(const std::string& csv);

// Where the committed examples are: a report, and the picture drawn from it.
std::string example_path(const std::string& name);

// A new empty folder for one test, removed with all it holds when the test
// ends, unless the test has failed: then it stays, and its path is printed,
// so that what it holds shows why.
class FreshFolder {
 public:
  FreshFolder();
  ~FreshFolder();
  FreshFolder(const FreshFolder&) = delete;
  FreshFolder& operator=(const FreshFolder&) = delete;
  const std::string path;
};

// The names in folder, sorted.
std::vector<std::string> folder_names(const std::string& folder);

// Writes text to path as it is, byte for byte.
void write_file(const std::string& path, const std::string& text);

}  // namespace favoris_test

#endif  // FAVORIS_TESTS_SUPPORT_H_
