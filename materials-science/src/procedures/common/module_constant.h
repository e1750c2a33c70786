// Module constants of the procedures: runtime values built from literals once per thread,
// on the thread's first use, and shared by reference within that thread. Runtime values
// are not safe to share across threads, so there is no process-wide copy and no lock.
#pragma once

#include <optional>

#include "py/value.h"

namespace ms {

// The accessor of one constant. Build makes the value from literals; it runs no runtime
// operator, so building counts no work-budget step.
template <zy::py::PyValue (*Build)()>
zy::py::PyResult module_constant() {
  thread_local std::optional<zy::py::PyResult> slot;
  if (!slot) slot.emplace(Build());
  return *slot;  // a copy: a float is copied, a container shared with its count raised
}

}  // namespace ms
