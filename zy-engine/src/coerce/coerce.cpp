/*
 * Turns a given value into the type its input declares, or into a failure that names the input's
 * symbol. coerce_input picks a reader by the type string and passes edges, vectors and matrices on
 * to readers declared elsewhere. Whole numbers are read exactly where their form allows it and
 * otherwise go through coerce_number, which also serves other callers directly. Booleans and
 * choices are matched on the trimmed, lower-cased text of the value.
 */
#include "coerce/coerce.h"

#include <cmath>
#include <cstdint>

#include "coerce/lists.h"
#include "coerce/text_util.h"
#include "num/number_text.h"
#include "platform/unicode.h"
#include "py/repr.h"
#include "py/text_trim.h"

namespace zy::eng {

using coerce_detail::failure_text;
using coerce_detail::normalise_number_text;
using py::trim_white_space;

namespace {

CoercionFailure fail(std::string_view symbol, std::string_view rest) {
  return CoercionFailure{failure_text(symbol, rest)};
}

// Decimal digits with an optional sign, within 64 bits.
std::optional<int64_t> parse_i64(std::string_view s) {
  // A sign with no digits after it is refused here, as is empty text, so the loop below starts
  // with at least one character to read.
  size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  if (i == s.size()) return std::nullopt;
  // Accumulate the magnitude as unsigned so INT64_MIN fits.
  uint64_t magnitude = 0;
  // The negative side reaches one further: 9223372036854775808 fits only with a minus sign.
  const uint64_t limit = negative ? uint64_t(INT64_MAX) + 1 : uint64_t(INT64_MAX);
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (c < '0' || c > '9') return std::nullopt;
    const uint64_t digit = uint64_t(c - '0');
    // Tested before multiplying, so the magnitude never passes the limit. With 922337203685477580
    // read and 8 to come, the negative limit gives (limit - 8) / 10 = 922337203685477580 and
    // passes; the positive one gives ...579 and refuses.
    if (magnitude > (limit - digit) / 10) return std::nullopt;
    magnitude = magnitude * 10 + digit;
  }
  // INT64_MIN is returned by name because its magnitude has no positive int64_t to negate.
  if (negative) return magnitude == uint64_t(INT64_MAX) + 1 ? INT64_MIN : -int64_t(magnitude);
  return int64_t(magnitude);
}

// The bound appears as its own text but the value with six significant digits, so 1234567 is
// reported as 1.23457e+06.
std::string bound_complaint(const char* which, const InputBound& bound, int64_t i) {
  std::string out = which;
  out += bound.text;
  out += ", got ";
  out += num::format_sig(double(i), 6);
  return out;
}

// Only strings count as text: the integer 5 is refused, not turned into "5".
CoerceResult<CoercedValue> coerce_text(const InputSpec& spec, const InputValue& value) {
  if (const auto* s = std::get_if<given::Str>(&value)) {
    if (std::optional<CoercionFailure> f = coerce_detail::check_count(spec, uni::char_count(s->text)))
      return std::move(*f);
    return coerced::Text{s->text};
  }
  if (const auto* j = std::get_if<given::Json>(&value); j && j->value.is_string())
    return coerced::Text{j->value.text()};
  return fail(spec.symbol, "expected text, got " + input_value_text(value));
}

// Tries the exact forms first and a double last, because a double can't hold every 64-bit integer.
// The bounds apply whichever way the value was read.
CoerceResult<CoercedValue> coerce_integer(const InputSpec& spec, const InputValue& value) {
  const std::string& symbol = spec.symbol;
  std::optional<int64_t> result;
  const auto* j = std::get_if<given::Json>(&value);
  if (j && j->value.is_bool())
    return fail(symbol, std::string("expected a whole number, got ") + (j->value.as_bool() ? "True" : "False"));
  if (const auto* i = std::get_if<given::Int>(&value)) {
    result = i->value;
  } else if (j && j->value.is_number() && j->value.as_i64()) {
    result = *j->value.as_i64();
  } else if (const auto* s = std::get_if<given::Str>(&value); s && is_integer_literal(s->text)) {
    result = parse_i64(normalise_number_text(trim_white_space(s->text), ",_"));
    // An integer literal too long for 64 bits stops here; reading it as a double instead would
    // round it.
    if (!result) return fail(symbol, "expected a whole number written exactly, got " + input_value_text(value));
  } else {
    CoerceResult<double> x = coerce_number(value, symbol);
    if (auto* f = std::get_if<CoercionFailure>(&x)) return std::move(*f);
    const double d = std::get<double>(x);
    // Catches "3.5", and anything beyond 2^53, where neighbouring whole numbers share a double.
    // Infinities and NaN were refused by coerce_number, so the cast below stays in range.
    if (d != std::trunc(d) || std::fabs(d) > 9007199254740992.0)
      return fail(symbol, "expected a whole number written exactly, got " + input_value_text(value));
    result = static_cast<int64_t>(d);
  }
  const int64_t i = *result;
  if (spec.min && spec.min->value > double(i)) return fail(symbol, bound_complaint("must be at least ", *spec.min, i));
  if (spec.max && double(i) > spec.max->value) return fail(symbol, bound_complaint("must be at most ", *spec.max, i));
  return coerced::Int{i};
}

// Numbers are judged by their text, so the integer 1 is true while the float 1.0 is refused.
CoerceResult<CoercedValue> coerce_boolean(const InputSpec& spec, const InputValue& value) {
  if (const auto* j = std::get_if<given::Json>(&value); j && j->value.is_bool()) return coerced::Bool{j->value.as_bool()};
  const std::string word = uni::to_lower(trim_white_space(input_text(value)));
  if (word == "1" || word == "yes" || word == "true") return coerced::Bool{true};
  if (word == "0" || word == "no" || word == "false") return coerced::Bool{false};
  return fail(spec.symbol, "expected true or false, got " + input_value_text(value));
}

// Case and outer spaces are ignored, but the result is the spelling in the spec: "  fcc " gives
// "FCC". The first match wins.
CoerceResult<CoercedValue> coerce_choice(const InputSpec& spec, const InputValue& value) {
  const std::string word = uni::to_lower(trim_white_space(input_text(value)));
  for (const std::string& choice : spec.choices)
    if (uni::to_lower(choice) == word) return coerced::Text{choice};
  std::string listed;
  for (size_t i = 0; i < spec.choices.size(); ++i) {
    if (i) listed += ", ";
    listed += spec.choices[i];
  }
  return fail(spec.symbol, "one of " + listed + "; got " + input_value_text(value));
}

}  // namespace

