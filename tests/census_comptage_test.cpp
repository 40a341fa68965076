// The tally: seeds held by their bounds, and tallies added up.
#include <gtest/gtest.h>

#include "census/noyaux/comptage.h"

namespace {

namespace fc = favoris_census;

TEST(CensusComptage, SeedsHeldByTheirBoundsAreAddedBack) {
  fc::DecompteDesNoyaux d({5, 6});
  d.nuls_jusqua[5] = 4;  // count 0 at sizes 1 to 5
  d.pleins_des[6] = 3;   // count = size at sizes 6 and up
  d.cases[5][2] = 3;
  d.cases[6][1] = 4;
  EXPECT_EQ(d.populations(5, 0), 4u);
  EXPECT_EQ(d.populations(5, 5), 0u);
  EXPECT_EQ(d.populations(6, 0), 0u);
  EXPECT_EQ(d.populations(6, 6), 3u);
  fc::DecompteDesNoyaux twice = d;
  twice.ajouter(d);
  EXPECT_EQ(twice.populations(5, 2), 6u);
  EXPECT_EQ(twice.populations(6, 6), 6u);
}

}  // namespace
