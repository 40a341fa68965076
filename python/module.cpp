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

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "census/fusion.h"
#include "census/partage.h"
#include "census/recensement.h"
#include "census/registre.h"
#include "census/requete.h"
#include "census/resultats.h"
#include "census/terminal.h"
#include "commun/interrupteurs.h"
#include "commun/recensement_csv.h"
#include "modele/modele.h"

namespace py = pybind11;
using namespace pybind11::literals;
namespace fc = favoris_census;
namespace fm = favoris_modele;
using favoris_commun::INTERRUPTEURS;

namespace {

// The name of v's type, and v as a decimal number.
std::string nom_du_type(py::handle v) {
  return py::str(py::type::of(v).attr("__name__"));
}
std::string en_decimal(py::handle v) {
  return py::str(py::int_(py::reinterpret_borrow<py::object>(v)));
}

// Whether v is a boolean, Python's or numpy's: neither is a number here.
bool booleen(py::handle v) {
  return py::isinstance<py::bool_>(v) ||
         py::isinstance(v, py::module_::import("numpy").attr("bool_"));
}

// An int, numpy's included, but no boolean.
bool entier(py::handle v) {
  return PyIndex_Check(v.ptr()) != 0 && !booleen(v) &&
         !(py::isinstance<py::array>(v) && v.cast<py::array>().ndim() > 0);
}

// What the argument nom (its field c) was given: a str is read as the
// command line reads its option's text; an int, and where the field takes
// several (plusieurs) a list, a tuple, a range or a 1-D array of ints, are
// its values. Anything else raises TypeError.
class Argument {
 public:
  Argument(const char* nom, fc::Champ c, py::handle v, bool plusieurs)
      : champ_(c), v_(v) {
    if (py::isinstance<py::str>(v)) {
      texte_ = v.cast<std::string>();
      return;
    }
    if (entier(v)) {
      entiers_.push_back(py::reinterpret_borrow<py::object>(v));
      return;
    }
    const std::string type = nom_du_type(v);
    if (!plusieurs)
      throw py::type_error(std::string(nom) +
                           ": expected an int or a str, got " + type);
    const bool tableau = py::isinstance<py::array>(v);
    if (tableau && v.cast<py::array>().ndim() != 1)
      throw py::type_error(
          std::string(nom) +
          ": expected a list of one dimension, got an array of " +
          std::to_string(v.cast<py::array>().ndim()));
    plage_ = PyRange_Check(v.ptr()) != 0;
    if (!tableau && !plage_ && !py::isinstance<py::list>(v) &&
        !py::isinstance<py::tuple>(v))
      throw py::type_error(std::string(nom) +
                           ": expected an int, a str, a list or a range, got " +
                           type);
    for (py::handle x : py::iter(v)) {
      if (!entier(x))
        throw py::type_error(std::string(nom) +
                             ": expected ints in the list, got " +
                             nom_du_type(x));
      entiers_.push_back(py::reinterpret_borrow<py::object>(x));
    }
  }

  // Sets the field of *r, or records it as unread with the values written
  // out for the message where they are no values of the field.
  void dans(fc::Requete* r) const {
    if (texte_) return fc::lire_texte(r, champ_, *texte_);
    r->textes.erase(champ_);  // the field's values are its own
    if (champ_ == fc::Champ::sample || champ_ == fc::Champ::sample_seed)
      return un_naturel(r, champ_ == fc::Champ::sample
                               ? &r->echantillon
                               : &r->graine_echantillon);
    std::vector<std::int64_t> v;
    for (const py::object& x : entiers_) {
      int hors = 0;
      v.push_back(PyLong_AsLongLongAndOverflow(x.ptr(), &hors));
      if (hors != 0) return illisible(r);
    }
    switch (champ_) {
      case fc::Champ::favourites:
        r->toutes_les_tailles = false;
        r->favourites = std::move(v);
        return;
      case fc::Champ::seeds:
        // A range of seeds, as a range of step 1 gives it.
        if (!plage_ || v.empty() || v[0] < 0 ||
            !py::int_(v_.attr("step")).equal(py::int_(1)))
          return illisible(r);
        r->premiere = static_cast<std::uint64_t>(v.front());
        r->derniere = static_cast<std::uint64_t>(v.back());
        return;
      case fc::Champ::measure:
        return illisible(r);
      case fc::Champ::share:
        // Share I of N as the pair (I, N).
        if (plage_ || v.size() != 2 || v[0] < 0 || v[1] < 0)
          return illisible(r);
        r->part = fc::Part{static_cast<std::uint64_t>(v[0]),
                           static_cast<std::uint64_t>(v[1])};
        return;
      case fc::Champ::list:
        r->liste = v[0];
        return;
      case fc::Champ::threads:
        r->fils = v[0];
        return;
      case fc::Champ::report:
        r->rapport = v[0];
        return;
      default:  // a switch
        r->interrupteurs[static_cast<std::size_t>(champ_)] = std::move(v);
    }
  }

