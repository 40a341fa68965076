// The command line of favoris-census, read with CLI11 as given: the texts
// of its options, which the program then checks.
#ifndef FAVORIS_CENSUS_OPTIONS_H_
#define FAVORIS_CENSUS_OPTIONS_H_

#include <string>

#include "graines.h"
#include "partage.h"
#include "reglages.h"
#include "terminal.h"

namespace favoris_census {

// The command line, as given.
struct Options {
  std::string seeds = Plage().en_texte(), favourites, report, output = "-";
  std::string measure = "printed", sample,
              sample_seed = std::to_string(GRAINE_ECHANTILLON);
  int list = -1, threads = processeurs_permis();
  bool csv = false, no_progress = false, check = false;
  bool liste = false, rapport = false;  // --list, --report given
  bool echantillon = false;             // --sample given
  TextesReglages reglages;              // the model's switches
};

// Reads the command line into *o. Returns -1 when the census is to go on,
// else the exit status to end with (--help, --version, bad usage).
int lire_ligne_de_commande(int argc, char** argv, Options* o);

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_OPTIONS_H_
