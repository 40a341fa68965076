// The fast path, and why it is exact.
//
// compte.h shows that the tables of a seed come in two kinds, one for each
// preference: the candidates ranked by a key, the draw for a preference for
// high values and TIRAGE_MAX minus the draw for low ones, the higher key
// first and the lower identifier first among equal keys; a key of 0 (a score
// of 0.0) never enters. Take individual 0's preference as "its kind" and
// count, over the candidates, by their key in its kind:
//   rs: keys above 0's. Individual 0 wins every tie, so it ranks at rs in
//       the table of its kind, which at size F holds it iff F > rs (if 0's
//       own key is 0, rs is every candidate with a positive key, and F > rs
//       is exactly when that table ends in placeholders, identifier 0).
//   ro: keys below 0's. These are the keys above 0's in the other kind, so
//       the table of the other kind holds 0 iff F > ro, in the same way.
//   m:  keys above 0. Individual 0's table holds the k = min(F, m) best of
//       them, then F - k placeholders.
// A placeholder in 0's table sends to 0 itself, whose table then ends in
// placeholders and so holds 0: it counts. An entry f counts iff the table of
// f's kind holds 0. With n the entries among those k that share 0's
// preference:
//   count(F) = (F - k) + [F > rs] n + [F > ro] (k - n),
// which is 0 for every F <= min(rs, ro) and F for every F > max(rs, ro).
//
// A seed is therefore decided by rs, ro, m and, in the order of 0's ranking,
// which candidates share 0's preference. The kernels below work that out for
// W consecutive seeds at once, one to a vector lane (W = 8, 16 or 32 lanes of
// 16 bits, as the instruction set has room):
//  - the state after t draws is A_t s + C_t modulo 2^32 for seed s (the
//    generator's step composed t times), so the next block of seeds is one
//    addition a draw;
//  - for every size at once, the candidates are sorted by key and "same" by
//    Batcher's odd-even merge network, the same compare-exchanges for every
//    lane, and the "same" bits read off in that order. Among equal keys that
//    sort puts "same" first, where the ranking puts the lower identifier
//    first: a lane with equal keys has the bits of each run of them put back
//    in identifier order (one seed in seven);
//  - for one or two sizes, no sort: the key at rank k - 1 is found bit by
//    bit, by counting the keys at least as high, and n counted above it; if
//    only some of the keys equal to it are in, the lower identifiers are.
#if defined(__GNUC__)
// Every function that takes or gives a vector is inlined into the kernels
// below, so no call between code compiled for different instruction sets
// passes one, and the ABI that g++ and clang++ warn about is never used.
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

#include "rapide.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "random.h"

