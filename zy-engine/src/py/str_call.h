// The string-method table, reached from call_method. Declared here until the string
// methods' own header is on this branch.
#pragma once

#include <span>
#include <string_view>

#include "py/value.h"

namespace zy::py {

PyResult call_str_method(std::string_view s, std::string_view name, std::span<const PyValue> args);

}  // namespace zy::py
