// The two counts of one population of the model with switches, at any
// table sizes at once, from much less than the whole run.
//
// Why this is exact. Call an individual's kind its preference directions,
// its hard value and the set of values it accepts. Two individuals of one
// kind give every candidate the same score and are compatible with the
// same candidates, so they fill the same table at any size F:
// - individual 0's table at F holds its compatible candidates that score
//   above 0.0 (the entry rule is strict, and tables start at 0.0), best
//   first and the lower identifier first among equal scores (the first
//   offered stays higher), the first F of them, then placeholders,
//   identifier 0, for the rest when fewer than F score above 0.0;
// - a table holds identifier 0 at F either as a placeholder, when fewer
//   than F of its owner's compatible candidates score above 0.0, or as a
//   real entry, when 0 is compatible with the owner, scores above 0.0 and
//   fewer than F candidates score strictly above it: 0 is offered first,
//   so every candidate of 0's own score ranks below it.
// So each kind that individual 0's table reaches is worked out once, in
// two numbers that serve every F: how many of its compatible candidates
// score above 0.0, and how many score strictly above individual 0. The
// count at F is then, over the first min(F, m) of 0's m candidates, those
// whose kind's table holds 0, plus, for each of the F - m placeholders,
// whether 0's own table holds 0; the count without placeholders is, over
// the same real entries, those whose kind holds 0 as a real entry.
// Individual 0's kind costs N sums, each other kind at most N more;
// there are at most 2^K x H x (accepted sets) kinds, and at most F + 1
// are reached.
//
// How it is fast. The draws are made by jumps, in rows (tirages_modele.h).
// A kind's sums are a row at a time too, and individual 0's best are
// found by a search over the first bits of its kind's sums, not a sort;
// only the handful near the cut are scored and ranked (below). A kind
// other than 0's stops once F_max of its compatible candidates score
// above individual 0, F_max the largest size asked: then
// devant_zero >= F_max >= F rules out a real entry at every F, and since
// 0's score is not below 0.0, au_dessus_de_0 >= devant_zero rules out
// placeholders, so the counts so far give what the whole ones would.
//
// Of a kind, only two comparisons are needed of each candidate, not its
// score: whether it scores above 0.0, and above individual 0; of 0's own,
// also which score most. They are made from A, the exact sum of the
// terms that the draws' exact quotients would give, in units of
// 1 / MILIEU, MILIEU = TIRAGE_MAX / 2: a term is the draw less MILIEU,
// half an integer below 2^15, so that every sum of up to 16 of them is
// exact in float, in any order. The model's sum S rounds each quotient to
// float, within 2^-25, so that each of its terms is within 2^-24 of the
// exact one, and then each step of the sum: through double, exact there
// (the terms are multiples of 2^-37 of at most 1, and so is every sum in
// double, below 2^5), to float, within K 2^-24 of its exact sum (below
// K). So |A / MILIEU - S| <= K 2^-24 + K^2 2^-24 < E = K^2 2^-22, with
// room. The mapping onto [0, 1] (S / 2K + 0.5, rounded to double and to
// float) keeps the order of sums and merges none more than G = K 2^-22
// apart (2^-23 once mapped, where floats in [0, 1] lie at most 2^-24
// apart). Below, A is taken in the model's units, A / MILIEU, as the
// margins are in A's (decision_modele::marges). So a candidate whose A
// exceeds 0's by more than 2E + G scores above individual 0, and one
// whose A falls short of 0's by more than 2E does not; one whose A
// exceeds -K + E + G scores above 0.0. Likewise one whose A exceeds
// another's by more than 2E + G scores above it: of 0's candidates, any
// whose A is more than that below the F_max-th greatest A of the
// compatible is not among the F_max best. Any other is scored as the model
// scores it: some 10^-5 of the sums' spread at most, so seldom. The plain
// path, every kind scored as the model scores it, is kept beside it
// (reference), and the tests hold the two equal.
#ifndef FAVORIS_CENSUS_DECISION_MODELE_DECISION_MODELE_H_
#define FAVORIS_CENSUS_DECISION_MODELE_DECISION_MODELE_H_

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "census/decision_modele/tirages_modele.h"
#include "modele/modele.h"

namespace favoris_census {

// Decides seed after seed, keeping its storage; one a thread.
class DecisionModele {
 public:
  // A build's body: decider_tout compiled whole for one instruction set
  // (constructions_modele.h).
  using Corps = void (*)(DecisionModele& d, std::uint32_t graine,
                         const std::vector<int>& tailles, int* comptes,
                         int* reels);

  // REQUIRES: favoris_modele::valides(r); r.favoris plays no part; an
  // body of a build that this CPU runs. reference: every kind scored as
  // the model scores it, without the comparisons within a margin.
  DecisionModele(const favoris_modele::Reglages& r, Corps corps,
                 bool reference = false);

