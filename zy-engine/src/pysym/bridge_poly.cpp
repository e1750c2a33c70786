// Polynomials as runtime values: the operators with a Poly operand, conversions of
// expressions to polynomials, and the calls the Poly methods make.
#include <algorithm>

#include "pysym/bridge.h"
#include "pysym/expr_value.h"
#include "pysym/poly_value.h"
#include "pysym/shape.h"
#include "sym/build.h"
#include "sym/calculus.h"
#include "sym/print.h"

namespace zy::pysym {

using sym::Expr;
using sym::ExprKind;
using sym::ExprList;

namespace {

// True for an empty list as well.
bool all_rational(const ExprList& xs) {
  return std::all_of(xs.begin(), xs.end(), [](const Expr& e) { return e.is_rational(); });
}

// Reads an expression as a list of coefficients in the symbol g, lowest power first. The work
// counter runs over the whole expression, not over one product, and too_large stays set once
// raised, so a reader serves one expression only.
struct CoefficientReader {
  std::string_view g;
  uint64_t products = 0;
  bool too_large = false;

  // The tree sizes of a list's coefficients, counted up to cap.
  static uint64_t total_size(const ExprList& xs, uint64_t cap) {
    // The cap is tested before each element and the rest of it is passed down, so a huge list is
    // not walked to its end. A rational counts as 1 without being looked into.
    uint64_t n = 0;
    for (const Expr& x : xs) {
      if (n >= cap) return cap;
      n += x.is_rational() ? 1 : sym::expr_size(x, cap - n);
    }
    return n;
  }
  // Rational products count one each; products of expressions count the sizes of their
  // operands, since the builders' work grows with them. Coefficients that stay apart as sums
  // of products (those of (x + y + 1)**n in x) double their size with every factor while
  // sharing their nodes, so the sizes are counted in full, and the list that comes out is
  // bounded too: everything that walks or prints a coefficient pays for its whole tree.
  ExprList product(const ExprList& a, const ExprList& b) {
    if (all_rational(a) && all_rational(b)) {
      products += uint64_t(a.size()) * b.size();
    } else {
      // One more than what is left of the limit, so adding room is just enough to pass it, and the
      // min keeps the counter from running far beyond.
      const uint64_t room = kMaxCoefficientProducts - products + 1;
      // The cap is chosen so that reaching it proves the limit is passed: with room 10 and 3
      // coefficients in b it is 4, and 3 * 4 is above 10. Both lists must be non-empty, because
      // their sizes are divisors.
      products += std::min(room, uint64_t(b.size()) * total_size(a, room / b.size() + 1));
      if (products <= kMaxCoefficientProducts)
        products += std::min(room, uint64_t(a.size()) * total_size(b, room / a.size() + 1));
    }
    if (products > kMaxCoefficientProducts) {
      // The list returned here is only a filler; callers must look at too_large before they use
      // it.
      too_large = true;
      return {Expr()};
    }
    ExprList r = coefficient_product(a, b);
    // The count above bounds the work, this bounds the result. Counting up to one past the limit
    // tells a list exactly at the limit from one above it.
    if (!all_rational(r) && total_size(r, kMaxCoefficientNodes + 1) > kMaxCoefficientNodes) {
      too_large = true;
      return {Expr()};
    }
    return r;
  }

