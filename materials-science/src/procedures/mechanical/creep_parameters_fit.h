// Stress exponent and activation energy of power-law creep by a two-variable least-squares fit.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult creep_parameters_fit(zy::py::PyValue stress_MPa, zy::py::PyValue T, zy::py::PyValue rate);

}  // namespace ms
