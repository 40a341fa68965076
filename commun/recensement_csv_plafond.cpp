// The input's cap: how much of a file a reader takes in, so large that every
// census a program writes fits, and whether a file cut at it is refused
// before the cut.
#include <algorithm>
#include <string>
#include <string_view>

#include "commun/lignes.h"
#include "commun/recensement_csv.h"

namespace favoris_commun {

static_assert(RANGEES_MAX * RANGEE_MAX <= TAILLE_MAX_ENTREE,
              "every census a picture draws is read");
static_assert(RANGEE_MAX <= RANGEE_LUE_MAX &&
                  TAILLE_MAX_ENTREE <= TAILLE_MAX_LUE,
              "a census without runs is read under either bound");

std::size_t taille_max_d_entree(std::string_view debut) {
  const std::size_t tete = debut.find('\n');
  const std::size_t fin =
      tete == std::string_view::npos ? tete : debut.find('\n', tete + 1);
  if (!est_un_recensement(debut) || fin == std::string_view::npos)
    return TAILLE_MAX_ENTREE;
  const std::size_t rangee = fin - tete;  // with its line end
  if (rangee - 1 - (debut[fin - 1] == '\r') > RANGEE_LUE_MAX) return fin + 1;
  return std::min(TAILLE_MAX_LUE,
                  std::max(TAILLE_MAX_ENTREE,
                           tete + 1 + RANGEES_MAX * (RANGEE_MAX + rangee)));
}

bool refus_avant_le_plafond(std::string_view nom, std::string* texte,
                            std::string* message, bool tous_balayages) {
  const std::size_t max = taille_max_d_entree(*texte);
  if (texte->size() <= max || !est_un_recensement(*texte)) return false;
  const std::size_t fin = texte->rfind('\n', max);
  if (fin == std::string::npos) return false;
  texte->resize(fin + 1);
  Recensement lu;
  return !lire_recensement(nom, *texte, &lu, message, tous_balayages) &&
         message->find("got the end of the census") == std::string::npos;
}

bool est_un_recensement(std::string_view texte) {
  return !texte.empty() && texte[0] != '\n' && texte.substr(0, 2) != "\r\n";
}

}  // namespace favoris_commun
