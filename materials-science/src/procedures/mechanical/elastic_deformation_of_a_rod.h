// Stress, strains, elongation and diameter change of a rod under an axial force.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult elastic_deformation_of_a_rod(zy::py::PyValue F, zy::py::PyValue d0, zy::py::PyValue l0,
                                              zy::py::PyValue E, zy::py::PyValue nu);

}  // namespace ms
