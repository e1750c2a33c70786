// The activation energy and pre-exponential factor of diffusion from coefficients measured at several temperatures.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult diffusion_arrhenius_fit(zy::py::PyValue T, zy::py::PyValue D, zy::py::PyValue T_target);

}  // namespace ms
