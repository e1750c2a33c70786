// Shear modulus, bulk modulus and Lame's first constant from E and Poisson's ratio.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult isotropic_elastic_constants(zy::py::PyValue E, zy::py::PyValue nu);

}  // namespace ms
