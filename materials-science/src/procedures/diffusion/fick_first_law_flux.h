// The steady-state diffusion flux through a layer with a linear concentration profile.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult fick_first_law_flux(zy::py::PyValue D, zy::py::PyValue C1, zy::py::PyValue C2, zy::py::PyValue x1,
                                     zy::py::PyValue x2);

}  // namespace ms
