// Average repeat-unit weight and degree of polymerization of a two-unit copolymer.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult copolymer_degree_of_polymerization(zy::py::PyValue formula1, zy::py::PyValue formula2,
                                                    zy::py::PyValue f1, zy::py::PyValue Mn);

}  // namespace ms
