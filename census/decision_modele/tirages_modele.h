// The draws of a population of the model with switches, made by jumps:
// k steps of the generator from a seed are one multiplication and one
// addition (src/random.h), so every draw is worked out from the seed alone,
// independent of the others, in rows that the compiler vectorizes: for
// each soft characteristic every individual's draw, in blocks of PAS
// individuals whose states each follow from the block before by one jump
// (and, for the plain path, a row of terms in double), then a row of hard
// values and one for each accepted draw. An individual's directions are
// drawn alone, when asked for.
// Inline, so that each instruction set's build of the decision compiles
// the rows for itself.
#ifndef FAVORIS_CENSUS_DECISION_MODELE_TIRAGES_MODELE_H_
#define FAVORIS_CENSUS_DECISION_MODELE_TIRAGES_MODELE_H_

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "modele/modele.h"
#include "src/random.h"

namespace favoris_census {

// A row of jumps, one draw of each individual: its draw b is
// tirage(a[b] x seed + c[b]).
struct Sauts {
  std::vector<std::uint32_t> a, c;
  std::uint32_t etat(std::size_t b, std::uint32_t graine) const {
    return a[b] * graine + c[b];
  }
};

// The rows of every place of favoris_modele::disposition(r), in its order.
inline std::vector<Sauts> sauts_par_place(const favoris_modele::Reglages& r) {
  const favoris_modele::Disposition d = favoris_modele::disposition(r);
  std::vector<Sauts> rangs(static_cast<std::size_t>(d.par_individu));
  favoris::msvcrt::Marche m;  // one step for every draw, in order
  for (int b = 0; b < r.individus; b++) {
    for (Sauts& x : rangs) {
      m.avancer();
      x.a.push_back(m.a());
      x.c.push_back(m.c());
    }
  }
  return rangs;
}

class TiragesModele {
 public:
  // REQUIRES: favoris_modele::valides(r); r.favoris plays no part.
  // en_doubles: the rows of terms in double (termes) as well.
  explicit TiragesModele(const favoris_modele::Reglages& r,
                         bool en_doubles = true);

  // Every draw of graine: the terms, the hard values and the accepted
  // draws; the directions and single terms when asked for (sens, terme).
  void tirer(std::uint32_t graine);

  // Rows of terms are padded with 0 to a multiple of PAS, a block: pas()
  // a row.
  static constexpr std::size_t PAS = 64;
  std::size_t pas() const { return pas_; }
  // Every individual's 2 (x - 0.5), exact in double, for its soft value x
  // of characteristic i, then 0s to pas(). REQUIRES: en_doubles.
  const double* termes(int i) const {
    return &termes_[static_cast<std::size_t>(i) * pas_];
  }
  // The same term of individual b alone, drawn here.
  double terme(int i, std::size_t b) const {
    const Sauts& s = souples_[static_cast<std::size_t>(i)];
    const auto tirage =
        static_cast<int>(favoris::msvcrt::tirage(s.a[b] * graine_ + s.c[b]));
    return 2.0 * (static_cast<double>(favoris_modele::souple(tirage)) - 0.5);
  }
  // Every individual's draw of characteristic i less MILIEU: MILIEU times
  // the term that the exact quotient of the draw would give,
  // 2 x draw / TIRAGE_MAX - 1. Halves of integers below 2^15, so that sums
  // of up to 16 of them, in any order, are exact in float. In blocks of
  // PAS individuals, each block its K rows one after the other, so that
  // one pointer and constant offsets reach a block's every term; 0s past
  // the population.
  static constexpr float MILIEU = favoris::TIRAGE_MAX / 2.0f;
  const float* bloc(std::size_t p) const {
    return &centres_[p * souples_.size() * PAS];
  }
  float centre(int i, std::size_t b) const {
    return bloc(b / PAS)[static_cast<std::size_t>(i) * PAS + b % PAS];
  }
  // Every individual's hard value; 0 at H = 1.
  const int* durs() const { return durs_.data(); }
  // Every individual's accepted draw j, repeats kept; none at H = 1.
  int acceptees() const { return static_cast<int>(acceptees_.size()); }
  const int* valeurs(int j) const { return &valeurs_[indice(j, 0)]; }
  // a's directions, bit i for characteristic i: 1 likes high values.
  // Drawn here, not in rows: only individual 0 and its chosen are asked.
  std::uint32_t sens(int a) const {
    const auto b = static_cast<std::size_t>(a);
    std::uint32_t s = 0;
    for (std::size_t i = 0; i < sens_.size(); i++)
      s |= (favoris::msvcrt::tirage(sens_[i].etat(b, graine_)) & 1u) << i;
    return s;
  }

