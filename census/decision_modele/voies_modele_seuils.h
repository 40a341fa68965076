// The f-th best key in every lane: by the keys' first bits, four
// candidates to a vector of 16-bit lanes, or by the whole keys, two to a
// vector; and a key's first bits.
#if !defined(FAVORIS_VOIES)
#error "FAVORIS_VOIES names the namespace of this copy of the lanes"
#endif
#ifndef FAVORIS_CENSUS_DECISION_MODELE_VOIES_MODELE_SEUILS_H_
#define FAVORIS_CENSUS_DECISION_MODELE_VOIES_MODELE_SEUILS_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "census/decision_modele/voies_modele_registres.h"
#include "census/decision_modele/voies_modele_voies.h"

namespace favoris_census::FAVORIS_VOIES {

// A key's first bits, in 16, in the order of the keys: from 0.5 up, where
// a table's cut mostly falls at one hard value, by steps of 2^-16 in the
// score (1.0 with the last step), 0 to 2^15 - 1; below 0.5, where it
// falls more often past one, the float's exponent and its next eight
// bits, -0x7E00 to -1; 0.0 below them all.
template <int W>
FAVORIS_VOIES_CIBLE typename Voies<W>::VS2 Voies<W>::haut(VI2 cle) {
  const VI2 pas = (cle - DEMI) >> 8;
  const VI2 plafond = VI2{} + 0x7FFF;
  const VI2 trop = superieur(pas, plafond);
  const VI2 dessus = (trop & plafond) | (~trop & pas);
  const VI2 positive = superieur(cle, VI2{});
  const VI2 dessous = (positive & ((cle >> 15) - BAS)) | (~positive & -0x8000);
  const VI2 haute = superieur_ou_egal(cle, VI2{} + DEMI);
  return __builtin_convertvector((haute & dessus) | (~haute & dessous), VS2);
}
// The least key whose first bits are h, for h the first bits of a key.
template <int W>
FAVORIS_VOIES_CIBLE typename Voies<W>::VI Voies<W>::premiere_cle(VI h) {
  const VI dessous = (h + BAS) << 15;
  return h >= 0        ? DEMI + (h << 8)
         : h > -0x8000 ? (dessous > 1 ? dessous : VI{} + 1)
                       : VI{};
}

// The f-th best of the first bits in every lane, as seuil() finds the
// key's, four candidates to a vector of 4W 16-bit lanes, each lane's sum
// at most N / 4; and how many are above it and at it. The rows hold a
// multiple of four, the last ones 0.0's, never counted: f >= 1 makes the
// first bits found at least those of a candidate.
template <int W>
FAVORIS_VOIES_CIBLE typename Voies<W>::VI Voies<W>::seuil_haut(VoiesModele& v,
                                                               VI f, VI* dessus,
                                                               VI* egaux) {
  const std::size_t quarts = (static_cast<std::size_t>(v.individus()) + 3) / 4;
  const std::int16_t* hauts = v.hauts();
  VI h{};  // from 0, the first bits plus 2^15
  for (int bit = 15; bit >= 0; bit--) {
    const VI essai = h | 1 << bit;
    const VS4 quatre = quatre_fois(__builtin_convertvector(essai - 0x8000, VS));
    const VS4 au_moins = combien_au_moins(hauts, quarts, quatre);
    h = quarts_additionnes(au_moins) >= f ? essai : h;
  }
  h -= 0x8000;
  const VS4 quatre = quatre_fois(__builtin_convertvector(h, VS));
  *dessus = quarts_additionnes(combien_au_dessus(hauts, quarts, quatre));
  *egaux = quarts_additionnes(combien_egaux(hauts, quarts, quatre));
  return h;
}
#if defined(__GNUC__) && !defined(__clang__) && \
    !defined(FAVORIS_VOIES_UN_REGISTRE)
// g++ shuffles these vectors one lane at a time where they span more than
// a register: the same lanes through memory, a vector VS at a time.
template <int W>
FAVORIS_VOIES_CIBLE typename Voies<W>::VS4 Voies<W>::quatre_fois(VS x) {
  VS4 q;
  for (std::size_t k = 0; k < 4; k++)
    std::memcpy(reinterpret_cast<char*>(&q) + k * sizeof x, &x, sizeof x);
  return q;
}
template <int W>
FAVORIS_VOIES_CIBLE typename Voies<W>::VI Voies<W>::quarts_additionnes(VS4 x) {
  VS q[4];
  std::memcpy(q, &x, sizeof x);
  return en_vi(q[0]) + en_vi(q[1]) + en_vi(q[2]) + en_vi(q[3]);
}
#else
template <int W>
FAVORIS_VOIES_CIBLE typename Voies<W>::VS4 Voies<W>::quatre_fois(VS x) {
  return quatre_fois(x, std::make_integer_sequence<int, W>{});
}
template <int W>
FAVORIS_VOIES_CIBLE typename Voies<W>::VI Voies<W>::quarts_additionnes(VS4 x) {
  return quarts_additionnes(x, std::make_integer_sequence<int, W>{});
}
#endif
template <int W>
template <int... L>
FAVORIS_VOIES_CIBLE typename Voies<W>::VS4 Voies<W>::quatre_fois(
    VS x, std::integer_sequence<int, L...>) {
  const auto deux = __builtin_shufflevector(x, x, L..., L...);
  return __builtin_shufflevector(deux, deux, L..., (L + W)..., L...,
                                 (L + W)...);
}
template <int W>
template <typename Q>
FAVORIS_VOIES_CIBLE typename Voies<W>::VI Voies<W>::en_vi(Q q) {
  return __builtin_convertvector(q, VI);
}
template <int W>
template <int... L>
FAVORIS_VOIES_CIBLE typename Voies<W>::VI Voies<W>::quarts_additionnes(
    VS4 x, std::integer_sequence<int, L...>) {
  return en_vi(__builtin_shufflevector(x, x, L...)) +
         en_vi(__builtin_shufflevector(x, x, (L + W)...)) +
         en_vi(__builtin_shufflevector(x, x, (L + 2 * W)...)) +
         en_vi(__builtin_shufflevector(x, x, (L + 3 * W)...));
}

// The f-th best key in every lane, the greatest h such that at least f
// keys are h or more; keys lie below 2^30. Two candidates to a vector of
// 2W lanes, the rows holding an even number of them (the last a key of
// 0 where N is odd, never counted: f >= 1 makes h >= 1).
template <int W>
FAVORIS_VOIES_CIBLE typename Voies<W>::VI Voies<W>::seuil(VoiesModele& v,
                                                          VI f) {
  const std::size_t paires = (static_cast<std::size_t>(v.individus()) + 1) / 2;
  const std::uint32_t* cles = v.cles();
  VI h{};
  for (int bit = 29; bit >= 0; bit--) {
    const VI essai = h | 1 << bit;
    const VI2 double_essai = deux_fois(essai);
    const VI2 au_moins = combien_au_moins(cles, paires, double_essai);
    h = moities(au_moins) >= f ? essai : h;
  }
  return h;
}
template <int W>
FAVORIS_VOIES_CIBLE typename Voies<W>::VI2 Voies<W>::deux_fois(VI x) {
  return deux_fois(x, std::make_integer_sequence<int, W>{});
}
template <int W>
template <int... L>
FAVORIS_VOIES_CIBLE typename Voies<W>::VI2 Voies<W>::deux_fois(
    VI x, std::integer_sequence<int, L...>) {
  return __builtin_shufflevector(x, x, L..., L...);
}
template <int W>
FAVORIS_VOIES_CIBLE typename Voies<W>::VI Voies<W>::moities(VI2 x) {
  return moities(x, std::make_integer_sequence<int, W>{});
}
template <int W>
template <int... L>
FAVORIS_VOIES_CIBLE typename Voies<W>::VI Voies<W>::moities(
    VI2 x, std::integer_sequence<int, L...>) {
  return __builtin_shufflevector(x, x, L...) +
         __builtin_shufflevector(x, x, (L + W)...);
}

}  // namespace favoris_census::FAVORIS_VOIES

#endif  // FAVORIS_CENSUS_DECISION_MODELE_VOIES_MODELE_SEUILS_H_