bool is_integer_literal(std::string_view text) {
  const std::string_view t = trim_white_space(text);
  size_t pos = 0;
  if (pos < t.size()) {
    // The sign is decoded as a whole character because U+2212 takes three bytes in UTF-8; what
    // follows can be checked byte by byte.
    size_t next = pos;
    const char32_t c = uni::decode(t, next);
    if (c == U'+' || c == U'-' || c == U'\u2212') pos = next;
  }
  if (pos >= t.size() || !uni::is_ascii_digit(static_cast<unsigned char>(t[pos]))) return false;
  for (++pos; pos < t.size(); ++pos) {
    const char c = t[pos];
    if (!((c >= '0' && c <= '9') || c == ',' || c == '_')) return false;
  }
  return true;
}

// Gives a finite double or a failure. Commas in text are dropped wherever they stand, so "1,5" is
// 15 and not one and a half.
CoerceResult<double> coerce_number(const InputValue& value, std::string_view symbol) {
  double x = 0.0;
  if (const auto* i = std::get_if<given::Int>(&value)) {
    x = double(i->value);
  } else if (const auto* f = std::get_if<given::Float>(&value)) {
    x = f->value;
  } else {
    // A value that is no integer, float or string must be JSON, so j is set wherever it is
    // dereferenced. Text from either source is then read alike.
    const std::string* text = nullptr;
    const auto* j = std::get_if<given::Json>(&value);
    if (const auto* s = std::get_if<given::Str>(&value)) text = &s->text;
    else if (j->value.is_string()) text = &j->value.text();
    if (text) {
      std::optional<double> read = num::parse_float_literal(normalise_number_text(*text, ","));
      if (!read) return fail(symbol, input_value_text(value) + " is not a number");
      x = *read;
    } else if (j->value.is_number()) {
      const double d = j->value.as_double();
      if (!std::isfinite(d)) return fail(symbol, input_value_text(value) + " is not a number");
      return d;
    } else if (j->value.is_bool()) {
      return fail(symbol, std::string("expected a number, got ") + (j->value.as_bool() ? "True" : "False"));
    } else {
      return fail(symbol, input_value_text(value) + " is not a number");
    }
  }
  // The text parser lets "inf", "nan" and "1e999" through as non-finite values; they are refused
  // here.
  if (!std::isfinite(x)) return fail(symbol, input_value_text(value) + " is not a finite number");
  return x;
}

// Type names match exactly, so "Text" is unknown. So is "number": plain numbers are read with
// coerce_number.
CoerceResult<CoercedValue> coerce_input(const InputSpec& spec, const InputValue& value) {
  const std::string& type = spec.type;
  if (type == "text") return coerce_text(spec, value);
  if (type == "edges") return coerce_edges(spec, value);
  if (type == "vector") return coerce_vector(spec, value);
  if (type == "matrix") return coerce_matrix(spec, value);
  if (type == "choice") return coerce_choice(spec, value);
  if (type == "integer") return coerce_integer(spec, value);
  if (type == "boolean") return coerce_boolean(spec, value);
  return fail(spec.symbol, "unknown input type " + py::repr_str(type));
}

}  // namespace zy::eng
