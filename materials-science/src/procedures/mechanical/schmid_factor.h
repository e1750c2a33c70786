// Schmid factor, angles and resolved shear stress of one slip system under a tensile load.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult schmid_factor(zy::py::PyValue load, zy::py::PyValue plane, zy::py::PyValue direction,
                               zy::py::PyValue sigma, zy::py::PyValue tau_crss);

}  // namespace ms
