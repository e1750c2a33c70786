// Small text helpers shared by the relation files.
#pragma once

#include <string>
#include <string_view>

namespace zy::eng::relation_text {

// Without Unicode White_Space at either end.
std::string_view trim_white_space(std::string_view s);
// Every "_" as a space: a kind name as words.
std::string spaced(std::string_view s);

}  // namespace zy::eng::relation_text
