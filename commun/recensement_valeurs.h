// The census as values, the one result every front end holds: a
// Recensement model by model, built by the census's sink, added up by the
// merge, written whole as the CSV, and the view of it that a picture draws.
// None of these reads or writes text but en_csv, the file itself.
#ifndef FAVORIS_COMMUN_RECENSEMENT_VALEURS_H_
#define FAVORIS_COMMUN_RECENSEMENT_VALEURS_H_

#include <string>
#include <vector>

#include "commun/distribution.h"
#include "commun/recensement_csv.h"

namespace favoris_commun {

// One model's census: what it counted, its sizes ascending and its tally
// at each.
struct RecensementDUnModele {
  Provenance provenance;
  std::vector<int> tailles;
  std::vector<Distribution> distributions;
};

// The models of r in order. A census in three columns is its one model,
// of every population. REQUIRES: r is whole (read, or built by ajouter).
std::vector<RecensementDUnModele> par_modele(const Recensement& r);

// Appends model m to *r, whose form is set: its sizes and tallies, its
// block, and the total of its first size where r had none.
// REQUIRES: m has at least one size, each with some populations.
void ajouter(const RecensementDUnModele& m, Recensement* r);

// r as favoris-census writes it: the header of its form, then every row
// (LF line ends).
std::string en_csv(const Recensement& r);

// The view of r that a picture draws: one model, or a sweep of one switch
// at one table size a value, ascending, every other switch alike; fills
// r->balaye and r->valeurs for a sweep. Returns "" or why r is no such
// census.
std::string d_une_taille_par_valeur(Recensement* r);

// The census of r at those of its sizes in tailles alone (sizes it lacks
// are left out). REQUIRES: r is of one model.
Recensement aux_tailles(const Recensement& r, const std::vector<int>& tailles);

}  // namespace favoris_commun

#endif  // FAVORIS_COMMUN_RECENSEMENT_VALEURS_H_