 private:
  // The values as the command line would have them, for the message.
  void illisible(fc::Requete* r) const {
    std::string texte;
    if (plage_ && py::len(v_) > 0 &&
        py::int_(v_.attr("step")).equal(py::int_(1)))
      texte = en_decimal(v_.attr("start")) + ".." +
              en_decimal(v_.attr("__getitem__")(-1));
    for (std::size_t i = 0; texte.empty() && i < entiers_.size(); i++)
      texte += (i > 0 ? "," : "") + en_decimal(entiers_[i]);
    r->textes[champ_] = {texte, false};
  }

  // One value from 0 to 2^64 - 1 into *n.
  void un_naturel(fc::Requete* r, std::optional<std::uint64_t>* n) const {
    const unsigned long long x = PyLong_AsUnsignedLongLong(entiers_[0].ptr());
    if (PyErr_Occurred() != nullptr) {
      PyErr_Clear();
      return illisible(r);
    }
    *n = x;
  }

  fc::Champ champ_;
  py::handle v_;
  std::optional<std::string> texte_;
  std::vector<py::object> entiers_;
  bool plage_ = false;
};

// The keyword arguments besides the switches and favourites: a census's
// and a list's, with their fields and whether each takes several values.
struct Mot {
  const char* nom;
  fc::Champ champ;
  bool plusieurs;
};
constexpr Mot DES_GRAINES[] = {{"measure", fc::Champ::measure, false},
                               {"seeds", fc::Champ::seeds, true},
                               {"sample", fc::Champ::sample, false},
                               {"sample_seed", fc::Champ::sample_seed, false},
                               {"share", fc::Champ::share, true},
                               {"threads", fc::Champ::threads, false}};

// The keywords a function takes: each switch by its column's name, from
// the switches' table, and favourites; with the seeds', those of
// DES_GRAINES and progress.
std::vector<Mot> mots(bool graines) {
  std::vector<Mot> m;
  for (std::size_t i = 0; i < favoris_commun::NOMBRE_INTERRUPTEURS; i++)
    m.push_back({INTERRUPTEURS[i].colonne, fc::interrupteur(i), true});
  m.push_back({"favourites", fc::Champ::favourites, true});
  if (graines)
    m.insert(m.end(), std::begin(DES_GRAINES), std::end(DES_GRAINES));
  return m;
}

// The request that function's keyword arguments kw give, each in the
// order of mots(graines); None leaves a field at its default. progress,
// with the seeds', into *progres. An unknown keyword raises TypeError, as
// Python's own functions do.
fc::Requete requete(const char* fonction, const py::kwargs& kw, bool graines,
                    bool* progres = nullptr) {
  const std::vector<Mot> m = mots(graines);
  for (const auto& [cle, v] : kw) {
    const std::string nom = py::str(cle);
    const bool connu = std::any_of(m.begin(), m.end(),
                                   [&](const Mot& x) { return nom == x.nom; });
    if (!connu && !(graines && nom == "progress"))
      throw py::type_error(std::string(fonction) +
                           "() got an unexpected keyword argument '" + nom +
                           "'");
  }
  fc::Requete r = fc::requete_par_defaut();
  for (const Mot& x : m)
    if (kw.contains(x.nom) && !kw[x.nom].is_none())
      Argument(x.nom, x.champ, kw[x.nom], x.plusieurs).dans(&r);
  if (progres != nullptr && kw.contains("progress")) {
    const py::handle v = kw["progress"];
    if (!booleen(v))
      throw py::type_error("progress: expected a bool, got " + nom_du_type(v));
    *progres = PyObject_IsTrue(v.ptr()) == 1;
  }
  return r;
}

// "census(*, population=None, ..., progress=False)": the signature that
// help() shows, the keywords from mots().
std::string signature(const std::string& debut, bool graines) {
  std::string s = debut + "*";
  for (const Mot& x : mots(graines)) s += std::string(", ") + x.nom + "=None";
  return s + (graines ? ", progress=False)" : ")");
}

// The switches as the docstrings describe them, from their table.
std::string les_interrupteurs() {
  std::string s;
  for (const favoris_commun::Interrupteur& i : INTERRUPTEURS)
    s += std::string(s.empty() ? "" : "; ") + i.colonne + ", " + i.lettre +
         " " + i.aide + ", " + std::to_string(i.min) + " to " +
         std::to_string(i.max) + " (default " + std::to_string(i.defaut) + ")";
  return s;
}

// The request checked as the program checks its command line's; a bad
// value raises ValueError with the program's message.
fc::Demande demande(const fc::Requete& r) {
  fc::Demande d;
  if (const std::string e = fc::verifier(r, &d); !e.empty())
    throw py::value_error(e);
  return d;
}

const fc::Construction& construction(const fc::Demande& d) {
  std::string erreur;
  const fc::Construction* c = fc::choisir(!d.de_favoris, &erreur);
  if (c == nullptr) throw py::value_error(erreur);
  return *c;
}

// Ctrl-C, and the progress bar if asked, while the work runs without the
// GIL: the census's progress, called on this thread a few times a second,
// takes the GIL back to run Python's signal handlers and to move the bar.
// A KeyboardInterrupt (or any exception a handler raises) stops the work
// and is raised once it has stopped.
class Veille {
 public:
  // REQUIRES: the GIL held, as for every member but the Suivi's progress.
  Veille(bool barre, std::uint64_t total) : total_(total) {
    if (!barre) return;
    try {
      barre_ = py::module_::import("tqdm").attr("tqdm")(
          py::arg("total") = total, py::arg("unit") = " populations",
          py::arg("unit_scale") = true);
    } catch (py::error_already_set& e) {
      if (!e.matches(PyExc_ImportError)) throw;
      ligne_ = py::module_::import("sys").attr("stderr");
      progression_ = std::make_unique<fc::Progression>(total);
      terminal_ = ligne_.attr("isatty")().cast<bool>();
    }
  }
  Veille(const Veille&) = delete;
  Veille& operator=(const Veille&) = delete;
  // On the way out of an exception, the bar closed as well as it may be.
  ~Veille() {
    try {
      fermer();
    } catch (...) {  // NOLINT(bugprone-empty-catch): the first error stands
    }
  }

