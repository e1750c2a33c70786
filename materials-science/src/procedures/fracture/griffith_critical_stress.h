// Stress at which a crack runs in an ideally brittle solid (Griffith energy balance).
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult griffith_critical_stress(zy::py::PyValue E, zy::py::PyValue gamma_s, zy::py::PyValue a);

}  // namespace ms
