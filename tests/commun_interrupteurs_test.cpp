// The model's switches defined once (commun/interrupteurs.h): their table,
// the switch of each column, the names of the two counts, and the words
// that name a model and a sweep.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "commun/interrupteurs.h"

namespace {

namespace fcm = favoris_commun;

// Each switch's option is its column's name after "--", in the CSV's
// order, and its default, favoris's own, within its range.
TEST(CommunInterrupteurs, EachSwitchIsItsOptionAndColumnWithinItsRange) {
  const struct {
    const char* colonne;
    int min, max, defaut;
  } attendus[] = {
      {"population", 2, 1000, 100},
      {"soft", 1, 16, 1},
      {"hard", 1, 1000, 1},
      {"accepted", 1, 16, 1},
  };
  for (int i = 0; i < fcm::NOMBRE_INTERRUPTEURS; i++) {
    const fcm::Interrupteur& s = fcm::INTERRUPTEURS[i];
    EXPECT_STREQ(s.colonne, attendus[i].colonne);
    EXPECT_EQ(std::string(s.option), std::string("--") + s.colonne);
    EXPECT_EQ(s.min, attendus[i].min) << s.colonne;
    EXPECT_EQ(s.max, attendus[i].max) << s.colonne;
    EXPECT_EQ(s.defaut, attendus[i].defaut) << s.colonne;
    EXPECT_EQ(fcm::quel(s.colonne), static_cast<fcm::Quel>(i));
    EXPECT_EQ(std::strlen(s.lettre), 1u) << s.colonne;
  }
  EXPECT_EQ(fcm::defauts(), (fcm::Valeurs{100, 1, 1, 1}));
  EXPECT_EQ(fcm::FAVORIS_DEFAUT, 30);
  // The default table fits the smallest population the default allows.
  EXPECT_LE(fcm::FAVORIS_DEFAUT, fcm::INTERRUPTEURS[fcm::POPULATION].defaut);
}

TEST(CommunInterrupteurs, TheCountsAreNamedAsTheirOptionAndColumn) {
  EXPECT_STREQ(fcm::nom_de(fcm::Mesure::imprimee), "printed");
  EXPECT_STREQ(fcm::nom_de(fcm::Mesure::reelle), "real");
}

TEST(CommunInterrupteurs, ASweepsValuesRunOnOrAreEachNamed) {
  const struct {
    std::vector<int> valeurs;
    const char* mots;
  } cases[] = {
      {{1, 2}, "1 to 2"},
      {{1, 2, 3, 4, 5, 6, 7, 8}, "1 to 8"},
      {{998, 999, 1000}, "998 to 1000"},
      {{2, 4}, "2 and 4"},
      {{1, 2, 4}, "1, 2 and 4"},
      {{2, 10, 100, 1000}, "2, 10, 100 and 1000"},
      {{1, 3, 4, 5}, "1, 3, 4 and 5"},
  };
  for (const auto& c : cases) EXPECT_EQ(fcm::etendue(c.valeurs), c.mots);
}

// One value of each switch, each in the singular where it is 1; a sweep's
// switch by its values, always in the plural.
TEST(CommunInterrupteurs, AModelIsNamedByEachSwitchsValueOrBySweptValues) {
  const struct {
    fcm::Valeurs v;
    std::string balaye;
    std::vector<int> valeurs;
    const char* phrase;
  } cases[] = {
      {{100, 1, 1, 1},
       "",
       {},
       "The model: 100 individuals, 1 soft characteristic, 1 hard value, 1 "
       "accepted drawn"},
      {{100, 2, 1, 1},
       "",
       {},
       "The model: 100 individuals, 2 soft characteristics, 1 hard value, 1 "
       "accepted drawn"},
      {{1000, 16, 1000, 16},
       "",
       {},
       "The model: 1000 individuals, 16 soft characteristics, 1000 hard "
       "values, 16 accepted drawn"},
      {{100, 1, 1, 1},
       "soft",
       {1, 2, 3, 4, 5, 6, 7, 8},
       "The model: 100 individuals, 1 to 8 soft characteristics, 1 hard "
       "value, 1 accepted drawn"},
      {{2, 3, 5, 2},
       "population",
       {2, 10, 1000},
       "The model: 2, 10 and 1000 individuals, 3 soft characteristics, 5 hard "
       "values, 2 accepted drawn"},
      {{100, 1, 8, 1},
       "accepted",
       {1, 2},
       "The model: 100 individuals, 1 soft characteristic, 8 hard values, 1 "
       "to 2 accepted drawn"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fcm::le_modele(c.v, c.balaye, c.valeurs), c.phrase);
}

}  // namespace
