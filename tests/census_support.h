// Helpers shared by the census's unit tests.
#ifndef FAVORIS_TESTS_CENSUS_SUPPORT_H_
#define FAVORIS_TESTS_CENSUS_SUPPORT_H_

#include <memory>
#include <string>

#include "census/decideur.h"
#include "census/noyaux/comptage.h"
#include "census/noyaux/implementation.h"
#include "commun/interrupteurs.h"
#include "modele/modele.h"

namespace favoris_test {

// Fails the test unless both tallies hold the same sizes and, at each, the
// same populations at every count; what names the tally under test.
void expect_same_tally(const favoris_census::DecompteDesNoyaux& got,
                       const favoris_census::DecompteDesNoyaux& want,
                       const std::string& what);

// The kernel that the census would choose on this CPU.
const favoris_census::Implementation& best_implementation();

// The deciders that the census would choose on this CPU: of favoris's own
// census, and of the model r counting m at sizes (none: r.favoris alone).
std::unique_ptr<favoris_census::Decideur> best_kernel_decider();
std::unique_ptr<favoris_census::Decideur> best_model_decider(
    const favoris_modele::Reglages& r, favoris_commun::Mesure m,
    const std::vector<int>& sizes = {});

}  // namespace favoris_test

#endif  // FAVORIS_TESTS_CENSUS_SUPPORT_H_
