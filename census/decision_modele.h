// The two counts of one population of the model with switches, at any
// table sizes at once, from much less than the whole run.
//
// Why this is exact. Call an individual's kind its preference directions,
// its hard value and the set of values it accepts. Two individuals of one
// kind give every candidate the same score and are compatible with the
// same candidates, so they fill the same table at any size F:
// - individual 0's table at F holds its compatible candidates that score
//   above 0.0 (the entry rule is strict, and tables start at 0.0), best
//   first and the lower identifier first among equal scores (the first
//   offered stays higher), the first F of them, then placeholders,
//   identifier 0, for the rest when fewer than F score above 0.0;
// - a table holds identifier 0 at F either as a placeholder, when fewer
//   than F of its owner's compatible candidates score above 0.0, or as a
//   real entry, when 0 is compatible with the owner, scores above 0.0 and
//   fewer than F candidates score strictly above it: 0 is offered first,
//   so every candidate of 0's own score ranks below it.
// So each kind that individual 0's table reaches is worked out once, in
// two numbers that serve every F: how many of its compatible candidates
// score above 0.0, and how many score strictly above individual 0. The
// count at F is then, over the first min(F, m) of 0's m candidates, those
// whose kind's table holds 0, plus, for each of the F - m placeholders,
// whether 0's own table holds 0; the count without placeholders is, over
// the same real entries, those whose kind holds 0 as a real entry.
// Individual 0's candidates cost N scores, each kind N more; there are at
// most 2^K x H x (accepted sets) kinds, and at most F + 1 are reached.
#ifndef FAVORIS_CENSUS_DECISION_MODELE_H_
#define FAVORIS_CENSUS_DECISION_MODELE_H_

#include <cstdint>
#include <vector>

#include "modele/modele.h"

namespace favoris_census {

// Decides seed after seed, keeping its storage; one a thread.
class DecisionModele {
 public:
  // REQUIRES: favoris_modele::valides(r); r.favoris plays no part.
  explicit DecisionModele(const favoris_modele::Reglages& r) : r_(r) {}

  // For each size tailles[i]: comptes[i], the count that the run prints
  // last, and reels[i], the count without placeholders.
  // REQUIRES: each size from 1 to the population.
  void decider(std::uint32_t graine, const std::vector<int>& tailles,
               int* comptes, int* reels);

 private:
  struct Sorte {
    int representant;    // an individual of this kind
    int au_dessus_de_0;  // compatible candidates scoring above 0.0
    int devant_zero;     // compatible candidates scoring above individual 0
    bool zero_possible;  // individual 0 compatible, and above 0.0
  };
  int sorte(int f);  // the index of f's kind, worked out when first met
  bool meme_sorte(int a, int b) const;

  favoris_modele::Reglages r_;
  favoris_modele::Individus individus_;
  std::vector<favoris_modele::Entree> candidats_;  // 0's, best first
  std::vector<int> sortes_candidats_;              // each one's kind
  std::vector<Sorte> sortes_;
};

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_DECISION_MODELE_H_
