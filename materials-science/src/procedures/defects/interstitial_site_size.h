// The largest hard sphere that fits an octahedral or tetrahedral site of an FCC or BCC lattice.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult interstitial_site_size(zy::py::PyValue structure, zy::py::PyValue site, zy::py::PyValue R);

}  // namespace ms
