// The census as CSV, defined once: its three forms, their headers, the
// writer of their rows and the strict reader that favoris-census and
// favoris-plot both use.
//
// - favoris's own model over every population: "favourites,count,
//   populations", one row "F,C,N" for every count C from 0 to F of every
//   table size F, sizes ascending;
// - any other census, of the model with switches or of fewer seeds: each
//   row begins with "N,K,H,P,MEASURE,SEEDS,SHARES," which says what it
//   counted, and F goes up to the population N. SEEDS is the range asked,
//   "FIRST..LAST", or, for a merge of ranges, their runs ("0..999+5000..
//   5999"); SHARES is empty, or the shares of that range that were
//   counted, "3/64" or "1..3+5/64" (ensemble.h);
// - a sample: after the seeds, "M,S," its size and sampling seed, then the
//   shares of its draws, and each row ends with six decimals, the count's
//   share and the size's mean with their 95% intervals (the reader checks
//   them against the counts); the mean of a sample of one has no interval,
//   and its two fields are empty.
// Files of version 1.1 have no SHARES; the reader takes them too, as
// censuses of the whole.
// Rows of the model with switches may sweep one switch: a block of rows at
// one table size for each of its values, ascending, every other switch
// alike. The reader is strict like the report reader: LF or CR LF (one
// kind throughout), no gap, repeat or stray byte, and every size adding up
// to the same number of populations, the seeds or draws the row says.
#ifndef FAVORIS_COMMUN_RECENSEMENT_CSV_H_
#define FAVORIS_COMMUN_RECENSEMENT_CSV_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commun/distribution.h"
#include "commun/ensemble.h"
#include "commun/interrupteurs.h"
#include "commun/limites.h"

namespace favoris_commun {

// A census file's three forms: favoris's own census over every population
// in three columns; any census with the switches' columns, over a range;
// a sample, with its intervals.
enum class Forme { defauts, interrupteurs, echantillon };

// The most bytes of the switches' fields of a row, each with its comma.
constexpr std::size_t largeur_des_interrupteurs() {
  std::size_t n = 0;
  for (const Interrupteur& i : INTERRUPTEURS)
    for (int v = i.max; v > 0; v /= 10) n++;
  return n + NOMBRE_INTERRUPTEURS;
}

// The largest census a picture draws is a sweep of the 1,000 values of one
// switch at tables of 1,000, 1,001 rows a value, each at most RANGEE_MAX
// bytes with its CR LF (a share of a sample, every field at its longest:
// the switches' and 176 bytes of the others'). A partial merge of many
// pieces adds to every row its runs of seeds or shares, the same on every
// row, and writes no row longer than RANGEE_LUE_MAX bytes, the longest a
// reader takes (some 2,800 runs): the readers' cap, worked out from the
// first row, holds such a census too, up to TAILLE_MAX_LUE.
constexpr std::size_t RANGEE_MAX = largeur_des_interrupteurs() + 176;

// The most bytes of an input a reader takes, given what was read of it so
// far: a census whose header and first row are in debut may be RANGEES_MAX
// rows each as long as RANGEE_MAX and that row together, up to
// TAILLE_MAX_LUE; a first row longer than RANGEE_LUE_MAX ends the reading
// with it, to be refused at its line; anything else (a report, or a census
// whose first row is not yet read) is held to TAILLE_MAX_ENTREE.
std::size_t taille_max_d_entree(std::string_view debut);

// Why a census whose reading stopped at that cap is refused, where what was
// read of it, *texte, already shows it: a first row too long, or, for a
// picture, a form that no picture draws (a sweep of two switches, or of
// several sizes a value). Cuts *texte after its last whole line below the
// cap, and gives the reader's message at the first line that departs;
// false where the text read departs nowhere before its end.
bool refus_avant_le_plafond(std::string_view nom, std::string* texte,
                            std::string* message, bool tous_balayages = false);

// What a census of the model with switches was made with, as its rows say.
struct Provenance {
  Valeurs valeurs = defauts();
  Mesure mesure = Mesure::imprimee;
  // The range asked, or, for a union of ranges, its runs; one range for a
  // sample, which is drawn from it.
  Ensemble graines;
  // A sample: how many seeds of the range, and the sampling seed; 0 and ""
  // for every seed of the range.
  std::uint64_t echantillon = 0;
  std::string graine_echantillon;
  // Some shares only, of parts, of the seeds or of the sample's draws, by
  // number; parts 0 for the whole.
  std::uint64_t parts = 0;
  Ensemble numeros;

