/*
 * Draws a population from a seed, scores each ordered pair of compatible individuals and keeps the
 * best F for each in one flat array, a row per individual sorted from lowest score to highest. The
 * draws are complete before the first pair is offered, and the tables no longer change once the
 * constructor ends. The counts and the report only read them.
 */
#include "modele/modele.h"

#include <algorithm>
#include <cstdio>

#include "src/random.h"

namespace favoris_modele {

namespace {

// The generator of Microsoft's C runtime on a state of its own.
class Generateur {
 public:
  explicit Generateur(std::uint32_t graine) : etat_(graine) {}
  int tirer() {
    etat_ = favoris::msvcrt::pas(etat_);
    return static_cast<int>(favoris::msvcrt::tirage(etat_));
  }

 private:
  std::uint32_t etat_;
};

// The cells of an a x b array.
std::size_t cases(int a, int b) {
  // Each factor is widened before the product, so that it is not worked out in int.
  return static_cast<std::size_t>(a) * static_cast<std::size_t>(b);
}

}  // namespace

// The loop relies on valeurs() listing the switches in the order of INTERRUPTEURS. F is not among
// them, so it is tested apart, against N.
bool valides(const Reglages& r) {
  const favoris_commun::Valeurs v = r.valeurs();
  for (std::size_t i = 0; i < v.size(); i++)
    if (v[i] < favoris_commun::INTERRUPTEURS[i].min ||
        v[i] > favoris_commun::INTERRUPTEURS[i].max)
      return false;
  return r.favoris >= 1 && r.favoris <= r.individus;
}

// With K = 2, H = 3 and P = 2 the places are 0 for dur, 1 for souples, 3 for acceptees and 5 for
// sens, 7 draws in all; at H = 1 they are souples 0 and sens 2, 4 draws in all.
Disposition disposition(const Reglages& r) {
  const bool durs = r.durs > 1;
  Disposition d{};
  d.dur = durs ? 0 : -1;
  d.souples = durs ? 1 : 0;
  d.acceptees = durs ? d.souples + r.souples : -1;
  d.sens = durs ? d.acceptees + r.acceptees : d.souples + r.souples;
  d.par_individu = d.sens + r.souples;
  return d;
}

void Individus::tirer(const Reglages& r, std::uint32_t graine) {
  const int n = r.individus;
  n_ = n;
  k_ = r.souples;
  h_ = r.durs;
  p_ = r.acceptees;
  const Disposition d = disposition(r);
  tirages_.resize(static_cast<std::size_t>(d.par_individu));
  // Zeroed on every call, unlike the arrays that are always overwritten: at H = 1 the loop below
  // leaves these alone, and values of an earlier seed would remain.
  durs_.assign(static_cast<std::size_t>(n), 0);
  souples_.resize(cases(n, k_));
  acceptees_.assign(cases(n, p_), 0);
  sens_.resize(cases(n, k_));
  Generateur g(graine);
  const auto tirage = [&](int place, int i) {
    return tirages_[static_cast<std::size_t>(place) +
                    static_cast<std::size_t>(i)];
  };
  for (int a = 0; a < n; a++) {
    // All of an individual's draws are made at once, in generator order, before any is read; the
    // reads below may then come in any order.
    for (int& t : tirages_) t = g.tirer();
    for (int i = 0; i < k_; i++) {
      souples_[indice(a, i)] = favoris_modele::souple(tirage(d.souples, i));
      sens_[indice(a, i)] = tirage(d.sens, i) % 2;
    }
    // Must come before the reads below, whose places are -1 at H = 1.
    if (h_ == 1) continue;
    durs_[static_cast<std::size_t>(a)] = tirage(d.dur, 0) % h_;
    for (int i = 0; i < p_; i++)
      acceptees_[indice_acceptees(a) + static_cast<std::size_t>(i)] =
          tirage(d.acceptees, i) % h_;
  }
}

Population::Population(const Reglages& r, std::uint32_t graine)
    : r_(r), tables_(cases(r.individus, r.favoris), Entree{0, 0.0f}) {
  individus_.tirer(r, graine);
  for (int a = 0; a < r.individus; a++)
    for (int b = 0; b < r.individus; b++)
      if (individus_.compatible(a, b)) offrir(a, b, individus_.score(a, b));
}

// Takes b only above the lowest score; every entry below b's score moves
// down one place, so among equal scores the one offered first stays higher.
void Population::offrir(int a, int b, float s) {
  // Scores 0.2, 0.5, 0.7 offered 0.6: 0.5 moves to place 0, the loop stops at 0.7, and 0.6 goes to
  // place 1; 0.2 is gone.
  Entree* t = &tables_[index(a, 0)];
  if (!(s > t[0].score)) return;
  int k = 0;
  for (; k < r_.favoris - 1 && s > t[k + 1].score; k++) t[k] = t[k + 1];
  t[k] = {b, s};
}

bool Population::tient(int a, int id) const {
  const Entree* t = table(a);
  return std::any_of(t, t + r_.favoris,
                     [id](const Entree& e) { return e.num == id; });
}

int Population::reciproques(int a) const {
  const Entree* t = table(a);
  return static_cast<int>(std::count_if(
      t, t + r_.favoris, [&](const Entree& e) { return tient(e.num, a); }));
}

int Population::reciproques_reelles(int a) const {
  const Entree* t = table(a);
  return static_cast<int>(
      std::count_if(t, t + r_.favoris, [&](const Entree& e) {
        // A placeholder names individual 0, so without this test table 0 would be searched in its
        // stead.
        if (!(e.score > 0.0f)) return false;
        const Entree* u = table(e.num);
        return std::any_of(u, u + r_.favoris, [a](const Entree& v) {
          return v.num == a && v.score > 0.0f;
        });
      }));
}

// A line feed, then a line for each position; favoris writes the degree
// sign as the one byte 0xB0.
void Population::imprimer(int a, std::string* texte) const {
  // Room for the longest line: 17 fixed characters, two ints of up to 11 each and a score of 8
  // make 47, and the final zero 48.
  char ligne[64];
  *texte += '\n';
  const Entree* t = table(a);
  for (int p = 0; p < r_.favoris; p++) {
    const int n =
        std::snprintf(ligne, sizeof ligne, "favori n\xB0 %d, %d : %f \n", p,
                      t[p].num, static_cast<double>(t[p].score));
    texte->append(ligne, static_cast<std::size_t>(n));
  }
}

std::string Population::rapport() const {
  std::string texte;
  for (int a = 0; a < r_.individus; a++) {
    imprimer(a, &texte);
    texte += std::to_string(a) + " a ";
  }
  // Individual 0's favourites follow from lowest score to highest; a placeholder among them prints
  // table 0 again.
  const Entree* t = table(0);
  for (int p = 0; p < r_.favoris; p++) imprimer(t[p].num, &texte);
  texte += "\n\n" + std::to_string(reciproques(0)) + "\n";
  return texte;
}

}  // namespace favoris_modele
