#include "python/citation.h"

#include <pybind11/numpy.h>

#include "census/champs.h"

namespace favoris_python {

namespace py = pybind11;
using favoris_census::LONGUEUR_CITEE;

namespace {

// An int's digits. Past 128 bits, its size: Python itself declines to
// write an int of more than 4300 digits, and no message needs them.
std::string entier(py::handle x) {
  const py::int_ n(py::reinterpret_borrow<py::object>(x));
  const auto bits = n.attr("bit_length")().cast<long long>();
  if (bits <= 128) return py::repr(n).cast<std::string>();
  return "an int of " + std::to_string(bits) + " bits";
}

// The values of v between ouvre and ferme, those past the limit left off
// and counted instead.
std::string suite(py::handle v, const std::string& ouvre, const char* ferme,
                  bool tuple) {
  const std::size_t n = py::len(v);
  std::string s = ouvre;
  py::ssize_t i = 0;
  for (py::handle x : py::iter(v)) {
    const std::string e = entier(x);
    if (i > 0 && s.size() + e.size() > LONGUEUR_CITEE)
      return s + ", ..." + ferme + " (" + std::to_string(n) + " values)";
    s += (i++ > 0 ? ", " : "") + e;
  }
  // A tuple of one is (5,), as Python writes it.
  return s + (tuple && n == 1 ? "," : "") + ferme;
}

// A str as repr() writes it; a long one as its start, in the same quotes,
// and its length.
std::string chaine(py::handle v) {
  const std::size_t n = py::len(v);
  if (n <= LONGUEUR_CITEE) return py::repr(v).cast<std::string>();
  std::string debut =
      py::repr(
          v[py::slice(0, static_cast<py::ssize_t>(LONGUEUR_CITEE) - 20, 1)])
          .cast<std::string>();
  const char guillemet = debut.back();
  debut.pop_back();
  return debut + "..." + guillemet + " (" + std::to_string(n) + " characters)";
}

}  // namespace

std::string citer(py::handle v) {
  if (py::isinstance<py::str>(v)) return chaine(v);
  if (PyRange_Check(v.ptr()) != 0) {
    const bool pas = !py::int_(v.attr("step")).equal(py::int_(1));
    return "range(" + entier(v.attr("start")) + ", " + entier(v.attr("stop")) +
           (pas ? ", " + entier(v.attr("step")) : "") + ")";
  }
  if (py::isinstance<py::list>(v)) return suite(v, "[", "]", false);
  if (py::isinstance<py::tuple>(v)) return suite(v, "(", ")", true);
  if (py::isinstance<py::array>(v) && v.cast<py::array>().ndim() == 1)
    return suite(v, "array([", "])", false);
  if (PyIndex_Check(v.ptr()) != 0) return entier(v);
  // Nothing else reaches a message: its type was refused before.
  return favoris_census::citer_texte(py::repr(v).cast<std::string>());
}

}  // namespace favoris_python
