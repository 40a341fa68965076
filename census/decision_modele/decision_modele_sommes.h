// The decision's sums in float, exact at K soft characteristics: each
// block's sums, the margins within which they decide as the scores would
// (decision_modele.h), and the few candidates that a sum keeps in play.
#ifndef FAVORIS_CENSUS_DECISION_MODELE_DECISION_MODELE_SOMMES_H_
#define FAVORIS_CENSUS_DECISION_MODELE_DECISION_MODELE_SOMMES_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "census/decision_modele/decision_modele.h"
#include "census/decision_modele/decision_modele_flottants.h"
#include "census/decision_modele/recherche_16_bits.h"

namespace favoris_census {

namespace decision_modele {

// sommes[b] = the sum of signes[i] x bloc[i x PAS + b] over i < K, for
// each b of a block of TiragesModele, each sum exact. K a constant, so
// that each block's sums are one line of code of a fixed length, which
// every build vectorizes, reaching each row at a constant offset from one
// pointer.
template <int K>
inline void sommer(float* sommes, const float* bloc, const float* signes) {
  constexpr std::size_t PAS = TiragesModele::PAS;
  std::array<float, K> s;
  for (std::size_t i = 0; i < K; i++) s[i] = signes[i];
  for (std::size_t b = 0; b < PAS; b++) {
    float x = 0.0f;
    for (std::size_t i = 0; i < K; i++) x += s[i] * bloc[i * PAS + b];
    sommes[b] = x;
  }
}
// The same for any k from 1 to the largest K.
template <int... K>
inline void sommer_parmi(std::integer_sequence<int, K...>, int k, float* sommes,
                         const float* bloc, const float* signes) {
  ((k == K + 1 ? sommer<K + 1>(sommes, bloc, signes) : void()), ...);
}
inline void sommer(int k, float* sommes, const float* bloc,
                   const float* signes) {
  sommer_parmi(std::make_integer_sequence<int, favoris_modele::SOUPLES_MAX>(),
               k, sommes, bloc, signes);
}

// The margins of the comparisons from exact sums at K soft
// characteristics (decision_modele.h), in the sums' unit, MILIEU times the
// model's: ecart bounds the distance between the exact sum and the
// model's, the mapping keeps apart any two sums more than fusion apart,
// and any sum above plancher scores above 0.0.
struct Marges {
  double ecart, fusion, plancher;
};
inline Marges marges(int k) {
  constexpr double m = TiragesModele::MILIEU;
  const double ecart = k * k * 0x1p-22 * m, fusion = k * 0x1p-22 * m;
  return {ecart, fusion, -k * m + ecart + fusion};
}

// Of the compatible (oui[b] not 0) of b < n, those whose sum is at least
// the f-th greatest of theirs less marge, and maybe a few more below it;
// every one of them where fewer than f are compatible. Their identifiers
// into restants, ascending; returns how many. The f-th greatest's top 16
// bits are found by retenir's search (recherche_16_bits.h), over keys that
// order as the sums do, in hauts (lignes of them, lignes >= n a multiple
// of 8).
inline std::size_t retenus(const float* sommes, const std::int32_t* oui,
                           std::size_t n, std::size_t f, double marge,
                           std::int16_t* hauts, std::size_t lignes,
                           std::uint32_t* restants) {
  constexpr std::int16_t AUCUN = std::numeric_limits<std::int16_t>::min();
  // A sum's top 16 bits as a signed number that orders as the sums do:
  // a negative sum's bits below the sign reversed. No sum lies near -2^16,
  // so none is AUCUN, the key of those that are not compatible.
  for (std::size_t b = 0; b < n; b++) {
    const std::uint32_t u = bits(sommes[b]);
    const auto h = static_cast<std::int16_t>(u >> 16);
    const auto cle = static_cast<std::int16_t>(u >> 31 ? h ^ 0x7FFF : h);
    hauts[b] = oui[b] ? cle : AUCUN;
  }
  std::fill(hauts + n, hauts + lignes, AUCUN);
  // The greatest key e such that f keys are e or more; AUCUN where fewer
  // than f are compatible.
  const int e = plus_haute_cle(hauts, lignes, f, AUCUN, 16);
  // The least sum of key e, then marge below it.
  float seuil = -std::numeric_limits<float>::infinity();
  if (e > AUCUN) {
    const std::uint32_t u =
        e >= 0 ? static_cast<std::uint32_t>(e) << 16
               : (static_cast<std::uint32_t>(-1 - e) | 0x8000u) << 16 | 0xFFFFu;
    float a;
    std::memcpy(&a, &u, sizeof a);
    seuil = par_dessous(static_cast<double>(a) - marge);
  }
  // A byte for each, in hauts, which the search no longer needs; then the
  // bytes eight at a time, most words of them being 0.
  auto* drapeaux = reinterpret_cast<std::uint8_t*>(hauts);
  for (std::size_t b = 0; b < n; b++)
    drapeaux[b] = static_cast<std::uint8_t>(oui[b] & (sommes[b] >= seuil));
  std::fill(drapeaux + n, drapeaux + lignes, std::uint8_t{0});
  std::size_t j = 0;
  for (std::size_t b = 0; b < n; b += 8) {
    std::uint64_t mot;
    std::memcpy(&mot, drapeaux + b, sizeof mot);
    if (mot == 0) continue;
    // j <= c < n: restants holds n.
    for (std::size_t c = b; c < std::min(b + 8, n); c++) {
      restants[j] = static_cast<std::uint32_t>(c);
      j += drapeaux[c];
    }
  }
  return j;
}

}  // namespace decision_modele

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_DECISION_MODELE_DECISION_MODELE_SOMMES_H_
