#include "python/arguments.h"

#include <pybind11/numpy.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "commun/interrupteurs.h"
#include "python/citation.h"

namespace favoris_python {

using favoris_commun::INTERRUPTEURS;

// The name of v's type, and v as a decimal number.
std::string nom_du_type(py::handle v) {
  return py::str(py::type::of(v).attr("__name__"));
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

Argument::Argument(const char* nom, fc::Champ c, py::handle v, bool plusieurs)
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
    throw py::type_error(std::string(nom) + ": expected an int or a str, got " +
                         type);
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

void Argument::dans(fc::Requete* r) const {
  if (texte_) {
    fc::lire_texte(r, champ_, *texte_);
  } else {
    r->textes.erase(champ_);  // the field's values are its own
    valeurs_dans(r);
  }
  // Messages quote the value as Python writes it, whatever its kind.
  r->citations[champ_] = citer(v_);
}

void Argument::valeurs_dans(fc::Requete* r) const {
  if (champ_ == fc::Champ::sample || champ_ == fc::Champ::sample_seed)
    return un_naturel(r, champ_ == fc::Champ::sample ? &r->echantillon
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
      if (plage_ || v.size() != 2 || v[0] < 0 || v[1] < 0) return illisible(r);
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

// The field unread, its values as the command line would write them,
// which tell the check whether there were several.
void Argument::illisible(fc::Requete* r) const {
  std::string texte;
  for (std::size_t i = 0; i < entiers_.size(); i++)
    texte += (i > 0 ? "," : "") + citer(entiers_[i]);  // no int too long
  r->textes[champ_] = {texte, false};
}

// One value from 0 to 2^64 - 1 into *n.
void Argument::un_naturel(fc::Requete* r,
                          std::optional<std::uint64_t>* n) const {
  const unsigned long long x = PyLong_AsUnsignedLongLong(entiers_[0].ptr());
  if (PyErr_Occurred() != nullptr) {
    PyErr_Clear();
    return illisible(r);
  }
  *n = x;
}

// A keyword argument: its name from the fields' table, its field, and
// whether it takes several values.
struct Mot {
  const char* nom;
  fc::Champ champ;
  bool plusieurs;
};
Mot mot(fc::Champ c, bool plusieurs) {
  return {fc::nom_de(c, fc::Facade::python), c, plusieurs};
}

// The keywords a function takes: each switch and favourites; with the
// seeds', a census's and a list's others, and progress.
std::vector<Mot> mots(bool graines) {
  std::vector<Mot> m;
  for (std::size_t i = 0; i < favoris_commun::NOMBRE_INTERRUPTEURS; i++)
    m.push_back(mot(fc::interrupteur(i), true));
  m.push_back(mot(fc::Champ::favourites, true));
  if (!graines) return m;
  constexpr std::pair<fc::Champ, bool> DES_GRAINES[] = {
      {fc::Champ::measure, false}, {fc::Champ::seeds, true},
      {fc::Champ::sample, false},  {fc::Champ::sample_seed, false},
      {fc::Champ::share, true},    {fc::Champ::threads, false}};
  for (const auto& [c, plusieurs] : DES_GRAINES) m.push_back(mot(c, plusieurs));
  return m;
}

// The request that function's keyword arguments kw give, each in the
// order of mots(graines); None leaves a field at its default. progress,
// with the seeds', into *progres. An unknown keyword raises TypeError, as
// Python's own functions do.
fc::Requete requete(const char* fonction, const py::kwargs& kw, bool graines,
                    bool* progres) {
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
  fc::Requete r;
  r.facade = fc::Facade::python;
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
  if (const std::string e = fc::valider(r, &d); !e.empty())
    throw py::value_error(e);
  return d;
}

const fc::Construction& construction(const fc::Demande& d) {
  std::string erreur;
  const fc::Construction* c = fc::construction_choisie(d, &erreur);
  if (c == nullptr) throw py::value_error(erreur);
  return *c;
}

}  // namespace favoris_python
