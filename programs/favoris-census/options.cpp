/*
 * Builds the command-line parser, runs it and moves what it read into *o. Options that set a field
 * of the request are first held as raw text in a map keyed by that field, and only those given are
 * passed to lire_texte once parsing is over; flags, the output, the files and the build's name go
 * straight into Options. The exclusions are set up after every group of options is registered,
 * because they look options up among those already added. A negative return tells the caller to go
 * on.
 */
#include "commun/options.h"

#include "census/fils.h"
#include "census/graines.h"
#include "commun/interrupteurs.h"
#include "commun/limites.h"
#include "programs/favoris-census/options.h"

namespace favoris_census {

namespace {

// The default range has 2^31 seeds, one of each pair S and S + 2^31: seed 5 stands for 2147483653
// too, so counting both halves would count each population twice.
constexpr const char* DESCRIPTION =
    "Decides, for every seed of a range, the count that favoris prints last "
    "(how many of individual 0's favourites list it back), and tallies the "
    "seeds by count. Seeds S and S + 2^31 draw the same population, so the "
    "default range, 0..2147483647, is every population.";

// The options' texts by field of the request, read into it once the
// command line is parsed.
using Textes = std::map<Champ, std::string>;

// The model's switches, which --report takes too.
std::vector<CLI::Option*> ajouter_interrupteurs(CLI::App* app, Textes* t) {
  std::vector<CLI::Option*> options;
  // The index doubles as the field: the first NOMBRE_INTERRUPTEURS values of Champ must be the
  // switches, in the order of INTERRUPTEURS, or a switch's text would land in another field.
  for (std::size_t i = 0; i < favoris_commun::NOMBRE_INTERRUPTEURS; i++) {
    const favoris_commun::Interrupteur& s = favoris_commun::INTERRUPTEURS[i];
    // CLI11 keeps a reference to the map's string and fills it at parse time. Adding keys to a
    // std::map never moves its other elements, so the earlier references stay good, but the map
    // must outlive the parse.
    options.push_back(
        app->add_option(s.option, (*t)[static_cast<Champ>(i)],
                        std::string("The model: ") + s.lettre + " " + s.aide +
                            " instead of " + std::to_string(s.defaut) + ", " +
                            std::to_string(s.min) + " to " +
                            std::to_string(s.max) +
                            "; a census takes several (V,V,... or A..B)")
            ->option_text(std::string(s.lettre) + "[,...]"));
  }
  return options;
}

// Makes option exclude every other but --help and those of avec.
void seule_avec(CLI::App* app, CLI::Option* option,
                const std::vector<CLI::Option*>& avec) {
  // Sees only the options registered so far, so one added after this call would still be accepted
  // beside option. The option itself is skipped, since it cannot exclude itself.
  for (CLI::Option* autre : app->get_options()) {
    if (autre != option && autre->get_name() != "--help" &&
        std::find(avec.begin(), avec.end(), autre) == avec.end())
      option->excludes(autre);
  }
}

// --measure, --sample and --sample-seed.
void ajouter_mesure_et_echantillon(CLI::App* app, Textes* t) {
  app->add_option("--measure", (*t)[Champ::measure],
                  "The count tallied: printed, the one that the run prints "
                  "last (the default), or real, the one without "
                  "placeholders: individual 0's real favourites that hold it "
                  "as a real entry")
      ->option_text("printed|real");
  // The pointer is kept so that --sample-seed can name this option as the one it depends on.
  auto* sample = app->add_option("--sample", (*t)[Champ::sample],
                                 "Instead of every seed of the range, M "
                                 "distinct seeds drawn from it at random, "
                                 "each count's share and the mean given with "
                                 "95% intervals")
                     ->option_text("M");
  // The dependence runs one way: --sample-seed alone is bad usage, while --sample alone is
  // accepted and takes the default seed.
  app->add_option("--sample-seed", (*t)[Champ::sample_seed],
                  "The seed of the sampling, 0 to 2^64 - 1: the same S "
                  "draws the same sample (default: " +
                      std::to_string(favoris_commun::GRAINE_ECHANTILLON) + ")")
      ->option_text("S")
      ->needs(sample);
}

// --seeds and --favourites.
void ajouter_graines_et_tailles(CLI::App* app, Textes* t) {
  // Bound to a string, so the parser accepts whatever is typed: "--seeds abc" gets through it, and
  // the range is judged later from the request.
  app->add_option("--seeds", (*t)[Champ::seeds],
                  "The seeds FIRST to LAST, both included, 0 to 4294967295 "
                  "(default: 0..2147483647, every population)")
      ->option_text("FIRST..LAST");
  app->add_option(
         "--favourites", (*t)[Champ::favourites],
         "Tables of F favourites instead of " +
             std::to_string(favoris_commun::FAVORIS_DEFAUT) +
             " (or the population "
             "when smaller), 1 <= F <= the population: one size, several "
             "(F,F,... or A..B) or all, in one pass")
      ->option_text("F[,F...]|all");
  app->add_option("--share", (*t)[Champ::share],
                  "Only share I of N, 1 <= I <= N, of the seeds or of the "
                  "sample's draws: N near-equal shares in order, which "
                  "--merge adds up to the census of the whole")
      ->option_text("I/N");
}

// --merge, its files and --partial.
void ajouter_fusion(CLI::App* app, Options* o) {
  // A flag that takes no value: the files are the positional FILE, which also gathers stray words
  // when --merge is absent. lire_ligne_de_commande tells the two cases apart after parsing.
  auto* merge = app->add_flag("--merge", o->fusion,
                              "Instead of a census, add up the censuses of "
                              "FILE... (CSV of this program), which must be "
                              "of one model and count no seed twice, into "
                              "the census of their seeds");
  // The files stand anywhere among the options, as other programs' do.
  app->add_option("FILE", o->merge, "With --merge, the censuses to add up")
      ->option_text("...");
  app->add_flag("--partial", o->partial,
                "With --merge, write the census of the files' seeds even "
                "where shares or seeds are missing, saying so")
      ->needs(merge);
}

// What the census gives and how: --list, --threads, --csv, --output,
// --no-progress, --report and --check.
struct Sorties {
  // The options that exclure needs again, as pointers into the app, which owns them; they are
  // valid only while it lives.
  CLI::Option *list, *csv, *output, *report, *check;
};
Sorties ajouter_sorties(CLI::App* app, Options* o, Textes* t) {
  Sorties s{};
  s.list = app->add_option("--list", (*t)[Champ::list],
                           "Instead of the tally, every seed whose count "
                           "is K, one a line, ascending (one F only)")
               ->option_text("K");
  app->add_option("--threads", (*t)[Champ::threads],
                  "Threads to run (default: the processors this process may "
                  "use; at most " +
                      std::to_string(favoris_commun::FILS_MAX) + ")")
      ->option_text("N");
  s.csv = app->add_flag("--csv", o->csv,
                        "Rows favourites,count,populations instead of a "
                        "table");
  // When not given, o->output keeps its initial "-", standard output.
  s.output = app->add_option("-o,--output", o->output,
                             "Write to FILE, whole or not at all, instead of "
                             "standard output")
                 ->option_text("FILE");
  app->add_flag("--no-progress", o->no_progress,
                "No progress line on a terminal's standard error");
  s.report = app->add_option("--report", (*t)[Champ::report],
                             "Instead of a census, print the report that "
                             "favoris writes when its clock gives SEED")
                 ->option_text("SEED");
  // Written directly into the request rather than through the map, as it is a flag and has no text
  // to interpret.
  s.check = app->add_flag("--check", o->requete.verification,
                          "Instead of the tally, check the kernel on every "
                          "seed against a second computation: at every "
                          "size by its path for many sizes, and at the one "
                          "or two sizes of --favourites by its path for "
                          "few");
  // Must come after --check is registered, since it depends on that option's pointer.
  app->add_option("--check-against", o->contre,
                  "With --check and the model, hold its build against the "
                  "build NAME of the model (a name that FAVORIS_CENSUS_IMPL "
                  "takes) instead of whole runs")
      ->option_text("NAME")
      ->needs(s.check);
  return s;
}

// The options that cannot go together: a list is no table, a check
// writes nothing but its line, a report takes only the model and its
// sizes, a merge only its files and where the sum goes.
void exclure(CLI::App* app, const Sorties& s,
             std::vector<CLI::Option*> interrupteurs) {
  // An exclusion in CLI11 holds both ways, so each pair is stated once, whichever option comes
  // first on the command line.
  s.csv->excludes(s.list);
  s.check->excludes(s.list);
  s.check->excludes(s.csv);
  s.check->excludes(s.output);
  // The list was passed by value, so adding --favourites here changes only this copy. With it,
  // "--report 7 --favourites 3" is accepted and "--report 7 --csv" is refused.
  interrupteurs.push_back(app->get_option("--favourites"));
  seule_avec(app, s.report, interrupteurs);
  // FILE has to be in this list: the parser treats the positional as an option like the others,
  // and --merge would otherwise exclude its own files.
  seule_avec(app, app->get_option("--merge"),
             {s.csv, s.output, app->get_option("--partial"),
              app->get_option("--no-progress"), app->get_option("FILE")});
}

}  // namespace

int lire_ligne_de_commande(int argc, char** argv, Options* o) {
  CLI::App app(DESCRIPTION, "favoris-census");
  Textes textes;
  ajouter_graines_et_tailles(&app, &textes);
  const Sorties sorties = ajouter_sorties(&app, o, &textes);
  ajouter_mesure_et_echantillon(&app, &textes);
  ajouter_fusion(&app, o);
  // The switches are registered while the arguments are evaluated, before the body of exclure
  // runs, so --merge excludes them as well.
  exclure(&app, sorties, ajouter_interrupteurs(&app, &textes));
  // Zero is a real exit status, the end of a successful --help, so going on is signalled by a
  // negative value and the test is for 0 or more.
  const int statut = favoris_commun::lire_options(
      app, argc, argv, "favoris-census", FAVORIS_VERSION);
  if (statut >= 0) return statut;
  // Only the options given: the others keep the request's defaults.
  for (const auto& [champ, texte] : textes)
    if (!app.get_option(option_de(champ))->empty())
      lire_texte(&o->requete, champ, texte);
  // Words that are no option's value are --merge's files, or a mistake.
  if (!o->fusion && !o->merge.empty())
    return favoris_commun::echec(
        "favoris-census", 2,
        "expected an option, got \"" + o->merge[0] + "\" (see --help)");
  // The opposite mistake: --merge was given and no word was left over to be a file.
  if (o->fusion && o->merge.empty())
    return favoris_commun::echec(
        "favoris-census", 2,
        "--merge: expected the files to add up, got none (see --help)");
  return -1;
}

}  // namespace favoris_census
