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

// ---- Counting the terms of a power of a sum before multiplying it out -------------------
//
// A sum whose terms are monomials (a rational times powers of symbols and pi with rational
// exponents and rational powers of small square-free integers) multiplies out like a
// polynomial: a product's rest is fixed by the exponents that meet in it (an integer's
// modulo 1, the whole part going into the coefficient), and like terms are those with equal
// exponents. The same repeated product run on exponent vectors, with coefficients taken
// modulo a prime, counts the terms of every power without building them. A coefficient can
// vanish modulo the prime without vanishing, never the other way round, so every count is at
// most the true one: products that pass the cap here certainly pass it in the expansion.

constexpr uint64_t kPrime = (uint64_t(1) << 61) - 1;
constexpr size_t kMaxAtoms = 8;
constexpr int64_t kMaxExponentUnit = 1 << 12;   // the common denominator of the exponents
constexpr int64_t kMaxExponentSteps = 1 << 20;  // an exponent in those units; 64 of them fit 32 bits

uint64_t mul_mod(uint64_t a, uint64_t b) {
  const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
  uint64_t r = static_cast<uint64_t>(p & kPrime) + static_cast<uint64_t>(p >> 61);
  while (r >= kPrime) r -= kPrime;
  return r;
}

uint64_t pow_mod(uint64_t a, uint64_t e) {
  uint64_t r = 1;
  for (; e; e >>= 1, a = mul_mod(a, a))
    if (e & 1) r = mul_mod(r, a);
  return r;
}

using Exponents = std::array<int32_t, kMaxAtoms>;

struct ExponentsHash {
  size_t operator()(const Exponents& e) const {
    uint64_t h = 0x9e3779b97f4a7c15ull;
    for (int32_t v : e) h = (h ^ static_cast<uint32_t>(v)) * 0x100000001b3ull;
    return static_cast<size_t>(h ^ (h >> 29));
  }
};

struct MonomialSum {
  struct Atom {
    Expr atom;  // a Symbol, Pi, or the integer under a root
    bool root = false;
    uint64_t base = 0, inverse = 0;  // the root's integer and its inverse modulo the prime
  };
  std::vector<Atom> atoms;
  int64_t unit = 1;  // exponents count in steps of 1/unit
  std::vector<std::pair<Exponents, uint64_t>> terms;
};

bool square_free_below(const Expr& n, unsigned long limit) {
  if (!n.is_integer() || mpz_cmp_ui(mpq_numref(n.q()), 1) <= 0 || mpz_cmp_ui(mpq_numref(n.q()), limit) > 0) return false;
  const unsigned long v = mpz_get_ui(mpq_numref(n.q()));
  for (unsigned long d = 2; d * d <= v; ++d)
    if (v % (d * d) == 0) return false;
  return true;
}

uint64_t rational_mod(mpq_srcptr q, bool& ok) {
  const uint64_t den = mpz_fdiv_ui(mpq_denref(q), kPrime);
  if (den == 0) {
    ok = false;
    return 0;
  }
  return mul_mod(mpz_fdiv_ui(mpq_numref(q), kPrime), pow_mod(den, kPrime - 2));
}

