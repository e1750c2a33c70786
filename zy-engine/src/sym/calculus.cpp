#include "sym/calculus.h"

#include "sym/build.h"

namespace zy::sym {

namespace {

Expr fn(ExprFunc f, const Expr& u) { return apply_function(f, u); }
Expr add2(Expr a, Expr b) { return make_sum({std::move(a), std::move(b)}); }
Expr sub2(Expr a, Expr b) { return make_sum({std::move(a), negate_expr(std::move(b))}); }

Expr outer_derivative(ExprFunc f, const Expr& u) {
  switch (f) {
    case ExprFunc::Sin: return fn(ExprFunc::Cos, u);
    case ExprFunc::Cos: return negate_expr(fn(ExprFunc::Sin, u));
    case ExprFunc::Tan: return add2(Expr::integer(1), make_power(fn(ExprFunc::Tan, u), Expr::integer(2)));
    case ExprFunc::Sec: return multiply_exprs(fn(ExprFunc::Sec, u), fn(ExprFunc::Tan, u));
    case ExprFunc::Csc: return negate_expr(multiply_exprs(fn(ExprFunc::Cot, u), fn(ExprFunc::Csc, u)));
    case ExprFunc::Cot: return negate_expr(add2(Expr::integer(1), make_power(fn(ExprFunc::Cot, u), Expr::integer(2))));
    case ExprFunc::Asin:
      return make_power(sub2(Expr::integer(1), make_power(u, Expr::integer(2))), Expr::ratio(-1, 2));
    case ExprFunc::Acos:
      return negate_expr(make_power(sub2(Expr::integer(1), make_power(u, Expr::integer(2))), Expr::ratio(-1, 2)));
    case ExprFunc::Atan: return make_power(add2(Expr::integer(1), make_power(u, Expr::integer(2))), Expr::integer(-1));
    case ExprFunc::Sinh: return fn(ExprFunc::Cosh, u);
    case ExprFunc::Cosh: return fn(ExprFunc::Sinh, u);
    case ExprFunc::Tanh: return sub2(Expr::integer(1), make_power(fn(ExprFunc::Tanh, u), Expr::integer(2)));
    case ExprFunc::Exp: return fn(ExprFunc::Exp, u);
    case ExprFunc::Log: return make_power(u, Expr::integer(-1));
    case ExprFunc::Abs: return multiply_exprs(u, make_power(fn(ExprFunc::Abs, u), Expr::integer(-1)));
  }
  return Expr::nan();
}

struct Expander {
  uint64_t products = 0;
  bool too_large = false;

  Expr multiply_out(const Expr& a, const Expr& b) {
    std::span<const Expr> as = a.is(ExprKind::Add) ? a.terms() : std::span<const Expr>(&a, 1);
    std::span<const Expr> bs = b.is(ExprKind::Add) ? b.terms() : std::span<const Expr>(&b, 1);
    products += uint64_t(as.size()) * bs.size();
    if (products > kMaxExpandProducts) {
      too_large = true;
      return Expr();
    }
    ExprList out;
    out.reserve(as.size() * bs.size());
    for (const Expr& s : as)
      for (const Expr& t : bs) out.push_back(make_product({s, t}));
    return make_sum(std::move(out));
  }

