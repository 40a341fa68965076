// The programs' one-line failure (commun/echec.h): "PROGRAM: message" on
// standard error whatever line ends the message holds, the status it is
// given, and the reason of a failed call.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "commun/echec.h"

namespace {

namespace fcm = favoris_commun;

// What was written to standard error since CaptureStderr(), its line ends
// as "\n" where a Windows text stream writes CR LF.
std::string captured() {
  std::string text = testing::internal::GetCapturedStderr();
#if defined(_WIN32)
  for (std::size_t i; (i = text.find("\r\n")) != std::string::npos;)
    text.erase(i, 1);
#endif
  return text;
}

TEST(CommunEchec, AFailureIsOneLineOnStandardErrorAndItsStatus) {
  const struct {
    std::string message, ligne;
    int statut;
  } cases[] = {
      {"expected 2 to 1000, got 1", "prog: expected 2 to 1000, got 1\n", 2},
      {"a\nb", "prog: a b\n", 1},
      {"a\r\nb\n", "prog: a  b \n", 3},
      {"", "prog: \n", 0},
  };
  for (const auto& c : cases) {
    testing::internal::CaptureStderr();
    const int statut = fcm::echec("prog", c.statut, c.message);
    EXPECT_EQ(captured(), c.ligne);
    EXPECT_EQ(statut, c.statut);
  }
}

TEST(CommunEchec, RunningOutOfMemoryIsTheSameLineInEveryProgram) {
  testing::internal::CaptureStderr();
  EXPECT_EQ(fcm::echec_de_memoire("favoris-plot"), 4);
  EXPECT_EQ(captured(), "favoris-plot: out of memory\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(fcm::echec_de_memoire("favoris-census", " for the threads"),
            fcm::STATUT_MEMOIRE);
  EXPECT_EQ(captured(), "favoris-census: out of memory for the threads\n");
}

TEST(CommunEchec, TheReasonIsTheSystemsOrAnInputOutputError) {
  EXPECT_EQ(fcm::raison(0), "input/output error");
  for (const int e : {ENOENT, EACCES, ENOSPC, EISDIR})
    EXPECT_EQ(fcm::raison(e), std::strerror(e)) << e;
}

}  // namespace
