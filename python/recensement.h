// The module's census and merge: the census's typed result laid out in
// numpy columns by the CSV's own table of them, and censuses given back
// added up as the program adds up its files.
#ifndef FAVORIS_PYTHON_RECENSEMENT_H_
#define FAVORIS_PYTHON_RECENSEMENT_H_

#include <pybind11/pybind11.h>

namespace favoris_python {

namespace py = pybind11;

// favoris.census(**kw).
py::object census(const py::kwargs& kw);
// favoris.merge(results, partial=partial).
py::object merge(const py::object& resultats, const py::object& partial);

}  // namespace favoris_python

#endif  // FAVORIS_PYTHON_RECENSEMENT_H_
