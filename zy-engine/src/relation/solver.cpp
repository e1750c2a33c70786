#include "relation/solver.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "expr/bound.h"
#include "num/number_text.h"
#include "relation/rules.h"

namespace zy::eng {

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kSmallestNormal = 0x1p-1022;
constexpr double kSmallestNormalDecades = -307.6526555685888;  // log10 of kSmallestNormal

double modulus(Complex z) { return std::hypot(z.re, z.im); }
bool finite(Complex z) { return std::isfinite(z.re) && std::isfinite(z.im); }

struct Candidate {
  const ExpressionNode* node = nullptr;
  Complex value;
};

// The flags a form can leave behind when it yields no value; later forms may replace
// the data, and the decision reads them only when nothing was kept.
struct Flags {
  std::optional<double> magnitude;  // decades
  bool impossible = false;
  double impossible_sign = 1.0;
  double impossible_decades = 0.0;
  bool unreliable = false;
  // A value that came out 0 or subnormal where the true one is a normal number: a step
  // of the evaluation left a float's range.
  bool step_beyond_range = false;
};

std::optional<Complex> finite_value(const ExpressionNode& node, const NamedValues& values) {
  auto v = evaluate_expression(node, values);
  if (!v.ok() || !finite(*v)) return std::nullopt;
  return *v;
}

// The form itself when its value is determined, else its first determined variant.
const ExpressionNode* determined_node(const RelationForm& form, const NamedValues& given) {
  if (well_determined(form.form, given)) return &form.form;
  for (const auto& v : form.variants) {
    if (well_determined(v, given)) return &v;
  }
  return nullptr;
}

// A form whose every branch overflowed: find out whether the true value is merely
// beyond doubles, and whether its sign would be allowed.
void analyse_overflow(const RelationForm& form, const NamedValues& given, const SymbolRule& rule, Flags& flags) {
  const ExpressionNode* node = determined_node(form, given);
  if (node == nullptr) {
    if (uses_log1p(form.form)) flags.unreliable = true;
    return;
  }
  auto decades = magnitude_decades(*node, given);
  if (!decades) return;
  // Within doubles' range: a step overflowed on the way (0 times 1/1e-310), not the value.
  if (*decades >= kSmallestNormalDecades && *decades <= 307.0) {
    flags.step_beyond_range = true;
    return;
  }
  if (!(*decades > 307.0)) {
    if (*decades < kSmallestNormalDecades) flags.magnitude = *decades;
    return;
  }
  auto sign = sign_of(*node, given);
  if (!sign) {
    flags.unreliable = true;
    return;
  }
  // Past doubles is past any finite end of the range on that side too.
  const bool beyond_end = *sign > 0 ? std::isfinite(rule.high) : std::isfinite(rule.low);
  if (breaks_rule(SymbolRule{rule.sign}, static_cast<double>(*sign)) || beyond_end) {
    flags.impossible = true;
    flags.impossible_sign = static_cast<double>(*sign);
    flags.impossible_decades = *decades;
  } else {
    flags.magnitude = *decades;
  }
}

// Newton steps on the relation's residual around x. Returns the error estimate; x is
// left at the polished value, or back at its start when an evaluation fails midway.
double polish(const RelationSpec& relation, const NamedValues& given, const std::string& target, double& x) {
  auto at = [&](double y) { return sum_terms_at(relation.residual_terms, given, target, y); };
  auto first = at(x);
  if (!first) return kInf;
  const double start = x;
  double f = first->first;
  double ef = first->second;
  double d = std::numeric_limits<double>::quiet_NaN();
  for (int step = 0; step < 6; ++step) {
    double h = 1e-7 * std::max(std::fabs(x), 1e-300);
    auto plus = at(x + h);
    auto minus = at(x - h);
    if (!plus || !minus) {
      x = start;
      return kInf;
    }
    d = (plus->first - minus->first) / (2.0 * h);
    if (f == 0.0 || 2.0 * ef >= std::fabs(f) || d == 0.0 || !std::isfinite(d)) break;
    double x1 = x - f / d;
    if (!std::isfinite(x1) || std::fabs(x1 - x) > 1e-3 * std::max(std::fabs(x), 1e-300)) break;
    auto next = at(x1);
    if (!next) {
      x = start;
      return kInf;
    }
    if (std::fabs(next->first) >= std::fabs(f)) break;
    x = x1;
    f = next->first;
    ef = next->second;
  }
  if (std::isfinite(d) && d != 0.0) return (ef + std::fabs(f)) / std::fabs(d);
  return kInf;
}

}  // namespace

std::optional<RelativeResidual> relation_residual(const RelationSpec& relation, const NamedValues& values) {
  Complex s;
  double a = 0.0;
  double e = 0.0;
  for (const auto& term : relation.residual_terms) {
    auto b = evaluate_with_bound(term, values);
    if (!b.ok() || !finite(b->value)) return std::nullopt;
    s.re += b->value.re;
    s.im += b->value.im;
    a += modulus(b->value);
    e += b->bound;
  }
  double bsum = 0.0;
  for (const auto& term : relation.residual_bounded) {
    auto v = finite_value(term, values);
    if (!v) return std::nullopt;
    bsum += modulus(*v);
  }
  // A NaN loses to the other value.
  double scale = std::isnan(a) ? bsum : (std::isnan(bsum) ? a : std::max(a, bsum));
  if (scale > 0.0) return RelativeResidual{modulus(s) / scale, e / scale};
  return RelativeResidual{0.0, 0.0};
}

bool residual_passes(const RelativeResidual& r) { return r.residual <= 1e-9 || r.residual <= 4.0 * r.bound; }

