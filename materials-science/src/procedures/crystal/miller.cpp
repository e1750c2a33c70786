/*
 * Derives the integer indices of a crystal plane from its axis intercepts, converts hexagonal
 * directions between three and four indices, and judges returned results. The plane path parses
 * the intercepts, takes exact reciprocals, clears their denominators and divides out the common
 * factor. Its check does not repeat that path but tests the plane equation on the returned triple,
 * while the check of the conversions runs the conversion again and compares the entries. Both
 * checks answer 0.0 for a match and infinity for a mismatch.
 */
#include "procedures/crystal/miller.h"

#include <array>
#include <limits>
#include <string>
#include <utility>

#include "procedures/crystal/indices.h"
#include "procedures/crystal/lattice.h"
#include "procedures/crystal/literals.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/convert.h"
#include "py/dictset.h"
#include "py/methods.h"
#include "py/sequence.h"
#include "pyfmt/pyfmt.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

namespace {

PyValue infinity() { return PyValue::from_double(std::numeric_limits<double>::infinity()); }

// The count is fixed at compile time so that callers can name the items with a structured binding;
// another length gives a value error.
template <size_t N>
Result<std::array<PyValue, N>> unpack(const PyValue& seq) {
  ValueVec items = TRY(iterate(seq));
  if (items.size() != N) return PyError::value("unpack");
  std::array<PyValue, N> out;
  for (size_t i = 0; i < N; ++i) out[i] = items[i];
  return out;
}

// open + the indices written as str() of ints, one blank apart + close: "(1 -1 0)".
PyResult index_text(const char* open, std::initializer_list<PyValue> indices, const char* close) {
  std::string text = open;
  bool first = true;
  for (const PyValue& index : indices) {
    if (!first) text += ' ';
    text += TRY(py_format(index, ""));
    first = false;
  }
  text += close;
  return make_str(std::move(text));
}

}  // namespace

// A parallel axis is carried as None. Intercepts 1/2, 1 and 2/3 have the reciprocals 2, 1 and 3/2,
// so m becomes 2 and the scaled triple is (4 2 3).
PyResult miller_indices_from_intercepts(PyValue x, PyValue y, PyValue z) {
  PyValue vx = TRY(parse_intercept(x, lit("x")));
  PyValue vy = TRY(parse_intercept(y, lit("y")));
  PyValue vz = TRY(parse_intercept(z, lit("z")));
  if (vx.is_none() && vy.is_none() && vz.is_none()) return PyError::value("at least one intercept must be finite");

  // A plane parallel to an axis meets it at infinity: reciprocal 0.
  ValueVec reciprocals;
  for (const PyValue* v : {&vx, &vy, &vz})
    reciprocals.push_back(v->is_none() ? TRY(py_fraction(lit(0))) : TRY(py_truediv(lit(1), *v)));

  // m grows into the least common multiple of the denominators, one at a time, as m·d / gcd(m, d).
  // It has to start at 1, the multiple of no denominators yet.
  PyValue m = lit(1);
  for (const PyValue& r : reciprocals) {
    PyValue d = TRY(py_denominator(r));
    PyValue md = TRY(py_mul(m, d));
    PyValue common = TRY(py_gcd(m, d));
    m = TRY(py_floordiv(md, common));
  }
  ValueVec unreduced;
  for (const PyValue& r : reciprocals) {
    // m is a multiple of each denominator, so r·m is whole and py_int cuts nothing off.
    PyValue whole = TRY(py_mul(r, m));
    unreduced.push_back(TRY(py_int(whole)));
  }
  const PyValue& nx = unreduced[0];
  const PyValue& ny = unreduced[1];
  const PyValue& nz = unreduced[2];

  // Clearing the denominators can leave a common factor: intercepts 1/3, 1/3 and inf give 3, 3, 0
  // with m = 1, and g = 3 brings them to (1 1 0).
  PyValue g = TRY(indices_gcd(make_tuple({nx, ny, nz})));
  PyValue h = TRY(py_floordiv(nx, g));
  PyValue k = TRY(py_floordiv(ny, g));
  PyValue l = TRY(py_floordiv(nz, g));
  PyValue text = TRY(index_text("(", {h, k, l}, ")"));
  return make_dict({{lit("h"), h}, {lit("k"), k}, {lit("l"), l}, {lit("indices"), text}});
}

