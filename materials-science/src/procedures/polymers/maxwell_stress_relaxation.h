// Stress left in a Maxwell solid held at constant strain.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult maxwell_stress_relaxation(zy::py::PyValue sigma0, zy::py::PyValue E, zy::py::PyValue eta,
                                           zy::py::PyValue t);

}  // namespace ms
