// The count that favoris prints last, decided for one seed the plain way:
// the census's reference, which its kernels (noyau.h) are held equal to.
//
// Why two tables are enough. Every hard value is 0, so every individual is
// offered all NB_INDIVIDUS candidates, itself included, in identifier order.
// With one soft characteristic, an individual's score of b depends only on
// b's draw and on its own preference, and it is strictly monotone in the
// draw (increasing for a preference for high values, decreasing for low
// ones; the tests check it for every draw), 0.0 for exactly one draw (0 or
// TIRAGE_MAX). A table then keeps the taille best candidates by score, the
// lower identifier first among equal scores, with placeholders (identifier
// 0) where fewer than taille candidates score above 0.0, since 0.0 never
// enters. So all individuals with the same preference hold the same table,
// and the count is, over the positions of individual 0's table, how many of
// the individuals found there hold 0 in the table of their kind.
#ifndef FAVORIS_CENSUS_NOYAUX_COMPTE_H_
#define FAVORIS_CENSUS_NOYAUX_COMPTE_H_

#include <cstdint>

#include "commun/distribution.h"
#include "src/constantes.h"

namespace favoris_census {

using favoris_commun::TAILLE_MAX_DE_FAVORIS;  // sizes
                                              // are 1..TAILLE_MAX_DE_FAVORIS
static_assert(TAILLE_MAX_DE_FAVORIS == favoris::NB_INDIVIDUS,
              "a table holds at most the whole population");

// The count of the run seeded with graine, had the tables held taille
// favourites. Safe to call from several threads at once.
// REQUIRES: 1 <= taille <= TAILLE_MAX_DE_FAVORIS.
int compte_reference(std::uint32_t graine, int taille);

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_NOYAUX_COMPTE_H_
