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
// which candidates share 0's preference. The kernel below works that out for
// LARGEUR consecutive seeds at once, one to a vector lane:
//  - the state after t draws is A_t s + C_t modulo 2^32 for seed s (the
//    generator's step composed t times), so the next block of seeds is one
//    addition a draw;
//  - candidate c becomes the 16-bit integer key << 1 | same, and those are
//    sorted by Batcher's odd-even merge network, the same compare-exchanges
//    for every lane; the "same" bits are read off in that order;
//  - among equal keys that sort puts "same" first, where the ranking puts
//    the lower identifier first: a lane with equal keys has the bits of each
//    run of them put back in identifier order (one seed in seven).
#if defined(__GNUC__) && !defined(__clang__)
// Every function that takes or gives a vector is inlined into the kernels
// below, so no call between code compiled for different instruction sets
// passes one, and the ABI that g++ warns about is never used.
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

inline void compter(const Graine& g, Decompte* d) {
  const int bas = std::min(g.rs, g.ro);
  const int haut = std::max(g.rs, g.ro);
  d->nuls_jusqua[bas]++;
  d->pleins_des[haut + 1]++;
  const int fin = static_cast<int>(d->tailles.size());
  int i = d->suivante[bas];
  if (i == fin || d->tailles[i] > haut) return;
  int f = d->tailles[i];
  int c = compte(g, f);
  d->cases[f][c]++;
  // From one size to the next inside (bas, haut], the count moves by the
  // candidate that enters 0's table (rank f), or by a placeholder.
  for (i++; i < fin && d->tailles[i] <= haut; i++) {
    if (d->tailles[i] == f + 1) {
      c += f >= g.m ? 1 : g.rs < g.ro ? bit(g, f) : 1 - bit(g, f);
      f++;
    } else {
      f = d->tailles[i];
      c = compte(g, f);
    }
    d->cases[f][c]++;
  }
}

// ---- The draws of LARGEUR consecutive seeds, one to a lane.

using VU = std::uint32_t __attribute__((vector_size(4 * LARGEUR)));
using VC = std::uint16_t __attribute__((vector_size(2 * LARGEUR)));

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

struct Bloc {
  VU etat[TIRAGES];  // lane l: the states of seed premiere + l
  VC rang[N];        // the candidates, sorted
  VC cle[N];         // candidate c, unsorted
};

inline void commencer(Bloc* b, std::uint32_t premiere) {
  VU voies{};
  for (int l = 0; l < LARGEUR; l++) voies[l] = static_cast<std::uint32_t>(l);
  const VU graines = premiere + voies;  // wraps past 2^32 - 1 like a seed
  for (int t = 0; t < TIRAGES; t++)
    b->etat[t] = SAUTS.a[t] * graines + SAUTS.c[t];
}

inline void avancer(Bloc* b) {
  for (int t = 0; t < TIRAGES; t++)
    b->etat[t] += SAUTS.a[t] * static_cast<std::uint32_t>(LARGEUR);
}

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

// Equal keys are ranked by the "same" bit there, not by identifier: puts
// the bits of each run of equal keys of lane l back in identifier order.
// Bit p of egales says that rank p has the key of rank p - 1.
inline void departager(const Bloc& b, int l, const std::uint64_t egales[2],
                       Graine* g) {
  for (int mot = 0; mot < 2; mot++) {
    for (std::uint64_t e = egales[mot]; e != 0;) {
      const int p = 64 * mot + __builtin_ctzll(e) - 1;  // the run's first
      int q = p + 1;
      while (q < N && bit_de(egales, q)) q++;
      e &= q >= 64 * (mot + 1) ? 0 : ~std::uint64_t{0} << (q - 64 * mot);
      const int cle = b.rang[p][l] >> 1;
      for (int c = 0, r = p; c < N && r < q; c++) {
        if (b.cle[c][l] >> 1 != cle) continue;
        const std::uint64_t un = std::uint64_t{1} << (r % 64);
        g->memes[r / 64] = (g->memes[r / 64] & ~un) |
                           (std::uint64_t{b.cle[c][l] & 1u} << (r % 64));
        r++;
      }
    }
  }
}

