// The module favoris: the census, the seeds of one count and one
// population, from Python, by the census's own code. Each function takes
// the census's switches as keyword arguments and sets the census's typed
// request from them (a str read as the program reads its option), so that
// the defaults, the checks and the messages are the program's. The census
// comes back one model at a time, its rows laid out in columns by the
// CSV's own table of them, so that a DataFrame holds what read_csv makes
// of the program's file.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "census/recensement.h"
#include "census/requete.h"
#include "commun/interrupteurs.h"
#include "modele/modele.h"
#include "python/arguments.h"
#include "python/recensement.h"
#include "python/veille.h"

namespace py = pybind11;
using namespace pybind11::literals;
namespace fc = favoris_census;
namespace fm = favoris_modele;
using favoris_commun::INTERRUPTEURS;
using namespace favoris_python;  // NOLINT(google-build-using-namespace)

namespace {

// Collects the seeds of one count in a C++ vector with the GIL released, then hands that vector's
// memory to numpy. The request is built first, with the GIL held, because reading the arguments
// touches Python objects.
py::array_t<std::uint32_t> seeds(py::handle count, const py::kwargs& kw) {
  bool progress = false;
  fc::Requete r = requete("seeds", kw, true, &progress);
  // The positional count goes into the same request as the keywords, as its list field and under
  // the name that field has in Python. It must be there before demande(r) turns the request into
  // the work to run.
  Argument(fc::nom_de(fc::Champ::list, fc::Facade::python), fc::Champ::list,
           count, false)
      .dans(&r);
  const fc::Demande d = demande(r);
  const fc::Construction& c = construction(d);
  // Made while the GIL is held, since the constructor may import tqdm. Declared outside the block
  // below, so that the destructor, which closes the bar, also runs with the GIL when an exception
  // leaves the function.
  Veille veille(progress, d.graines.nombre());
  // On the heap, so that the vector can outlive this call inside the array. Until release() below,
  // the unique_ptr frees it if something throws.
  auto trouvees = std::make_unique<std::vector<std::uint32_t>>();
  // The Suivi points at veille's stop flag and its progress callback captures veille, so veille
  // must outlive the listing.
  const fc::Suivi suivi = veille.suivi();
  bool fini;
  {
    // Released for this block alone: the progress callback takes the GIL back itself, and
    // veille.apres() after the block needs it held. fini is declared outside to carry the outcome
    // across.
    py::gil_scoped_release libre;
    fini = fc::lister_demande(
        c, d,
        [&](const std::vector<std::uint32_t>& lot) {
          // Appending touches C++ memory alone, so it needs no GIL. The lambda returns true for
          // every batch and leaves stopping to suivi.
          trouvees->insert(trouvees->end(), lot.begin(), lot.end());
          return true;
        },
        suivi);
  }
  // Comes first because it raises what stopped the work, such as KeyboardInterrupt, so that a
  // partial list is not returned as if it were whole. After it, the bar is brought to its total
  // and closed.
  veille.apres(fini);
  veille.montrer(d.graines.nombre());
  veille.fermer();
  // The array holds the vector's storage, without a copy.
  std::vector<std::uint32_t>* v = trouvees.release();
  // From here the capsule owns the vector and deletes it when the last reference goes. The
  // deleter's cast must name the exact type that was allocated.
  py::capsule proprietaire(
      v, [](void* p) { delete static_cast<std::vector<std::uint32_t>*>(p); });
  // Passing the capsule as the base is what makes the array borrow the memory and keep it alive;
  // without a base, pybind11 would copy the data.
  return py::array_t<std::uint32_t>(static_cast<py::ssize_t>(v->size()),
                                    v->data(), proprietaire);
}

// One population, as Python sees it.
struct UnePopulation {
  std::uint32_t seed = 0;
  int population = 0, favourites = 0, soft = 0, hard = 0, accepted = 0;
  py::array_t<float> soft_values, scores;
  py::array_t<std::int8_t> directions;
  py::array_t<std::int32_t> hard_values, accepted_values, ids;
  int count = 0, real_count = 0;
  py::bytes report;
};

// Draws one population without the GIL, then copies its values into numpy arrays with the GIL
// held. The result keeps no pointer into the C++ population, which is freed on return.
UnePopulation population(py::handle seed, const py::kwargs& kw) {
  fc::Requete q = requete("population", kw, false);
  // The seed travels as the request's report field, so it is validated together with the switches.
  Argument(fc::nom_de(fc::Champ::report, fc::Facade::python), fc::Champ::report,
           seed, false)
      .dans(&q);
  fm::Reglages r;
  std::uint32_t graine = 0;
  // Fills r and graine and returns a message, empty when the request is good. Both are read only
  // after this check.
  if (const std::string e = fc::valider_rapport(q, &r, &graine); !e.empty())
    throw py::value_error(e);
  std::unique_ptr<fm::Population> p;
  {
    // The GIL is released for the drawing alone; the arrays below are Python objects and need it
    // back. p is declared outside the block so that the population survives it.
    py::gil_scoped_release libre;
    p = std::make_unique<fm::Population>(r, graine);
  }
  // A reference into *p, valid as long as p is.
  const fm::Individus& ind = p->individus();
  const py::ssize_t n = r.individus, f = r.favoris, k = r.souples,
                    a = r.acceptees;
  UnePopulation t;
  t.seed = graine;
  t.population = r.individus;
  t.favourites = r.favoris;
  t.soft = r.souples;
  t.hard = r.durs;
  t.accepted = r.acceptees;
  // These arrays are allocated without being filled, so the loops below must write every cell.
  // With 3 individuals and K = 2, soft_values is 3 x 2 and takes six writes.
  t.soft_values = py::array_t<float>({n, k});
  t.directions = py::array_t<std::int8_t>({n, k});
  t.hard_values = py::array_t<std::int32_t>(n);
  t.accepted_values = py::array_t<std::int32_t>({n, a});
  t.ids = py::array_t<std::int32_t>({n, f});
  t.scores = py::array_t<float>({n, f});
  // These views check the number of dimensions once, here, then index without bounds checks. The
  // loop limits must therefore match the shapes above, and the arrays must not be replaced while
  // the views are in use.
  auto souples = t.soft_values.mutable_unchecked<2>();
  auto sens = t.directions.mutable_unchecked<2>();
  auto durs = t.hard_values.mutable_unchecked<1>();
  auto acceptees = t.accepted_values.mutable_unchecked<2>();
  auto ids = t.ids.mutable_unchecked<2>();
  auto scores = t.scores.mutable_unchecked<2>();
  // Row i of each array belongs to individual i, so the same index lines up all six arrays.
  for (int i = 0; i < r.individus; i++) {
    durs(i) = ind.dur(i);
    for (int c = 0; c < r.souples; c++) {
      souples(i, c) = ind.souple(i, c);
      sens(i, c) = static_cast<std::int8_t>(ind.sens(i, c));
    }
    // On the left is the numpy view, on the right the population's own row for individual i, read
    // up to r.acceptees values.
    for (int c = 0; c < r.acceptees; c++) acceptees(i, c) = ind.acceptees(i)[c];
    // The table's order is kept, and ids and scores share the index j, so that ids[i, j] goes with
    // scores[i, j].
    const fm::Entree* table = p->table(i);
    for (int j = 0; j < r.favoris; j++) {
      ids(i, j) = table[j].num;
      scores(i, j) = table[j].score;
    }
  }
  // Both counts are asked for individual 0, the one the docstrings of count and real_count
  // describe.
  t.count = p->reciproques(0);
  t.real_count = p->reciproques_reelles(0);
  // Built as bytes so that the report reaches Python unchanged; a std::string would be decoded as
  // UTF-8 into a str.
  t.report = py::bytes(p->rapport());
  return t;
}

// The class Population, with a docstring for each of its arrays.
void definir_population(py::module_& m) {
  // No constructor is bound, so Python gets a Population from population() alone. def_readonly
  // stops an attribute from being rebound, but the numpy array it returns is the stored object,
  // not a copy.
  py::class_<UnePopulation>(
      m, "Population",
      "One population: the switches it was drawn with, what "
      "each of its individuals drew, every favourites table, "
      "the two counts and the report.")
      .def_readonly("seed", &UnePopulation::seed, "The seed: int.")
      .def_readonly("population", &UnePopulation::population,
                    "N, the individuals: int.")
      .def_readonly("favourites", &UnePopulation::favourites,
                    "F, the size of each table: int.")
      .def_readonly("soft", &UnePopulation::soft,
                    "K, the soft characteristics: int.")
      .def_readonly("hard", &UnePopulation::hard, "H, the hard values: int.")
      .def_readonly("accepted", &UnePopulation::accepted,
                    "P, the accepted hard values each draws: int.")
      .def_readonly("soft_values", &UnePopulation::soft_values,
                    "Each individual's soft values, from 0 to 1: N x K "
                    "float32.")
      .def_readonly("directions", &UnePopulation::directions,
                    "Each individual's preference for each characteristic, "
                    "1 for high values and 0 for low: N x K int8.")
      .def_readonly("hard_values", &UnePopulation::hard_values,
                    "Each individual's hard value, 0 to H - 1 (0 for all at "
                    "H = 1): N int32.")
      .def_readonly("accepted_values", &UnePopulation::accepted_values,
                    "The hard values each individual accepts, as drawn, "
                    "repeats kept (0 for all at H = 1, where all are "
                    "compatible): N x P int32.")
      .def_readonly("ids", &UnePopulation::ids,
                    "Each individual's favourites table, from the lowest "
                    "score to the highest, as the report lists it; 0 for a "
                    "placeholder: N x F int32.")
      .def_readonly("scores", &UnePopulation::scores,
                    "The scores of those tables, 0.0 for a placeholder: "
                    "N x F float32.")
      .def_readonly("count", &UnePopulation::count,
                    "The count the report ends with: over the positions of "
                    "individual 0's table, how many of those found there "
                    "hold it in theirs, a placeholder counting as "
                    "individual 0: int.")
      .def_readonly("real_count", &UnePopulation::real_count,
                    "The count without placeholders: how many of individual "
                    "0's real favourites hold it as a real entry: int.")
      .def_readonly("report", &UnePopulation::report,
                    "The report, as favoris writes it for this seed (at the "
                    "defaults, favoris's own run): bytes.")
      .def("__repr__", [](const UnePopulation& t) {
        // For seed 7, 1000 individuals, tables of 30 and a count of 4, this gives
        // "<favoris.Population seed 7: 1000 individuals, tables of 30, count 4>".
        return "<favoris.Population seed " + std::to_string(t.seed) + ": " +
               std::to_string(t.population) + " individuals, tables of " +
               std::to_string(t.favourites) + ", count " +
               std::to_string(t.count) + ">";
      });
}

// census() and seeds(), each with its signature from the switches' table.
void definir_census_et_seeds(py::module_& m, const std::string& interrupteurs) {
  // The flag given to signature() is the one the function gives to requete(): true for census and
  // seeds, false for population. The c_str() points into a temporary that lives until m.def
  // returns, by which time pybind11 has copied the text.
  m.def("census", &census,
        (signature("census(", true) +
         "\n\nThe census, as favoris-census --csv writes it with the same "
         "options.\n\n"
         "For each seed of seeds (a range, by default every population) or "
         "of a sample of sample seeds of it, drawn with sample_seed, the "
         "count of measure (\"printed\", what favoris prints last, or "
         "\"real\", without placeholders), tallied for each table size of "
         "favourites (an int, a list, a range or \"all\"; by default 30, or "
         "the population when it is smaller), for every combination of the "
         "model's switches: " +
         interrupteurs +
         ". share: only share I of N, the pair (I, N) or \"I/N\", of the "
         "seeds or of the sample's draws, which merge() adds up. threads: "
         "the threads to run, by default the processors this process may "
         "use. progress: a progress bar (tqdm's where it is installed).\n\n"
         "Returns a pandas DataFrame with the CSV's columns, as "
         "pandas.read_csv reads the program's file; without pandas, a dict "
         "of numpy arrays by column (int64, float64 or str). Raises "
         "ValueError for a bad value, TypeError for an unknown keyword or a "
         "value of the wrong type, KeyboardInterrupt on Ctrl-C.")
            .c_str());

  // Only count is named here; the other keywords fall into the function's py::kwargs. count may be
  // given by position or by name, and in neither case appears among them.
  m.def("seeds", &seeds, "count"_a,
        (signature("seeds(count, ", true) +
         "\n\nThe seeds whose count is count, as favoris-census --list gives "
         "them: one table size, one value of each switch, the other "
         "arguments as census()'s.\n\n"
         "Returns a numpy array of uint32, ascending. Raises ValueError for "
         "a bad value, KeyboardInterrupt on Ctrl-C.")
            .c_str());
}

// merge(), and population() with its signature from the switches' table.
void definir_merge_et_population(py::module_& m,
                                 const std::string& interrupteurs) {
  // partial can be passed by keyword only. Both parameters are plain objects, so merge() checks
  // their types and words the errors itself. This signature is written by hand and must change
  // along with the arguments.
  m.def("merge", &merge, "results"_a, py::kw_only(),
        "partial"_a = py::bool_(false),
        "merge(results, *, partial=False)\n\nThe censuses of results added up "
        "into the census of their seeds, "
        "as favoris-census --merge adds up its files: results are what "
        "census() gave (DataFrames, or dicts of columns), shares of one "
        "census or ranges of seeds of one model, measure, sizes and "
        "sample, none counting a seed twice.\n\n"
        "Returns what census() returns for the whole: the same columns, "
        "and for every share or seed the same values as one run. Raises "
        "TypeError for results that are no list of censuses, or a column "
        "of the wrong kind (floats, booleans or a 2-D array of integers), "
        "naming the column and the row; ValueError for values that no "
        "census gives, and for results that do not fit together or where "
        "shares or seeds are missing, as the program says it; with "
        "partial, adds up what they hold and warns of what is missing.");

  // seed is taken as a bare handle, so a value of the wrong type reaches Argument instead of being
  // turned down by pybind11's own conversion.
  m.def("population", &population, "seed"_a,
        (signature("population(seed, ", false) +
         "\n\nThe population that seed draws, with one value of each switch "
         "(" +
         interrupteurs +
         ") and one table size (by default favoris's own run when its clock "
         "gives seed), as favoris-census --report SEED draws it.\n\n"
         "Returns a Population: what each individual drew and every "
         "favourites table as numpy arrays, both counts and the report's "
         "bytes. Raises ValueError for a bad value.")
            .c_str());
}

// The functions, and the switches' table as SWITCHES.
void definir_les_fonctions(py::module_& m) {
  const std::string interrupteurs = les_interrupteurs();
  // Each function's signature written first, its keywords from mots().
  py::options sans_signature;
  // The setting lasts as long as the options object, so it must stay alive through the two calls
  // below. Without it, pybind11 would put its own generated signature above the one in each
  // docstring.
  sans_signature.disable_function_signatures();
  definir_census_et_seeds(m, interrupteurs);
  definir_merge_et_population(m, interrupteurs);
  // Each switch's keyword, range and default, from the switches' table.
  py::dict switches;
  // Keyed by the switch's column name: a switch with minimum 1, maximum 8 and default 2 would
  // appear as (1, 8, 2).
  for (const favoris_commun::Interrupteur& i : INTERRUPTEURS)
    switches[i.colonne] = py::make_tuple(i.min, i.max, i.defaut);
  // A plain dict built at import; changing it from Python does not alter the table the C++ code
  // reads.
  m.attr("SWITCHES") = switches;
}

}  // namespace

