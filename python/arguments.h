// The module's keyword arguments, each switch's from the switches' table,
// into the census's typed request, with the program's checks, and the
// words that the docstrings take from the same table.
#ifndef FAVORIS_PYTHON_ARGUMENTS_H_
#define FAVORIS_PYTHON_ARGUMENTS_H_

#include <pybind11/pybind11.h>

#include <optional>
#include <string>
#include <vector>

#include "census/demande.h"
#include "census/registre.h"
#include "census/requete.h"

namespace favoris_python {

namespace py = pybind11;
namespace fc = favoris_census;

// The name of v's type.
std::string nom_du_type(py::handle v);
// Whether v is a boolean, Python's or numpy's: neither is a number here.
bool booleen(py::handle v);

// What the argument nom (its field c) was given: a str is read as the
// command line reads its option's text; an int, and where the field takes
// several (plusieurs) a list, a tuple, a range or a 1-D array of ints, are
// its values. Anything else raises TypeError.
class Argument {
 public:
  Argument(const char* nom, fc::Champ c, py::handle v, bool plusieurs);
  // Sets the field of *r, or records it as unread where they are no
  // values of the field; either way with the value as Python writes it,
  // for the messages.
  void dans(fc::Requete* r) const;

 private:
  void valeurs_dans(fc::Requete* r) const;
  void illisible(fc::Requete* r) const;
  void un_naturel(fc::Requete* r, std::optional<std::uint64_t>* n) const;

  fc::Champ champ_;
  py::handle v_;
  std::optional<std::string> texte_;
  std::vector<py::object> entiers_;
  bool plage_ = false;
};

// The request that function's keyword arguments kw give: the switches and
// favourites, and where graines the census's others (measure, seeds,
// sample, sample_seed, share, threads); None leaves a field at its
// default. progress, with the seeds', into *progres. An unknown keyword
// raises TypeError, as Python's own functions do.
fc::Requete requete(const char* fonction, const py::kwargs& kw, bool graines,
                    bool* progres = nullptr);

// "census(*, population=None, ..., progress=False)": the signature that
// help() shows, debut then the keywords of requete().
std::string signature(const std::string& debut, bool graines);

// The switches as the docstrings describe them, from their table.
std::string les_interrupteurs();

// The request checked as the program checks its command line's, and the
// build that decides it; a bad value raises ValueError with the program's
// message in Python's words.
fc::Demande demande(const fc::Requete& r);
const fc::Construction& construction(const fc::Demande& d);

}  // namespace favoris_python

#endif  // FAVORIS_PYTHON_ARGUMENTS_H_
