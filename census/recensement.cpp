#include "census/recensement.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "census/resultats.h"

namespace favoris_census {

bool recenser(const Decideur& decideur, const Graines& graines, int fils,
              Decompte* d, const Suivi& suivi) {
  ParFil<Fil> parts(fils);
  const auto faire = [&] { return decideur.fil(d->tailles); };
  const bool fini =
      partager(graines.nombre(), fils, suivi, 0, decideur.morceau(false),
               [&](int fil, std::uint64_t debut, std::uint64_t n) {
                 parts.de(fil, faire).recenser(graines, debut, n);
               });
  for (const Fil* p : parts.tous()) p->verser(d);
  return fini;
}

namespace {

using Ecrire = std::function<bool(const std::vector<std::uint32_t>&)>;

// Decides every draw of graines at taille, in batches of 2^20, and gives
// garder the seeds of count cible that a batch found, a thread's at a
// time, then calls fin_de_lot(); false as soon as the work is stopped or
// fin_de_lot() returns false. A stop is seen between batches too, and a
// batch's sorting and writing (some 400,000 seeds of a common count) take
// a few milliseconds, so it is seen within a second on a loaded machine.
template <typename Garder, typename FinDeLot>
bool parcourir(const Decideur& decideur, const Graines& graines, int fils,
               int taille, int cible, const Suivi& suivi, Garder garder,
               FinDeLot fin_de_lot) {
  constexpr std::uint64_t LOT = std::uint64_t{1} << 20;
  ParFil<Fil> parts(fils);
  const auto faire = [&] { return decideur.fil({taille}); };
  std::vector<std::vector<std::uint32_t>> par_fil(
      static_cast<std::size_t>(fils));
  const std::uint64_t nombre = graines.nombre();
  for (std::uint64_t lot = 0; lot < nombre; lot += LOT) {
    const std::uint64_t n = std::min(LOT, nombre - lot);
    if (!partager(n, fils, suivi, lot, decideur.morceau(false),
                  [&](int fil, std::uint64_t debut, std::uint64_t k) {
                    parts.de(fil, faire)
                        .lister(graines, lot + debut, k, cible,
                                &par_fil[static_cast<std::size_t>(fil)]);
                  }))
      return false;
    for (std::vector<std::uint32_t>& v : par_fil) {
      garder(v);
      v.clear();
    }
    if (arrete(suivi) || !fin_de_lot()) return false;
  }
  return true;
}

// A sample's seeds are in no order. Each pass decides every draw and keeps,
// of the seeds found above the last one written, the max lowest (at most
// twice as many held while it goes), then writes them in order; a pass
// that had to drop some is followed by another from where it ended.
// Memory is bounded whatever the sample; a sample whose count holds more
// than max seeds costs a pass for every max of them.
bool lister_un_echantillon(const Decideur& decideur, const Graines& graines,
                           int fils, int taille, int cible,
                           const Ecrire& ecrire, const Suivi& suivi,
                           std::size_t max) {
  // Made once at its full size: a vector grown by doubling would hold its
  // old block beside the new one, half as much again, while it moves.
  std::vector<std::uint32_t> trouvees;
  trouvees.reserve(2 * max);
  std::uint64_t plancher = 0;  // the seeds written are below it
  // Progress is the first pass's: the passes to come are not known, and a
  // line must not run back, so later passes say it is all done. They still
  // call it, which is where a caller may look for a stop.
  Suivi au_bout = suivi;
  if (suivi.progres)
    au_bout.progres = [&](std::uint64_t) { suivi.progres(graines.nombre()); };
  const Suivi* chaque = &suivi;
  for (bool encore = true; encore; chaque = &au_bout) {
    encore = false;
    std::uint64_t plafond = UINT32_MAX;  // the seeds kept are at most it
    trouvees.clear();
    // Full, the max lowest are kept and the rest dropped, to a later pass.
    const auto elaguer = [&] {
      const auto borne =
          trouvees.begin() + static_cast<std::ptrdiff_t>(max) - 1;
      std::nth_element(trouvees.begin(), borne, trouvees.end());
      plafond = *borne;
      trouvees.resize(max);
      encore = true;
    };
    const auto garder = [&](const std::vector<std::uint32_t>& v) {
      for (const std::uint32_t g : v) {
        if (g < plancher || g > plafond) continue;
        if (trouvees.size() == 2 * max) elaguer();
        if (g <= plafond) trouvees.push_back(g);
      }
    };
    const auto fin_de_lot = [] { return true; };
    if (!parcourir(decideur, graines, fils, taille, cible, *chaque, garder,
                   fin_de_lot))
      return false;
    // A pass that dropped seeds writes the max lowest, as the manual says.
    if (encore && trouvees.size() > max) elaguer();
    std::sort(trouvees.begin(), trouvees.end());
    if (!trouvees.empty() && !ecrire(trouvees)) return false;
    if (encore) plancher = std::uint64_t{trouvees.back()} + 1;
  }
  return true;
}

}  // namespace

bool lister(const Decideur& decideur, const Graines& graines, int fils,
            int taille, int cible, const Ecrire& ecrire, const Suivi& suivi,
            std::size_t liste_max) {
  if (graines.echantillon)
    return lister_un_echantillon(decideur, graines, fils, taille, cible, ecrire,
                                 suivi, liste_max);
  // A range in batches, each sorted and written before the next.
  std::vector<std::uint32_t> trouvees;
  return parcourir(
      decideur, graines, fils, taille, cible, suivi,
      [&](const std::vector<std::uint32_t>& v) {
        trouvees.insert(trouvees.end(), v.begin(), v.end());
      },
      [&] {
        std::sort(trouvees.begin(), trouvees.end());
        const bool ecrit = trouvees.empty() || ecrire(trouvees);
        trouvees.clear();
        return ecrit;
      });
}

bool recenser_demande(const Construction& c, const Demande& d,
                      const Suivi& suivi, Puits* puits) {
  Suivi chacune = suivi;
  std::uint64_t avant = 0;
  if (suivi.progres)
    chacune.progres = [&](std::uint64_t faites) {
      suivi.progres(avant + faites);
    };
  const favoris_commun::Forme forme = d.forme();
  if (!puits->commencer(forme)) return false;
  for (std::uint64_t i = 0; i < d.balayage.nombre(); i++) {
    const Combinaison k = d.balayage.combinaison(i);
    Decompte decompte(k.tailles);
    if (!recenser(*decideur(c, k.reglages, k.tailles, d.mesure), d.graines,
                  d.fils, &decompte, chacune))
      return false;
    avant += d.graines.nombre();
    const favoris_commun::Provenance p =
        provenance(k.reglages, d.mesure, d.graines);
    if (!puits->recevoir({forme, p, decompte.tailles, decompte.cases}))
      return false;
  }
  return true;
}

bool lister_demande(
    const Construction& c, const Demande& d,
    const std::function<bool(const std::vector<std::uint32_t>&)>& ecrire,
    const Suivi& suivi) {
  const Combinaison k = d.premiere();
  return lister(*decideur(c, k.reglages, k.tailles, d.mesure), d.graines,
                d.fils, k.tailles[0], d.cible, ecrire, suivi);
}

Verification verifier(const Decideur& decideur, const Graines& graines,
                      int fils, const std::vector<int>& tailles,
                      const Suivi& suivi, Ecart* ecart) {
  ParFil<Fil> parts(fils);
  const auto faire = [&] { return decideur.fil(tailles); };
  std::atomic<bool> trouve{false};
  std::mutex garde;
  bool un_ecart = false;
  Suivi jusqua_un_ecart = suivi;
  jusqua_un_ecart.arret = &trouve;
  partager(graines.nombre(), fils, jusqua_un_ecart, 0, decideur.morceau(true),
           [&](int fil, std::uint64_t debut, std::uint64_t n) {
             if (arrete(suivi)) {
               trouve = true;  // stops the other threads too
               return;
             }
             Ecart e;
             if (!parts.de(fil, faire).verifier(graines, debut, n, &e)) return;
             const std::lock_guard<std::mutex> verrou(garde);
             if (!un_ecart || e.indice < ecart->indice) *ecart = e;
             un_ecart = true;
             trouve = true;
           });
  if (un_ecart) return Verification::ecart;
  if (arrete(suivi)) return Verification::arretee;
  if (decideur.decomptes_different(ecart)) return Verification::ecart;
  return Verification::exacte;
}

}  // namespace favoris_census
