// The model's two counts for many seeds at once, one population to a
// vector lane, where every kind can be worked out in every lane.
//
// Why this is exact. decision_modele.h shows that the counts of a seed
// follow from individual 0's ranking and, for each kind that its table
// reaches, two numbers: how many of its compatible candidates score above
// 0.0 (A) and how many score strictly above individual 0 (D), with whether
// 0 is compatible and above 0.0 (Z); the kind's table holds 0 at F iff
// A < F or (Z and D < F), as a real entry iff Z and D < F. At H = 1
// everyone is compatible, so that A is not needed: where Z holds, whoever
// scores above 0 scores above 0.0, so D <= A and A < F gives D < F; where
// it fails, 0 scores 0.0 and D is A. The table holds 0 iff D < F.
//
// Past H = 1 with one accepted value, an individual's type is its hard
// value v and the value w it accepts. Two are compatible iff each's w is
// the other's v, so 0's candidates are those of type (w0, v0), and the
// table of any of them, whatever its directions, takes from the
// candidates of type (v0, w0), 0's own: 0 is compatible with it, and the
// argument above holds with D counted over 0's type alone. A candidate
// incompatible with 0 takes the key of 0.0, which never enters 0's table.
//
// A kind that 0's table reaches is then its K directions alone: there are
// 2^K of them, the same in every lane, so the lanes work out D and Z of
// every one, reached or not, with no branch on a lane's draws. A kind's
// score of a candidate is its sum of terms, each added in the model's
// order and rounded as the model rounds; the kinds share their first
// terms, so the sums are a tree, each sum after term i splitting into the
// one that adds the term and the one that takes it away. The kind with
// every direction turned has the opposite sum exactly (rounding is
// symmetric), so half of each level is the other half negated.
//
// At a size F, with m the candidates that individual 0 scores above 0.0,
// its table holds the f = min(F, m) best of them, then F - f placeholders.
// The f best are found without a sort: a score's bits (its key) order as
// the score does (scores lie in [0, 1]), and the f-th best key is the
// greatest h such that at least f keys are h or more, found bit by bit
// from the top. Every candidate above h is in; of those at h, the lower
// identifiers first (0's table ranks equal scores by the first offered),
// as many as are missing. The search is made first on 16 bits of each key
// that order as the keys do: 2^-16 apart from 0.5 up, where a cut mostly
// falls at one hard value; below 0.5, where it falls more often past one,
// the float's exponent and its next eight bits; 0.0 below them. Where, in
// every lane, the candidates at the f-th best's 16 bits are all in, those
// bits make the cut and it is the keys' own; elsewhere the whole keys are
// searched. A chosen candidate counts when its kind's table holds 0 at F,
// and as a real entry when Z holds too; those two tests are bits of a
// word by kind, read at each candidate's kind. Each placeholder counts: 0's
// table has one only where fewer than F candidates score above 0.0 for
// it, and that table is its own kind's, which then ends in 0.
//
// Past one accepted value too, an individual's type is its hard value v
// and the set S of the values it accepts, and a chosen candidate's table
// takes from those whose v is in its S and whose S holds its v. The
// chosen candidates' types are those with v in S0 and v0 in S: at most
// min(P, H) values of S0 times the sets of at most min(P, H) values that
// hold v0 (at H = 3, P = 2: 2 x 3). 0 is compatible with each of them
// (compatibility is mutual), so the argument above holds for a kind of
// such a type with D counted over the candidates compatible with the
// type, whatever its directions. Each lane lists them, in one order
// for all (v as S0's i-th value, S as v0 and offsets from it), and works
// out D of each of them and each of the 2^K direction kinds: the lanes
// still work every kind that 0's table may reach. A type is a word, bit
// H v + u for each u in S, so that a candidate is of a listed type iff
// its word is that type's, and compatible with it iff it has a bit of
// the word with bit H x + v for each x of the type's S and v its value.
// Two counts of D share a 32-bit lane, in 16 bits each (N is below 2^16).
//
// Where the lanes do not go: past SOUPLES_VOIES_MAX, 2^K kinds would cost
// more than the kinds that a table reaches, and so would the types past
// one accepted value where they times 2^K pass TYPES_VOIES_MAX (or a
// type's word 32 bits); past TAILLES_VOIES_MAX sizes, a search for each
// size would cost more than one sort. couvrent() is that rule, and the
// registry keeps the decision of decision_modele.h for the rest.
#ifndef FAVORIS_CENSUS_DECISION_MODELE_VOIES_MODELE_H_
#define FAVORIS_CENSUS_DECISION_MODELE_VOIES_MODELE_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "census/decision_modele/tirages_modele.h"
#include "modele/modele.h"
#include "src/random.h"

