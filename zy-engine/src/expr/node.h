// Formulas carried as data in the model package: the in-memory tree and its decoder
// from the package's JSON form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json.h"
#include "units/message_or.h"

namespace zy::eng {

enum class NodeKind : uint8_t { Number, Rational, Complex, Symbol, Sum, Product, Power, Call };

// The function of a Call node; the numbers are fixed by the package format.
enum class FunctionCode : uint8_t {
  Sin = 0,
  Cos = 1,
  Tan = 2,
  Asin = 3,
  Acos = 4,
  Atan = 5,
  Exp = 6,
  Expm1 = 7,
  Log = 8,
  Log1p = 9,
  Abs = 10,
  Sinh = 11,
  Cosh = 12,
  Tanh = 13,
  LambertW = 14,       // principal branch
  LambertWLower = 15,  // branch -1
};

// A tree that owns its children. Which fields mean something depends on `kind`:
// Number: value; Rational: numerator, denominator (kept apart, never divided here);
// Complex: re, im; Symbol: name; Sum: children are the terms; Product: the factors;
// Power: children are {base, exponent}; Call: function and the arguments as written.
struct ExpressionNode {
  NodeKind kind = NodeKind::Number;
  double value = 0.0;
  double numerator = 0.0;
  double denominator = 1.0;
  double re = 0.0;
  double im = 0.0;
  std::string name;
  FunctionCode function = FunctionCode::Sin;
  std::vector<ExpressionNode> children;

  const ExpressionNode& base() const { return children[0]; }
  const ExpressionNode& exponent() const { return children[1]; }

  static ExpressionNode number(double v);
  static ExpressionNode rational(double numerator, double denominator);
  static ExpressionNode complex(double re, double im);
  static ExpressionNode symbol(std::string name);
  static ExpressionNode sum(std::vector<ExpressionNode> terms);
  static ExpressionNode product(std::vector<ExpressionNode> factors);
  static ExpressionNode power(ExpressionNode base, ExpressionNode exponent);
  static ExpressionNode call(FunctionCode f, std::vector<ExpressionNode> arguments);
};

MessageOr<ExpressionNode> decode_expression_node(const json::Value& v);
// The value must be an array ("bad list"); its elements decoded in order.
MessageOr<std::vector<ExpressionNode>> decode_node_list(const json::Value& v);
// A field of an object that must hold an array of nodes ("expected a list" otherwise).
MessageOr<std::vector<ExpressionNode>> node_list_field(const json::Value& object, std::string_view key);

}  // namespace zy::eng
