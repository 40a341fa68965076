// Stopping on a signal (commun/arret.h): once intercepted, Ctrl-C, SIGTERM
// and SIGHUP set the flag instead of ending the process, and the line and
// status then given are the shell's for the first of them. Each case runs
// in a child process, whose handlers end with it.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "commun/arret.h"

namespace {

namespace fcm = favoris_commun;

#if !defined(_WIN32)

// Intercepts, raises each of signaux in turn and exits with the status
// that echec_d_arret gives, or 99 if one of them ended the wait for none.
[[noreturn]] void arreter(std::initializer_list<int> signaux) {
  const std::atomic<bool>& arrete = fcm::intercepter_interruption();
  if (arrete) std::_Exit(98);
  for (const int s : signaux) std::raise(s);
  if (!arrete) std::_Exit(99);
  std::exit(fcm::echec_d_arret("prog"));
}

TEST(CommunArret, EachSignalIsSaidWithTheShellsStatus) {
  EXPECT_EXIT(arreter({SIGINT}), testing::ExitedWithCode(130),
              "^prog: interrupted\n$");
  EXPECT_EXIT(arreter({SIGTERM}), testing::ExitedWithCode(143),
              "^prog: terminated\n$");
  EXPECT_EXIT(arreter({SIGHUP}), testing::ExitedWithCode(129),
              "^prog: hung up\n$");
}

TEST(CommunArret, TheFirstSignalIsTheOneSaid) {
  EXPECT_EXIT(arreter({SIGHUP, SIGTERM, SIGINT}), testing::ExitedWithCode(129),
              "^prog: hung up\n$");
  EXPECT_EXIT(arreter({SIGTERM, SIGINT}), testing::ExitedWithCode(143),
              "^prog: terminated\n$");
}

#endif

}  // namespace
