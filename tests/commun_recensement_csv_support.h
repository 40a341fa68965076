// The census CSVs that the tests of its reader share (the reader's tests
// are commun_recensement_csv*_test.cpp): a census over every population, one
// with switches, a sample's header and a sweep's rows, and the check of a
// refusal at its line.
#ifndef FAVORIS_TESTS_COMMUN_RECENSEMENT_CSV_SUPPORT_H_
#define FAVORIS_TESTS_COMMUN_RECENSEMENT_CSV_SUPPORT_H_

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "commun/recensement_csv.h"
#include "tests/support.h"

namespace favoris_test {

namespace fcm = favoris_commun;
inline const auto read = read_census;

// Sizes 2 and 3 over every population, as three columns count them.
inline const std::string SMALL =
    "favourites,count,populations\n"
    "2,0,2147483638\n2,1,9\n2,2,1\n"
    "3,0,2147483640\n3,1,0\n3,2,5\n3,3,3\n";

// A census of the model with switches: every row begins with what it was
// made with, and the sizes go up to the population.
inline const std::string SWITCHES =
    favoris_commun::en_tete(favoris_commun::Forme::interrupteurs, "1.1") +
    "\n"
    "1000,16,1000,16,real,4294967286..4294967295,1,0,4\n"
    "1000,16,1000,16,real,4294967286..4294967295,1,1,6\n"
    "1000,16,1000,16,real,4294967286..4294967295,999,0,10\n" +
    [] {
      std::string rows;
      for (int c = 1; c <= 999; c++)
        rows += "1000,16,1000,16,real,4294967286..4294967295,999," +
                std::to_string(c) + ",0\n";
      return rows;
    }();

// Reading csv fails at line, with a message that holds words.
inline void expect_refused(const char* what, const std::string& csv, int line,
                           const std::string& words = "") {
  fcm::Recensement r;
  std::string error;
  EXPECT_FALSE(fcm::lire_recensement("in", csv, &r, &error)) << what;
  EXPECT_EQ(error.rfind("in:" + std::to_string(line) + ": expected ", 0), 0u)
      << what << ": " << error;
  EXPECT_NE(error.find(words), std::string::npos) << what << ": " << error;
}

// A file refused at line, with a message that holds words.
struct Refused {
  const char* what;
  std::string csv;
  int line;
  const char* words;
};

// A sample's rows as favoris-census writes them: its size and sampling
// seed after the seeds, six decimals at the end.
inline const std::string SAMPLE_HEADER =
    favoris_commun::en_tete(favoris_commun::Forme::echantillon, "1.1") + "\n";

// A block of rows for each value of one switch, at one size each.
inline std::string sweep_rows(const std::vector<std::string>& switches,
                              const std::vector<int>& sizes) {
  std::string csv =
      favoris_commun::en_tete(favoris_commun::Forme::interrupteurs, "1.1") +
      "\n";
  for (std::size_t i = 0; i < switches.size(); i++)
    for (int c = 0; c <= sizes[i]; c++)
      csv += switches[i] + std::to_string(sizes[i]) + "," + std::to_string(c) +
             "," + (c == 0 ? "10" : "0") + "\n";
  return csv;
}

}  // namespace favoris_test

#endif  // FAVORIS_TESTS_COMMUN_RECENSEMENT_CSV_SUPPORT_H_
