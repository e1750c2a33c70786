// A kind name as the relation and engine messages print it.
#pragma once

#include <string>
#include <string_view>

namespace zy::eng::relation_text {

// Every "_" as a space: a kind name as words.
std::string spaced(std::string_view s);

}  // namespace zy::eng::relation_text
