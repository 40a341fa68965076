// The census's progress line (census/progression.h): the share done, the
// populations a second in a unit that shows them, the time elapsed and
// left, each line written over the last and erased at the end.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <regex>
#include <string>
#include <thread>

#include "census/progression.h"

namespace {

namespace fc = favoris_census;

// A time as the line writes it: M:SS, or H:MM:SS from an hour.
const std::string kTemps =
    "([0-9]+:[0-5][0-9]|[1-9][0-9]*:[0-5][0-9]:[0-5][0-9])";

void expect_line(const std::string& ligne, const std::string& forme) {
  EXPECT_TRUE(std::regex_match(ligne, std::regex(forme)))
      << "\"" << ligne << "\" is not " << forme;
}

// Nothing done yet: no rate, so no time left.
TEST(CensusProgression, BeforeAnyPopulationTheLineSaysNoTimeLeft) {
  fc::Progression p(1000);
  expect_line(p.ligne(0), "  0\\.0%  0 populations/s  " + kTemps + " elapsed");
}

// All of a trillion done at once: millions a second, no time left.
TEST(CensusProgression, AFastCensusIsInMillionsASecond) {
  const std::uint64_t total = 1000000000000;
  fc::Progression p(total);
  expect_line(p.ligne(total), "100\\.0%  [0-9]+\\.[0-9] M populations/s  " +
                                  kTemps + " elapsed  0:00 left");
  expect_line(p.ligne(total / 8), " 12\\.5%  [0-9]+\\.[0-9] M populations/s  " +
                                      kTemps + " elapsed  " + kTemps + " left");
}

// One population in a twentieth of a second or more: a few a second, in
// plain numbers, and the rest of a billion takes hours.
TEST(CensusProgression, ASlowCensusIsInPopulationsASecondAndHoursLeft) {
  fc::Progression p(1000000000);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  expect_line(p.ligne(1), "  0\\.0%  [0-9]+ populations/s  " + kTemps +
                              " elapsed  [1-9][0-9]*:[0-5][0-9]:[0-5][0-9] "
                              "left");
}

TEST(CensusProgression, ACensusOfNothingIsWhole) {
  fc::Progression p(0);
  EXPECT_EQ(p.ligne(0).substr(0, 7), "100.0% ");
}

// Each line is padded with blanks over a longer line before it, and only
// over the line just before.
TEST(CensusProgression, ALineCoversTheLongerLineBeforeIt) {
  const std::uint64_t total = 1000000000000;
  fc::Progression p(total);
  // Time elapsed, so that the whole line has a rate and a time left: a
  // clock as coarse as Windows' may not have moved yet.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const std::string longue = p.par_dessus(total);
  const std::string courte = p.par_dessus(0);
  ASSERT_LT(p.ligne(0).size(), longue.size());
  EXPECT_EQ(courte.size(), longue.size());
  const std::string sans_blancs =
      courte.substr(0, courte.find_last_not_of(' ') + 1);
  expect_line(sans_blancs, "  0\\.0%  0 populations/s  " + kTemps + " elapsed");
  EXPECT_EQ(p.par_dessus(0).size(), sans_blancs.size());
}

// Shown after a carriage return, and erased to blanks with the cursor
// back at the start; erased again, nothing more.
TEST(CensusProgression, TheLineIsWrittenInPlaceAndErased) {
  fc::Progression p(10);
  testing::internal::CaptureStderr();
  p.effacer();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  testing::internal::CaptureStderr();
  p.montrer(0);
  const std::string montree = testing::internal::GetCapturedStderr();
  ASSERT_FALSE(montree.empty());
  EXPECT_EQ(montree[0], '\r');
  expect_line(montree.substr(1),
              "  0\\.0%  0 populations/s  " + kTemps + " elapsed");
  testing::internal::CaptureStderr();
  p.effacer();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "\r" + std::string(montree.size() - 1, ' ') + "\r");
  testing::internal::CaptureStderr();
  p.effacer();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
