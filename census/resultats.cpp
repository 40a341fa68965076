#include "resultats.h"

#include <cmath>

#include "commun/distribution.h"
#include "commun/intervalles.h"

namespace favoris_census {

namespace {

namespace fc = favoris_commun;

fc::Distribution distribution(const Decompte& d, int taille) {
  fc::Distribution r(static_cast<std::size_t>(taille) + 1);
  for (int c = 0; c <= taille; c++) r[c] = d.populations(taille, c);
  return r;
}

std::string a_droite(const std::string& texte, std::size_t largeur) {
  return std::string(largeur > texte.size() ? largeur - texte.size() : 0, ' ') +
         texte;
}

std::uint64_t arrondi(std::uint64_t numerateur, std::uint64_t denominateur) {
  return (2 * numerateur + denominateur) / (2 * denominateur);
}

std::uint64_t puissance_de_10(int chiffres) {
  std::uint64_t p = 1;
  for (int i = 0; i < chiffres; i++) p *= 10;
  return p;
}

// q in units of 10^-chiffres, written with that many decimals.
std::string avec_decimales(std::uint64_t q, int chiffres) {
  const std::uint64_t unite = puissance_de_10(chiffres);
  const std::string fraction = std::to_string(q % unite);
  return std::to_string(q / unite) + "." +
         std::string(static_cast<std::size_t>(chiffres) - fraction.size(),
                     '0') +
         fraction;
}

// A share as a percentage with four decimals; a share too small to show
// is written as such rather than as 0.
std::string part(std::uint64_t n, std::uint64_t sur) {
  if (n == 0) return "0%";
  const std::uint64_t q = arrondi(n * 1000000, sur);  // of 10^-4 percent
  if (q == 0) return "<0.0001%";
  return avec_decimales(q, 4) + "%";
}

}  // namespace

std::uint64_t moyenne_millioniemes(const Decompte& d, int taille) {
  return fc::moyenne_millioniemes(distribution(d, taille));
}

int mediane(const Decompte& d, int taille) {
  return fc::mediane(distribution(d, taille));
}

std::string en_csv(const Decompte& d) {
  std::string texte = "favourites,count,populations\n";
  for (int f : d.tailles) {
    for (int c = 0; c <= f; c++) {
      texte += std::to_string(f) + "," + std::to_string(c) + "," +
               std::to_string(d.populations(f, c)) + "\n";
    }
  }
  return texte;
}

namespace {

// Where a block's populations come from: every population, a range of
// consecutive seeds, or a sample.
std::string provenance(const Graines& g) {
  const Plage& p = g.plage;
  const std::string bornes =
      std::to_string(p.premiere) + " to " + std::to_string(p.derniere);
  if (g.echantillon)
    return "a sample of " + fc::groupe(g.echantillon->taille()) +
           " seeds from " + bornes + " (sampling seed " +
           std::to_string(g.echantillon->graine_echantillon()) + ")";
  if (p.nombre() >= POPULATIONS) return "seeds " + bornes;
  return "consecutive seeds " + bornes + " (a range, not a sample)";
}

// A share in [0, 1] as a percentage with four decimals, rounded to nearest.
std::string pourcentage(double x) {
  return avec_decimales(static_cast<std::uint64_t>(std::llround(x * 1e6)), 4) +
         "%";
}

// x with the given decimals, rounded to nearest. REQUIRES: x >= 0.
std::string decimal(double x, int chiffres) {
  const auto echelle = static_cast<double>(puissance_de_10(chiffres));
  return avec_decimales(static_cast<std::uint64_t>(std::llround(x * echelle)),
                        chiffres);
}

// One size's block of the table: its heading, every count, the summary; a
// sample's shares and mean with their 95% intervals.
std::string bloc(int f, const fc::Distribution& dist, const Graines& g) {
  const std::uint64_t n = fc::total(dist);
  std::string texte = "Tables of " + fc::favoris_de(f) + ", " + provenance(g) +
                      ": " + fc::groupe(n) +
                      (n == 1 ? " population\n\n" : " populations\n\n");
  const bool echantillon = g.echantillon.has_value();
  texte += echantillon ? "count    populations      share            95% "
                         "interval\n"
                       : "count    populations      share\n";
  for (int c = 0; c <= f; c++) {
    const std::uint64_t p = dist[c];
    texte += a_droite(std::to_string(c), 5) + a_droite(fc::groupe(p), 15) +
             a_droite(part(p, n), 11);
    if (echantillon && n > 0) {
      const fc::Intervalle i = fc::wilson(p, n);
      texte += a_droite(pourcentage(i.bas), 11) + " to " +
               a_droite(pourcentage(i.haut), 9);
    }
    texte += "\n";
  }
  texte += "total " + fc::groupe(n) + ", mean " +
           fc::decimales(fc::moyenne_millioniemes(dist));
  if (echantillon && n > 0) {
    const fc::Intervalle i = fc::moyenne(dist).intervalle;
    texte += " (95% interval " + decimal(i.bas, 4) + " to " +
             decimal(i.haut, 4) + ")";
  }
  return texte + ", median " + std::to_string(fc::mediane(dist)) + "\n";
}

const char* nom(Mesure m) { return m == Mesure::imprimee ? "printed" : "real"; }

}  // namespace

std::string en_tableau(const Decompte& d, const Plage& plage) {
  std::string texte;
  for (int f : d.tailles) {
    if (!texte.empty()) texte += "\n";
    texte += bloc(f, distribution(d, f), plage);
  }
  return texte;
}

std::string en_csv(const DecompteModele& d, const favoris_modele::Reglages& r,
                   Mesure mesure, const Graines& g) {
  const Plage& p = g.plage;
  std::string debut = std::to_string(r.individus) + "," +
                      std::to_string(r.souples) + "," + std::to_string(r.durs) +
                      "," + std::to_string(r.acceptees) + "," + nom(mesure) +
                      "," + std::to_string(p.premiere) + ".." +
                      std::to_string(p.derniere) + ",";
  std::string texte =
      "population,soft,hard,accepted,measure,seeds,"
      "favourites,count,populations\n";
  if (g.echantillon) {
    debut += std::to_string(g.echantillon->taille()) + "," +
             std::to_string(g.echantillon->graine_echantillon()) + ",";
    texte =
        "population,soft,hard,accepted,measure,seeds,sample,sample_seed,"
        "favourites,count,populations,share,share_low,share_high,mean,"
        "mean_low,mean_high\n";
  }
  for (std::size_t i = 0; i < d.tailles.size(); i++) {
    const fc::Distribution& dist = d.cases[i];
    const std::uint64_t n = fc::total(dist);
    std::string fin = "\n";
    if (g.echantillon && n > 0) {
      const fc::Moyenne m = fc::moyenne(dist);
      fin = "," + decimal(m.valeur, 6) + "," + decimal(m.intervalle.bas, 6) +
            "," + decimal(m.intervalle.haut, 6) + "\n";
    }
    for (std::size_t c = 0; c < dist.size(); c++) {
      texte += debut + std::to_string(d.tailles[i]) + "," + std::to_string(c) +
               "," + std::to_string(dist[c]);
      if (g.echantillon && n > 0) {
        const fc::Intervalle w = fc::wilson(dist[c], n);
        texte +=
            "," +
            decimal(static_cast<double>(dist[c]) / static_cast<double>(n), 8) +
            "," + decimal(w.bas, 8) + "," + decimal(w.haut, 8);
      }
      texte += fin;
    }
  }
  return texte;
}

std::string en_tableau(const DecompteModele& d,
                       const favoris_modele::Reglages& r, Mesure mesure,
                       const Graines& g) {
  std::string texte =
      "The model: " + std::to_string(r.individus) + " individuals, " +
      std::to_string(r.souples) +
      (r.souples == 1 ? " soft characteristic, " : " soft characteristics, ") +
      std::to_string(r.durs) +
      (r.durs == 1 ? " hard value, " : " hard values, ") +
      std::to_string(r.acceptees) + " accepted drawn; " +
      (mesure == Mesure::imprimee ? "the count that the run prints"
                                  : "the count without placeholders") +
      "\n";
  for (std::size_t i = 0; i < d.tailles.size(); i++)
    texte += "\n" + bloc(d.tailles[i], d.cases[i], g);
  return texte;
}

}  // namespace favoris_census
