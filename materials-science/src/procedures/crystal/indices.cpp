#include "procedures/crystal/indices.h"

#include <string>

#include "procedures/common/literals.h"
#include "procedures/common/module_constant.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/convert.h"
#include "py/methods.h"
#include "py/repr.h"
#include "pyfmt/pyfmt.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

namespace {

// A list is read in place; anything else through the runtime's iteration.
zy::py::Result<ValueVec> elements(const PyValue& values) {
  if (values.is_list()) return values.list().items;
  return iterate(values);
}

PyValue build_no_intercept_words() {
  return make_tuple({lit("inf"), lit("infinity"), lit("\u221e"), lit("+inf"), lit("-inf"), lit("parallel")});
}

PyResult no_intercept_words() { return module_constant<build_no_intercept_words>(); }

}  // namespace

PyResult indices_gcd(const PyValue& values) {
  PyValue g = lit(0);
  for (const PyValue& x : TRY(elements(values))) {
    PyValue n = TRY(py_int(x));
    PyValue magnitude = TRY(py_abs(n));
    g = TRY(py_gcd(g, magnitude));
  }
  return g;
}

PyResult reduce_indices(const PyValue& values) {
  PyValue g = lit(0);
  for (const PyValue& x : TRY(elements(values))) {
    PyValue magnitude = TRY(py_abs(x));
    g = TRY(py_gcd(g, magnitude));
  }
  ValueVec reduced;
  for (const PyValue& x : TRY(elements(values))) reduced.push_back(TRY(py_floordiv(x, g)));
  return make_list(std::move(reduced));
}

PyResult try_fraction(const PyValue& text) { return py_fraction(text); }

PyResult parse_intercept(const PyValue& value, const PyValue& name) {
  PyValue t = make_str(py_str(value));
  t = TRY(call_method(t, method::strip, {}));
  t = TRY(call_method(t, method::lower, {}));
  const PyValue blank_and_empty[] = {lit(" "), lit("")};
  t = TRY(call_method(t, method::replace, blank_and_empty));
  PyValue words = TRY(no_intercept_words());
  if (TRY(py_contains(words, t))) return PyValue::none();
  PyResult f = try_fraction(t);
  if (!f.ok()) {
    const PyErrorKind kind = f.error().kind;
    if (kind != PyErrorKind::Value && kind != PyErrorKind::ZeroDivision) return std::move(f).error();
    std::string label = TRY(py_format(name, ""));
    return PyError::value(label + ": write a number, a fraction such as 1/2, or inf");
  }
  if (values_equal(*f, lit(0)))
    return PyError::value("an intercept of 0 means the plane passes through the origin: move the origin first");
  return f;
}

PyResult is_reciprocal_lattice_vector(const PyValue& structure, const PyValue& h, const PyValue& k,
                                      const PyValue& l) {
  if (values_equal(structure, lit("SC"))) return PyValue::from_bool(true);
  if (values_equal(structure, lit("BCC"))) {
    PyValue sum = TRY(py_add(h, k));
    sum = TRY(py_add(sum, l));
    PyValue parity = TRY(py_mod(sum, lit(2)));
    return PyValue::from_bool(values_equal(parity, lit(0)));
  }
  PyValue hp = TRY(py_mod(h, lit(2)));
  PyValue kp = TRY(py_mod(k, lit(2)));
  if (!values_equal(hp, kp)) return PyValue::from_bool(false);
  PyValue lp = TRY(py_mod(l, lit(2)));
  return PyValue::from_bool(values_equal(kp, lp));
}

}  // namespace ms
