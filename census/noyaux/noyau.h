// The census's kernel: W consecutive seeds decided at once, one to a vector
// lane of 16 bits, at every size by sorting or at one or two sizes bit by
// bit, exactly as decision.h says. Each instruction set has a file that
// defines FAVORIS_NOYAU, the namespace of its own copy, includes this header
// once and writes FAVORIS_ENTREES there: the entry points that noyaux.h
// declares, compiled for that set with every call inlined into them. So no
// code compiled for one set is ever kept for another, whatever the linker
// merges: the entry points are the only calls between sets, and they pass
// no vector. Its length is its speed: every step lives in this one header
// so that each entry point inlines them all, and the steps that run a
// seed's lanes side by side are long because a call or a branch between
// them would cost more than the work.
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

#include "census/noyaux/comptage.h"
#include "census/noyaux/decision.h"
#include "census/noyaux/reseau.h"
#include "src/random.h"

namespace favoris_census::FAVORIS_NOYAU {

using reseau::N;
using reseau::RESEAU;
using reseau::SAUTS;
using reseau::TIRAGES;

// ---- The kernel, for W consecutive seeds at once, one to a lane: W lanes
// of 16 bits make one vector of the instruction set it is compiled for.

// The vectors of W lanes: keys and ranks (signed, because SSE2 and AVX2
// compare and take the larger of signed 16-bit integers only), bits; and
// the states, W / 2 lanes of 32 bits to a vector of the same width, so that
// every vector fits a register (g++ moves wider ones through the stack).
// g++ takes no vector_size that depends on a template's parameter.
template <int W>
struct Vecteurs;
#define FAVORIS_TYPES_VECTEURS(W)                                   \
  template <>                                                       \
  struct Vecteurs<W> {                                              \
    typedef std::uint32_t VH __attribute__((vector_size(2 * (W)))); \
    typedef std::int16_t VC __attribute__((vector_size(2 * (W))));  \
    typedef std::uint16_t VM __attribute__((vector_size(2 * (W)))); \
    typedef std::int8_t VB __attribute__((vector_size(2 * (W))));   \
  };
FAVORIS_TYPES_VECTEURS(8)
FAVORIS_TYPES_VECTEURS(16)
FAVORIS_TYPES_VECTEURS(32)

// The draw of a state is its bits 16 to 30, which the kernel takes as the
// high 16 bits of each 32-bit lane.
static_assert(favoris::msvcrt::tirage(0xFFFFFFFFu) == favoris::TIRAGE_MAX &&
              favoris::msvcrt::tirage(0x8001FFFFu) == 1 &&
              favoris::msvcrt::tirage(0x7FFEFFFFu) == favoris::TIRAGE_MAX - 1);

// MASQUES: the instruction set has mask registers (AVX-512), so that adding
// one where a comparison holds is one masked addition; elsewhere the
// comparison's all-ones lanes are subtracted.
template <int W, bool MASQUES>
struct Noyau {
  using VH = typename Vecteurs<W>::VH;
  using VC = typename Vecteurs<W>::VC;
  using VM = typename Vecteurs<W>::VM;
  using VB = typename Vecteurs<W>::VB;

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

  // The high 16 bits of each lane of pairs and impairs, taken in turn: those
  // of impairs where they lie, those of pairs shifted down beside them.
  static VC hautes(VH pairs, VH impairs) {
    return reinterpret_cast<VC>((pairs >> 16) | (impairs & 0xFFFF0000u));
  }

  // Draw t of the W seeds, one to a lane, from the state after t + 1 steps
  // of the generator: a[t] * seed + c[t]. Computing it costs about what
  // keeping 200 states and stepping them would, and keeps 25 KB out of the
  // data cache, which the tally needs.
  static VC tirer(const Bloc& b, int t) {
    const VH bas = SAUTS.a[t] * b.graines[0] + SAUTS.c[t];
    const VH haut = SAUTS.a[t] * b.graines[1] + SAUTS.c[t];
    return hautes(bas, haut) & favoris::TIRAGE_MAX;
  }

