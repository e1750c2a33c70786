// Longitudinal and transverse moduli of a continuous-fibre composite and the fibres' share of the load.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult composite_rule_of_mixtures(zy::py::PyValue Ef, zy::py::PyValue Em, zy::py::PyValue Vf);

}  // namespace ms
