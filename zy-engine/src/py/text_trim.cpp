#include "py/text_trim.h"

#include "platform/unicode.h"

namespace zy::py {

std::string_view trim_white_space_start(std::string_view s) {
  size_t begin = 0;
  while (begin < s.size()) {
    size_t next = begin;
    if (!uni::is_white_space(uni::decode(s, next))) break;
    begin = next;
  }
  return s.substr(begin);
}

std::string_view trim_white_space_end(std::string_view s) {
  // UTF-8 is decoded forwards only, so the end is just past the last non-space seen.
  size_t end = 0;
  size_t pos = 0;
  while (pos < s.size()) {
    if (!uni::is_white_space(uni::decode(s, pos))) end = pos;
  }
  return s.substr(0, end);
}

}  // namespace zy::py
