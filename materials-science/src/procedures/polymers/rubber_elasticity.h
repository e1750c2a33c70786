// Shear modulus and stresses of a stretched ideal rubber.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult rubber_elasticity(zy::py::PyValue rho, zy::py::PyValue Mc, zy::py::PyValue T, zy::py::PyValue stretch);

}  // namespace ms
