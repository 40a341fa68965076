// The fields of a census's request, each named once for every front end:
// its option on the command line ("--sample-seed"), its keyword in Python
// ("sample_seed") and its label on the page ("sample seed"). A message of
// the check names a field in the words of the front end that gave it.
#ifndef FAVORIS_CENSUS_CHAMPS_H_
#define FAVORIS_CENSUS_CHAMPS_H_

#include <cstddef>
#include <string>

#include "commun/interrupteurs.h"

namespace favoris_census {

// The fields: first each switch, by its index in interrupteurs.h
// (interrupteur()), then the others.
enum class Champ {
  favourites = favoris_commun::NOMBRE_INTERRUPTEURS,
  measure,
  seeds,
  sample,
  sample_seed,
  share,
  list,
  threads,
  report
};
constexpr Champ DERNIER_CHAMP = Champ::report;
constexpr std::size_t NOMBRE_CHAMPS =
    static_cast<std::size_t>(DERNIER_CHAMP) + 1;
constexpr Champ interrupteur(std::size_t i) { return static_cast<Champ>(i); }
// Whether c is a switch, and which.
constexpr bool est_un_interrupteur(Champ c) {
  return static_cast<std::size_t>(c) < favoris_commun::NOMBRE_INTERRUPTEURS;
}

// The front end that asks: its words name the fields in messages, and its
// own way of writing a value quotes it.
enum class Facade { ligne_de_commande, python, page };

// A field's names, one for each front end.
struct Noms {
  const char* option;     // "--sample-seed"
  const char* mot_cle;    // "sample_seed"
  const char* etiquette;  // "sample seed"
};

// The names of c: a switch's from the switches' table (its option, and its
// column as keyword and label), the others' from this unit's.
Noms noms_de(Champ c);
const char* nom_de(Champ c, Facade f);
// The option that sets a field on the command line, "--sample-seed".
inline const char* option_de(Champ c) { return noms_de(c).option; }

// Text as a message quotes it, "1..8" in double quotes; past LONGUEUR_CITEE
// characters, its start and its length, so that no message is a page long.
constexpr std::size_t LONGUEUR_CITEE = 60;
std::string citer_texte(const std::string& texte);

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_CHAMPS_H_