namespace favoris_census {

Decompte::Decompte(std::vector<int> t) : tailles(std::move(t)) {
  std::size_t i = 0;
  for (int x = 0; x <= TAILLE_MAX; x++) {
    while (i < tailles.size() && tailles[i] <= x) i++;
    suivante[x] = static_cast<int>(i);
  }
  std::memset(nuls_jusqua, 0, sizeof nuls_jusqua);
  std::memset(pleins_des, 0, sizeof pleins_des);
  std::memset(cases, 0, sizeof cases);
}

std::uint64_t Decompte::populations(int taille, int c) const {
  std::uint64_t n = cases[taille][c];
  if (c == 0) {
    for (int x = taille; x <= TAILLE_MAX; x++) n += nuls_jusqua[x];
  }
  if (c == taille) {
    for (int x = 0; x <= taille; x++) n += pleins_des[x];
  }
  return n;
}

void Decompte::ajouter(const Decompte& autre) {
  for (int x = 0; x <= TAILLE_MAX; x++) nuls_jusqua[x] += autre.nuls_jusqua[x];
  for (int x = 0; x <= TAILLE_MAX + 1; x++)
    pleins_des[x] += autre.pleins_des[x];
  for (int f = 0; f <= TAILLE_MAX; f++) {
    for (int c = 0; c <= TAILLE_MAX; c++) cases[f][c] += autre.cases[f][c];
  }
}

namespace {

constexpr int N = favoris::NB_INDIVIDUS;
static_assert(N <= 128, "ranks are kept in 128 bits");

// ---- The reference: compte_reference, seed by seed and size by size.

bool toujours() { return true; }

void recenser_reference(std::uint32_t premiere, std::uint64_t nombre,
                        Decompte* d) {
  for (std::uint64_t i = 0; i < nombre; i++) {
    const auto graine = static_cast<std::uint32_t>(premiere + i);
    for (int f : d->tailles) d->cases[f][compte_reference(graine, f)]++;
  }
}

void lister_reference(std::uint32_t premiere, std::uint64_t nombre, int taille,
                      int cible, std::uint64_t* bits) {
  for (std::uint64_t i = 0; i < nombre; i++) {
    const auto graine = static_cast<std::uint32_t>(premiere + i);
    if (compte_reference(graine, taille) == cible)
      bits[i / 64] |= std::uint64_t{1} << (i % 64);
  }
}

void decider_reference(std::uint32_t premiere, std::uint64_t nombre,
                       const Decompte& d, std::uint8_t* comptes) {
  for (std::uint64_t i = 0; i < nombre; i++) {
    const auto graine = static_cast<std::uint32_t>(premiere + i);
    for (std::size_t j = 0; j < d.tailles.size(); j++) {
      comptes[i * d.tailles.size() + j] =
          static_cast<std::uint8_t>(compte_reference(graine, d.tailles[j]));
    }
  }
}

#if defined(__GNUC__)

// ---- What decides one seed, and its count at any size.

struct Graine {
  int rs, ro, m;
  std::uint64_t memes[2];  // bit p: the candidate at rank p shares 0's kind
};

inline int prefixe(const Graine& g, int k) {  // set bits among the first k
  auto bas = [](std::uint64_t mot, int n) {
    return n >= 64 ? mot : mot & ((std::uint64_t{1} << n) - 1);
  };
  int n = __builtin_popcountll(bas(g.memes[0], k));
  if (k > 64) n += __builtin_popcountll(bas(g.memes[1], k - 64));
  return n;
}

inline int compte(const Graine& g, int f) {
  const int k = std::min(f, g.m);
  const int n = prefixe(g, k);
  return (f - k) + (f > g.rs ? n : 0) + (f > g.ro ? k - n : 0);
}

inline int bit_de(const std::uint64_t mots[2], int p) {
  return static_cast<int>((mots[p / 64] >> (p % 64)) & 1);
}

inline int bit(const Graine& g, int p) { return bit_de(g.memes, p); }

// Where compter() puts a seed's counts: sizes at and below bas (count 0),
// sizes above haut (count = size), and each size asked in between.
struct AuDecompte {  // the tally
  Decompte* d;
  void nuls(int bas) { d->nuls_jusqua[bas]++; }
  void pleins(int haut) { d->pleins_des[haut + 1]++; }
  void un(std::size_t, int f, int c) { d->cases[f][c]++; }
};
struct ParTaille {  // the counts themselves, one for each size asked
  const Decompte& d;
  std::uint8_t* comptes;
  void nuls(int bas) {
    for (int i = 0; i < d.suivante[bas]; i++) comptes[i] = 0;
  }
  void pleins(int haut) {
    for (auto i = static_cast<std::size_t>(d.suivante[haut]);
         i < d.tailles.size(); i++)
      comptes[i] = static_cast<std::uint8_t>(d.tailles[i]);
  }
  void un(std::size_t i, int, int c) {
    comptes[i] = static_cast<std::uint8_t>(c);
  }
};

template <typename Puits>
inline void compter(const Graine& g, const Decompte& d, Puits* puits) {
  const int bas = std::min(g.rs, g.ro);
  const int haut = std::max(g.rs, g.ro);
  puits->nuls(bas);
  puits->pleins(haut);
  const std::size_t fin = d.tailles.size();
  auto i = static_cast<std::size_t>(d.suivante[bas]);
  if (i == fin || d.tailles[i] > haut) return;
  int f = d.tailles[i];
  int c = compte(g, f);
  puits->un(i, f, c);
  // From one size to the next inside (bas, haut], the count moves by the
  // candidate that enters 0's table (rank f), or by a placeholder.
  for (i++; i < fin && d.tailles[i] <= haut; i++) {
    if (d.tailles[i] == f + 1) {
      c += f >= g.m ? 1 : g.rs < g.ro ? bit(g, f) : 1 - bit(g, f);
      f++;
    } else {
      f = d.tailles[i];
      c = compte(g, f);
    }
    puits->un(i, f, c);
  }
}

// ---- The draws, and the network that sorts them.

constexpr int TIRAGES = 2 * N;  // a soft value, then a preference

struct Sauts {
  std::uint32_t a[TIRAGES], c[TIRAGES];  // t + 1 draws: a[t] * seed + c[t]
};

constexpr Sauts calculer_sauts() {
  Sauts s{};
  std::uint32_t depuis0 = 0, depuis1 = 1;
  for (int t = 0; t < TIRAGES; t++) {
    depuis0 = favoris::msvcrt::pas(depuis0);
    depuis1 = favoris::msvcrt::pas(depuis1);
    s.c[t] = depuis0;
    s.a[t] = depuis1 - depuis0;
  }
  return s;
}
constexpr Sauts SAUTS = calculer_sauts();

// ---- Batcher's odd-even merge sort of 128, without the compare-exchanges
// that reach past N: the padding would hold the smallest integers, which no
// compare-exchange moves above a real one.

constexpr int P2 = 128;

template <typename F>
constexpr void pour_chaque_comparaison(F&& f) {
  for (int p = 1; p < P2; p *= 2) {
    for (int k = p; k >= 1; k /= 2) {
      for (int j = k % p; j + k < P2; j += 2 * k) {
        for (int i = 0; i < k && i + j + k < P2; i++) {
          if ((i + j) / (2 * p) == (i + j + k) / (2 * p) && i + j + k < N)
            f(i + j, i + j + k);
        }
      }
    }
  }
}

constexpr int nombre_comparaisons() {
  int n = 0;
  pour_chaque_comparaison([&n](int, int) { n++; });
  return n;
}

using Reseau = std::array<std::pair<std::uint8_t, std::uint8_t>,
                          static_cast<std::size_t>(nombre_comparaisons())>;

constexpr Reseau construire_reseau() {
  Reseau r{};
  std::size_t n = 0;
  pour_chaque_comparaison([&](int haut, int bas) {
    r[n].first = static_cast<std::uint8_t>(haut);
    r[n].second = static_cast<std::uint8_t>(bas);
    n++;
  });
  return r;
}
constexpr Reseau RESEAU = construire_reseau();

// ---- The kernel, for W consecutive seeds at once, one to a lane: W lanes
// of 16 bits make one vector of the instruction set it is compiled for.

// The vectors of W lanes: states, keys and ranks (signed, because SSE2 and
// AVX2 compare and take the larger of signed 16-bit integers only), bits.
// g++ takes no vector_size that depends on a template's parameter.
template <int W>
struct Vecteurs;
#define FAVORIS_VECTEURS(W)                                         \
  template <>                                                       \
  struct Vecteurs<W> {                                              \
    typedef std::uint32_t VU __attribute__((vector_size(4 * (W)))); \
    typedef std::int16_t VC __attribute__((vector_size(2 * (W))));  \
    typedef std::uint16_t VM __attribute__((vector_size(2 * (W)))); \
  };
FAVORIS_VECTEURS(8)
FAVORIS_VECTEURS(16)
FAVORIS_VECTEURS(32)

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
                      const Decompte& d, Rendre&& rendre) {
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
                              Decompte* d) {
    decider(premiere, nombre, *d, [d](std::uint64_t) { return AuDecompte{d}; });
  }

