// The registry of every decider's builds: each decider takes its fastest,
// FAVORIS_CENSUS_IMPL forces any, and a name that this CPU cannot run is
// refused with the ones it can.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "census/registre.h"

namespace {

namespace fc = favoris_census;

// Empty stands for unset, which Windows' runtime cannot express otherwise.
void force(const char* name) {
#if defined(_WIN32)
  _putenv_s("FAVORIS_CENSUS_IMPL", name);
#else
  setenv("FAVORIS_CENSUS_IMPL", name, 1);
#endif
}

TEST(CensusRegistre, EachDeciderTakesTheFastestBuildThisCpuRuns) {
  force("");
  for (const bool modele : {false, true}) {
    std::string erreur;
    const fc::Construction* c = fc::construction_choisie(modele, &erreur);
    ASSERT_NE(c, nullptr) << erreur;
    EXPECT_EQ(c->modele, modele);
    EXPECT_TRUE(fc::disponibles(c->instructions));
    // No later build of the same decider runs here.
    bool apres = false;
    for (const fc::Construction& autre : fc::constructions()) {
      if (&autre == c) apres = true;
      if (apres && &autre != c && autre.modele == modele) {
        EXPECT_FALSE(fc::disponibles(autre.instructions)) << autre.nom;
      }
    }
  }
}

TEST(CensusRegistre, AnyBuildCanBeForcedAndTheOtherDeciderKeepsItsBest) {
  for (const fc::Construction& c : fc::constructions()) {
    if (!fc::disponibles(c.instructions)) continue;
    force(c.nom);
    std::string erreur;
    EXPECT_EQ(fc::construction_choisie(c.modele, &erreur), &c) << c.nom;
    const fc::Construction* autre =
        fc::construction_choisie(!c.modele, &erreur);
    ASSERT_NE(autre, nullptr) << erreur;
    EXPECT_EQ(autre->modele, !c.modele);
    EXPECT_EQ(erreur, "");
    EXPECT_NE(fc::decideur(c, {}, {30}, favoris_commun::Mesure::imprimee),
              nullptr);
  }
  force("");
}

TEST(CensusRegistre, ANameThisCpuCannotRunIsRefusedWithTheOnesItCan) {
  force("no-such-kernel");
  std::string erreur;
  EXPECT_EQ(fc::construction_choisie(false, &erreur), nullptr);
  EXPECT_EQ(erreur.rfind("FAVORIS_CENSUS_IMPL=no-such-kernel names no build "
                         "that this CPU runs; it runs reference, generic",
                         0),
            0u)
      << erreur;
  EXPECT_NE(erreur.find("model-generic"), std::string::npos) << erreur;
  erreur.clear();
  EXPECT_EQ(fc::construction_choisie(true, &erreur), nullptr);
  force("");
}

}  // namespace