  // Closes the bar, or ends the line on a terminal.
  void fermer() {
    const py::object barre = std::move(barre_), ligne = std::move(ligne_);
    if (barre) barre.attr("close")();
    if (ligne && terminal_) ligne.attr("write")("\n");
  }

  // What the census is given.
  fc::Suivi suivi() {
    fc::Suivi s;
    s.arret = &arret_;
    s.progres = [this](std::uint64_t faites) {
      py::gil_scoped_acquire gil;
      guetter();
      montrer(faites);
    };
    return s;
  }

  // Between two pieces of the work, without the GIL: whether it goes on,
  // Python's signal handlers run first.
  bool poursuivre() {
    py::gil_scoped_acquire gil;
    guetter();
    return !arret_;
  }

  // Runs Python's signal handlers; what they raise stops the work.
  void guetter() {
    if (!erreur_ && PyErr_CheckSignals() != 0) arreter();
  }

  // Once the work has returned, with the GIL held: raises what stopped
  // it. The work stops only when told to.
  void apres(bool fini) {
    guetter();
    if (erreur_) throw std::move(*erreur_);
    if (!fini) throw std::logic_error("the census stopped untold");
  }

  void montrer(std::uint64_t faites) {
    if (erreur_ || (faites <= montrees_ && faites > 0)) return;
    try {
      if (barre_) {
        barre_.attr("update")(faites - montrees_);
      } else if (ligne_) {
        ecrire_la_ligne(faites);
      }
      montrees_ = faites;
    } catch (py::error_already_set&) {
      arreter();
    }
  }

