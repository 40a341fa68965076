// libFuzzer target: any input either reads as a report, and is then drawn,
// or is refused with one line that names the input. Built with
// -DFAVORIS_FUZZ=ON by clang++; tests/fuzz.sh seeds and runs it.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "report.h"
#include "svg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  favoris_plot::Rapport r;
  std::string error;
  if (favoris_plot::lire_rapport("in", text, &r, &error)) {
    const std::string svg = favoris_plot::dessiner(r);
    if (svg.rfind("<?xml", 0) != 0 || svg.substr(svg.size() - 7) != "</svg>\n")
      __builtin_trap();
  } else if (error.rfind("in:", 0) != 0 ||
             error.find('\n') != std::string::npos) {
    __builtin_trap();
  }
  return 0;
}
