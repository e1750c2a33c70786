// What the angle capabilities share: their result dict, and the comparison of a re-run
// of a body with the dict it returned.
#pragma once

#include <initializer_list>

#include "py/value.h"

namespace ms {

// {angle_deg}, finished.
zy::py::PyResult angle_dict(const zy::py::PyValue& angle);

// The largest deviation of the re-run's outputs from the returned ones; inf when the
// re-run failed or lacks nothing the returned dict has. Only the work limit gets through
// as an error.
zy::py::PyResult largest_deviation(const zy::py::PyResult& rerun, const zy::py::PyValue& result);

// The inputs named in order, read by subscription; the first missing one is the error.
zy::py::Result<zy::py::ValueVec> read_inputs(const zy::py::PyValue& inputs, std::initializer_list<const char*> names);

}  // namespace ms
