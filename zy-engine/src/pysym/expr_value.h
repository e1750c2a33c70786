// The runtime value of kind Expr: one canonical expression in a shared box.
#pragma once

#include "py/value.h"
#include "sym/expr.h"

namespace zy::py {

struct ExprBox final : Box {
  explicit ExprBox(sym::Expr e) : expr(std::move(e)) {}
  sym::Expr expr;
};

// Boxes an expression as a new runtime value (reference count 1).
inline PyValue make_expr_value(sym::Expr e) { return PyValue::adopt(Kind::Expr, new ExprBox(std::move(e))); }
// The expression of a value of kind Expr.
inline const sym::Expr& expr_of(const PyValue& v) { return v.box_as<ExprBox>().expr; }

}  // namespace zy::py
