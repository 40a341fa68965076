// What the census needs of its machine: whether standard error is a
// terminal, the processors it may run on, and whether a limit on virtual
// memory stands. The one file that differs between Windows and the rest.
#ifndef FAVORIS_CENSUS_MACHINE_H_
#define FAVORIS_CENSUS_MACHINE_H_

namespace favoris_census {

bool erreur_est_un_terminal();

// The processors this process may run on (its affinity), at least 1.
int processeurs_permis();

// Whether the process runs under a limit on its virtual memory (ulimit -v),
// which every thread's stack and allocator reserve from.
bool memoire_virtuelle_limitee();

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_MACHINE_H_
