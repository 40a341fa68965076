// What favoris-census is asked to do, from its options checked strictly:
// the model's switches for a report; for a census the seeds, every
// combination of the switches with its table sizes, the count tallied, and
// whether it is favoris's own census, which its kernels decide (and whose
// CSV, over every population, is the three-column form).
#ifndef FAVORIS_CENSUS_DEMANDE_H_
#define FAVORIS_CENSUS_DEMANDE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "census/graines.h"
#include "census/options.h"
#include "commun/recensement_csv.h"
#include "modele/modele.h"

namespace favoris_census {

// Reads the switches into *r. Returns "" when each is in its range and the
// table no larger than the population, else the message of bad usage,
// which names the option and its range.
std::string lire_reglages(const TextesReglages& textes,
                          favoris_modele::Reglages* r);

// One census of a command that sweeps the switches: the model, and the
// table sizes asked of it.
struct Combinaison {
  favoris_modele::Reglages reglages;  // its favoris is the largest size
  std::vector<int> tailles;           // ascending
};

// Every combination of the switches' values, each switch one value, a list
// or a range as lire_valeurs reads them, in the order of the switches (the
// population outermost, the last fastest), walked one at a time and never
// listed whole. Sizes are --favourites's for each, 30 or the population
// when smaller if absent, 1 to the population for "all".
struct Balayage {
  std::vector<std::vector<int>> valeurs;  // by switch, ascending
  std::optional<std::string> favourites;

  std::uint64_t nombre() const;
  // REQUIRES: k < nombre().
  Combinaison combinaison(std::uint64_t k) const;
  // The sizes asked of a population, as text: --favourites's, or its own.
  std::string texte_des_tailles(int individus) const;

 private:
  std::vector<int> tailles(int individus) const;
};

// Reads the switches' values into *b. Returns "" when every value is in
// its range and no size above its population, else the message of bad
// usage, which names the option and its range.
std::string lire_balayage(const TextesReglages& textes, Balayage* b);

struct Demande {
  Graines graines;
  Balayage balayage;
  favoris_commun::Mesure mesure = favoris_commun::Mesure::imprimee;
  int cible = 0;  // --list's count
  int fils = 1;   // threads
  // favoris's own: one combination at the defaults, the printed count,
  // every seed of the range.
  bool de_favoris = true;
  favoris_commun::Forme forme() const;
  // The first combination, the one of --list and --check.
  Combinaison premiere() const { return balayage.combinaison(0); }
};

// Checks the options' values into *d, each number read alike: decimal
// digits alone. Returns "" when they hold, else the
// message of bad usage.
std::string lire_demande(const Options& o, Demande* d);

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_DEMANDE_H_
