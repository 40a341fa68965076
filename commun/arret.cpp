/*
 * Turns stop signals into a flag that callers poll, then into one line on standard error and an
 * exit status. The handler touches nothing but two lock-free atomics. It stores the signal's
 * number before the flag, so whoever sees the flag set also finds the number.
 */
#include "commun/arret.h"

#include <signal.h>

#include <csignal>

#include "commun/echec.h"

namespace favoris_commun {

namespace {

std::atomic<bool> interrompu{false};
std::atomic<int> signal_recu{0};
static_assert(std::atomic<bool>::is_always_lock_free &&
                  std::atomic<int>::is_always_lock_free,
              "the flags are set from a signal handler");

extern "C" void sur_interruption(int s) {
  int aucun = 0;
  // The exchange succeeds only while signal_recu is still 0, so a later signal cannot replace the
  // reported one.
  signal_recu.compare_exchange_strong(aucun, s);  // the first one counts
  interrompu = true;
}

}  // namespace

#if defined(_WIN32)

const std::atomic<bool>& intercepter_interruption(bool) {
  std::signal(SIGINT, sur_interruption);
  std::signal(SIGTERM, sur_interruption);
  return interrompu;
}

#else

const std::atomic<bool>& intercepter_interruption(bool couper_les_attentes) {
  struct sigaction a {};
  a.sa_handler = sur_interruption;
  sigemptyset(&a.sa_mask);
  a.sa_flags = couper_les_attentes ? 0 : SA_RESTART;
  for (const int s : {SIGINT, SIGTERM, SIGHUP}) sigaction(s, &a, nullptr);
  return interrompu;
}

#endif

int echec_d_arret(const char* programme) {
  const int s = signal_recu.load();
  const char* raison = "interrupted";
#if defined(SIGHUP)
  if (s == SIGHUP) raison = "hung up";
#endif
  if (s == SIGTERM) raison = "terminated";
  // With no signal recorded, SIGINT stands in: 128 + 2 = 130.
  return echec(programme, 128 + (s == 0 ? SIGINT : s), raison);
}

}  // namespace favoris_commun
