// The molar heat capacity at constant volume of a solid in the Einstein model.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult einstein_heat_capacity(zy::py::PyValue theta_E, zy::py::PyValue T);

}  // namespace ms
