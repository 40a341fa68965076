// Reads the text of a run report back into its tables. Strict: it takes
// exactly the layout that favoris writes, with LF or CR LF line ends (one
// kind throughout) and the degree sign as the byte 0xB0 or in UTF-8, and it
// checks that the report is consistent with itself. The population and the
// table size come from the report, not from the simulation's constants.
#ifndef FAVORIS_PLOT_REPORT_H_
#define FAVORIS_PLOT_REPORT_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace favoris_plot {

struct Entree {
  int num;
  int score;  // in millionths, 0..1000000, as the report prints it
};
using Table = std::vector<Entree>;  // position 0, the lowest, first

struct Rapport {
  int individus = 0;             // population size
  int favoris = 0;               // entries in each table
  std::vector<Table> tables;     // one per individual, by identifier
  std::vector<Table> examinees;  // tables of individual 0's favourites
  int compte = -1;               // how many of those hold individual 0
  bool crlf = false;             // line ends are CR LF
  bool degre_utf8 = false;       // the degree sign is C2 B0, not B0
};

// Reads text, named nom in messages. On success fills *rapport and returns
// true; otherwise returns false and sets *erreur to "NOM:LINE: expected
// ..., got ...", naming the first line that departs from the layout.
bool lire_rapport(std::string_view nom, std::string_view texte,
                  Rapport* rapport, std::string* erreur);

}  // namespace favoris_plot

#endif  // FAVORIS_PLOT_REPORT_H_
