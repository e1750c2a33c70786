// Fracture stress of a cracked part from the plane-strain fracture toughness.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult fracture_critical_stress(zy::py::PyValue K_IC, zy::py::PyValue a, zy::py::PyValue Y);

}  // namespace ms
