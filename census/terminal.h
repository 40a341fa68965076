// What the census needs of its platform: whether standard error is a
// terminal, how it stops, the processors it may run on, and a progress line.
#ifndef FAVORIS_CENSUS_TERMINAL_H_
#define FAVORIS_CENSUS_TERMINAL_H_

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>

#include "commun/arret.h"

namespace favoris_census {

bool erreur_est_un_terminal();

// Stopping on a signal is commun/arret.h's, which favoris-plot shares.
using favoris_commun::intercepter_interruption;
// echec_d_arret() for favoris-census.
inline int echec_d_arret() {
  return favoris_commun::echec_d_arret("favoris-census");
}

// The processors this process may run on (its affinity), at least 1.
int processeurs_permis();

// Whether the process runs under a limit on its virtual memory (ulimit -v),
// which every thread's stack and allocator reserve from.
bool memoire_virtuelle_limitee();

// One line on standard error, rewritten in place: share done, populations
// a second, time elapsed and left. effacer() leaves the line blank.
class Progression {
 public:
  explicit Progression(std::uint64_t total);
  void montrer(std::uint64_t faites);
  void effacer();
  // What the line says once faites are done: " 42.0%  3.1 M
  // populations/s  0:12 elapsed  0:16 left".
  std::string ligne(std::uint64_t faites) const;
  // The same, padded with blanks over the longer line written before it,
  // to write after a carriage return.
  std::string par_dessus(std::uint64_t faites);

 private:
  std::uint64_t total_;
  std::chrono::steady_clock::time_point debut_;
  std::size_t largeur_ = 0;  // of the line shown
};

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_TERMINAL_H_
