// Creep strain of a Kelvin-Voigt solid under constant stress.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult kelvin_voigt_creep(zy::py::PyValue sigma0, zy::py::PyValue E, zy::py::PyValue eta, zy::py::PyValue t);

}  // namespace ms
