// The census of a range of seeds, spread over threads: the tally of every
// seed's count, or the seeds of one count in ascending order. The result is
// the same for any number of threads.
#ifndef FAVORIS_CENSUS_RECENSEMENT_H_
#define FAVORIS_CENSUS_RECENSEMENT_H_

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "implementation.h"

namespace favoris_census {

// Seeds S and S + 2^31 draw the same population: there are 2^31.
constexpr std::uint64_t POPULATIONS = std::uint64_t{1} << 31;

struct Plage {  // the seeds premiere to derniere, both included
  std::uint32_t premiere = 0;
  std::uint32_t derniere = 0x7FFFFFFF;  // every population
  std::uint64_t nombre() const {
    return std::uint64_t{derniere} - premiere + 1;
  }
};

struct Suivi {
  // Called on the calling thread a few times a second with the seeds done.
  std::function<void(std::uint64_t faites)> progres;
  // Set from outside (Ctrl-C) to stop the census; polled between pieces of
  // work, so it stops within a fraction of a second.
  const std::atomic<bool>* arret = nullptr;
};

// Whether suivi says to stop.
bool arrete(const Suivi& suivi);

// Runs travail(fil, debut, n) over the pieces of morceau seeds of nombre
// on fils threads, n seeds from debut, each thread fil taking the next
// piece when done, and reports progress (deja seeds before these) from
// this one. Returns false when stopped.
bool partager(std::uint64_t nombre, int fils, const Suivi& suivi,
              std::uint64_t deja, std::uint64_t morceau,
              const std::function<void(int fil, std::uint64_t debut,
                                       std::uint64_t n)>& travail);

// Tallies every seed of plage into *d on fils threads. Returns false when
// stopped, with *d incomplete. REQUIRES: fils >= 1.
bool recenser(const Implementation& impl, Plage plage, int fils, Decompte* d,
              const Suivi& suivi);

// Gives ecrire, in ascending batches, every seed of plage whose count at
// taille is cible. Returns false when stopped or when ecrire returns false.
bool lister(
    const Implementation& impl, Plage plage, int fils, int taille, int cible,
    const std::function<bool(const std::vector<std::uint32_t>&)>& ecrire,
    const Suivi& suivi);

// Where an implementation and the check part: one seed's count at one
// size, or, when every seed agrees, the tally of one count at one size.
struct Ecart {
  bool au_decompte = false;  // the tally, not one seed
  std::uint32_t graine = 0;
  int taille = 0;
  int compte = 0;                         // the count whose tally differs
  std::uint64_t rapide = 0, verifie = 0;  // the implementation's, the check's
  bool trie = false;  // found by the path that sorts (every size)
};

enum class Verification { exacte, ecart, arretee };

// Holds impl against compter_a_part on every seed of plage: each seed's
// count at every size by the path that sorts, and at the one or two sizes
// of seules by the path that does not; then impl's tallies of the range by
// both paths against the tally of the checked counts. On a difference,
// stops and describes it in *ecart (the lowest seed that a thread found).
// REQUIRES: fils >= 1; seules ascending, 1 or 2 sizes from 1 to TAILLE_MAX.
Verification verifier(const Implementation& impl, Plage plage, int fils,
                      const std::vector<int>& seules, const Suivi& suivi,
                      Ecart* ecart);

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_RECENSEMENT_H_