// Decides the LARGEUR seeds of b. Candidate c is the 16-bit integer
// key << 1 | same, sorted highest first.
inline void resumer(Bloc* b, Graine g[LARGEUR]) {
  using favoris::msvcrt::tirage;
  auto en16 = [](VU v) { return __builtin_convertvector(v, VC); };
  const VC sens0 = en16(tirage(b->etat[1]) & 1u);
  // Keys of a preference for low values are the draws mirrored.
  const VC miroir = (sens0 - 1) & favoris::TIRAGE_MAX;
  const VC cle0 = en16(tirage(b->etat[0])) ^ miroir;
  VC rs{}, ro{}, m{};
  for (int c = 0; c < N; c++) {
    const VC cle = en16(tirage(b->etat[2 * c])) ^ miroir;
    const VC sens = en16(tirage(b->etat[2 * c + 1]) & 1u);
    rs -= cle > cle0;  // a comparison gives all ones where it holds
    ro -= cle < cle0;
    m -= cle > 0;
    b->cle[c] = b->rang[c] = cle << 1 | (sens ^ sens0 ^ 1);
  }
  for (const auto& [haut, bas] : RESEAU) {
    const VC x = b->rang[haut], y = b->rang[bas];
    b->rang[haut] = x > y ? x : y;
    b->rang[bas] = x > y ? y : x;
  }
  constexpr int MOTS = (N + 15) / 16;
  VC memes[MOTS]{}, egales[MOTS]{};
  for (int p = 0; p < N; p++) {
    memes[p / 16] |= (b->rang[p] & 1) << (p % 16);
    if (p > 0)
      egales[p / 16] |= ((((b->rang[p] ^ b->rang[p - 1]) >> 1) == 0) & 1)
                        << (p % 16);
  }
  for (int l = 0; l < LARGEUR; l++) {
    g[l].rs = rs[l];
    g[l].ro = ro[l];
    g[l].m = m[l];
    std::uint64_t e[2] = {0, 0};
    g[l].memes[0] = g[l].memes[1] = 0;
    for (int i = 0; i < MOTS; i++) {
      g[l].memes[i / 4] |= std::uint64_t{memes[i][l]} << (16 * (i % 4));
      e[i / 4] |= std::uint64_t{egales[i][l]} << (16 * (i % 4));
    }
    if ((e[0] | e[1]) != 0) departager(*b, l, e, &g[l]);
  }
}

template <typename Traiter>
inline void pour_chaque_graine(std::uint32_t premiere, std::uint64_t nombre,
                               Traiter&& traiter) {
  Bloc b;
  commencer(&b, premiere);
  Graine g[LARGEUR];
  for (std::uint64_t fait = 0; fait < nombre; fait += LARGEUR) {
    resumer(&b, g);
    const auto voies =
        static_cast<int>(std::min<std::uint64_t>(LARGEUR, nombre - fait));
    for (int l = 0; l < voies; l++)
      traiter(fait + static_cast<unsigned>(l), g[l]);
    avancer(&b);
  }
}

inline void recenser_rapide(std::uint32_t premiere, std::uint64_t nombre,
                            Decompte* d) {
  pour_chaque_graine(premiere, nombre,
                     [d](std::uint64_t, const Graine& g) { compter(g, d); });
}

inline void lister_rapide(std::uint32_t premiere, std::uint64_t nombre,
                          int taille, int cible, std::uint64_t* bits) {
  pour_chaque_graine(premiere, nombre, [=](std::uint64_t i, const Graine& g) {
    if (compte(g, taille) == cible)
      bits[i / 64] |= std::uint64_t{1} << (i % 64);
  });
}

// One copy of the kernel for each instruction set, every call inlined into
// it so that all of it is compiled for that set.
#define FAVORIS_NOYAU(NOM, ATTRIBUTS)                                         \
  ATTRIBUTS void recenser_##NOM(std::uint32_t premiere, std::uint64_t nombre, \
                                Decompte* d) {                                \
    recenser_rapide(premiere, nombre, d);                                     \
  }                                                                           \
  ATTRIBUTS void lister_##NOM(std::uint32_t premiere, std::uint64_t nombre,   \
                              int taille, int cible, std::uint64_t* bits) {   \
    lister_rapide(premiere, nombre, taille, cible, bits);                     \
  }

FAVORIS_NOYAU(generique, __attribute__((flatten)))

#if defined(__x86_64__) || defined(__i386__)
#define FAVORIS_X86 1
FAVORIS_NOYAU(sse42, __attribute__((flatten, target("sse4.2,popcnt"))))
FAVORIS_NOYAU(avx2, __attribute__((flatten, target("avx2,popcnt"))))
FAVORIS_NOYAU(avx512,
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
    {"reference", toujours, recenser_reference, lister_reference},
#if defined(__GNUC__)
    {"generic", toujours, recenser_generique, lister_generique},
#if defined(FAVORIS_X86)
    {"sse4.2", sse42, recenser_sse42, lister_sse42},
    {"avx2", avx2, recenser_avx2, lister_avx2},
    {"avx512", avx512, recenser_avx512, lister_avx512},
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
