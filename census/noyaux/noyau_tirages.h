// The kernel's draws: W consecutive seeds, one to a lane, each draw of
// each worked out from its seed by the generator's jump (reseau.h), into
// each candidate's key and "same" bit and the three counts that decide
// without sorting (rs, ro and m, decision.h).
#if !defined(FAVORIS_NOYAU)
#error "FAVORIS_NOYAU names the namespace of this copy of the kernel"
#endif
#ifndef FAVORIS_CENSUS_NOYAUX_NOYAU_TIRAGES_H_
#define FAVORIS_CENSUS_NOYAUX_NOYAU_TIRAGES_H_

#include <cstdint>

#include "census/noyaux/noyau_voies.h"
#include "census/noyaux/reseau.h"
#include "src/random.h"

namespace favoris_census::FAVORIS_NOYAU {

// The draw of a state is its bits 16 to 30, which the kernel takes as the
// high 16 bits of each 32-bit lane.
static_assert(favoris::msvcrt::tirage(0xFFFFFFFFu) == favoris::TIRAGE_MAX &&
              favoris::msvcrt::tirage(0x8001FFFFu) == 1 &&
              favoris::msvcrt::tirage(0x7FFEFFFFu) == favoris::TIRAGE_MAX - 1);

template <int W, bool MASQUES>
struct Tirages : Voies<W, MASQUES> {
  using V = Voies<W, MASQUES>;
  using typename V::VB;
  using typename V::VC;
  using typename V::VH;
  using typename V::VM;
  using V::hautes;
  using V::plus_un_si;
  static constexpr int N = reseau::N;

  struct Bloc {
    // Seed premiere + l: lane l / 2 of graines[l % 2].
    VH graines[2];
    VC cle[N];   // candidate c's key, 0 to TIRAGE_MAX
    VC meme[N];  // 1 if c shares 0's preference, else 0
    VC rang[N];  // the candidates as (key - 2^14) * 2 + same, sorted
  };

  static void commencer(Bloc* b, std::uint32_t premiere) {
    for (int moitie = 0; moitie < 2; moitie++) {
      VH voies{};
      for (int l = 0; l < W / 2; l++)
        voies[l] = static_cast<std::uint32_t>(2 * l + moitie);
      b->graines[moitie] = premiere + voies;  // wraps past 2^32 - 1 like a seed
    }
  }

  // Draw t of the W seeds, one to a lane, from the state after t + 1 steps
  // of the generator: a[t] * seed + c[t]. Computing it costs about what
  // keeping 200 states and stepping them would, and keeps 25 KB out of the
  // data cache, which the tally needs.
  static VC tirer(const Bloc& b, int t) {
    const VH bas = reseau::SAUTS.a[t] * b.graines[0] + reseau::SAUTS.c[t];
    const VH haut = reseau::SAUTS.a[t] * b.graines[1] + reseau::SAUTS.c[t];
    return hautes(bas, haut) & favoris::TIRAGE_MAX;
  }

  // What the draws of the W seeds of b give at once: rs, ro and m of
  // each lane, and each candidate's key and "same" bit. b moves on to the
  // next W seeds.
  struct Tirage {
    VC rs, ro, m;
  };

  static Tirage tirer(Bloc* b) {
    const VC cle_0 = tirer(*b, 0);
    const VC sens0 = tirer(*b, 1) & 1;
    // Keys of a preference for low values are the draws mirrored.
    const VC miroir = (sens0 - 1) & favoris::TIRAGE_MAX;
    const VC cle0 = cle_0 ^ miroir;
    Tirage t{};
    // Only > and == are used: g++ does the others one lane at a time where
    // the CPU lacks them.
    auto candidat = [&](int c, VC cle, VC sens) {
      t.rs = plus_un_si(t.rs, cle, cle0);
      t.ro = plus_un_si(t.ro, cle0, cle);
      t.m = plus_un_si(t.m, cle, VC{});
      b->cle[c] = cle;
      b->meme[c] = sens ^ sens0 ^ 1;
    };
    candidat(0, cle0, sens0);
    for (int c = 1; c < N; c++) {
      const VC cle = tirer(*b, 2 * c) ^ miroir;
      candidat(c, cle, tirer(*b, 2 * c + 1) & 1);
    }
    for (VH& g : b->graines) g += static_cast<std::uint32_t>(W);
    return t;
  }
};

// What a layer built on Tirages takes of it by name, its base being a
// template's parameter: its types and the draws' helpers.
#define FAVORIS_NOMS_DES_TIRAGES(W, MASQUES) \
  using T = Tirages<W, MASQUES>;             \
  using T::choix;                            \
  using T::N;                                \
  using T::plus_un_si;                       \
  using typename T::Bloc;                    \
  using typename T::Tirage;                  \
  using typename T::VB;                      \
  using typename T::VC;                      \
  using typename T::VH;                      \
  using typename T::VM

}  // namespace favoris_census::FAVORIS_NOYAU

#endif  // FAVORIS_CENSUS_NOYAUX_NOYAU_TIRAGES_H_
