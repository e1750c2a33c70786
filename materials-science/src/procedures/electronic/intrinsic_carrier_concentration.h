// The effective densities of states and the intrinsic carrier concentration of a semiconductor.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult intrinsic_carrier_concentration(zy::py::PyValue Eg, zy::py::PyValue T, zy::py::PyValue me,
                                                 zy::py::PyValue mh);

}  // namespace ms
