#include "ask/replies/unread_doubts.h"

#include "ask/forms/passes.h"

#include <optional>

namespace zy::ask {

namespace {

bool digit(char c) { return c >= '0' && c <= '9'; }

// A plain decimal at the start of `s` ("0", "9.7", "-3"): its text, and `s` moved past it.
std::optional<std::string_view> take_decimal(std::string_view& s, bool point = true) {
  size_t k = 0;
  if (k < s.size() && (s[k] == '-' || s[k] == '+')) ++k;
  const size_t digits = k;
  while (k < s.size() && digit(s[k])) ++k;
  if (k == digits) return std::nullopt;
  if (point && k + 1 < s.size() && s[k] == '.' && digit(s[k + 1])) {
    ++k;
    while (k < s.size() && digit(s[k])) ++k;
  }
  const std::string_view d = s.substr(0, k);
  s.remove_prefix(k);
  return d;
}

bool take(std::string_view& s, std::string_view what) {
  if (!s.starts_with(what)) return false;
  s.remove_prefix(what.size());
  return true;
}

void skip_spaces(std::string_view& s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
}

// What stands after a value: nothing, or a unit apart by a space.
bool only_unit_left(std::string_view s) { return s.empty() || s.front() == ' '; }

// "0,2087 nm", "2,5": a decimal comma. "300,400" may also be a thousands group.
std::optional<std::string> decimal_comma(std::string_view s) {
  const std::optional<std::string_view> whole = take_decimal(s, false);
  if (!whole || !take(s, ",")) return std::nullopt;
  const std::optional<std::string_view> part = take_decimal(s, false);
  if (!part || part->starts_with('-') || part->starts_with('+') || !only_unit_left(s)) return std::nullopt;
  const std::string point = std::string(*whole) + "." + std::string(*part);
  const bool thousands = part->size() == 3 && whole->find_first_not_of("+-0") != std::string_view::npos;
  if (thousands)
    return "write " + point + " with a decimal point, or " + std::string(*whole) + std::string(*part) +
           " without the comma";
  return "write " + point + " with a decimal point";
}

// "3:1", "2:3": a ratio of two parts.
bool ratio(std::string_view s) {
  if (!take_decimal(s) || !take(s, ":") || !take_decimal(s)) return false;
  return s.empty();
}

// "1.54 × 10-10 m": a power of ten whose "^" was lost.
std::optional<std::string> flat_power(std::string_view s) {
  const std::optional<std::string_view> mantissa = take_decimal(s);
  if (!mantissa) return std::nullopt;
  skip_spaces(s);
  if (!take(s, "\u00D7") && !take(s, "x") && !take(s, "*") && !take(s, "\u00B7") && !take(s, "\u22C5"))
    return std::nullopt;
  skip_spaces(s);
  if (!take(s, "10")) return std::nullopt;
  std::string sign;
  if (take(s, "-") || take(s, "\u2212") || take(s, "\u2013")) sign = "-";
  else if (!take(s, "+")) return std::nullopt;
  const std::optional<std::string_view> exponent = take_decimal(s, false);
  if (!exponent || !only_unit_left(s)) return std::nullopt;
  const std::string m(*mantissa), e = sign + std::string(*exponent);
  return "write " + m + "e" + e + " or " + m + " \u00D7 10^" + e;
}

// "5-10 MPa", "5 – 10": two values, the ends of a range.
bool range(std::string_view s) {
  if (!take_decimal(s)) return false;
  skip_spaces(s);
  if (!take(s, "-") && !take(s, "\u2013") && !take(s, "\u2014") && !take(s, "\u2212")) return false;
  skip_spaces(s);
  if (!take_decimal(s)) return false;
  return only_unit_left(s);
}

std::optional<std::string> hint(std::string_view item) {
  if (std::optional<std::string> h = decimal_comma(item)) return h;
  if (ratio(item)) return "write the fraction or percent that the ratio stands for";
  if (std::optional<std::string> h = flat_power(item)) return h;
  if (range(item)) return "write one value, not a range";
  if (forms::other_currency_written(item))
    return "only amounts in US dollars are read ($ or USD), as no rate of exchange is held";
  return std::nullopt;
}

}  // namespace

std::string unread_doubt(std::string_view item) {
  std::string doubt = "the text '" + std::string(item) + "' around a number could not be read";
  if (std::optional<std::string> h = hint(item)) doubt += ": " + *h;
  return doubt;
}

std::string relative_doubt(std::string_view item) {
  return "the value '" + std::string(item) + "' is relative to another quantity: state the value itself";
}

}  // namespace zy::ask
