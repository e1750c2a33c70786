// Exact values: a rational while the arithmetic keeps it one, a float after sqrt or pi.
#pragma once

#include <gmpxx.h>

#include <optional>
#include <string>
#include <string_view>

#include "ask/forms/form_tokens.h"
#include "py/value.h"

namespace zy::ask::forms {

struct Value {
  bool exact = true;
  mpq_class q;
  double d = 0.0;
  // Past what a double holds (a magnitude above about 1.8e308, or a non-zero one below
  // 5e-324): the arithmetic goes on only to find where the written expression ends, and
  // the number is never placed.
  bool beyond = false;

  double to_double() const { return exact ? py::rational_to_double(q) : d; }
};

Value exact_value(mpq_class q);
Value float_value(double d);
Value beyond_value();
// A decimal text as its exact rational; beyond for a text past the range of doubles
// ("1e999", "2.3e-400"), whose exact value is never computed.
std::optional<Value> decimal_value(std::string_view raw);

// Whether the value can be placed: not beyond, and its double neither infinite nor zero
// when the value is not.
bool in_range(const Value& v);

// Arithmetic on exact values stays exact; a beyond operand gives a beyond result. Nothing
// here computes a number larger than kMostExactBits: a power that would is estimated from
// its logarithm first, and computed in floating point, or found beyond, instead.
inline constexpr size_t kMostExactBits = size_t{1} << 15;

Value add(const Value& a, const Value& b);
Value multiply(const Value& a, const Value& b);
std::optional<Value> divide(const Value& a, const Value& b);
std::optional<Value> power(const Value& base, const Value& exponent);
std::optional<Value> square_root(const Value& v);

// The shortest text of a float as a number of the question: whole numbers without ".0",
// large ones with a power of ten (Python writes 5e15 as "5000000000000000.0").
std::string decimal_text(double d);

// The decimal text of the value as the readers after this one take a number: an integer
// as its digits, anything else as the shortest text of its nearest float. Nothing for a
// value out of range.
std::optional<Token> number_of(const Value& v, bool spaced);

}  // namespace zy::ask::forms
