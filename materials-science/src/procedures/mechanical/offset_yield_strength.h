// Offset yield strength: where the measured polyline meets sigma = E (epsilon - offset).
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult offset_yield_strength(zy::py::PyValue strain, zy::py::PyValue stress, zy::py::PyValue E,
                                       zy::py::PyValue offset);

}  // namespace ms
