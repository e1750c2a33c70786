// The least-squares Arrhenius line ln(value) = a + b (1/T) through values measured at
// several temperatures, shared by the fits of diffusion, vacancy and conductivity data.
#pragma once

#include "py/value.h"

namespace ms {

struct ArrheniusLine {
  zy::py::PyValue intercept;  // a, the logarithm of the prefactor
  zy::py::PyValue slope;      // b, minus an energy over a constant
  zy::py::PyValue r_squared;
};

// x = [1 / t for t in T], y = [log(v) for v in values], fitted; the callers have
// validated both lists.
zy::py::Result<ArrheniusLine> arrhenius_line(const zy::py::PyValue& T, const zy::py::PyValue& values);

// Fails with Value(message) unless every element of every list, in order, is a finite
// positive number.
zy::py::PyStatus require_positive_elements(const char* names, std::initializer_list<const zy::py::PyValue*> lists);

}  // namespace ms
