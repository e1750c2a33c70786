// Function application: exact values at rational multiples of pi, sign symmetry, exp and
// log undoing each other, absolute values of numbers. Anything else is a Func node.
#include "sym/build.h"

namespace zy::sym {

namespace {

// k when the argument is k*pi (pi itself, r*pi, or 0); nothing for any other argument.
std::optional<mpq_class> pi_coefficient(const Expr& a) {
  if (a.is(ExprKind::Pi)) return mpq_class(1);
  if (a.is_zero()) return mpq_class(0);
  if (a.is(ExprKind::Mul)) {
    // Canonical order puts the rational first, so [r, pi] is the only shape to test. A product
    // such as 2*pi*x has three factors and does not match.
    auto f = a.factors();
    if (f.size() == 2 && f[0].is_rational() && f[1].is(ExprKind::Pi)) return f[0].rational_value();
  }
  return std::nullopt;
}

Expr node(ExprFunc f, Expr a) { return Expr::raw_func(f, std::move(a)); }

// f(-x) = -f(x).
Expr odd_rule(ExprFunc f, Expr a) {
  // Goes back through apply_function, not node(), so the positive argument gets another chance at
  // the exact rules. The tie-break in negative_part keeps this from looping.
  if (auto y = negative_part(a)) return negate_expr(apply_function(f, std::move(*y)));
  return node(f, std::move(a));
}

// f(-x) = f(x).
Expr even_rule(ExprFunc f, Expr a) {
  if (auto y = negative_part(a)) return apply_function(f, std::move(*y));
  return node(f, std::move(a));
}

Expr pi_over(long n) { return divide_exprs(Expr::pi(), Expr::integer(n)); }

// sqrt(n)/2, built through the product and power builders.
Expr half_root(long n) {
  ExprList f;
  f.push_back(make_power(Expr::integer(n), Expr::ratio(1, 2)));
  f.push_back(make_power(Expr::integer(2), Expr::integer(-1)));
  return make_product(std::move(f));
}

Expr trig(ExprFunc f, Expr a) {
  if (auto k = pi_coefficient(a)) {
    auto s = sin_pi_exact(*k);
    // Uses cos(k*pi) = sin((k + 1/2)*pi). For k = 1/3 the sine is sqrt(3)/2 and the cosine is
    // sin(5*pi/6) = 1/2, so tan gives sqrt(3).
    auto c = sin_pi_exact(*k + mpq_class(1, 2));
    // The exact angles 0, 1/6, 1/4, 1/3 and 1/2 map onto each other under 1/2 - r, so both values
    // exist or neither does. Angles such as pi/5 go on to the sign rules.
    if (s && c) {
      switch (f) {
        case ExprFunc::Sin: return std::move(*s);
        case ExprFunc::Cos: return std::move(*c);
        // A zero divisor is answered with zoo before any division: tan(pi/2) has cosine 0.
        case ExprFunc::Tan: return c->is_zero() ? Expr::zoo() : divide_exprs(std::move(*s), std::move(*c));
        case ExprFunc::Sec: return c->is_zero() ? Expr::zoo() : divide_exprs(Expr::integer(1), std::move(*c));
        case ExprFunc::Csc: return s->is_zero() ? Expr::zoo() : divide_exprs(Expr::integer(1), std::move(*s));
        default: return s->is_zero() ? Expr::zoo() : divide_exprs(std::move(*c), std::move(*s));  // cot
      }
    }
  }
  if (f == ExprFunc::Cos || f == ExprFunc::Sec) return even_rule(f, std::move(a));
  return odd_rule(f, std::move(a));
}

}  // namespace

Expr apply_function(ExprFunc f, Expr a) {
  // Nan and Zoo are settled before the switch, so no rule below has to handle either as the whole
  // argument.
  if (a.is(ExprKind::Nan)) return Expr::nan();
  if (a.is(ExprKind::Zoo)) return (f == ExprFunc::Log || f == ExprFunc::Abs) ? Expr::zoo() : Expr::nan();

  switch (f) {
    case ExprFunc::Sin:
    case ExprFunc::Cos:
    case ExprFunc::Tan:
    case ExprFunc::Sec:
    case ExprFunc::Csc:
    case ExprFunc::Cot: return trig(f, std::move(a));
    case ExprFunc::Asin:
    case ExprFunc::Atan:
    case ExprFunc::Sinh:
    case ExprFunc::Tanh: {
      if (a.is_zero()) return Expr();
      if (f == ExprFunc::Atan || f == ExprFunc::Asin) {
        // The divisor of pi for an argument of 1: atan(1) is pi/4 and asin(1) is pi/2.
        const long quarter = f == ExprFunc::Atan ? 4 : 2;
        if (a.is_one()) return pi_over(quarter);
        if (a.is_integer_value(-1)) return negate_expr(pi_over(quarter));
      }
      return odd_rule(f, std::move(a));
    }
    case ExprFunc::Acos: {
      if (a.is_zero()) return pi_over(2);
      if (a.is_one()) return Expr();
      if (a.is_integer_value(-1)) return Expr::pi();
      return node(f, std::move(a));  // no sign rule: acos(-x) stays
    }
    case ExprFunc::Cosh:
      if (a.is_zero()) return Expr::integer(1);
      return even_rule(f, std::move(a));
    case ExprFunc::Exp:
      if (a.is_zero()) return Expr::integer(1);
      if (a.is_one()) return Expr::e();
      if (a.is(ExprKind::Func) && a.func() == ExprFunc::Log) return a.argument();
      return node(f, std::move(a));
    case ExprFunc::Log:
      if (a.is_one()) return Expr();
      if (a.is_zero()) return Expr::zoo();
      if (a.is(ExprKind::E)) return Expr::integer(1);
      if (a.is(ExprKind::Func) && a.func() == ExprFunc::Exp) return a.argument();
      return node(f, std::move(a));
    case ExprFunc::Abs: {
      if (a.is_rational()) return Expr::rational(abs(a.rational_value()));
      // The sign is dropped, not moved outside, so Abs(-x) becomes Abs(x).
      if (auto y = negative_part(a)) return apply_function(f, std::move(*y));
      if (a.is(ExprKind::Func) && a.func() == ExprFunc::Abs) return a;
      // The exponent must be an integer before its numerator is tested for evenness: x**(2/3) has
      // an even numerator but is not an even power.
      if (a.is(ExprKind::Pow) && a.exponent().is_integer() && mpz_even_p(mpq_numref(a.exponent().q()))) return a;
      return node(f, std::move(a));
    }
  }
  return node(f, std::move(a));
}

// For k = 7/6, r is 7/6; subtracting 1 leaves 1/6 with sign -1, so the result is -1/2. An angle
// that does not reduce to one of the five listed values gives nullopt.
std::optional<Expr> sin_pi_exact(const mpq_class& k) {
  // r = k mod 2 in [0, 2), by floor division of the numerator by twice the denominator.
  mpz_class twice_den = 2 * k.get_den();
  mpz_class rem;
  // Floor division keeps the remainder non-negative for negative k: -1/4 gives -1 mod 8 = 7, so r
  // = 7/4.
  mpz_fdiv_r(rem.get_mpz_t(), k.get_num_mpz_t(), twice_den.get_mpz_t());
  mpq_class r(rem, k.get_den());
  r.canonicalize();
  long sign = 1;
  if (r >= 1) {
    r -= 1;
    sign = -1;
  }
  // sin(pi - t) = sin(t) folds the upper half onto [0, 1/2], so 3/4 is looked up as 1/4.
  if (r > mpq_class(1, 2)) r = 1 - r;
  Expr v;
  if (sgn(r) == 0) v = Expr();
  else if (r == mpq_class(1, 6)) v = Expr::ratio(1, 2);
  else if (r == mpq_class(1, 4)) v = half_root(2);
  else if (r == mpq_class(1, 3)) v = half_root(3);
  else if (r == mpq_class(1, 2)) v = Expr::integer(1);
  else return std::nullopt;
  return multiply_exprs(Expr::integer(sign), std::move(v));
}

bool looks_negative(const Expr& x) {
  if (split_coefficient(x).first < 0) return true;
  // A sum takes the sign of its first non-rational term and ignores the constant: 1 - x looks
  // negative, -1 + x does not.
  if (x.is(ExprKind::Add)) {
    for (const Expr& t : x.terms()) {
      if (!t.is_rational()) return split_coefficient(t).first < 0;
    }
  }
  return false;
}

// Both signs can look negative: x**2 - y**2 and y**2 - x**2 each store their negated square first,
// because a Mul sorts before a Pow. The second sorts lower, so sin(x**2 - y**2) becomes -sin(y**2
// - x**2), and the second form is left alone.
std::optional<Expr> negative_part(const Expr& x) {
  if (!looks_negative(x)) return std::nullopt;
  Expr y = negate_expr(x);
  // When x and -x both look negative, pull the sign only toward the one that sorts first,
  // so f(x) = -f(-x) cannot undo itself.
  if (looks_negative(y) && expr_cmp(y, x) > 0) return std::nullopt;
  return y;
}

}  // namespace zy::sym
