// libFuzzer target: any input either reads as a report or a census, and is
// then drawn, or is refused with one line that names the input. Built with
// -DFAVORIS_FUZZ=ON by clang++; tests/fuzz.sh seeds and runs it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "commun/recensement_csv.h"
#include "commun/recensement_valeurs.h"
#include "plot/census_svg.h"
#include "plot/report.h"
#include "plot/report_svg.h"

namespace {

template <typename Lu, typename Lire>
void lire_et_dessiner(std::string_view text, Lire lire) {
  Lu lu;
  std::string error;
  if (lire("in", text, &lu, &error)) {
    const std::string svg = favoris_plot::dessiner(lu);
    if (svg.rfind("<?xml", 0) != 0 || svg.substr(svg.size() - 7) != "</svg>\n")
      __builtin_trap();
  } else if (error.rfind("in:", 0) != 0 ||
             error.find('\n') != std::string::npos) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (favoris_commun::est_un_recensement(text)) {
    lire_et_dessiner<favoris_commun::Recensement>(
        text, [](std::string_view nom, std::string_view t,
                 favoris_commun::Recensement* r, std::string* e) {
          return favoris_commun::lire_recensement(nom, t, r, e);
        });
    // As the merge reads it, every sweep: read whole or refused in one line.
    favoris_commun::Recensement r;
    std::string error;
    if (!favoris_commun::lire_recensement("in", text, &r, &error, true)) {
      if (error.rfind("in:", 0) != 0 || error.find('\n') != std::string::npos)
        __builtin_trap();
      return 0;
    }
    // As values, written again: read back to the same bytes, and drawn as
    // the reader draws it wherever the reader draws it.
    const std::string csv = favoris_commun::en_csv(r);
    favoris_commun::Recensement again, drawn;
    if (!favoris_commun::lire_recensement("in", csv, &again, &error, true) ||
        favoris_commun::en_csv(again) != csv)
      __builtin_trap();
    const bool by_reader =
        favoris_commun::lire_recensement("in", text, &drawn, &error);
    const bool by_values = favoris_commun::d_une_taille_par_valeur(&r).empty();
    if (by_reader != by_values ||
        (by_reader &&
         favoris_plot::dessiner(r) != favoris_plot::dessiner(drawn)))
      __builtin_trap();
  } else {
    lire_et_dessiner<favoris_plot::Rapport>(text, favoris_plot::lire_rapport);
  }
  return 0;
}
