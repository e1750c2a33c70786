// Elastic strain energy per volume stored up to yield.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult modulus_of_resilience(zy::py::PyValue sy, zy::py::PyValue E);

}  // namespace ms
