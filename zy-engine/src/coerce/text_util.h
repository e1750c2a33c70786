// Small text helpers shared by the input readers.
#pragma once

#include <string>
#include <string_view>

namespace zy::eng::coerce_detail {

// Empty, or nothing but Unicode White_Space.
bool is_blank(std::string_view s);
// Every U+2212 MINUS SIGN replaced by "-" and every character of `drop` removed.
std::string normalise_number_text(std::string_view s, std::string_view drop);
// The text as one (possibly empty) message prefix: "sym: ".
std::string failure_text(std::string_view symbol, std::string_view rest);

}  // namespace zy::eng::coerce_detail
