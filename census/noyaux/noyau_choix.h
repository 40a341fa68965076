// The kernel's way for one or two sizes, without sorting: each lane's key
// at 0's rank k - 1 found bit by bit, two candidates' top bits to a lane
// in bytes while the bits are high, and the count from the keys above it.
#if !defined(FAVORIS_NOYAU)
#error "FAVORIS_NOYAU names the namespace of this copy of the kernel"
#endif
#ifndef FAVORIS_CENSUS_NOYAUX_NOYAU_CHOIX_H_
#define FAVORIS_CENSUS_NOYAUX_NOYAU_CHOIX_H_

#include <cstdint>

#include "census/noyaux/noyau_tirages.h"

namespace favoris_census::FAVORIS_NOYAU {

template <int W, bool MASQUES>
struct Choix : Tirages<W, MASQUES> {
  FAVORIS_NOMS_DES_TIRAGES(W, MASQUES);
  using T::plus_si;

  // Every lane's count at one size, without sorting: the key T at rank k - 1
  // of 0's ranking, k = min(taille, m), is found bit by bit, and n is the
  // "same" among keys above T, plus those among keys equal to T that rank
  // first. When not all of them are in, they are taken in identifier order.
  // Two 16-bit numbers of 0 to 127 in one lane, as its two signed bytes.
  static VB en_octets(VC bas, VC haut) {
    const VM b = reinterpret_cast<VM>(bas), h = reinterpret_cast<VM>(haut);
    return reinterpret_cast<VB>(b | (h << 8));
  }
  // Two of 0 to 255, each less 128, so that signed bytes order them as the
  // numbers.
  static VB en_octets_decales(VC bas, VC haut) {
    return en_octets(bas, haut) ^ std::int8_t{-128};
  }
  // The key against the bits of T found down to bit 7, in bytes for the
  // passes below bit 7: key - T brought into 0 to 127, which is at least
  // e in 1 to 127 iff the key is at least T + e.
  static VC au_dessus_de(VC cle, VC t) {
    const VC d = cle - t;
    const VC positif = d > VC{} ? d : VC{};
    const VC plafond = VC{} + std::int16_t{127};
    return positif > plafond ? plafond : positif;
  }

  static VC choisir(const Bloc& b, const Tirage& t, int taille) {
    const VC f = VC{} + static_cast<std::int16_t>(taille);
    const VC k = choix(f > t.m, t.m, f);
    // Each pass counts the keys at least essai = T | bit: the bits of T
    // above bit are known, those below are 0. Five sums, so that the
    // additions do not wait each for the last.
    static_assert(N / 2 % 5 == 0, "the candidates come five pairs at a time");
    VC cle{};  // T
    // While bit >= 2^7, essai is a multiple of 2^7, so a key is at least
    // essai iff its top 8 bits are at least essai's: those of two
    // candidates to a lane, in bytes, count them twice as fast.
    VB octets[N / 2];
    // The bytes of octets above s's, counted for each lane.
    auto au_dessus = [&octets](VB s) {
      VB sommes[5]{};  // each at most N / 10 in each byte
      for (int c = 0; c < N / 2; c += 5)
        for (int j = 0; j < 5; j++)
          sommes[j] = plus_un_si(sommes[j], octets[c + j], s);
      const VM deux = reinterpret_cast<VM>((sommes[0] + sommes[1]) +
                                           (sommes[2] + sommes[3]) + sommes[4]);
      return reinterpret_cast<VC>((deux & 0xFFu) + (deux >> 8));
    };
    for (int p = 0; p < N / 2; p++)
      octets[p] = en_octets_decales(b.cle[2 * p] >> 7, b.cle[2 * p + 1] >> 7);
    for (int bit = 1 << 14; bit >= 1 << 7; bit >>= 1) {
      const VC essai = cle | static_cast<std::int16_t>(bit);
      const VC seuil = (essai >> 7) - 1;  // 0 to 254
      const VC total = au_dessus(en_octets_decales(seuil, seuil));
      cle = choix(total > k - 1, essai, cle);
    }
    // Below bit 7 the tries differ only in their low 7 bits, so each key
    // needs only how far it is above the bits found, brought into 0 to 127:
    // again two candidates to a lane.
    for (int p = 0; p < N / 2; p++)
      octets[p] = en_octets(au_dessus_de(b.cle[2 * p], cle),
                            au_dessus_de(b.cle[2 * p + 1], cle));
    VC bas{};  // the bits of T below bit 7
    for (int bit = 1 << 6; bit != 0; bit >>= 1) {
      const VC essai = bas | static_cast<std::int16_t>(bit);
      const VC total = au_dessus(en_octets(essai - 1, essai - 1));
      bas = choix(total > k - 1, essai, bas);
    }
    cle |= bas;
    VC dessus{}, memes_dessus{}, egales{}, memes_egales{};
    for (int c = 0; c < N; c++) {
      const VC plus = b.cle[c] > cle;
      const VC egal = b.cle[c] == cle;
      dessus = plus_si(dessus, plus, VC{} + 1);
      memes_dessus = plus_si(memes_dessus, plus, b.meme[c]);
      egales = plus_si(egales, egal, VC{} + 1);
      memes_egales = plus_si(memes_egales, egal, b.meme[c]);
    }
    const VC reste = k - dessus;  // 1 to egales of the keys equal to T
    VC n = memes_dessus + (memes_egales & (reste == egales));
    for (int l = 0; l < W; l++) {
      if (reste[l] == egales[l]) continue;
      for (int c = 0, pris = 0; pris < reste[l]; c++) {
        if (b.cle[c][l] != cle[l]) continue;
        n[l] += b.meme[c][l];
        pris++;
      }
    }
    return (f - k) + (n & (f > t.rs)) + ((k - n) & (f > t.ro));
  }
};

}  // namespace favoris_census::FAVORIS_NOYAU

#endif  // FAVORIS_CENSUS_NOYAUX_NOYAU_CHOIX_H_