  static void decider_rapide(std::uint32_t premiere, std::uint64_t nombre,
                             const Decompte& d, std::uint8_t* comptes) {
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

// One copy of the kernel for each instruction set, every call inlined into
// it so that all of it is compiled for that set.
// NOLINTBEGIN(bugprone-macro-parentheses): ATTRIBUTS is a declaration's.
#define FAVORIS_NOYAU(NOM, W, ATTRIBUTS)                                      \
  ATTRIBUTS void recenser_##NOM(std::uint32_t premiere, std::uint64_t nombre, \
                                Decompte* d) {                                \
    Noyau<W>::recenser_rapide(premiere, nombre, d);                           \
  }                                                                           \
  ATTRIBUTS void lister_##NOM(std::uint32_t premiere, std::uint64_t nombre,   \
                              int taille, int cible, std::uint64_t* bits) {   \
    Noyau<W>::lister_rapide(premiere, nombre, taille, cible, bits);           \
  }                                                                           \
  ATTRIBUTS void decider_##NOM(std::uint32_t premiere, std::uint64_t nombre,  \
                               const Decompte& d, std::uint8_t* comptes) {    \
    Noyau<W>::decider_rapide(premiere, nombre, d, comptes);                   \
  }
// NOLINTEND(bugprone-macro-parentheses)

FAVORIS_NOYAU(generique, 8, __attribute__((flatten)))

#if defined(__x86_64__) || defined(__i386__)
#define FAVORIS_X86 1
FAVORIS_NOYAU(sse42, 8, __attribute__((flatten, target("sse4.2,popcnt"))))
FAVORIS_NOYAU(avx2, 16, __attribute__((flatten, target("avx2,popcnt"))))
FAVORIS_NOYAU(avx512, 32,
              __attribute__((flatten, target("avx512f,avx512bw,popcnt"))))

bool sse42() {
  return __builtin_cpu_supports("sse4.2") && __builtin_cpu_supports("popcnt");
}
bool avx2() { return __builtin_cpu_supports("avx2") && sse42(); }
bool avx512() {
  return __builtin_cpu_supports("avx512f") &&
         __builtin_cpu_supports("avx512bw") && avx2();
}
#endif

#endif  // __GNUC__

}  // namespace

const std::vector<Implementation>& implementations() {
  static const std::vector<Implementation> toutes = {
    {"reference", toujours, recenser_reference, lister_reference,
     decider_reference},
#if defined(__GNUC__)
    {"generic", toujours, recenser_generique, lister_generique,
     decider_generique},
#if defined(FAVORIS_X86)
    {"sse4.2", sse42, recenser_sse42, lister_sse42, decider_sse42},
    {"avx2", avx2, recenser_avx2, lister_avx2, decider_avx2},
    {"avx512", avx512, recenser_avx512, lister_avx512, decider_avx512},
#endif
#endif
  };
  return toutes;
}

const Implementation& implementation_choisie(std::string* erreur) {
  const std::vector<Implementation>& toutes = implementations();
  if (const char* nom = std::getenv("FAVORIS_CENSUS_IMPL"); nom && *nom) {
    for (const Implementation& i : toutes) {
      if (std::strcmp(i.nom, nom) == 0 && i.disponible()) return i;
    }
    *erreur = std::string("FAVORIS_CENSUS_IMPL=") + nom +
              " names no implementation that this CPU runs";
  }
  for (auto i = toutes.rbegin(); i != toutes.rend(); ++i) {
    if (i->disponible()) return *i;
  }
  return toutes.front();
}

}  // namespace favoris_census