// The name given here must match the name Python imports, since it forms the extension's init
// function. The body runs at import.
PYBIND11_MODULE(favoris, m) {
  m.doc() =
      "favoris: the census of favoris's populations and one population's "
      "draws and tables, exact and at the census's speed.\n\n"
      "census() tallies, for every seed of a range or a sample of one, how "
      "many of individual 0's favourites list it back, and returns the "
      "tally as favoris-census's CSV read by pandas; seeds() gives the "
      "seeds of one count; population() gives what each individual of one "
      "population drew and every favourites table, as numpy arrays.\n\n"
      "The model's switches are keyword arguments, each an int, a list of "
      "ints, a range or a str in the program's own form (\"1..8\", "
      "\"1,2,4\"); a sweep takes every combination of them. Bad values "
      "raise ValueError with favoris-census's message, the keyword in place "
      "of the option and the value as Python writes it; a value of the wrong "
      "type (a boolean, Python's or numpy's, a list where one value is "
      "asked, an array of more than one dimension) raises TypeError. Ctrl-C "
      "raises KeyboardInterrupt within a second.";
  m.attr("__version__") = FAVORIS_VERSION;

  // The class is registered before the functions, so that pybind11 already knows Population when
  // it binds population(), which returns one.
  definir_population(m);
  definir_les_fonctions(m);
}
