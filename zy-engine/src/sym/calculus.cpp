#include "sym/calculus.h"

#include <array>
#include <unordered_map>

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

// ---- Powers of sums of monomials ---------------------------------------------------------
//
// A sum whose terms are monomials (a rational times rational powers of free atoms, such as
// symbols, and of small square-free integers) multiplies out like a polynomial: the product
// of two terms has the exponents of both added (an integer's modulo 1, its whole powers going
// into the coefficient), and like terms are those with equal exponents. Its powers are
// multiplied out on exponent vectors and exact coefficients, one factor at a time with the
// same term counts as multiplying the expressions, so the cap on products falls where it
// would there; the terms are built once at the end, each by the product builder, and summed
// once. The result is the same canonical sum, without building and collecting every
// intermediate term as an expression.

constexpr size_t kMaxAtoms = 8;
constexpr int64_t kMaxExponentUnit = 1 << 12;   // the common denominator of the exponents
constexpr int64_t kMaxExponentSteps = 1 << 20;  // an exponent in those units; 64 of them fit 32 bits

using Exponents = std::array<int32_t, kMaxAtoms>;

struct ExponentsHash {
  size_t operator()(const Exponents& e) const {
    uint64_t h = 0x9e3779b97f4a7c15ull;
    for (int32_t v : e) h = (h ^ static_cast<uint32_t>(v)) * 0x100000001b3ull;
    return static_cast<size_t>(h ^ (h >> 29));
  }
};

// Integer coefficients over one common denominator, so that adding them needs no gcd.
using Monomials = std::vector<std::pair<Exponents, mpz_class>>;

struct MonomialSum {
  struct Atom {
    Expr atom;  // a free atom (free_atom), or the integer under a root
    bool root = false;
  };
  std::vector<Atom> atoms;
  int64_t unit = 1;  // exponents count in steps of 1/unit
  mpz_class denominator = 1;
  Monomials terms;
};

bool square_free_below(const Expr& n, unsigned long limit) {
  if (!n.is_integer() || mpz_cmp_ui(mpq_numref(n.q()), 1) <= 0 || mpz_cmp_ui(mpq_numref(n.q()), limit) > 0) return false;
  const unsigned long v = mpz_get_ui(mpq_numref(n.q()));
  for (unsigned long d = 2; d * d <= v; ++d)
    if (v % (d * d) == 0) return false;
  return true;
}

// Whether a factor is a root as the power rules leave it, of an integer whose powers split
// only into whole powers and the root itself: a square-free one, to a power between -1 and 1.
bool canonical_root(const Expr& f) {
  if (!f.is(ExprKind::Pow) || !f.exponent().is_rational() || f.exponent().is_integer()) return false;
  if (mpz_cmpabs(mpq_numref(f.exponent().q()), mpq_denref(f.exponent().q())) >= 0) return false;
  return square_free_below(f.base(), 1u << 20);
}

// Whether a factor other than a root multiplies with its kind as a power of a free atom: a
// symbol, pi or a function other than exp and Abs (whose powers the power rules rewrite) to
// any rational exponent, or a sum to a negative one (its exponents only add up to negative
// ones, never to 1, which would turn the product back into a sum).
bool free_atom(const Expr& f) {
  const Expr& base = f.is(ExprKind::Pow) ? f.base() : f;
  switch (base.kind()) {
    case ExprKind::Symbol:
    case ExprKind::Pi: return true;
    case ExprKind::Func: return base.func() != ExprFunc::Exp && base.func() != ExprFunc::Abs;
    case ExprKind::Add: return f.is(ExprKind::Pow) && f.exponent().sign() < 0;
    default: return false;
  }
}

