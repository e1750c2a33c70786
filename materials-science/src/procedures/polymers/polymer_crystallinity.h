// Mass percent crystallinity from the sample, crystalline and amorphous densities.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult polymer_crystallinity(zy::py::PyValue rho_s, zy::py::PyValue rho_c, zy::py::PyValue rho_a);

}  // namespace ms
