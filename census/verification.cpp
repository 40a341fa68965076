/*
 * Runs one of two checks, a kernel over a range of seeds or the model's decision against whole
 * runs, and reports it as one line and an exit status. Both functions go the same way: run the
 * check, clear the progress line, then deal with a stop, a difference and success in that order.
 * Each difference is described from a structure that the check fills in. Success is returned only
 * once the line has been flushed to standard output.
 */
#include "verification.h"

#include <cstdio>

#include "commun/distribution.h"
#include "commun/echec.h"

namespace favoris_census {

namespace {

namespace fcm = favoris_commun;

// Puts the program's name on each failure and passes the status through, so callers can return the
// result directly.
int echec(int statut, const std::string& message) {
  return fcm::echec("favoris-census", statut, message);
}

}  // namespace

// The exhaustive check of impl over plage: one line on standard output when
// every count agrees, else the first difference on standard error.
int verifier(const Implementation& impl, const Plage& plage,
             const std::vector<int>& seules, int threads, const Suivi& suivi,
             Progression* progression) {
  Ecart e;
  // Not a recursion: with threads before seules and an Ecart* last, the arguments select another
  // overload, the one that does the check.
  const Verification v = verifier(impl, plage, threads, seules, suivi, &e);
  // Cleared before any outcome is looked at, since each path below may print; progression may be
  // null when no line is shown.
  if (progression) progression->effacer();
  if (v == Verification::arretee) return echec(130, "interrupted");
  const std::string noyau = std::string("the ") + impl.nom + " kernel";
  // e.trie tells which path of the kernel differed; the text is used only in the two messages for
  // a difference.
  const std::string chemin =
      e.trie ? " (sorting, every size)" : " (not sorting, one or two sizes)";
  // Without au_decompte the difference is in one seed's count, so the seed is named. With it, the
  // difference is in how many populations have a given count, and the message names that count
  // instead.
  if (v == Verification::ecart && !e.au_decompte)
    return echec(3, "seed " + std::to_string(e.graine) + ", " +
                        fcm::favoris_de(e.taille) + ": " + noyau + chemin +
                        " gives " + std::to_string(e.rapide) + ", the check " +
                        std::to_string(e.verifie));
  if (v == Verification::ecart)
    return echec(3, "count " + std::to_string(e.compte) + " at " +
                        fcm::favoris_de(e.taille) + ": " + noyau + chemin +
                        " tallies " + fcm::groupe(e.rapide) +
                        " populations, the check " + fcm::groupe(e.verifie));
  // Joins the sizes for the success line: 10 and 30 become "10 and 30", a single size stands
  // alone.
  std::string tailles;
  for (std::size_t i = 0; i < seules.size(); i++)
    tailles += (i == 0 ? "" : " and ") + std::to_string(seules[i]);
  std::printf(
      "seeds %u to %u: %s populations, each count as the check gives it, "
      "with %s: at every size sorting, at %s favourites not sorting\n",
      static_cast<unsigned>(plage.premiere),
      static_cast<unsigned>(plage.derniere),
      fcm::groupe(plage.nombre()).c_str(), noyau.c_str(), tailles.c_str());
  // The flush forces the buffered line out, so that a write that fails turns into status 1 rather
  // than a silent success.
  if (std::fflush(stdout) != 0 || std::ferror(stdout))
    return echec(1, "the check could not be written");
  return 0;
}

// The check of the model's decision against whole runs, as verifier's.
int verifier_modele(const favoris_modele::Reglages& r, const Graines& g,
                    const std::vector<int>& tailles, int threads,
                    const Suivi& suivi, Progression* progression) {
  // This check has one form of difference, a seed at one size, so e needs no test of its kind.
  EcartModele e;
  const Verification v = verifier_modele(r, g, threads, tailles, suivi, &e);
  if (progression) progression->effacer();
  if (v == Verification::arretee) return echec(130, "interrupted");
  if (v == Verification::ecart)
    return echec(3, "seed " + std::to_string(e.graine) + ", " +
                        fcm::favoris_de(e.taille) + ": the decision gives " +
                        std::to_string(e.decide) + ", the whole run " +
                        std::to_string(e.simule));
  // A sample is announced as such, because the seed range printed beside it is then wider than
  // what was checked.
  std::string quoi = g.echantillon ? "a sample of " + fcm::groupe(g.nombre())
                                   : fcm::groupe(g.nombre());
  std::printf(
      "seeds %u to %u: %s populations, both counts of the decision as whole "
      "runs give them, at every size asked, at once and alone\n",
      static_cast<unsigned>(g.plage.premiere),
      static_cast<unsigned>(g.plage.derniere), quoi.c_str());
  if (std::fflush(stdout) != 0 || std::ferror(stdout))
    return echec(1, "the check could not be written");
  return 0;
}

}  // namespace favoris_census
