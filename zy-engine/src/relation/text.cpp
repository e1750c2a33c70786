#include "relation/text.h"

#include <cstddef>

#include "platform/unicode.h"

namespace zy::eng::relation_text {

std::string_view trim_white_space(std::string_view s) {
  size_t begin = s.size();
  size_t end = 0;
  size_t pos = 0;
  while (pos < s.size()) {
    size_t start = pos;
    if (!uni::is_white_space(uni::decode(s, pos))) {
      if (begin == s.size()) begin = start;
      end = pos;
    }
  }
  if (begin >= end) return {};
  return s.substr(begin, end - begin);
}

std::string spaced(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c == '_') c = ' ';
  }
  return out;
}

}  // namespace zy::eng::relation_text
