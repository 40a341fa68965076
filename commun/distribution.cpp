/*
 * Computes totals, means and medians from a distribution, where the index is the count and the
 * value its number of populations, and formats numbers as text. The figures stay in integers; only
 * decimal() starts from a double, which it rounds to an integer before formatting.
 */
#include "commun/distribution.h"

#include <cmath>

namespace favoris_commun {

std::uint64_t total(const Distribution& d) {
  std::uint64_t n = 0;
  for (const std::uint64_t p : d) n += p;
  return n;
}

std::uint64_t moyenne_millioniemes(const Distribution& d) {
  std::uint64_t somme = 0;
  for (std::size_t c = 0; c < d.size(); c++) somme += c * d[c];
  // Adding n, half the divisor 2n, rounds to nearest: a sum of 2 over 3 populations gives 4000003
  // / 6 = 666667.
  const std::uint64_t n = total(d);
  // somme <= 1000 * 2^32 (counts up to the largest population, at most
  // 2^32 populations): 2 * somme * 10^6 < 8.6 * 10^18, inside 64 bits.
  return n == 0 ? 0 : (2 * somme * UN + n) / (2 * n);
}

int mediane(const Distribution& d) {
  const std::uint64_t n = total(d);
  std::uint64_t cumul = 0;
  for (std::size_t c = 0; c < d.size(); c++) {
    cumul += d[c];
    // For {1, 1, 2} n is 4 and the running total reaches 2 at count 1, the median. If all entries
    // are 0 the test holds at once and gives 0; an empty d gives -1.
    if (2 * cumul >= n) return static_cast<int>(c);
  }
  return static_cast<int>(d.size()) - 1;
}

std::string groupe(std::uint64_t n) {
  const std::string chiffres = std::to_string(n);
  std::string texte;
  for (std::size_t i = 0; i < chiffres.size(); i++) {
    // A comma goes in wherever a multiple of three digits remains, but not before the first: 1234
    // becomes "1,234".
    if (i > 0 && (chiffres.size() - i) % 3 == 0) texte += ',';
    texte += chiffres[i];
  }
  return texte;
}

std::string favoris_de(int taille) {
  return std::to_string(taille) + (taille == 1 ? " favourite" : " favourites");
}

namespace {

std::uint64_t puissance_de_10(int chiffres) {
  std::uint64_t p = 1;
  for (int i = 0; i < chiffres; i++) p *= 10;
  return p;
}

}  // namespace

// REQUIRES: chiffres from 1 to 19, so that the power of ten fits 64 bits and the padding isn't
// negative. The zeros keep the fraction's place: 9050427 at 6 leaves "50427", written "9.050427".
std::string avec_decimales(std::uint64_t q, int chiffres) {
  const std::uint64_t unite = puissance_de_10(chiffres);
  const std::string fraction = std::to_string(q % unite);
  return std::to_string(q / unite) + "." +
         std::string(static_cast<std::size_t>(chiffres) - fraction.size(),
                     '0') +
         fraction;
}

std::string decimal(double x, int chiffres) {
  const auto echelle = static_cast<double>(puissance_de_10(chiffres));
  // Rounding the scaled value lets a carry reach the whole part: 0.96 at 1 decimal is 9.6, then
  // 10, then "1.0".
  return avec_decimales(static_cast<std::uint64_t>(std::llround(x * echelle)),
                        chiffres);
}

}  // namespace favoris_commun
