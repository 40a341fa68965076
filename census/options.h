// The command line of favoris-census, read with CLI11 as given: the texts
// of its options, which the program then checks.
#ifndef FAVORIS_CENSUS_OPTIONS_H_
#define FAVORIS_CENSUS_OPTIONS_H_

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "census/graines.h"
#include "census/partage.h"
#include "census/terminal.h"
#include "commun/interrupteurs.h"

namespace favoris_census {

// The options' texts, by switch; favourites is absent when --favourites
// was not given, which means 30, or the whole population when it is
// smaller.
struct TextesReglages {
  std::array<std::string, favoris_commun::NOMBRE_INTERRUPTEURS> valeurs;
  std::optional<std::string> favourites;
  TextesReglages() {  // each switch's default
    for (std::size_t i = 0; i < valeurs.size(); i++)
      valeurs[i] = std::to_string(favoris_commun::INTERRUPTEURS[i].defaut);
  }
};

// The command line, as given.
struct Options {
  std::string seeds = Plage().en_texte(), favourites, report, output = "-";
  std::string measure =
                  favoris_commun::nom_de(favoris_commun::Mesure::imprimee),
              sample, sample_seed = std::to_string(GRAINE_ECHANTILLON);
  // Numbers as given too, read as every other option is (demande.h).
  std::string list, threads = std::to_string(processeurs_permis());
  std::string share;               // --share I/N
  std::vector<std::string> merge;  // --merge's files
  bool partial = false;            // --partial
  bool csv = false, no_progress = false, check = false;
  bool liste = false, rapport = false;  // --list, --report given
  bool echantillon = false;             // --sample given
  bool fusion = false;                  // --merge given
  bool part = false;                    // --share given, even empty
  TextesReglages reglages;              // the model's switches
};

// Reads the command line into *o. Returns -1 when the census is to go on,
// else the exit status to end with (--help, --version, bad usage).
int lire_ligne_de_commande(int argc, char** argv, Options* o);

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_OPTIONS_H_
