// The census's fast paths on seeds found to meet each of their boundaries
// (census_boundaries.h): every implementation, at every size by the path
// that sorts and at the sizes the seed bears on by the path that does not,
// against the check's second count and against the reference.
#include "tests/census_boundaries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "census/noyaux/comptage.h"
#include "census/noyaux/compte.h"
#include "census/noyaux/constructions_noyaux.h"
#include "census/noyaux/controle.h"
#include "tests/census_pinned.h"

namespace {

namespace fc = favoris_census;
using favoris_test::Boundary;
using favoris_test::kPinned;
using favoris_test::Pinned;

std::string what(const Pinned& p) {
  return std::string(favoris_test::name_of(p.boundary)) + " " +
         std::to_string(p.parameter) + ", seed " + std::to_string(p.seed);
}

TEST(CensusBoundaries, EachPinnedSeedStillMeetsItsBoundary) {
  for (const Pinned& p : kPinned) {
    const auto hits = favoris_test::boundaries_of(p.seed);
    EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), [&](const auto& h) {
      return h.boundary == p.boundary && h.parameter == p.parameter &&
             h.sizes == p.sizes;
    })) << what(p);
  }
}

TEST(CensusBoundaries, EveryBoundaryHasPinnedSeeds) {
  for (const auto& [b, parameter] : favoris_test::every_boundary()) {
    const auto n = std::count_if(
        std::begin(kPinned), std::end(kPinned),
        [&, b = b, parameter = parameter](const Pinned& p) {
          return p.boundary == b &&
                 (b == Boundary::runs_side_by_side || p.parameter == parameter);
        });
    EXPECT_GE(n, 2) << favoris_test::name_of(b) << " " << parameter;
  }
}

// Each seed is decided as the last of a range of 1 to 32 seeds, so that
// from seed to seed it falls in every lane of every kernel.
TEST(CensusBoundaries, EveryImplementationDecidesEachPinnedSeedAsTheCheck) {
  const fc::DecompteDesNoyaux every(fc::toutes_les_tailles());
  std::size_t i = 0;
  for (const Pinned& p : kPinned) {
    const auto lane = static_cast<std::uint32_t>(i++ % 32);
    const std::uint32_t first = p.seed - lane;
    std::uint8_t want[fc::TAILLE_MAX_DE_FAVORIS + 1];
    fc::compter_a_part(p.seed, want);
    for (int f : p.sizes)
      ASSERT_EQ(fc::compte_reference(p.seed, f), int{want[f]})
          << what(p) << " " << f;
    // The reference is the count at the sizes above; its own loop is plain.
    for (const fc::ConstructionNoyaux& impl : fc::constructions_noyaux()) {
      if (!fc::disponibles(impl.instructions) ||
          impl.nom == std::string("reference"))
        continue;
      std::vector<std::uint8_t> got(std::size_t{lane + 1} *
                                    fc::TAILLE_MAX_DE_FAVORIS);
      impl.decider(first, lane + 1, every, got.data());
      for (int f = 1; f <= fc::TAILLE_MAX_DE_FAVORIS; f++)
        ASSERT_EQ(int{got[lane * fc::TAILLE_MAX_DE_FAVORIS +
                          static_cast<unsigned>(f - 1)]},
                  int{want[f]})
            << impl.nom << " sorting, " << what(p) << ", size " << f;
      for (int f : p.sizes) {
        const fc::DecompteDesNoyaux one({f});
        std::uint8_t c[32];
        impl.decider(first, lane + 1, one, c);
        ASSERT_EQ(int{c[lane]}, int{want[f]})
            << impl.nom << " not sorting, " << what(p) << ", size " << f;
      }
    }
  }
}

// The tallies, by both paths, of the 32 seeds around each pinned one.
TEST(CensusBoundaries, EveryImplementationTalliesAsTheCheck) {
  for (const Pinned& p : kPinned) {
    const std::uint32_t first = p.seed - 13;
    fc::DecompteDesNoyaux want(fc::toutes_les_tailles());
    for (std::uint32_t s = first; s != first + 32; s++) {
      std::uint8_t c[fc::TAILLE_MAX_DE_FAVORIS + 1];
      fc::compter_a_part(s, c);
      for (int f = 1; f <= fc::TAILLE_MAX_DE_FAVORIS; f++)
        want.cases[f][c[f]]++;
    }
    for (const fc::ConstructionNoyaux& impl : fc::constructions_noyaux()) {
      if (!fc::disponibles(impl.instructions) ||
          impl.nom == std::string("reference"))
        continue;
      fc::DecompteDesNoyaux sorted(fc::toutes_les_tailles()),
          few(p.sizes.size() > 2 ? std::vector<int>{p.sizes[0]} : p.sizes);
      impl.recenser(first, 32, &sorted);
      impl.recenser(first, 32, &few);
      for (const fc::DecompteDesNoyaux* d : {&sorted, &few}) {
        for (int f : d->tailles) {
          for (int c = 0; c <= f; c++)
            ASSERT_EQ(d->populations(f, c), want.cases[f][c])
                << impl.nom << ", " << what(p) << ", size " << f << ", count "
                << c;
        }
      }
    }
  }
}

}  // namespace
