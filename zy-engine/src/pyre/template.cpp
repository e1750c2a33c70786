/*
 * Expands a replacement template against one match by jumping from backslash to backslash: the
 * text in between is copied in one piece, and each escape becomes a control character, the text of
 * a group, itself, or an error. Numbers, bare or inside \g<...>, go through numbered, which checks
 * them against the match before append_group copies the span. A name is looked up in the names
 * list first and then takes the same last step.
 */
#include "pyre/template.h"

#include "pyre/engine.h"

namespace zy::py::re_detail {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A group that took no part in the match adds nothing and is no error. The index is not checked
// here, so g must be below match.size().
void append_group(const GroupSpans& match, size_t g, std::string_view subject, std::string& out) {
  const GroupSpan& s = match[g];
  if (s.present) out.append(subject.substr(s.start, s.end - s.start));
}

// "+007" -> "7": the number as a message shows it.
std::string number_text(std::string_view digits) {
  // Stops before the last digit, so "000" gives "0" and not an empty text.
  size_t i = 0;
  while (i + 1 < digits.size() && digits[i] == '0') ++i;
  return std::string(digits.substr(i));
}

PyStatus numbered(std::string_view digits, const GroupSpans& match, std::string_view subject, std::string& out) {
  // Entry 0 is not counted as a group: a match of 3 entries accepts 0, 1 and 2 and rejects 3. An
  // empty match would make the subtraction wrap.
  size_t group_count = match.size() - 1;
  // Leading zeros add nothing; more significant digits than any group count can need
  // are too large whatever they say.
  const std::string shown = number_text(digits);
  // Eighteen digits stay below 10**18, which fits in 64 bits, so the loop below cannot overflow.
  bool too_big = shown.size() > 18;
  uint64_t n = 0;
  if (!too_big)
    for (char c : shown) n = n * 10 + uint64_t(c - '0');
  if (too_big || n > group_count) return re_error("invalid group reference " + shown);
  append_group(match, n, subject, out);
  return Ok{};
}

}  // namespace

PyStatus expand_template(std::string_view t, const NamedGroups& names, const GroupSpans& match,
                         std::string_view subject, std::string& out) {
  size_t i = 0;
  while (i < t.size()) {
    size_t bs = t.find('\\', i);
    if (bs == std::string_view::npos) {
      out.append(t.substr(i));
      break;
    }
    out.append(t.substr(i, bs - i));
    if (bs + 1 == t.size()) {
      out += '\\';
      break;
    }
    char c = t[bs + 1];
    i = bs + 2;
    if (is_digit(c)) {
      // Takes at most two digits: \123 is group 12 followed by a literal 3.
      size_t end = i < t.size() && is_digit(t[i]) ? i + 1 : i;
      TRY(numbered(t.substr(bs + 1, end - bs - 1), match, subject, out));
      i = end;
      continue;
    }
    switch (c) {
      case '\\': out += '\\'; continue;
      case 'a': out += '\a'; continue;
      case 'f': out += '\f'; continue;
      case 'n': out += '\n'; continue;
      case 'r': out += '\r'; continue;
      case 't': out += '\t'; continue;
      case 'v': out += '\v'; continue;
      default: break;
    }
    if (c == 'g') {
      // The character after g stands for '<' whatever it is; the name starts after it.
      size_t open = i;
      size_t close = t.find('>', open);
      if (open >= t.size() || close == std::string_view::npos) return re_error("missing >");
      size_t name_start = open + char_len_at(t, open);
      // In \g> the '>' is itself the character after g, so close lies before name_start; the test
      // keeps the length from wrapping and leaves an empty name.
      std::string_view name = close >= name_start ? t.substr(name_start, close - name_start) : std::string_view();
      i = close + 1;
      // A lone "+" leaves no digits, so it is looked up as a name instead of being read as a
      // number.
      std::string_view digits = !name.empty() && name[0] == '+' ? name.substr(1) : name;
      bool numeric = !digits.empty();
      for (char d : digits) numeric = numeric && is_digit(d);
      if (numeric) {
        TRY(numbered(digits, match, subject, out));
        continue;
      }
      const NamedGroup* found = nullptr;
      for (const NamedGroup& g : names)
        if (g.name == name) {
          found = &g;
          break;
        }
      if (!found) return re_error("unknown group name '" + std::string(name) + "'");
      append_group(match, static_cast<size_t>(found->number), subject, out);
      continue;
    }
    if (is_ascii_letter(c)) return re_error(std::string("bad escape \\") + c);
    // Any other character stays, with its backslash; copy all of its bytes.
    size_t len = char_len_at(t, bs + 1);
    out.append(t.substr(bs, 1 + len));
    i = bs + 1 + len;
  }
  return Ok{};
}

}  // namespace zy::py::re_detail
