// The vacancy formation energy from vacancy fractions measured at several temperatures.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult vacancy_formation_energy_fit(zy::py::PyValue T, zy::py::PyValue fraction);

}  // namespace ms
