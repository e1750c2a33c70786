// Young's modulus as the slope of a least-squares line through elastic stress-strain points.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult youngs_modulus_from_data(zy::py::PyValue strain, zy::py::PyValue stress);

}  // namespace ms