// The sum as monomials, or nothing when a term is of another form.
std::optional<MonomialSum> monomial_sum(const Expr& sum) {
  struct Factor {
    size_t atom;
    mpq_class exponent;
  };
  MonomialSum m;
  std::vector<std::pair<mpq_srcptr, std::vector<Factor>>> read;
  const Expr one = Expr::integer(1);
  for (const Expr& t : sum.terms()) {
    mpq_srcptr coefficient = one.q();
    std::span<const Expr> fs;
    if (t.is_rational()) coefficient = t.q();
    else if (t.is(ExprKind::Mul)) fs = t.factors();
    else fs = std::span<const Expr>(&t, 1);
    if (!fs.empty() && fs.front().is_rational()) {
      coefficient = fs.front().q();
      fs = fs.subspan(1);
    }
    std::vector<Factor> factors;
    for (const Expr& f : fs) {
      const bool power = f.is(ExprKind::Pow);
      const Expr& base = power ? f.base() : f;
      if (power && !f.exponent().is_rational()) return std::nullopt;
      const bool root = base.is_rational();
      if (root ? !power || f.exponent().is_integer() || !square_free_below(base, 1u << 20)
               : !base.is(ExprKind::Symbol) && !base.is(ExprKind::Pi))
        return std::nullopt;
      size_t i = 0;
      while (i < m.atoms.size() && !expr_equal(m.atoms[i].atom, base)) ++i;
      if (i == m.atoms.size()) {
        if (i == kMaxAtoms) return std::nullopt;
        m.atoms.push_back({base, root, 0, 0});
      }
      for (const Factor& g : factors)
        if (g.atom == i) return std::nullopt;  // a canonical product holds each base once
      factors.push_back({i, power ? f.exponent().rational_value() : mpq_class(1)});
      mpz_class unit = m.unit;
      mpz_lcm(unit.get_mpz_t(), unit.get_mpz_t(), factors.back().exponent.get_den_mpz_t());
      if (unit > kMaxExponentUnit) return std::nullopt;
      m.unit = unit.get_si();
    }
    read.emplace_back(coefficient, std::move(factors));
  }
  for (MonomialSum::Atom& a : m.atoms) {
    if (!a.root) continue;
    a.base = mpz_get_ui(mpq_numref(a.atom.q()));
    a.inverse = pow_mod(a.base, kPrime - 2);
  }
  for (auto& [coefficient, factors] : read) {
    bool ok = true;
    uint64_t c = rational_mod(coefficient, ok);
    if (!ok) return std::nullopt;
    Exponents e{};
    for (const Factor& f : factors) {
      mpq_class steps = f.exponent * m.unit;  // an integer: unit is a multiple of its denominator
      if (abs(steps) > kMaxExponentSteps) return std::nullopt;
      int64_t v = steps.get_num().get_si();
      const MonomialSum::Atom& a = m.atoms[f.atom];
      if (a.root) {
        // Whole powers of the integer go into the coefficient; the root keeps 0 <= v < unit.
        int64_t whole = v >= 0 ? v / m.unit : -((-v + m.unit - 1) / m.unit);
        v -= whole * m.unit;
        c = mul_mod(c, pow_mod(whole >= 0 ? a.base : a.inverse, uint64_t(whole >= 0 ? whole : -whole)));
      }
      e[f.atom] += static_cast<int32_t>(v);
    }
    m.terms.emplace_back(e, c);
  }
  return m;
}

// At least the number of term products that multiplying out sum**n one factor at a time
// takes, counted until they pass limit.
uint64_t power_products_at_least(const MonomialSum& m, long n, uint64_t limit) {
  std::vector<std::pair<Exponents, uint64_t>> acc{{Exponents{}, 1}};
  std::unordered_map<Exponents, uint64_t, ExponentsHash> next;
  uint64_t products = 0;
  for (long step = 0;; ++step) {
    products += uint64_t(acc.size()) * m.terms.size();
    if (products > limit || step + 1 >= n) return products;
    next.clear();
    for (const auto& [ea, ca] : acc) {
      for (const auto& [eb, cb] : m.terms) {
        Exponents e;
        uint64_t c = mul_mod(ca, cb);
        for (size_t i = 0; i < m.atoms.size(); ++i) {
          e[i] = ea[i] + eb[i];
          if (m.atoms[i].root && e[i] >= m.unit) {
            e[i] -= static_cast<int32_t>(m.unit);
            c = mul_mod(c, m.atoms[i].base);
          }
        }
        for (size_t i = m.atoms.size(); i < kMaxAtoms; ++i) e[i] = 0;
        uint64_t& slot = next[e];
        slot += c;
        if (slot >= kPrime) slot -= kPrime;
      }
    }
    acc.clear();
    for (const auto& [e, c] : next)
      if (c != 0) acc.emplace_back(e, c);
  }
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
            if (power_products_at_least(*m, count, kMaxExpandProducts - products) > kMaxExpandProducts - products) {
              too_large = true;
              return Expr();
            }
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
