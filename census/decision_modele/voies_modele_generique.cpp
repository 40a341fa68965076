// The baseline build of the model's lanes: four seeds at once.
#define FAVORIS_VOIES generique
#include "census/decision_modele/voies_modele_corps.h"

FAVORIS_ENTREE_VOIES(4, decider_voies_generique, __attribute__((flatten)))
