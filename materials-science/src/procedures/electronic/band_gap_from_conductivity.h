// The band gap of an intrinsic semiconductor from its conductivity at several temperatures.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult band_gap_from_conductivity(zy::py::PyValue T, zy::py::PyValue sigma);

}  // namespace ms
