// The cubic lattice parameter and nearest-neighbour distance from the atomic radius.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult cubic_lattice_parameter(zy::py::PyValue structure, zy::py::PyValue R);

}  // namespace ms
