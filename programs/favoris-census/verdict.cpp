/*
 * Runs the check of a decider against its reference and turns the outcome into one message and an
 * exit status. verifier does the comparison and fills e with the details of a difference; a stop
 * is handled first, then the two kinds of difference, and what remains is agreement, printed on
 * standard output.
 */
#include "programs/favoris-census/verdict.h"

#include <cstdio>

#include "census/recensement.h"
#include "commun/arret.h"
#include "commun/distribution.h"
#include "commun/echec.h"

namespace favoris_census {

namespace fcm = favoris_commun;

int verdict(const Decideur& decideur, const Graines& g,
            const std::vector<int>& tailles, int threads, const Suivi& suivi,
            Progression* progression) {
  Ecart e;
  const Verification v = verifier(decideur, g, threads, tailles, suivi, &e);
  // Erased before any message, so that the progress line does not mix with it.
  if (progression) progression->effacer();
  if (v == Verification::arretee)
    return favoris_commun::echec_d_arret("favoris-census");
  const std::string qui = decideur.nom() + e.chemin;
  // A difference found at one seed can name that seed and both counts.
  if (v == Verification::ecart && !e.au_decompte)
    return fcm::echec(
        "favoris-census", 3,
        "seed " + std::to_string(e.graine) + ", " + fcm::favoris_de(e.taille) +
            ": " + qui + " gives " + std::to_string(e.rapide) + ", " +
            decideur.reference() + " " + std::to_string(e.verifie));
  // Only differences in the tally are left here: no seed to name, just a count and how many
  // populations each side gives it.
  if (v == Verification::ecart)
    return fcm::echec("favoris-census", 3,
                      "count " + std::to_string(e.compte) + " at " +
                          fcm::favoris_de(e.taille) + ": " + qui + " tallies " +
                          fcm::groupe(e.rapide) + " populations, " +
                          decideur.reference() + " " + fcm::groupe(e.verifie));
  const std::string combien = g.echantillon
                                  ? "a sample of " + fcm::groupe(g.nombre())
                                  : fcm::groupe(g.nombre());
  std::printf("seeds %u to %u: %s populations, %s\n",
              static_cast<unsigned>(g.plage.premiere),
              static_cast<unsigned>(g.plage.derniere), combien.c_str(),
              decideur.accord(tailles).c_str());
  // Agreement that could not be printed ends with 1, not 0.
  if (std::fflush(stdout) != 0 || std::ferror(stdout))
    return fcm::echec("favoris-census", 1, "the check could not be written");
  return 0;
}

}  // namespace favoris_census
