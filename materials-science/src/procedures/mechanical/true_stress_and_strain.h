// True stress and true strain from the engineering values of a tensile test.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult true_stress_and_strain(zy::py::PyValue stress, zy::py::PyValue strain);

}  // namespace ms
