// The built-in potential of an abrupt p-n junction and, with a permittivity, its depletion width.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult pn_junction_built_in_potential(zy::py::PyValue Na, zy::py::PyValue Nd, zy::py::PyValue ni,
                                                zy::py::PyValue T, zy::py::PyValue eps_r);

}  // namespace ms
