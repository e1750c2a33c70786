// Short builders for expression trees in tests.
#pragma once

#include "expr/node.h"

namespace zy::eng::testing_nodes {

inline ExpressionNode n(double v) { return ExpressionNode::number(v); }
// The two parts stay undivided in the node, so q(1, 3) reaches the evaluator as an exact third.
inline ExpressionNode q(double a, double b) { return ExpressionNode::rational(a, b); }
inline ExpressionNode c(double re, double im) { return ExpressionNode::complex(re, im); }
inline ExpressionNode s(std::string name) { return ExpressionNode::symbol(std::move(name)); }
// An empty list is allowed and gives a sum without terms, which evaluates to 0.
inline ExpressionNode add(std::vector<ExpressionNode> t) { return ExpressionNode::sum(std::move(t)); }
inline ExpressionNode mul(std::vector<ExpressionNode> f) { return ExpressionNode::product(std::move(f)); }
inline ExpressionNode pw(ExpressionNode b, ExpressionNode e) { return ExpressionNode::power(std::move(b), std::move(e)); }
// For one argument only; other counts go through ExpressionNode::call directly.
inline ExpressionNode fn(FunctionCode f, ExpressionNode arg) { return ExpressionNode::call(f, {std::move(arg)}); }

}  // namespace zy::eng::testing_nodes
