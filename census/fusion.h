// The censuses of several runs added up: shares of one census (--share),
// or ranges of seeds, each file read by the census's strict reader, the
// files checked to fit together (one model, measure, sizes and sample,
// no seed counted twice, none missing) and their counts added exactly.
#ifndef FAVORIS_CENSUS_FUSION_H_
#define FAVORIS_CENSUS_FUSION_H_

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "census/resultats.h"
#include "commun/recensement_csv.h"
#include "commun/recensement_valeurs.h"

namespace favoris_census {

using favoris_commun::RecensementDUnModele;

// The words of the merge's messages, as the front end that asked says
// them: the command line's by default.
struct MotsDeFusion {
  const char* fusion = "--merge";               // leads each message
  const char* partielle = "--merge --partial";  // leads a partial one's
  const char* fichier = "file";                 // what is added up
  const char* option_partielle = "--partial";   // what takes a partial sum
};

struct Fusion {
  favoris_commun::Forme forme = favoris_commun::Forme::defauts;
  std::vector<RecensementDUnModele> modeles;  // a sweep's in its order
  std::string manque;  // what the union lacks, "" when whole
};

// Adds up the censuses in the files noms. Returns "" and fills *f, or the
// one-line message of files that cannot be read or do not fit together.
// Where seeds or shares are missing it fails too, naming them, unless
// partielle: then f->manque names them. Once *arret is set, stops between
// two files and returns "", *f incomplete: the caller sees *arret.
std::string fusionner(const std::vector<std::string>& noms, bool partielle,
                      Fusion* f, const std::atomic<bool>* arret = nullptr);

// The same of censuses named noms whose texts lire gives: the i-th into
// *texte, returning "" or why it cannot be had, with its name.
using Lire = std::function<std::string(std::size_t i, std::string* texte)>;
std::string fusionner(const std::vector<std::string>& noms, const Lire& lire,
                      bool partielle, Fusion* f,
                      const std::atomic<bool>* arret = nullptr);

// The same of n censuses as values, named noms, the i-th given by donner
// into *r (which returns "" or why it cannot be had); messages in mots.
// None at all is refused.
using Donner =
    std::function<std::string(std::size_t i, favoris_commun::Recensement* r)>;
std::string fusionner(std::size_t n, const Donner& donner,
                      const std::vector<std::string>& noms,
                      const MotsDeFusion& mots, bool partielle, Fusion* f,
                      const std::atomic<bool>* arret = nullptr);

// The union's census as values.
favoris_commun::Recensement en_valeurs(const Fusion& f);

// The union's census given to puits a model at a time, as the census
// gives its own; false as soon as puits returns false.
bool ecrire_la_fusion(const Fusion& f, Puits* puits);

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_FUSION_H_
