// The change of the volume per atom when a metal transforms from BCC to FCC.
#pragma once

#include "py/value.h"

namespace ms {

zy::py::PyResult polymorphic_volume_change(zy::py::PyValue R_bcc, zy::py::PyValue R_fcc);

}  // namespace ms
