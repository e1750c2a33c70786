// Internals shared by the pattern compiler and the operations: the translation to
// PCRE2's syntax, running one compiled form, and byte/character position helpers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/unicode.h"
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
// re_error with PCRE2's own text for an error code.
PyError pcre2_error(int code);

// Byte length of the character that begins at b; 1 at (or past) the end, where an
// empty match steps over the end of the text.
inline size_t char_len_at(std::string_view s, size_t b) {
  if (b >= s.size()) return 1;
  size_t next = b;
  uni::decode(s, next);
  return next - b;
}

// Characters before byte offset b.
inline int64_t byte_to_char(std::string_view s, size_t b) {
  return static_cast<int64_t>(uni::char_count(s.substr(0, b)));
}

// Byte offset of character p: 0 for p <= 0, the byte length at or past the end.
inline size_t char_to_byte(std::string_view s, int64_t p) {
  return p <= 0 ? 0 : uni::byte_offset(s, static_cast<size_t>(p));
}

// char_to_byte for a text whose characters are all one byte.
inline size_t ascii_offset(std::string_view s, int64_t p) {
  return p <= 0 ? 0 : std::min(static_cast<size_t>(p), s.size());
}

}  // namespace zy::py::re_detail
