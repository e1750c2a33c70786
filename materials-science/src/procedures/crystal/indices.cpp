/*
 * Provides the integer and text handling behind crystal indices: gcds, reduction to lowest terms,
 * reading of plane intercepts, and the parity rules of the cubic lattices. Both reducing functions
 * take their divisor from one helper that expects integers, while index_values_gcd converts its
 * values first. Errors are passed up through TRY, except in parse_intercept, which rewords those
 * that come from unreadable text.
 */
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

// Compared with text that is already lower-cased and free of spaces, so an entry with a capital or
// a space would never match.
PyValue build_no_intercept_words() {
  return make_tuple({lit("inf"), lit("infinity"), lit("\u221e"), lit("+inf"), lit("-inf"), lit("parallel")});
}

PyResult no_intercept_words() { return module_constant<build_no_intercept_words>(); }

}  // namespace

// Starting from 0 works because gcd(0, n) = n: 4, -6, 0 gives 4, then 2, then 2. An empty or
// all-zero input yields 0.
PyResult index_values_gcd(std::span<const PyValue> values) {
  PyValue g = lit(0);
  for (const PyValue& x : values) {
    PyValue n = TRY(py_int(x));
    PyValue magnitude = TRY(py_abs(n));
    g = TRY(py_gcd(g, magnitude));
  }
  return g;
}

PyResult indices_gcd(const PyValue& values) {
  return with_items(values, [](std::span<const PyValue> items) { return index_values_gcd(items); });
}

namespace {

PyResult gcd_of_magnitudes(std::span<const PyValue> values) {
  PyValue g = lit(0);
  for (const PyValue& x : values) {
    PyValue magnitude = TRY(py_abs(x));
    g = TRY(py_gcd(g, magnitude));
  }
  return g;
}

}  // namespace

// Needs at least one non-zero value, since zeros alone make the divisor 0. Signs are kept: -2, 4,
// 6 becomes -1, 2, 3.
PyResult reduce_indices(const PyValue& values) {
  return with_items(values, [](std::span<const PyValue> items) -> PyResult {
    PyValue g = TRY(gcd_of_magnitudes(items));
    ValueVec reduced;
    reduced.reserve(items.size());
    for (const PyValue& x : items) reduced.push_back(TRY(py_floordiv(x, g)));
    return make_list(std::move(reduced));
  });
}

// Works in place, so an error partway leaves the earlier values already divided.
PyStatus reduce_index_values(std::span<PyValue> values) {
  PyValue g = TRY(gcd_of_magnitudes(values));
  for (PyValue& x : values) x = TRY(py_floordiv(x, g));
  return Ok{};
}

PyResult try_fraction(const PyValue& text) { return py_fraction(text); }

PyResult parse_intercept(const PyValue& value, const PyValue& name) {
  // str() of a str is that str.
  PyValue t = value.is_str() ? value : make_str(py_str(value));
  t = TRY(call_method(t, method::strip, {}));
  t = TRY(call_method(t, method::lower, {}));
  // Removes inner spaces too, so "1 / 2" reads as 1/2 and "- Inf" matches "-inf".
  const PyValue blank_and_empty[] = {lit(" "), lit("")};
  t = TRY(call_method(t, method::replace, blank_and_empty));
  PyValue words = TRY(no_intercept_words());
  // None stands for a plane parallel to the axis and has to be told apart from a number by the
  // caller.
  if (TRY(py_contains(words, t))) return PyValue::none();
  PyResult f = try_fraction(t);
  if (!f.ok()) {
    const PyErrorKind kind = f.error().kind;
    // Text that is no number and a fraction such as 1/0 get the same advice; other kinds of error
    // go up unchanged.
    if (kind != PyErrorKind::Value && kind != PyErrorKind::ZeroDivision) return std::move(f).error();
    std::string label = TRY(py_format(name, ""));
    return PyError::value(label + ": write a number, a fraction such as 1/2, or inf");
  }
  if (values_equal(*f, lit(0)))
    return PyError::value("an intercept of 0 means the plane passes through the origin: move the origin first");
  return f;
}

// SC accepts every triple, BCC needs an even h + k + l, and any other structure gets the FCC rule
// that all three have the same parity. Thus (1 1 0) passes for BCC with sum 2 but fails the last
// rule, as l is even while h and k are odd.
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
