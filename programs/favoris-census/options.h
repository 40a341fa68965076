// The command line of favoris-census, read with CLI11: the request its
// options give, as text (requete.h), which the program then checks.
#ifndef FAVORIS_PROGRAMS_FAVORIS_CENSUS_OPTIONS_H_
#define FAVORIS_PROGRAMS_FAVORIS_CENSUS_OPTIONS_H_

#include <string>
#include <vector>

#include "census/requete.h"

namespace favoris_census {

// The command line, as given: the census or report asked, and what is done
// with it.
struct Options {
  Requete requete;
  std::string output = "-";
  std::vector<std::string> merge;  // --merge's files
  bool partial = false;            // --partial
  bool csv = false, no_progress = false;
  bool fusion = false;  // --merge given
  std::string contre;   // --check-against
};

// Reads the command line into *o. Returns -1 when the census is to go on,
// else the exit status to end with (--help, --version, bad usage).
int lire_ligne_de_commande(int argc, char** argv, Options* o);

}  // namespace favoris_census

#endif  // FAVORIS_PROGRAMS_FAVORIS_CENSUS_OPTIONS_H_
