// What the phase-diagram capabilities share: the guards that an overall composition lies
// on a tie line and that a composition in percent lies within 0 to 100, and the fixed compositions of the iron-carbon diagram (wt% C), each a
// module constant.
#pragma once

#include "py/value.h"

namespace ms {

// None when min(first, second) < value < max(first, second) (<= at both ends when strict
// is false); otherwise Value("{name} must lie between the two phase compositions").
zy::py::PyResult require_between_compositions(const zy::py::PyValue& name, const zy::py::PyValue& value,
                                              const zy::py::PyValue& first, const zy::py::PyValue& second,
                                              const zy::py::PyValue& strict);

// None when 0 <= value <= 100; otherwise Value("the composition {symbol} must lie between 0
// and 100 percent"). A composition in percent past either end is no composition at all,
// though the tie-line arithmetic would still give fractions from it.
zy::py::PyResult require_percent_composition(const char* symbol, const zy::py::PyValue& value);

zy::py::PyResult carbon_max_in_ferrite();  // 0.022
zy::py::PyResult eutectoid_carbon();       // 0.76
zy::py::PyResult cementite_carbon();       // 6.7

}  // namespace ms