// The sum as monomials, or nothing when a term is of another form.
std::optional<MonomialSum> monomial_sum(const Expr& sum) {
  struct Factor {
    size_t atom;
    mpq_class exponent;
  };
  MonomialSum m;
  std::vector<std::pair<mpq_class, std::vector<Factor>>> read;
  for (const Expr& t : sum.terms()) {
    mpq_class coefficient = 1;
    std::span<const Expr> fs;
    if (t.is_rational()) coefficient = t.rational_value();
    else if (t.is(ExprKind::Mul)) fs = t.factors();
    else fs = std::span<const Expr>(&t, 1);
    if (!fs.empty() && fs.front().is_rational()) {
      coefficient = fs.front().rational_value();
      fs = fs.subspan(1);
    }
    std::vector<Factor> factors;
    for (const Expr& f : fs) {
      const bool power = f.is(ExprKind::Pow);
      const Expr& base = power ? f.base() : f;
      if (power && !f.exponent().is_rational()) return std::nullopt;
      const bool root = base.is_rational();
      if (root ? !canonical_root(f) : !free_atom(f)) return std::nullopt;
      size_t i = 0;
      while (i < m.atoms.size() && !expr_equal(m.atoms[i].atom, base)) ++i;
      if (i == m.atoms.size()) {
        if (i == kMaxAtoms) return std::nullopt;
        m.atoms.push_back({base, root});
      }
      for (const Factor& g : factors)
        if (g.atom == i) return std::nullopt;  // a canonical product holds each base once
      factors.push_back({i, power ? f.exponent().rational_value() : mpq_class(1)});
      mpz_class unit = m.unit;
      mpz_lcm(unit.get_mpz_t(), unit.get_mpz_t(), factors.back().exponent.get_den_mpz_t());
      if (unit > kMaxExponentUnit) return std::nullopt;
      m.unit = unit.get_si();
    }
    read.emplace_back(std::move(coefficient), std::move(factors));
  }
  std::vector<std::pair<Exponents, mpq_class>> terms;
  for (auto& [coefficient, factors] : read) {
    Exponents e{};
    for (const Factor& f : factors) {
      const mpq_class steps = f.exponent * m.unit;  // an integer: unit is a multiple of its denominator
      if (abs(steps) > kMaxExponentSteps) return std::nullopt;
      int64_t v = steps.get_num().get_si();
      const Expr& atom = m.atoms[f.atom].atom;
      if (m.atoms[f.atom].root) {
        // Whole powers of the integer go into the coefficient; the root keeps 0 <= v < unit.
        const int64_t whole = v >= 0 ? v / m.unit : -((-v + m.unit - 1) / m.unit);
        v -= whole * m.unit;
        mpz_class p;
        mpz_pow_ui(p.get_mpz_t(), mpq_numref(atom.q()), static_cast<unsigned long>(whole >= 0 ? whole : -whole));
        if (whole >= 0) coefficient *= p;
        else coefficient /= p;
      }
      e[f.atom] = static_cast<int32_t>(v);
    }
    mpz_lcm(m.denominator.get_mpz_t(), m.denominator.get_mpz_t(), coefficient.get_den_mpz_t());
    terms.emplace_back(e, std::move(coefficient));
  }
  for (auto& [e, coefficient] : terms) {
    mpz_class c;
    mpz_divexact(c.get_mpz_t(), m.denominator.get_mpz_t(), coefficient.get_den_mpz_t());
    c *= coefficient.get_num();
    m.terms.emplace_back(e, std::move(c));
  }
  return m;
}

// sum**n multiplied out one factor at a time, its term products added to products; nothing
// once they pass kMaxExpandProducts.
std::optional<Expr> power_of_monomials(const MonomialSum& m, long n, uint64_t& products) {
  Monomials acc;
  acc.emplace_back(Exponents{}, mpz_class(1));
  std::unordered_map<Exponents, mpz_class, ExponentsHash> next;
  mpz_class c;
  for (long step = 0; step < n; ++step) {
    products += uint64_t(acc.size()) * m.terms.size();
    if (products > kMaxExpandProducts) return std::nullopt;
    next.clear();
    for (const auto& [ea, ca] : acc) {
      for (const auto& [eb, cb] : m.terms) {
        Exponents e{};
        mpz_mul(c.get_mpz_t(), ca.get_mpz_t(), cb.get_mpz_t());
        for (size_t i = 0; i < m.atoms.size(); ++i) {
          e[i] = ea[i] + eb[i];
          if (m.atoms[i].root && e[i] >= m.unit) {
            e[i] -= static_cast<int32_t>(m.unit);
            mpz_mul(c.get_mpz_t(), c.get_mpz_t(), mpq_numref(m.atoms[i].atom.q()));
          }
        }
        mpz_class& slot = next[e];
        mpz_add(slot.get_mpz_t(), slot.get_mpz_t(), c.get_mpz_t());
      }
    }
    acc.clear();
    for (auto& [e, coefficient] : next)
      if (sgn(coefficient) != 0) acc.emplace_back(e, std::move(coefficient));
  }
  mpz_class denominator;
  mpz_pow_ui(denominator.get_mpz_t(), m.denominator.get_mpz_t(), static_cast<unsigned long>(n));
  ExprList terms;
  terms.reserve(acc.size());
  for (auto& [e, numerator] : acc) {
    mpq_class coefficient(std::move(numerator), denominator);
    coefficient.canonicalize();
    ExprList factors;
    factors.push_back(Expr::rational(std::move(coefficient)));
    for (size_t i = 0; i < m.atoms.size(); ++i) {
      if (e[i] == 0) continue;
      mpq_class exponent(e[i], m.unit);
      exponent.canonicalize();
      factors.push_back(make_power(m.atoms[i].atom, Expr::rational(std::move(exponent))));
    }
    terms.push_back(make_product(std::move(factors)));
  }
  return make_sum(std::move(terms));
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
          if (auto m = monomial_sum(b)) {
            auto r = power_of_monomials(*m, count, products);
            if (!r) too_large = true;
            return r ? std::move(*r) : Expr();
          }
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