 private:
  std::size_t indice(int rangee, int b) const {
    return static_cast<std::size_t>(rangee) * n_ + static_cast<std::size_t>(b);
  }

  std::size_t n_, pas_;
  std::vector<Sauts> souples_, sens_, acceptees_;  // K, K and P rows
  struct {
    std::uint32_t a, c;
  } bloc_suivant_;              // a state PAS individuals on: a x state + c
  Sauts dur_;                   // at H > 1
  std::vector<int> modulo_;     // every draw modulo H
  std::vector<double> termes_;  // K x pas_
  std::vector<float> centres_;  // blocks of K x PAS
  std::vector<int> durs_;       // N
  std::vector<int> valeurs_;    // P x N
  std::uint32_t graine_ = 0;    // the seed drawn
};

inline TiragesModele::TiragesModele(const favoris_modele::Reglages& r,
                                    bool en_doubles)
    : n_(static_cast<std::size_t>(r.individus)),
      pas_((n_ + PAS - 1) / PAS * PAS),
      souples_(static_cast<std::size_t>(r.souples)),
      sens_(static_cast<std::size_t>(r.souples)),
      acceptees_(r.durs > 1 ? static_cast<std::size_t>(r.acceptees) : 0),
      modulo_(static_cast<std::size_t>(favoris::TIRAGE_MAX) + 1),
      termes_(en_doubles ? souples_.size() * pas_ : 0),
      centres_(pas_ * souples_.size()),
      durs_(n_, 0),
      valeurs_(acceptees_.size() * n_) {
  const favoris_modele::Disposition d = favoris_modele::disposition(r);
  std::vector<Sauts> rangs = sauts_par_place(r);
  const auto rang = [&](int place) {
    return std::move(rangs[static_cast<std::size_t>(place)]);
  };
  if (r.durs > 1) dur_ = rang(d.dur);
  for (int i = 0; i < r.souples; i++) {
    souples_[static_cast<std::size_t>(i)] = rang(d.souples + i);
    sens_[static_cast<std::size_t>(i)] = rang(d.sens + i);
  }
  for (std::size_t j = 0; j < acceptees_.size(); j++)
    acceptees_[j] = rang(d.acceptees + static_cast<int>(j));
  for (std::size_t v = 0; v < modulo_.size(); v++)
    modulo_[v] = static_cast<int>(v) % r.durs;
  favoris::msvcrt::Marche m;
  for (std::size_t k = 0; k < PAS * static_cast<std::size_t>(d.par_individu);
       k++)
    m.avancer();
  bloc_suivant_ = {m.a(), m.c()};
}

inline void TiragesModele::tirer(std::uint32_t graine) {
  graine_ = graine;
  for (std::size_t i = 0; i < souples_.size(); i++) {
    const std::uint32_t* a = souples_[i].a.data();
    const std::uint32_t* c = souples_[i].c.data();
    const auto tirage = [&](std::size_t b) {
      return static_cast<int>(favoris::msvcrt::tirage(a[b] * graine + c[b]));
    };
    // A block's states from the block before, by the jump of PAS
    // individuals: the rows of jumps are read for the first block alone.
    std::array<std::uint32_t, PAS> etats{};
    for (std::size_t b = 0; b < std::min(n_, PAS); b++)
      etats[b] = a[b] * graine + c[b];
    float* m = &centres_[i * PAS];
    for (std::size_t debut = 0; debut < n_; debut += PAS) {
      const std::size_t fin = std::min(n_ - debut, PAS);
      for (std::size_t b = 0; b < fin; b++)
        m[b] = static_cast<float>(favoris::msvcrt::tirage(etats[b])) - MILIEU;
      for (std::size_t b = 0; b < PAS; b++)
        etats[b] = etats[b] * bloc_suivant_.a + bloc_suivant_.c;
      m += souples_.size() * PAS;
    }
    if (termes_.empty()) continue;
    double* t = &termes_[i * pas_];
    for (std::size_t b = 0; b < n_; b++)
      t[b] =
          2.0 * (static_cast<double>(favoris_modele::souple(tirage(b))) - 0.5);
  }
  if (dur_.a.empty()) return;  // H = 1
  for (std::size_t b = 0; b < n_; b++)
    durs_[b] = modulo_[favoris::msvcrt::tirage(dur_.etat(b, graine))];
  for (std::size_t j = 0; j < acceptees_.size(); j++)
    for (std::size_t b = 0; b < n_; b++)
      valeurs_[j * n_ + b] =
          modulo_[favoris::msvcrt::tirage(acceptees_[j].etat(b, graine))];
}

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_DECISION_MODELE_TIRAGES_MODELE_H_
