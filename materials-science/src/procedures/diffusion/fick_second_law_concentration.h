// The concentration at a depth of a semi-infinite solid whose surface is held at a constant concentration.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult fick_second_law_concentration(zy::py::PyValue C0, zy::py::PyValue Cs, zy::py::PyValue x,
                                               zy::py::PyValue D, zy::py::PyValue t);

}  // namespace ms
