// The baseline build of the model's lanes: four seeds at once.
#define FAVORIS_VOIES generique
#define FAVORIS_VOIES_REGISTRE 16
#if defined(__x86_64__) || defined(__i386__)
#define FAVORIS_VOIES_UN_DECALAGE 1
#endif
#include "census/decision_modele/voies_modele_corps.h"

FAVORIS_ENTREE_VOIES(4, decider_voies_generique, __attribute__((flatten)))