  bool operator==(const Provenance& p) const;
};

// The form of the file of a census of modeles models, the first counted as
// p says: a sample's; favoris's own census of every population (one
// model, at the defaults, of the printed count, every population whole)
// in three columns; else the model's.
Forme forme_de(std::size_t modeles, const Provenance& p);

// The seeds' field, and the shares' ("3/64", "1..3+5/64", "" for the
// whole).
std::string texte_des_graines(const Provenance& p);
std::string texte_des_parts(const Provenance& p);

// The positions counted: the seeds, or a sample's draws (0 to M - 1).
Ensemble comptees(const Provenance& p);

// One row of a census, as values: what it counted, the table size, the
// count and its populations; for a sample, that count's share and the
// size's mean, each with its 95% interval, as integers of 10^-8 and of
// 10^-6. They are worked out from the counts in IEEE double, each
// operation rounded once in one order, and rounded to integers, so they
// are the same on every platform.
struct Rangee {
  const Provenance* provenance = nullptr;
  int taille = 0;
  std::size_t compte = 0;
  std::uint64_t populations = 0;
  bool decimales = false;  // a sample's, of a size that counted some
  std::uint64_t part[3] = {}, moyenne[3] = {};  // the value, low, high
  bool intervalle_de_moyenne = false;           // none for one population
};

// The kind of a column's fields: an integer, a text, or a decimal with
// its number of digits, which may be empty.
enum class Nature { entier, texte, decimal };

// A field, as a value: an integer, a text, or a decimal as an integer of
// 10^-chiffres; vide for an empty field.
struct Valeur {
  std::uint64_t entier = 0;
  std::string texte;
  bool vide = false;
};

// A column of the CSV: its name, the version whose files brought it, the
// kind and digits of its fields, and whether it says what the census
// counted, the same on every row of one model's census. Such a column's
// field is read into a Provenance, after the columns before it, and a
// message that a row's start is wrong names it by its motif ("" for its
// name in capitals).
struct Colonne {
  const char* nom;
  const char* depuis;
  Nature nature;
  int chiffres;
  bool de_provenance;
  Valeur (*valeur)(const Colonne& c, const Rangee& r);
  int interrupteur;  // the switch a model's column gives, or -1
  unsigned formes;   // of the forms that have it, by bit
  // A model's column: whether champ, its field without its comma, is one
  // it takes, read into *p.
  bool (*lire)(const Colonne& c, std::string_view champ, Provenance* p);
  const char* motif;
};

// How a message names column c's field: its motif, or its name in
// capitals.
std::string motif_de(const Colonne& c);

// The files this program writes, and the version of the oldest it reads.
constexpr const char* VERSION_CSV = "1.2";
constexpr const char* VERSION_CSV_ANCIENNE = "1.1";

// The columns of a form, in order, as files of version writes them.
std::vector<const Colonne*> colonnes(Forme forme,
                                     const char* version = VERSION_CSV);

// Appends v to *ligne as the CSV writes a field of column c: an empty
// field as nothing, a decimal with its digits.
void ecrire(const Colonne& c, const Valeur& v, std::string* ligne);

// The header line of a form, without its line end.
std::string en_tete(Forme forme, const char* version = VERSION_CSV);

// Calls rangee(r) on each row of one model's census in form forme, in
// order: for each size tailles[i], a row for each count of
// distributions[i].
void parcourir_les_rangees(Forme forme, const Provenance& p,
                           const std::vector<int>& tailles,
                           const std::vector<Distribution>& distributions,
                           const std::function<void(const Rangee&)>& rangee);

// Those rows, as the CSV writes them, without the header.
std::string rangees(Forme forme, const Provenance& p,
                    const std::vector<int>& tailles,
                    const std::vector<Distribution>& distributions);

// What a reader holds a file's rows to, each written as the writer writes
// it: the fields after the populations of a sample's rows of d, by count,
// each with its comma (its share ",SHARE,LOW,HIGH" then its size's mean
// ",MEAN,LOW,HIGH", ",MEAN,," for a sample of one), and the populations
// that a census of p counts at every size, its sample's size or its
// range's seeds, or the shares' of them. REQUIRES: total(d) > 0.
std::vector<std::string> decimales_de(const Distribution& d);
std::uint64_t populations_de(const Provenance& p);

struct Recensement {
  Forme forme = Forme::defauts;             // of the current version
  std::optional<Provenance> provenance;     // the model with switches
  std::vector<int> tailles;                 // ascending
  std::vector<Distribution> distributions;  // one a size
  // A sweep of one switch, a column each of its values at one table size:
  // the switch's column name ("soft") and its values ascending, tailles
  // then giving each value's size; empty for a census of one model.
  std::string balaye;
  std::vector<int> valeurs;
  // With switches, each model in turn, one a column of a sweep: what it
  // was made with and the index in tailles of its first size.
  struct Bloc {
    Provenance provenance;
    std::size_t premiere_taille = 0;
  };
  std::vector<Bloc> modeles;
  std::uint64_t total = 0;  // populations counted, the same at every size
  bool crlf = false;        // line ends are CR LF
};

// Whether texte is to be read as a census rather than a report: a report
// starts with an empty line, a census with its header.
bool est_un_recensement(std::string_view texte);

// Reads texte, named nom in messages. On success fills *recensement and
// returns true; otherwise returns false and sets *erreur to "NOM:LINE:
// expected ..., got ...", naming the first line that departs. A picture
// draws a sweep of one switch at one size a value; tous_balayages takes
// every sweep the census writes, each combination of the switches after
// the one before in the census's order (the population first), with its
// own sizes, and leaves balaye empty.
bool lire_recensement(std::string_view nom, std::string_view texte,
                      Recensement* recensement, std::string* erreur,
                      bool tous_balayages = false);

}  // namespace favoris_commun

#endif  // FAVORIS_COMMUN_RECENSEMENT_CSV_H_
