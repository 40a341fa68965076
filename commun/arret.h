// Stopping on Ctrl-C, SIGTERM and SIGHUP as the shell would, but cleanly:
// a flag that the programs look at between steps, then one line and the
// shell's status for the signal, with no file left half made.
#ifndef FAVORIS_COMMUN_ARRET_H_
#define FAVORIS_COMMUN_ARRET_H_

#include <atomic>

namespace favoris_commun {

// From now on Ctrl-C, SIGTERM and SIGHUP (timeout, a closed terminal,
// Slurm's scancel and time limit) set the flag that this returns instead
// of ending the process. With couper_les_attentes, a read or a write that
// waits on a pipe or a terminal then fails with EINTR rather than waits
// on (where the platform says so), for a program that waits in one call
// and would otherwise see the flag only when its input ends.
const std::atomic<bool>& intercepter_interruption(
    bool couper_les_attentes = false);

// Once the flag is set: says so in one line on standard error, "PROGRAM:"
// and the word for the first of those signals ("interrupted", "terminated",
// "hung up"), and returns the exit status the shell gives it (130, 143,
// 129).
int echec_d_arret(const char* programme);

}  // namespace favoris_commun

#endif  // FAVORIS_COMMUN_ARRET_H_
