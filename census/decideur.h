// What a census asks of a decider: each seed's count at the table sizes
// asked, tallied, listed or checked against a second computation. Two
// deciders stand behind it, favoris's own kernels (noyaux/) and the
// model's decision (decision_modele/), each in the builds of registre.h; the
// census's driver (recensement.h) spreads either over threads alike.
#ifndef FAVORIS_CENSUS_DECIDEUR_H_
#define FAVORIS_CENSUS_DECIDEUR_H_

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "census/graines.h"
#include "commun/distribution.h"

namespace favoris_census {

// Seeds by count, for some table sizes.
struct Decompte {
  std::vector<int> tailles;  // ascending, without repeats
  std::vector<favoris_commun::Distribution> cases;  // by size, by count

  explicit Decompte(std::vector<int> t) : tailles(std::move(t)) {
    cases.reserve(tailles.size());
    for (const int f : tailles)
      cases.emplace_back(static_cast<std::size_t>(f) + 1, 0);
  }
  void ajouter(const Decompte& autre) {
    for (std::size_t i = 0; i < cases.size(); i++)
      for (std::size_t c = 0; c < cases[i].size(); c++)
        cases[i][c] += autre.cases[i][c];
  }
};

// Where a decider and its check part: one seed's count at one size, or,
// when every seed agrees, the tally of one count at one size.
struct Ecart {
  std::uint64_t indice = 0;  // the seed's place among the census's seeds
  bool au_decompte = false;  // the tally, not one seed
  std::uint32_t graine = 0;
  int taille = 0;
  int compte = 0;                         // the count whose tally differs
  std::uint64_t rapide = 0, verifie = 0;  // the decider's, the check's
  std::string chemin;  // the decider's path that gave it, " (sorting...)"
};

// What one thread of a census keeps: made by that thread, used by it
// alone. Each call takes the n seeds of graines from index debut on.
class Fil {
 public:
  virtual ~Fil() = default;
  // Tallies them, at the sizes the thread was made for.
  virtual void recenser(const Graines& g, std::uint64_t debut,
                        std::uint64_t n) = 0;
  // Adds to *trouvees, in the order of their indices, those whose count at
  // the one size the thread was made for is cible.
  virtual void lister(const Graines& g, std::uint64_t debut, std::uint64_t n,
                      int cible, std::vector<std::uint32_t>* trouvees) = 0;
  // Holds them against the check; at the first that differs, describes it
  // in *e and returns true.
  virtual bool verifier(const Graines& g, std::uint64_t debut, std::uint64_t n,
                        Ecart* e) = 0;
  // Adds its tally to *d, which has its sizes.
  virtual void verser(Decompte* d) const = 0;
};

class Decideur {
 public:
  virtual ~Decideur() = default;
  // Names it in a check's report: "the avx512 kernel".
  virtual std::string nom() const = 0;
  // What a check holds it to: "the check", "the whole run".
  virtual std::string reference() const = 0;
  // What a check that finds no difference says of it at the sizes
  // tailles.
  virtual std::string accord(const std::vector<int>& tailles) const = 0;
  // Seeds a thread takes at a time: a few milliseconds' work at most, so
  // that Ctrl-C is prompt; fewer for a check.
  virtual std::uint64_t morceau(bool verification) const = 0;
  // A thread's storage for the sizes tailles (ascending, each within the
  // model's population).
  virtual std::unique_ptr<Fil> fil(const std::vector<int>& tailles) const = 0;
  // Once every seed of a check agrees, the tallies that the threads it
  // made since the last call kept along the way, against one another; at
  // the first that differs, describes it in *e and returns true.
  virtual bool decomptes_different(Ecart* e) const = 0;
};

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_DECIDEUR_H_
