// Weibull probability of failure and of survival at a stress.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult weibull_failure_probability(zy::py::PyValue sigma, zy::py::PyValue sigma0, zy::py::PyValue m,
                                             zy::py::PyValue V_ratio);

}  // namespace ms
