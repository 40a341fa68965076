// The census of the model with switches over a range of seeds or a sample
// of one, spread over threads: every seed decided by DecisionModele,
// tallied by one of its two counts, or listed by it, or checked against
// whole runs. The result is the same for any number of threads.
#ifndef FAVORIS_CENSUS_RECENSEMENT_MODELE_H_
#define FAVORIS_CENSUS_RECENSEMENT_MODELE_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "commun/distribution.h"
#include "echantillon.h"
#include "modele/modele.h"
#include "recensement.h"

namespace favoris_census {

// Which count a census tallies: the one that the run prints last, or the
// one without placeholders.
enum class Mesure { imprimee, reelle };

// The seeds a census goes over: a range, or a sample of it.
struct Graines {
  Plage plage;
  std::optional<Echantillon> echantillon;

  Graines() = default;
  // Every seed of a range. Implicit: a range is the plain case.
  Graines(Plage p) : plage(p) {}  // NOLINT(google-explicit-constructor)
  Graines(Plage p, const Echantillon& e) : plage(p), echantillon(e) {}

  std::uint64_t nombre() const {
    return echantillon ? echantillon->taille() : plage.nombre();
  }
  // The i-th. REQUIRES: i < nombre().
  std::uint32_t graine(std::uint64_t i) const {
    return echantillon ? echantillon->graine(i)
                       : static_cast<std::uint32_t>(plage.premiere + i);
  }
};

// Seeds by count for some table sizes; sized by the largest.
struct DecompteModele {
  std::vector<int> tailles;  // ascending, without repeats
  std::vector<favoris_commun::Distribution> cases;  // by size, by count

  explicit DecompteModele(std::vector<int> tailles);
  void ajouter(const DecompteModele& autre);
};

// Tallies every seed of graines into *d on fils threads. Returns false when
// stopped, with *d incomplete.
// REQUIRES: favoris_modele::valides(r); each size from 1 to r.individus;
// fils >= 1.
bool recenser_modele(const favoris_modele::Reglages& r, Mesure mesure,
                     const Graines& graines, int fils, DecompteModele* d,
                     const Suivi& suivi);

// Gives ecrire, in ascending batches, every seed of graines whose count at
// taille is cible: a range as it goes, a sample at the end. Returns false
// when stopped or when ecrire returns false.
bool lister_modele(
    const favoris_modele::Reglages& r, Mesure mesure, const Graines& graines,
    int fils, int taille, int cible,
    const std::function<bool(const std::vector<std::uint32_t>&)>& ecrire,
    const Suivi& suivi);

// Where the decision and whole runs of the model part.
struct EcartModele {
  std::uint32_t graine = 0;
  int taille = 0;
  int decide = 0, simule = 0;  // the decision's count, the whole run's
};

// Decides every seed of graines at each size of tailles, and runs the
// model whole at each, for both counts. Returns exacte when every count
// agrees, else ecart with the first difference found in *e.
Verification verifier_modele(const favoris_modele::Reglages& r,
                             const Graines& graines, int fils,
                             const std::vector<int>& tailles,
                             const Suivi& suivi, EcartModele* e);

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_RECENSEMENT_MODELE_H_
