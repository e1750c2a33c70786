// The stress in a body held against its thermal expansion in one, two or three directions.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult thermal_stress(zy::py::PyValue E, zy::py::PyValue alpha, zy::py::PyValue dT,
                                zy::py::PyValue constraint, zy::py::PyValue nu);

}  // namespace ms
