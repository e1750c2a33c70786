// The length change of a bar heated or cooled freely.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult linear_thermal_expansion(zy::py::PyValue alpha, zy::py::PyValue L0, zy::py::PyValue dT);

}  // namespace ms
