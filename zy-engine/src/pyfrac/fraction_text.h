// Exact rationals read from text, as Python's Fraction constructor reads a string, and
// from floats by way of their shortest decimal text.
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "py/error.h"

namespace zy::pyfrac {

// The largest decimal exponent, either way, of a decimal that is read exactly: beyond it
// the rational's digits would be more than any calculation here can use.
inline constexpr int64_t kMaxDecimalExponent = 100000;

// The rational a text spells: an optional sign, then either digits "/" digits or a
// decimal with optional point and exponent. Fails with Value "Invalid literal for
// Fraction: {}", ZeroDivision for a zero denominator, or Unsupported when the decimal
// exponent lies beyond kMaxDecimalExponent either way.
py::Result<mpq_class> fraction_from_str(std::string_view text);
// Whether `e` is that refusal of an exponent beyond kMaxDecimalExponent.
bool is_decimal_exponent_limit_error(const py::PyError& e);

// The same reading, a ratio of words left as its words: num / den in lowest terms, den > 0,
// the sign apart. Every other rational is read as before.
struct WordReading {
  bool negative;
  uint64_t num;
  uint64_t den;
};
using FractionReading = std::variant<WordReading, mpq_class>;
py::Result<FractionReading> read_fraction(std::string_view text);
// The rational of a reading of words.
mpq_class rational_of(const WordReading& w);

// The rational of the shortest decimal that reads back to x (0.1 gives 1/10); nothing
// for an infinity or NaN.
std::optional<mpq_class> fraction_from_float(double x);

}  // namespace zy::pyfrac
