// The model's two counts for many seeds at once, one population to a
// vector lane, where every kind can be worked out in every lane.
//
// Why this is exact. decision_modele.h shows that the counts of a seed
// follow from individual 0's ranking and, for each kind that its table
// reaches, two numbers: how many of its compatible candidates score above
// 0.0 (A) and how many score strictly above individual 0 (D), with whether
// 0 is compatible and above 0.0 (Z). At H = 1 everyone is compatible and a
// kind is its K directions alone: there are 2^K kinds, the same in every
// lane, so the lanes work out A, D and Z of every one of them, whether
// their table is reached or not, with no branch on a lane's draws. A
// kind's score of a candidate is its sum of terms, each added in the
// model's order and rounded as the model rounds; the kinds share their
// first terms, so the sums are a tree: after term i, each sum so far
// splits into the one that adds the term and the one that takes it away
// (a term taken away is the term negated and added, exactly).
//
// At a size F, with m the candidates that individual 0 scores above 0.0,
// its table holds the f = min(F, m) best of them, then F - f placeholders.
// The f best are found without a sort: a score's bits order as the score
// does (scores lie in [0, 1]), and the f-th best's bits are the greatest
// h such that at least f candidates' bits are h or more, found bit by bit
// from the top. Every candidate above h is in; of those at h, the lower
// identifiers first (0's table ranks equal scores by the first offered),
// as many as are missing. A chosen candidate counts when its kind's table
// holds 0 at F, A < F or (Z and D < F), and as a real entry when Z and
// D < F; each placeholder counts as individual 0's own kind does. Those
// two tests are bits of a word by kind, read at each candidate's kind.
//
// Where the lanes cannot: at H > 1, kinds also differ in their hard value
// and the values they accept, and working out every one would cost more
// than the kinds that a table reaches; past SOUPLES_VOIES_MAX, 2^K kinds
// would too; past TAILLES_VOIES_MAX sizes, the search once a size would
// cost more than a sort. couvrent() is that rule, and the registry keeps
// the decision of decision_modele.h for the rest.
#ifndef FAVORIS_CENSUS_DECISION_MODELE_VOIES_MODELE_H_
#define FAVORIS_CENSUS_DECISION_MODELE_VOIES_MODELE_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "census/decision_modele/tirages_modele.h"
#include "modele/modele.h"

namespace favoris_census {

class VoiesModele {
 public:
  // A build's entry: the counts of n seeds, seed k's at size i in
  // comptes[k * T + i] and reels[k * T + i], T sizes.
  using Entree = void (*)(VoiesModele& v, const std::uint32_t* graines,
                          std::size_t n, const std::vector<int>& tailles,
                          int* comptes, int* reels);

  static constexpr int SOUPLES_VOIES_MAX = 4;
  static constexpr std::size_t TAILLES_VOIES_MAX = 4;
  static constexpr int LARGEUR_MAX = 16;  // lanes a build may have

  // Whether the lanes decide the model r at that many sizes at once.
  static bool couvrent(const favoris_modele::Reglages& r, std::size_t tailles) {
    return r.durs == 1 && r.souples <= SOUPLES_VOIES_MAX &&
           tailles <= TAILLES_VOIES_MAX;
  }

  // REQUIRES: favoris_modele::valides(r) and couvrent(r, 1); an entry of
  // a build that this CPU runs.
  VoiesModele(const favoris_modele::Reglages& r, Entree entree);

  // REQUIRES: couvrent(r, tailles.size()); each size from 1 to the
  // population, ascending.
  void decider(const std::uint32_t* graines, std::size_t n,
               const std::vector<int>& tailles, int* comptes, int* reels) {
    entree_(*this, graines, n, tailles, comptes, reels);
  }

  // What the entries read and write.
  int individus() const { return r_.individus; }
  int souples() const { return r_.souples; }
  const Sauts& souple(int i) const { return souples_[indice(i)]; }
  const Sauts& sens(int i) const { return sens_[indice(i)]; }
  // Room for a word of every lane for each candidate, the candidates even
  // in number, aligned for any build's vectors.
  std::uint32_t* cles() { return aligne(cles_); }
  std::uint32_t* genres() { return aligne(genres_); }

 private:
  static std::size_t indice(int i) { return static_cast<std::size_t>(i); }
  static std::uint32_t* aligne(std::vector<std::uint32_t>& v);

  favoris_modele::Reglages r_;
  Entree entree_;
  std::vector<Sauts> souples_, sens_;  // K rows each
  std::vector<std::uint32_t> cles_, genres_;
};

// Each build's entry, in its own translation unit.
void decider_voies_generique(VoiesModele& v, const std::uint32_t* graines,
                             std::size_t n, const std::vector<int>& tailles,
                             int* comptes, int* reels);
void decider_voies_avx2(VoiesModele& v, const std::uint32_t* graines,
                        std::size_t n, const std::vector<int>& tailles,
                        int* comptes, int* reels);
void decider_voies_avx512(VoiesModele& v, const std::uint32_t* graines,
                          std::size_t n, const std::vector<int>& tailles,
                          int* comptes, int* reels);

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_DECISION_MODELE_VOIES_MODELE_H_
