// The atomic sites per volume of a metal and its equilibrium vacancies at a temperature.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult vacancy_concentration(zy::py::PyValue rho, zy::py::PyValue A, zy::py::PyValue Qv, zy::py::PyValue T);

}  // namespace ms