 private:
  // The census's own line: rewritten in place on a terminal; elsewhere (a
  // file, a notebook's log) a line every few seconds and one at the end.
  void ecrire_la_ligne(std::uint64_t faites) {
    const auto maintenant = std::chrono::steady_clock::now();
    if (!terminal_ && faites < total_ && faites > 0 &&
        maintenant - derniere_ < std::chrono::seconds(5))
      return;
    derniere_ = maintenant;
    ligne_.attr("write")(
        terminal_ ? "\rfavoris: " + progression_->par_dessus(faites)
                  : "favoris: " + progression_->ligne(faites) + "\n");
    ligne_.attr("flush")();
  }

  // Keeps the Python error being raised, and stops the work.
  void arreter() {
    erreur_.emplace();
    arret_ = true;
  }

  std::uint64_t total_, montrees_ = 0;
  py::object barre_, ligne_;  // tqdm's bar, or standard error for a line
  std::unique_ptr<fc::Progression> progression_;      // the line's words
  bool terminal_ = false;                             // standard error is one
  std::chrono::steady_clock::time_point derniere_{};  // line written last
  std::atomic<bool> arret_{false};
  std::optional<py::error_already_set> erreur_;
};

// A vector's storage as a numpy array of dtype, without a copy: the array
// owns the vector.
template <typename T>
py::array sans_copie(std::vector<T>&& v, const char* dtype) {
  auto* tenu = new std::vector<T>(std::move(v));
  py::capsule proprietaire(
      tenu, [](void* p) { delete static_cast<std::vector<T>*>(p); });
  return py::array(py::dtype(dtype), {static_cast<py::ssize_t>(tenu->size())},
                   {static_cast<py::ssize_t>(sizeof(T))}, tenu->data(),
                   proprietaire);
}

// The census's rows as columns, one model at a time as the census ends
// it, by the CSV's own table of columns; then as numpy arrays with the
// dtypes that pandas.read_csv gives the program's file: int64 for
// integers (uint64 where one is past int64), float64 for decimals and
// for a column whose every field is empty (NaN), str for texts.
class Colonnes : public fc::Puits {
 public:
  // veille, if any, is asked between two models whether to go on.
  explicit Colonnes(Veille* veille = nullptr) : veille_(veille) {}

  bool commencer(favoris_commun::Forme forme) override {
    colonnes_ = favoris_commun::colonnes(forme);
    champs_.resize(colonnes_.size());
    return true;
  }

  // On the census's thread, without the GIL but to look for Ctrl-C.
  bool recevoir(const fc::Resultat& r) override {
    favoris_commun::parcourir_les_rangees(
        r.forme, r.provenance, r.tailles, r.distributions,
        [&](const favoris_commun::Rangee& rangee) { ajouter(rangee); });
    return veille_ == nullptr || veille_->poursuivre();
  }

  // The columns by name, in order. REQUIRES: the GIL.
  py::dict par_colonne(bool textes_en_str) {
    py::dict d;
    for (std::size_t i = 0; i < colonnes_.size(); i++)
      d[colonnes_[i]->nom] =
          en_numpy(*colonnes_[i], &champs_[i], textes_en_str);
    return d;
  }

 private:
  struct Champs {
    std::vector<std::uint64_t> entiers;
    std::vector<double> decimales;
    // Texts, each with the rows it runs over: a model's are the same on
    // each of its rows.
    std::vector<std::pair<std::string, std::size_t>> textes;
    bool apres_int64 = false, tous_vides = true;
  };

  void ajouter(const favoris_commun::Rangee& r) {
    for (std::size_t i = 0; i < colonnes_.size(); i++) {
      const favoris_commun::Colonne& c = *colonnes_[i];
      Champs& f = champs_[i];
      const favoris_commun::Valeur v = c.valeur(c, r);
      f.tous_vides = f.tous_vides &&
                     (v.vide || (c.nature == favoris_commun::Nature::texte &&
                                 v.texte.empty()));
      switch (c.nature) {
        case favoris_commun::Nature::entier:
          f.entiers.push_back(v.entier);
          f.apres_int64 = f.apres_int64 || v.entier > INT64_MAX;
          break;
        case favoris_commun::Nature::decimal:
          // The decimal's own double, as a reader of its digits gets it.
          f.decimales.push_back(
              v.vide || !r.decimales
                  ? std::nan("")
                  : static_cast<double>(v.entier) /
                        static_cast<double>(puissance(c.chiffres)));
          break;
        case favoris_commun::Nature::texte:
          if (!f.textes.empty() && f.textes.back().first == v.texte) {
            f.textes.back().second++;
          } else {
            f.textes.emplace_back(v.texte, 1);
          }
      }
    }
  }

