// Sets of whole numbers below 2^64 - 1 as runs: seeds, or share numbers.
//
// A set is written as its runs, ascending, joined by '+': "0..999+5000..5999"
// for seeds, where every run is written "A..B" (one seed is "7..7"), and
// "1..3+5" for share numbers, where a run of one is written alone. There is
// one way to write each set: no run empty, touching or out of order.
#ifndef FAVORIS_COMMUN_ENSEMBLE_H_
#define FAVORIS_COMMUN_ENSEMBLE_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace favoris_commun {

struct Bornes {  // premiere to derniere, both included
  std::uint64_t premiere = 0, derniere = 0;
  bool operator==(const Bornes& b) const {
    return premiere == b.premiere && derniere == b.derniere;
  }
};
using Ensemble = std::vector<Bornes>;  // runs ascending, apart

enum class Ecriture { graines, numeros };  // "7..7", or "7" alone

std::string en_texte(const Ensemble& e, Ecriture ecriture);

// Reads texte, written as en_texte writes it, each number from min to max,
// into *e. The whole of texte, digits as %d writes them.
// REQUIRES: max < 2^63.
bool lire_ensemble(std::string_view texte, Ecriture ecriture, std::uint64_t min,
                   std::uint64_t max, Ensemble* e);

std::uint64_t taille(const Ensemble& e);  // how many numbers

// Adds b to the end of *e, joined to its last run where they touch or
// overlap. REQUIRES: b.premiere >= e->back().premiere.
void prolonger(Ensemble* e, Bornes b);

// The set of a, b or both.
Ensemble reunion(const Ensemble& a, const Ensemble& b);
// The numbers of a not in b.
Ensemble difference(const Ensemble& a, const Ensemble& b);
// The numbers of both.
Ensemble intersection(const Ensemble& a, const Ensemble& b);

}  // namespace favoris_commun

#endif  // FAVORIS_COMMUN_ENSEMBLE_H_
