// Hall-Petch law sigma_y = sigma_0 + k d^(-1/2) fitted as a line of sigma_y against d^(-1/2).
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult hall_petch(zy::py::PyValue d_um, zy::py::PyValue yield_MPa, zy::py::PyValue d_target_um);

}  // namespace ms
