// The census's rows: each count of each size with its decimals where a
// sample has them, walked once for the writer, the module and the reader.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "commun/intervalles.h"
#include "commun/recensement_csv.h"

namespace favoris_commun {

namespace {

// Those of a sample's decimals that a size gives, its mean's, into *r.
void moyenne_de(const Distribution& d, Rangee* r) {
  const Moyenne m = moyenne(d);
  const auto e6 = [](double x) {
    return static_cast<std::uint64_t>(std::llround(x * 1e6));
  };
  r->moyenne[0] = e6(m.valeur);
  r->intervalle_de_moyenne = m.defini;
  if (m.defini) {
    r->moyenne[1] = e6(m.intervalle.bas);
    r->moyenne[2] = e6(m.intervalle.haut);
  }
}

// A count's share of d, whose total is n, with its interval, into *r.
void proportion(const Distribution& d, std::uint64_t n, std::size_t c,
                Rangee* r) {
  const Intervalle w = wilson(d[c], n);
  const auto e8 = [](double x) {
    return static_cast<std::uint64_t>(std::llround(x * 1e8));
  };
  r->part[0] = e8(static_cast<double>(d[c]) / static_cast<double>(n));
  r->part[1] = e8(w.bas);
  r->part[2] = e8(w.haut);
}

}  // namespace

void parcourir_les_rangees(Forme forme, const Provenance& p,
                           const std::vector<int>& tailles,
                           const std::vector<Distribution>& distributions,
                           const std::function<void(const Rangee&)>& rangee) {
  Rangee r;
  r.provenance = &p;
  for (std::size_t i = 0; i < tailles.size(); i++) {
    const Distribution& d = distributions[i];
    r.taille = tailles[i];
    const std::uint64_t n = total(d);
    r.decimales = forme == Forme::echantillon && n > 0;
    if (r.decimales) moyenne_de(d, &r);
    for (std::size_t c = 0; c < d.size(); c++) {
      r.compte = c;
      r.populations = d[c];
      if (r.decimales) proportion(d, n, c, &r);
      rangee(r);
    }
  }
}

std::vector<std::string> decimales_de(const Distribution& d) {
  static const std::vector<const Colonne*> decimales = [] {
    std::vector<const Colonne*> c = colonnes(Forme::echantillon);
    c.erase(std::remove_if(
                c.begin(), c.end(),
                [](const Colonne* k) { return k->nature != Nature::decimal; }),
            c.end());
    return c;
  }();
  Rangee r;
  r.decimales = true;
  moyenne_de(d, &r);
  const std::uint64_t n = total(d);
  std::vector<std::string> rangees(d.size());
  for (std::size_t c = 0; c < d.size(); c++) {
    proportion(d, n, c, &r);
    for (const Colonne* k : decimales) {
      rangees[c] += ',';
      ecrire(*k, k->valeur(*k, r), &rangees[c]);
    }
  }
  return rangees;
}

std::string rangees(Forme forme, const Provenance& p,
                    const std::vector<int>& tailles,
                    const std::vector<Distribution>& distributions) {
  const std::vector<const Colonne*> c = colonnes(forme);
  // What the census counted leads every row, written once.
  std::size_t modele = 0;
  while (modele < c.size() && c[modele]->de_provenance) modele++;
  std::string debut, texte;
  parcourir_les_rangees(forme, p, tailles, distributions, [&](const Rangee& r) {
    if (debut.empty())
      for (std::size_t i = 0; i < modele; i++) {
        ecrire(*c[i], c[i]->valeur(*c[i], r), &debut);
        debut += ',';
      }
    texte += debut;
    for (std::size_t i = modele; i < c.size(); i++) {
      // A size that counted nothing has no decimals.
      if (c[i]->nature == Nature::decimal && !r.decimales) break;
      if (i > modele) texte += ',';
      ecrire(*c[i], c[i]->valeur(*c[i], r), &texte);
    }
    texte += '\n';
  });
  return texte;
}

}  // namespace favoris_commun
