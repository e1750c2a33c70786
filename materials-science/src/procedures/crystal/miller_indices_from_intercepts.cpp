#include "procedures/crystal/miller_indices_from_intercepts.h"

#include <limits>
#include <utility>

#include "procedures/common/check.h"
#include "procedures/common/literals.h"
#include "procedures/crystal/indices.h"
#include "procedures/crystal/miller_common.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/convert.h"
#include "py/dictset.h"
#include "py/methods.h"
#include "py/sequence.h"
#include "pymath/math_module.h"

namespace ms {

using zy::eng::CapabilityOutcome;
using zy::eng::InputMap;
using namespace zy::py;

PyResult miller_indices_from_intercepts(PyValue x, PyValue y, PyValue z) {
  PyValue vx = TRY(parse_intercept(x, lit("x")));
  PyValue vy = TRY(parse_intercept(y, lit("y")));
  PyValue vz = TRY(parse_intercept(z, lit("z")));
  if (vx.is_none() && vy.is_none() && vz.is_none()) return PyError::value("at least one intercept must be finite");

  // A plane parallel to an axis meets it at infinity: reciprocal 0.
  ValueVec reciprocals;
  for (const PyValue* v : {&vx, &vy, &vz})
    reciprocals.push_back(v->is_none() ? TRY(py_fraction(lit(0))) : TRY(py_truediv(lit(1), *v)));

  PyValue m = lit(1);
  for (const PyValue& r : reciprocals) {
    PyValue d = TRY(py_denominator(r));
    PyValue md = TRY(py_mul(m, d));
    PyValue common = TRY(py_gcd(m, d));
    m = TRY(py_floordiv(md, common));
  }
  ValueVec unreduced;
  for (const PyValue& r : reciprocals) {
    PyValue whole = TRY(py_mul(r, m));
    unreduced.push_back(TRY(py_int(whole)));
  }
  const PyValue& nx = unreduced[0];
  const PyValue& ny = unreduced[1];
  const PyValue& nz = unreduced[2];

  PyValue g = TRY(index_values_gcd(unreduced));
  PyValue h = TRY(py_floordiv(nx, g));
  PyValue k = TRY(py_floordiv(ny, g));
  PyValue l = TRY(py_floordiv(nz, g));
  // The check reads every index as a float: an index past a float's range, from an
  // intercept of hundreds of digits, cannot be checked.
  for (const PyValue* index : {&h, &k, &l}) {
    PyResult as_float = py_float(*index);
    if (!as_float.ok() && as_float.error().kind == PyErrorKind::Overflow)
      return PyError::value("the Miller indices would exceed about 1.8e308, past what this program can check");
    TRY(std::move(as_float));
  }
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
  for (const PyValue& v : hkl) {
    PyValue as_float = TRY(py_float(v));
    PyValue whole = TRY(call_method(as_float, method::is_integer, {}));
    if (!py_truthy(whole)) return infinity();
  }

  PyValue H0 = TRY(py_int(hkl[0]));
  PyValue H1 = TRY(py_int(hkl[1]));
  PyValue H2 = TRY(py_int(hkl[2]));
  // A triple with a common factor describes the same plane but is not the answer.
  PyValue H[3] = {H0, H1, H2};
  PyValue g = TRY(index_values_gcd(H));
  if (!values_equal(g, lit(1))) return infinity();

  // h·x + k·y + l·z takes one value at every intercept point of one plane.
  ValueVec prods;
  for (int i = 0; i < 3; ++i)
    if (!py_is(X[i], PyValue::none())) prods.push_back(TRY(py_mul(H[i], X[i])));
  for (int i = 0; i < 3; ++i)
    if (py_is(X[i], PyValue::none()) && !values_equal(H[i], lit(0))) return infinity();
  // len(set(prods)) == 1: the products are exact numbers, whose == is an equivalence, so
  // the set holds one element exactly when every product equals the first.
  if (prods.empty()) return infinity();
  for (const PyValue& p : prods)
    if (!values_equal(p, prods[0])) return infinity();
  // A negative constant would be the same plane seen from the other side: wrong signs.
  if (TRY(py_le(prods[0], lit(0)))) return infinity();

  PyValue expected = TRY(index_text("(", {H[0], H[1], H[2]}, ")"));
  PyValue get_args[] = {lit("indices")};
  PyValue given = TRY(call_method(result, method::get, get_args));
  return PyValue::from_double(values_equal(given, expected) ? 0.0 : std::numeric_limits<double>::infinity());
}

CapabilityOutcome check_miller_indices_from_intercepts(const CapabilityRow&, PyResult result, const InputMap& inputs) {
  return finish_check(std::move(result), inputs, [](const PyValue& input_dict, const PyValue& returned) -> PyResult {
    PyResult residual = check_core_miller_indices_from_intercepts(input_dict, returned);
    // Only the work limit is a check error; any other failure means the result did not
    // survive the test.
    if (!residual.ok() && residual.error().kind != PyErrorKind::Unsupported)
      return PyValue::from_double(std::numeric_limits<double>::infinity());
    return residual;
  });
}

}  // namespace ms
