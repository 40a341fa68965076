#include "census/registre.h"

#include <cstdlib>
#include <cstring>

#include "modele/decideur_modele.h"
#include "noyaux/decideur_noyaux.h"
#include "noyaux/implementation.h"

namespace favoris_census {

const std::vector<Construction>& constructions() {
  static const std::vector<Construction> toutes = [] {
    std::vector<Construction> c;
    for (const Implementation& i : implementations())
      c.push_back({i.nom, false, i.instructions});
    c.push_back({"model-generic", true, Instructions::base});
#if defined(FAVORIS_VECTEURS_X86)
    c.push_back({"model-avx2", true, Instructions::avx2});
    c.push_back({"model-avx512", true, Instructions::avx512});
#endif
    return c;
  }();
  return toutes;
}

const Construction* choisir(bool modele, std::string* erreur) {
  const std::vector<Construction>& toutes = constructions();
  if (const char* nom = std::getenv("FAVORIS_CENSUS_IMPL"); nom && *nom) {
    const Construction* voulue = nullptr;
    std::string permises;
    for (const Construction& c : toutes) {
      if (!disponibles(c.instructions)) continue;
      if (std::strcmp(c.nom, nom) == 0) voulue = &c;
      permises += std::string(permises.empty() ? "" : ", ") + c.nom;
    }
    if (voulue == nullptr) {
      *erreur = std::string("FAVORIS_CENSUS_IMPL=") + nom +
                " names no build that this CPU runs; it runs " + permises;
      return nullptr;
    }
    if (voulue->modele == modele) return voulue;
  }
  const Construction* meilleure = nullptr;
  for (const Construction& c : toutes)
    if (c.modele == modele && disponibles(c.instructions)) meilleure = &c;
  return meilleure;
}

std::unique_ptr<Decideur> decideur(const Construction& c,
                                   const favoris_modele::Reglages& r,
                                   favoris_commun::Mesure mesure) {
  if (c.modele)
    return std::make_unique<DecideurModele>(
        r, mesure, c.nom + std::strlen("model-"), c.instructions);
  for (const Implementation& i : implementations())
    if (std::strcmp(i.nom, c.nom) == 0)
      return std::make_unique<DecideurNoyaux>(i);
  return nullptr;
}

}  // namespace favoris_census
