// The methods of str values. Positions, counts and widths are in characters (Unicode
// scalar values), never bytes.
#pragma once

#include <span>
#include <string_view>

#include "py/value.h"

namespace zy::py {

// One method call on a str receiver; an unknown name is Unsupported "str.{}".
PyResult call_str_method(std::string_view s, std::string_view name, std::span<const PyValue> args);

// s.translate(table): table maps code points (compared as ints) to None, an int code
// point or a str.
PyResult str_translate(std::string_view s, const PyValue& table);

}  // namespace zy::py
