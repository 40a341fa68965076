#include "resultats.h"

namespace favoris_census {

namespace {

std::uint64_t total(const Decompte& d, int taille) {
  std::uint64_t n = 0;
  for (int c = 0; c <= taille; c++) n += d.populations(taille, c);
  return n;
}

// 2147483648 as "2,147,483,648".
std::string groupe(std::uint64_t n) {
  std::string chiffres = std::to_string(n), texte;
  for (std::size_t i = 0; i < chiffres.size(); i++) {
    if (i > 0 && (chiffres.size() - i) % 3 == 0) texte += ',';
    texte += chiffres[i];
  }
  return texte;
}

std::string a_droite(const std::string& texte, std::size_t largeur) {
  return std::string(largeur > texte.size() ? largeur - texte.size() : 0, ' ') +
         texte;
}

// n / sur in millionths, rounded to nearest, with six decimals.
std::string decimales(std::uint64_t millioniemes) {
  std::string fraction = std::to_string(millioniemes % 1000000);
  return std::to_string(millioniemes / 1000000) + "." +
         std::string(6 - fraction.size(), '0') + fraction;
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
  std::uint64_t somme = 0;
  for (int c = 0; c <= taille; c++) somme += c * d.populations(taille, c);
  const std::uint64_t n = total(d, taille);
  return n == 0 ? 0 : arrondi(somme * 1000000, n);  // < 100 * 2^32 * 10^6
}

int mediane(const Decompte& d, int taille) {
  const std::uint64_t n = total(d, taille);
  std::uint64_t cumul = 0;
  for (int c = 0; c <= taille; c++) {
    cumul += d.populations(taille, c);
    if (2 * cumul >= n) return c;
  }
  return taille;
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

std::string en_tableau(const Decompte& d, const Plage& plage) {
  std::string texte;
  for (int f : d.tailles) {
    const std::uint64_t n = total(d, f);
    if (!texte.empty()) texte += "\n";
    texte += "Tables of " + std::to_string(f) +
             (f == 1 ? " favourite, seeds " : " favourites, seeds ") +
             std::to_string(plage.premiere) + " to " +
             std::to_string(plage.derniere) + ": " + groupe(n) +
             (n == 1 ? " population\n\n" : " populations\n\n");
    texte += "count    populations      share\n";
    for (int c = 0; c <= f; c++) {
      const std::uint64_t p = d.populations(f, c);
      texte += a_droite(std::to_string(c), 5) + a_droite(groupe(p), 15) +
               a_droite(part(p, n), 11) + "\n";
    }
    texte += "total " + groupe(n) + ", mean " +
             decimales(moyenne_millioniemes(d, f)) + ", median " +
             std::to_string(mediane(d, f)) + "\n";
  }
  return texte;
}

}  // namespace favoris_census
