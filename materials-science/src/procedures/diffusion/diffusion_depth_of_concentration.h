// The depth at which the concentration equals a target after a time (error-function profile).
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult diffusion_depth_of_concentration(zy::py::PyValue C0, zy::py::PyValue Cs, zy::py::PyValue Cx,
                                                  zy::py::PyValue D, zy::py::PyValue t);

}  // namespace ms
