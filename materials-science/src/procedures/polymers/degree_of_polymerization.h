// Repeat-unit molecular weight from its formula, and the degree of polymerization.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult degree_of_polymerization(zy::py::PyValue formula, zy::py::PyValue Mn);

}  // namespace ms
