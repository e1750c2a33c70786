/*
 * Carries a rounding-error bound beside each computed value and judges from it whether a formula's
 * value, magnitude or sign is settled. evaluate_with_bound recurses through the tree, handing
 * powers and calls to bound_power and bound_call, and a failed evaluation leaves it as a message.
 * magnitude_decades and dominant_term call each other and work in log10, so terms too large or too
 * small for a double can still be compared. well_determined and sign_of try the plain value of a
 * sum first and turn to its dominant term only when that does not settle the matter. In these
 * analyses a failure becomes nullopt or false.
 */
#include "expr/bound.h"

#include <cmath>
#include <limits>

#include "num/number_text.h"
#include "py/error.h"
#include "pymath/kernels.h"

namespace zy::eng {

namespace {

constexpr double kEps = 2.220446049250313e-16;
constexpr double kTwoEps = 4.440892098500626e-16;
// Floor for divisors that can reach zero: an exact argument then gives 0 / kTinyNormal = 0 instead
// of 0 / 0 = NaN.
constexpr double kTinyNormal = 2.2250738585072014e-308;
constexpr double kLn10 = 2.302585092994046;
constexpr double kInf = std::numeric_limits<double>::infinity();

double modulus(Complex z) { return std::hypot(z.re, z.im); }

// min and max that keep the first operand unless the second compares beyond it, so a
// NaN second operand never wins.
double first_min(double a, double b) { return b < a ? b : a; }
double first_max(double a, double b) { return b > a ? b : a; }

bool finite(Complex z) { return std::isfinite(z.re) && std::isfinite(z.im); }

// First-order propagation: the relative error of b^x is dx * |ln|b|| + db * |x| / |b|, plus one
// kEps for rounding. For 2^3 with leaf bounds of 2 and 3 kEps that is (2.08 + 3) * 8 + 8, about
// 48.6 kEps.
MessageOr<BoundedValue> bound_power(const ExpressionNode& node, const NamedValues& values) {
  BoundedValue b = TRY(evaluate_with_bound(node.base(), values));
  BoundedValue x = TRY(evaluate_with_bound(node.exponent(), values));
  Complex p = complex_pow(b.value, x.value);
  double pm = modulus(p);
  double bm = modulus(b.value);
  double bound = pm * kEps;
  // A base whose bound reaches its modulus may really be zero, and a negative power of it has no
  // finite limit. A base of exactly 0 is caught here too, since 0 <= 0.
  if (x.value.re < 0.0 && bm <= b.bound) return BoundedValue{p, kInf};
  if (bm > 0.0) {
    bound += (x.bound * std::fabs(zy::pymath::log_f64(bm)) + b.bound * modulus(x.value) / bm) * pm;
  } else if (bm == 0.0 && b.bound > 0.0) {
    // The true base may be as large as its bound, so the power may be as large as that bound
    // raised to the exponent: 1e-16 to the power 0.5 allows 1e-8.
    bound += zy::pymath::pow_f64(b.bound, first_max(x.value.re, 0.0));
  }
  return BoundedValue{p, bound};
}

MessageOr<BoundedValue> bound_call(const ExpressionNode& node, const NamedValues& values) {
  // evaluate_expression fails for each call without arguments, so there is an error to pass on
  // here.
  if (node.children.empty()) return evaluate_expression(node, values).error();
  BoundedValue arg = TRY(evaluate_with_bound(node.children[0], values));
  // The whole node is evaluated, not the function applied to arg.value, so that special routes
  // such as the logarithm of a power apply here as well.
  Complex wz = TRY(evaluate_expression(node, values));
  const double d = arg.bound;
  const double x = arg.value.re;
  const double wm = modulus(wz);
  double out = d;
  switch (node.function) {
    case FunctionCode::Tan: out = d * (wm * wm + 1.0); break;
    case FunctionCode::Asin:
    case FunctionCode::Acos:
      // The slope 1 / sqrt(1 - x^2) explodes at x = 1 or -1, where the result really moves by
      // about sqrt(2d). With x = 1 and d = 2e-16 the quotient is near 1e92, while the cap gives
      // 2e-8.
      out = first_min(d / first_max(std::sqrt(std::fabs(1.0 - x * x)), kTinyNormal), std::sqrt(2.0 * d));
      break;
    case FunctionCode::Atan: out = d / (x * x + 1.0); break;
    case FunctionCode::Exp: out = d * wm; break;
    // The slope is e^x = w + 1. For negative x the modulus form is the larger: x = -1 gives 1.632
    // against 0.368.
    case FunctionCode::Expm1: out = d * first_max(wm + 1.0, zy::pymath::exp_f64(x)); break;
    case FunctionCode::Log: out = d / modulus(arg.value); break;
    case FunctionCode::Log1p: out = d / first_max(std::fabs(x + 1.0), kTinyNormal); break;
    case FunctionCode::Sinh:
    case FunctionCode::Cosh: out = d * zy::pymath::cosh_f64(x); break;
    case FunctionCode::LambertW:
    case FunctionCode::LambertWLower: {
      double w = wz.re;
      // From x = w * e^w this is dx/dw, so the error is divided by it. It vanishes at the branch
      // point w = -1, where the cap sqrt(2e * d) takes over, matching the square-root term of
      // branch_series.
      double slope = std::fabs((w + 1.0) * zy::pymath::exp_f64(w));
      out = first_min(d / first_max(slope, kTinyNormal), std::sqrt(5.43656365691809 * d));
      break;
    }
    case FunctionCode::Sin:
    case FunctionCode::Cos:
    case FunctionCode::Abs:
    // For real arguments these slopes never exceed 1, so the argument's error passes through
    // unchanged.
    case FunctionCode::Tanh: out = d; break;
  }
  return BoundedValue{wz, out + wm * kTwoEps};
}

// The one term of a sum that outweighs all others by more than 17 decades.
struct Dominant {
  // log10 of the term's modulus, exactly as magnitude_decades returned it; sign_of relies on that
  // to find the term again.
  double decades;
  size_t index;
};

// Each term needs a magnitude, so a term that is zero, or one that cannot be evaluated, means no
// dominant term is reported. For 10^400 + 1 the magnitudes are 400 and 0.
std::optional<Dominant> dominant_term(const ExpressionNode& sum, const NamedValues& values) {
  if (sum.children.empty()) return std::nullopt;
  std::vector<double> mags;
  mags.reserve(sum.children.size());
  for (const ExpressionNode& t : sum.children) {
    auto m = magnitude_decades(t, values);
    if (!m) return std::nullopt;
    mags.push_back(*m);
  }
  double top = -kInf;
  size_t index = 0;
  for (size_t i = 0; i < mags.size(); ++i) {
    if (i == 0 || mags[i] > top) {
      top = mags[i];
      index = i;
    }
  }
  double second = -kInf;
  size_t at_top = 0;
  for (double m : mags) {
    // Terms tied for the top are counted, not taken as second. Magnitudes 400, 400, 0 leave second
    // at 0, and only at_top == 2 keeps the gap of 400 from passing as dominance.
    if (m == top) ++at_top;
    else if (m < top && m > second) second = m;
  }
  // A double holds about 16 decimal digits, so a term more than 17 decades down is lost in
  // rounding. In a sum of one term second is still -inf, and that term dominates.
  if (at_top == 1 && top - second > 17.0) return Dominant{top, index};
  return std::nullopt;
}

// Reads the sign off the computed value alone; how far to rely on it is the question
// well_determined answers. Infinite values are refused, which lets sign_of go on to the dominant
// term after an overflow.
std::optional<int> sign_of_real(const ExpressionNode& node, const NamedValues& values) {
  auto v = evaluate_expression(node, values);
  if (!v.ok() || !finite(*v) || v->im != 0.0 || v->re == 0.0) return std::nullopt;
  return v->re > 0.0 ? 1 : -1;
}

}  // namespace

MessageOr<BoundedValue> evaluate_with_bound(const ExpressionNode& node, const NamedValues& values) {
  switch (node.kind) {
    case NodeKind::Number:
    case NodeKind::Rational:
    case NodeKind::Symbol: {
      Complex v = TRY(evaluate_expression(node, values));
      // A leaf is taken as rounded to a relative kEps: 3 carries 3 kEps, and 0 carries none.
      return BoundedValue{v, modulus(v) * kEps};
    }
    case NodeKind::Complex: {
      Complex v{node.re, node.im};
      return BoundedValue{v, modulus(v) * kEps};
    }
    case NodeKind::Sum: {
      Complex acc{0.0, 0.0};
      double bounds = 0.0;
      double moduli = 0.0;
      for (const ExpressionNode& t : node.children) {
        BoundedValue b = TRY(evaluate_with_bound(t, values));
        acc.re += b.value.re;
        acc.im += b.value.im;
        bounds += b.bound;
        moduli += modulus(b.value);
      }
      // Rounding is charged on the sum of the moduli, not on the total, so that cancellation
      // shows. For 1000 + (-999) the value is 1, but the bound is 1999 + 1999 = 3998 kEps.
      return BoundedValue{acc, bounds + kEps * moduli};
    }
    case NodeKind::Product: {
      // The factors are kept because the bound of a zero factor needs the moduli of all the
      // others.
      std::vector<BoundedValue> factors;
      factors.reserve(node.children.size());
      for (const ExpressionNode& f : node.children) factors.push_back(TRY(evaluate_with_bound(f, values)));
      Complex acc{1.0, 0.0};
      for (const BoundedValue& f : factors) acc = complex_mul(acc, f.value);
      // Relative errors add under multiplication, starting from one kEps for the product itself. 2
      // * 3 gives 3 kEps relative, hence a bound of 18 kEps.
      double relative = kEps;
      double absolute = 0.0;
      for (size_t i = 0; i < factors.size(); ++i) {
        double m = modulus(factors[i].value);
        if (m > 0.0) {
          relative += factors[i].bound / m;
        } else {
          // A zero factor: its error times the size of the rest.
          double others = 1.0;
          for (size_t j = 0; j < factors.size(); ++j)
            if (j != i) others *= modulus(factors[j].value);
          absolute += others * factors[i].bound;
        }
      }
      return BoundedValue{acc, absolute + relative * modulus(acc)};
    }
    case NodeKind::Power: return bound_power(node, values);
    case NodeKind::Call: return bound_call(node, values);
  }
  return Message{"unknown expression node"};
}

bool within_error(const ExpressionNode& node, const NamedValues& values) {
  auto b = evaluate_with_bound(node, values);
  if (!b.ok() || !finite(b->value) || !std::isfinite(b->bound)) return false;
  // An exact zero with bound 0 passes, whereas a zero left by cancellation has a positive bound
  // and fails.
  return b->bound <= modulus(b->value) / 2.0;
}

std::optional<double> log10_magnitude(const ExpressionNode& node, const NamedValues& values) {
  auto v = evaluate_expression(node, values);
  if (!v.ok() || !finite(*v)) return std::nullopt;
  double m = modulus(*v);
  if (!(m > 0.0)) return std::nullopt;
  return zy::num::precise_log10(m);
}

std::optional<double> magnitude_decades(const ExpressionNode& node, const NamedValues& values) {
  switch (node.kind) {
    case NodeKind::Sum: {
      // The direct value is preferred; the dominant term serves only when the sum overflows, comes
      // to zero or cannot be evaluated.
      if (auto m = log10_magnitude(node, values)) return m;
      auto d = dominant_term(node, values);
      if (!d) return std::nullopt;
      return d->decades;
    }
    case NodeKind::Product: {
      // Adding logarithms avoids forming the product, so 10^200 * 10^300 gives 500. An empty
      // product gives 0, the log10 of 1.
      double total = 0.0;
      for (const ExpressionNode& f : node.children) {
        auto m = magnitude_decades(f, values);
        if (!m) return std::nullopt;
        total += *m;
      }
      return total;
    }
    case NodeKind::Power: {
      auto x = evaluate_expression(node.exponent(), values);
      if (!x.ok() || !std::isfinite(x->re) || x->im != 0.0) return std::nullopt;
      auto m = magnitude_decades(node.base(), values);
      if (!m) return std::nullopt;
      return x->re * *m;
    }
    case NodeKind::Call:
      if (node.function == FunctionCode::Exp) {
        if (node.children.empty()) return std::nullopt;
        auto x = evaluate_expression(node.children[0], values);
        if (!x.ok() || !std::isfinite(x->re) || x->im != 0.0) return std::nullopt;
        // log10(e^x) = x / ln 10, so e^2000 has magnitude 868.6 though it has no finite double.
        return x->re / kLn10;
      }
      return log10_magnitude(node, values);
    default: return log10_magnitude(node, values);
  }
}

bool well_determined(const ExpressionNode& node, const NamedValues& values) {
  switch (node.kind) {
    case NodeKind::Sum: {
      if (within_error(node, values)) return true;
      // A sum that overflows or drowns in its bound can still pass, but then one term must
      // dominate and each term must be well determined itself.
      if (!dominant_term(node, values)) return false;
      for (const ExpressionNode& t : node.children)
        if (!well_determined(t, values)) return false;
      return true;
    }
    case NodeKind::Product:
      for (const ExpressionNode& f : node.children)
        if (!well_determined(f, values)) return false;
      return true;
    case NodeKind::Power: {
      auto x = evaluate_with_bound(node.exponent(), values);
      if (!x.ok() || x->value.im != 0.0 || !std::isfinite(x->value.re) || !std::isfinite(x->bound)) return false;
      if (!well_determined(node.base(), values)) return false;
      // The exponent's bound times m is the possible shift of the result in decades. A base
      // without a magnitude, such as an exact 0, counts as 0 decades.
      double m = magnitude_decades(node.base(), values).value_or(0.0);
      // The exponent's error may move the result by half a decade at most.
      return first_max(0.5, 1e-9 * std::fabs(x->value.re * m)) >= x->bound * std::fabs(m);
    }
    case NodeKind::Call:
      if (node.function == FunctionCode::Exp) {
        if (node.children.empty()) return false;
        auto x = evaluate_with_bound(node.children[0], values);
        if (!x.ok() || x->value.im != 0.0 || !std::isfinite(x->value.re) || !std::isfinite(x->bound)) return false;
        // The same half-decade allowance as for powers: an argument bound up to about 1.15 passes,
        // and more once |x| exceeds roughly 1.15e9.
        return first_max(0.5, 1e-9 * std::fabs(x->value.re / kLn10)) >= x->bound / kLn10;
      }
      return within_error(node, values);
    default: return within_error(node, values);
  }
}

std::optional<int> sign_of(const ExpressionNode& node, const NamedValues& values) {
  switch (node.kind) {
    case NodeKind::Sum: {
      if (auto s = sign_of_real(node, values)) return s;
      auto d = dominant_term(node, values);
      if (!d) return std::nullopt;
      for (const ExpressionNode& t : node.children) {
        auto m = magnitude_decades(t, values);
        // Exact comparison works because the same computation is repeated on the same input, and
        // dominant_term has made sure that just one term holds the top magnitude.
        if (m && *m == d->decades) return sign_of(t, values);
      }
      return std::nullopt;
    }
    case NodeKind::Product: {
      int sign = 1;
      for (const ExpressionNode& f : node.children) {
        auto s = sign_of(f, values);
        if (!s) return std::nullopt;
        sign *= *s;
      }
      return sign;
    }
    case NodeKind::Power: {
      auto s = sign_of(node.base(), values);
      if (!s) return std::nullopt;
      // A positive base settles the sign before the exponent is evaluated.
      if (*s == 1) return 1;
      auto x = evaluate_expression(node.exponent(), values);
      if (!x.ok() || x->im != 0.0 || x->re != std::trunc(x->re)) return std::nullopt;
      // fmod keeps the sign of its first operand, so -3 leaves -1, not 1. Testing against 0
      // handles odd exponents of either sign.
      return std::fmod(x->re, 2.0) == 0.0 ? 1 : -1;
    }
    case NodeKind::Call:
      if (node.function == FunctionCode::Exp) {
        if (node.children.empty()) return std::nullopt;
        // The argument is not evaluated, so the sign is known even when a symbol in it has no
        // value.
        return 1;
      }
      return sign_of_real(node, values);
    default: return sign_of_real(node, values);
  }
}

bool uses_log1p(const ExpressionNode& node) {
  if (node.kind == NodeKind::Call && node.function == FunctionCode::Log1p) return true;
  for (const ExpressionNode& c : node.children)
    if (uses_log1p(c)) return true;
  return false;
}

std::optional<std::pair<double, double>> sum_terms_at(const std::vector<ExpressionNode>& nodes,
                                                      const NamedValues& values, const std::string& name,
                                                      double x) {
  // Works on a copy, so the caller's bindings stay as they are and an existing value for the name
  // is replaced only for this evaluation.
  NamedValues trial = values;
  trial[name] = x;
  double sum = 0.0;
  double bounds = 0.0;
  for (const ExpressionNode& n : nodes) {
    auto b = evaluate_with_bound(n, trial);
    if (!b.ok() || !std::isfinite(b->value.re) || b->value.im != 0.0) return std::nullopt;
    sum += b->value.re;
    bounds += b->bound;
  }
  return std::make_pair(sum, bounds);
}

}  // namespace zy::eng
