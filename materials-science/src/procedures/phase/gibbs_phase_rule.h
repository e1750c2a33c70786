// Degrees of freedom of C components in P phases.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult gibbs_phase_rule(zy::py::PyValue C, zy::py::PyValue P, zy::py::PyValue pressure);

}  // namespace ms
