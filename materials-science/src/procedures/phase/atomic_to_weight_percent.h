// Weight percents of a binary alloy from the atomic percent of its first element.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult atomic_to_weight_percent(zy::py::PyValue element1, zy::py::PyValue element2, zy::py::PyValue at1);

}  // namespace ms
