// The canonical sum. Like terms meet in an ordered map keyed by their rest, so n terms
// cost n log n comparisons, never one per pair.
#include <algorithm>
#include <map>

#include "sym/build.h"

namespace zy::sym {

Expr make_sum(ExprList terms) {
  ExprList work;
  work.reserve(terms.size());
  for (Expr& t : terms) {
    if (t.is(ExprKind::Add)) {
      for (const Expr& inner : t.terms()) work.push_back(inner);  // an Add never holds an Add
    } else {
      work.push_back(std::move(t));
    }
  }
  size_t zoos = 0;
  for (const Expr& t : work) {
    if (t.is(ExprKind::Nan)) return Expr::nan();
    zoos += t.is(ExprKind::Zoo);
  }
  if (zoos >= 2) return Expr::nan();  // zoo + zoo has no value
  if (zoos == 1) return Expr::zoo();  // before any cancellation: zoo + x - x is zoo

  mpq_class constant(0);
  std::map<Expr, mpq_class, ExprLess> collected;
  for (Expr& t : work) {
    if (t.is_rational()) {
      mpq_add(constant.get_mpq_t(), constant.get_mpq_t(), t.q());
      continue;
    }
    auto [coefficient, rest] = split_coefficient(t);
    auto it = collected.find(rest);
    if (it != collected.end()) it->second += coefficient;
    else collected.emplace(std::move(rest), std::move(coefficient));
  }

  ExprList result;
  result.reserve(collected.size() + 1);
  if (sgn(constant) != 0) result.push_back(Expr::rational(std::move(constant)));
  for (auto& [rest, coefficient] : collected) {
    if (sgn(coefficient) == 0) continue;
    result.push_back(scale_term(coefficient, rest));
  }
  // The order is that of whole terms, not of rests: y sorts before 2*x although x < y.
  std::stable_sort(result.begin(), result.end(), ExprLess());
  if (result.empty()) return Expr();
  if (result.size() == 1) return std::move(result.front());
  return Expr::raw_add(std::move(result));
}

Expr scale_term(mpq_class coefficient, Expr rest) {
  if (sgn(coefficient) == 0) return Expr();
  if (rest.is_one()) return Expr::rational(std::move(coefficient));
  if (coefficient == 1) return rest;
  if (rest.is(ExprKind::Add)) return make_sum(distribute_coefficient(coefficient, rest.terms()));
  if (rest.is(ExprKind::Mul)) {
    // rest never carries a coefficient of its own here, so the invariants hold.
    ExprList factors;
    factors.reserve(rest.factors().size() + 1);
    factors.push_back(Expr::rational(std::move(coefficient)));
    for (const Expr& f : rest.factors()) factors.push_back(f);
    return Expr::raw_mul(std::move(factors));
  }
  ExprList factors;
  factors.reserve(2);
  factors.push_back(Expr::rational(std::move(coefficient)));
  factors.push_back(std::move(rest));
  return Expr::raw_mul(std::move(factors));
}

}  // namespace zy::sym
