// The stress at which a part reaches a given Weibull failure probability.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult weibull_design_stress(zy::py::PyValue P_failure, zy::py::PyValue sigma0, zy::py::PyValue m,
                                       zy::py::PyValue V_ratio);

}  // namespace ms
