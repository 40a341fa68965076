// What a census counted, its provenance: its form, its seeds and shares in
// text, and the populations they count.
#include <cstdint>
#include <string>

#include "commun/parts.h"
#include "commun/recensement_csv.h"

namespace favoris_commun {

bool Provenance::operator==(const Provenance& p) const {
  return valeurs == p.valeurs && mesure == p.mesure && graines == p.graines &&
         echantillon == p.echantillon &&
         graine_echantillon == p.graine_echantillon && parts == p.parts &&
         numeros == p.numeros;
}

// A sample is always Forme::echantillon, whatever the other fields say. Forme::defauts needs
// everything at once: one model, the default values, Mesure::imprimee, no parts and seeds from 0
// to POPULATIONS - 1; one departure gives Forme::interrupteurs.
Forme forme_de(std::size_t modeles, const Provenance& p) {
  const bool toutes =
      p.parts == 0 && p.graines == Ensemble{{0, POPULATIONS - 1}};
  if (p.echantillon > 0) return Forme::echantillon;
  return modeles == 1 && p.valeurs == defauts() &&
                 p.mesure == Mesure::imprimee && toutes
             ? Forme::defauts
             : Forme::interrupteurs;
}

std::string texte_des_graines(const Provenance& p) {
  return en_texte(p.graines, Ecriture::graines);
}

std::string texte_des_parts(const Provenance& p) {
  if (p.parts == 0) return "";
  return en_texte(p.numeros, Ecriture::numeros) + "/" + std::to_string(p.parts);
}

// Parts are cut over positions counted from 0, so without a sample they are shifted by the first
// seed: for seeds 100 to 199, positions 0 to 49 become seeds 100 to 149. The shift reads
// graines[0] alone, so it fits seeds that form a single run.
Ensemble comptees(const Provenance& p) {
  const std::uint64_t tout =
      p.echantillon > 0 ? p.echantillon : taille(p.graines);
  if (p.parts == 0)
    return p.echantillon > 0 ? Ensemble{{0, tout - 1}} : p.graines;
  Ensemble e = positions_des_parts(tout, p.parts, p.numeros);
  if (p.echantillon == 0)
    for (Bornes& b : e) {
      b.premiere += p.graines[0].premiere;
      b.derniere += p.graines[0].premiere;
    }
  return e;
}

std::uint64_t populations_de(const Provenance& p) {
  return taille(comptees(p));
}

}  // namespace favoris_commun
