// The molar heat capacity at constant volume of a monatomic solid in the Debye model.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult debye_heat_capacity(zy::py::PyValue theta_D, zy::py::PyValue T);

}  // namespace ms
