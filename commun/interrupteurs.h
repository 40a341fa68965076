// The model's switches, each defined once: its option, its CSV column, its
// range and default, and the words that name it. The census's help and
// checks, the CSV's header and its reader's checks, and the sentences of
// the table and of the picture that name a model all come from here; so do
// the two counts a census may tally.
#ifndef FAVORIS_COMMUN_INTERRUPTEURS_H_
#define FAVORIS_COMMUN_INTERRUPTEURS_H_

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "commun/limites.h"

namespace favoris_commun {

struct Interrupteur {
  const char* option;   // "--population"
  const char* colonne;  // its CSV column, and its name in a sweep
  const char* lettre;   // its value in the help: "N"
  int min, max, defaut;
  // Its value as words, "1 soft characteristic", "2 soft characteristics";
  // the help's "N individuals instead of 100"; a picture's axis.
  const char *un, *plusieurs, *aide, *axe;
};

// In the order of the CSV's columns and of a sweep's combinations.
enum Quel { POPULATION, SOUPLES, DURS, ACCEPTEES, NOMBRE_INTERRUPTEURS };

inline constexpr Interrupteur INTERRUPTEURS[NOMBRE_INTERRUPTEURS] = {
    {"--population", "population", "N", 2, 1000, 100, "individual",
     "individuals", "individuals", "population (individuals)"},
    {"--soft", "soft", "K", 1, 16, 1, "soft characteristic",
     "soft characteristics", "soft characteristics", "soft characteristics"},
    {"--hard", "hard", "H", 1, 1000, 1, "hard value", "hard values",
     "hard values", "hard values"},
    {"--accepted", "accepted", "P", 1, 16, 1, "accepted", "accepted",
     "accepted hard values drawn", "accepted hard values drawn"},
};

// The switch whose column is colonne. REQUIRES: one is.
Quel quel(const std::string& colonne);

// One value of each switch, in the order above.
using Valeurs = std::array<int, NOMBRE_INTERRUPTEURS>;

constexpr Valeurs defauts() {
  Valeurs v{};
  for (std::size_t i = 0; i < v.size(); i++) v[i] = INTERRUPTEURS[i].defaut;
  return v;
}

// The count a census tallies: the one that the run prints last, or the one
// without placeholders.
enum class Mesure { imprimee, reelle };
const char* nom_de(Mesure m);  // "printed", "real": its option and column

// A sweep's values, ascending, as words: "1 to 8" when they run on, else
// each of them, "1, 2 and 4".
std::string etendue(const std::vector<int>& valeurs);

// "The model: 100 individuals, 2 soft characteristics, 1 hard value, 1
// accepted drawn"; in a sweep, the switch balaye (a column's name) by its
// values, "1 to 8 soft characteristics".
std::string le_modele(const Valeurs& v, const std::string& balaye = "",
                      const std::vector<int>& valeurs = {});

}  // namespace favoris_commun

#endif  // FAVORIS_COMMUN_INTERRUPTEURS_H_
