/*
 * Builds expression nodes, one factory for each kind. Each starts from a default node, sets the
 * kind and fills only the fields that kind uses. Children arrive by value and are moved in, so the
 * new node owns its whole subtree. Nothing is validated here.
 */
#include "expr/node.h"

#include <utility>

namespace zy::eng {

ExpressionNode ExpressionNode::number(double v) {
  ExpressionNode n;
  n.kind = NodeKind::Number;
  n.value = v;
  return n;
}

// A zero denominator is accepted; 1/0 becomes infinity only on evaluation.
ExpressionNode ExpressionNode::rational(double numerator, double denominator) {
  ExpressionNode n;
  n.kind = NodeKind::Rational;
  n.numerator = numerator;
  n.denominator = denominator;
  return n;
}

ExpressionNode ExpressionNode::complex(double re, double im) {
  ExpressionNode n;
  n.kind = NodeKind::Complex;
  n.re = re;
  n.im = im;
  return n;
}

ExpressionNode ExpressionNode::symbol(std::string name) {
  ExpressionNode n;
  n.kind = NodeKind::Symbol;
  n.name = std::move(name);
  return n;
}

ExpressionNode ExpressionNode::sum(std::vector<ExpressionNode> terms) {
  ExpressionNode n;
  n.kind = NodeKind::Sum;
  n.children = std::move(terms);
  return n;
}

ExpressionNode ExpressionNode::product(std::vector<ExpressionNode> factors) {
  ExpressionNode n;
  n.kind = NodeKind::Product;
  n.children = std::move(factors);
  return n;
}

ExpressionNode ExpressionNode::power(ExpressionNode base, ExpressionNode exponent) {
  ExpressionNode n;
  n.kind = NodeKind::Power;
  // The base must go in first, since base() and exponent() read children 0 and 1.
  n.children.push_back(std::move(base));
  n.children.push_back(std::move(exponent));
  return n;
}

ExpressionNode ExpressionNode::call(FunctionCode f, std::vector<ExpressionNode> arguments) {
  ExpressionNode n;
  n.kind = NodeKind::Call;
  n.function = f;
  n.children = std::move(arguments);
  return n;
}

}  // namespace zy::eng
