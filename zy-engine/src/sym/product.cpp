// The canonical product. Equal bases meet in an ordered map keyed by the base; each base
// is raised once by make_power and its power taken as it comes.
#include <algorithm>
#include <map>

#include "sym/build.h"

namespace zy::sym {

// Flattens nested products, settles nan, zoo and zero, then gathers the exponents of each base and
// rebuilds the factors around one rational coefficient.
Expr make_product(ExprList factors) {
  ExprList work;
  work.reserve(factors.size());
  for (Expr& f : factors) {
    if (f.is(ExprKind::Mul)) {
      for (const Expr& inner : f.factors()) work.push_back(inner);  // a Mul never holds a Mul
    } else {
      work.push_back(std::move(f));
    }
  }
  // Zero and zoo are acted on only after the whole scan, because a nan further along must still
  // win: 0 * nan is nan.
  bool zero = false;
  bool zoo = false;
  for (const Expr& f : work) {
    if (f.is(ExprKind::Nan)) return Expr::nan();
    zero = zero || f.is_zero();
    zoo = zoo || f.is(ExprKind::Zoo);
  }
  if (zoo) return zero ? Expr::nan() : Expr::zoo();  // 0 * zoo has no value
  if (zero) return Expr();

  mpq_class coefficient(1);
  std::map<Expr, ExprList, ExprLess> by_base;
  for (Expr& f : work) {
    // Rationals never become bases, so 2*sqrt(2) stays a coefficient and a root instead of turning
    // into 2**(3/2).
    if (f.is_rational()) {
      mpq_mul(coefficient.get_mpq_t(), coefficient.get_mpq_t(), f.q());
    } else if (f.is(ExprKind::Pow)) {
      by_base[f.base()].push_back(f.exponent());
    } else if (f.is(ExprKind::Func) && f.func() == ExprFunc::Exp) {
      by_base[Expr::e()].push_back(f.argument());  // exp(a)*exp(b)*E combine under E
    } else {
      // A plain factor counts as its own first power, so x*x gathers the exponents 1 and 1 and
      // becomes x**2.
      by_base[std::move(f)].push_back(Expr::integer(1));
    }
  }

  ExprList result;
  for (auto& [base, exponents] : by_base) {
    Expr p = make_power(base, make_sum(std::move(exponents)));
    if (p.is_rational()) {
      mpq_mul(coefficient.get_mpq_t(), coefficient.get_mpq_t(), p.q());
    } else if (p.is(ExprKind::Mul)) {
      // sqrt(2) three times gives 2**(3/2), which comes back as 2*sqrt(2): the 2 must join the
      // coefficient, or the result would hold a second rational.
      for (const Expr& g : p.factors()) {
        if (g.is_rational()) mpq_mul(coefficient.get_mpq_t(), coefficient.get_mpq_t(), g.q());
        else result.push_back(g);
      }
    } else if (p.is(ExprKind::Zoo)) {
      return Expr::zoo();
    } else {
      result.push_back(std::move(p));
    }
  }
  if (sgn(coefficient) == 0) return Expr();
  // The map is ordered by base, but factors are ordered whole: x comes before y as a base, yet y
  // sorts before x**2.
  if (result.size() >= 2) std::stable_sort(result.begin(), result.end(), ExprLess());

  if (result.empty()) return Expr::rational(std::move(coefficient));
  if (result.size() == 1 && coefficient == 1) return std::move(result.front());
  // Only a sum standing alone is multiplied out; 2*x*(y + 1) keeps its sum as a factor.
  if (result.size() == 1 && result.front().is(ExprKind::Add)) {
    return make_sum(distribute_coefficient(coefficient, result.front().terms()));  // 2*(x + 1) is 2*x + 2
  }
  ExprList out;
  out.reserve(result.size() + 1);
  if (coefficient != 1) out.push_back(Expr::rational(std::move(coefficient)));
  for (Expr& f : result) out.push_back(std::move(f));
  return Expr::raw_mul(std::move(out));
}

Expr multiply_exprs(Expr a, Expr b) {
  ExprList factors;
  factors.reserve(2);
  factors.push_back(std::move(a));
  factors.push_back(std::move(b));
  return make_product(std::move(factors));
}

// Each term goes through make_product so that its own coefficient merges: 3 over 2*x + 1 gives 6*x
// and 3. The list is not yet a sum; the caller passes it to make_sum.
ExprList distribute_coefficient(const mpq_class& coefficient, std::span<const Expr> terms) {
  ExprList out;
  out.reserve(terms.size());
  for (const Expr& t : terms) out.push_back(multiply_exprs(Expr::rational(coefficient), t));
  return out;
}

}  // namespace zy::sym