RelationOutcome check_relation_result(const RelationSpec& relation, std::string_view target_view,
                                      const NamedValues& given) {
  const std::string target(target_view);
  for (const auto& sym : relation.symbols) {
    auto it = given.find(sym.name);
    if (it != given.end() && breaks_rule(rule_of(sym), it->second)) return rel::GivenOutsideSign{it->second, sym.name};
  }
  SymbolRule rule;
  for (const auto& sym : relation.symbols) {
    if (sym.name == target) {
      rule = rule_of(sym);
      break;
    }
  }
  auto forms_it = relation.forms.find(target);
  if (forms_it == relation.forms.end() || forms_it->second.empty()) return rel::NoRealValue{target};

  std::vector<double> kept;
  std::vector<double> kept_bounds;
  std::vector<double> sign_breakers;
  Flags flags;

  for (const auto& form : forms_it->second) {
    // The first branch whose value is finite.
    auto first = evaluate_expression(form.form, given);
    if (!first.ok()) continue;
    Candidate cand;
    if (finite(*first)) {
      cand = {&form.form, *first};
    } else {
      std::optional<Complex> alt;
      if (form.alt) alt = finite_value(*form.alt, given);
      if (alt) {
        cand = {&*form.alt, *alt};
      } else {
        for (const auto& v : form.variants) {
          if (auto value = finite_value(v, given)) {
            cand = {&v, *value};
            break;
          }
        }
      }
      if (cand.node == nullptr) {
        analyse_overflow(form, given, rule, flags);
        continue;
      }
    }

    // The branch whose value carries the smallest relative error.
    for (const auto& v : form.variants) {
      auto bv = evaluate_with_bound(v, given);
      auto bc = evaluate_with_bound(*cand.node, given);
      if (!bv.ok() || !bc.ok() || !finite(bv->value) || modulus(bv->value) == 0.0) continue;
      double cm = modulus(cand.value);
      double cand_rel = cm == 0.0 ? kInf : bc->bound / cm;
      double var_rel = bv->bound / modulus(bv->value);
      if (var_rel < cand_rel) cand = {&v, bv->value};
    }

    if (!well_determined(*cand.node, given)) {
      for (const auto& v : form.variants) {
        if (!well_determined(v, given)) continue;
        if (auto value = finite_value(v, given)) {
          cand = {&v, *value};
          break;
        }
      }
    }

    const double re = cand.value.re;
    const double im = cand.value.im;
    if (im == 0.0 && re != 0.0 && std::fabs(re) < kSmallestNormal) {
      // Subnormal: below doubles' range, unless a step underflowed on the way to a normal value.
      auto decades = magnitude_decades(*cand.node, given);
      if (decades && *decades >= kSmallestNormalDecades) {
        flags.step_beyond_range = true;
      } else {
        flags.magnitude = decades ? *decades : num::precise_log10(std::fabs(re));
      }
      continue;
    }
    if (re == 0.0 && im == 0.0) {
      if (!well_determined(*cand.node, given) && uses_log1p(*cand.node)) {
        const ExpressionNode* node = determined_node(form, given);
        if (node == nullptr) {
          flags.unreliable = true;
          continue;
        }
        if (rule.sign == "positive") {
          auto decades = magnitude_decades(*node, given);
          if (decades && *decades < -307.0) {
            flags.magnitude = *decades;
          } else {
            flags.unreliable = true;
          }
          continue;
        }
      }
      // Exactly 0 where the factors' magnitudes say the true value is not: a product or
      // quotient that underflowed, whatever sign the symbol may have (Fick's J of 5e-324).
      auto decades = magnitude_decades(*cand.node, given);
      if (decades && std::isfinite(*decades)) {
        if (*decades < -307.0) {
          flags.magnitude = *decades;
        } else {
          flags.step_beyond_range = true;
        }
        continue;
      }
    }
    if (std::fabs(im) > std::max(std::fabs(re), 1.0) * 1e-9) continue;

    double x = re + 0.0;  // no negative zero
    auto bounded = evaluate_with_bound(*cand.node, given);
    if (x != 0.0 && bounded.ok() && bounded->bound >= std::fabs(x)) x = 0.0;
    double newton_error = kInf;
    if (x != 0.0) newton_error = polish(relation, given, target, x);

    if (breaks_rule(rule, x)) {
      sign_breakers.push_back(x);
      continue;
    }
    NamedValues trial = given;
    trial[target] = x;
    auto residual = relation_residual(relation, trial);
    if (!residual || !residual_passes(*residual)) continue;
    bool duplicate = false;
    for (double v : kept) {
      if (std::fabs(x - v) <= 1e-6 * std::max(std::fabs(v), 1.0)) {
        duplicate = true;
        break;
      }
    }
    if (duplicate) continue;
    double branch_bound = bounded.ok() ? bounded->bound : kInf;
    double bound = std::isnan(newton_error) ? branch_bound : std::min(branch_bound, newton_error);
    kept.push_back(x);
    kept_bounds.push_back(bound);
  }

  if (kept.size() == 1) {
    double x = kept[0];
    double e = kept_bounds[0];
    if (std::isfinite(e) && e >= std::fabs(x)) {
      if (rule.sign == "positive") return rel::WrongSign{target, {0.0}};
      return rel::Solved{0.0, e};
    }
    return rel::Solved{x, e};
  }
  if (kept.size() >= 2) return rel::SeveralValues{target, kept};
  if (flags.magnitude) return rel::BeyondRange{*flags.magnitude, target};
  if (flags.impossible) return rel::ImpossibleBeyondRange{flags.impossible_sign, flags.impossible_decades, target};
  if (flags.unreliable) return rel::Unreliable{target};
  if (flags.step_beyond_range) return rel::StepBeyondRange{target};
  if (!sign_breakers.empty()) return rel::WrongSign{target, sign_breakers};
  return rel::NoRealValue{target};
}

}  // namespace zy::eng
