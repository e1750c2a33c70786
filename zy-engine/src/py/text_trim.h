// Trimming Unicode White_Space from the ends of UTF-8 text, shared by the numeric
// readers and the str methods.
#pragma once

#include <string_view>

namespace zy::py {

std::string_view trim_white_space_start(std::string_view s);
std::string_view trim_white_space_end(std::string_view s);
inline std::string_view trim_white_space(std::string_view s) {
  return trim_white_space_end(trim_white_space_start(s));
}

}  // namespace zy::py
