// The index triple as the planar and linear densities read it: validated and brought to
// lowest terms, and its squared length.
#pragma once

#include <array>

#include "py/value.h"

namespace ms {

// (x·x + y·y) + z·z, exact for ints.
zy::py::PyResult sum_of_squares(const zy::py::PyValue& x, const zy::py::PyValue& y, const zy::py::PyValue& z);
// The triple divided by its greatest common divisor: (2 0 0) means the same as (1 0 0).
zy::py::Result<std::array<zy::py::PyValue, 3>> reduced_triple(const zy::py::PyValue& name, const zy::py::PyValue& x,
                                                              const zy::py::PyValue& y, const zy::py::PyValue& z);

}  // namespace ms
