/*
 * Asks the operating system afresh on each call, keeping no state; a processor count it can't get
 * from the affinity falls back to the hardware's.
 */
#include "census/machine.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <io.h>
#include <windows.h>
#else
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace favoris_census {

#if defined(_WIN32)

bool erreur_est_un_terminal() { return _isatty(_fileno(stderr)) != 0; }

bool memoire_virtuelle_limitee() { return false; }

int processeurs_permis() {
  DWORD_PTR processus = 0, systeme = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &processus, &systeme)) {
    int n = 0;
    // Each pass clears the lowest set bit: 1011 becomes 1010, 1000, then 0, so n is 3.
    for (; processus != 0; processus &= processus - 1) n++;
    if (n > 0) return n;
  }
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

#else

bool erreur_est_un_terminal() { return isatty(STDERR_FILENO) != 0; }

bool memoire_virtuelle_limitee() {
  struct rlimit limite {};
  // The soft limit is the one enforced; a failed query counts as no limit.
  return getrlimit(RLIMIT_AS, &limite) == 0 && limite.rlim_cur != RLIM_INFINITY;
}

int processeurs_permis() {
#if defined(__linux__)
  cpu_set_t permis;
  // Fails where the kernel's mask is larger than cpu_set_t, leaving the answer to the fallback.
  if (sched_getaffinity(0, sizeof permis, &permis) == 0) {
    const int n = CPU_COUNT(&permis);
    if (n > 0) return n;
  }
#endif
  // hardware_concurrency returns 0 when it can't tell, hence the floor of 1.
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

#endif

}  // namespace favoris_census
