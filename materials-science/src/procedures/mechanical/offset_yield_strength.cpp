#include "procedures/mechanical/offset_yield_strength.h"

#include <utility>

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/sequence.h"

namespace ms {

using namespace zy::py;

// The first segment of the measured polyline that runs from above the offset line
// sigma = E (epsilon - offset) to on or below it; the yield point is interpolated on the
// polyline, not read off the offset line.
PyResult offset_yield_strength(PyValue strain, PyValue stress, PyValue E, PyValue offset) {
  PyValue n = TRY(py_len(strain));
  if (!values_equal(n, TRY(py_len(stress))) || TRY(py_lt(n, lit(3))))
    return PyError::value("strain and stress must be lists of the same length (at least 3 points)");
  // The sequences the inputs can be (lists, or a str) are read once and walked by index:
  // zip's tuples, and the slice strain[1:], would be made only to be taken apart again.
  const ValueVec eps = TRY(iterate(strain));
  const ValueVec sig = TRY(iterate(stress));
  for (size_t i = 0; i + 1 < eps.size(); ++i) {
    if (TRY(py_le(eps[i + 1], eps[i]))) return PyError::value("strains must increase strictly");
  }
  TRY(require_positive(lit("Young's modulus"), {E}));
  if (!(TRY(py_lt(lit(0), offset)) && TRY(py_lt(offset, lit(0.05)))))
    return PyError::value("the offset must lie between 0 and 0.05");
  PyValue E_MPa = TRY(py_truediv(E, lit(1e6)));
  ValueVec heights;
  heights.reserve(eps.size());
  for (size_t i = 0; i < eps.size() && i < sig.size(); ++i) {
    PyValue shifted = TRY(py_sub(eps[i], offset));
    heights.push_back(TRY(py_sub(sig[i], TRY(py_mul(E_MPa, shifted)))));
  }
  if (TRY(py_le(heights[0], lit(0)))) return PyError::value("the curve must start above the offset line");
  for (size_t i = 0; i + 1 < heights.size(); ++i) {
    if (!(TRY(py_lt(lit(0), heights[i])) && TRY(py_le(heights[i + 1], lit(0))))) continue;
    PyValue t = TRY(py_truediv(heights[i], TRY(py_sub(heights[i], heights[i + 1]))));
    PyValue yield_strain;
    PyValue yield_MPa;
    if (TRY(py_le(t, lit(0.5)))) {
      yield_strain = TRY(py_add(eps[i], TRY(py_mul(t, TRY(py_sub(eps[i + 1], eps[i]))))));
      yield_MPa = TRY(py_add(sig[i], TRY(py_mul(t, TRY(py_sub(sig[i + 1], sig[i]))))));
    } else {
      // Nearer the far end, from the far end: across a segment far steeper than the offset
      // line, sig[i] + t (sig[i+1] - sig[i]) would cancel to nothing.
      PyValue u = TRY(py_truediv(TRY(py_neg(heights[i + 1])), TRY(py_sub(heights[i], heights[i + 1]))));
      yield_strain = TRY(py_sub(eps[i + 1], TRY(py_mul(u, TRY(py_sub(eps[i + 1], eps[i]))))));
      yield_MPa = TRY(py_sub(sig[i + 1], TRY(py_mul(u, TRY(py_sub(sig[i + 1], sig[i]))))));
    }
    return finish_result(outputs({{"yield_MPa", yield_MPa}, {"yield_strain", yield_strain}}));
  }
  return PyError::value("the curve never crosses the offset line: the data end before yielding");
}

}  // namespace ms
