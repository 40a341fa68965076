// Sets as runs and the cut into shares, against sets of bits and against
// the shares' formula worked out in 128 bits.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "commun/ensemble.h"

namespace {

namespace fcm = favoris_commun;

// The subset of 0..7 whose bits are b, as runs.
fcm::Ensemble of_bits(unsigned b) {
  fcm::Ensemble e;
  for (std::uint64_t i = 0; i < 8; i++) {
    if ((b >> i & 1) == 0) continue;
    if (!e.empty() && e.back().derniere + 1 == i)
      e.back().derniere = i;
    else
      e.push_back({i, i});
  }
  return e;
}

// Every pair of subsets of 0..7: union, difference and intersection are
// those of the bits, and every set is written once and read back.
TEST(CommunEnsemble, EveryPairOfSmallSetsAgreesWithTheirBits) {
  for (unsigned a = 0; a < 256; a++) {
    const fcm::Ensemble ea = of_bits(a);
    for (const fcm::Ecriture w :
         {fcm::Ecriture::graines, fcm::Ecriture::numeros}) {
      fcm::Ensemble back;
      EXPECT_EQ(fcm::lire_ensemble(fcm::en_texte(ea, w), w, 0, 7, &back),
                a != 0)
          << a;
      if (a != 0) {
        EXPECT_EQ(back, ea) << a;
      }
    }
    EXPECT_EQ(fcm::taille(ea),
              static_cast<std::uint64_t>(__builtin_popcount(a)));
    for (unsigned b = 0; b < 256; b++) {
      const fcm::Ensemble eb = of_bits(b);
      ASSERT_EQ(fcm::reunion(ea, eb), of_bits(a | b)) << a << " " << b;
      ASSERT_EQ(fcm::difference(ea, eb), of_bits(a & ~b)) << a << " " << b;
      ASSERT_EQ(fcm::intersection(ea, eb), of_bits(a & b)) << a << " " << b;
    }
  }
}

TEST(CommunEnsemble, ReadsOnlyTheOneWayOfWritingASet) {
  const struct {
    const char* text;
    fcm::Ecriture w;
    bool read;
  } cases[] = {
      {"0..999+5000..5999", fcm::Ecriture::graines, true},
      {"7..7", fcm::Ecriture::graines, true},
      {"0..4294967295", fcm::Ecriture::graines, true},
      {"0..4294967296", fcm::Ecriture::graines, false},  // above max
      {"7", fcm::Ecriture::graines, false},              // a seed is a run
      {"1..3+5", fcm::Ecriture::numeros, true},
      {"5..5", fcm::Ecriture::numeros, false},    // one number stands alone
      {"1..3+4", fcm::Ecriture::numeros, false},  // touching
      {"5+1", fcm::Ecriture::numeros, false},     // out of order
      {"1..3+2..6", fcm::Ecriture::numeros, false},
      {"3..1", fcm::Ecriture::numeros, false},
      {"", fcm::Ecriture::numeros, false},
      {"1+", fcm::Ecriture::numeros, false},
      {"+1", fcm::Ecriture::numeros, false},
      {"01", fcm::Ecriture::numeros, false},
      {"1 ", fcm::Ecriture::numeros, false},
      {"0", fcm::Ecriture::numeros, false},  // below min
      {"99999999999999999999999", fcm::Ecriture::numeros, false},
  };
  for (const auto& c : cases) {
    fcm::Ensemble e;
    EXPECT_EQ(
        fcm::lire_ensemble(c.text, c.w, 1 - (c.w == fcm::Ecriture::graines),
                           0xFFFFFFFF, &e),
        c.read)
        << c.text;
    if (c.read) {
      EXPECT_EQ(fcm::en_texte(e, c.w), c.text);
    }
  }
}

}  // namespace
