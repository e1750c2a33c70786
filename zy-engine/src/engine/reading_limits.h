// A stated value can lie past a limit of the runtime's number readers and writers: an
// exactly read decimal whose exponent lies beyond 100000 either way, an integer text of
// more than 4300 digits read by int(), or a result whose integer would be written with
// more. The calculation then ends in the runtime's own error for it (an Unsupported
// error, or CPython's ValueError, whose words speak of Python settings). The user typed
// the value, so it is the input that cannot be used, not a defect of the engine.
#pragma once

#include <optional>
#include <string>

#include "py/error.h"

namespace zy::eng {

// The refusal, naming the limit, of a calculation that ended in such an error (without a
// final full stop, as a capability's refusal); nothing for any other error.
std::optional<std::string> reading_limit_refusal(const py::PyError& e);

}  // namespace zy::eng
