// End-to-end distance of a freely rotating chain, by the exact finite-chain sum.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult polymer_chain_dimensions(zy::py::PyValue n, zy::py::PyValue l, zy::py::PyValue theta);

}  // namespace ms