PyResult check_core_miller_indices_from_intercepts(const PyValue& inputs, const PyValue& result) {
  PyValue X[3];
  const char* axes[] = {"x", "y", "z"};
  for (int i = 0; i < 3; ++i) {
    PyValue text = TRY(py_getitem(inputs, lit(axes[i])));
    X[i] = TRY(parse_intercept(text, lit(axes[i])));
  }
  PyValue hkl[3] = {TRY(py_getitem(result, lit("h"))), TRY(py_getitem(result, lit("k"))),
                    TRY(py_getitem(result, lit("l")))};
  // Whole floats such as 2.0 are accepted. The test has to come before py_int, which would cut 1.5
  // down to 1 and hide the fraction.
  for (const PyValue& v : hkl) {
    PyValue as_float = TRY(py_float(v));
    PyValue whole = TRY(call_method(as_float, "is_integer", {}));
    if (!py_truthy(whole)) return infinity();
  }

  PyValue H0 = TRY(py_int(hkl[0]));
  PyValue H1 = TRY(py_int(hkl[1]));
  PyValue H2 = TRY(py_int(hkl[2]));
  // A triple with a common factor describes the same plane but is not the answer.
  PyValue g = TRY(indices_gcd(make_tuple({H0, H1, H2})));
  if (!values_equal(g, lit(1))) return infinity();
  PyValue H[3] = {H0, H1, H2};

  // h·x + k·y + l·z takes one value at every intercept point of one plane.
  ValueVec prods;
  // An intercept point lies on one axis, so the plane equation shrinks to a single product there.
  // For (1 2 0) with intercepts 1 and 1/2, both products are 1.
  for (int i = 0; i < 3; ++i)
    if (!py_is(X[i], PyValue::none())) prods.push_back(TRY(py_mul(H[i], X[i])));
  for (int i = 0; i < 3; ++i)
    if (py_is(X[i], PyValue::none()) && !values_equal(H[i], lit(0))) return infinity();
  // Equal products collapse in the set. Without a finite intercept the set is empty, and the
  // return on a length other than 1 also keeps prods[0] from being read.
  PyValue distinct = TRY(py_set(make_list(prods)));
  if (!values_equal(TRY(py_len(distinct)), lit(1))) return infinity();
  // A negative constant would be the same plane seen from the other side: wrong signs.
  if (TRY(py_le(prods[0], lit(0)))) return infinity();

  PyValue expected = TRY(index_text("(", {H[0], H[1], H[2]}, ")"));
  PyValue get_args[] = {lit("indices")};
  // A dict without the text answers None, which differs from the expected string and so gives
  // infinity.
  PyValue given = TRY(call_method(result, "get", get_args));
  return PyValue::from_double(values_equal(given, expected) ? 0.0 : std::numeric_limits<double>::infinity());
}

// The index t is redundant and must fit u and v before it is used. [2 -1 -1 1] gives U = 2 + 1 =
// 3, V = -1 + 1 = 0 and W = 1.
PyResult miller_bravais_to_three_index(PyValue u_in, PyValue v_in, PyValue t_in, PyValue w_in) {
  PyValue valid = TRY(validate_indices(lit("the direction indices"), make_tuple({u_in, v_in, t_in, w_in})));
  auto [u, v, t, w] = TRY(unpack<4>(valid));
  PyValue u_plus_v = TRY(py_add(u, v));
  PyValue minus_u_plus_v = TRY(py_neg(u_plus_v));
  if (!values_equal(t, minus_u_plus_v)) return PyError::value("in [u v t w] the index t must equal -(u + v)");
  PyValue U = TRY(py_sub(u, t));
  PyValue V = TRY(py_sub(v, t));
  PyValue W = w;
  PyValue reduced = TRY(reduce_indices(make_list({U, V, W})));
  auto [Ur, Vr, Wr] = TRY(unpack<3>(reduced));
  PyValue text = TRY(index_text("[", {Ur, Vr, Wr}, "]"));
  return make_dict({{lit("U"), Ur}, {lit("V"), Vr}, {lit("W"), Wr}, {lit("indices"), text}});
}

// [2 1 1] gives 3, 0, -3, 3, which reduces to [1 0 -1 1].
PyResult miller_bravais_direction(PyValue U_in, PyValue V_in, PyValue W_in) {
  PyValue valid = TRY(validate_indices(lit("the direction indices"), make_tuple({U_in, V_in, W_in})));
  auto [U, V, W] = TRY(unpack<3>(valid));
  // Three times (2U - V)/3, (2V - U)/3, -(u + v) and W: integers for every input.
  PyValue two_U = TRY(py_mul(lit(2), U));
  PyValue u = TRY(py_sub(two_U, V));
  PyValue two_V = TRY(py_mul(lit(2), V));
  PyValue v = TRY(py_sub(two_V, U));
  PyValue U_plus_V = TRY(py_add(U, V));
  PyValue t = TRY(py_neg(U_plus_V));
  // W is tripled because the other three already carry the factor 3; leaving it out would turn the
  // direction.
  PyValue w = TRY(py_mul(lit(3), W));
  PyValue reduced = TRY(reduce_indices(make_list({u, v, t, w})));
  auto [ur, vr, tr, wr] = TRY(unpack<4>(reduced));
  PyValue text = TRY(index_text("[", {ur, vr, tr, wr}, "]"));
  return make_dict({{lit("u"), ur}, {lit("v"), vr}, {lit("t"), tr}, {lit("w"), wr}, {lit("indices"), text}});
}

PyResult check_core_miller_bravais(const PyValue& inputs, const PyValue& result, const PyValue& to_four) {
  // Inside the lambda, TRY returns from the lambda only, so a failed look-up or conversion arrives
  // in back and can be sorted by kind.
  auto rerun = [&]() -> PyResult {
    if (py_truthy(to_four))
      return miller_bravais_direction(TRY(py_getitem(inputs, lit("U"))), TRY(py_getitem(inputs, lit("V"))),
                                      TRY(py_getitem(inputs, lit("W"))));
    return miller_bravais_to_three_index(TRY(py_getitem(inputs, lit("u"))), TRY(py_getitem(inputs, lit("v"))),
                                         TRY(py_getitem(inputs, lit("t"))), TRY(py_getitem(inputs, lit("w"))));
  };
  PyResult back = rerun();
  if (!back.ok()) {
    // An unsupported computation decides nothing about the result, so it stays an error; other
    // failures count against the result.
    if (back.error().kind == PyErrorKind::Unsupported) return back.error();
    return infinity();
  }
  PyValue items = TRY(call_method(*back, "items", {}));
  // Only the recomputed keys are looked up, so additional entries in result do not change the
  // verdict.
  for (const PyValue& pair : items.list().items) {
    PyValue key_arg[] = {pair.tuple().items[0]};
    if (!values_equal(TRY(call_method(result, "get", key_arg)), pair.tuple().items[1])) return infinity();
  }
  return PyValue::from_double(0.0);
}

}  // namespace ms
