// Capability rows made for tests of the dispatch and the check: bodies that record how
// they were called and misbehave on request.
#pragma once

#include <string>
#include <vector>

#include "lib/capability_row.h"
#include "py/value.h"

namespace ms::testing {

// What the last body call received, as the runtime prints each value ("1", "1.0", "None").
std::vector<std::string>& last_arguments();
int& body_calls();

// Returns {"a": first argument, "b": "text"} and records its arguments.
zy::py::PyResult echo_body(zy::py::PyValue x, zy::py::PyValue n, zy::py::PyValue y, zy::py::PyValue mode,
                           zy::py::PyValue extra);

// The row "echo": x required; n = 1; y = 1.0; mode = "uniaxial"; extra = None.
const CapabilityRow& echo_row();

}  // namespace ms::testing
