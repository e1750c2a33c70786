// The electron and hole concentrations of a doped semiconductor, and its Fermi level when T is given.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult extrinsic_carrier_concentration(zy::py::PyValue Nd, zy::py::PyValue Na, zy::py::PyValue ni,
                                                 zy::py::PyValue T);

}  // namespace ms
