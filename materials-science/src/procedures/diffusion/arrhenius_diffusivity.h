// The diffusion coefficient at a temperature from its pre-exponential factor and activation energy.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult arrhenius_diffusivity(zy::py::PyValue D0, zy::py::PyValue Q, zy::py::PyValue T);

}  // namespace ms
