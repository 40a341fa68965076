/*
 * Puts a model, and the values a sweep takes, into words, and finds a switch from its CSV column.
 * The wording comes from the INTERRUPTEURS table, so le_modele() pairs entry i of v with entry i
 * of that table.
 */
#include "commun/interrupteurs.h"

#include "src/constantes.h"

namespace favoris_commun {

// At its defaults the model is favoris itself.
static_assert(INTERRUPTEURS[POPULATION].defaut == favoris::NB_INDIVIDUS &&
                  INTERRUPTEURS[SOUPLES].defaut == favoris::NB_CAR_SOUPLES &&
                  INTERRUPTEURS[ACCEPTEES].defaut == favoris::NB_PREF_DURES &&
                  INTERRUPTEURS[DURS].defaut == 1 &&
                  FAVORIS_DEFAUT == favoris::NB_FAVORIS,
              "the switches' defaults are favoris's own sizes");

const char* nom_de(Mesure m) {
  return m == Mesure::imprimee ? "printed" : "real";
}

Quel quel(const std::string& colonne) {
  // The last switch is never compared: the loop stops on it, so a name that is no column gives
  // ACCEPTEES rather than an error.
  int i = 0;
  while (i + 1 < NOMBRE_INTERRUPTEURS && colonne != INTERRUPTEURS[i].colonne)
    i++;
  return static_cast<Quel>(i);
}

std::string etendue(const std::vector<int>& valeurs) {
  // Relies on a non-empty, ascending list without repeats: 2, 3, 4 gives 4 - 2 + 1 = 3, its size,
  // so it is a run; 1, 2, 4 gives 4 against 3 and is listed.
  if (valeurs.back() - valeurs.front() + 1 == static_cast<int>(valeurs.size()))
    return std::to_string(valeurs.front()) + " to " +
           std::to_string(valeurs.back());
  std::string texte;
  for (std::size_t i = 0; i < valeurs.size(); i++)
    texte += (i == 0                    ? ""
              : i + 1 == valeurs.size() ? " and "
                                        : ", ") +
             std::to_string(valeurs[i]);
  return texte;
}

std::string le_modele(const Valeurs& v, const std::string& balaye,
                      const std::vector<int>& valeurs) {
  std::string texte = "The model: ";
  for (std::size_t i = 0; i < v.size(); i++) {
    const Interrupteur& s = INTERRUPTEURS[i];
    if (i > 0) texte += ", ";
    if (balaye == s.colonne)
      texte += etendue(valeurs) + " " + s.plusieurs;
    else
      texte += std::to_string(v[i]) + " " + (v[i] == 1 ? s.un : s.plusieurs);
  }
  return texte + " drawn";
}

}  // namespace favoris_commun
