/*
 * Derives the output form from the number of combinations and the first one's provenance.
 */
#include "census/demande.h"

#include "census/resultats.h"

namespace favoris_census {

namespace fc = favoris_commun;

fc::Forme Demande::forme() const {
  return fc::forme_de(balayage.nombre(),
                      provenance(premiere().reglages, mesure, graines));
}

}  // namespace favoris_census
