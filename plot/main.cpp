// favoris-plot: reads a report of favoris and draws it as one SVG picture.
// Exit status 0 when drawn, 2 for a bad report or bad usage, 1 when the
// picture could not be written; every failure is one line on standard error.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <iostream>
#include <string>

#include "echec.h"
#include "report.h"
#include "sortie.h"
#include "svg.h"

namespace {

int echec(int statut, const std::string& message) {
  return favoris_commun::echec("favoris-plot", statut, message);
}

int dessine(int argc, char** argv) {
  CLI::App app(
      "Draws a report of favoris as an SVG picture: who lists whom, "
      "and which of individual 0's favourites list it back.",
      "favoris-plot");
  // Options are GNU ones everywhere: on Windows, CLI11 would otherwise take
  // a path such as /tmp/run.txt for an option.
  app.allow_windows_style_options(false);
  std::string rapport = "-";
  std::string sortie = "-";
  app.add_option("REPORT", rapport,
                 "The report to draw; standard input when absent or -");
  app.add_option("-o,--output", sortie,
                 "Write the picture to FILE, whole or not at all, instead of "
                 "standard output")
      ->option_text("FILE");
  app.set_version_flag("--version", "favoris-plot " FAVORIS_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() != 0)
      return echec(2, std::string(e.what()) + " (see --help)");
    app.exit(e);  // --help or --version, on standard output
    std::cout.flush();
    if (!std::cout) return echec(1, "the help could not be written");
    return 0;
  }

  const std::string nom = rapport == "-" ? "<stdin>" : rapport;
  std::string texte, erreur;
  if (!favoris_commun::lire_tout(rapport, favoris_plot::TAILLE_MAX_RAPPORT,
                                 &texte, &erreur))
    return echec(2, nom + ": " + erreur);
  favoris_plot::Rapport lu;
  if (!favoris_plot::lire_rapport(nom, texte, &lu, &erreur))
    return echec(2, erreur);
  const std::string svg = favoris_plot::dessiner(lu);

  erreur = favoris_commun::ecrire_tout(sortie, svg);
  if (!erreur.empty())
    return echec(1, "the picture could not be written" +
                        (sortie == "-" ? "" : " to " + sortie) + ": " + erreur);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  favoris_commun::flux_binaires();
  try {
    return dessine(argc, argv);
  } catch (const std::exception& e) {
    // Out of memory for a report near the size cap, say.
    std::fprintf(stderr, "favoris-plot: %s\n", e.what());
    return 1;
  }
}
