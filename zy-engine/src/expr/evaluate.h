// Values of expression trees. Results are complex so that an intermediate may leave the
// real line (a square root of a negative difference); callers judge non-real results.
#pragma once

#include <string>
#include <unordered_map>

#include "expr/node.h"
#include "units/message_or.h"

namespace zy::eng {

// Symbol name to value; every symbol is real.
using NamedValues = std::unordered_map<std::string, double>;

struct Complex {
  double re = 0.0;
  double im = 0.0;
  bool operator==(const Complex&) const = default;
};

MessageOr<Complex> evaluate_expression(const ExpressionNode& node, const NamedValues& values);

// Kernels whose real shortcuts keep real results free of noise in the imaginary part.
Complex complex_log(Complex z);
Complex complex_exp(Complex z);
Complex complex_sin(Complex z);
Complex complex_cos(Complex z);
Complex complex_pow(Complex base, Complex exponent);
Complex complex_asin(Complex z);
Complex complex_acos(Complex z);
// The runtime's complex quotient; a zero divisor gives the IEEE quotients of the parts.
Complex complex_div(Complex a, Complex b);
// The product as the evaluator forms it: two reals multiply without cross terms.
Complex complex_mul(Complex a, Complex b);

// Real Lambert W on the principal branch, or on branch -1 when `lower`.
MessageOr<double> lambert_w(double x, bool lower);

}  // namespace zy::eng
