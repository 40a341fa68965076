// Every build of every decider, in one list: favoris's own kernels
// ("reference", "generic", "sse4.2", "avx2", "avx512") and the model's
// decision ("model-generic", "model-avx2", "model-avx512") with their
// lanes ("model-lanes-generic", "model-lanes-avx2", "model-lanes-avx512"),
// which keep the decision of their set for a model or sizes they do not
// cover (VoiesModele::couvrent). A census takes the fastest build of its
// decider that the CPU runs; FAVORIS_CENSUS_IMPL=NAME forces one, for the
// tests and for comparisons.
#ifndef FAVORIS_CENSUS_REGISTRE_H_
#define FAVORIS_CENSUS_REGISTRE_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "census/decideur.h"
#include "census/decision_modele/constructions_modele.h"
#include "census/demande.h"
#include "census/instructions.h"
#include "commun/interrupteurs.h"
#include "modele/modele.h"

namespace favoris_census {

struct Construction {
  const char* nom;
  bool modele;  // a build of the model's decision, else of favoris's own
  Instructions instructions;
  // Makes its decider for the sizes tailles; a check of a model's build
  // may name another build of the model as its reference, else it holds
  // it to whole runs. For favoris's own, r, tailles and mesure play no
  // part, and its check has its own reference.
  // REQUIRES: favoris_modele::valides(r); reference of the model.
  std::function<std::unique_ptr<Decideur>(
      const favoris_modele::Reglages& r, const std::vector<int>& tailles,
      favoris_commun::Mesure mesure, const Construction* reference)>
      fabrique;
  // A build of the model's: its build, and whether it runs the lanes.
  const ConstructionModele* de_modele = nullptr;
  bool voies = false;
};

// Every build, each decider's from the plainest to the fastest.
const std::vector<Construction>& constructions();

// The build of the decider of the model (modele) or of favoris's own: the
// one FAVORIS_CENSUS_IMPL names, else the fastest that this CPU runs.
// Returns null with the message in *erreur when the variable names no
// build that this CPU runs, or a build of the other decider; either
// message lists the builds that could run instead.
const Construction* construction_choisie(bool modele, std::string* erreur);
// The same with force in the variable's place (null or "": unset), for a
// caller whose environment is not the process's (the page's module under
// node).
const Construction* construction_choisie(bool modele, const char* force,
                                         std::string* erreur);
// The build for the census d: of favoris's own decider where d is its
// census, else of the model's. Every front end asks this.
inline const Construction* construction_choisie(const Demande& d,
                                                std::string* erreur) {
  return construction_choisie(!d.de_favoris, erreur);
}
inline const Construction* construction_choisie(const Demande& d,
                                                const char* force,
                                                std::string* erreur) {
  return construction_choisie(!d.de_favoris, force, erreur);
}

// The build named nom that this CPU runs, or null.
const Construction* construction_nommee(const std::string& nom);

// The decider of that build: c.fabrique(r, tailles, mesure, reference).
inline std::unique_ptr<Decideur> decideur(
    const Construction& c, const favoris_modele::Reglages& r,
    const std::vector<int>& tailles, favoris_commun::Mesure mesure,
    const Construction* reference = nullptr) {
  return c.fabrique(r, tailles, mesure, reference);
}

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_REGISTRE_H_
