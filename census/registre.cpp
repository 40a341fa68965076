/*
 * Builds one table of factories for deciders and picks entries from it, by name or by rank. The
 * table is filled on the first call and then only read, so the pointers handed out stay good for
 * the rest of the program. Its order carries meaning: an automatic choice takes the last entry
 * that fits, while a forced name must fit or is refused with a message. No decider is made here
 * until an entry's factory is called.
 */
#include "census/registre.h"

#include <cstdlib>

#include "census/decision_modele/constructions_modele.h"
#include "census/decision_modele/decideur_modele.h"
#include "census/noyaux/constructions_noyaux.h"
#include "census/noyaux/decideur_noyaux.h"

namespace favoris_census {

const std::vector<Construction>& constructions() {
  static const std::vector<Construction> toutes = [] {
    std::vector<Construction> c;
    // The factory keeps a reference to i, not a copy, so the kernels' table must outlive this
    // list.
    for (const ConstructionNoyaux& i : constructions_noyaux())
      c.push_back({i.nom, false, i.instructions,
                   [&i](const favoris_modele::Reglages&,
                        const std::vector<int>&, favoris_commun::Mesure,
                        const Construction*) -> std::unique_ptr<Decideur> {
                     return std::make_unique<DecideurNoyaux>(i);
                   }});
    // Each build of the model, then its lanes, which are faster unless
    // instructions.h says otherwise of the baseline's: a later build is the
    // one chosen.
    for (const ConstructionModele& b : constructions_modele()) {
      // True only for the baseline set, and only where its lanes are not the fast ones.
      const bool lentes =
          b.instructions == Instructions::base && !VOIES_DE_BASE_RAPIDES;
      // The slower of the two goes in first. With lentes false the order is decision, then lanes;
      // with lentes true it is lanes, then decision, so the decision wins the choice.
      for (const bool voies : {lentes, !lentes}) {
        c.push_back(
            {voies ? b.nom_voies : b.nom, true, b.instructions,
             [&b, voies](
                 const favoris_modele::Reglages& r,
                 const std::vector<int>& tailles, favoris_commun::Mesure mesure,
                 const Construction* reference) -> std::unique_ptr<Decideur> {
               const std::size_t t = tailles.size();
               // Stays empty without a reference. With one, de_modele is dereferenced, so the
               // reference must be a build of the model, as kernels leave it null.
               std::optional<MoteurModele> contre;
               if (reference != nullptr)
                 contre =
                     moteur_pour(*reference->de_modele, reference->voies, r, t);
               return std::make_unique<DecideurModele>(
                   r, mesure, moteur_pour(b, voies, r, t), contre);
             },
             &b, voies});
      }
    }
    return c;
  }();
  return toutes;
}

// Null covers both an unknown name and a build whose instructions this CPU lacks.
const Construction* construction_nommee(const std::string& nom) {
  for (const Construction& c : constructions())
    if (nom == c.nom && disponibles(c.instructions)) return &c;
  return nullptr;
}

namespace {

// The names of the builds that this CPU runs, of one decider or of both.
std::string noms_permis(const bool* modele) {
  std::string noms;
  for (const Construction& c : constructions())
    if (disponibles(c.instructions) &&
        (modele == nullptr || c.modele == *modele))
      noms += std::string(noms.empty() ? "" : ", ") + c.nom;
  return noms;
}

}  // namespace

const Construction* construction_choisie(bool modele, std::string* erreur) {
  return construction_choisie(modele, std::getenv("FAVORIS_CENSUS_IMPL"),
                              erreur);
}

const Construction* construction_choisie(bool modele, const char* force,
                                         std::string* erreur) {
  // An empty value counts as unset and falls through to the automatic choice.
  if (force != nullptr && *force != '\0') {
    const Construction* voulue = construction_nommee(force);
    const std::string variable = std::string("FAVORIS_CENSUS_IMPL=") + force;
    if (voulue == nullptr) {
      *erreur = variable + " names no build that this CPU runs; it runs " +
                noms_permis(nullptr);
      return nullptr;
    }
    // A build of the other decider cannot run this census: said, rather
    // than a census by another build than the one asked.
    if (voulue->modele != modele) {
      *erreur = variable + " names a build of " +
                (voulue->modele ? "the model's decision" : "favoris's own") +
                ", which cannot run a census " +
                (modele ? "of the model" : "of favoris's own") +
                "; the builds that can, on this CPU: " + noms_permis(&modele);
      return nullptr;
    }
    return voulue;
  }
  // No early exit: each match replaces the one before, so the last in table order is kept.
  const Construction* meilleure = nullptr;
  for (const Construction& c : constructions())
    if (c.modele == modele && disponibles(c.instructions)) meilleure = &c;
  return meilleure;
}

}  // namespace favoris_census
