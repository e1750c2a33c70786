#include "py/text_trim.h"

#include "platform/unicode.h"

namespace zy::py {

namespace {

// The characters below 0x80 with the White_Space property: \t \n \v \f \r and the space.
// Bytes below 0x80 are whole characters in UTF-8, so an ASCII end is trimmed byte by byte.
bool ascii_white_space(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::string_view trim_white_space_start(std::string_view s) {
  size_t begin = 0;
  while (begin < s.size()) {
    const auto c = static_cast<unsigned char>(s[begin]);
    if (c < 0x80) {
      if (!ascii_white_space(c)) break;
      ++begin;
      continue;
    }
    size_t next = begin;
    if (!uni::is_white_space(uni::decode(s, next))) break;
    begin = next;
  }
  return s.substr(begin);
}

std::string_view trim_white_space_end(std::string_view s) {
  size_t end = s.size();
  while (end > 0 && static_cast<unsigned char>(s[end - 1]) < 0x80 && ascii_white_space(static_cast<unsigned char>(s[end - 1])))
    --end;
  if (end == 0 || static_cast<unsigned char>(s[end - 1]) < 0x80) return s.substr(0, end);
  // A character beyond ASCII ends what is left, and UTF-8 is decoded forwards only: the
  // end is just past the last non-space seen from the start.
  size_t kept = 0;
  size_t pos = 0;
  while (pos < end) {
    if (!uni::is_white_space(uni::decode(s, pos))) kept = pos;
  }
  return s.substr(0, kept);
}

}  // namespace zy::py
