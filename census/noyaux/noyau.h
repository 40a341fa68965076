// The census's kernel: W consecutive seeds decided at once, one to a vector
// lane of 16 bits, at every size by sorting (noyau_tri.h) or at one or two
// sizes bit by bit (noyau_choix.h), exactly as decision.h says; here the
// loop over blocks of W seeds and where their counts go. Each instruction
// set has a file that defines FAVORIS_NOYAU, the namespace of its own copy,
// includes this header once and writes FAVORIS_ENTREES there: the entry
// points that noyaux.h declares, compiled for that set with every call
// inlined into them (flatten). So no code compiled for one set is ever
// kept for another, whatever the linker merges: the entry points are the
// only calls between sets, and they pass no vector.
#if !defined(FAVORIS_NOYAU)
#error "FAVORIS_NOYAU names the namespace of this copy of the kernel"
#endif

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "census/noyaux/comptage.h"
#include "census/noyaux/decision.h"
#include "census/noyaux/noyau_choix.h"
#include "census/noyaux/noyau_tirages.h"
#include "census/noyaux/noyau_tri.h"
#include "census/noyaux/noyau_voies.h"

namespace favoris_census::FAVORIS_NOYAU {

// The two ways and the walk over the seeds, for W lanes.
template <int W, bool MASQUES>
struct Noyau {
  using Voie = Voies<W, MASQUES>;
  using VC = typename Voie::VC;
  using VM = typename Voie::VM;
  using Bloc = typename Tirages<W, MASQUES>::Bloc;
  using Tirage = typename Tirages<W, MASQUES>::Tirage;
  static constexpr int MOTS = Tri<W, MASQUES>::MOTS;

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
    Tirages<W, MASQUES>::commencer(&b, premiere);
    const bool trier = d.tailles.size() > TAILLES_SANS_TRI;
    for (std::uint64_t fait = 0; fait < nombre; fait += W) {
      const Tirage t = Tirages<W, MASQUES>::tirer(&b);
      const auto voies =
          static_cast<int>(std::min<std::uint64_t>(W, nombre - fait));
      puits->avant(fait, voies);
      if (trier) {
        VM memes[MOTS];
        Tri<W, MASQUES>::classer(&b, memes);
        Tri<W, MASQUES>::parcourir(memes, t, d, puits);
      } else {
        for (std::size_t i = 0; i < d.tailles.size(); i++)
          puits->taille(i, Choix<W, MASQUES>::choisir(b, t, d.tailles[i]));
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
