/*
 * Computes the double value of an expression by walking its tree recursively, in two walkers that
 * share formulas but treat bad values differently. Each entry point builds a walker around the
 * caller's lookup and starts eval, which handles constants, symbols, sums and products itself and
 * hands powers and functions to power and function; these call eval again for their parts. The
 * first failure travels up unchanged and ends the walk. Strict sends many results through checked,
 * which turns infinity and NaN into Undefined, while Lenient passes them on as values and names
 * division by zero separately.
 */
#include "sym/evaluate.h"

#include <climits>
#include <cmath>

#include "py/value.h"
#include "pymath/kernels.h"

namespace zy::sym {

namespace {

using pymath::cosh_f64;
using pymath::exp_f64;
using pymath::log_f64;
using pymath::pow_f64;
using pymath::sinh_f64;
using pymath::tanh_f64;

// Compares numerator and denominator separately, so it relies on the rational being in lowest
// terms. The is_rational test comes first because q() is read after it.
bool is_half(const Expr& x) {
  return x.is_rational() && mpz_cmp_ui(mpq_numref(x.q()), 1) == 0 && mpz_cmp_ui(mpq_denref(x.q()), 2) == 0;
}

// Infinity equals its own truncation and counts as whole; NaN equals nothing and does not.
bool whole(double w) { return w == std::trunc(w); }

// Strict walk; a failure of any part is returned at once, unchanged.
struct Strict {
  // Held by reference, so the lookup must outlive the walker. Both entry points use the walker
  // within a single expression.
  const SymbolLookup& lookup;
  using R = Evaluated<EvalError>;
  static R fail(EvalError e) { return R{e}; }
  static R ok(double d) { return R{d}; }
  static R checked(double d) { return std::isfinite(d) ? ok(d) : fail(EvalError::Undefined); }

  R eval(const Expr& e) const {
    switch (e.kind()) {
      case ExprKind::Rational: return checked(py::rational_to_double(e.rational_value()));
      case ExprKind::Pi: return ok(3.141592653589793);
      case ExprKind::E: return ok(2.718281828459045);
      case ExprKind::Symbol: {
        auto v = lookup(e.name());
        if (!v) return fail(EvalError::Undefined);
        // A lookup may itself supply infinity or NaN, which is refused here like any computed
        // value.
        return checked(*v);
      }
      case ExprKind::Add: {
        double sum = 0.0;
        for (const Expr& t : e.terms()) {
          R r = eval(t);
          if (!r.ok()) return r;
          sum += r.value();
        }
        // Only the total is tested. A part can already be infinite, as x**400 is at x = 10, and
        // then the sum is infinite or NaN and becomes Undefined.
        return checked(sum);
      }
      case ExprKind::Mul: {
        double prod = 1.0;
        for (const Expr& f : e.factors()) {
          R r = eval(f);
          if (!r.ok()) return r;
          prod *= r.value();
        }
        return checked(prod);
      }
      case ExprKind::Pow: return power(e);
      case ExprKind::Func: return function(e);
      case ExprKind::Zoo:
      case ExprKind::Nan: return fail(EvalError::Undefined);
    }
    return fail(EvalError::Undefined);
  }

  R power(const Expr& e) const {
    R base = eval(e.base());
    if (!base.ok()) return base;
    const double v = base.value();
    const Expr& x = e.exponent();
    // Exact integer exponents go first because they allow a negative base without the whole-number
    // test needed further down.
    if (x.is_integer()) {
      mpz_srcptr n = mpq_numref(x.q());
      // The range test must precede mpz_get_si, which does not report a value that fails to fit.
      if (mpz_cmp_si(n, INT32_MIN) < 0 || mpz_cmp_si(n, INT32_MAX) > 0) return fail(EvalError::Undefined);
      const long k = mpz_get_si(n);
      // std::pow would give infinity here, and the return below has no finiteness test to catch
      // it.
      if (v == 0.0 && k < 0) return fail(EvalError::Undefined);
      return ok(std::pow(v, static_cast<double>(k)));  // may overflow to infinity: returned as it is
    }
    // A square root gets its own branch so that std::sqrt, which rounds correctly, is used instead
    // of a general power.
    if (is_half(x)) {
      if (v < 0.0) return fail(EvalError::NoRealValue);
      return ok(std::sqrt(v));
    }
    R exponent = eval(x);
    if (!exponent.ok()) return exponent;
    const double w = exponent.value();
    // The test is on the computed exponent, so a symbol whose value is 3 is accepted over a
    // negative base. For -8 to the 1/3 the answer is NoRealValue, not the real root -2.
    if (v < 0.0 && !whole(w)) return fail(EvalError::NoRealValue);
    if (v == 0.0 && w < 0.0) return fail(EvalError::Undefined);
    return checked(pow_f64(v, w));
  }

