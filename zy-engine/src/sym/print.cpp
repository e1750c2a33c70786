/*
 * Turns expression trees into infix text and builds polynomial expressions from coefficient lists.
 * expr_text dispatches on the kind of node, and the sum, product and power printers call it again
 * for their operands, so the recursion follows the tree. Parentheses are added by the caller that
 * places a piece of text, since expr_text does not know its surroundings. Sums are reordered
 * through pointers for printing, which leaves the stored order alone.
 */
#include "sym/print.h"

#include <algorithm>

#include "sym/build.h"

namespace zy::sym {

namespace {

std::string rational_text(mpq_srcptr q) {
  std::string out = mpz_class(mpq_numref(q)).get_str();
  if (mpz_cmp_ui(mpq_denref(q), 1) != 0) out += "/" + mpz_class(mpq_denref(q)).get_str();
  return out;
}

// Numerator and denominator are compared separately, so the value must be in lowest terms. The
// kind is tested first, which keeps q() from being read on other nodes.
bool rational_equals(const Expr& e, long num, unsigned long den) {
  return e.is_rational() && mpz_cmp_si(mpq_numref(e.q()), num) == 0 && mpz_cmp_ui(mpq_denref(e.q()), den) == 0;
}

// Without the parentheses a base of -2 would print as -2**2, which reads as -(2**2), and 1/2 would
// lose its denominator to the power in the same way.
std::string base_text(const Expr& b) {
  const bool wrap = b.is(ExprKind::Add) || b.is(ExprKind::Mul) || b.is(ExprKind::Pow) ||
                    (b.is_rational() && (b.sign() < 0 || !b.is_integer()));
  return wrap ? "(" + expr_text(b) + ")" : expr_text(b);
}

// The short forms come before the general one: exponents 1/2, -1 and -1/2 print as sqrt(x), 1/x
// and 1/sqrt(x). The sqrt forms use the plain text of the base because the call already encloses
// it. Other negative or fractional exponents are parenthesized, as in x**(-2).
std::string power_text(const Expr& e) {
  const Expr& b = e.base();
  const Expr& x = e.exponent();
  if (x.is_rational()) {
    if (rational_equals(x, 1, 2)) return "sqrt(" + expr_text(b) + ")";
    if (rational_equals(x, -1, 1)) return "1/" + base_text(b);
    if (rational_equals(x, -1, 2)) return "1/sqrt(" + expr_text(b) + ")";
    if (x.is_integer() && x.sign() >= 0) return base_text(b) + "**" + expr_text(x);
    return base_text(b) + "**(" + expr_text(x) + ")";
  }
  if (x.is(ExprKind::Pi) || x.is(ExprKind::E) || x.is(ExprKind::Symbol)) return base_text(b) + "**" + expr_text(x);
  return base_text(b) + "**(" + expr_text(x) + ")";
}

std::string join(const std::vector<std::string>& parts, const char* sep) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i) out += sep;
    out += parts[i];
  }
  return out;
}

// Prints one fraction with the sign in front. For -3/2 * x * y**(-2) the top collects 3 and x, the
// bottom 2 and y**2, and the result is -3*x/(2*y**2).
std::string product_text(const Expr& e) {
  auto [c, rest] = split_coefficient(e);
  ExprList all;
  if (rest.is(ExprKind::Mul)) all.assign(rest.factors().begin(), rest.factors().end());
  else all.push_back(rest);

  ExprList numer, denom;
  for (Expr& f : all) {
    if (f.is(ExprKind::Pow) && f.exponent().is_rational() && f.exponent().sign() < 0) {
      // Going through make_power lets an exponent of -1 collapse to the bare base instead of
      // printing as a power of 1.
      denom.push_back(make_power(f.base(), Expr::rational(mpq_class(-f.exponent().rational_value()))));
    } else {
      numer.push_back(std::move(f));
    }
  }
  std::vector<std::string> top, bottom;
  const mpz_class p = abs(c.get_num());
  // A coefficient of one is dropped unless nothing else stands above the bar, where 1/(x*y) needs
  // it.
  if (p != 1 || numer.empty()) top.push_back(p.get_str());
  exprs_to_strings(numer, top);
  if (c.get_den() != 1) bottom.push_back(c.get_den().get_str());
  exprs_to_strings(denom, bottom);

  std::string out = sgn(c) < 0 ? "-" : "";
  out += join(top, "*");
  // Several divisors must be grouped, because x/2*y would read as (x/2)*y.
  if (bottom.size() == 1) out += "/" + bottom.front();
  else if (bottom.size() > 1) out += "/(" + join(bottom, "*") + ")";
  return out;
}

