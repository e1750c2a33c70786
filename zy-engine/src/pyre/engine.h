// Internals shared by the pattern compiler and the operations: the translation to
// PCRE2's syntax, running one compiled form, and byte/character position helpers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pyre/pyre.h"

namespace zy::py::re_detail {

// Python pattern syntax to PCRE2 syntax; fails only on a trailing lone backslash.
Result<std::string> translate_pattern(std::string_view pattern);

// Entries in this thread's cache (it only grows; failures never enter it).
size_t pattern_cache_size();

// The first match of a form at or after byte offset `from`. check_utf validates the
// subject first; later calls over the same subject may skip it.
Result<std::optional<GroupSpans>> run_form(const CompiledPattern& p, const pcre2_real_code_8* form,
                                           std::string_view text, size_t from, bool check_utf);

// "re.error: {}"
PyError re_error(std::string_view message);

// Byte length of the UTF-8 character that begins at b; 1 at (or past) the end.
inline size_t char_len_at(std::string_view s, size_t b) {
  if (b >= s.size()) return 1;
  unsigned char c = static_cast<unsigned char>(s[b]);
  size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  return b + n > s.size() ? s.size() - b : n;
}

// Characters (lead bytes) before byte offset b.
inline int64_t byte_to_char(std::string_view s, size_t b) {
  int64_t n = 0;
  for (size_t i = 0; i < b && i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
  return n;
}

// Byte offset of character p: 0 for p <= 0, the byte length at or past the end.
inline size_t char_to_byte(std::string_view s, int64_t p) {
  if (p <= 0) return 0;
  size_t i = 0;
  while (i < s.size() && p > 0) {
    i += char_len_at(s, i);
    --p;
  }
  return i;
}

}  // namespace zy::py::re_detail