  R function(const Expr& e) const {
    R arg = eval(e.argument());
    if (!arg.ok()) return arg;
    // The argument can be infinite after an overflowing integer power. Sine then yields NaN and
    // fails, but atan yields a finite value near 1.5708 and succeeds.
    const double t = arg.value();
    switch (e.func()) {
      case ExprFunc::Sin: return checked(std::sin(t));
      case ExprFunc::Cos: return checked(std::cos(t));
      case ExprFunc::Tan: return checked(std::tan(t));
      case ExprFunc::Sec: return checked(1.0 / std::cos(t));
      // At t = 0 the division gives infinity, which checked turns into Undefined, so no separate
      // zero test is needed; Cot works the same way.
      case ExprFunc::Csc: return checked(1.0 / std::sin(t));
      case ExprFunc::Cot: return checked(std::cos(t) / std::sin(t));
      case ExprFunc::Asin:
        if (std::fabs(t) > 1.0) return fail(EvalError::NoRealValue);
        return checked(std::asin(t));
      case ExprFunc::Acos:
        if (std::fabs(t) > 1.0) return fail(EvalError::NoRealValue);
        return checked(std::acos(t));
      case ExprFunc::Atan: return checked(std::atan(t));
      case ExprFunc::Sinh: return checked(sinh_f64(t));
      case ExprFunc::Cosh: return checked(cosh_f64(t));
      case ExprFunc::Tanh: return checked(tanh_f64(t));
      case ExprFunc::Exp: return checked(exp_f64(t));
      case ExprFunc::Log:
        // The two failures differ: log(-1) has no real value, while log(0) is Undefined.
        if (t < 0.0) return fail(EvalError::NoRealValue);
        if (t == 0.0) return fail(EvalError::Undefined);
        return checked(log_f64(t));
      case ExprFunc::Abs: return checked(std::fabs(t));
    }
    return fail(EvalError::Undefined);
  }
};

// Lenient walk: the same formulas, no final finiteness test.
struct Lenient {
  const SymbolLookup& lookup;
  using R = Evaluated<NumberError>;
  static R fail(NumberError e) { return R{e}; }
  static R ok(double d) { return R{d}; }

  R eval(const Expr& e) const {
    switch (e.kind()) {
      case ExprKind::Rational: return ok(py::rational_to_double(e.rational_value()));
      case ExprKind::Pi: return ok(3.141592653589793);
      case ExprKind::E: return ok(2.718281828459045);
      case ExprKind::Symbol: {
        auto v = lookup(e.name());
        if (!v) return fail(NumberError::Undefined);
        return ok(*v);
      }
      case ExprKind::Add:
      case ExprKind::Mul: {
        const bool add = e.is(ExprKind::Add);
        double acc = 0.0;
        // Starting from the first operand lets one loop serve sums and products, with no need for
        // a different neutral element for each.
        bool first = true;
        for (const Expr& t : e.args()) {
          R r = eval(t);
          if (!r.ok()) return r;
          acc = first ? r.value() : (add ? acc + r.value() : acc * r.value());
          first = false;
        }
        return ok(acc);
      }
      case ExprKind::Pow: return power(e);
      case ExprKind::Func: return function(e);
      case ExprKind::Zoo:
      case ExprKind::Nan: return fail(NumberError::Undefined);
    }
    return fail(NumberError::Undefined);
  }

