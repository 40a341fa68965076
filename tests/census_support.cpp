/*
 * Holds what the census tests measure against: tallies compared count by count, builds and
 * deciders picked through construction_choisie, and individual 0's ranked scores.
 */
#include "tests/census_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "census/registre.h"

namespace favoris_test {

namespace fc = favoris_census;

void expect_same_tally(const fc::DecompteDesNoyaux& got,
                       const fc::DecompteDesNoyaux& want,
                       const std::string& what) {
  // A mismatch returns from here at once, so the loops only ask both tallies for sizes they share;
  // the calling test carries on.
  ASSERT_EQ(got.tailles, want.tailles);
  for (int f : want.tailles) {
    for (int c = 0; c <= f; c++)
      ASSERT_EQ(got.populations(f, c), want.populations(f, c))
          << what << ": size " << f << ", count " << c;
  }
}

const fc::ConstructionNoyaux& best_construction_noyaux() {
  std::string erreur;
  const fc::Construction* c = fc::construction_choisie(false, &erreur);
  // The choice is matched to its kernel entry by the text of its name.
  for (const fc::ConstructionNoyaux& i : fc::constructions_noyaux())
    if (c != nullptr && std::strcmp(i.nom, c->nom) == 0) return i;
  // The failure is recorded without stopping the test, which still needs a reference back.
  ADD_FAILURE() << "no kernel chosen: " << erreur;
  return fc::constructions_noyaux().front();
}

std::unique_ptr<fc::Decideur> best_kernel_decider() {
  std::string erreur;
  return fc::decideur(*fc::construction_choisie(false, &erreur), {}, {},
                      favoris_commun::Mesure::imprimee);
}

std::unique_ptr<fc::Decideur> best_model_decider(
    const favoris_modele::Reglages& r, favoris_commun::Mesure m,
    const std::vector<int>& sizes) {
  std::string erreur;
  return fc::decideur(*fc::construction_choisie(true, &erreur), r,
                      sizes.empty() ? std::vector<int>{r.favoris} : sizes, m);
}

std::vector<float> zeros_scores(const favoris_modele::Individus& x, int n) {
  std::vector<float> s;
  // Starts at 0 itself; the result may be shorter than n, even empty.
  for (int b = 0; b < n; b++)
    if (x.compatible(0, b) && x.score(0, b) > 0.0f) s.push_back(x.score(0, b));
  // Reverse iterators sort downwards: {0.2, 0.9, 0.9} becomes {0.9, 0.9, 0.2}.
  std::sort(s.rbegin(), s.rend());
  return s;
}

}  // namespace favoris_test
