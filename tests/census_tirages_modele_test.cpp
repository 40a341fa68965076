// The census's draws by jumps against the model's own draw, made step by
// step in order: every value of every individual, at settings that draw
// hard values or not, few or many of each, and on seeds near both ends.
#include <gtest/gtest.h>

#include <cstdint>

#include "census/decision_modele/tirages_modele.h"
#include "modele/modele.h"

namespace {

namespace fm = favoris_modele;

TEST(CensusTiragesModele, AreTheModelsDrawForDraw) {
  const fm::Reglages settings[] = {{100, 30, 1, 1, 1},   {100, 30, 2, 1, 1},
                                   {100, 30, 1, 2, 1},   {60, 30, 3, 7, 5},
                                   {2, 1, 16, 1000, 16}, {1000, 30, 8, 3, 2},
                                   {31, 30, 5, 4, 16}};
  const std::uint32_t seeds[] = {0,          1,           12345,
                                 0x7FFFFFFF, 0x80000000u, 0xFFFFFFFFu};
  for (const fm::Reglages& r : settings) {
    favoris_census::TiragesModele jumps(r);
    fm::Individus x;
    for (const std::uint32_t seed : seeds) {
      jumps.tirer(seed);
      x.tirer(r, seed);
      ASSERT_EQ(jumps.acceptees(), r.durs > 1 ? r.acceptees : 0);
      for (int b = 0; b < r.individus; b++) {
        std::uint32_t sens = 0;
        for (int i = 0; i < r.souples; i++) {
          ASSERT_EQ(jumps.termes(i)[b],
                    2.0 * (static_cast<double>(x.souple(b, i)) - 0.5))
              << "seed " << seed << " individual " << b << " value " << i;
          sens |= static_cast<std::uint32_t>(x.sens(b, i)) << i;
        }
        ASSERT_EQ(jumps.sens(b), sens) << "seed " << seed << " at " << b;
        ASSERT_EQ(jumps.durs()[b], x.dur(b)) << "seed " << seed << " at " << b;
        for (int j = 0; j < jumps.acceptees(); j++)
          ASSERT_EQ(jumps.valeurs(j)[b], x.acceptees(b)[j])
              << "seed " << seed << " at " << b << " draw " << j;
      }
    }
  }
}

}  // namespace
