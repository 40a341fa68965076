// A census given back to the module, a DataFrame or a dict of columns as
// census() makes them, read into the census's values and held to every
// rule that a file of the program is held to: every column of one form,
// all of one length, integers as integers, and rows as the census writes
// them. What fails is refused naming the column and the row.
#ifndef FAVORIS_PYTHON_CADRE_H_
#define FAVORIS_PYTHON_CADRE_H_

#include <pybind11/pybind11.h>

#include <string>

#include "commun/recensement_csv.h"

namespace favoris_python {

namespace py = pybind11;

// The census in cadre, named nom in messages ("results[2]"). Throws
// TypeError for a value of the wrong kind (a float, a bool or a 2-D
// array where integers go, a column that is no column), ValueError for
// values that no census writes; each message is one line that begins
// "merge: NOM".
favoris_commun::Recensement recensement_de(py::handle cadre,
                                           const std::string& nom);

}  // namespace favoris_python

#endif  // FAVORIS_PYTHON_CADRE_H_
