// The time after which the concentration at a depth reaches a target (error-function profile).
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult diffusion_time_to_concentration(zy::py::PyValue C0, zy::py::PyValue Cs, zy::py::PyValue Cx,
                                                 zy::py::PyValue x, zy::py::PyValue D);

}  // namespace ms
