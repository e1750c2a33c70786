// Short builders for expressions in tests, and a structural text that shows the exact
// node shape (variant, order of terms and factors) independently of the printer.
#pragma once

#include <string>

#include "sym/build.h"
#include "sym/print.h"

namespace zy::sym::testing {

inline Expr sym(const char* name) { return Expr::symbol(name); }
inline Expr Q(long n, unsigned long d = 1) { return Expr::ratio(n, d); }
inline Expr Z(const char* decimal) { return Expr::rational(mpq_class(mpz_class(decimal))); }
inline Expr add(ExprList xs) { return make_sum(std::move(xs)); }
inline Expr mul(ExprList xs) { return make_product(std::move(xs)); }
inline Expr pw(Expr b, Expr e) { return make_power(std::move(b), std::move(e)); }
inline Expr fn(ExprFunc f, Expr a) { return apply_function(f, std::move(a)); }
inline Expr neg(Expr a) { return negate_expr(std::move(a)); }
inline Expr div(Expr a, Expr b) { return divide_exprs(std::move(a), std::move(b)); }
inline Expr pi() { return Expr::pi(); }
inline Expr E() { return Expr::e(); }
inline Expr zoo() { return Expr::zoo(); }
inline Expr nan() { return Expr::nan(); }

// Add(1, x), Mul(3, x, y), Pow(x, 1/2), sin(x), Symbol names bare, rationals as p or p/q.
inline std::string tree(const Expr& e) {
  auto list = [](const char* head, std::span<const Expr> xs) {
    std::string out = head;
    out += "(";
    for (size_t i = 0; i < xs.size(); ++i) out += (i ? ", " : "") + tree(xs[i]);
    return out + ")";
  };
  switch (e.kind()) {
    case ExprKind::Add: return list("Add", e.terms());
    case ExprKind::Mul: return list("Mul", e.factors());
    case ExprKind::Pow: return "Pow(" + tree(e.base()) + ", " + tree(e.exponent()) + ")";
    case ExprKind::Func: return std::string(func_name(e.func())) + "(" + tree(e.argument()) + ")";
    default: return expr_text(e);
  }
}

}  // namespace zy::sym::testing
