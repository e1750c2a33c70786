// Bragg's law solved for the spacing: d = n lambda / (2 sin theta).
#pragma once

#include "py/value.h"

namespace ms {

// {d, d_nm}
zy::py::PyResult bragg_spacing(zy::py::PyValue lam, zy::py::PyValue theta, zy::py::PyValue n);

}  // namespace ms
