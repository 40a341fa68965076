// A census's rows as values for JavaScript, one object a row keyed by the
// CSV's columns: integers as numbers (as text past 2^53, which a number
// would round), decimals as numbers or null where the field is empty,
// texts as text.
#ifndef FAVORIS_WEB_RANGEES_H_
#define FAVORIS_WEB_RANGEES_H_

#include <emscripten/val.h>

#include "commun/recensement_csv.h"

namespace favoris_web {

// REQUIRES: r is whole (read, or built by the census's sink).
emscripten::val en_rangees(const favoris_commun::Recensement& r);

}  // namespace favoris_web

#endif  // FAVORIS_WEB_RANGEES_H_
