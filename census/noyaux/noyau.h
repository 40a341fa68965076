// The census's kernel: W consecutive seeds decided at once, one to a vector
// lane of 16 bits, at every size by sorting or at one or two sizes bit by
// bit, exactly as decision.h says. Each instruction set has a file that
// defines FAVORIS_NOYAU, the namespace of its own copy, includes this header
// once and writes FAVORIS_ENTREES there: the entry points that noyaux.h
// declares, compiled for that set with every call inlined into them. So no
// code compiled for one set is ever kept for another, whatever the linker
// merges: the entry points are the only calls between sets, and they pass
// no vector.
#if !defined(FAVORIS_NOYAU)
#error "FAVORIS_NOYAU names the namespace of this copy of the kernel"
#endif
#if defined(__GNUC__)
// The functions below take and give vectors wider than the baseline's
// registers, which g++ and clang++ warn about: every one of them is inlined
// into an entry point compiled for a set that has those registers.
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "comptage.h"
#include "decision.h"
#include "reseau.h"
#include "src/random.h"

namespace favoris_census::FAVORIS_NOYAU {

using reseau::N;
using reseau::RESEAU;
using reseau::SAUTS;
using reseau::TIRAGES;

// ---- The kernel, for W consecutive seeds at once, one to a lane: W lanes
// of 16 bits make one vector of the instruction set it is compiled for.

// The vectors of W lanes: states, keys and ranks (signed, because SSE2 and
// AVX2 compare and take the larger of signed 16-bit integers only), bits.
// g++ takes no vector_size that depends on a template's parameter.
template <int W>
struct Vecteurs;
#define FAVORIS_TYPES_VECTEURS(W)                                   \
  template <>                                                       \
  struct Vecteurs<W> {                                              \
    typedef std::uint32_t VU __attribute__((vector_size(4 * (W)))); \
    typedef std::int16_t VC __attribute__((vector_size(2 * (W))));  \
    typedef std::uint16_t VM __attribute__((vector_size(2 * (W)))); \
  };
FAVORIS_TYPES_VECTEURS(8)
FAVORIS_TYPES_VECTEURS(16)
FAVORIS_TYPES_VECTEURS(32)

template <int W>
struct Noyau {
  using VU = typename Vecteurs<W>::VU;
  using VC = typename Vecteurs<W>::VC;
  using VM = typename Vecteurs<W>::VM;

  struct Bloc {
    VU etat[TIRAGES];  // lane l: the states of seed premiere + l
    VC cle[N];         // candidate c's key, 0 to TIRAGE_MAX
    VC meme[N];        // 1 if c shares 0's preference, else 0
    VC rang[N];        // the candidates as (key - 2^14) * 2 + same, sorted
  };

  static void commencer(Bloc* b, std::uint32_t premiere) {
    VU voies{};
    for (int l = 0; l < W; l++) voies[l] = static_cast<std::uint32_t>(l);
    const VU graines = premiere + voies;  // wraps past 2^32 - 1 like a seed
    for (int t = 0; t < TIRAGES; t++)
      b->etat[t] = SAUTS.a[t] * graines + SAUTS.c[t];
  }

  static void avancer(Bloc* b) {
    for (int t = 0; t < TIRAGES; t++)
      b->etat[t] += SAUTS.a[t] * static_cast<std::uint32_t>(W);
  }

