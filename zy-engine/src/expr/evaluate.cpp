/*
 * Computes the value of an expression tree in complex arithmetic, keeping real inputs on real
 * routes wherever it can. evaluate_expression recurses over the node kinds and hands powers and
 * calls to evaluate_power and evaluate_call, which use the complex_ functions and lambert_w. The
 * first failure, such as a symbol without a value, ends the evaluation and is returned as a
 * message. Division by zero is no failure: it gives an infinity or NaN that callers have to test
 * for.
 */
#include "expr/evaluate.h"

#include <cmath>
#include <limits>

#include "py/error.h"
#include "pymath/kernels.h"

namespace zy::eng {

namespace {

using zy::pymath::cosh_f64;
using zy::pymath::exp_f64;
using zy::pymath::expm1_f64;
using zy::pymath::log_f64;
using zy::pymath::pow_f64;
using zy::pymath::sinh_f64;
using zy::pymath::tanh_f64;

constexpr double kHalfPi = 1.5707963267948966;
constexpr double kE = 2.718281828459045;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

bool is_whole(double c) { return c == std::trunc(c); }

Complex real(double x) { return Complex{x, 0.0}; }

// Branch-point series of W in q = +-sqrt(2(e x + 1)).
double branch_series(double q) {
  // q = 0 gives W = -1. A positive q follows the principal branch upwards from there and a
  // negative q the lower branch downwards, which is why lambert_w passes p or -p.
  return -1.0 + q - q * q / 3.0 + 0.1527777777777778 * q * q * q + -0.07962962962962963 * q * q * q * q;
}

MessageOr<Complex> evaluate_call(const ExpressionNode& node, const NamedValues& values) {
  if (node.children.empty()) return Message{"call without arguments"};
  const ExpressionNode& arg = node.children[0];
  if (node.function == FunctionCode::Log && arg.kind == NodeKind::Power) {
    // Logarithms of huge or tiny powers must not overflow on the way.
    Complex b = TRY(evaluate_expression(arg.base(), values));
    Complex x = TRY(evaluate_expression(arg.exponent(), values));
    // Uses log(b^x) = x * log(b): for 10^400 that gives 921.03, while the power itself does not
    // fit in a double.
    if (b.im == 0.0 && b.re > 0.0 && x.im == 0.0) return real(x.re * log_f64(b.re));
    return complex_log(complex_pow(b, x));
  }
  Complex z = TRY(evaluate_expression(arg, values));
  const double x = z.re, y = z.im;
  switch (node.function) {
    case FunctionCode::Sin: return complex_sin(z);
    case FunctionCode::Cos: return complex_cos(z);
    case FunctionCode::Tan: return complex_div(complex_sin(z), complex_cos(z));
    case FunctionCode::Asin: return complex_asin(z);
    case FunctionCode::Acos: return complex_acos(z);
    case FunctionCode::Atan:
      if (y != 0.0) return Message{"complex atan"};
      return real(std::atan(x));
    case FunctionCode::Exp: return complex_exp(z);
    case FunctionCode::Expm1:
      if (y != 0.0) {
        Complex e = complex_exp(z);
        return Complex{e.re - 1.0, e.im};
      }
      return real(expm1_f64(x));
    case FunctionCode::Log: return complex_log(z);
    case FunctionCode::Log1p:
      // Real log1p exists only above -1. Below it the complex logarithm takes over: x = -3 gives
      // log(-2) = 0.693 + 3.142i.
      if (x > -1.0 && y == 0.0) return real(std::log1p(x));
      return complex_log(Complex{1.0 + x, y});
    case FunctionCode::Abs: return real(std::hypot(x, y));
    case FunctionCode::Sinh: return real(sinh_f64(x));
    case FunctionCode::Cosh: return real(cosh_f64(x));
    case FunctionCode::Tanh: return real(tanh_f64(x));
    case FunctionCode::LambertW:
    case FunctionCode::LambertWLower: {
      // A tiny imaginary part is taken as rounding noise and dropped. The allowance is 1e-12,
      // scaled by |x| once that exceeds 1: for x = 5 it is 5e-12.
      if (std::fabs(y) > std::fmax(std::fabs(x), 1.0) * 1e-12) return Message{"LambertW of a complex number"};
      return real(TRY(lambert_w(x, node.function == FunctionCode::LambertWLower)));
    }
  }
  return Message{"unknown function"};
}

MessageOr<Complex> evaluate_power(const ExpressionNode& node, const NamedValues& values) {
  const ExpressionNode& e = node.exponent();
  // The test looks at the node, not at its value, because 1/3 has no exact double. An exponent
  // given as the number 0.333... takes the general route.
  if (e.kind == NodeKind::Rational && e.denominator == 3.0 && (e.numerator == 1.0 || e.numerator == -1.0)) {
    // A real cube root: the cube root of 8 is exactly 2.
    Complex b = TRY(evaluate_expression(node.base(), values));
    if (b.im == 0.0 && b.re >= 0.0) {
      double r = std::cbrt(b.re);
      return real(e.numerator == 1.0 ? r : 1.0 / r);
    }
    // A negative base gets the principal root, not the real one: -8 gives 1 + 1.732i, not -2.
    return complex_pow(b, real(e.numerator / 3.0));
  }
  Complex b = TRY(evaluate_expression(node.base(), values));
  Complex x = TRY(evaluate_expression(e, values));
  return complex_pow(b, x);
}

}  // namespace

Complex complex_mul(Complex a, Complex b) {
  // The general formula would turn an infinite real factor into NaN, because its imaginary part
  // multiplies infinity by 0.
  if (a.im == 0.0 && b.im == 0.0) return real(a.re * b.re);
  return Complex{a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re};
}

Complex complex_div(Complex a, Complex b) {
  // Dividing by the larger part first avoids squaring the parts of b, which could overflow. For 1
  // / (3 + 4i) the second case has r = 0.75 and d = 6.25, giving 0.12 - 0.16i.
  if (std::fabs(b.re) >= std::fabs(b.im)) {
    if (b.re == 0.0) return Complex{a.re / b.re, a.im / b.re};
    double r = b.im / b.re;
    double d = b.re + b.im * r;
    return Complex{(a.re + a.im * r) / d, (a.im - a.re * r) / d};
  }
  if (std::fabs(b.im) >= std::fabs(b.re)) {
    double r = b.re / b.im;
    double d = b.re * r + b.im;
    return Complex{(a.re * r + a.im) / d, (a.im * r - a.re) / d};
  }
  // Reached only when a part of b is NaN, as both comparisons above are then false.
  return Complex{kNaN, kNaN};
}

Complex complex_log(Complex z) {
  if (z.re > 0.0 && z.im == 0.0) return real(log_f64(z.re));
  return Complex{log_f64(std::hypot(z.re, z.im)), std::atan2(z.im, z.re)};
}

Complex complex_exp(Complex z) {
  // Keeps a real argument real; an infinite magnitude times sin(0) would otherwise give a NaN
  // imaginary part.
  if (z.im == 0.0) return real(exp_f64(z.re));
  double m = exp_f64(z.re);
  return Complex{m * std::cos(z.im), m * std::sin(z.im)};
}

Complex complex_sin(Complex z) {
  if (z.im == 0.0) return real(std::sin(z.re));
  return Complex{std::sin(z.re) * cosh_f64(z.im), std::cos(z.re) * sinh_f64(z.im)};
}

Complex complex_cos(Complex z) {
  if (z.im == 0.0) return real(std::cos(z.re));
  return Complex{std::cos(z.re) * cosh_f64(z.im), -std::sin(z.re) * sinh_f64(z.im)};
}

// Principal value e^(x * log b), with real routes tried first. For (-8)^(1/3), L = ln 8 and theta
// = pi, so m = 2 and phi = pi/3, which gives 1 + 1.732i.
Complex complex_pow(Complex base, Complex exponent) {
  const double a = base.re, b = base.im, c = exponent.re, d = exponent.im;
  if (b == 0.0 && d == 0.0) {
    // Whole exponents belong here even for a negative base, so that (-2)^3 is exactly real instead
    // of carrying a small imaginary part from sin(3 * pi).
    if (a > 0.0 || is_whole(c)) return real(pow_f64(a, c));
    if (a == 0.0) return real(c > 0.0 ? 0.0 : kInf);
  }
  // A zero base has to be settled before the logarithm below is taken.
  if (b == 0.0 && d != 0.0 && a == 0.0) return real(c > 0.0 ? 0.0 : kNaN);
  Complex lg = complex_log(base);
  const double L = lg.re, theta = lg.im;
  if (d == 0.0 && theta == 0.0) return real(exp_f64(c * L));
  double m = exp_f64(c * L - d * theta);
  double phi = L * d + c * theta;
  if (phi == 0.0) return real(m);
  return Complex{m * std::cos(phi), m * std::sin(phi)};
}

namespace {

// log(i z + sqrt(1 - z^2)), shared by asin and acos.
Complex asin_log(Complex z) {
  const double a = z.re, b = z.im;
  Complex w = b == 0.0 ? real(1.0 - a * a) : Complex{1.0 - (a * a - b * b), -2.0 * a * b};
  Complex s = complex_pow(w, real(0.5));
  // Adds i * z = -b + a * i to the root. For z = 2 the root is 1.732i, the sum 3.732i and its
  // logarithm 1.317 + 1.571i, so complex_asin returns 1.571 - 1.317i.
  return complex_log(Complex{s.re - b, s.im + a});
}

}  // namespace

Complex complex_asin(Complex z) {
  if (z.im == 0.0 && std::fabs(z.re) <= 1.0) return real(std::asin(z.re));
  Complex lg = asin_log(z);
  return Complex{lg.im, -lg.re};
}

Complex complex_acos(Complex z) {
  if (z.im == 0.0 && std::fabs(z.re) <= 1.0) return real(std::acos(z.re));
  Complex lg = asin_log(z);
  return Complex{kHalfPi - lg.im, lg.re};
}

// Solves w * e^w = x for real w: a starting guess chosen by region, Halley steps to refine it, and
// a residual check if the steps do not settle.
MessageOr<double> lambert_w(double x, bool lower) {
  if (std::isnan(x)) return Message{"LambertW of NaN"};
  // The second term keeps t accurate next to the branch point x = -1/e.
  double t = (kE * x + 1.0) + 1.4456468917292502e-16 * x;
  if (t < 0.0) {
    // A t this close below zero is put down to rounding at the branch point, where W is -1.
    if (t >= -1.7763568394002505e-15) return -1.0;
    return Message{"LambertW below -1/e has no real value"};
  }
  // Must come before the test for 0, whose answer 0 holds for the principal branch only.
  if (lower && x >= 0.0) return Message{"the lower branch of LambertW is real only for -1/e <= x < 0"};
  if (x == 0.0) return 0.0;
  if (x == kInf) return kInf;
  double p = std::sqrt(2.0 * t);
  double w;
  if (!lower) {
    // The first omitted term is of order p^5, at most about 1e-15 here, so no refinement is
    // needed. It also keeps the iteration away from w = -1, where it divides by w + 1.
    if (p < 0.001) return branch_series(p);
    if (p < 0.5) {
      w = branch_series(p);
    } else if (x < 3.0) {
      w = log_f64(1.0 + x);
    } else {
      double l1 = log_f64(x);
      double l2 = log_f64(l1);
      // Leading terms for large x: x = 100 gives 4.605 - 1.527 + 0.332 = 3.410, near the true
      // 3.386. Smaller x takes the other guess, because log(log(x)) breaks down at x = 1.
      w = l2 / l1 + (l1 - l2);
    }
  } else {
    if (p < 0.001) return branch_series(-p);
    if (p < 0.5) {
      w = branch_series(-p);
    } else {
      double l1 = log_f64(-x);
      double l2 = log_f64(-l1);
      w = l2 / l1 + (l1 - l2);
    }
  }
  for (int i = 0; i < 64; ++i) {
    double e = exp_f64(w);
    double f = w * e - x;
    // Halley's correction: the slope e^w * (w + 1) less f times the second derivative over twice
    // the slope.
    double denom = e * (w + 1.0) - (w + 2.0) * f / (2.0 * (w + 1.0));
    // Leaves with the current w, which the residual check after the loop then accepts or rejects.
    if (denom == 0.0 || !std::isfinite(denom)) break;
    double step = f / denom;
    w -= step;
    if (std::fabs(step) <= (std::fabs(w) + 1.0) * 8.881784197001252e-16) return w;
  }
  if (!std::isfinite(w) || std::fabs(w * exp_f64(w) - x) > std::fmax(std::fabs(x), 1e-300) * 1e-13)
    return Message{"LambertW did not converge"};
  return w;
}

MessageOr<Complex> evaluate_expression(const ExpressionNode& node, const NamedValues& values) {
  switch (node.kind) {
    case NodeKind::Number: return real(node.value);
    case NodeKind::Rational: return real(node.numerator / node.denominator);
    case NodeKind::Complex: return Complex{node.re, node.im};
    case NodeKind::Symbol: {
      auto it = values.find(node.name);
      if (it == values.end()) return Message{"no value for " + node.name};
      return real(it->second);
    }
    case NodeKind::Sum: {
      // An empty sum is 0 and an empty product 1.
      Complex acc{0.0, 0.0};
      for (const ExpressionNode& t : node.children) {
        Complex v = TRY(evaluate_expression(t, values));
        acc.re += v.re;
        acc.im += v.im;
      }
      return acc;
    }
    case NodeKind::Product: {
      Complex acc{1.0, 0.0};
      for (const ExpressionNode& f : node.children) acc = complex_mul(acc, TRY(evaluate_expression(f, values)));
      return acc;
    }
    case NodeKind::Power: return evaluate_power(node, values);
    case NodeKind::Call: return evaluate_call(node, values);
  }
  return Message{"unknown expression node"};
}

}  // namespace zy::eng
