// Reads back what favoris-census --csv writes: the header line, then one
// row "F,C,N" for every count C from 0 to F of every table size F, sizes
// ascending; or, for a census of the model with switches, each row begins
// with the same "N,K,H,P,MEASURE,FIRST..LAST," that says with what it was
// made, and F goes up to the population N; a sample's rows go on with
// "M,S," after the seeds, its size and sampling seed, and end with six
// decimals, each count's share and the size's mean with their intervals,
// which the picture works out again from the counts. Rows of the model
// with switches may sweep one switch: a block of rows at one table size for
// each of its values, ascending, every other switch alike. Strict like the
// report reader: LF or
// CR LF (one kind throughout), no gap, repeat or stray byte, and every size
// adding up to the same number of populations.
#ifndef FAVORIS_PLOT_CENSUS_H_
#define FAVORIS_PLOT_CENSUS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "commun/distribution.h"

namespace favoris_plot {

constexpr std::string_view EN_TETE_RECENSEMENT = "favourites,count,populations";
constexpr std::string_view EN_TETE_INTERRUPTEURS =
    "population,soft,hard,accepted,measure,seeds,favourites,count,populations";
constexpr std::string_view EN_TETE_ECHANTILLON =
    "population,soft,hard,accepted,measure,seeds,sample,sample_seed,"
    "favourites,count,populations,share,share_low,share_high,mean,mean_low,"
    "mean_high";
// A census counts at most every seed of the generator, 2^32.
constexpr std::uint64_t POPULATIONS_MAX = std::uint64_t{1} << 32;

// What a census of the model with switches was made with.
struct Interrupteurs {
  int individus = 100, souples = 1, durs = 1, acceptees = 1;
  bool reelle = false;  // the count without placeholders
  std::string graines;  // "FIRST..LAST"
  // A sample: how many seeds of the range, and the sampling seed; 0 and ""
  // for every seed of the range.
  std::uint64_t echantillon = 0;
  std::string graine_echantillon;
};

struct Recensement {
  std::optional<Interrupteurs> interrupteurs;  // the model with switches
  std::vector<int> tailles;                    // ascending
  std::vector<favoris_commun::Distribution> distributions;  // one a size
  // A sweep of one switch, a column each of its values at one table size:
  // the switch's column name ("soft") and its values ascending, tailles
  // then giving each value's size; empty for a census of one model.
  std::string balaye;
  std::vector<int> valeurs;
  std::uint64_t total = 0;  // populations counted, the same at every size
  bool crlf = false;        // line ends are CR LF
};

// Whether texte is to be read as a census rather than a report: a report
// starts with an empty line, a census with its header.
bool est_un_recensement(std::string_view texte);

// Reads texte, named nom in messages. On success fills *recensement and
// returns true; otherwise returns false and sets *erreur to "NOM:LINE:
// expected ..., got ...", naming the first line that departs.
bool lire_recensement(std::string_view nom, std::string_view texte,
                      Recensement* recensement, std::string* erreur);

}  // namespace favoris_plot

#endif  // FAVORIS_PLOT_CENSUS_H_
