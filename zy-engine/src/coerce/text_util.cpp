/*
 * Blank testing, number clean-up and message prefixes for the input readers, working on UTF-8 by
 * code point where characters matter.
 */
#include "coerce/text_util.h"

#include "platform/unicode.h"
#include "py/text_trim.h"

namespace zy::eng::coerce_detail {

bool is_blank(std::string_view s) { return py::trim_white_space(s).empty(); }

std::string normalise_number_text(std::string_view s, std::string_view drop) {
  std::string out;
  out.reserve(s.size());
  size_t pos = 0;
  while (pos < s.size()) {
    const size_t start = pos;
    const char32_t c = uni::decode(s, pos);
    if (c == U'\u2212') {
      // The ASCII test guards the cast: U+012C, for example, could otherwise narrow to a comma and
      // be dropped.
      out += '-';
    } else if (c < 0x80 && drop.find(static_cast<char>(c)) != std::string_view::npos) {
      continue;
    } else {
      out.append(s.substr(start, pos - start));
    }
  }
  return out;
}

std::string failure_text(std::string_view symbol, std::string_view rest) {
  std::string out(symbol);
  out += ": ";
  out += rest;
  return out;
}

}  // namespace zy::eng::coerce_detail
