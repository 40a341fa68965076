// Every default and limit that the census's programs and front ends hold
// a request or an input to, in one place; each names what it bounds. The
// model's own bounds (N, K, H, P) are the switches' table's
// (interrupteurs.h).
#ifndef FAVORIS_COMMUN_LIMITES_H_
#define FAVORIS_COMMUN_LIMITES_H_

#include <cstddef>
#include <cstdint>

namespace favoris_commun {

// A table holds 30 favourites, or the whole population when it is smaller.
constexpr int FAVORIS_DEFAUT = 30;
constexpr int favoris_par_defaut(int individus) {
  return individus < FAVORIS_DEFAUT ? individus : FAVORIS_DEFAUT;
}

// Seeds S and S + 2^31 draw the same population: there are 2^31.
constexpr std::uint64_t POPULATIONS = std::uint64_t{1} << 31;
// A census counts at most every seed of the generator, 2^32.
constexpr std::uint64_t POPULATIONS_MAX = std::uint64_t{1} << 32;

constexpr std::uint64_t GRAINE_ECHANTILLON = 1;  // --sample-seed's default
constexpr int FILS_MAX = 1024;                   // threads at most

// The most seeds of a sample's list held at once, twice as many while a
// pass goes: 2^22, 16 MB (32 MB).
constexpr std::size_t LISTE_MAX = std::size_t{1} << 22;

// Inputs, report or census, are refused before they are read whole past
// TAILLE_MAX_ENTREE: room for the largest census a picture draws, RANGEES_MAX
// rows (a sweep of the 1,000 values of one switch at tables of 1,000, 1,001
// rows a value). A census whose first row shows it longer may be read up to
// TAILLE_MAX_LUE, and no row longer than RANGEE_LUE_MAX bytes is read
// (recensement_csv.h works the cap out).
constexpr std::size_t TAILLE_MAX_ENTREE = 192u << 20;  // 192 MiB
constexpr std::size_t RANGEES_MAX = 1000 * 1001 + 1;
constexpr std::size_t RANGEE_LUE_MAX = 64u << 10;   // without its line end
constexpr std::size_t TAILLE_MAX_LUE = 512u << 20;  // 512 MiB

}  // namespace favoris_commun

#endif  // FAVORIS_COMMUN_LIMITES_H_
