/*
 * Divides an alloy between two phases by the lever rule, refusing unusable compositions before any
 * arithmetic and adding the phase masses only when a mass is given.
 */
#include "procedures/phase/lever_rule.h"

#include <utility>

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/phase/compositions.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/sequence.h"

namespace ms {

using namespace zy::py;

// W1 = (C2 - C0)/(C2 - C1), W2 = (C0 - C1)/(C2 - C1); with a mass, m1 = W1 m, m2 = W2 m.
PyResult lever_rule(PyValue C0, PyValue C1, PyValue C2, PyValue mass) {
  // This must come first: with C0 = C1 = C2 the inclusive check below would pass and the span
  // would be zero.
  if (values_equal(C1, C2)) return PyError::value("the two phase compositions must differ");
  TRY(require_between_compositions(lit("the overall composition C0"), C0, C1, C2, PyValue::from_bool(false)));
  TRY(require_finite(lit("the compositions"), {C0, C1, C2}));
  for (const auto& [symbol, value] : {std::pair{"C0", &C0}, std::pair{"C1", &C1}, std::pair{"C2", &C2}})
    TRY(require_percent_composition(symbol, *value));
  // The ends may be swapped, because numerator and span change sign together: C0 = 35, C1 = 42.5,
  // C2 = 31.5 gives W1 = -3.5/-11, about 0.318.
  PyValue upper = TRY(py_sub(C2, C0));
  PyValue span = TRY(py_sub(C2, C1));
  PyValue W1 = TRY(py_truediv(upper, span));
  PyValue lower = TRY(py_sub(C0, C1));
  span = TRY(py_sub(C2, C1));
  PyValue W2 = TRY(py_truediv(lower, span));
  PyValue result = outputs({{"W1", W1}, {"W2", W2}});
  if (!py_is(mass, PyValue::none())) {
    TRY(require_positive(lit("the mass"), {mass}));
    TRY(py_setitem(result, lit("m1"), TRY(py_mul(W1, mass))));
    TRY(py_setitem(result, lit("m2"), TRY(py_mul(W2, mass))));
  }
  return finish_result(std::move(result));
}

}  // namespace ms
