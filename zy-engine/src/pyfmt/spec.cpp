// The spec grammar and the alignment step that every numeric presentation ends with.
#include "platform/unicode.h"
#include "pyfmt/pyfmt.h"

namespace zy::py {
namespace {

// Where the first two characters of the text start and where the second ends (clipped to the
// text's end), and how many of them there are.
struct LeadingChars {
  // Character k occupies bytes start[k] up to start[k + 1], so two characters need three offsets.
  size_t start[3] = {0, 0, 0};
  size_t count = 0;
};

LeadingChars leading_chars(std::string_view s) {
  LeadingChars lc;
  size_t pos = 0;
  while (pos < s.size() && lc.count < 2) {
    lc.start[lc.count++] = pos;
    uni::decode(s, pos);
  }
  // Entries past the last character hold the end position, so a missing character reads as empty.
  // For "<" the offsets are 0, 1, 1.
  for (size_t k = lc.count; k < 3; ++k) lc.start[k] = pos;
  return lc;
}

bool is_align(std::string_view c) { return c == "<" || c == ">" || c == "=" || c == "^"; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A run of ASCII digits as an unsigned value; nothing when it does not fit 64 bits.
std::optional<uint64_t> read_digits(std::string_view s, size_t& i) {
  uint64_t v = 0;
  bool fits = true;
  while (i < s.size() && is_digit(s[i])) {
    const uint64_t d = static_cast<uint64_t>(s[i] - '0');
    // Tests v * 10 + d against the maximum without computing it, as the product itself could wrap.
    // After a failure the loop still runs, so that i ends past the whole run of digits.
    if (v > (UINT64_MAX - d) / 10) fits = false;
    else v = v * 10 + d;
    ++i;
  }
  // No digits at all gives 0, not nothing; a caller that requires a digit must look for one first.
  if (!fits) return std::nullopt;
  return v;
}

void append_fill(std::string& out, const std::string& fill, uint64_t count) {
  if (fill.size() == 1) {
    out.append(count, fill[0]);
    return;
  }
  for (uint64_t k = 0; k < count; ++k) out += fill;
}

}  // namespace

std::optional<FormatSpec> parse_format_spec(std::string_view spec) {
  FormatSpec fs;
  const LeadingChars lead = leading_chars(spec);
  auto char_at = [&](size_t k) { return spec.substr(lead.start[k], lead.start[k + 1] - lead.start[k]); };

  size_t i = 0;  // byte position; past the fill, only ASCII is consumed until the type
  // The second character is tested first, so an alignment character can itself be the fill: "<<5"
  // fills with '<'. Testing the first character first would leave the second '<' unread and refuse
  // the spec.
  if (lead.count >= 2 && is_align(char_at(1))) {
    fs.fill = std::string(char_at(0));
    fs.align = char_at(1)[0];
    // An offset in bytes: a three-byte fill and its alignment end at 4, not 2.
    i = lead.start[2];
  } else if (lead.count >= 1 && is_align(char_at(0))) {
    fs.align = spec[0];
    i = 1;
  }
  if (i < spec.size() && (spec[i] == '+' || spec[i] == '-' || spec[i] == ' ')) fs.sign = spec[i++];
  if (i < spec.size() && spec[i] == 'z') ++i;
  if (i < spec.size() && spec[i] == '#') {
    fs.alternate = true;
    ++i;
  }
  // Takes a single zero; further ones fall to the width, so "008" sets the flag and reads width 8.
  if (i < spec.size() && spec[i] == '0') {
    fs.zero = true;
    ++i;
  }
  {
    const std::optional<uint64_t> w = read_digits(spec, i);
    // An absent width reads as 0, which passes here and later means no padding.
    if (!w || *w > kMaxFormatWidth) return std::nullopt;
    fs.width = *w;
  }
  if (i < spec.size() && (spec[i] == ',' || spec[i] == '_')) fs.grouping = spec[i++];
  if (i < spec.size() && spec[i] == '.') {
    ++i;
    // Without this check "." would read as precision 0, because read_digits accepts an empty run.
    if (i >= spec.size() || !is_digit(spec[i])) return std::nullopt;
    const std::optional<uint64_t> p = read_digits(spec, i);
    if (!p) return std::nullopt;
    fs.precision = *p;
  }
  const std::string_view rest = spec.substr(i);
  if (!rest.empty()) {
    size_t one = 0;
    uni::decode(rest, one);
    // The type is at most one character, of any byte length. For ".2fx" the rest is "fx", one
    // stops at 1, and the spec is refused.
    if (one != rest.size()) return std::nullopt;
    fs.type = std::string(rest);
  }
  // An explicit alignment wins over the zero flag: "08" becomes fill '0' with '=', while "<08"
  // keeps '<' and its fill.
  if (fs.zero && fs.align == 0) {
    fs.fill.assign(1, '0');
    fs.align = '=';
  }
  return fs;
}

std::string pad_formatted(const FormatSpec& spec, std::string_view sign, std::string_view prefix,
                          std::string_view body, char default_align) {
  const uint64_t n = uni::char_count(body) + uni::char_count(prefix) + (sign.empty() ? 0 : 1);
  std::string out;
  // Also keeps the unsigned subtraction below from wrapping when the text is wider than the field.
  if (spec.width <= n) {
    out.reserve(sign.size() + prefix.size() + body.size());
    out.append(sign).append(prefix).append(body);
    return out;
  }
  const uint64_t p = spec.width - n;
  out.reserve(sign.size() + prefix.size() + body.size() + p * spec.fill.size());
  switch (spec.align != 0 ? spec.align : default_align) {
    case '<':
      out.append(sign).append(prefix).append(body);
      append_fill(out, spec.fill, p);
      break;
    // Padding goes between the sign or prefix and the digits: "-" and "42" in width 6 with fill
    // '0' give "-00042".
    case '=':
      out.append(sign).append(prefix);
      append_fill(out, spec.fill, p);
      out.append(body);
      break;
    case '^':
      append_fill(out, spec.fill, p / 2);
      out.append(sign).append(prefix).append(body);
      // An odd count puts the extra fill on the right: 3 splits into 1 and 2.
      append_fill(out, spec.fill, p - p / 2);
      break;
    default:
      append_fill(out, spec.fill, p);
      out.append(sign).append(prefix).append(body);
      break;
  }
  return out;
}

std::string group_thousands(std::string_view text) {
  std::string out;
  size_t i = 0;
  if (!text.empty() && text[0] == '-') {
    out += '-';
    i = 1;
  }
  size_t end = i;
  while (end < text.size() && is_digit(text[end])) ++end;
  const size_t run = end - i;
  out.reserve(text.size() + run / 3);
  for (size_t k = 0; k < run; ++k) {
    // A comma goes where the digits left are a multiple of three: for 1234567 at k = 1 and k = 4.
    // The k > 0 test stops a leading comma when the run is, say, six long.
    if (k > 0 && (run - k) % 3 == 0) out += ',';
    out += text[i + k];
  }
  // Whatever follows the first digit run, such as a fraction or exponent, is copied ungrouped.
  out.append(text.substr(end));
  return out;
}

std::string str_value_text(const PyValue& value) { return value.is_str() ? value.str() : std::string(); }

}  // namespace zy::py