  // For each size tailles[i]: comptes[i], the count that the run prints
  // last, and reels[i], the count without placeholders, by the build's
  // entry.
  // REQUIRES: each size from 1 to the population, ascending.
  void decider(std::uint32_t graine, const std::vector<int>& tailles,
               int* comptes, int* reels) {
    corps_(*this, graine, tailles, comptes, reels);
  }

  // The same, as the entries run it (decision_modele_corps.h). rangs:
  // whether 0's few best are ranked by counting, side by side in vectors
  // that compare 64-bit words, rather than sorted (the baseline's SSE2
  // has no such comparison; WebAssembly's takes two lanes at a time).
  void decider_tout(std::uint32_t graine, const std::vector<int>& tailles,
                    int* comptes, int* reels, bool rangs);

 private:
  // The values an individual accepts, each once, in ascending order.
  struct Acceptees {
    int n;
    std::array<int, favoris_modele::ACCEPTEES_MAX> valeurs;
    bool operator==(const Acceptees& e) const {
      if (n != e.n) return false;
      // A loop, not std::equal: that calls memcmp, slow on a few words.
      for (int i = 0; i < n; i++)
        if (valeurs[static_cast<std::size_t>(i)] !=
            e.valeurs[static_cast<std::size_t>(i)])
          return false;
      return true;
    }
  };
  // The counts of a kind that holds individual 0 at no size asked may stop
  // short at the largest (noter).
  struct Genre {
    int au_dessus_de_0;  // compatible candidates scoring above 0.0
    int devant_zero;     // compatible candidates scoring above individual 0
    bool zero_possible;  // individual 0 compatible, and above 0.0
  };
  // a's directions, hard value and a digest of its accepted values, in one
  // word; at H = 1 the directions alone tell a kind.
  std::uint64_t empreinte(int a, Acceptees* e) const;
  // The index of a's kind, worked out when first met, its counts stopping
  // short at plafond above individual 0 (noter).
  int genre(int a, int plafond);
  int nouveau(int a, std::uint64_t c, const Acceptees& e, int plafond);
  // Whom the kind may take, into compatibles_.
  void accepter(int dur, const Acceptees& e);
  // The kind's scores into scores_; its counts, which may stop short at
  // plafond above individual 0.
  Genre noter(std::uint32_t sens, int plafond);
  // Its counts alone, the same, from sums in float within a margin.
  Genre comparer(std::uint32_t sens, int plafond);
  // The score that the kind gives b, as the model works it out.
  float score(std::uint32_t sens, std::size_t b) const;
  static constexpr std::size_t PAQUET = 64;     // candidates scored at a time
  static constexpr std::size_t RANGS_MAX = 64;  // the most ranked, not sorted
  // The f best of individual 0's candidates into choisis_: from their
  // scores in mots_, in no order; or from their sums in sommes_, best
  // first, scoring a handful.
  void retenir(std::size_t f);
  void retenir_par_sommes(std::uint32_t sens, std::size_t f, bool rangs);
  void compter(const std::vector<int>& tailles, std::size_t m, int de_zero,
               int* comptes, int* reels) const;

  favoris_modele::Reglages r_;
  Corps corps_;
  bool reference_;
  TiragesModele tirages_;
  // N, then to the rows' padded width: the scores that one kind gives, and
  // whom it may take (none past N).
  std::vector<float> scores_;
  std::vector<float> sommes_;  // as many: the sums in float (comparer)
  std::vector<std::int32_t> compatibles_;
  std::vector<std::int32_t> accepte_;  // N: whose value that kind accepts
  // N, then 0s to a multiple of 32: the bits of 0's score, 0 if none.
  std::vector<std::uint32_t> mots_;
  std::vector<std::int16_t> hauts_;  // as many: their top 15 bits
  std::size_t m_ = 0;                // how many are not 0
  // b's score's bits then the complement of its identifier, so that the
  // greater word is the one ranked first.
  std::uint64_t mot(std::size_t b) const {
    return static_cast<std::uint64_t>(mots_[b]) << 32 | (0xFFFFFFFFu - b);
  }
  // The identifier that a word ends in.
  static std::uint32_t identifiant(std::uint64_t mot) {
    return 0xFFFFFFFFu - static_cast<std::uint32_t>(mot);
  }
  std::vector<std::uint32_t> choisis_;     // the chosen, in order where asked
  std::vector<std::uint32_t> egaux_;       // those at the f-th best's hauts
  std::vector<std::uint64_t> ordre_;       // the chosen's words, ranked
  std::vector<int> genres_candidats_;      // the kind of each of the chosen
  std::vector<std::uint64_t> empreintes_;  // each kind's word
  std::vector<Acceptees> ensembles_;       // each kind's accepted values
  std::vector<Genre> genres_;
  // At H = 1, the index of each kind by its directions, -1 if not met.
  std::vector<std::int16_t> par_sens_;
};

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_DECISION_MODELE_DECISION_MODELE_H_