  Expr expand(const Expr& e) {
    if (too_large) return Expr();
    switch (e.kind()) {
      case ExprKind::Add: {
        ExprList terms;
        terms.reserve(e.terms().size());
        for (const Expr& t : e.terms()) terms.push_back(expand(t));
        return make_sum(std::move(terms));
      }
      case ExprKind::Mul: {
        Expr acc = Expr::integer(1);
        for (const Expr& f : e.factors()) {
          acc = multiply_out(acc, expand(f));
          if (too_large) return Expr();
        }
        return acc;
      }
      case ExprKind::Pow: {
        Expr b = expand(e.base());
        const Expr& n = e.exponent();
        if (b.is(ExprKind::Add) && n.is_integer() && mpz_cmp_si(mpq_numref(n.q()), 1) >= 0 &&
            mpz_cmp_si(mpq_numref(n.q()), 64) <= 0) {
          const long count = mpz_get_si(mpq_numref(n.q()));
          Expr acc = Expr::integer(1);
          for (long i = 0; i < count; ++i) {
            acc = multiply_out(acc, b);
            if (too_large) return Expr();
          }
          return acc;
        }
        return make_power(std::move(b), n);
      }
      case ExprKind::Func: return apply_function(e.func(), expand(e.argument()));
      default: return e;
    }
  }
};

}  // namespace

Expr expr_diff(const Expr& e, std::string_view x) {
  switch (e.kind()) {
    case ExprKind::Symbol: return Expr::integer(e.name() == x ? 1 : 0);
    case ExprKind::Rational:
    case ExprKind::Pi:
    case ExprKind::E: return Expr::integer(0);
    case ExprKind::Zoo:
    case ExprKind::Nan: return Expr::nan();
    case ExprKind::Add: {
      ExprList terms;
      terms.reserve(e.terms().size());
      for (const Expr& t : e.terms()) terms.push_back(expr_diff(t, x));
      return make_sum(std::move(terms));
    }
    case ExprKind::Mul: {
      const auto fs = e.factors();
      ExprList contributions;
      for (size_t j = 0; j < fs.size(); ++j) {
        Expr d = expr_diff(fs[j], x);
        if (d.is_zero()) continue;
        ExprList product;
        product.reserve(fs.size());
        for (size_t k = 0; k < fs.size(); ++k)
          if (k != j) product.push_back(fs[k]);
        product.push_back(std::move(d));
        contributions.push_back(make_product(std::move(product)));
      }
      return make_sum(std::move(contributions));
    }
    case ExprKind::Pow: {
      const Expr& b = e.base();
      const Expr& n = e.exponent();
      Expr db = expr_diff(b, x);
      Expr dn = expr_diff(n, x);
      if (dn.is_zero()) return make_product({n, make_power(b, make_sum({n, Expr::integer(-1)})), std::move(db)});
      return make_product({make_power(b, n), make_sum({make_product({std::move(dn), apply_function(ExprFunc::Log, b)}),
                                                       divide_exprs(make_product({n, std::move(db)}), b)})});
    }
    case ExprKind::Func: {
      Expr du = expr_diff(e.argument(), x);
      if (du.is_zero()) return Expr::integer(0);
      return make_product({outer_derivative(e.func(), e.argument()), std::move(du)});
    }
  }
  return Expr::nan();
}

std::optional<Expr> expr_expand(const Expr& e) {
  Expander x;
  Expr r = x.expand(e);
  if (x.too_large) return std::nullopt;
  return r;
}

Expr expr_subs(const Expr& e, std::span<const Substitution> s) {
  switch (e.kind()) {
    case ExprKind::Symbol:
      for (const auto& [name, replacement] : s)
        if (name == e.name()) return replacement;
      return e;
    case ExprKind::Add:
    case ExprKind::Mul: {
      ExprList xs;
      xs.reserve(e.args().size());
      for (const Expr& t : e.args()) xs.push_back(expr_subs(t, s));
      return e.is(ExprKind::Add) ? make_sum(std::move(xs)) : make_product(std::move(xs));
    }
    case ExprKind::Pow: return make_power(expr_subs(e.base(), s), expr_subs(e.exponent(), s));
    case ExprKind::Func: return apply_function(e.func(), expr_subs(e.argument(), s));
    default: return e;
  }
}

bool expr_has(const Expr& e, const Expr& t) {
  if (expr_equal(e, t)) return true;
  switch (e.kind()) {
    case ExprKind::Pow: return expr_has(e.base(), t) || expr_has(e.exponent(), t);
    case ExprKind::Func: return expr_has(e.argument(), t);
    case ExprKind::Add:
    case ExprKind::Mul:
      for (const Expr& a : e.args())
        if (expr_has(a, t)) return true;
      return false;
    default: return false;
  }
}

bool contains_symbol(const Expr& e, std::string_view name) {
  switch (e.kind()) {
    case ExprKind::Symbol: return e.name() == name;
    case ExprKind::Pow: return contains_symbol(e.base(), name) || contains_symbol(e.exponent(), name);
    case ExprKind::Func: return contains_symbol(e.argument(), name);
    case ExprKind::Add:
    case ExprKind::Mul:
      for (const Expr& a : e.args())
        if (contains_symbol(a, name)) return true;
      return false;
    default: return false;
  }
}

bool contains_undefined(const Expr& e) {
  switch (e.kind()) {
    case ExprKind::Zoo:
    case ExprKind::Nan: return true;
    case ExprKind::Pow: return contains_undefined(e.base()) || contains_undefined(e.exponent());
    case ExprKind::Func: return contains_undefined(e.argument());
    case ExprKind::Add:
    case ExprKind::Mul:
      for (const Expr& a : e.args())
        if (contains_undefined(a)) return true;
      return false;
    default: return false;
  }
}

namespace {
void count_nodes(const Expr& e, size_t cap, size_t& n) {
  if (++n >= cap) return;
  switch (e.kind()) {
    case ExprKind::Pow:
      count_nodes(e.base(), cap, n);
      if (n < cap) count_nodes(e.exponent(), cap, n);
      return;
    case ExprKind::Func: count_nodes(e.argument(), cap, n); return;
    case ExprKind::Add:
    case ExprKind::Mul:
      for (const Expr& a : e.args()) {
        if (n >= cap) return;
        count_nodes(a, cap, n);
      }
      return;
    default: return;
  }
}
}  // namespace

size_t expr_size(const Expr& e, size_t cap) {
  size_t n = 0;
  count_nodes(e, cap, n);
  return n < cap ? n : cap;
}

}  // namespace zy::sym
