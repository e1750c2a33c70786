// Proeutectoid phase, pearlite and total ferrite and cementite of a plain-carbon steel.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult iron_carbon_microconstituents(zy::py::PyValue C0, zy::py::PyValue mass);

}  // namespace ms
