// Integer presentations: decimal, binary, octal, hexadecimal and the character form.
#include "platform/unicode.h"
#include "py/repr.h"
#include "pyfmt/pyfmt.h"

namespace zy::py {
namespace {

// Inserts `sep` between groups of `group` digits counted from the right.
std::string group_digits(const std::string& digits, char sep, size_t group) {
  std::string out;
  out.reserve(digits.size() + digits.size() / group);
  const size_t n = digits.size();
  for (size_t k = 0; k < n; ++k) {
    // A separator goes in wherever the digits left form whole groups. For "1234567" in threes that
    // is at k = 1 and k = 4, giving 1,234,567; the k > 0 test keeps "123" from starting with one.
    if (k > 0 && (n - k) % group == 0) out += sep;
    out += digits[k];
  }
  return out;
}

std::string small_digits(uint64_t v, int base, bool upper) {
  const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  char buf[64];
  size_t i = sizeof buf;
  // Digits come out lowest first, so the buffer fills from its end. Its 64 places fit any uint64_t
  // in base 2, and the loop runs once even for zero, giving "0".
  do {
    buf[--i] = alphabet[v % static_cast<uint64_t>(base)];
    v /= static_cast<uint64_t>(base);
  } while (v != 0);
  return std::string(buf + i, sizeof buf - i);
}

Result<std::optional<std::string>> format_char(const IntMagnitude& n, const FormatSpec& spec) {
  // n.small is read only when n.big is null. Surrogates are refused because they are not
  // characters UTF-8 can encode.
  const bool scalar = !n.negative && n.big == nullptr && n.small <= 0x10FFFF && !(n.small >= 0xD800 && n.small <= 0xDFFF);
  if (!scalar) return PyError::value("%c arg not in range(0x110000)");
  const std::string ch = uni::encode(static_cast<char32_t>(n.small));
  return std::optional<std::string>(pad_formatted(spec, "", "", ch, '<'));
}

}  // namespace

// There are three outcomes: text, an error, or an empty optional when the spec does not parse or
// its type is not an integer one, such as 'f'.
Result<std::optional<std::string>> format_int(const IntMagnitude& n, std::string_view spec_text) {
  const std::optional<FormatSpec> parsed = parse_format_spec(spec_text);
  if (!parsed) return std::optional<std::string>();
  const FormatSpec& spec = *parsed;

  int base = 0;
  char type = 0;
  if (spec.type.empty()) {
    base = 10;
  } else if (spec.type.size() == 1) {
    type = spec.type[0];
    switch (type) {
      case 'd':
      case 'n': base = 10; break;
      case 'b': base = 2; break;
      case 'o': base = 8; break;
      case 'x':
      case 'X': base = 16; break;
      // This returns ahead of the precision and grouping checks below, so they do not apply to
      // characters.
      case 'c': return format_char(n, spec);
      default: break;
    }
  }
  if (base == 0) return std::optional<std::string>();

  if (spec.precision) return PyError::value("Precision not allowed in integer format specifier");
  if (spec.grouping == ',' && base != 10) return PyError::value(std::string("Cannot specify ',' with '") + type + "'.");

  std::string digits;
  if (n.big == nullptr) {
    digits = small_digits(n.small, base, type == 'X');
  } else if (base == 10) {
    digits = TRY(bigint_to_decimal(*n.big));
  } else {
    // get_str gives lower-case letters for these bases, hence the pass for 'X'.
    digits = n.big->get_str(base);
    if (type == 'X')
      for (char& c : digits)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  }
  // Grouping comes before the sign and prefix are joined on, so only digits are counted:
  // hexadecimal 12345 with '_' becomes 1_2345.
  if (spec.grouping != 0) digits = group_digits(digits, spec.grouping, base == 10 ? 3 : 4);

  // A minus wins over whatever sign the spec asks for.
  const char* sign = n.negative ? "-" : spec.sign == ' ' ? " " : spec.sign == '+' ? "+" : "";
  const char* prefix = "";
  if (spec.alternate) {
    switch (type) {
      case 'b': prefix = "0b"; break;
      case 'o': prefix = "0o"; break;
      case 'x': prefix = "0x"; break;
      case 'X': prefix = "0X"; break;
      default: break;
    }
  }
  return std::optional<std::string>(pad_formatted(spec, sign, prefix, digits, '>'));
}

}  // namespace zy::py
