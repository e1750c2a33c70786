// Atomic percent of a binary alloy from its weight percent.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult weight_to_atomic_percent(zy::py::PyValue element1, zy::py::PyValue element2, zy::py::PyValue wt1);

}  // namespace ms
