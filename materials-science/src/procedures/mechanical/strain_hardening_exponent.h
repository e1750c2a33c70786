// Hollomon law sigma_T = K epsilon_T^n fitted as a line of ln sigma_T against ln epsilon_T.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult strain_hardening_exponent(zy::py::PyValue true_strain, zy::py::PyValue true_stress,
                                           zy::py::PyValue strain_target);

}  // namespace ms