  static std::uint64_t puissance(int chiffres) {
    std::uint64_t p = 1;
    while (chiffres-- > 0) p *= 10;
    return p;
  }

  static py::object en_numpy(const favoris_commun::Colonne& c, Champs* f,
                             bool textes_en_str) {
    const py::module_ numpy = py::module_::import("numpy");
    if (c.nature == favoris_commun::Nature::entier)
      return sans_copie(std::move(f->entiers),
                        f->apres_int64 ? "uint64" : "int64");
    if (c.nature == favoris_commun::Nature::decimal)
      return sans_copie(std::move(f->decimales), "float64");
    std::size_t n = 0;
    for (const auto& t : f->textes) n += t.second;
    if (f->tous_vides)
      return numpy.attr("full")(n, std::nan(""), "dtype"_a = "float64");
    py::array tableau = numpy.attr("empty")(n, "dtype"_a = "object");
    std::size_t i = 0;
    for (const auto& [texte, rangees] : f->textes) {
      // One str object for the rows of a run.
      const py::str s(texte);
      tableau[py::slice(static_cast<py::ssize_t>(i),
                        static_cast<py::ssize_t>(i + rangees), 1)] = s;
      i += rangees;
    }
    return textes_en_str ? tableau.attr("astype")("str") : tableau;
  }

  Veille* veille_;
  std::vector<const favoris_commun::Colonne*> colonnes_;
  std::vector<Champs> champs_;
};

// census() in a DataFrame, or in columns where pandas is not installed.
py::object en_cadre(Colonnes* colonnes) {
  py::object pandas;
  try {
    pandas = py::module_::import("pandas");
  } catch (py::error_already_set& e) {
    if (!e.matches(PyExc_ImportError)) throw;
    return colonnes->par_colonne(true);
  }
  return pandas.attr("DataFrame")(colonnes->par_colonne(false),
                                  "copy"_a = false);
}

py::object census(const py::kwargs& kw) {
  bool progress = false;
  const fc::Demande d = demande(requete("census", kw, true, &progress));
  const fc::Construction& c = construction(d);
  const std::uint64_t total = d.graines.nombre() * d.balayage.nombre();
  Veille veille(progress, total);
  const fc::Suivi suivi = veille.suivi();
  Colonnes colonnes(&veille);
  bool fini;
  {
    py::gil_scoped_release libre;
    fini = fc::recenser_demande(c, d, suivi, &colonnes);
  }
  veille.apres(fini);
  veille.montrer(total);
  veille.fermer();
  return en_cadre(&colonnes);
}

// One column of a census given back: its fields as the program writes
// them, from a numpy array of what census() makes (a str column may be
// object, str, or float64 where every field is empty).
class ChampsLus {
 public:
  ChampsLus(const favoris_commun::Colonne& c, py::handle valeurs)
      : colonne_(c) {
    const py::module_ numpy = py::module_::import("numpy");
    const py::array a = numpy.attr("asarray")(valeurs);
    const char genre = a.dtype().kind();
    if (c.nature == favoris_commun::Nature::texte && genre != 'f') {
      tableau_ = numpy.attr("ascontiguousarray")(a, "dtype"_a = "object");
    } else if (c.nature == favoris_commun::Nature::entier) {
      non_signe_ = genre == 'u';
      tableau_ = numpy.attr("ascontiguousarray")(
          a, "dtype"_a = non_signe_ ? "uint64" : "int64");
    } else {
      tableau_ = numpy.attr("ascontiguousarray")(a, "dtype"_a = "float64");
    }
  }

  std::size_t taille() const {
    return static_cast<std::size_t>(tableau_.size());
  }

