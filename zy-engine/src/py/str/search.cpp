// Methods that look for substrings. A str is well-formed UTF-8 in practice, so a match
// of a well-formed needle found byte by byte always starts on a character boundary;
// only the positions reported to the caller are converted to characters.
#include "platform/unicode.h"
#include "py/str/str_internal.h"

namespace zy::py::strm {

// Searches bytes but answers in characters. For "é" in "aéaé" from 2, the search starts at byte 3
// and matches at byte 4; the one character between them added to the 2 skipped gives 3.
PyResult str_find(std::string_view s, Args args, bool raise) {
  const std::string_view sub = TRY(string_argument(args, 0));
  const std::optional<Start> start = TRY(start_argument(s, args, 1));
  size_t at = std::string_view::npos;
  // Without a start, at stays npos and the call takes the not-found path, which returns before
  // start is dereferenced below.
  if (start) at = s.find(sub, start->byte);
  if (at == std::string_view::npos) {
    if (raise) return PyError::value("substring not found");
    return PyValue::from_int(-1);
  }
  const size_t chars = start->chars + uni::char_count(s.substr(start->byte, at - start->byte));
  return PyValue::from_int(static_cast<int64_t>(chars));
}

// Counts matches that do not overlap, since each search resumes after the previous match: "aa"
// occurs twice in "aaaa".
PyResult str_count(std::string_view s, Args args) {
  const std::string_view sub = TRY(string_argument(args, 0));
  const std::optional<Start> start = TRY(start_argument(s, args, 1));
  if (!start) return PyValue::from_int(0);
  const std::string_view part = s.substr(start->byte);
  // An empty needle matches before each character and once at the end, so "éé" gives 3. It must be
  // handled before the loop, which would advance by zero bytes and never finish.
  if (sub.empty()) return PyValue::from_int(static_cast<int64_t>(uni::char_count(part) + 1));
  int64_t n = 0;
  for (size_t at = part.find(sub); at != std::string_view::npos; at = part.find(sub, at + sub.size())) ++n;
  return PyValue::from_int(n);
}

// The mere presence of an argument selects the mode: without one, runs of white space separate and
// no empty chunks arise; with one, it must be a str, so None is a type error.
PyResult str_split(std::string_view s, Args args) {
  std::vector<std::string_view> chunks;
  if (args.empty()) {
    size_t pos = 0;
    size_t chunk = std::string_view::npos;  // start of the chunk being read, if any
    while (pos < s.size()) {
      const size_t begin = pos;
      const bool space = uni::is_white_space(uni::decode(s, pos));
      // The chunk ends at begin, before the white space just decoded; pos already lies behind it.
      if (space && chunk != std::string_view::npos) {
        chunks.push_back(s.substr(chunk, begin - chunk));
        chunk = std::string_view::npos;
      } else if (!space && chunk == std::string_view::npos) {
        chunk = begin;
      }
    }
    // Text that does not end in white space leaves its last chunk open.
    if (chunk != std::string_view::npos) chunks.push_back(s.substr(chunk));
    return str_list(std::move(chunks));
  }
  const std::string_view sep = TRY(string_argument(args, 0));
  // An empty separator would find a match at every position without moving on.
  if (sep.empty()) return PyError::value("empty separator");
  size_t from = 0;
  for (size_t at = s.find(sep); at != std::string_view::npos; at = s.find(sep, from)) {
    chunks.push_back(s.substr(from, at - from));
    from = at + sep.size();
  }
  // The tail is added even when empty, so "" gives [''] and "a,,b," ends with ''.
  chunks.push_back(s.substr(from));
  return str_list(std::move(chunks));
}

// Breaks at '\n' alone, so "a\r\nb" keeps the '\r' in its first line.
PyResult str_splitlines(std::string_view s) {
  std::vector<std::string_view> chunks;
  size_t from = 0;
  // Stopping at the end of the text means a final newline adds no empty line: "a\nb\n" gives two
  // chunks and "" gives none.
  while (from < s.size()) {
    const size_t at = s.find('\n', from);
    if (at == std::string_view::npos) {
      chunks.push_back(s.substr(from));
      break;
    }
    chunks.push_back(s.substr(from, at - from));
    from = at + 1;
  }
  return str_list(std::move(chunks));
}

// Replaces every match; a third argument, a count in Python, is not read.
PyResult str_replace(std::string_view s, Args args) {
  const std::string_view old_text = TRY(string_argument(args, 0));
  const std::string_view new_text = TRY(string_argument(args, 1));
  std::string out;
  // An empty old text puts the new one before each character and at the end, so "aé" with "-"
  // becomes "-a-é-". Decoding whole characters keeps insertions out of the middle of a multi-byte
  // one.
  if (old_text.empty()) {
    size_t pos = 0;
    while (pos < s.size()) {
      const size_t begin = pos;
      uni::decode(s, pos);
      out += new_text;
      out.append(s.substr(begin, pos - begin));
    }
    out += new_text;
    return make_str(std::move(out));
  }
  size_t from = 0;
  for (size_t at = s.find(old_text); at != std::string_view::npos; at = s.find(old_text, from)) {
    out.append(s.substr(from, at - from));
    out += new_text;
    // The scan goes on in s, never in out, so inserted text is not matched again.
    from = at + old_text.size();
  }
  out.append(s.substr(from));
  return make_str(std::move(out));
}

PyResult str_affix(std::string_view s, Args args, bool at_end) {
  auto matches = [at_end](std::string_view part, std::string_view affix) {
    return at_end ? part.ends_with(affix) : part.starts_with(affix);
  };
  if (args.empty()) return PyError::type("missing argument");
  // The common call with one plain affix needs neither a start nor a candidate list.
  if (args.size() == 1 && !args[0].is_tuple()) {
    const std::string_view affix = TRY(string_argument(args, 0));
    return PyValue::from_bool(matches(s, affix));
  }
  const std::optional<Start> start = TRY(start_argument(s, args, 1));
  const std::string_view part = start ? s.substr(start->byte) : std::string_view();
  // Only a tuple is unpacked; a list becomes a single candidate and fails the type check below.
  const ValueVec candidates = args[0].is_tuple() ? TRY(iterate(args[0])) : ValueVec{args[0]};
  for (const PyValue& c : candidates) {
    // Candidates are checked as they are reached, so ("a", 1) on "abc" is true while (1, "a") is a
    // type error.
    if (!c.is_str()) return PyError::type("a str is required");
    // Testing start keeps an empty affix from matching when the start lies past the end, where
    // part is empty too.
    if (start && matches(part, c.str())) return PyValue::from_bool(true);
  }
  return PyValue::from_bool(false);
}

// Items come from iterate, so a str argument is joined by its characters: "-" with "héj" gives
// "h-é-j".
PyResult str_join(std::string_view s, Args args) {
  if (args.empty()) return PyError::type("join");
  const ValueVec items = TRY(iterate(args[0]));
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (!items[i].is_str()) return PyError::type("a str is required");
    if (i > 0) out += s;
    out += items[i].str();
  }
  return make_str(std::move(out));
}

}  // namespace zy::py::strm
