#include "census/champs.h"

namespace favoris_census {

namespace fcm = favoris_commun;

namespace {

// The fields after the switches, in the order of Champ. The page calls
// the measure by what it counts, and a list by the seeds it gives; Python
// names a list's count and a report's seed by its functions' arguments,
// seeds(count) and population(seed).
constexpr Noms AUTRES[] = {
    {"--favourites", "favourites", "favourites"},
    {"--measure", "measure", "count"},
    {"--seeds", "seeds", "seeds"},
    {"--sample", "sample", "sample"},
    {"--sample-seed", "sample_seed", "sample seed"},
    {"--share", "share", "share"},
    {"--list", "count", "seeds of count"},
    {"--threads", "threads", "threads"},
    {"--report", "seed", "seed"},
};
static_assert(sizeof(AUTRES) / sizeof(AUTRES[0]) ==
                  NOMBRE_CHAMPS - fcm::NOMBRE_INTERRUPTEURS,
              "a name for each field after the switches");

}  // namespace

Noms noms_de(Champ c) {
  const auto i = static_cast<std::size_t>(c);
  if (i >= fcm::NOMBRE_INTERRUPTEURS)
    return AUTRES[i - fcm::NOMBRE_INTERRUPTEURS];
  const fcm::Interrupteur& s = fcm::INTERRUPTEURS[i];
  return {s.option, s.colonne, s.colonne};
}

const char* nom_de(Champ c, Facade f) {
  const Noms n = noms_de(c);
  switch (f) {
    case Facade::python:
      return n.mot_cle;
    case Facade::page:
      return n.etiquette;
    case Facade::ligne_de_commande:
      break;
  }
  return n.option;
}

std::string citer_texte(const std::string& texte) {
  // UTF-8's continuation bytes, 10xxxxxx, begin no character.
  const auto suite = [&](std::size_t i) {
    return (static_cast<unsigned char>(texte[i]) & 0xC0) == 0x80;
  };
  std::size_t caracteres = 0;
  for (std::size_t i = 0; i < texte.size(); i++) caracteres += !suite(i);
  if (caracteres <= LONGUEUR_CITEE) return "\"" + texte + "\"";
  // Cut before a character, not inside one.
  std::size_t n = LONGUEUR_CITEE - 20;
  while (n > 0 && suite(n)) n--;
  return "\"" + texte.substr(0, n) + "...\" (" + std::to_string(caracteres) +
         " characters)";
}

}  // namespace favoris_census
