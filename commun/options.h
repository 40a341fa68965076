// The command line as favoris-plot and favoris-census read it, with CLI11:
// GNU options only (on Windows CLI11 would take a path such as /tmp/x.txt
// for an option), bad usage as one line and exit status 2, --help and
// --version on standard output.
#ifndef FAVORIS_COMMUN_OPTIONS_H_
#define FAVORIS_COMMUN_OPTIONS_H_

#include <CLI/CLI.hpp>
#include <iostream>
#include <string>

#include "commun/echec.h"

namespace favoris_commun {

// What CLI11 says of bad usage, in the programs' own shape where its words
// are its own: "OPTION: expected ..., got ...".
inline std::string en_nos_mots(const CLI::ParseError& e) {
  std::string texte = e.what();
  const std::size_t deux_points = texte.find(": ");
  const std::string option = texte.substr(0, deux_points);
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr &&
      deux_points != std::string::npos) {
    if (texte.find("required but received") != std::string::npos)
      return option + ": expected it once, got it " +
             texte.substr(texte.rfind(' ') + 1) + " times";
    if (texte.find("missing") != std::string::npos)
      return option + ": expected a value, got none";
  }
  if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr &&
      deux_points != std::string::npos)
    // The first of them, which CLI11 names last.
    return "expected an option, got \"" + texte.substr(texte.rfind(' ') + 1) +
           "\"";
  return texte;
}

// "" or the message for the first flag of argv given a value, "--csv=yes"
// or "--csv=" (CLI11 would take a word such as "no" for false).
inline std::string valeur_de_drapeau(const CLI::App& app, int argc,
                                     char** argv) {
  for (int i = 1; i < argc; i++) {
    const std::string mot = argv[i];
    if (mot == "--") break;  // what follows is no option
    const std::size_t egal = mot.find('=');
    if (mot.rfind("--", 0) != 0 || egal == std::string::npos) continue;
    const std::string nom = mot.substr(0, egal);
    const CLI::Option* o = app.get_option_no_throw(nom);
    if (o != nullptr && o->get_expected_max() == 0)
      return nom + ": expected no value, got \"" + mot.substr(egal + 1) + "\"";
  }
  return "";
}

// Parses argv into app, whose options are all declared. Returns -1 when the
// program is to go on, else the exit status it is to end with.
inline int lire_options(CLI::App& app, int argc, char** argv,
                        const char* programme, const char* version) {
  app.allow_windows_style_options(false);
  app.set_version_flag("--version", std::string(programme) + " " + version);
  if (const std::string e = valeur_de_drapeau(app, argc, argv); !e.empty())
    return echec(programme, 2, e + " (see --help)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() != 0)
      return echec(programme, 2, en_nos_mots(e) + " (see --help)");
    app.exit(e);  // --help or --version, on standard output
    std::cout.flush();
    if (!std::cout) return echec(programme, 1, "the help could not be written");
    return 0;
  }
  return -1;
}

}  // namespace favoris_commun

#endif  // FAVORIS_COMMUN_OPTIONS_H_
