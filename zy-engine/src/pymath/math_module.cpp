/*
 * Evaluates math functions on runtime values: one-argument functions through call_math, plus
 * isqrt, gcd, atan2 and hypot. A name known only when running is first resolved through an index
 * built at compile time. call_math then sends a float straight to float_function, answers rounding
 * of integers and fractions and logarithms of huge integers without a lossy conversion, and
 * converts what remains to a double. Several functions test their domain before computing, while
 * exp, expm1, sinh and cosh are judged afterwards by their result in guarded_float_result. The
 * tables are constants, so a lookup changes no shared state.
 */
#include "pymath/math_module.h"

#include <mpfr.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

#include "num/number_text.h"
#include "py/convert.h"
#include "pymath/kernels.h"
#include "pymath/math_internal.h"
#include "pymath/vector_norm.h"

namespace zy::py {

namespace {

using math_detail::Fn;
using math_detail::NamedFn;

// Must have static storage: the index below keeps pointers into this array, and they are constants
// only because its address is fixed.
constexpr std::array<NamedFn, 32> kFunctions = math_detail::function_table();

// The names grouped by length and first letter, so that a lookup compares one or two.
struct FunctionIndex {
  static constexpr size_t kBuckets = 64;
  // Unused slots stay null and mark the end of a bucket. The fullest buckets hold three of the
  // present names, so four slots leave one spare.
  std::array<std::array<const NamedFn*, 4>, kBuckets> slots{};
};

// Needs a non-empty name, as it reads name[0]. Different lengths and letters can still meet:
// "trunc" (40 + 116), "degrees" (56 + 100) and "lgamma" (48 + 108) all sum to 156 and land in
// bucket 28, so a lookup must compare the whole name.
constexpr size_t bucket_of(std::string_view name) {
  return (name.size() * 8 + static_cast<unsigned char>(name[0])) % FunctionIndex::kBuckets;
}

constexpr FunctionIndex make_function_index() {
  FunctionIndex index;
  for (const auto& f : kFunctions) {
    auto& bucket = index.slots[bucket_of(f.name)];
    size_t i = 0;
    while (bucket[i] != nullptr) ++i;  // a full bucket fails to compile
    bucket[i] = &f;
  }
  return index;
}

constexpr FunctionIndex kFunctionIndex = make_function_index();

// Buckets are filled from the front, so the first null slot proves that the name is absent. The
// empty name is turned away before bucket_of can read its first character.
const NamedFn* find_function(std::string_view name) {
  if (name.empty()) return nullptr;
  for (const NamedFn* f : kFunctionIndex.slots[bucket_of(name)]) {
    if (f == nullptr) return nullptr;
    if (same_bytes(f->name, name)) return f;
  }
  return nullptr;
}

bool is_rounding(Fn fn) { return fn == Fn::Floor || fn == Fn::Ceil || fn == Fn::Trunc; }
// These are the three names that named_log tells apart. Log1p is not among them, so a big integer
// given to it takes the ordinary conversion to a double.
bool is_log(Fn fn) { return fn == Fn::Log || fn == Fn::Log2 || fn == Fn::Log10; }

PyValue float_value(double d) { return PyValue::from_double(d); }

PyResult from_outcome(MathOutcome o) {
  switch (o.fault) {
    case MathFault::Domain: return math_domain_error();
    case MathFault::Overflow: return PyError::overflow();
    case MathFault::None: break;
  }
  return float_value(o.value);
}

// Logarithm of an integer too large for a double: log(m 2^c) = log(m) + c log(2), with m
// the magnitude scaled into [0.5, 1) and rounded once.
PyResult log_of_huge_int(std::string_view name, const mpz_class& z) {
  // A hugely negative integer also converts to an infinity and so arrives here; the sign has to be
  // tested before the logarithm is split.
  if (sgn(z) < 0) return math_domain_error();
  mpfr_t m;
  mpfr_init2(m, 53);
  mpfr_set_z(m, z.get_mpz_t(), MPFR_RNDN);
  long c = 0;
  const double mantissa = mpfr_get_d_2exp(&c, m, MPFR_RNDN);  // exact: m already has 53 bits
  mpfr_clear(m);
  double unit = 0.0;
  // The unit is the logarithm of 2 in the requested base, so c * unit restores the exponent taken
  // out of the mantissa. For log2 of 2^2000 the mantissa is 0.5 and c is 2001, giving -1 + 2001 =
  // 2000.
  if (name == "log2") unit = 1.0;
  else if (name == "log10") unit = 0.3010299956639812;
  else unit = pymath::log_f64(2.0);
  return float_value(named_log(name, mantissa) + static_cast<double>(c) * unit);
}

// NaN and the infinities have no integer value and must be stopped before float_to_int. For -2.5,
// floor gives -3, while ceil and trunc give -2.
PyResult round_float(Fn fn, double x) {
  if (std::isnan(x)) return PyError::value("cannot convert float NaN to integer");
  if (std::isinf(x)) return PyError::overflow();
  switch (fn) {
    case Fn::Floor: return float_to_int(std::floor(x));
    case Fn::Ceil: return float_to_int(std::ceil(x));
    default: return float_to_int(std::trunc(x));
  }
}

// Divides numerator by denominator in exact integer arithmetic, so a large fraction loses no
// digits to a double. For -7/2, floor gives -4, while ceil and trunc give -3.
PyResult round_fraction(Fn fn, const mpq_class& q) {
  mpz_class r;
  switch (fn) {
    case Fn::Floor: mpz_fdiv_q(r.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t()); break;
    case Fn::Ceil: mpz_cdiv_q(r.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t()); break;
    default: mpz_tdiv_q(r.get_mpz_t(), q.get_num_mpz_t(), q.get_den_mpz_t()); break;
  }
  return int_from_bigint(std::move(r));
}

PyResult float_function(Fn fn, double x) {
  // Recorded from the argument because an infinite result is an error only if the input was
  // finite: exp(710.0) overflows, but exp(inf) is simply inf.
  const bool finite = std::isfinite(x);
  switch (fn) {
    case Fn::Exp: return guarded_float_result(pymath::exp_f64(x), finite);
    case Fn::Expm1: return guarded_float_result(pymath::expm1_f64(x), finite);
    case Fn::Log:
      // NaN compares false here and goes on to the kernel, which returns NaN. Zero and negatives
      // are caught now because the kernel would answer -inf or NaN rather than report an error.
      if (x <= 0) return math_domain_error();
      return float_value(pymath::log_f64(x));
    case Fn::Log2:
      if (x <= 0) return math_domain_error();
      return float_value(pymath::log2_f64(x));
    case Fn::Log10:
      if (x <= 0) return math_domain_error();
      return float_value(num::precise_log10(x));
    case Fn::Log1p:
      if (x <= -1) return math_domain_error();
      return float_value(std::log1p(x));
    case Fn::Sqrt:
      if (x < 0) return math_domain_error();
      return float_value(std::sqrt(x));
    case Fn::Sin:
      // Only the infinities are refused, since sine has no limit there; NaN passes through as NaN.
      // Cos and Tan follow the same rule.
      if (std::isinf(x)) return math_domain_error();
      return float_value(std::sin(x));
    case Fn::Cos:
      if (std::isinf(x)) return math_domain_error();
      return float_value(std::cos(x));
    case Fn::Tan:
      if (std::isinf(x)) return math_domain_error();
      return float_value(std::tan(x));
    case Fn::Asin:
      if (std::isnan(x) || std::fabs(x) > 1) return math_domain_error();
      return float_value(std::asin(x));
    case Fn::Acos:
      if (std::isnan(x) || std::fabs(x) > 1) return math_domain_error();
      return float_value(std::acos(x));
    case Fn::Atan: return float_value(std::atan(x));
    case Fn::Sinh: return guarded_float_result(pymath::sinh_f64(x), finite);
    case Fn::Cosh: return guarded_float_result(pymath::cosh_f64(x), finite);
    case Fn::Tanh: return float_value(pymath::tanh_f64(x));
    case Fn::Asinh: return float_value(std::asinh(x));
    case Fn::Acosh:
      if (x < 1) return math_domain_error();
      return float_value(std::acosh(x));
    case Fn::Atanh:
      if (std::fabs(x) >= 1) return math_domain_error();
      return float_value(std::atanh(x));
    case Fn::Erf: return float_value(std::erf(x));
    case Fn::Erfc: return float_value(std::erfc(x));
    case Fn::Gamma: return from_outcome(gamma_f64(x));
    case Fn::Lgamma: return from_outcome(lgamma_f64(x));
    case Fn::Fabs: return float_value(std::fabs(x));
    case Fn::Radians: return float_value(pymath::radians_f64(x));
    case Fn::Degrees: return float_value(pymath::degrees_f64(x));
    case Fn::IsNan: return PyValue::from_bool(std::isnan(x));
    case Fn::IsInf: return PyValue::from_bool(std::isinf(x));
    case Fn::IsFinite: return PyValue::from_bool(std::isfinite(x));
    case Fn::Floor:
    case Fn::Ceil:
    case Fn::Trunc: return round_float(fn, x);
  }
  return math_domain_error();  // unreachable: every Fn is handled above
}

}  // namespace

PyError math_domain_error() { return PyError::value("math domain error"); }

// A NaN or infinite argument passes its result through untouched, so callers must report the
// finiteness of the original argument, not of the result.
PyResult guarded_float_result(double r, bool argument_finite) {
  if (argument_finite) {
    if (std::isnan(r)) return math_domain_error();
    if (std::isinf(r)) return PyError::overflow();
  }
  return PyValue::from_double(r);
}

// Makes no domain check, and any name other than "log10" or "log2" gets the natural logarithm, so
// callers must settle both beforehand.
double named_log(std::string_view name, double x) {
  if (name == "log10") return num::precise_log10(x);
  if (name == "log2") return pymath::log2_f64(x);
  return pymath::log_f64(x);
}

PyResult call_math_named(std::string_view name, const PyValue& argument) {
  const NamedFn* f = find_function(name);
  if (f == nullptr) return PyError::unsupported("math." + std::string(name));
  return call_math(MathFunction(*f), argument);
}

PyResult call_math(MathFunction function, const PyValue& argument) {
  const std::string_view name = function.entry().name;
  const Fn fn = function.entry().fn;
  // A float, the usual argument, goes straight to the function.
  if (argument.is_float()) return float_function(fn, argument.float_value());
  switch (argument.kind()) {
    case Kind::BigInt:
      if (is_rounding(fn)) return argument;
      // The infinite conversion serves as the test for "too large for a double". Big integers that
      // still fit leave the switch and are converted like other numbers.
      if (is_log(fn) && std::isinf(bigint_to_double_unchecked(argument.bigint())))
        return log_of_huge_int(name, argument.bigint());
      break;
    case Kind::Fraction:
      if (is_rounding(fn)) return round_fraction(fn, argument.fraction());
      break;
    case Kind::Int:
      if (is_rounding(fn)) return argument;
      break;
    default: break;
  }
  // Reached by ints, by fractions and big integers not answered above, and by every other kind;
  // to_float decides whether those can be used at all.
  const double x = TRY(to_float(argument));
  return float_function(fn, x);
}

namespace {

// The largest r with r * r <= n. The double square root is within one of it for every
// n below 2^63 (the rounding of n to a double moves the root by far less than one), and
// every r involved is at most 3037000500, whose square fits 64 bits.
uint64_t isqrt_u64(uint64_t n) {
  // The estimate may be one too high, so it is corrected both ways. For n = 3037000499^2 - 1 the
  // double root rounds to 3037000499, whose square exceeds n, and r drops to 3037000498.
  uint64_t r = static_cast<uint64_t>(std::sqrt(static_cast<double>(n)));
  while (r * r > n) --r;
  while ((r + 1) * (r + 1) <= n) ++r;
  return r;
}

}  // namespace

PyResult py_isqrt_general(const PyValue& value) {
  switch (value.kind()) {
    case Kind::Bool:
    case Kind::Int: {
      const int64_t n = value.small_int();
      // Must precede the cast to unsigned, which would turn -1 into 2^64 - 1 and yield a root
      // instead of an error.
      if (n < 0) return PyError::value("isqrt() argument must be nonnegative");
      return PyValue::from_int(static_cast<int64_t>(isqrt_u64(static_cast<uint64_t>(n))));
    }
    case Kind::BigInt: {
      if (sgn(value.bigint()) < 0) return PyError::value("isqrt() argument must be nonnegative");
      mpz_class r;
      mpz_sqrt(r.get_mpz_t(), value.bigint().get_mpz_t());
      return int_from_bigint(std::move(r));
    }
    default: return PyError::type("an integer is required");
  }
}

PyResult py_gcd_general(const PyValue& a, const PyValue& b) {
  if (a.is_small_integer() && b.is_small_integer()) {
    // Magnitudes as unsigned words, so that -2^63 has one; only a gcd of 2^63 (both
    // operands -2^63 or 0) is beyond the int range.
    const auto magnitude = [](int64_t x) { return x < 0 ? 0 - static_cast<uint64_t>(x) : static_cast<uint64_t>(x); };
    const uint64_t g = std::gcd(magnitude(a.small_int()), magnitude(b.small_int()));
    if (g <= static_cast<uint64_t>(INT64_MAX)) return PyValue::from_int(static_cast<int64_t>(g));
    mpz_class z;
    mpz_set_ui(z.get_mpz_t(), g);
    return int_from_bigint(std::move(z));
  }
  // Bools and ints were answered above, so this path serves pairs with at least one big integer
  // and rejects floats and other kinds.
  if (!a.is_integer() || !b.is_integer()) return PyError::type("an integer is required");
  mpz_class r;
  // Any temporaries made by to_bigint live until the end of this statement, so their raw pointers
  // must not be kept beyond it. The result is non-negative whatever the signs.
  mpz_gcd(r.get_mpz_t(), to_bigint(a).get_mpz_t(), to_bigint(b).get_mpz_t());
  return int_from_bigint(std::move(r));
}

PyResult py_atan2(const PyValue& y, const PyValue& x) {
  // y is converted first, so if both operands are unusable, the error reported is the one for y.
  const double fy = TRY(to_float(y));
  const double fx = TRY(to_float(x));
  return PyValue::from_double(std::atan2(fy, fx));
}

PyResult py_hypot(std::span<const PyValue> coordinates) {
  std::vector<double> magnitudes;
  magnitudes.reserve(coordinates.size());
  // The largest magnitude is gathered during conversion for vector_norm. NaN never wins the m >
  // max comparison, so it needs its own flag: for (NaN, -2) max is 2 and found_nan is true.
  double max = 0.0;
  bool found_nan = false;
  for (const PyValue& c : coordinates) {
    const double m = std::fabs(TRY(to_float(c)));
    found_nan |= std::isnan(m);
    if (m > max) max = m;
    magnitudes.push_back(m);
  }
  // With no coordinates the norm is 0.0, and vector_norm is never called with a zero count.
  if (magnitudes.empty()) return PyValue::from_double(0.0);
  return PyValue::from_double(pymath::vector_norm(magnitudes.data(), magnitudes.size(), max, found_nan));
}

}  // namespace zy::py
