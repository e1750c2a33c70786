// Crack size at which a part fractures under a given stress.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult critical_crack_length(zy::py::PyValue K_IC, zy::py::PyValue sigma, zy::py::PyValue Y);

}  // namespace ms
