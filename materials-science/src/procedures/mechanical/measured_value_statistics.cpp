#include "procedures/mechanical/measured_value_statistics.h"

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/sequence.h"
#include "pymath/math_module.h"

namespace ms {

using namespace zy::py;

// The average x̄ = Σx/n and the sample standard deviation s = √(Σ(x − x̄)²/(n − 1)) that a
// course quotes for the scatter of repeated measurements (n − 1: x̄ is taken from the same
// values). Each sum runs left to right over its finished list of terms.
PyResult measured_value_statistics(PyValue values) {
  if (TRY(py_lt(TRY(py_len(values)), lit(2)))) return PyError::value("give at least two values");
  ValueVec items = TRY(iterate(values));
  for (const PyValue& v : items) TRY(require_finite(lit("every value"), {v}));
  PyValue n = TRY(py_len(values));
  PyValue mean = TRY(py_truediv(TRY(py_sum_items(items)), n));
  ValueVec squares;
  squares.reserve(items.size());
  for (const PyValue& v : items) {
    PyValue d = TRY(py_sub(v, mean));
    squares.push_back(TRY(py_mul(d, d)));
  }
  PyValue variance = TRY(py_truediv(TRY(py_sum_items(squares)), TRY(py_sub(n, lit(1)))));
  PyValue s = TRY(call_math("sqrt", variance));
  return finish_result(outputs({{"mean", mean}, {"s", s}}));
}

}  // namespace ms
