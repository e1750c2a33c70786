// The fibre length needed to load a fibre to its strength through the interface.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult critical_fiber_length(zy::py::PyValue sigma_f, zy::py::PyValue d, zy::py::PyValue tau_c);

}  // namespace ms
