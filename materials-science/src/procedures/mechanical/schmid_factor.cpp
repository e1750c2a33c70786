#include "procedures/mechanical/schmid_factor.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/mechanical/slip.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/convert.h"
#include "py/ordering.h"
#include "py/sequence.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

namespace {

// The acute angle in degrees between the lines of a and b, whose cosine is c: the
// arccosine of |c| (clamped into [-1, 1]) while that keeps its digits, and from |a x b| and
// |a . b| near the lines' meeting, where the arccosine of a cosine near 1 keeps few digits
// of a small angle (and gives 1.2e-6 degrees for parallel vectors whose lengths round).
PyResult acute_angle_deg(const PyValue& c, const PyValue& a, const PyValue& b) {
  PyValue size = TRY(py_abs(c));
  if (TRY(py_lt(size, lit(0.995)))) {
    PyValue lower[] = {lit(1.0), size};
    PyValue clamped = TRY(py_min_max(lower, false));
    PyValue upper[] = {lit(-1.0), clamped};
    clamped = TRY(py_min_max(upper, true));
    return call_math("degrees", TRY(call_math("acos", clamped)));
  }
  PyValue x[3], y[3];
  for (int i = 0; i < 3; ++i) {
    x[i] = TRY(py_getitem(a, i));
    y[i] = TRY(py_getitem(b, i));
  }
  const auto term = [&](int i, int j) -> PyResult {
    PyValue p = TRY(py_mul(x[i], y[j]));
    PyValue q = TRY(py_mul(x[j], y[i]));
    return py_sub(p, q);
  };
  ValueVec across;
  across.push_back(TRY(term(1, 2)));
  across.push_back(TRY(term(2, 0)));
  across.push_back(TRY(term(0, 1)));
  PyValue sine_part = TRY(vector_length(make_list(std::move(across))));
  PyValue cosine_part = TRY(py_abs(TRY(dot_product(a, b))));
  return call_math("degrees", TRY(py_atan2(sine_part, cosine_part)));
}

// cos of the angle between a and b: a.b / (|a| |b|).
PyResult cosine(const PyValue& a, const PyValue& b) {
  PyValue dot = TRY(dot_product(a, b));
  PyValue lengths = TRY(py_mul(TRY(vector_length(a)), TRY(vector_length(b))));
  return py_truediv(dot, lengths);
}

}  // namespace

// m = |cos phi cos lambda|; factors below 1e-12 are rounding noise of a zero and become 0.0.
PyResult schmid_factor(PyValue load, PyValue plane, PyValue direction, PyValue sigma, PyValue tau_crss) {
  TRY(require_nonzero_3_vector("the loading direction", load));
  TRY(require_nonzero_3_vector("the slip-plane normal", plane));
  TRY(require_nonzero_3_vector("the slip direction", direction));
  PyValue plane_length = TRY(vector_length(plane));
  PyValue tolerance = TRY(py_mul(TRY(py_mul(lit(1e-9), plane_length)), TRY(vector_length(direction))));
  PyValue offplane = TRY(py_abs(TRY(dot_product(plane, direction))));
  if (TRY(py_lt(tolerance, offplane)))
    return PyError::value("the slip direction must lie in the slip plane (h u + k v + l w = 0)");
  PyValue cos_phi = TRY(cosine(load, plane));
  PyValue cos_lambda = TRY(cosine(load, direction));
  PyValue m = TRY(py_abs(TRY(py_mul(cos_phi, cos_lambda))));
  if (TRY(py_lt(m, lit(1e-12)))) m = lit(0.0);
  PyValue phi_deg = TRY(acute_angle_deg(cos_phi, load, plane));
  PyValue lambda_deg = TRY(acute_angle_deg(cos_lambda, load, direction));
  PyValue result = outputs({{"schmid_factor", m}, {"phi_deg", phi_deg}, {"lambda_deg", lambda_deg}});
  if (!sigma.is_none()) {
    TRY(require_finite(lit("the applied stress"), {sigma}));
    TRY(py_setitem(result, lit("tau_R_MPa"), TRY(py_truediv(TRY(py_mul(sigma, m)), lit(1e6)))));
  }
  if (!tau_crss.is_none()) {
    TRY(require_positive(lit("the critical resolved shear stress"), {tau_crss}));
    if (values_equal(m, lit(0)))
      return PyError::value("the Schmid factor is 0: this system never yields under this load");
    TRY(py_setitem(result, lit("yield_MPa"), TRY(py_truediv(TRY(py_truediv(tau_crss, m)), lit(1e6)))));
  }
  return finish_result(std::move(result));
}

}  // namespace ms
