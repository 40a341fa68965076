// The model with switches as a decider: one build of its decision over a
// range or a sample, tallying one of its two counts; checked for both
// counts, at every size at once and at each alone, against whole runs of
// the model or against another build.
#ifndef FAVORIS_CENSUS_DECISION_MODELE_DECIDEUR_MODELE_H_
#define FAVORIS_CENSUS_DECISION_MODELE_DECIDEUR_MODELE_H_

#include <optional>
#include <string>
#include <vector>

#include "census/decideur.h"
#include "census/decision_modele/constructions_modele.h"
#include "commun/interrupteurs.h"
#include "modele/modele.h"

namespace favoris_census {

// What decides a seed: a build's decision (decision_modele.h), or its
// lanes (voies_modele.h).
struct MoteurModele {
  const ConstructionModele* construction;
  bool voies;
};

// The build's lanes where they decide r at that many sizes, else its
// decision: VoiesModele::couvrent() is the rule.
MoteurModele moteur_pour(const ConstructionModele& construction, bool voies,
                         const favoris_modele::Reglages& r,
                         std::size_t tailles);

class DecideurModele : public Decideur {
 public:
  // Checked against whole runs, or against the engine reference.
  // REQUIRES: favoris_modele::valides(r); engines that this CPU runs.
  DecideurModele(const favoris_modele::Reglages& r,
                 favoris_commun::Mesure mesure, MoteurModele moteur,
                 std::optional<MoteurModele> reference = std::nullopt)
      : r_(r), mesure_(mesure), moteur_(moteur), reference_(reference) {}

  std::string nom() const override { return nom_de(moteur_); }
  std::string reference() const override {
    return reference_ ? nom_de(*reference_) : "the whole run";
  }
  std::string accord(const std::vector<int>&) const override {
    return "both counts of " + nom() + " as " +
           (reference_ ? nom_de(*reference_) +
                             (reference_->voies ? " give them" : " gives them")
                       : std::string("whole runs give them")) +
           ", at every size asked, at once and alone";
  }
  std::uint64_t morceau(bool verification) const override;
  std::unique_ptr<Fil> fil(const std::vector<int>& tailles) const override;
  bool decomptes_different(Ecart*) const override {
    return false;  // each seed was held to the reference
  }

 private:
  // "the model's avx512 build", "the model's avx512 lanes".
  static std::string nom_de(const MoteurModele& m);

  favoris_modele::Reglages r_;
  favoris_commun::Mesure mesure_;
  MoteurModele moteur_;
  std::optional<MoteurModele> reference_;
};

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_DECISION_MODELE_DECIDEUR_MODELE_H_
