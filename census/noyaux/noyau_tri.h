// The kernel's way for many sizes: every lane's candidates sorted by one
// network (reseau.h), equal keys put back in identifier order, and every
// lane's count at each size read off the ranks in one walk.
#if !defined(FAVORIS_NOYAU)
#error "FAVORIS_NOYAU names the namespace of this copy of the kernel"
#endif
#ifndef FAVORIS_CENSUS_NOYAUX_NOYAU_TRI_H_
#define FAVORIS_CENSUS_NOYAUX_NOYAU_TRI_H_

#include <cstddef>
#include <cstdint>

#include "census/noyaux/comptage.h"
#include "census/noyaux/decision.h"
#include "census/noyaux/noyau_tirages.h"
#include "census/noyaux/reseau.h"

namespace favoris_census::FAVORIS_NOYAU {

template <int W, bool MASQUES>
struct Tri : Tirages<W, MASQUES> {
  FAVORIS_NOMS_DES_TIRAGES(W, MASQUES);

  // The "same" bits of the ranks, 16 to a word: bit p % 16 of lane l of
  // word p / 16 for rank p.
  static constexpr int MOTS = (N + 15) / 16;

  // Equal keys are ranked by the "same" bit there, not by identifier: puts
  // the bits of each run of equal keys of lane l back in identifier order.
  // Bit p of egales says that rank p has the key of rank p - 1. A run may
  // cross from one word of egales into the next: each run's bits are taken
  // out of both words as it is walked, so that no run is put back twice.
  static void departager(const Bloc& b, int l, const std::uint64_t egales[2],
                         VM memes[MOTS]) {
    std::uint64_t restantes[2] = {egales[0], egales[1]};
    while ((restantes[0] | restantes[1]) != 0) {
      const int mot = restantes[0] != 0 ? 0 : 1;
      const int p = 64 * mot + __builtin_ctzll(restantes[mot]) - 1;
      int q = p + 1;  // the run is ranks p to q - 1
      for (; q < N && bit_de(egales, q); q++)
        restantes[q / 64] &= ~(std::uint64_t{1} << (q % 64));
      const int cle = (b.rang[p][l] >> 1) + (1 << 14);
      for (int c = 0, r = p; c < N && r < q; c++) {
        if (b.cle[c][l] != cle) continue;
        const auto un = static_cast<std::uint16_t>(1u << (r % 16));
        const auto meme =
            static_cast<std::uint16_t>((b.meme[c][l] & 1) << (r % 16));
        memes[r / 16][l] =
            static_cast<std::uint16_t>((memes[r / 16][l] & ~un) | meme);
        r++;
      }
    }
  }

  // Every lane decided at every size: the candidates sorted highest first, as
  // 16-bit integers whose order is the ranking's but for equal keys.
  static void classer(Bloc* b, VM memes[MOTS]) {
    for (int c = 0; c < N; c++)
      b->rang[c] = (b->cle[c] - (1 << 14)) * 2 + b->meme[c];
#pragma GCC unroll 4096
    for (const auto& [haut, bas] : reseau::RESEAU) {
      const VC x = b->rang[haut], y = b->rang[bas];
      b->rang[haut] = x > y ? x : y;
      b->rang[bas] = x > y ? y : x;
    }
    VM egales[MOTS]{}, toutes{};
    for (int i = 0; i < MOTS; i++) memes[i] = VM{};
    for (int p = 0; p < N; p++) {
      auto en_bit = [](VC v) { return __builtin_convertvector(v & 1, VM); };
      memes[p / 16] |= en_bit(b->rang[p]) << (p % 16);
      if (p > 0)
        egales[p / 16] |= en_bit(((b->rang[p] ^ b->rang[p - 1]) >> 1) == 0)
                          << (p % 16);
    }
    for (int i = 0; i < MOTS; i++) toutes |= egales[i];
    for (int l = 0; l < W; l++) {
      if (toutes[l] == 0) continue;
      std::uint64_t e[2] = {0, 0};
      for (int i = 0; i < MOTS; i++)
        e[i / 4] |= std::uint64_t{egales[i][l]} << (16 * (i % 4));
      departager(*b, l, e, memes);
    }
  }

  // Every lane's count at each size of d, from the "same" bits of the ranks
  // in order, as decision.h counts it: puits->taille(i, c) for the size
  // d.tailles[i].
  template <typename Puits>
  static void parcourir(const VM memes[MOTS], const Tirage& t,
                        const DecompteDesNoyaux& d, Puits* puits) {
    VC n{};  // the "same" among ranks 0 to min(f, m) - 1
    const std::size_t fin = d.tailles.size();
    for (std::size_t i = 0, p = 0; i < fin; p++) {
      // Rank p enters 0's table at size f = p + 1.
      const VC entre = reinterpret_cast<VC>((memes[p / 16] >> (p % 16)) & 1);
      const VC rang = VC{} + static_cast<std::int16_t>(p);
      n += entre & (t.m > rang);
      const int f = static_cast<int>(p) + 1;
      if (d.tailles[i] != f) continue;
      const VC vf = VC{} + static_cast<std::int16_t>(f);
      const VC dans_le_sien = vf > t.rs, dans_l_autre = vf > t.ro;
      const VC k = choix(vf > t.m, t.m, vf);
      puits->taille(i,
                    (vf - k) + (n & dans_le_sien) + ((k - n) & dans_l_autre));
      i++;
    }
  }
};

}  // namespace favoris_census::FAVORIS_NOYAU

#endif  // FAVORIS_CENSUS_NOYAUX_NOYAU_TRI_H_
