// The lattice parameter and atomic radius from the structure, density and molar mass.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult lattice_parameter_from_density(zy::py::PyValue structure, zy::py::PyValue rho, zy::py::PyValue A);

}  // namespace ms
