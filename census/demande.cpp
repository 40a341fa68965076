/*
 * Picks the output's form from the number of combinations and the first one's provenance.
 */
#include "census/demande.h"

#include "census/resultats.h"

namespace favoris_census {

namespace fcm = favoris_commun;

fcm::Forme Demande::forme() const {
  return fcm::forme_de(balayage.nombre(),
                       provenance(premiere().reglages, mesure, graines));
}

}  // namespace favoris_census
