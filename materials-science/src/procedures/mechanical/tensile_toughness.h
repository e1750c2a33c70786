// Energy per volume absorbed up to fracture: the trapezoidal area under measured points.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult tensile_toughness(zy::py::PyValue strain, zy::py::PyValue stress);

}  // namespace ms
