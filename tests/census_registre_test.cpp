// The registry of every decider's builds: each decider takes its fastest,
// FAVORIS_CENSUS_IMPL forces any, and a name that this CPU cannot run is
// refused with the ones it can.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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

// The baseline's lanes are faster than its decision of one population at a
// time wherever they decide, on every target: a CPU that runs no wider set
// takes them.
TEST(CensusRegistre, TheBaselineOfTheModelIsItsLanes) {
  std::vector<std::string> noms;
  for (const fc::Construction& c : fc::constructions())
    if (c.modele && c.instructions == fc::Instructions::base)
      noms.push_back(c.nom);
  EXPECT_EQ(noms,
            (std::vector<std::string>{"model-generic", "model-lanes-generic"}));
}

// A build forced for the other decider's census is refused, not passed
// over: the message names every build of the census's own decider that
// runs here, and none of the other's.
TEST(CensusRegistre, AnyBuildCanBeForcedAndTheOtherDeciderRefusesIt) {
  for (const fc::Construction& c : fc::constructions()) {
    if (!fc::disponibles(c.instructions)) continue;
    force(c.nom);
    std::string erreur;
    EXPECT_EQ(fc::construction_choisie(c.modele, &erreur), &c) << c.nom;
    EXPECT_EQ(erreur, "");
    EXPECT_NE(fc::decideur(c, {}, {30}, favoris_commun::Mesure::imprimee),
              nullptr);
    EXPECT_EQ(fc::construction_choisie(!c.modele, &erreur), nullptr) << c.nom;
    const std::string debut =
        std::string("FAVORIS_CENSUS_IMPL=") + c.nom + " names a build of " +
        (c.modele ? "the model's decision, which cannot run a census of "
                    "favoris's own; "
                  : "favoris's own, which cannot run a census of the model; ") +
        "the builds that can, on this CPU: ";
    ASSERT_EQ(erreur.rfind(debut, 0), 0u) << erreur;
    std::string attendus;
    for (const fc::Construction& autre : fc::constructions())
      if (autre.modele != c.modele && fc::disponibles(autre.instructions))
        attendus += std::string(attendus.empty() ? "" : ", ") + autre.nom;
    EXPECT_EQ(erreur.substr(debut.size()), attendus);
    // The same name given instead of the variable: the same answer.
    force("");
    std::string donne;
    EXPECT_EQ(fc::construction_choisie(c.modele, c.nom, &donne), &c);
    EXPECT_EQ(fc::construction_choisie(!c.modele, c.nom, &donne), nullptr);
    EXPECT_EQ(donne, erreur);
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

// A build of lanes decides with lanes where they go, and elsewhere with the
// decision of its instruction set, which a check names.
TEST(CensusRegistre, ABuildOfLanesKeepsItsSetsDecisionWhereTheLanesDoNotGo) {
  const struct {
    favoris_modele::Reglages r;
    std::vector<int> sizes;
    const char* ends;
  } cases[] = {{{100, 30, 2, 1, 1}, {1, 30, 99, 100}, " lanes"},
               {{100, 30, 4, 1, 1}, {30}, " lanes"},
               {{100, 30, 5, 1, 1}, {30}, " build"},
               {{100, 30, 2, 2, 1}, {30}, " lanes"},
               {{100, 30, 2, 2, 2}, {30}, " lanes"},
               {{100, 30, 4, 3, 2}, {30}, " build"},
               {{100, 30, 2, 1, 1}, {1, 2, 30, 99, 100}, " build"}};
  int lanes = 0;
  for (const fc::Construction& c : fc::constructions()) {
    if (!c.modele || !c.voies || !fc::disponibles(c.instructions)) continue;
    lanes++;
    for (const auto& k : cases) {
      const std::string nom =
          fc::decideur(c, k.r, k.sizes, favoris_commun::Mesure::imprimee)
              ->nom();
      EXPECT_EQ(nom.substr(nom.size() - 6), k.ends) << c.nom << " " << nom;
    }
  }
  EXPECT_GE(lanes, 1);
}

}  // namespace
