// The search that both ways of picking individual 0's best share: the
// greatest 16-bit key that at least f keys reach, a bit at a time, each
// step a count over every key without a branch, which the builds vectorize.
#ifndef FAVORIS_CENSUS_DECISION_MODELE_RECHERCHE_16_BITS_H_
#define FAVORIS_CENSUS_DECISION_MODELE_RECHERCHE_16_BITS_H_

#include <cstddef>
#include <cstdint>

namespace favoris_census {

namespace decision_modele {

// The greatest e = base + o, o below 2^largeur, such that at least f of
// the lignes keys are e or more; base where no o above 0 is.
// REQUIRES: lignes below 2^16; base + 2^largeur - 1 a 16-bit key.
inline int plus_haute_cle(const std::int16_t* cles, std::size_t lignes,
                          std::size_t f, int base, int largeur) {
  int o = 0;
  for (int bit = largeur - 1; bit >= 0; bit--) {
    const int essai = o | 1 << bit;
    const auto e = static_cast<std::int16_t>(base + essai);
    std::uint16_t au_moins = 0;  // lignes is below 2^16
#pragma GCC unroll 4
    for (std::size_t b = 0; b < lignes; b++)
      au_moins = static_cast<std::uint16_t>(au_moins + (cles[b] >= e));
    if (au_moins >= f) o = essai;
  }
  return base + o;
}

}  // namespace decision_modele

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_DECISION_MODELE_RECHERCHE_16_BITS_H_