  // oui where masque is all ones, non where it is 0. Choices are masks, as
  // vector ?: goes lane by lane where the CPU has no blend.
  static VC choix(VC masque, VC oui, VC non) {
    return (oui & masque) | (non & ~masque);
  }

  // acc + 1 in the lanes where x > y.
  template <typename V>
  static V plus_un_si(V acc, V x, V y) {
    if constexpr (MASQUES) {
      return x > y ? acc + 1 : acc;
    } else {
      return acc - (x > y);  // a comparison gives all ones where it holds
    }
  }

  // acc + v in the lanes where masque, a comparison's result, holds.
  static VC plus_si(VC acc, VC masque, VC v) {
    if constexpr (MASQUES) {
      return masque ? acc + v : acc;
    } else {
      return acc + (masque & v);
    }
  }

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

  // Every lane decided at every size: the candidates sorted highest first, as
  // 16-bit integers whose order is the ranking's but for equal keys.
  static void classer(Bloc* b, VM memes[MOTS]) {
    for (int c = 0; c < N; c++)
      b->rang[c] = (b->cle[c] - (1 << 14)) * 2 + b->meme[c];
#pragma GCC unroll 4096
    for (const auto& [haut, bas] : RESEAU) {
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

  // Sizes up to which choisir() is cheaper than sorting.
  static constexpr std::size_t TAILLES_SANS_TRI = 2;

  // Where the counts of a block's first voies lanes go: taille(i, c) gives
  // every lane's count c at size d.tailles[i], then finir() ends the block.
  struct AuDecompte {  // the tally
    explicit AuDecompte(DecompteDesNoyaux* decompte) : d(decompte) {
      for (std::size_t i = 0; i < d->tailles.size(); i++)
        lignes[i] = d->cases[d->tailles[i]];
    }
    DecompteDesNoyaux* d;
    std::uint64_t* lignes[TAILLE_MAX_DE_FAVORIS] = {};  // d's row of each size
    int voies = 0;
    VC comptes[TAILLE_MAX_DE_FAVORIS] =
        {};  // the block's counts at each size asked
    void avant(std::uint64_t, int v) { voies = v; }
    void taille(std::size_t i, VC c) { comptes[i] = c; }
    // Sorting (a count at every size asked): sizes at and below min(rs, ro)
    // (count 0) and above max(rs, ro) (count = size) are kept by those
    // bounds alone, and the sizes in between are added a lane at a time,
    // so that no addition waits for another to the same counter.
    // Otherwise every lane's count is added, a size at a time.
    void finir(const Tirage& t, bool trie) {
      if (!trie) {
        for (std::size_t i = 0; i < d->tailles.size(); i++) {
          for (int l = 0; l < voies; l++) lignes[i][comptes[i][l]]++;
        }
        return;
      }
      for (int l = 0; l < voies; l++) {
        const int bas = std::min(t.rs[l], t.ro[l]);
        const int haut = std::max(t.rs[l], t.ro[l]);
        d->nuls_jusqua[bas]++;
        d->pleins_des[haut + 1]++;
        const auto fin = static_cast<std::size_t>(d->suivante[haut]);
        for (auto i = static_cast<std::size_t>(d->suivante[bas]); i < fin; i++)
          lignes[i][comptes[i][l]]++;
      }
    }
  };
  struct ParTaille {  // the counts themselves, each lane's at each size
    const DecompteDesNoyaux& d;
    std::uint8_t* const premiers;     // the first seed's
    std::uint8_t* comptes = nullptr;  // the block's first seed's
    int voies = 0;
    void avant(std::uint64_t fait, int v) {
      comptes = premiers + fait * d.tailles.size();
      voies = v;
    }
    void taille(std::size_t i, VC c) {
      const std::size_t tailles = d.tailles.size();
      for (int l = 0; l < voies; l++)
        comptes[static_cast<std::size_t>(l) * tailles + i] =
            static_cast<std::uint8_t>(c[l]);
    }
    void finir(const Tirage&, bool) {}
  };

  // Decides the nombre seeds from premiere on at the sizes of d, sorting
  // for more than TAILLES_SANS_TRI of them, and gives the counts to puits:
  // puits->avant(fait, voies) readies it for the block of voies seeds from
  // premiere + fait on, puits->taille(i, counts) gives it the block's
  // counts at size i, and puits->finir(...) ends the block.
  template <typename Puits>
  static void decider(std::uint32_t premiere, std::uint64_t nombre,
                      const DecompteDesNoyaux& d, Puits* puits) {
    Bloc b;
    commencer(&b, premiere);
    const bool trier = d.tailles.size() > TAILLES_SANS_TRI;
    for (std::uint64_t fait = 0; fait < nombre; fait += W) {
      const Tirage t = tirer(&b);
      const auto voies =
          static_cast<int>(std::min<std::uint64_t>(W, nombre - fait));
      puits->avant(fait, voies);
      if (trier) {
        VM memes[MOTS];
        classer(&b, memes);
        parcourir(memes, t, d, puits);
      } else {
        for (std::size_t i = 0; i < d.tailles.size(); i++)
          puits->taille(i, choisir(b, t, d.tailles[i]));
      }
      puits->finir(t, trier);
    }
  }

  static void recenser_rapide(std::uint32_t premiere, std::uint64_t nombre,
                              DecompteDesNoyaux* d) {
    AuDecompte puits{d};
    decider(premiere, nombre, *d, &puits);
  }

  static void decider_rapide(std::uint32_t premiere, std::uint64_t nombre,
                             const DecompteDesNoyaux& d,
                             std::uint8_t* comptes) {
    ParTaille puits{d, comptes};
    decider(premiere, nombre, d, &puits);
  }

  // The seeds whose count at taille is cible, as bits: bit i for seed
  // premiere + i.
  struct Liste {
    int cible;
    std::uint64_t* bits;
    std::uint64_t fait = 0;
    int voies = 0;
    void avant(std::uint64_t f, int v) {
      fait = f;
      voies = v;
    }
    void taille(std::size_t, VC c) {
      for (int l = 0; l < voies; l++) {
        const std::uint64_t i = fait + static_cast<unsigned>(l);
        if (c[l] == cible) bits[i / 64] |= std::uint64_t{1} << (i % 64);
      }
    }
    void finir(const Tirage&, bool) {}
  };

  static void lister_rapide(std::uint32_t premiere, std::uint64_t nombre,
                            int taille, int cible, std::uint64_t* bits) {
    const DecompteDesNoyaux d({taille});
    Liste puits{cible, bits};
    decider(premiere, nombre, d, &puits);
  }
};

// The three entry points of noyaux.h, for W lanes, with ATTRIBUTS (flatten,
// and the target of the instruction set).
// NOLINTBEGIN(bugprone-macro-parentheses): ATTRIBUTS is a declaration's.
#define FAVORIS_ENTREES(W, MASQUES, ATTRIBUTS)                                \
  ATTRIBUTS void recenser(std::uint32_t premiere, std::uint64_t nombre,       \
                          DecompteDesNoyaux* d) {                             \
    Noyau<W, MASQUES>::recenser_rapide(premiere, nombre, d);                  \
  }                                                                           \
  ATTRIBUTS void lister(std::uint32_t premiere, std::uint64_t nombre,         \
                        int taille, int cible, std::uint64_t* bits) {         \
    Noyau<W, MASQUES>::lister_rapide(premiere, nombre, taille, cible, bits);  \
  }                                                                           \
  ATTRIBUTS void decider(std::uint32_t premiere, std::uint64_t nombre,        \
                         const DecompteDesNoyaux& d, std::uint8_t* comptes) { \
    Noyau<W, MASQUES>::decider_rapide(premiere, nombre, d, comptes);          \
  }
// NOLINTEND(bugprone-macro-parentheses)

}  // namespace favoris_census::FAVORIS_NOYAU
