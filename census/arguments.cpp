#include "arguments.h"

#include <algorithm>
#include <charconv>

#include "decompte.h"

namespace favoris_census {

bool nombre(std::string_view texte, std::uint64_t max, std::uint64_t* n) {
  if (texte.empty() || texte.size() > 20) return false;
  const char* fin = texte.data() + texte.size();
  std::uint64_t valeur = 0;
  const auto [ou, err] = std::from_chars(texte.data(), fin, valeur);
  *n = valeur;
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

bool lire_tailles(const std::string& texte, int max,
                  std::vector<int>* tailles) {
  tailles->clear();
  if (texte == "all") {
    for (int f = 1; f <= max; f++) tailles->push_back(f);
    return true;
  }
  std::size_t debut = 0;
  while (true) {
    const std::size_t virgule = std::min(texte.find(',', debut), texte.size());
    std::uint64_t f;
    if (!nombre(std::string_view(texte).substr(debut, virgule - debut),
                static_cast<std::uint64_t>(max), &f) ||
        f == 0)
      return false;
    tailles->push_back(static_cast<int>(f));
    if (virgule == texte.size()) break;
    debut = virgule + 1;
  }
  std::sort(tailles->begin(), tailles->end());
  tailles->erase(std::unique(tailles->begin(), tailles->end()), tailles->end());
  return true;
}

}  // namespace favoris_census
