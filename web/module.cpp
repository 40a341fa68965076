// The module that the page's worker loads: the census, the first seeds of
// one count and the report of one seed, asked by the census's typed request
// and answered with values (a census's rows) beside what the programs write
// (the CSV for download, the report, the SVG of either), so that a page
// and a command line give the same bytes.
//
// A request is an object of fields, each named as the Python module names
// its keyword ("population", "sample_seed") and given as text in the
// command line's form ("1..8", "all", "3/64"); an answer is an object with
// "error", the one-line message of bad usage in the page's words (its
// controls' labels) or "", beside what was asked.
#include <emscripten/bind.h>
#include <emscripten/threading.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "census/demande.h"
#include "census/fusion.h"
#include "census/recensement.h"
#include "census/registre.h"
#include "census/requete.h"
#include "census/resultats.h"
#include "commun/interrupteurs.h"
#include "commun/recensement_csv.h"
#include "commun/recensement_valeurs.h"
#include "modele/modele.h"
#include "plot/census_svg.h"
#include "plot/census_svg_sweep.h"
#include "plot/report.h"
#include "plot/report_svg.h"
#include "web/rangees.h"

namespace fc = favoris_census;
using emscripten::val;

namespace {

// The most threads a census starts here: the pool of workers made when the
// module loads, one for each processor the browser reports; without
// threads, none but the calling one. Asking for more would wait for a
// worker that the page's own thread, busy with the census, never makes:
// such a request is refused, as the page's form refuses it.
int fils_max() {
#if defined(__EMSCRIPTEN_PTHREADS__)
  return std::max(1, emscripten_num_logical_cores());
#else
  return 1;
#endif
}

// A field's name in a request: its option without the dashes, with '_'
// for '-', as the Python module's keyword.
std::string nom_du_champ(fc::Champ c) {
  std::string nom = fc::option_de(c) + 2;
  std::replace(nom.begin(), nom.end(), '-', '_');
  return nom;
}

// The census's stop, as the native program's Ctrl-C: set by the page
// through the memory that a threaded build shares with it, read by every
// thread of the census between pieces of work.
std::atomic<bool> g_arret{false};

// The request that the fields of champs give, from the program's defaults
// with the threads this build starts. An unknown field gives its message
// in *erreur.
fc::Requete requete(const val& champs, std::string* erreur) {
  fc::Requete r;
  r.facade = fc::Facade::page;  // its messages name the page's labels
  r.fils = fils_max();
  const std::vector<std::string> noms = emscripten::vecFromJSArray<std::string>(
      val::global("Object").call<val>("keys", champs));
  for (const std::string& nom : noms) {
    bool connu = false;
    for (int i = 0; i <= static_cast<int>(fc::DERNIER_CHAMP); i++) {
      const auto c = static_cast<fc::Champ>(i);
      if (nom != nom_du_champ(c)) continue;
      connu = true;
      fc::lire_texte(&r, c, champs[nom].as<std::string>());
    }
    if (!connu && erreur->empty()) *erreur = "unknown field \"" + nom + "\"";
  }
  // More threads than the pool holds would never start: refused in the
  // form's words. Fewer than one is the programs' own message.
  if (erreur->empty() && !r.illisible(fc::Champ::threads) &&
      r.fils > fils_max())
    *erreur = std::string(fc::nom_de(fc::Champ::threads, fc::Facade::page)) +
              ": expected 1 to " + std::to_string(fils_max()) +
              " (this browser's processors), got \"" + std::to_string(r.fils) +
              "\"";
  return r;
}

// The checked request of champs into *d, or the message.
std::string demande(const val& champs, fc::Demande* d) {
  std::string e;
  const fc::Requete r = requete(champs, &e);
  if (e.empty()) e = fc::valider(r, d);
  return e;
}

// The build for d: under node, the one its FAVORIS_CENSUS_IMPL names, as
// the program's own environment would (Emscripten's getenv sees an
// environment of its own, not node's); in a browser, which has none, the
// fastest.
const fc::Construction* construction(const fc::Demande& d, std::string* e) {
  std::string force;
  const val process = val::global("process");
  if (process.typeOf().as<std::string>() == "object" &&
      process["env"].typeOf().as<std::string>() == "object") {
    const val nom = process["env"]["FAVORIS_CENSUS_IMPL"];
    if (nom.isString()) force = nom.as<std::string>();
  }
  return fc::construction_choisie(d, force.c_str(), e);
}

val reponse(const std::string& erreur) {
  val v = val::object();
  v.set("error", erreur);
  return v;
}

// The last census answered, as values, for compare() to draw over the
// exact census: the page asks for it right after.
favoris_commun::Recensement g_dernier;

// A census's answer: its rows as values, its CSV for download as
// favoris-census --csv writes it, and its picture as favoris-plot draws
// it (a sweep's means where the one picture cannot), or why there is none.
val en_reponse(favoris_commun::Recensement r) {
  g_dernier = r;
  val v = reponse("");
  v.set("rows", favoris_web::en_rangees(r));
  v.set("csv", favoris_commun::en_csv(r));
  std::string pourquoi;
  const std::string svg =
      favoris_plot::dessiner_le_recensement(std::move(r), &pourquoi);
  v.set("svg", svg);
  v.set("unpictured", svg.empty() ? pourquoi : std::string());
  return v;
}

// The census of champs. progres(done, total) is called a few times a
// second, on this thread.
val census(const val& champs, const val& progres) {
  fc::Demande d;
  std::string e = demande(champs, &d);
  if (e.empty() && (d.liste || d.verification))
    e = "list and check are not a census";
  const fc::Construction* c = e.empty() ? construction(d, &e) : nullptr;
  if (c == nullptr) return reponse(e);
  const double total = static_cast<double>(d.populations());
  fc::Suivi suivi;
  suivi.progres = [&](std::uint64_t faites) {
    progres(static_cast<double>(faites), total);
  };
  suivi.arret = &g_arret;
  favoris_commun::Recensement r;
  if (!fc::recenser_demande(*c, d, suivi, fc::en_valeurs(&r).get())) {
    val v = reponse("");
    v.set("stopped", true);
    return v;
  }
  val v = en_reponse(std::move(r));
  // Every population decided, each combination of a sweep its own.
  v.set("decided", total);
  return v;
}

// The most steps a census grows by, and the fewest populations a step on
// each of its threads: a step takes about as long whatever the threads.
// Each step waits for its slowest thread and starts them all again, which
// on 15 threads made the first census of ten million a half slower in 20
// steps than whole.
constexpr std::uint64_t ETAPES_MAX = 32, PAR_ETAPE_ET_FIL = 500000;

// A census so far drawn, of tous populations in all: one size of every
// seed of a range with the bounds the rest can move each share to; else
// its one picture, a sweep's means, or none.
std::string dessin(favoris_commun::Recensement r, std::uint64_t tous) {
  const bool echantillon = r.provenance && r.provenance->echantillon > 0;
  if (r.modeles.size() <= 1 && r.tailles.size() == 1 && !echantillon &&
      favoris_commun::d_une_taille_par_valeur(&r).empty())
    return favoris_plot::dessiner_en_cours(r, tous);
  std::string pourquoi;
  return favoris_plot::dessiner_le_recensement(std::move(r), &pourquoi);
}

// The census of champs as census() gives it, run as shares of its seeds
// (or of its sample's draws) one after the other, so that after each the
// union so far is drawn and given to partiel(svg, done, total): a sample's
// intervals narrowing as it goes. The shares added up are the whole
// census, the same bytes. A request of one share, or too small to be worth
// steps, runs whole. The stop flag is the page's to clear.
val census_by_steps(const val& champs, const val& progres, const val& partiel) {
  std::string e;
  const fc::Requete r = requete(champs, &e);
  fc::Demande d;
  if (e.empty()) e = fc::valider(r, &d);
  const std::uint64_t total = e.empty() ? d.populations() : 0;
  const std::uint64_t par_etape =
      PAR_ETAPE_ET_FIL * static_cast<std::uint64_t>(std::max(1, d.fils));
  const std::uint64_t etapes =
      std::min({ETAPES_MAX, total / par_etape, d.graines.nombre()});
  if (!e.empty() || r.part || d.liste || d.verification || etapes < 2)
    return census(champs, progres);
  const fc::Construction* c = construction(d, &e);
  if (c == nullptr) return reponse(e);
  std::vector<favoris_commun::Recensement> parts;
  std::vector<std::string> noms;
  std::uint64_t faites_avant = 0;
  for (std::uint64_t i = 1; i <= etapes; i++) {
    fc::Requete ri = r;
    const std::string part = std::to_string(i) + "/" + std::to_string(etapes);
    fc::lire_texte(&ri, fc::Champ::share, part);
    fc::Demande di;
    e = fc::valider(ri, &di);
    if (!e.empty()) return reponse(e);
    fc::Suivi suivi;
    suivi.progres = [&](std::uint64_t faites) {
      progres(static_cast<double>(faites_avant + faites),
              static_cast<double>(total));
    };
    suivi.arret = &g_arret;
    parts.emplace_back();
    if (!fc::recenser_demande(*c, di, suivi,
                              fc::en_valeurs(&parts.back()).get())) {
      val v = reponse("");
      v.set("stopped", true);
      return v;
    }
    faites_avant += di.populations();
    noms.push_back("share " + part);
    fc::Fusion f;
    e = fc::fusionner(
        parts.size(),
        [&](std::size_t k, favoris_commun::Recensement* x) {
          *x = parts[k];
          return std::string();
        },
        noms, fc::MotsDeFusion(), i < etapes, &f);
    if (!e.empty()) return reponse(e);
    favoris_commun::Recensement tout = fc::en_valeurs(f);
    if (i == etapes) {
      val v = en_reponse(std::move(tout));
      v.set("decided", static_cast<double>(total));
      return v;
    }
    partiel(dessin(std::move(tout), d.graines.nombre()),
            static_cast<double>(faites_avant), static_cast<double>(total));
  }
  return reponse("");  // not reached: the last step answers
}

// The first seeds, at most combien, whose count is champs' list: an array
// of numbers, and whether more follow.
val seeds(const val& champs, int combien) {
  fc::Demande d;
  std::string e = demande(champs, &d);
  if (e.empty() && !d.liste) e = "list: a count is needed";
  const fc::Construction* c = e.empty() ? construction(d, &e) : nullptr;
  if (c == nullptr) return reponse(e);
  std::vector<std::uint32_t> trouvees;
  bool plus = false;
  fc::lister_demande(
      *c, d,
      [&](const std::vector<std::uint32_t>& lot) {
        for (const std::uint32_t g : lot) {
          if (trouvees.size() == static_cast<std::size_t>(combien)) {
            plus = true;
            return false;
          }
          trouvees.push_back(g);
        }
        return true;
      },
      fc::Suivi());
  val liste = val::array();
  for (const std::uint32_t g : trouvees) liste.call<void>("push", g);
  val v = reponse("");
  v.set("seeds", liste);
  v.set("more", plus);
  return v;
}

// The report of champs' seed as favoris writes it (at the defaults, its
// own run byte for byte), and its picture as favoris-plot draws it. The
// report is bytes, not text: its degree sign is Latin-1's, which no
// JavaScript string would give back as it was.
val report(const val& champs) {
  std::string e;
  const fc::Requete r = requete(champs, &e);
  favoris_modele::Reglages reglages;
  std::uint32_t graine = 0;
  if (e.empty()) e = fc::valider_rapport(r, &reglages, &graine);
  if (!e.empty()) return reponse(e);
  const std::string texte =
      favoris_modele::Population(reglages, graine).rapport();
  favoris_plot::Rapport lu;
  if (!favoris_plot::lire_rapport("report", texte, &lu, &e))
    return reponse("the report could not be drawn: " + e);
  val v = reponse("");
  v.set("bytes", val(emscripten::typed_memory_view(texte.size(), texte.data()))
                     .call<val>("slice"));
  v.set("svg", favoris_plot::dessiner(lu));
  return v;
}

// The last census's sample with the exact census of the CSV exact (the
// one the page ships) marked over its bars, as favoris-plot --exact draws
// them.
val compare(const std::string& exact) {
  favoris_commun::Recensement x;
  std::string erreur;
  if (!favoris_commun::lire_recensement("exact", exact, &x, &erreur))
    return reponse(erreur);
  favoris_commun::Recensement e = g_dernier;
  std::string svg;
  erreur = favoris_commun::d_une_taille_par_valeur(&e);
  if (erreur.empty()) erreur = favoris_plot::dessiner_avec_exact(e, x, &svg);
  if (!erreur.empty()) return reponse("--exact: " + erreur);
  val v = reponse("");
  v.set("svg", svg);
  return v;
}

// The address of the census's stop flag in the module's memory.
int stop_flag() {
  return static_cast<int>(reinterpret_cast<std::uintptr_t>(&g_arret));
}

// The switches with their field, range, default and words, every field's
// label, and the most threads: what the page's controls are made from.
val about() {
  val interrupteurs = val::array();
  for (std::size_t i = 0; i < favoris_commun::NOMBRE_INTERRUPTEURS; i++) {
    const favoris_commun::Interrupteur& s = favoris_commun::INTERRUPTEURS[i];
    val x = val::object();
    x.set("name", nom_du_champ(fc::interrupteur(i)));
    x.set("min", s.min);
    x.set("max", s.max);
    x.set("default", s.defaut);
    x.set("words", std::string(s.aide));
    interrupteurs.call<void>("push", x);
  }
  // Every field's label, by its name in a request, from the fields' table.
  val etiquettes = val::object();
  for (int i = 0; i <= static_cast<int>(fc::DERNIER_CHAMP); i++) {
    const auto c = static_cast<fc::Champ>(i);
    etiquettes.set(nom_du_champ(c),
                   std::string(fc::nom_de(c, fc::Facade::page)));
  }
  val v = val::object();
  v.set("switches", interrupteurs);
  v.set("labels", etiquettes);
  v.set("threads", fils_max());
  v.set("version", std::string(FAVORIS_VERSION));
  return v;
}

// F, with what it throws as its answer's message: memory that ran out is
// the page's to say, not an exception for JavaScript.
template <auto F, typename... A>
val abritee(A... a) {
  try {
    return F(a...);
  } catch (const std::bad_alloc&) {
    return reponse("out of memory");
  } catch (const std::exception& e) {
    return reponse(e.what());
  }
}

}  // namespace

EMSCRIPTEN_BINDINGS(favoris) {
  emscripten::function("census", &abritee<census, const val&, const val&>);
  emscripten::function("seeds", &abritee<seeds, const val&, int>);
  emscripten::function("report", &abritee<report, const val&>);
  emscripten::function("compare", &abritee<compare, const std::string&>);
  emscripten::function(
      "census_by_steps",
      &abritee<census_by_steps, const val&, const val&, const val&>);
  emscripten::function("stop_flag", &stop_flag);
  emscripten::function("about", &about);
}
