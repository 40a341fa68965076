/*
 * Runs the check of a Decideur and reports its outcome as one line and an exit status. verifier()
 * returns the kind of outcome and fills an Ecart with the details of a difference, from which the
 * message is built. The progress line is cleared first, so that no message lands on top of it.
 */
#include "census/verdict.h"

#include <cstdio>

#include "census/recensement.h"
#include "commun/distribution.h"
#include "commun/echec.h"

namespace favoris_census {

namespace fc = favoris_commun;

int verdict(const Decideur& decideur, const Graines& g,
            const std::vector<int>& tailles, int threads, const Suivi& suivi,
            Progression* progression) {
  Ecart e;
  const Verification v = verifier(decideur, g, threads, tailles, suivi, &e);
  if (progression) progression->effacer();
  if (v == Verification::arretee) return echec_d_arret();
  const std::string qui = decideur.nom() + e.chemin;
  // A difference has two forms: one seed whose two counts differ, or, when au_decompte is set, one
  // count whose number of populations differs between the tallies. The fields of e that are read
  // follow from that choice.
  if (v == Verification::ecart && !e.au_decompte)
    return fc::echec(
        "favoris-census", 3,
        "seed " + std::to_string(e.graine) + ", " + fc::favoris_de(e.taille) +
            ": " + qui + " gives " + std::to_string(e.rapide) + ", " +
            decideur.reference() + " " + std::to_string(e.verifie));
  if (v == Verification::ecart)
    return fc::echec("favoris-census", 3,
                     "count " + std::to_string(e.compte) + " at " +
                         fc::favoris_de(e.taille) + ": " + qui + " tallies " +
                         fc::groupe(e.rapide) + " populations, " +
                         decideur.reference() + " " + fc::groupe(e.verifie));
  const std::string combien = g.echantillon
                                  ? "a sample of " + fc::groupe(g.nombre())
                                  : fc::groupe(g.nombre());
  std::printf("seeds %u to %u: %s populations, %s\n",
              static_cast<unsigned>(g.plage.premiere),
              static_cast<unsigned>(g.plage.derniere), combien.c_str(),
              decideur.accord(tailles).c_str());
  // Standard output is buffered, so a failed write, to a full disk for instance, may show only at
  // the flush; without this test the check would return 0 with its line lost.
  if (std::fflush(stdout) != 0 || std::ferror(stdout))
    return fc::echec("favoris-census", 1, "the check could not be written");
  return 0;
}

}  // namespace favoris_census