// Needs at least one term, since the first is printed without a joining sign. The pointers refer
// to the terms of e and are used only during this call.
std::string sum_text(const Expr& e) {
  std::vector<const Expr*> order;
  order.reserve(e.terms().size());
  for (const Expr& t : e.terms()) order.push_back(&t);
  sort_terms_for_print(order);
  std::string out = expr_text(*order.front());
  for (size_t i = 1; i < order.size(); ++i) {
    const std::string t = expr_text(*order[i]);
    // A leading minus becomes the joining sign and is skipped in the text, so x and -3 give x - 3.
    if (!t.empty() && t[0] == '-') out.append(" - ").append(t, 1);
    else out.append(" + ").append(t);
  }
  return out;
}

}  // namespace

std::string expr_text(const Expr& e) {
  switch (e.kind()) {
    case ExprKind::Rational: return rational_text(e.q());
    case ExprKind::Pi: return "pi";
    case ExprKind::E: return "E";
    case ExprKind::Zoo: return "zoo";
    case ExprKind::Nan: return "nan";
    case ExprKind::Symbol: return e.name();
    case ExprKind::Func: return std::string(func_name(e.func())) + "(" + expr_text(e.argument()) + ")";
    case ExprKind::Add: return sum_text(e);
    case ExprKind::Pow: return power_text(e);
    case ExprKind::Mul: return product_text(e);
  }
  return "nan";
}

// Adds up the rational exponents of bare symbols: 3*x**2*y has degree 3. Function calls, sums and
// powers such as x**y or (x + 1)**2 count as 0.
mpq_class term_degree(const Expr& term) {
  switch (term.kind()) {
    case ExprKind::Symbol: return mpq_class(1);
    case ExprKind::Pow:
      if (term.base().is(ExprKind::Symbol) && term.exponent().is_rational()) return term.exponent().rational_value();
      return mpq_class(0);
    case ExprKind::Mul: {
      mpq_class sum(0);
      for (const Expr& f : term.factors()) sum += term_degree(f);
      return sum;
    }
    default: return mpq_class(0);
  }
}

// Higher degrees come first, and at equal degree a plain number goes last, giving x**2 + sin(x) +
// 1. The stable sort keeps the incoming order for other ties. A term like 1/x has degree -1 and so
// follows the constant.
void sort_terms_for_print(std::vector<const Expr*>& terms) {
  std::vector<std::pair<mpq_class, const Expr*>> keyed;
  keyed.reserve(terms.size());
  for (const Expr* t : terms) keyed.emplace_back(term_degree(*t), t);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (int c = cmp(a.first, b.first)) return c > 0;
    return !a.second->is_rational() && b.second->is_rational();
  });
  for (size_t i = 0; i < terms.size(); ++i) terms[i] = keyed[i].second;
}

// Appends to out, so a coefficient the caller has already placed stays in front.
void exprs_to_strings(std::span<const Expr> factors, std::vector<std::string>& out) {
  for (const Expr& f : factors) {
    if (f.is(ExprKind::Add)) out.push_back("(" + expr_text(f) + ")");
    else out.push_back(expr_text(f));
  }
}

// The index is the power of the generator: 1, 0, 3 gives 1 + 3*x**2. Zero coefficients are
// skipped, so an empty or all-zero list hands make_sum no terms.
Expr poly_coeffs_as_expr(std::span<const mpq_class> ascending, const Expr& generator) {
  ExprList terms;
  for (size_t k = 0; k < ascending.size(); ++k) {
    if (sgn(ascending[k]) == 0) continue;
    terms.push_back(multiply_exprs(Expr::rational(ascending[k]), make_power(generator, Expr::integer(long(k)))));
  }
  return make_sum(std::move(terms));
}

// Follows the same scheme for symbolic coefficients, skipping just those for which is_zero holds.
Expr poly_expr_coeffs_as_expr(std::span<const Expr> ascending, const Expr& generator) {
  ExprList terms;
  for (size_t k = 0; k < ascending.size(); ++k) {
    if (ascending[k].is_zero()) continue;
    terms.push_back(multiply_exprs(ascending[k], make_power(generator, Expr::integer(long(k)))));
  }
  return make_sum(std::move(terms));
}

}  // namespace zy::sym