  // Equal keys are ranked by the "same" bit there, not by identifier: puts
  // the bits of each run of equal keys of lane l back in identifier order.
  // Bit p of egales says that rank p has the key of rank p - 1. A run may
  // cross from one word of egales into the next: each run's bits are taken
  // out of both words as it is walked, so that no run is put back twice.
  static void departager(const Bloc& b, int l, const std::uint64_t egales[2],
                         Graine* g) {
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
        const std::uint64_t un = std::uint64_t{1} << (r % 64);
        g->memes[r / 64] = (g->memes[r / 64] & ~un) |
                           (std::uint64_t{b.meme[c][l] & 1u} << (r % 64));
        r++;
      }
    }
  }

  // What the draws of the W seeds of b give at once: rs, ro and m of
  // each lane, and each candidate's key and "same" bit.
  struct Tirage {
    VC rs, ro, m;
  };

  static Tirage tirer(Bloc* b) {
    using favoris::msvcrt::tirage;
    auto en16 = [](VU v) { return __builtin_convertvector(v, VC); };
    const VC sens0 = en16(tirage(b->etat[1]) & 1u);
    // Keys of a preference for low values are the draws mirrored.
    const VC miroir = (sens0 - 1) & favoris::TIRAGE_MAX;
    const VC cle0 = en16(tirage(b->etat[0])) ^ miroir;
    Tirage t{};
    for (int c = 0; c < N; c++) {
      const VC cle = en16(tirage(b->etat[2 * c])) ^ miroir;
      const VC sens = en16(tirage(b->etat[2 * c + 1]) & 1u);
      // A comparison gives all ones where it holds. Only > and == are used:
      // g++ does the others one lane at a time where the CPU lacks them.
      t.rs -= cle > cle0;
      t.ro -= cle0 > cle;
      t.m -= cle > 0;
      b->cle[c] = cle;
      b->meme[c] = sens ^ sens0 ^ 1;
    }
    return t;
  }

  // Every lane decided at every size: the candidates sorted highest first, as
  // 16-bit integers whose order is the ranking's but for equal keys.
  static void classer(Bloc* b, const Tirage& t, Graine g[W]) {
    for (int c = 0; c < N; c++)
      b->rang[c] = (b->cle[c] - (1 << 14)) * 2 + b->meme[c];
    for (const auto& [haut, bas] : RESEAU) {
      const VC x = b->rang[haut], y = b->rang[bas];
      b->rang[haut] = x > y ? x : y;
      b->rang[bas] = x > y ? y : x;
    }
    constexpr int MOTS = (N + 15) / 16;
    VM memes[MOTS]{}, egales[MOTS]{};
    for (int p = 0; p < N; p++) {
      auto en_bit = [](VC v) { return __builtin_convertvector(v & 1, VM); };
      memes[p / 16] |= en_bit(b->rang[p]) << (p % 16);
      if (p > 0)
        egales[p / 16] |= en_bit(((b->rang[p] ^ b->rang[p - 1]) >> 1) == 0)
                          << (p % 16);
    }
    for (int l = 0; l < W; l++) {
      g[l].rs = t.rs[l];
      g[l].ro = t.ro[l];
      g[l].m = t.m[l];
      std::uint64_t e[2] = {0, 0};
      g[l].memes[0] = g[l].memes[1] = 0;
      for (int i = 0; i < MOTS; i++) {
        g[l].memes[i / 4] |= std::uint64_t{memes[i][l]} << (16 * (i % 4));
        e[i / 4] |= std::uint64_t{egales[i][l]} << (16 * (i % 4));
      }
      if ((e[0] | e[1]) != 0) departager(*b, l, e, &g[l]);
    }
  }

  // Every lane's count at one size, without sorting: the key T at rank k - 1
  // of 0's ranking, k = min(taille, m), is found bit by bit, and n is the
  // "same" among keys above T, plus those among keys equal to T that rank
  // first. When not all of them are in, they are taken in identifier order.
  static VC choisir(const Bloc& b, const Tirage& t, int taille) {
    const VC f = VC{} + static_cast<std::int16_t>(taille);
    // Choices are masks, as vector ?: also goes lane by lane.
    auto choix = [](VC masque, VC oui, VC non) {
      return (oui & masque) | (non & ~masque);
    };
    const VC k = choix(f > t.m, t.m, f);
    VC cle{};  // T
    for (VC bit = VC{} + (1 << 14); bit[0] != 0; bit >>= 1) {
      const VC essai = cle | bit;
      VC au_moins{};
      for (int c = 0; c < N; c++) au_moins -= b.cle[c] > essai - 1;
      cle = choix(au_moins > k - 1, essai, cle);
    }
    VC dessus{}, memes_dessus{}, egales{}, memes_egales{};
    for (int c = 0; c < N; c++) {
      const VC plus = b.cle[c] > cle;
      const VC egal = b.cle[c] == cle;
      dessus -= plus;
      memes_dessus += plus & b.meme[c];
      egales -= egal;
      memes_egales += egal & b.meme[c];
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

  // Sizes up to which choisir() is cheaper than sorting.
  static constexpr std::size_t TAILLES_SANS_TRI = 2;

  // Decides the nombre seeds from premiere on at the sizes of d, sorting
  // for more than TAILLES_SANS_TRI of them, and gives each lane's counts to
  // rendre(fait + lane, puits), which puts them where the puits it gives
  // wants them.
  template <typename Rendre>
  static void decider(std::uint32_t premiere, std::uint64_t nombre,
                      const Comptage& d, Rendre&& rendre) {
    Bloc b;
    commencer(&b, premiere);
    Graine g[W];
    const bool trier = d.tailles.size() > TAILLES_SANS_TRI;
    for (std::uint64_t fait = 0; fait < nombre; fait += W) {
      const Tirage t = tirer(&b);
      const auto voies =
          static_cast<int>(std::min<std::uint64_t>(W, nombre - fait));
      if (trier) {
        classer(&b, t, g);
        for (int l = 0; l < voies; l++) {
          auto puits = rendre(fait + static_cast<unsigned>(l));
          compter(g[l], d, &puits);
        }
      } else {
        for (std::size_t i = 0; i < d.tailles.size(); i++) {
          const VC c = choisir(b, t, d.tailles[i]);
          for (int l = 0; l < voies; l++) {
            auto puits = rendre(fait + static_cast<unsigned>(l));
            puits.un(i, d.tailles[i], c[l]);
          }
        }
      }
      avancer(&b);
    }
  }

  static void recenser_rapide(std::uint32_t premiere, std::uint64_t nombre,
                              Comptage* d) {
    decider(premiere, nombre, *d, [d](std::uint64_t) { return AuDecompte{d}; });
  }

  static void decider_rapide(std::uint32_t premiere, std::uint64_t nombre,
                             const Comptage& d, std::uint8_t* comptes) {
    decider(premiere, nombre, d, [&d, comptes](std::uint64_t i) {
      return ParTaille{d, comptes + i * d.tailles.size()};
    });
  }

  static void lister_rapide(std::uint32_t premiere, std::uint64_t nombre,
                            int taille, int cible, std::uint64_t* bits) {
    Bloc b;
    commencer(&b, premiere);
    for (std::uint64_t fait = 0; fait < nombre; fait += W) {
      const VC c = choisir(b, tirer(&b), taille);
      const auto voies =
          static_cast<int>(std::min<std::uint64_t>(W, nombre - fait));
      for (int l = 0; l < voies; l++) {
        const std::uint64_t i = fait + static_cast<unsigned>(l);
        if (c[l] == cible) bits[i / 64] |= std::uint64_t{1} << (i % 64);
      }
      avancer(&b);
    }
  }
};

// The three entry points of noyaux.h, for W lanes, with ATTRIBUTS (flatten,
// and the target of the instruction set).
// NOLINTBEGIN(bugprone-macro-parentheses): ATTRIBUTS is a declaration's.
#define FAVORIS_ENTREES(W, ATTRIBUTS)                                   \
  ATTRIBUTS void recenser(std::uint32_t premiere, std::uint64_t nombre, \
                          Comptage* d) {                                \
    Noyau<W>::recenser_rapide(premiere, nombre, d);                     \
  }                                                                     \
  ATTRIBUTS void lister(std::uint32_t premiere, std::uint64_t nombre,   \
                        int taille, int cible, std::uint64_t* bits) {   \
    Noyau<W>::lister_rapide(premiere, nombre, taille, cible, bits);     \
  }                                                                     \
  ATTRIBUTS void decider(std::uint32_t premiere, std::uint64_t nombre,  \
                         const Comptage& d, std::uint8_t* comptes) {    \
    Noyau<W>::decider_rapide(premiere, nombre, d, comptes);             \
  }
// NOLINTEND(bugprone-macro-parentheses)

}  // namespace favoris_census::FAVORIS_NOYAU
