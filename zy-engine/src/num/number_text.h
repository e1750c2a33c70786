// Number text shared by repr, messages, answers, charts and the package reader: every
// place that shows a double must show the same characters.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zy::num {

// Shortest text that reads back to x, in the style of repr(float): "0.1", "1e+16", "-0.0".
std::string float_repr(double x);

// x with n significant figures, as format(x, '.{n}g'). n < 1 counts as 1; n above 65536
// is taken as 65536.
std::string format_sig(double x, int n);

// Base-10 logarithm exact for powers of ten that matter (1000 -> 3) and accurate for
// subnormals.
double precise_log10(double x);

// The value of a float literal as float(str) reads it (white space, sign, inf/nan names,
// underscores between digits), or nothing when the text is not one. Infinite and NaN
// results are returned; the caller decides whether it accepts them.
std::optional<double> parse_float_literal(std::string_view text);

// x correctly rounded to 12 significant decimal digits and read back as the nearest
// double: for finite non-zero x exactly parse_float_literal(format_sig(x, 12)), without
// the text wherever the arithmetic below proves the same double. Zero, infinities and
// NaN come back unchanged.
double round_to_12_digits(double x);

// A positive finite double that is the double nearest a decimal of at most 12 significant
// digits (every result of round_to_12_digits is), as those digits: D in [1e11, 1e12) and
// the decimal exponent of its first digit, so the decimal is D * 10^(exponent - 11).
// Nothing for any other double, or where the check cannot be made without text. No
// shorter decimal reads back as the same double unless it is D without trailing zeros.
struct TwelveDigitDecimal {
  uint64_t digits;
  int exponent;
};
std::optional<TwelveDigitDecimal> as_twelve_digit_decimal(double ax);

}  // namespace zy::num
