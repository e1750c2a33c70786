// Packing factor, coordination number and atoms per cell of the five structures.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult atomic_packing_factor(zy::py::PyValue structure);

}  // namespace ms
