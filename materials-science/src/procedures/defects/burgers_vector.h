// The Burgers vector of a perfect dislocation: the shortest lattice translation of SC, BCC or FCC.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult burgers_vector(zy::py::PyValue structure, zy::py::PyValue a);

}  // namespace ms
