// The density of a crystal of one element from its structure, molar mass and atomic radius.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult theoretical_density(zy::py::PyValue structure, zy::py::PyValue A, zy::py::PyValue R);

}  // namespace ms
