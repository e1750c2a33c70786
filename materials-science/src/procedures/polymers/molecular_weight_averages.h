// Number- and weight-average molecular weights and the dispersity.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult molecular_weight_averages(zy::py::PyValue M, zy::py::PyValue fraction, zy::py::PyValue basis);

}  // namespace ms
