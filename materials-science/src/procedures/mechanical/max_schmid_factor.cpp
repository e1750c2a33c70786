/*
 * Ranks the slip systems of a structure by how strongly a load along one direction shears them. It
 * collects one factor per system, takes the largest, counts the systems that tie with it, and
 * divides an optional critical shear stress by it.
 */
#include "procedures/mechanical/max_schmid_factor.h"

#include <utility>

#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/common/validate.h"
#include "procedures/mechanical/slip.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/convert.h"
#include "py/ordering.h"
#include "py/sequence.h"

namespace ms {

using namespace zy::py;

// f = |(l.n)(l.d)| / (|l|^2 |n| |d|) over the twelve systems of the family; systems within
// a relative 1e-9 of the largest factor count as active.
PyResult max_schmid_factor(PyValue structure, PyValue load, PyValue tau_crss) {
  // A zero load would make the denominator zero. This check also comes before the structure
  // lookup, so a bad load is the refusal reported when both are wrong.
  TRY(require_nonzero_3_vector("the loading direction", load));
  PyValue systems = TRY(slip_systems(structure));
  ValueVec factors;
  for (const PyValue& system : systems.list().items) {
    auto [n, d] = TRY(unpack<2>(system));
    PyValue along_n = TRY(dot_product(load, n));
    PyValue along_d = TRY(dot_product(load, d));
    PyValue numerator = TRY(py_abs(TRY(py_mul(along_n, along_d))));
    PyValue load_squared = TRY(py_pow(TRY(vector_length(load)), lit(2)));
    PyValue denominator = TRY(py_mul(TRY(py_mul(load_squared, TRY(vector_length(n)))), TRY(vector_length(d))));
    // For l = (0,0,1), n = (1,1,1) and d = (1,0,-1) this is 1 / (1 * sqrt 3 * sqrt 2) = 0.408.
    factors.push_back(TRY(py_truediv(numerator, denominator)));
  }
  PyValue factor_list = make_list(std::move(factors));
  PyValue over[] = {factor_list};
  PyValue m = TRY(py_min_max(over, true));
  ValueVec ones;
  for (const PyValue& f : factor_list.list().items) {
    // Equivalent systems can differ in the last bits after rounding, so an exact comparison with m
    // could miss some.
    PyValue threshold = TRY(py_mul(m, TRY(py_sub(lit(1), lit(1e-9)))));
    if (TRY(py_le(threshold, f))) ones.push_back(lit(1));
  }
  PyValue active_systems = TRY(py_sum_items(ones));
  PyValue result =
      outputs({{"max_schmid_factor", m}, {"active_systems", active_systems}, {"systems", TRY(py_len(factor_list))}});
  if (!tau_crss.is_none()) {
    TRY(require_positive(lit("the critical resolved shear stress"), {tau_crss}));
    TRY(py_setitem(result, lit("yield_MPa"), TRY(py_truediv(TRY(py_truediv(tau_crss, m)), lit(1e6)))));
  }
  return finish_result(std::move(result));
}

}  // namespace ms
