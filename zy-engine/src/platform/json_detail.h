// Pieces shared by the JSON value, parser and writers; not for other modules.
#pragma once

#include <cstddef>
#include <string_view>

namespace zy::json::detail {

// Length of the number literal at the start of `s`, 0 when none starts there.
size_t number_literal_length(std::string_view s);

}  // namespace zy::json::detail
