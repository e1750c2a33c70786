// Whether a value computed from a formula can be trusted: a rounding-error bound carried
// alongside the value, and analyses of magnitude and sign that survive overflow.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "expr/evaluate.h"

namespace zy::eng {

struct BoundedValue {
  Complex value;
  double bound = 0.0;  // absolute, non-negative, possibly +inf
};

MessageOr<BoundedValue> evaluate_with_bound(const ExpressionNode& node, const NamedValues& values);

// The value is finite and at least twice its error bound.
bool within_error(const ExpressionNode& node, const NamedValues& values);
// log10 of the modulus of a finite, non-zero value.
std::optional<double> log10_magnitude(const ExpressionNode& node, const NamedValues& values);
// Order of magnitude in decades, also for values that overflow or underflow.
std::optional<double> magnitude_decades(const ExpressionNode& node, const NamedValues& values);
bool well_determined(const ExpressionNode& node, const NamedValues& values);
// +1 or -1 when the sign can be established.
std::optional<int> sign_of(const ExpressionNode& node, const NamedValues& values);
bool uses_log1p(const ExpressionNode& node);
// With `name` set to x: the sum of the nodes' real values and the sum of their bounds,
// when every node evaluates to a finite real value.
std::optional<std::pair<double, double>> sum_terms_at(const std::vector<ExpressionNode>& nodes,
                                                      const NamedValues& values, const std::string& name,
                                                      double x);

}  // namespace zy::eng
