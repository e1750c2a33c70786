// Vector helpers of the Schmid-factor capabilities and the twelve slip systems of the
// FCC ({111}<110>) and BCC ({110}<111>) families. Miller indices serve as Cartesian
// components of a cubic crystal: the plane (h k l) is represented by its normal [h k l].
#pragma once

#include "py/value.h"

namespace ms {

// sqrt of the compensated sum of x*x over the elements.
zy::py::PyResult vector_length(const zy::py::PyValue& v);
// The compensated sum of x*y over the elements paired by position, as long as the shorter.
zy::py::PyResult dot_product(const zy::py::PyValue& a, const zy::py::PyValue& b);
// The list of twelve (normal, direction) tuples of int 3-tuples: the FCC family when
// structure equals "FCC", the BCC family for any other value.
zy::py::PyResult slip_systems(const zy::py::PyValue& structure);

// None when v has three elements and a nonzero length, else "{name} must be a nonzero 3-vector".
zy::py::PyResult require_nonzero_3_vector(const char* name, const zy::py::PyValue& v);

}  // namespace ms
