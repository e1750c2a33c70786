// Critical radius and barrier of homogeneous nucleation from an undercooled melt.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult homogeneous_nucleation(zy::py::PyValue gamma, zy::py::PyValue dHf, zy::py::PyValue Tm,
                                        zy::py::PyValue T);

}  // namespace ms
