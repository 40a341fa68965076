#include "resultats.h"

#include "commun/distribution.h"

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

// A share as a percentage with four decimals; a share too small to show
// is written as such rather than as 0.
std::string part(std::uint64_t n, std::uint64_t sur) {
  if (n == 0) return "0%";
  const std::uint64_t q = arrondi(n * 1000000, sur);  // of 10^-4 percent
  if (q == 0) return "<0.0001%";
  std::string fraction = std::to_string(q % 10000);
  return std::to_string(q / 10000) + "." +
         std::string(4 - fraction.size(), '0') + fraction + "%";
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

// One size's block of the table: its heading, every count, the summary.
std::string bloc(int f, const fc::Distribution& dist, const Plage& plage) {
  const std::uint64_t n = fc::total(dist);
  std::string texte = "Tables of " + fc::favoris_de(f) + ", seeds " +
                      std::to_string(plage.premiere) + " to " +
                      std::to_string(plage.derniere) + ": " + fc::groupe(n) +
                      (n == 1 ? " population\n\n" : " populations\n\n");
  texte += "count    populations      share\n";
  for (int c = 0; c <= f; c++) {
    const std::uint64_t p = dist[c];
    texte += a_droite(std::to_string(c), 5) + a_droite(fc::groupe(p), 15) +
             a_droite(part(p, n), 11) + "\n";
  }
  texte += "total " + fc::groupe(n) + ", mean " +
           fc::decimales(fc::moyenne_millioniemes(dist)) + ", median " +
           std::to_string(fc::mediane(dist)) + "\n";
  return texte;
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
                   Mesure mesure, const Plage& plage) {
  const std::string debut =
      std::to_string(r.individus) + "," + std::to_string(r.souples) + "," +
      std::to_string(r.durs) + "," + std::to_string(r.acceptees) + "," +
      nom(mesure) + "," + std::to_string(plage.premiere) + ".." +
      std::to_string(plage.derniere) + ",";
  std::string texte =
      "population,soft,hard,accepted,measure,seeds,favourites,count,"
      "populations\n";
  for (std::size_t i = 0; i < d.tailles.size(); i++) {
    for (std::size_t c = 0; c < d.cases[i].size(); c++)
      texte += debut + std::to_string(d.tailles[i]) + "," + std::to_string(c) +
               "," + std::to_string(d.cases[i][c]) + "\n";
  }
  return texte;
}

std::string en_tableau(const DecompteModele& d,
                       const favoris_modele::Reglages& r, Mesure mesure,
                       const Plage& plage) {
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
    texte += "\n" + bloc(d.tailles[i], d.cases[i], plage);
  return texte;
}

}  // namespace favoris_census