  // Works down the tree and joins the lists of the parts. nullopt means either that the expression
  // is no polynomial in g or that it grew too large; only the flag tells which.
  std::optional<ExprList> read(const Expr& e) {
    if (too_large) return std::nullopt;
    // Whatever lacks g is one constant coefficient, so 2**y is fine when reading in x. From here
    // on the node is known to contain g.
    if (!sym::contains_symbol(e, g)) return ExprList{e};
    switch (e.kind()) {
      // A symbol that contains g is g itself: 0 + 1*g.
      case ExprKind::Symbol: return ExprList{Expr::integer(0), Expr::integer(1)};
      // Adds power by power: x**2 + 3 joins [0, 0, 1] and [3] into [3, 0, 1]. The list grows to
      // the longest term, and the entries added by resize must act as zero in a sum.
      case ExprKind::Add: {
        ExprList acc{Expr::integer(0)};
        for (const Expr& t : e.terms()) {
          auto list = read(t);
          if (!list) return std::nullopt;
          if (list->size() > acc.size()) acc.resize(list->size());
          for (size_t k = 0; k < list->size(); ++k) acc[k] = sym::make_sum({std::move(acc[k]), std::move((*list)[k])});
        }
        return acc;
      }
      case ExprKind::Mul: {
        ExprList acc{Expr::integer(1)};
        for (const Expr& f : e.factors()) {
          auto list = read(f);
          if (!list) return std::nullopt;
          acc = product(acc, *list);
          if (too_large) return std::nullopt;
        }
        return acc;
      }
      case ExprKind::Pow: {
        const Expr& n = e.exponent();
        // Negative, fractional, symbolic or larger exponents are not treated as polynomial. The
        // integer test comes first because only then is the numerator the whole exponent, and the
        // bound ensures that mpz_get_ui returns the full value.
        if (!n.is_integer() || mpq_sgn(n.q()) < 0 || mpz_cmp_ui(mpq_numref(n.q()), 512) > 0) return std::nullopt;
        const unsigned long count = mpz_get_ui(mpq_numref(n.q()));
        auto list = read(e.base());
        if (!list) return std::nullopt;
        ExprList acc{Expr::integer(1)};
        // The base is read once and multiplied in count times: (x + 1)**2 goes [1], [1, 1], [1, 2,
        // 1]. Exponent 0 leaves [1].
        for (unsigned long i = 0; i < count; ++i) {
          acc = product(acc, *list);
          if (too_large) return std::nullopt;
        }
        return acc;
      }
      default: return std::nullopt;
    }
  }
};

}  // namespace

// Multiplies two coefficient lists by adding a[i]*b[j] into place i + j: [1, 1] times [2, 3] gives
// [2, 5, 3]. Both lists need at least one entry, or the length is wrong. It sets no limits itself;
// CoefficientReader::product does so around it.
ExprList coefficient_product(const ExprList& a, const ExprList& b) {
  const size_t n = a.size() + b.size() - 1;
  if (all_rational(a) && all_rational(b)) {
    // The same sums of products as below, in exact rationals directly.
    std::vector<mpq_class> r(n);
    // One scratch rational is reused for each product instead of making a new one every time.
    mpq_class t;
    for (size_t i = 0; i < a.size(); ++i)
      for (size_t j = 0; j < b.size(); ++j) {
        mpq_mul(t.get_mpq_t(), a[i].q(), b[j].q());
        r[i + j] += t;
      }
    ExprList out;
    out.reserve(n);
    for (mpq_class& q : r) out.push_back(Expr::rational(std::move(q)));
    return out;
  }
  // The entries start as default expressions, which have to act as zero in the sums below.
  ExprList r(n);
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < b.size(); ++j)
      r[i + j] = sym::make_sum({std::move(r[i + j]), sym::make_product({a[i], b[j]})});
  return r;
}

CoeffResult expr_coefficients(const Expr& e, std::string_view g) {
  CoefficientReader reader{g};
  auto list = reader.read(e);
  // Must be tested before the empty list, since reading also returns nullopt when it stops for
  // size and would pass for NotPolynomial.
  if (reader.too_large) return CoeffFailure::TooLarge;
  if (!list) return CoeffFailure::NotPolynomial;
  return std::move(*list);
}

// One irrational or symbolic coefficient is enough to give nullopt; nothing is rounded.
std::optional<Poly> rational_poly(const ExprList& list, std::string_view g) {
  if (!all_rational(list)) return std::nullopt;
  Coeffs coeffs;
  coeffs.reserve(list.size());
  for (const Expr& c : list) coeffs.push_back(c.rational_value());
  return poly_from_coeffs(std::string(g), std::move(coeffs));
}

// Tells three failures apart. IrrationalCoefficients means that the expression is a polynomial in
// g but with a coefficient such as y or sqrt(2), which a Poly with exact coefficients cannot hold.
PolyResult expr_to_poly(const Expr& e, std::string_view g) {
  CoeffResult cs = expr_coefficients(e, g);
  if (auto* f = std::get_if<CoeffFailure>(&cs))
    return *f == CoeffFailure::TooLarge ? PolyFailure::TooLarge : PolyFailure::NotPolynomial;
  auto p = rational_poly(std::get<ExprList>(cs), g);
  if (!p) return PolyFailure::IrrationalCoefficients;
  return std::move(*p);
}

}  // namespace zy::pysym