  // Appends field i to *ligne.
  void ecrire(std::size_t i, std::string* ligne) const {
    const void* d = tableau_.data();
    favoris_commun::Valeur v;
    if (colonne_.nature == favoris_commun::Nature::entier) {
      const std::int64_t x = static_cast<const std::int64_t*>(d)[i];
      if (!non_signe_ && x < 0) {
        *ligne += std::to_string(x);  // which no reader takes
        return;
      }
      v.entier = static_cast<const std::uint64_t*>(d)[i];
    } else if (tableau_.dtype().kind() == 'O') {
      const py::handle o = static_cast<PyObject* const*>(d)[i];
      v.vide = !py::isinstance<py::str>(o);  // NaN for none
      if (!v.vide) v.texte = o.cast<std::string>();
    } else {
      const double x = static_cast<const double*>(d)[i];
      v.vide = std::isnan(x);
      double echelle = 1;
      for (int k = 0; k < colonne_.chiffres; k++) echelle *= 10;
      // A decimal's digits again, as the double nearest them holds them.
      if (!v.vide && colonne_.nature == favoris_commun::Nature::decimal)
        v.entier = static_cast<std::uint64_t>(std::llround(x * echelle));
      if (!v.vide && colonne_.nature != favoris_commun::Nature::decimal) {
        *ligne += py::str(py::float_(x)).cast<std::string>();
        return;
      }
    }
    favoris_commun::ecrire(colonne_, v, ligne);
  }

