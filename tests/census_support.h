// Helpers shared by the census's unit tests and its tests against the
// simulation.
#ifndef FAVORIS_TESTS_CENSUS_SUPPORT_H_
#define FAVORIS_TESTS_CENSUS_SUPPORT_H_

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "census/decideur.h"
#include "census/decision_modele/constructions_modele.h"
#include "census/instructions.h"
#include "census/noyaux/comptage.h"
#include "census/noyaux/constructions_noyaux.h"
#include "commun/interrupteurs.h"
#include "modele/modele.h"

namespace favoris_test {

// Fails the test unless both tallies hold the same sizes and, at each, the
// same populations at every count; what names the tally under test.
void expect_same_tally(const favoris_census::DecompteDesNoyaux& got,
                       const favoris_census::DecompteDesNoyaux& want,
                       const std::string& what);

// The kernel that the census would choose on this CPU.
const favoris_census::ConstructionNoyaux& best_construction_noyaux();

// The deciders that the census would choose on this CPU: of favoris's own
// census, and of the model r counting m at sizes (none: r.favoris alone).
std::unique_ptr<favoris_census::Decideur> best_kernel_decider();
std::unique_ptr<favoris_census::Decideur> best_model_decider(
    const favoris_modele::Reglages& r, favoris_commun::Mesure m,
    const std::vector<int>& sizes = {});

// "N 100 K 2 H 1 P 1", for a failure's message.
inline std::string settings_name(const favoris_modele::Reglages& r) {
  return "N " + std::to_string(r.individus) + " K " +
         std::to_string(r.souples) + " H " + std::to_string(r.durs) + " P " +
         std::to_string(r.acceptees);
}

// Individual 0's scores of its compatible candidates above 0.0 among the
// first n of x, best first.
std::vector<float> zeros_scores(const favoris_modele::Individus& x, int n);

// Whether count and real are both counts of the whole run of seed at
// size f, and if not what each is.
inline ::testing::AssertionResult as_whole_run(
    const favoris_modele::Reglages& r, std::uint32_t seed, int f, int count,
    int real) {
  favoris_modele::Reglages at = r;
  at.favoris = f;
  const favoris_modele::Population pop(at, seed);
  const int want = pop.reciproques(0), want_real = pop.reciproques_reelles(0);
  if (count == want && real == want_real) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << settings_name(r) << " F " << f << " seed " << seed << ": counts "
         << count << " and " << real << ", the whole run's " << want << " and "
         << want_real;
}

// A suite run for each instruction set's build of the model, skipped where
// this CPU does not run it: its parameter ranges over constructions_modele(),
// and model_build_name names each instance.
class EachModelBuild : public ::testing::TestWithParam<std::size_t> {
 protected:
  void SetUp() override {
    if (!favoris_census::disponibles(construction().instructions))
      GTEST_SKIP() << "this CPU does not run it";
  }
  const favoris_census::ConstructionModele& construction() const {
    return favoris_census::constructions_modele()[GetParam()];
  }
};
inline std::string model_build_name(
    const ::testing::TestParamInfo<std::size_t>& i) {
  return favoris_census::nom_de(
      favoris_census::constructions_modele()[i.param].instructions);
}

}  // namespace favoris_test

#endif  // FAVORIS_TESTS_CENSUS_SUPPORT_H_
