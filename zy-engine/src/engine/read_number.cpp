#include "engine/read_number.h"

#include <string>

#include "engine/solve.h"
#include "num/number_text.h"
#include "platform/unicode.h"
#include "py/text_trim.h"

namespace zy::eng {

namespace solve_detail {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool is_letter_other_than_e(char32_t c) {
  if (c < 0x80) return c != U'e' && c != U'E' && ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'));
  return c >= 0xAA && uni::is_alphabetic(c);
}

}  // namespace

size_t scan_decimal(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && is_digit(s[i])) ++i, ++digits;
  if (i < s.size() && s[i] == '.') {
    size_t j = i + 1;
    size_t fraction = 0;
    while (j < s.size() && is_digit(s[j])) ++j, ++fraction;
    if (digits == 0 && fraction == 0) return 0;
    digits += fraction;
    i = j;
  }
  if (digits == 0) return 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    if (j < s.size() && is_digit(s[j])) {
      while (j < s.size() && is_digit(s[j])) ++j;
      i = j;
    }
  }
  return i;
}

std::optional<double> read_decimal(std::string_view text) {
  if (text.empty() || scan_decimal(text) != text.size()) return std::nullopt;
  // Not strtod: it follows the process locale, and under a decimal comma "2.5" reads as 2.
  return num::parse_float_literal(text);
}

std::optional<double> read_unitless(const InputValue& value) {
  if (const auto* i = std::get_if<given::Int>(&value)) return double(i->value);
  if (const auto* f = std::get_if<given::Float>(&value)) return f->value;
  if (const auto* j = std::get_if<given::Json>(&value)) {
    if (j->value.is_bool()) return j->value.as_bool() ? 1.0 : 0.0;
    return std::nullopt;
  }
  const std::string& text = std::get<given::Str>(value).text;
  std::string compact;
  compact.reserve(text.size());
  bool letter = false;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t start = pos;
    const char32_t c = uni::decode(text, pos);
    if (uni::is_white_space(c)) continue;
    if (is_letter_other_than_e(c)) letter = true;
    compact.append(text, start, pos - start);
  }
  if (const size_t slash = compact.find('/'); slash != std::string::npos) {
    std::optional<double> num = read_decimal(std::string_view(compact).substr(0, slash));
    std::optional<double> den = read_decimal(std::string_view(compact).substr(slash + 1));
    if (!num || !den || *den == 0.0) return std::nullopt;
    return *num / *den;
  }
  if (compact.empty() || letter) return std::nullopt;
  return read_decimal(compact);
}

}  // namespace solve_detail

std::optional<Quantity> read_quantity(const InputValue& value, std::string_view default_unit) {
  if (const auto* i = std::get_if<given::Int>(&value)) return Quantity{double(i->value), std::string(default_unit)};
  if (const auto* f = std::get_if<given::Float>(&value)) return Quantity{f->value, std::string(default_unit)};
  const auto* s = std::get_if<given::Str>(&value);
  if (!s) return std::nullopt;
  const std::string_view text = s->text;
  size_t start = 0;
  while (start < text.size()) {
    size_t next = start;
    if (!uni::is_white_space(uni::decode(text, next))) break;
    start = next;
  }
  const std::string_view rest = text.substr(start);
  const size_t length = solve_detail::scan_decimal(rest);
  if (length == 0) return std::nullopt;
  std::optional<double> number = solve_detail::read_decimal(rest.substr(0, length));
  if (!number) return std::nullopt;
  const std::string_view unit = py::trim_white_space(rest.substr(length));
  return Quantity{*number, unit.empty() ? std::string(default_unit) : std::string(unit)};
}

}  // namespace zy::eng