  R power(const Expr& e) const {
    R base = eval(e.base());
    if (!base.ok()) return base;
    const double v = base.value();
    const Expr& x = e.exponent();
    if (x.is_integer()) {
      mpz_srcptr n = mpq_numref(x.q());
      long k;
      if (mpz_cmp_si(n, INT32_MIN) < 0) k = INT32_MIN;  // clamped, not refused
      else if (mpz_cmp_si(n, INT32_MAX) > 0) k = INT32_MAX;
      else k = mpz_get_si(n);
      // Tested before std::pow, which would return an infinity and lose the reason. Negative zero
      // also compares equal to 0.0 and is caught.
      if (v == 0.0 && k < 0) return fail(NumberError::DivisionByZero);
      return ok(std::pow(v, static_cast<double>(k)));
    }
    if (is_half(x)) {
      if (v < 0.0) return fail(NumberError::NoRealValue);
      return ok(std::sqrt(v));
    }
    R exponent = eval(x);
    if (!exponent.ok()) return exponent;
    const double w = exponent.value();
    if (v == 0.0 && w < 0.0) return fail(NumberError::DivisionByZero);
    // whole is false for NaN, so without the isfinite test a NaN exponent over a negative base
    // would be reported as NoRealValue instead of reaching pow_f64.
    if (v < 0.0 && std::isfinite(w) && !whole(w)) return fail(NumberError::NoRealValue);
    return ok(pow_f64(v, w));
  }

  R function(const Expr& e) const {
    R arg = eval(e.argument());
    if (!arg.ok()) return arg;
    const double t = arg.value();
    switch (e.func()) {
      case ExprFunc::Sin: return ok(std::sin(t));
      case ExprFunc::Cos: return ok(std::cos(t));
      case ExprFunc::Tan: return ok(std::tan(t));
      case ExprFunc::Sec: return ok(1.0 / std::cos(t));
      case ExprFunc::Csc: {
        const double s = std::sin(t);
        // Only an exact zero counts as a division by zero. At the double nearest pi the sine is
        // about 1.2e-16, so the result is a large finite number, about 8.2e15.
        if (s == 0.0) return fail(NumberError::DivisionByZero);
        return ok(1.0 / s);
      }
      case ExprFunc::Cot: {
        const double s = std::sin(t);
        if (s == 0.0) return fail(NumberError::DivisionByZero);
        return ok(std::cos(t) / s);
      }
      case ExprFunc::Asin:
        // An infinite argument fails here as well, while NaN compares false and passes through
        // asin as NaN.
        if (std::fabs(t) > 1.0) return fail(NumberError::NoRealValue);
        return ok(std::asin(t));
      case ExprFunc::Acos:
        if (std::fabs(t) > 1.0) return fail(NumberError::NoRealValue);
        return ok(std::acos(t));
      case ExprFunc::Atan: return ok(std::atan(t));
      case ExprFunc::Sinh: return ok(sinh_f64(t));
      case ExprFunc::Cosh: return ok(cosh_f64(t));
      case ExprFunc::Tanh: return ok(tanh_f64(t));
      case ExprFunc::Exp: return ok(exp_f64(t));
      case ExprFunc::Log:
        if (t < 0.0) return fail(NumberError::NoRealValue);
        // The limit at zero is a value in this walk, negative infinity, where the strict walk
        // fails.
        if (t == 0.0) return ok(-HUGE_VAL);
        return ok(log_f64(t));
      case ExprFunc::Abs: return ok(std::fabs(t));
    }
    return fail(NumberError::Undefined);
  }
};

}  // namespace

std::optional<double> no_symbols(const std::string&) { return std::nullopt; }

// The default lookup is a temporary that lives until the caller's full expression ends, so the
// reference inside the walker stays valid for the whole walk.
Evaluated<EvalError> expr_to_float(const Expr& e, const SymbolLookup& lookup) { return Strict{lookup}.eval(e); }

Evaluated<NumberError> expr_to_number(const Expr& e, const SymbolLookup& lookup) { return Lenient{lookup}.eval(e); }

}  // namespace zy::sym
