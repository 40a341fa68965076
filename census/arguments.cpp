/*
 * Turns option text into numbers, seed ranges and sorted lists, and refuses malformed text rather
 * than repairing it. The range and list readers cut the text at ".." and commas, pass each piece
 * to nombre, then check order and bounds. A list can be left partly filled on failure, so it means
 * something only after true.
 */
#include "census/arguments.h"

#include <algorithm>
#include <charconv>

namespace favoris_census {

bool nombre(std::string_view texte, std::uint64_t max, std::uint64_t* n) {
  // The largest 64-bit value has 20 digits; a longer text is refused even if it only has leading
  // zeros.
  if (texte.empty() || texte.size() > 20) return false;
  const char* fin = texte.data() + texte.size();
  std::uint64_t valeur = 0;
  const auto [ou, err] = std::from_chars(texte.data(), fin, valeur);
  *n = valeur;
  // "12a" stops the reading early, so ou falls short of fin; an overflow sets err and leaves
  // valeur at 0.
  return err == std::errc() && ou == fin && valeur <= max;
}

bool lire_plage(const std::string& texte, Plage* plage) {
  const std::size_t points = texte.find("..");
  std::uint64_t premiere, derniere;
  if (points == std::string::npos ||
      !nombre(std::string_view(texte).substr(0, points), 0xFFFFFFFF,
              &premiere) ||
      !nombre(std::string_view(texte).substr(points + 2), 0xFFFFFFFF,
              &derniere) ||
      premiere > derniere)
    return false;
  plage->premiere = static_cast<std::uint32_t>(premiere);
  plage->derniere = static_cast<std::uint32_t>(derniere);
  return true;
}

bool lire_valeurs(const std::string& texte, int min, int max,
                  std::vector<int>* valeurs) {
  valeurs->clear();
  const auto dans = [&](std::string_view t, std::uint64_t* v) {
    return nombre(t, static_cast<std::uint64_t>(max), v) &&
           *v >= static_cast<std::uint64_t>(min);
  };
  const std::string_view tout(texte);
  for (std::size_t debut = 0;;) {
    // The last item has no comma after it, so npos is brought down to the text's end. "1," leaves
    // an empty last item, which nombre refuses.
    const std::size_t virgule = std::min(tout.find(',', debut), tout.size());
    const std::string_view item = tout.substr(debut, virgule - debut);
    const std::size_t points = item.find("..");
    std::uint64_t a = 0, b = 0;
    if (points == std::string_view::npos) {
      if (!dans(item, &a)) return false;
      b = a;
    } else if (!dans(item.substr(0, points), &a) ||
               !dans(item.substr(points + 2), &b) || a > b) {
      return false;
    }
    for (std::uint64_t v = a; v <= b; v++)
      valeurs->push_back(static_cast<int>(v));
    if (virgule == tout.size()) break;
    debut = virgule + 1;
  }
  // unique drops only neighbouring repeats, hence the sort first: "1..3,2" gives 1,2,3,2, then
  // 1,2,2,3, then 1,2,3.
  std::sort(valeurs->begin(), valeurs->end());
  valeurs->erase(std::unique(valeurs->begin(), valeurs->end()), valeurs->end());
  return true;
}

bool lire_tailles(const std::string& texte, int max,
                  std::vector<int>* tailles) {
  if (texte != "all") return lire_valeurs(texte, 1, max, tailles);
  tailles->clear();
  for (int f = 1; f <= max; f++) tailles->push_back(f);
  return true;
}

}  // namespace favoris_census
