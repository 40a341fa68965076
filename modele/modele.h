// The model of favoris with its switches turned at run time: a population
// of N individuals, tables of F favourites, K soft characteristics, H hard
// values of which each individual draws P to accept. At N = 100, F = 30,
// K = 1, H = 1 and P = 1 it is favoris's own run, draw for draw and byte
// for byte.
//
// Each individual, in identifier order, draws its hard value (one draw
// modulo H), its K soft values (a draw divided by 32767 each), its P
// accepted values (one draw modulo H each, repeats allowed, so that it
// accepts the distinct ones among them) and its K preference directions
// (one draw modulo 2 each); at H = 1 the hard draws are not made and every
// hard value is 0. Two individuals are compatible when each accepts the
// other's hard value. a scores b by summing, in single precision after each
// addition, 2 (x - 0.5) for each soft value x of b that a likes high and
// 2 (0.5 - x) for each it likes low, then mapping the sum onto [0, 1] as
// sum / (2K) + 0.5, worked out in double precision and rounded to single.
// Every table starts with F placeholders (identifier 0, score 0.0) and
// takes a candidate only above its lowest score; candidates are offered in
// identifier order, each individual to itself too.
#ifndef FAVORIS_MODELE_MODELE_H_
#define FAVORIS_MODELE_MODELE_H_

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "commun/interrupteurs.h"
#include "src/random.h"

namespace favoris_modele {

// The switches; their ranges and defaults are commun/interrupteurs.h's.
struct Reglages {
  int individus =
      favoris_commun::INTERRUPTEURS[favoris_commun::POPULATION].defaut;
  int favoris = favoris_commun::FAVORIS_DEFAUT;  // F, 1 to N
  int souples = favoris_commun::INTERRUPTEURS[favoris_commun::SOUPLES].defaut;
  int durs = favoris_commun::INTERRUPTEURS[favoris_commun::DURS].defaut;
  int acceptees =
      favoris_commun::INTERRUPTEURS[favoris_commun::ACCEPTEES].defaut;

  favoris_commun::Valeurs valeurs() const {
    return {individus, souples, durs, acceptees};
  }
};
constexpr int INDIVIDUS_MAX =
    favoris_commun::INTERRUPTEURS[favoris_commun::POPULATION].max;
constexpr int SOUPLES_MAX =
    favoris_commun::INTERRUPTEURS[favoris_commun::SOUPLES].max;
constexpr int DURS_MAX =
    favoris_commun::INTERRUPTEURS[favoris_commun::DURS].max;
constexpr int ACCEPTEES_MAX =
    favoris_commun::INTERRUPTEURS[favoris_commun::ACCEPTEES].max;

// The model of the switches v, with tables of favoris.
inline Reglages reglages(const favoris_commun::Valeurs& v, int favoris) {
  return Reglages{v[favoris_commun::POPULATION], favoris,
                  v[favoris_commun::SOUPLES], v[favoris_commun::DURS],
                  v[favoris_commun::ACCEPTEES]};
}

// Whether every switch is in its range and F <= N.
bool valides(const Reglages& r);

// Where each of an individual's draws falls: individual a makes the
// generator's draws a x par_individu + 1 to (a + 1) x par_individu, and
// each field below is the place of one, or of the first of several,
// counted from 0 within those.
struct Disposition {
  int par_individu;
  int dur;        // its hard value; -1 at H = 1, where nothing is drawn
  int souples;    // its K soft values
  int acceptees;  // its P accepted values; -1 at H = 1
  int sens;       // its K preference directions
};
Disposition disposition(const Reglages& r);

// A soft value from its draw, as favoris's rgen: both operands are exact
// in float, and the division rounds once.
inline float souple(int tirage) {
  return static_cast<float>(tirage) / static_cast<float>(favoris::TIRAGE_MAX);
}

struct Entree {
  int num;      // the individual's identifier; 0 for a placeholder
  float score;  // above 0.0 for every real entry, 0.0 for a placeholder
};

// What every individual of a population drew, from a seed, with the
// generator of Microsoft's C runtime on a state of its own; its storage is
// kept from one seed to the next.
class Individus {
 public:
  // REQUIRES: valides(r); r.favoris plays no part.
  void tirer(const Reglages& r, std::uint32_t graine);

  // a's hard value, its soft value i and its direction for characteristic
  // i, and whether it accepts the hard value v.
  int dur(int a) const { return durs_[static_cast<std::size_t>(a)]; }
  float souple(int a, int i) const { return souples_[indice(a, i)]; }
  int sens(int a, int i) const { return sens_[indice(a, i)]; }
  // a's P accepted values as drawn, repeats kept.
  const int* acceptees(int a) const { return &acceptees_[indice_acceptees(a)]; }
  bool accepte(int a, int v) const {
    const int* debut = acceptees(a);
    return std::find(debut, debut + p_, v) != debut + p_;
  }

  bool compatible(int a, int b) const {
    return h_ == 1 || (accepte(a, dur(b)) && accepte(b, dur(a)));
  }
  // The score that a gives b. Its running sum is kept in float: that
  // rounding is part of the score.
  float score(int a, int b) const {
    float somme = 0.0f;
    for (int i = 0; i < k_; i++) {
      const double x = souple(b, i);
      somme =
          static_cast<float>(somme + 2.0 * (x - 0.5) * (2 * sens(a, i) - 1));
    }
    return static_cast<float>(static_cast<double>(somme) / (2.0 * k_) + 0.5);
  }

 private:
  std::size_t indice_acceptees(int a) const {
    return static_cast<std::size_t>(a) * static_cast<std::size_t>(p_);
  }
  // Characteristic by characteristic, so that a row is every individual's.
  std::size_t indice(int a, int i) const {
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(n_) +
           static_cast<std::size_t>(a);
  }

  int n_ = 0, k_ = 1, h_ = 1, p_ = 1;  // individuals, soft, hard, draws
  std::vector<int> tirages_;           // one individual's draws
  std::vector<int> durs_;              // N hard values
  std::vector<float> souples_;         // K x N soft values
  std::vector<int> acceptees_;         // N x P accepted values, repeats kept
  std::vector<int> sens_;              // K x N: 1 likes high values, 0 low
};

// One population with every table filled. Safe to use from several
// threads, one population each.
class Population {
 public:
  // REQUIRES: valides(r).
  Population(const Reglages& r, std::uint32_t graine);

  const Reglages& reglages() const { return r_; }
  const Individus& individus() const { return individus_; }

  // a's table, F entries from the lowest score to the highest.
  const Entree* table(int a) const { return &tables_[index(a, 0)]; }
  // Whether a's table holds identifier id, placeholders included.
  bool tient(int a, int id) const;

  // What favoris prints last: over the positions of a's table, how many of
  // the individuals found there hold a in their own table; a placeholder
  // counts as individual 0, and its own table holds it when a is 0.
  int reciproques(int a) const;
  // The count with placeholders left out: how many of a's real favourites
  // hold a as a real entry of their own table.
  int reciproques_reelles(int a) const;

  // The report of the run: every table, each followed by "I a ", then the
  // tables of individual 0's favourites, then the count.
  std::string rapport() const;

 private:
  std::size_t index(int a, int k) const {
    return static_cast<std::size_t>(a) * static_cast<std::size_t>(r_.favoris) +
           static_cast<std::size_t>(k);
  }
  void offrir(int a, int b, float s);
  void imprimer(int a, std::string* texte) const;

  Reglages r_;
  Individus individus_;
  std::vector<Entree> tables_;  // N x F
};

}  // namespace favoris_modele

#endif  // FAVORIS_MODELE_MODELE_H_
