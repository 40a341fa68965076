// The seeds a census goes over: a range of consecutive seeds, or a sample
// of one.
//
// A sample of a range: M distinct seeds drawn at random, the same M for
// the same sampling seed. Neither consecutive nor evenly spaced seeds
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
#ifndef FAVORIS_CENSUS_GRAINES_H_
#define FAVORIS_CENSUS_GRAINES_H_

#include <cstdint>
#include <optional>
#include <string>

#include "commun/limites.h"
#include "commun/recensement_csv.h"

namespace favoris_census {

using favoris_commun::POPULATIONS;

struct Plage {  // the seeds premiere to derniere, both included
  std::uint32_t premiere = 0;
  std::uint32_t derniere =
      static_cast<std::uint32_t>(POPULATIONS - 1);  // every population
  std::uint64_t nombre() const {
    return std::uint64_t{derniere} - premiere + 1;
  }
  std::string en_texte() const {  // "FIRST..LAST"
    return std::to_string(premiere) + ".." + std::to_string(derniere);
  }
};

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

// Share numero of nombre of a census (ensemble.h); 1 of 1 is the whole.
struct Part {
  std::uint64_t numero = 1, nombre = 1;
  bool entiere() const { return nombre == 1; }
};

// A range, or a sample of it, or a share of either: the i-th seed for i
// from 0 to nombre() - 1.
struct Graines {
  Plage plage;  // the seeds counted; for a sample, the range it draws from
  std::optional<Echantillon> echantillon;
  Plage entiere;  // the range asked, of which part is counted
  Part part;
  std::uint64_t premier_tirage = 0, tirages = 0;  // a sample's, counted

  Graines() = default;
  // Every seed of a range. Implicit: a range is the plain case.
  Graines(Plage p)  // NOLINT(google-explicit-constructor)
      : plage(p), entiere(p) {}
  Graines(Plage p, const Echantillon& e)
      : plage(p), echantillon(e), entiere(p), tirages(e.taille()) {}

  // Share p of these seeds, or of the sample's draws.
  // REQUIRES: whole, and 1 <= p.numero <= p.nombre <= nombre().
  Graines de_la_part(Part p) const;

  std::uint64_t nombre() const {
    return echantillon ? tirages : plage.nombre();
  }
  // The i-th. REQUIRES: i < nombre().
  std::uint32_t graine(std::uint64_t i) const {
    return echantillon ? echantillon->graine(premier_tirage + i)
                       : static_cast<std::uint32_t>(plage.premiere + i);
  }
};

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_GRAINES_H_
