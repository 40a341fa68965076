#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "census/decision_modele/recherche_16_bits.h"

namespace {

using favoris_census::decision_modele::plus_haute_cle;

struct Cas {
  int base, largeur;
  std::size_t f;
  int attendue;
};

// Keys 7, 5, 3, 3, -1 and the padding's -32768: the f-th greatest, where
// the search's range holds it; its base where it does not.
TEST(RechercheSeize, TheGreatestKeyThatFKeysReach) {
  const std::vector<std::int16_t> cles = {3, 7,      -1,     3,
                                          5, -32768, -32768, -32768};
  const Cas cas[] = {
      {-32768, 16, 1, 7},      {-32768, 16, 2, 5},  {-32768, 16, 3, 3},
      {-32768, 16, 4, 3},      {-32768, 16, 5, -1}, {-32768, 16, 6, -32768},
      {-32768, 16, 8, -32768}, {0, 15, 1, 7},       {0, 15, 4, 3},
      {0, 15, 5, 0},           {0, 15, 6, 0},       {0, 3, 1, 7},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(plus_haute_cle(cles.data(), cles.size(), c.f, c.base, c.largeur),
              c.attendue)
        << "base " << c.base << ", f " << c.f;
}

// The ends of the range: the greatest key itself, and keys above it that
// the range cannot reach stop at its top.
TEST(RechercheSeize, TheEndsOfItsRange) {
  const std::vector<std::int16_t> cles = {32767, 32767, -32767, 0};
  EXPECT_EQ(plus_haute_cle(cles.data(), cles.size(), 2, -32768, 16), 32767);
  EXPECT_EQ(plus_haute_cle(cles.data(), cles.size(), 4, -32768, 16), -32767);
  EXPECT_EQ(plus_haute_cle(cles.data(), cles.size(), 2, 0, 4), 15);
}

}  // namespace
