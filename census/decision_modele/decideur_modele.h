// The model with switches as a decider: DecisionModele in one build over a
// range or a sample, tallying one of its two counts, checked against whole
// runs of the model for both counts, at every size at once and alone.
#ifndef FAVORIS_CENSUS_DECISION_MODELE_DECIDEUR_MODELE_H_
#define FAVORIS_CENSUS_DECISION_MODELE_DECIDEUR_MODELE_H_

#include "census/decideur.h"
#include "census/decision_modele/builds_modele.h"
#include "commun/interrupteurs.h"
#include "modele/modele.h"

namespace favoris_census {

class DecideurModele : public Decideur {
 public:
  // REQUIRES: favoris_modele::valides(r); a build that this CPU runs.
  DecideurModele(const favoris_modele::Reglages& r,
                 favoris_commun::Mesure mesure, const BuildModele& build)
      : r_(r), mesure_(mesure), build_(build) {}

  std::string nom() const override;
  std::string reference() const override { return "the whole run"; }
  std::string accord(const std::vector<int>&) const override {
    return "both counts of " + nom() +
           " as whole runs give them, at every size asked, at once and alone";
  }
  std::uint64_t morceau(bool verification) const override;
  std::unique_ptr<Fil> fil(const std::vector<int>& tailles) const override;
  bool decomptes_different(Ecart*) const override {
    return false;  // each seed was held to whole runs
  }

 private:
  favoris_modele::Reglages r_;
  favoris_commun::Mesure mesure_;
  const BuildModele& build_;
};

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_DECISION_MODELE_DECIDEUR_MODELE_H_
