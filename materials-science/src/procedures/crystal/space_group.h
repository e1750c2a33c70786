// Space-group number, symbol and crystal system of a common structure.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult space_group(zy::py::PyValue structure);

}  // namespace ms