 private:
  const favoris_commun::Colonne& colonne_;
  py::array tableau_;
  bool non_signe_ = false;
};

// A census that census() gave, a DataFrame or a dict of columns, as the
// program's CSV: the header of its columns, then each row's fields as its
// columns write them, so that the merge reads it as it reads a file, as
// strictly. Columns of no form give their header alone, which the reader
// refuses, saying what it expects.
std::string en_csv(py::handle recensement) {
  std::vector<std::string> noms;
  for (py::handle n : recensement.attr("keys")())
    noms.push_back(py::str(n).cast<std::string>());
  std::string tete;
  for (const std::string& n : noms) tete += (tete.empty() ? "" : ",") + n;
  std::string texte = tete + "\n";
  std::vector<ChampsLus> champs;
  for (const auto forme :
       {favoris_commun::Forme::defauts, favoris_commun::Forme::modele,
        favoris_commun::Forme::echantillon}) {
    if (favoris_commun::en_tete(forme) != tete) continue;
    const std::vector<const favoris_commun::Colonne*> c =
        favoris_commun::colonnes(forme);
    for (std::size_t i = 0; i < c.size(); i++)
      champs.emplace_back(*c[i], recensement[py::str(noms[i])]);
  }
  const std::size_t n = champs.empty() ? 0 : champs[0].taille();
  for (std::size_t i = 0; i < n; i++) {
    for (std::size_t k = 0; k < champs.size(); k++) {
      if (k > 0) texte += ',';
      champs[k].ecrire(i, &texte);
    }
    texte += '\n';
  }
  return texte;
}

// The censuses of results added up, as favoris-census --merge adds up its
// files.
py::object merge(const py::sequence& resultats, bool partial) {
  std::vector<std::string> noms;
  for (std::size_t i = 0; i < py::len(resultats); i++)
    noms.push_back("results[" + std::to_string(i) + "]");
  fc::Fusion f;
  const std::string e = fc::fusionner(
      noms,
      [&](std::size_t i, std::string* texte) {
        *texte = en_csv(resultats[i]);
        return std::string();
      },
      partial, &f);
  if (!e.empty()) throw py::value_error(e);
  if (!f.manque.empty())
    PyErr_WarnEx(PyExc_UserWarning,
                 ("--partial: no result counts " + f.manque).c_str(), 1);
  Colonnes colonnes;
  fc::ecrire_la_fusion(f, &colonnes);
  return en_cadre(&colonnes);
}

py::array_t<std::uint32_t> seeds(py::handle count, const py::kwargs& kw) {
  bool progress = false;
  fc::Requete r = requete("seeds", kw, true, &progress);
  Argument("count", fc::Champ::list, count, false).dans(&r);
  const fc::Demande d = demande(r);
  const fc::Construction& c = construction(d);
  Veille veille(progress, d.graines.nombre());
  auto trouvees = std::make_unique<std::vector<std::uint32_t>>();
  const fc::Suivi suivi = veille.suivi();
  bool fini;
  {
    py::gil_scoped_release libre;
    fini = fc::lister_demande(
        c, d,
        [&](const std::vector<std::uint32_t>& lot) {
          trouvees->insert(trouvees->end(), lot.begin(), lot.end());
          return true;
        },
        suivi);
  }
  veille.apres(fini);
  veille.montrer(d.graines.nombre());
  veille.fermer();
  // The array holds the vector's storage, without a copy.
  std::vector<std::uint32_t>* v = trouvees.release();
  py::capsule proprietaire(
      v, [](void* p) { delete static_cast<std::vector<std::uint32_t>*>(p); });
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

UnePopulation population(py::handle seed, const py::kwargs& kw) {
  fc::Requete q = requete("population", kw, false);
  Argument("seed", fc::Champ::report, seed, false).dans(&q);
  fm::Reglages r;
  std::uint32_t graine = 0;
  if (const std::string e = fc::verifier_rapport(q, &r, &graine); !e.empty())
    throw py::value_error(e);
  std::unique_ptr<fm::Population> p;
  {
    py::gil_scoped_release libre;
    p = std::make_unique<fm::Population>(r, graine);
  }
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
  t.soft_values = py::array_t<float>({n, k});
  t.directions = py::array_t<std::int8_t>({n, k});
  t.hard_values = py::array_t<std::int32_t>(n);
  t.accepted_values = py::array_t<std::int32_t>({n, a});
  t.ids = py::array_t<std::int32_t>({n, f});
  t.scores = py::array_t<float>({n, f});
  auto souples = t.soft_values.mutable_unchecked<2>();
  auto sens = t.directions.mutable_unchecked<2>();
  auto durs = t.hard_values.mutable_unchecked<1>();
  auto acceptees = t.accepted_values.mutable_unchecked<2>();
  auto ids = t.ids.mutable_unchecked<2>();
  auto scores = t.scores.mutable_unchecked<2>();
  for (int i = 0; i < r.individus; i++) {
    durs(i) = ind.dur(i);
    for (int c = 0; c < r.souples; c++) {
      souples(i, c) = ind.souple(i, c);
      sens(i, c) = static_cast<std::int8_t>(ind.sens(i, c));
    }
    for (int c = 0; c < r.acceptees; c++) acceptees(i, c) = ind.acceptees(i)[c];
    const fm::Entree* table = p->table(i);
    for (int j = 0; j < r.favoris; j++) {
      ids(i, j) = table[j].num;
      scores(i, j) = table[j].score;
    }
  }
  t.count = p->reciproques(0);
  t.real_count = p->reciproques_reelles(0);
  t.report = py::bytes(p->rapport());
  return t;
}

}  // namespace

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
      "raise ValueError with favoris-census's message; a value of the wrong "
      "type (a boolean, Python's or numpy's, a list where one value is "
      "asked, an array of more than one dimension) raises TypeError. Ctrl-C "
      "raises KeyboardInterrupt within a second.";
  m.attr("__version__") = FAVORIS_VERSION;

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
        return "<favoris.Population seed " + std::to_string(t.seed) + ": " +
               std::to_string(t.population) + " individuals, tables of " +
               std::to_string(t.favourites) + ", count " +
               std::to_string(t.count) + ">";
      });

  const std::string interrupteurs = les_interrupteurs();
  // Each function's signature written first, its keywords from mots().
  py::options sans_signature;
  sans_signature.disable_function_signatures();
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

  m.def("seeds", &seeds, "count"_a,
        (signature("seeds(count, ", true) +
         "\n\nThe seeds whose count is count, as favoris-census --list gives "
         "them: one table size, one value of each switch, the other "
         "arguments as census()'s.\n\n"
         "Returns a numpy array of uint32, ascending. Raises ValueError for "
         "a bad value, KeyboardInterrupt on Ctrl-C.")
            .c_str());

  m.def("merge", &merge, "results"_a, py::kw_only(), "partial"_a = false,
        "merge(results, *, partial=False)\n\nThe censuses of results added up "
        "into the census of their seeds, "
        "as favoris-census --merge adds up its files: results are what "
        "census() gave (DataFrames, or dicts of columns), shares of one "
        "census or ranges of seeds of one model, measure, sizes and "
        "sample, none counting a seed twice.\n\n"
        "Returns what census() returns for the whole: the same columns, "
        "and for every share or seed the same values as one run. Raises "
        "ValueError, with the program's message, for results that do not "
        "fit together or where shares or seeds are missing; with partial, "
        "adds up what they hold and warns of what is missing.");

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

  // Each switch's keyword, range and default, from the switches' table.
  py::dict switches;
  for (const favoris_commun::Interrupteur& i : INTERRUPTEURS)
    switches[i.colonne] = py::make_tuple(i.min, i.max, i.defaut);
  m.attr("SWITCHES") = switches;
}
