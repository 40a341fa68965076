/*
 * Turns a census between its flat form, where sizes and tallies lie in two parallel vectors that
 * each model's block indexes by its first size, and a list of separate models. Appending a model
 * extends those vectors and records where it starts; splitting reads the starts back, and the CSV
 * text is written from that split. Two further functions prepare a census for drawing, by checking
 * that several models form a sweep or by keeping chosen sizes.
 */
#include "commun/recensement_valeurs.h"

#include <algorithm>
#include <cstddef>

namespace favoris_commun {

std::vector<RecensementDUnModele> par_modele(const Recensement& r) {
  std::vector<RecensementDUnModele> m;
  if (r.modeles.empty()) {  // three columns: favoris's own, every population
    Provenance p;
    p.graines = {{0, POPULATIONS - 1}};
    m.push_back({p, r.tailles, r.distributions});
    return m;
  }
  for (std::size_t i = 0; i < r.modeles.size(); i++) {
    // A block ends where the next begins, the last at the end of the sizes: starts 0 and 3 over
    // five sizes give 0 to 2, then 3 and 4.
    const std::size_t fin = i + 1 < r.modeles.size()
                                ? r.modeles[i + 1].premiere_taille
                                : r.tailles.size();
    const auto d = static_cast<std::ptrdiff_t>(r.modeles[i].premiere_taille);
    const auto f = static_cast<std::ptrdiff_t>(fin);
    m.push_back({r.modeles[i].provenance,
                 {r.tailles.begin() + d, r.tailles.begin() + f},
                 {r.distributions.begin() + d, r.distributions.begin() + f}});
  }
  return m;
}

void ajouter(const RecensementDUnModele& m, Recensement* r) {
  // favoris's own census in three columns says nothing of its model, as
  // the reader gives it.
  if (r->forme != Forme::defauts) {
    if (!r->provenance) r->provenance = m.provenance;
    // The start is the number of sizes held so far, so the block must be pushed before the sizes
    // are inserted below.
    r->modeles.push_back({m.provenance, r->tailles.size()});
  }
  if (r->tailles.empty()) r->total = total(m.distributions[0]);
  r->tailles.insert(r->tailles.end(), m.tailles.begin(), m.tailles.end());
  r->distributions.insert(r->distributions.end(), m.distributions.begin(),
                          m.distributions.end());
}

std::string en_csv(const Recensement& r) {
  std::string texte = en_tete(r.forme) + "\n";
  for (const RecensementDUnModele& m : par_modele(r))
    texte += rangees(r.forme, m.provenance, m.tailles, m.distributions);
  return texte;
}

std::string d_une_taille_par_valeur(Recensement* r) {
  r->balaye.clear();
  r->valeurs.clear();
  const std::vector<Recensement::Bloc>& b = r->modeles;
  if (b.size() <= 1) return "";
  const auto refus = [&](const std::string& quoi) {
    r->balaye.clear();
    r->valeurs.clear();
    return "expected one model, or a sweep of one switch at one table size "
           "a value, got " +
           quoi;
  };
  const Provenance& premier = b[0].provenance;
  // NOMBRE_INTERRUPTEURS, one past the last index, means that no swept switch is known yet.
  std::size_t balaye = NOMBRE_INTERRUPTEURS;
  for (std::size_t i = 0; i < b.size(); i++) {
    const std::size_t fin =
        i + 1 < b.size() ? b[i + 1].premiere_taille : r->tailles.size();
    if (fin - b[i].premiere_taille != 1)
      return refus("a sweep of " + std::to_string(b.size()) + " models at " +
                   std::to_string(r->tailles.size()) + " table sizes in all");
    if (i == 0) continue;
    const Provenance& p = b[i].provenance;
    std::size_t differents = 0, k = 0;
    for (std::size_t s = 0; s < NOMBRE_INTERRUPTEURS; s++)
      if (p.valeurs[s] != premier.valeurs[s]) {
        differents++;
        k = s;
      }
    // With the switches made equal, comparing the copy tests the rest of the provenance: measure,
    // seeds, sample and parts. A model repeating the first has no differing switch and is refused
    // too.
    Provenance meme = p;
    meme.valeurs = premier.valeurs;
    if (differents != 1 || !(meme == premier) ||
        (balaye != NOMBRE_INTERRUPTEURS && k != balaye))
      return refus("a sweep of several switches");
    // The second model settles which switch is swept, and only then can the first model's value be
    // stored, so valeurs lines up with the blocks.
    if (balaye == NOMBRE_INTERRUPTEURS) {
      balaye = k;
      r->valeurs.push_back(premier.valeurs[k]);
    }
    if (p.valeurs[k] <= r->valeurs.back())
      return refus("the values of " + std::string(INTERRUPTEURS[k].colonne) +
                   " out of order");
    r->valeurs.push_back(p.valeurs[k]);
  }
  r->balaye = INTERRUPTEURS[balaye].colonne;
  return "";
}

// Sizes keep r's order, not that of tailles. The blocks and the total are copied unchanged, so the
// start of a second block would no longer match.
Recensement aux_tailles(const Recensement& r, const std::vector<int>& tailles) {
  Recensement choisi = r;
  choisi.tailles.clear();
  choisi.distributions.clear();
  for (std::size_t i = 0; i < r.tailles.size(); i++) {
    if (std::find(tailles.begin(), tailles.end(), r.tailles[i]) ==
        tailles.end())
      continue;
    choisi.tailles.push_back(r.tailles[i]);
    choisi.distributions.push_back(r.distributions[i]);
  }
  return choisi;
}

}  // namespace favoris_commun