namespace favoris_census {

class VoiesModele {
 public:
  // A build's entry: the counts of n seeds, seed k's at size i in
  // comptes[k * T + i] and reels[k * T + i], T sizes.
  using Corps = void (*)(VoiesModele& v, const std::uint32_t* graines,
                         std::size_t n, const std::vector<int>& tailles,
                         int* comptes, int* reels);

  static constexpr int SOUPLES_VOIES_MAX = 4;
  static constexpr std::size_t TAILLES_VOIES_MAX = 4;
  static constexpr int TYPES_VOIES_MAX = 64;  // types times kinds
  static constexpr int LARGEUR_MAX = 16;      // lanes a build may have

  // Past one hard value and one accepted value, the types that individual
  // 0's table may reach, listed in each lane; 0 where a type's word would
  // not fit in 32 bits.
  static int types(const favoris_modele::Reglages& r);

  // Whether the lanes decide the model r at that many sizes at once.
  static bool couvrent(const favoris_modele::Reglages& r, std::size_t tailles) {
    const bool ensembles = r.durs > 1 && r.acceptees > 1;
    return r.souples <= SOUPLES_VOIES_MAX && tailles <= TAILLES_VOIES_MAX &&
           (!ensembles ||
            (types(r) > 0 && types(r) << r.souples <= TYPES_VOIES_MAX));
  }

  // REQUIRES: favoris_modele::valides(r) and couvrent(r, 1); an entry of
  // a build that this CPU runs.
  VoiesModele(const favoris_modele::Reglages& r, Corps corps);

  // REQUIRES: couvrent(r, tailles.size()); each size from 1 to the
  // population, ascending.
  void decider(const std::uint32_t* graines, std::size_t n,
               const std::vector<int>& tailles, int* comptes, int* reels) {
    corps_(*this, graines, n, tailles, comptes, reels);
  }

  // What the entries read and write.
  int individus() const { return r_.individus; }
  int souples() const { return r_.souples; }
  int durs() const { return r_.durs; }
  int acceptees() const { return r_.acceptees; }
  const Sauts& souple(int i) const { return souples_[indice(i)]; }
  const Sauts& sens(int i) const { return sens_[indice(i)]; }
  // Past H = 1: the hard value's row and each accepted value's.
  const Sauts& dur() const { return dur_; }
  const Sauts& acceptee(int i) const { return acceptees_[indice(i)]; }
  // Past one accepted value, the sets of offsets from individual 0's hard
  // value, modulo H, that a listed type's set holds besides it: each as
  // bit o for offset o, every set of fewer than min(P, H) of 1 to H - 1.
  const std::vector<std::uint32_t>& decalages() const { return decalages_; }
  // Room for a word of every lane for each candidate, the candidates even
  // in number, aligned for any build's vectors.
  std::uint32_t* cles() { return aligne(cles_); }
  std::uint32_t* genres() { return aligne(genres_); }
  // The same for 16 bits of each key, the candidates a multiple of four.
  std::int16_t* hauts() {
    return reinterpret_cast<std::int16_t*>(aligne(hauts_));
  }

 private:
  static std::size_t indice(int i) { return static_cast<std::size_t>(i); }
  static std::uint32_t* aligne(std::vector<std::uint32_t>& v);
  // What decalages() gives for r. REQUIRES: r.durs <= 5, as where
  // types() > 0.
  static std::vector<std::uint32_t> liste_decalages(
      const favoris_modele::Reglages& r);

  favoris_modele::Reglages r_;
  Corps corps_;
  std::vector<Sauts> souples_, sens_;  // K rows each
  Sauts dur_;
  std::vector<Sauts> acceptees_;
  std::vector<std::uint32_t> decalages_;
  std::vector<std::uint32_t> cles_, genres_, hauts_;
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
