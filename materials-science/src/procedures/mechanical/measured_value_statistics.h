// Average and sample standard deviation of a set of measured values.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult measured_value_statistics(zy::py::PyValue values);

}  // namespace ms
