// A sample of a range of seeds: M distinct seeds drawn at random, the same
// M for the same sampling seed. Neither consecutive nor evenly spaced seeds
// will do: individual 0's first draws move slowly with the seed, and seeds
// in steps of 2^31 / M fall in step with the generator's own structure.
//
// The sample is the first M of a random permutation of the range: the
// i-th seed is the range's first plus the image of i under a Feistel
// network, keyed by the sampling seed, on the smallest even number of bits
// that holds the range, walked again while it falls past the range's end.
// A Feistel network is a bijection whatever its round function, so no seed
// repeats; its rounds here mix with the finalizer of SplitMix64. Each seed
// is worked out alone, so threads share the sample without talking.
#ifndef FAVORIS_CENSUS_ECHANTILLON_H_
#define FAVORIS_CENSUS_ECHANTILLON_H_

#include <cstdint>

#include "recensement.h"

namespace favoris_census {

constexpr std::uint64_t GRAINE_ECHANTILLON = 1;  // --sample-seed's default

class Echantillon {
 public:
  // REQUIRES: 1 <= taille <= plage.nombre().
  Echantillon(Plage plage, std::uint64_t taille, std::uint64_t graine);

  const Plage& plage() const { return plage_; }
  std::uint64_t taille() const { return taille_; }
  std::uint64_t graine_echantillon() const { return graine_; }
  // The i-th seed of the sample. REQUIRES: i < taille().
  std::uint32_t graine(std::uint64_t i) const;

 private:
  std::uint64_t permuter(std::uint64_t x) const;

  Plage plage_;
  std::uint64_t taille_, graine_;
  int moitie_;             // bits of each half
  std::uint64_t masque_;   // a half's bits
  std::uint64_t cles_[6];  // one a round
};

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_ECHANTILLON_H_
