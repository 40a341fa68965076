// Every build of every decider, in one list: favoris's own kernels
// ("reference", "generic", "sse4.2", "avx2", "avx512") and the model's
// decision ("model-generic", "model-avx2", "model-avx512"). A census takes the
// fastest build of its decider that the CPU runs; FAVORIS_CENSUS_IMPL=NAME
// forces one, for the tests and for comparisons.
#ifndef FAVORIS_CENSUS_REGISTRE_H_
#define FAVORIS_CENSUS_REGISTRE_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "census/decideur.h"
#include "census/instructions.h"
#include "commun/interrupteurs.h"
#include "modele/modele.h"

namespace favoris_census {

struct Construction {
  const char* nom;
  bool modele;  // a build of the model's decision, else of favoris's own
  Instructions instructions;
  // Makes its decider. For favoris's own, r and mesure play no part.
  // REQUIRES: favoris_modele::valides(r).
  std::function<std::unique_ptr<Decideur>(const favoris_modele::Reglages& r,
                                          favoris_commun::Mesure mesure)>
      fabrique;
};

// Every build, each decider's from the plainest to the fastest.
const std::vector<Construction>& constructions();

// The build of the decider of the model (modele) or of favoris's own: the
// one FAVORIS_CENSUS_IMPL names if it names one of that decider, else the
// fastest that this CPU runs. Returns null with the message in *erreur
// when the variable names no build that this CPU runs.
const Construction* construction_choisie(bool modele, std::string* erreur);

// The decider of that build: c.fabrique(r, mesure).
inline std::unique_ptr<Decideur> decideur(const Construction& c,
                                          const favoris_modele::Reglages& r,
                                          favoris_commun::Mesure mesure) {
  return c.fabrique(r, mesure);
}

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_REGISTRE_H_
