// Methods that trim, pad, re-case or classify a whole text.
#include <algorithm>

#include "platform/unicode.h"
#include "py/str/str_internal.h"
#include "py/text_trim.h"

namespace zy::py::strm {

namespace {

std::string_view strip_chars(std::string_view s, std::string_view chars, Side side) {
  const std::u32string set = uni::decode_all(chars);
  auto in_set = [&](char32_t c) { return set.find(c) != std::u32string::npos; };
  size_t begin = 0;
  if (side != Side::End) {
    while (begin < s.size()) {
      size_t next = begin;
      if (!in_set(uni::decode(s, next))) break;
      begin = next;
    }
  }
  size_t end = s.size();
  if (side != Side::Start) {
    end = begin;
    size_t pos = begin;
    while (pos < s.size())
      if (!in_set(uni::decode(s, pos))) end = pos;
  }
  return s.substr(begin, end - begin);
}

// The first character upper-cased and the rest lower-cased. The rest is lower-cased in
// the context of the whole chunk, so a final sigma is judged by what precedes it; the
// first character's own lower case has no context to depend on and is cut off again.
void append_capitalized(std::string& out, std::string_view chunk) {
  if (chunk.empty()) return;
  size_t first_end = 0;
  uni::decode(chunk, first_end);
  const std::string_view first = chunk.substr(0, first_end);
  out += uni::to_upper(first);
  const std::string lowered = uni::to_lower(chunk);
  out.append(lowered, uni::to_lower(first).size());
}

Result<int64_t> width_argument(Args args, const char* missing) {
  if (args.empty()) return PyError::type(missing);
  return as_i64(args[0]);
}

// Pads are as wide as the caller asks, up to the size the runtime builds at all; a wider
// result is refused (as Overflow, CPython's answer to a width beyond its size type) rather
// than attempted: the width may be computed by a procedure from its inputs.
PyStatus reserve_padded(std::string& out, std::string_view s, uint64_t pad, size_t fill_bytes) {
  if (pad > (kMaxBuiltSize - std::min<uint64_t>(s.size(), kMaxBuiltSize)) / fill_bytes) return PyError::overflow();
  out.reserve(s.size() + pad * fill_bytes);
  return Ok{};
}

void append_repeated(std::string& out, std::string_view fill, uint64_t times) {
  if (fill.size() == 1) {
    out.append(times, fill[0]);
    return;
  }
  for (uint64_t i = 0; i < times; ++i) out += fill;
}

template <class Pred>
bool all_chars(std::string_view s, Pred pred) {
  size_t pos = 0;
  while (pos < s.size())
    if (!pred(uni::decode(s, pos))) return false;
  return true;
}

template <class Pred>
bool any_char(std::string_view s, Pred pred) {
  return !all_chars(s, [&](char32_t c) { return !pred(c); });
}

}  // namespace

PyResult str_strip(std::string_view s, Args args, Side side) {
  if (!args.empty()) {
    const std::string_view chars = TRY(string_argument(args, 0));
    return make_str(strip_chars(s, chars, side));
  }
  switch (side) {
    case Side::Both: return make_str(trim_white_space(s));
    case Side::Start: return make_str(trim_white_space_start(s));
    case Side::End: return make_str(trim_white_space_end(s));
  }
  return make_str(s);
}

PyResult str_justify(std::string_view s, Args args, Justify how) {
  const int64_t width = TRY(width_argument(args, "width"));
  std::string_view fill = " ";
  if (args.size() > 1) {
    const std::string_view given = TRY(string_argument(args, 1));
    if (!given.empty()) {
      size_t end = 0;
      uni::decode(given, end);
      fill = given.substr(0, end);
    }
  }
  const auto n = static_cast<int64_t>(uni::char_count(s));
  if (width <= n) return make_str(s);
  const auto pad = static_cast<uint64_t>(width - n);
  uint64_t left = 0;
  switch (how) {
    case Justify::Left: left = 0; break;
    case Justify::Right: left = pad; break;
    case Justify::Center: left = pad / 2 + (pad & static_cast<uint64_t>(width) & 1); break;
  }
  std::string out;
  TRY(reserve_padded(out, s, pad, fill.size()));
  append_repeated(out, fill, left);
  out += s;
  append_repeated(out, fill, pad - left);
  return make_str(std::move(out));
}

PyResult str_zfill(std::string_view s, Args args) {
  const int64_t width = TRY(width_argument(args, "zfill"));
  const auto n = static_cast<int64_t>(uni::char_count(s));
  if (width <= n) return make_str(s);
  const auto pad = static_cast<uint64_t>(width - n);
  std::string out;
  TRY(reserve_padded(out, s, pad, 1));
  std::string_view rest = s;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    out.push_back(s[0]);
    rest.remove_prefix(1);
  }
  out.append(pad, '0');
  out += rest;
  return make_str(std::move(out));
}

PyResult str_title(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  size_t from = 0;
  while (true) {
    const size_t space = s.find(' ', from);
    append_capitalized(out, s.substr(from, space == std::string_view::npos ? s.npos : space - from));
    if (space == std::string_view::npos) break;
    out.push_back(' ');
    from = space + 1;
  }
  return make_str(std::move(out));
}

PyResult str_capitalize(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  append_capitalized(out, s);
  return make_str(std::move(out));
}

bool str_isdigit(std::string_view s) { return !s.empty() && all_chars(s, uni::is_ascii_digit); }
bool str_isascii(std::string_view s) {
  return all_chars(s, [](char32_t c) { return c < 128; });
}
bool str_isalpha(std::string_view s) { return !s.empty() && all_chars(s, uni::is_alphabetic); }
bool str_isspace(std::string_view s) { return !s.empty() && all_chars(s, uni::is_white_space); }

bool str_isupper(std::string_view s) {
  return any_char(s, uni::is_alphabetic) &&
         !any_char(s, [](char32_t c) { return (c >= U'a' && c <= U'z') || uni::is_lowercase(c); });
}

bool str_islower(std::string_view s) { return any_char(s, uni::is_alphabetic) && !any_char(s, uni::is_uppercase); }

}  // namespace zy::py::strm
