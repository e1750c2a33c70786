// The largest Schmid factor over the twelve slip systems of an FCC or BCC crystal.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult max_schmid_factor(zy::py::PyValue structure, zy::py::PyValue load, zy::py::PyValue tau_crss);

}  // namespace ms
