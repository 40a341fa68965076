// The threads' split of a census: every index once, in pieces of the size
// asked, on no more threads than pieces, whatever the numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

#include "census/fils.h"

namespace {

namespace fc = favoris_census;

// Checks how partager cuts a count of indices into pieces and hands them to threads. Each call
// gives it a callback that receives a thread number, the first index of a piece and its length;
// the tests record these and compare them with the numbers asked. A Suivi carries the optional
// progress callback and a pointer to a stop flag. The result is true when the work was finished
// and false when it was stopped, and an exception in a piece reaches the caller.
TEST(CensusFils, EveryIndexOnceInPiecesOfTheSizeAsked) {
  const struct {
    std::uint64_t nombre, morceau;
    int fils;
  } cas[] = {
      {0, 1, 1},    {0, 5, 8},     {1, 1, 1},      {1, 7, 4},
      {10, 1, 3},   {10, 3, 3},    {10, 10, 2},    {10, 11, 5},
      {1000, 7, 1}, {1000, 7, 15}, {1024, 64, 64}, {1025, 64, 1024},
  };
  for (const auto& c : cas) {
    std::mutex garde;
    std::vector<int> vus(c.nombre, 0);
    std::vector<int> fils_vus;
    const bool fini =
        fc::partager(c.nombre, c.fils, {}, 0, c.morceau,
                     [&](int fil, std::uint64_t debut, std::uint64_t n) {
                       // Several threads may run this callback at once, and it writes to both
                       // vectors, so the lock covers the whole body.
                       const std::lock_guard<std::mutex> verrou(garde);
                       EXPECT_EQ(debut % c.morceau, 0u);
                       // Only the last piece may be short. For 10 indices in pieces of 3, the
                       // pieces start at 0, 3, 6 and 9, and the last holds 1 index since 9 + 1 =
                       // 10.
                       EXPECT_TRUE(n == c.morceau || debut + n == c.nombre);
                       for (std::uint64_t i = debut; i < debut + n; i++)
                         vus[i]++;
                       fils_vus.push_back(fil);
                     });
    EXPECT_TRUE(fini);
    EXPECT_TRUE(
        std::all_of(vus.begin(), vus.end(), [](int v) { return v == 1; }))
        << c.nombre << " in " << c.morceau << " on " << c.fils;
    // The number of pieces, rounded up: 1025 indices by 64 give 1088 / 64 = 17, so of the 1024
    // threads asked only numbers 0 to 16 may appear. For 0 indices it is 0, and then a single call
    // of the callback would fail the bound below.
    const std::uint64_t morceaux = (c.nombre + c.morceau - 1) / c.morceau;
    for (const int f : fils_vus) {
      EXPECT_GE(f, 0);
      EXPECT_LT(static_cast<std::uint64_t>(f),
                std::min<std::uint64_t>(morceaux, c.fils));
    }
  }
}

// Progress counts from what was done before these indices, never runs
// back and never passes their end.
TEST(CensusFils, ProgressGoesUpFromWhatWasDoneBefore) {
  std::vector<std::uint64_t> vues;
  fc::Suivi suivi;
  suivi.progres = [&](std::uint64_t faites) { vues.push_back(faites); };
  // Sixty pieces of 20 ms on three threads take about 400 ms, time for several reports. With 100
  // done before, the reports must lie within 100..160.
  ASSERT_TRUE(
      fc::partager(60, 3, suivi, 100, 1, [](int, std::uint64_t, std::uint64_t) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }));
  EXPECT_TRUE(std::is_sorted(vues.begin(), vues.end()));
  for (const std::uint64_t v : vues) {
    EXPECT_GE(v, 100u);
    EXPECT_LE(v, 160u);
  }
}

// On one thread, or with one piece, the work runs on the calling thread,
// which reports progress between pieces; a throw comes straight through.
TEST(CensusFils, OneThreadIsTheCallingOne) {
  const std::thread::id ici = std::this_thread::get_id();
  for (const auto& [nombre, fils] : {std::pair<std::uint64_t, int>{50, 1},
                                     std::pair<std::uint64_t, int>{1, 8}}) {
    std::vector<std::uint64_t> vues;
    fc::Suivi suivi;
    suivi.progres = [&](std::uint64_t faites) {
      EXPECT_EQ(std::this_thread::get_id(), ici);
      vues.push_back(faites);
    };
    // A plain integer is enough, since the work must run on the calling thread, as the callback
    // itself checks.
    std::uint64_t faits = 0;
    EXPECT_TRUE(fc::partager(nombre, fils, suivi, 7, 1,
                             [&](int fil, std::uint64_t, std::uint64_t n) {
                               EXPECT_EQ(fil, 0);
                               EXPECT_EQ(std::this_thread::get_id(), ici);
                               faits += n;
                               std::this_thread::sleep_for(
                                   std::chrono::milliseconds(10));
                             }));
    EXPECT_EQ(faits, nombre);
    EXPECT_TRUE(std::is_sorted(vues.begin(), vues.end()));
    for (const std::uint64_t v : vues) EXPECT_LE(v, 7 + nombre);
    // Half a second of work on one thread shows progress on the way.
    if (nombre == 50) {
      // The single piece of the other case lasts about 10 ms and may end before a report is due,
      // so reports are demanded of the 50 pieces alone.
      EXPECT_FALSE(vues.empty());
    }
  }
  EXPECT_THROW(fc::partager(10, 1, {}, 0, 1,
                            [](int, std::uint64_t debut, std::uint64_t) {
                              if (debut == 3) throw std::runtime_error("x");
                            }),
               std::runtime_error);
}

TEST(CensusFils, AStopOrAThrowEndsEveryThread) {
  // The flag is already set before the call, so partager must return false instead of finishing.
  // Suivi holds its address, so it must outlive the call.
  std::atomic<bool> arret{true};
  fc::Suivi suivi;
  suivi.arret = &arret;
  EXPECT_FALSE(fc::partager(1000, 4, suivi, 0, 1,
                            [](int, std::uint64_t, std::uint64_t) {}));
  std::atomic<int> morceaux{0};
  // An exception that leaves a std::thread's function ends the whole program, so partager has to
  // carry it from the worker to the caller.
  EXPECT_THROW(fc::partager(1u << 20, 4, {}, 0, 1,
                            [&](int, std::uint64_t debut, std::uint64_t) {
                              // Counted before the throw, so a run that went through every piece
                              // would reach exactly 1 << 20, and anything less shows an early
                              // stop.
                              morceaux++;
                              if (debut == 10) throw std::runtime_error("x");
                            }),
               std::runtime_error);
  EXPECT_LT(morceaux.load(), 1 << 20);  // the others stopped short
}

}  // namespace
