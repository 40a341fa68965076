// What a census is asked, as values: the one request that the command
// line, the Python module and any other front end fill, and the one check
// that turns it into the census's Demande or into the program's one-line
// message of bad usage.
//
// A front end sets a field from a value of its own (an int, a list), or
// gives the field as text in the command line's form with lire_texte,
// which reads it or keeps it unread for the check to report in its turn.
// The check goes over the fields in one order, the switches first, and
// names the first that is wrong.
#ifndef FAVORIS_CENSUS_REQUETE_H_
#define FAVORIS_CENSUS_REQUETE_H_

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "census/champs.h"
#include "census/demande.h"
#include "census/machine.h"
#include "commun/interrupteurs.h"
#include "modele/modele.h"

namespace favoris_census {

// As constructed, the request of a command line with no options: every
// switch at its default, every population, the printed count, one thread
// for each processor this process may use.
struct Requete {
  typedef std::array<std::vector<std::int64_t>,
                     favoris_commun::NOMBRE_INTERRUPTEURS>
      Interrupteurs;
  // Each switch's values, in any order, repeats allowed.
  Interrupteurs interrupteurs = par_defaut();
  // The table sizes; absent, 30 or the population when smaller. All, every
  // size from 1 to the population, stands above them.
  std::optional<std::vector<std::int64_t>> favourites;
  bool toutes_les_tailles = false;
  favoris_commun::Mesure mesure = favoris_commun::Mesure::imprimee;
  // The seeds premiere to derniere, both included.
  std::uint64_t premiere = 0, derniere = POPULATIONS - 1;
  // A sample of echantillon seeds of them, drawn with graine_echantillon.
  std::optional<std::uint64_t> echantillon;
  std::optional<std::uint64_t> graine_echantillon;  // limites.h's default
  std::optional<Part> part;                         // share I of N, as given
  // Instead of the tally: the seeds whose count is liste, or the check.
  std::optional<std::int64_t> liste;
  bool verification = false;
  std::int64_t fils = processeurs_permis();  // threads
  // Instead of a census, the report of this seed (rapport_demande()).
  std::optional<std::int64_t> rapport;
  // The fields given as text, as given, which messages quote; lu is false
  // where the text is no value of the field's kind.
  struct Texte {
    std::string texte;
    bool lu = true;
  };
  std::map<Champ, Texte> textes;
  // The fields' values as their front end writes them, which messages
  // quote before any text: Python's [1, 2] or range(0, 10, 2).
  std::map<Champ, std::string> citations;
  // Who asks: the check names fields in its words.
  Facade facade = Facade::ligne_de_commande;

  // Whether a field was given, read or not.
  bool donne(Champ c) const;

  // Whether a field was given as text that could not be read.
  bool illisible(Champ c) const;

 private:
  static Interrupteurs par_defaut();
};

// Sets field c of *r from texte, as the command line writes it ("1..8",
// "1,2,4", "all", "3/64", "printed"), keeping texte for messages; when it
// is none, records it as unread. A switch's values out of its range are not
// read either, so that no range is ever expanded.
void lire_texte(Requete* r, Champ c, const std::string& texte);

// Checks r into *d. Returns "" when it holds, else the message of bad
// usage, which names the field in the words of r.facade and what it takes,
// and quotes the value as that front end wrote it.
std::string valider(const Requete& r, Demande* d);

// The model and seed of r's report: one value of each switch and one
// size. Returns "" when they hold, else the message of bad usage.
std::string valider_rapport(const Requete& r, favoris_modele::Reglages* m,
                            std::uint32_t* graine);

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_REQUETE_H_
