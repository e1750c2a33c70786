// Integer index groups and plane intercepts: common divisors, reduction to lowest terms,
// the reading of one intercept as the user typed it, and the cubic reflection rule.
#pragma once

#include <span>

#include "py/value.h"

namespace ms {

using zy::py::PyResult;
using zy::py::PyValue;

// gcd of abs(int(x)) over the elements; 0 for none or all zero.
PyResult indices_gcd(const PyValue& values);

// indices_gcd of a tuple display of the values, without the tuple.
PyResult index_values_gcd(std::span<const PyValue> values);

// The elements divided by their gcd (floor division), as a new list; the elements must be
// ints (a float fails in gcd), not all zero (ZeroDivision).
PyResult reduce_indices(const PyValue& values);
// reduce_indices of a list display of the values, unpacked at once: each value is replaced
// by its quotient and no list is built.
zy::py::PyStatus reduce_index_values(std::span<PyValue> values);

// None for a plane parallel to the axis ("inf", "parallel", ...), else the nonzero
// Fraction of the text. Case and blanks do not matter.
PyResult parse_intercept(const PyValue& value, const PyValue& name);

// Fraction(text), with its failure handed back as the result.
PyResult try_fraction(const PyValue& text);

// Whether (h k l) is a vector of the reciprocal lattice of the cubic Bravais lattice:
// always for "SC", h + k + l even for "BCC", unmixed parity otherwise (FCC).
PyResult is_reciprocal_lattice_vector(const PyValue& structure, const PyValue& h, const PyValue& k,
                                      const PyValue& l);

}  // namespace ms
