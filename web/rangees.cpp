/*
 * Flattens a census into one JavaScript array, model by model; the column list, taken once from
 * its form, gives each row's object the same keys.
 */
#include "web/rangees.h"

#include <cstdint>
#include <string>
#include <vector>

#include "commun/recensement_valeurs.h"

namespace favoris_web {

using emscripten::val;

val en_rangees(const favoris_commun::Recensement& r) {
  namespace fcm = favoris_commun;
  const std::vector<const fcm::Colonne*> colonnes = fcm::colonnes(r.forme);
  val rangees = val::array();
  for (const fcm::RecensementDUnModele& m : fcm::par_modele(r))
    fcm::parcourir_les_rangees(
        r.forme, m.provenance, m.tailles, m.distributions,
        [&](const fcm::Rangee& rangee) {
          // A new object per row: push stores a reference, so a shared one would leave the array
          // repeating the last row.
          val o = val::object();
          for (const fcm::Colonne* c : colonnes) {
            const fcm::Valeur v = c->valeur(*c, rangee);
            if (c->nature == fcm::Nature::texte) {
              o.set(c->nom, v.texte);
            } else if (c->nature == fcm::Nature::decimal) {
              // Ten to the power chiffres: with chiffres 2, an entier of 1234 becomes 12.34.
              double echelle = 1;
              for (int k = 0; k < c->chiffres; k++) echelle *= 10;
              o.set(c->nom, v.vide || !rangee.decimales
                                ? val::null()
                                : val(static_cast<double>(v.entier) / echelle));
            } else if (v.entier > (std::uint64_t{1} << 53)) {
              // 2^53 itself is exact as a double and stays a number; 2^53 + 1 is the first to
              // become text.
              o.set(c->nom, std::to_string(v.entier));
            } else {
              o.set(c->nom, static_cast<double>(v.entier));
            }
          }
          rangees.call<void>("push", o);
        });
  return rangees;
}

}  // namespace favoris_web
