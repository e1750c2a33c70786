// The conversion both ways between the weight and atomic percent of a binary alloy: the
// element checks and the one formula C1 x A / (C1 x A + (100 - C1) x B) x 100.
#pragma once

#include "py/value.h"

namespace ms {

// (percent1, percent2) in the other basis, finished; refuses unknown or equal elements
// and a percent outside [0, 100] with `range_message`. With `by_weight` the given
// percent is by weight (A = A2, B = A1), otherwise atomic (A = A1, B = A2).
zy::py::PyResult convert_binary_percent(const zy::py::PyValue& element1, const zy::py::PyValue& element2,
                                        const zy::py::PyValue& percent1, bool by_weight, const char* range_message,
                                        const char* name1, const char* name2);

}  // namespace ms
