// Bragg's law solved for the wavelength: lambda = 2 d sin theta / n.
#pragma once

#include "py/value.h"

namespace ms {

// {lam, lam_nm}
zy::py::PyResult bragg_wavelength(zy::py::PyValue d, zy::py::PyValue theta, zy::py::PyValue n);

}  // namespace ms
