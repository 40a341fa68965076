// The census of a range of seeds or of a sample of one, by any decider,
// spread over threads: the tally of every seed's count, the seeds of one
// count in ascending order, or the check of every seed. The result is the
// same for any number of threads.
#ifndef FAVORIS_CENSUS_RECENSEMENT_H_
#define FAVORIS_CENSUS_RECENSEMENT_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "census/decideur.h"
#include "census/demande.h"
#include "census/fils.h"
#include "census/graines.h"
#include "census/registre.h"
#include "census/resultats.h"
#include "commun/limites.h"

namespace favoris_census {

// Tallies every seed of graines into *d, at its sizes, on fils threads.
// Returns false when stopped, with *d incomplete. REQUIRES: fils >= 1.
bool recenser(const Decideur& decideur, const Graines& graines, int fils,
              Decompte* d, const Suivi& suivi);

// Gives ecrire, in ascending batches, every seed of graines whose count at
// taille is cible: a range as it goes, a sample by the liste_max lowest
// seeds not yet written, in a pass over the sample for each such batch.
// Returns false when stopped or when ecrire returns false.
// REQUIRES: liste_max >= 1.
bool lister(
    const Decideur& decideur, const Graines& graines, int fils, int taille,
    int cible,
    const std::function<bool(const std::vector<std::uint32_t>&)>& ecrire,
    const Suivi& suivi, std::size_t liste_max = favoris_commun::LISTE_MAX);

// What d asks, by the build c: each combination's census in turn, given
// to puits as it ends; progress runs over them all. Returns false when
// stopped or when puits returns false.
bool recenser_demande(const Construction& c, const Demande& d,
                      const Suivi& suivi, Puits* puits);

// --list's seeds of d, by the build c: lister at d's one combination, its
// one size and its count.
bool lister_demande(
    const Construction& c, const Demande& d,
    const std::function<bool(const std::vector<std::uint32_t>&)>& ecrire,
    const Suivi& suivi);

enum class Verification { exacte, ecart, arretee };

// Holds the decider against its check on every seed of graines at the
// sizes tailles, then the tallies it made along the way. On a difference,
// stops and describes it in *ecart: the first seed that a thread found.
Verification verifier(const Decideur& decideur, const Graines& graines,
                      int fils, const std::vector<int>& tailles,
                      const Suivi& suivi, Ecart* ecart);

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_RECENSEMENT_H_
