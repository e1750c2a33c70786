#include "procedures/common/validate.h"

#include <cmath>
#include <cstdint>
#include <span>
#include <string>

#include "py/arith.h"
#include "py/compare.h"
#include "py/convert.h"
#include "py/repr.h"
#include "py/sequence.h"
#include "pymath/kernels.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

namespace {

PyResult rejection(const PyValue& description, const char* suffix) {
  return PyError::value(py_str(description) + suffix);
}

Result<bool> passes_positive(const PyValue& v) {
  if (v.is_float()) {
    // The general route below for a float: finite, then 0 < v, which counts a step.
    if (!std::isfinite(v.float_value())) return false;
    return py_lt(PyValue::from_double(0.0), v);
  }
  if (!(v.is_integer() || v.is_float())) return false;
  PyValue finite = TRY(call_math("isfinite", v));
  if (!py_truthy(finite)) return false;
  return py_lt(PyValue::from_int(0), v);
}

PyResult require_positive_items(const PyValue& names, std::span<const PyValue> items) {
  for (const PyValue& v : items)
    if (!TRY(passes_positive(v))) return rejection(names, " must be a positive number");
  return PyValue::none();
}

}  // namespace

PyResult require_positive(const PyValue& names, const PyValue& values) {
  // A list or tuple is read as it stands; any other value goes through the runtime's
  // iteration.
  return with_items(values, [&names](std::span<const PyValue> items) { return require_positive_items(names, items); });
}

PyResult require_positive(const PyValue& names, std::initializer_list<PyValue> values) {
  return require_positive_items(names, std::span<const PyValue>(values.begin(), values.size()));
}

PyResult require_finite(const PyValue& names, std::initializer_list<PyValue> values) {
  for (const PyValue& v : values)
    if (!py_truthy(TRY(call_math("isfinite", v)))) return rejection(names, " must be finite");
  return PyValue::none();
}

PyResult require_fraction(const PyValue& name, const PyValue& value, const PyValue& closed) {
  PyValue zero = PyValue::from_int(0);
  PyValue one = PyValue::from_int(1);
  bool inside = false;
  if (py_truthy(closed)) {
    inside = TRY(py_le(zero, value)) && TRY(py_le(value, one));
  } else {
    inside = TRY(py_lt(zero, value)) && TRY(py_lt(value, one));
  }
  PyValue finite = TRY(call_math("isfinite", value));
  if (!py_truthy(finite) || !inside) return rejection(name, " must lie between 0 and 1");
  return PyValue::none();
}

PyResult cos_degrees(const PyValue& x) {
  static constexpr double kRightAngles[] = {1.0, 0.0, -1.0, 0.0};
  // The quarter turn of k right angles, as int(x // 90) % 4 picks it (a floored remainder).
  const auto right_angle = [](int64_t k) { return PyValue::from_double(kRightAngles[k & 3]); };
  if (x.is_float() && std::fabs(x.float_value()) < 0x1p52) {
    // x % 90 is zero exactly when x is a whole multiple of 90 (the remainder's sign fix-up
    // adds 90 only to a remainder in (-90, 0), which cannot reach zero). Below 2^52 that is
    // when x / 90 is whole and gives x back: a whole quotient times 90 is then exact, and it
    // is x // 90 as well. A finite cosine argument is in domain.
    const double degrees = x.float_value();
    const double turns = degrees / 90.0;
    const auto whole_turns = static_cast<int64_t>(turns);  // |turns| < 2^46
    if (turns != static_cast<double>(whole_turns) || turns * 90.0 != degrees)
      return PyValue::from_double(std::cos(zy::pymath::radians_f64(degrees)));
    return right_angle(whole_turns);
  }
  if (x.is_small_int()) {
    // math.radians converts the int to the nearest double first, as the cast does.
    const int64_t n = x.int_value();
    if (n % 90 != 0) return PyValue::from_double(std::cos(zy::pymath::radians_f64(static_cast<double>(n))));
    return right_angle(n / 90);
  }
  PyValue ninety = PyValue::from_int(90);
  PyValue remainder = TRY(py_mod(x, ninety));
  if (values_equal(remainder, PyValue::from_int(0))) {
    PyValue turns = TRY(py_floordiv(x, ninety));
    PyValue quarter = TRY(py_int(turns));
    PyValue position = TRY(py_mod(quarter, PyValue::from_int(4)));
    int64_t k = TRY(as_i64(position));
    return PyValue::from_double(kRightAngles[k]);
  }
  return call_math("cos", TRY(call_math("radians", x)));
}

}  // namespace ms