namespace zy::py {

using pysym::Poly;
using sym::Expr;

namespace {

// Gives the operand as an exact Poly in g, or nullopt, which sends the caller to plain
// expressions. A Poly in another generator is read again through its expression: a constant one
// passes, while y + 1 read in x fails because y is no rational. An expression that is too large
// also ends as nullopt here, not as an error.
std::optional<Poly> operand_to_poly(const PyValue& v, const std::string& g) {
  if (v.is_poly()) {
    const Poly& p = poly_of(v);
    if (p.generator == g && !p.expr_coeffs) return p;
  }
  std::optional<Expr> e;
  if (v.is_poly()) e = poly_expr(poly_of(v));
  else if (auto x = try_as_expr(v)) e = expr_of(*x);
  if (!e) return std::nullopt;
  auto r = pysym::expr_to_poly(*e, g);
  if (auto* p = std::get_if<Poly>(&r)) return std::move(*p);
  return std::nullopt;
}

// Takes the same branches as sym_binary_op and should change together with it, so that dividing a
// Poly by zero gives zoo just as for an Expr. The zero test reads y before it is moved from.
PyResult expr_op(Expr x, Expr y, std::string_view op) {
  Expr r;
  if (op == "+") r = sym::make_sum({std::move(x), std::move(y)});
  else if (op == "-") r = sym::make_sum({std::move(x), sym::negate_expr(std::move(y))});
  else if (op == "*") r = sym::multiply_exprs(std::move(x), std::move(y));
  else if (op == "/") r = y.is_zero() ? Expr::zoo() : sym::divide_exprs(std::move(x), std::move(y));
  else r = sym::make_power(std::move(x), std::move(y));
  return make_expr_value(std::move(r));
}

PyValue poly_result(Poly p) { return make_poly_value(std::move(p)); }

}  // namespace

// When symbolic coefficients are present they are the ones that count, and the exact list is not
// read.
Expr poly_expr(const Poly& p) {
  const Expr g = Expr::symbol(p.generator);
  if (p.expr_coeffs) return sym::poly_expr_coeffs_as_expr(*p.expr_coeffs, g);
  return sym::poly_coeffs_as_expr(p.coeffs, g);
}

PyResult poly_binary_op(const PyValue& a, const PyValue& b, const char* op_text) {
  const std::string_view op(op_text);
  // With two Polys the left one's generator is used, so the order of the operands can decide the
  // generator of the result.
  const std::string g = a.is_poly() ? poly_of(a).generator : poly_of(b).generator;
  if (op == "+" || op == "-" || op == "*") {
    auto x = operand_to_poly(a, g);
    if (x) {
      auto y = operand_to_poly(b, g);
      if (y) {
        if (op == "+") return poly_result(pysym::poly_add(*x, y->coeffs));
        // Subtraction is done as adding the negated right side.
        if (op == "-") return poly_result(pysym::poly_add(*x, pysym::poly_neg(*y).coeffs));
        return poly_result(pysym::poly_mul(*x, y->coeffs));
      }
    }
  } else if (op == "**" && a.is_poly() && !poly_of(a).expr_coeffs) {
    // The exponent is tested by value, not by kind: 2.0 converts to the exact 2 and still gives a
    // Poly.
    if (auto n = try_as_expr(b)) {
      const Expr& q = expr_of(*n);
      // Other exponents are no error; p**-1, p**(1/2) or p**513 go on to the expression path below
      // and give an Expr.
      if (q.is_integer() && mpq_sgn(q.q()) >= 0 && mpz_cmp_ui(mpq_numref(q.q()), 512) <= 0) {
        const auto count = static_cast<uint32_t>(mpz_get_ui(mpq_numref(q.q())));
        const Poly& p = poly_of(a);
        // Checked before the power is computed, and reported as an error instead of falling back
        // to an expression.
        if (pysym::poly_pow_too_large(p, count)) return PyError::unsupported("the polynomial power is too large");
        return poly_result(pysym::poly_pow(p, count));
      }
    }
  }
  // The way out for whatever did not stay a Poly. Division always arrives here, so even p / 2
  // gives an Expr, and an operand with no expression form, such as a str, fails in to_expr.
  PyValue x = TRY(to_expr(a));
  PyValue y = TRY(to_expr(b));
  return expr_op(expr_of(x), expr_of(y), op);
}

PyValue poly_neg(const PyValue& poly) {
  const Poly& p = poly_of(poly);
  if (p.expr_coeffs) {
    // Only reached for a polynomial with symbolic coefficients: negate those.
    auto cs = std::make_shared<std::vector<Expr>>();
    for (const Expr& c : *p.expr_coeffs) cs->push_back(sym::negate_expr(c));
    // The exact list stays empty beside symbolic coefficients. They are held by a shared pointer,
    // so the negated ones go into a new vector and the old one is left unchanged.
    return make_poly_value(Poly{{}, p.generator, std::move(cs)});
  }
  return make_poly_value(pysym::poly_neg(p));
}

bool poly_equal(const PyValue& a, const PyValue& b) {
  const Poly& x = poly_of(a);
  const Poly& y = poly_of(b);
  // Polys in different generators are unequal even when both are the same constant, and an exact
  // one never equals one with symbolic coefficients.
  if (x.generator != y.generator || x.coeffs != y.coeffs || bool(x.expr_coeffs) != bool(y.expr_coeffs)) return false;
  if (!x.expr_coeffs) return true;
  // Given both ends of each range, std::equal also returns false when the lengths differ.
  return std::equal(x.expr_coeffs->begin(), x.expr_coeffs->end(), y.expr_coeffs->begin(), y.expr_coeffs->end(),
                    [](const Expr& s, const Expr& t) { return sym::expr_equal(s, t); });
}

// A polynomial with symbolic coefficients is never the zero polynomial, so it counts them.
size_t poly_coeff_count(const PyValue& poly) {
  const Poly& p = poly_of(poly);
  return p.expr_coeffs ? p.expr_coeffs->size() : p.coeffs.size();
}

std::string poly_text(const PyValue& poly) { return sym::expr_text(poly_expr(poly_of(poly))); }
std::string poly_generator_name(const PyValue& poly) { return poly_of(poly).generator; }

// Copies everything out, so the parts remain usable independently of the Poly value. expr_coeffs
// stays empty for an exact Poly, and callers use that to tell the two forms apart.
Result<PolyParts> poly_parts(const PyValue& poly) {
  const Poly& p = poly_of(poly);
  PolyParts parts{p.generator, p.coeffs, std::nullopt};
  if (p.expr_coeffs) {
    ValueVec cs;
    cs.reserve(p.expr_coeffs->size());
    for (const Expr& c : *p.expr_coeffs) cs.push_back(make_expr_value(c));
    parts.expr_coeffs = std::move(cs);
  }
  return parts;
}

std::vector<mpq_class> poly_all_coeffs(const PolyParts& poly) { return pysym::poly_all_coeffs(poly.coeffs); }
PyResult poly_as_expr(const PyValue& poly) { return make_expr_value(poly_expr(poly_of(poly))); }
// This call and those below do not look at expr_coeffs, so the caller must pass a Poly with exact
// coefficients.
PyResult poly_diff(const PyValue& poly) { return poly_result(pysym::poly_diff(poly_of(poly))); }
PyResult poly_integrate(const PyValue& poly) { return poly_result(pysym::poly_integrate(poly_of(poly))); }
PyResult poly_monic(const PyValue& poly) { return poly_result(pysym::poly_monic(poly_of(poly))); }
PyResult poly_sqf_part(const PyValue& poly) {
  pysym::DivisionMeter meter;
  Poly r = pysym::poly_sqf_part(poly_of(poly), &meter);
  // The meter is read only after the call, and once it is exceeded the returned polynomial must be
  // thrown away, not boxed.
  if (meter.exceeded()) return PyError::unsupported("the polynomial is too large");
  return poly_result(std::move(r));
}

Result<SqfList> poly_sqf_list(const PyValue& poly) {
  pysym::DivisionMeter meter;
  pysym::SqfFactors f = pysym::poly_sqf_list(poly_of(poly), &meter);
  // The same rule as in poly_sqf_part: the factors count only if the meter was not exceeded.
  if (meter.exceeded()) return PyError::unsupported("the polynomial is too large");
  SqfList out{std::move(f.coefficient), {}};
  // Each factor is moved into its own Poly value and keeps its multiplicity and its place in the
  // list.
  for (auto& [p, m] : f.factors) out.factors.emplace_back(make_poly_value(std::move(p)), m);
  return out;
}

ValueVec sqf_factors_to_values(const std::vector<std::pair<PyValue, int64_t>>& factors) {
  ValueVec out;
  out.reserve(factors.size());
  for (const auto& [poly, multiplicity] : factors) out.push_back(make_tuple({poly, PyValue::from_int(multiplicity)}));
  return out;
}

mpq_class poly_eval_exact(std::span<const mpq_class> coeffs, const mpq_class& x) {
  return pysym::poly_eval_exact(coeffs, x);
}

PyError eval_needs_point_error() { return PyError::type("eval() needs a point"); }

}  // namespace zy::py
