// Weibull modulus and characteristic strength by median-rank regression.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult weibull_modulus_fit(zy::py::PyValue strengths);

}  // namespace ms
