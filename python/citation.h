// A Python value as Python writes it, for the messages that quote it: an
// int as its digits, a str, a list, a tuple, a range or an array of ints
// as repr() writes them, and a long one as its first values and their
// number, so that no message is a page long.
#ifndef FAVORIS_PYTHON_CITATION_H_
#define FAVORIS_PYTHON_CITATION_H_

#include <pybind11/pybind11.h>

#include <string>

namespace favoris_python {

// v as a message quotes it: 17, [1, 1180591620717411303424],
// range(0, 10, 2), (-1, 5), '1..x'; past LONGUEUR_CITEE characters,
// "[1, 2, 3, ...] (20000 values)" or "'1,2,...' (60000 characters)".
// REQUIRES: the values of a list, a tuple or an array are ints.
std::string citer(pybind11::handle v);

}  // namespace favoris_python

#endif  // FAVORIS_PYTHON_CITATION_H_
