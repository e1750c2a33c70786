// Primary and eutectic microconstituents of a binary eutectic alloy.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult eutectic_microconstituents(zy::py::PyValue C0, zy::py::PyValue C_alpha, zy::py::PyValue C_E,
                                            zy::py::PyValue C_beta);

}  // namespace ms
