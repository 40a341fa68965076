// The cap on the size of a census that its readers take: the longest row
// the census writes, and the bounds that its first row sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "commun/recensement_csv.h"
#include "tests/commun_recensement_csv_support.h"
#include "tests/support.h"

namespace favoris_test {
namespace {

// A sample's row with every field at its longest is the bound on which
// the readers' cap rests.
TEST(CommunRecensementCsv, TheLongestRowIsTheBoundOfTheCap) {
  fcm::Provenance p;
  for (std::size_t i = 0; i < p.valeurs.size(); i++)
    p.valeurs[i] = fcm::INTERRUPTEURS[i].max;
  ASSERT_EQ(p.valeurs[fcm::POPULATION], 1000);
  p.graines = {{2147483648u, 4294967295u}};
  p.echantillon = 2147483648u;
  p.graine_echantillon = "18446744073709551615";
  p.parts = 2147483648u;  // the last share of as many as the draws
  p.numeros = {{2147483647u, 2147483647u}};
  fcm::Distribution d(1001, 0);
  d[1000] = 2147483648u;  // a share of 1, a mean of 1000
  const std::string rows =
      fcm::rangees(fcm::Forme::echantillon, p, {1000}, {d});
  std::size_t longest = 0;
  for (std::size_t at = 0; at < rows.size();) {
    const std::size_t end = rows.find('\n', at);
    longest = std::max(longest, end - at);
    at = end + 1;
  }
  // The bound is exact: the switches' widest values and the others'.
  EXPECT_EQ(longest + 2, fcm::RANGEE_MAX)
      << rows.substr(rows.rfind('\n', rows.size() - 2));
}

// The cap that the first row sets: a report or a census not yet at its
// second line end is held to 192 MiB; a census to a million rows as long as
// its first and the longest row, but never past 512 MiB; a first row longer
// than any that the census writes ends the reading with it.
TEST(CommunRecensementCsv, TheFirstRowSetsTheCapWithinItsBounds) {
  const std::string h = "favourites,count,populations\n";
  const std::size_t mib = std::size_t{1} << 20;
  const auto row_of = [](std::size_t n) { return std::string(n, '7') + "\n"; };
  const struct {
    const char* what;
    std::string start;
    std::size_t cap;
  } cases[] = {
      {"a report", "\nfavori n\xB0 0, 54 : 0.749321 \n", 192 * mib},
      {"a header alone", h, 192 * mib},
      {"a header and part of a row", h + "30,0,85", 192 * mib},
      // 29 + 1001001 * (192 + 7) bytes.
      {"a short row", h + "30,0,1\n", 192 * mib},
      {"a row of 200 bytes", h + row_of(199), 29 + 1001001 * (192 + 200)},
      {"a row of 600 bytes", h + row_of(599), 512 * mib},
      {"the longest row", h + row_of(65536), 512 * mib},
      {"the longest row in CR LF", h + std::string(65536, '7') + "\r\n",
       512 * mib},
      {"a row one byte longer", h + row_of(65537), 29 + 65538},
      {"a row of 16 MiB", h + row_of(16 * mib), 29 + 16 * mib + 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fcm::taille_max_d_entree(c.start), c.cap) << c.what;
}

// A row longer than any that the census writes is refused at its line,
// alone or cut short by the cap.
TEST(CommunRecensementCsv, RefusesARowLongerThanAnyTheCensusWrites) {
  const std::string h = fcm::en_tete(fcm::Forme::interrupteurs) + "\n";
  const std::string start = "100,1,1,1,printed,";
  std::string runs;
  for (int s = 0; runs.size() < 65536; s += 2)
    runs += (runs.empty() ? "" : "+") + std::to_string(s) + ".." +
            std::to_string(s);
  const std::string row = start + runs + ",,1,0,1\n";
  expect_refused("a long first row", h + row, 2,
                 "expected a row of at most 65536 bytes, as favoris-census "
                 "writes them, got a row of " +
                     std::to_string(row.size() - 1) + " bytes");
  std::string read = h + row + row, message;
  ASSERT_GT(read.size(), fcm::taille_max_d_entree(read));
  EXPECT_TRUE(fcm::refus_avant_le_plafond("in", &read, &message));
  EXPECT_EQ(read, h + row);
  EXPECT_EQ(message.rfind("in:2: expected a row of at most 65536 bytes", 0), 0u)
      << message;
  // What is read before the cap may show nothing yet.
  read = "favourites,count,populations\n30,0,2147483648\n30,1,0\n";
  EXPECT_FALSE(fcm::refus_avant_le_plafond("in", &read, &message));
}

}  // namespace
}  // namespace favoris_test
