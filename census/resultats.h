// The census written out: CSV rows for programs, a table for people. Only
// integers are formatted, and a sample's intervals are rounded to integers
// first, from doubles that every platform computes alike (IEEE operations
// and sqrt, each rounded once, in one order), so the bytes are the same on
// every platform.
#ifndef FAVORIS_CENSUS_RESULTATS_H_
#define FAVORIS_CENSUS_RESULTATS_H_

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "census/graines.h"
#include "commun/recensement_csv.h"
#include "modele/modele.h"

namespace favoris_census {

// What the rows of a census of r over g say it was made with.
favoris_commun::Provenance provenance(const favoris_modele::Reglages& r,
                                      favoris_commun::Mesure mesure,
                                      const Graines& g);

// One model's census, as it ends: its file's form, what it counted, and
// its tally by size.
struct Resultat {
  favoris_commun::Forme forme;
  const favoris_commun::Provenance& provenance;
  const std::vector<int>& tailles;  // ascending
  const std::vector<favoris_commun::Distribution>& distributions;
};

// Where a census goes, one model at a time as each ends, so that memory
// holds one at most. Either returns false to stop the census.
class Puits {
 public:
  virtual ~Puits() = default;
  // Before the first model, the form of them all.
  virtual bool commencer(favoris_commun::Forme forme) = 0;
  virtual bool recevoir(const Resultat& r) = 0;
};

// The census as text given to ecrire as it goes: CSV rows under one header
// (csv), or for each model the table that people read.
std::unique_ptr<Puits> en_texte(bool csv,
                                std::function<bool(const std::string&)> ecrire);

// The census as values into *r, a model at a time as each ends: what the
// merge adds up, a picture draws and en_csv writes as the program does.
std::unique_ptr<Puits> en_valeurs(favoris_commun::Recensement* r);

// For each size asked: every count with its populations and share (and a
// sample's 95% interval), then the total, the mean (and a sample's
// interval) and the median; under a line that names the model and the
// count, but for favoris's own census.
std::string en_tableau(const Resultat& r);

}  // namespace favoris_census

#endif  // FAVORIS_CENSUS_RESULTATS_H_
