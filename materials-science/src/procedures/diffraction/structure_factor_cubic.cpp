/*
 * Computes the structure factor of a cubic reflection with its square and verdict, and tests that
 * result by a second route. The forward path validates the indices and takes F from
 * cubic_structure_factor. The check starts again from the inputs and sums over the basis, so a
 * mistake in the first route is not repeated in the second. Both then derive the square as F * F
 * and the verdict as 0 < F, and the checker hands finish_check one number, the worst of three
 * deviations.
 */
#include "procedures/diffraction/structure_factor_cubic.h"

#include <limits>
#include <utility>

#include "procedures/common/check.h"
#include "procedures/common/literals.h"
#include "procedures/common/result.h"
#include "procedures/crystal/lattice.h"
#include "procedures/diffraction/reflections.h"
#include "py/arith.h"
#include "py/compare.h"
#include "py/convert.h"
#include "py/ordering.h"
#include "py/sequence.h"

namespace ms {

using namespace zy::py;
using zy::eng::CapabilityOutcome;
using zy::eng::InputMap;

namespace {

// The dictionary holds the inputs, not the indices that validated_indices returned, so each one is
// converted to an integer again here.
PyResult recomputed_from_basis(const PyValue& input_dict) {
  PyValue structure = TRY(py_getitem(input_dict, lit("structure")));
  PyValue h = TRY(py_int(TRY(py_getitem(input_dict, lit("h")))));
  PyValue k = TRY(py_int(TRY(py_getitem(input_dict, lit("k")))));
  PyValue l = TRY(py_int(TRY(py_getitem(input_dict, lit("l")))));
  return structure_factor_from_basis(structure, h, k, l);
}

// The magnitude absolutely (it is 0 for every extinct reflection), its square relative to
// the larger of 1 and F^2, and the verdict exactly.
PyResult compare_with_basis(const PyValue& returned, const PyValue& F) {
  PyValue F_returned = TRY(py_float(TRY(py_getitem(returned, lit("F_over_f")))));
  PyValue dev1 = TRY(py_abs(TRY(py_sub(F_returned, F))));
  PyValue F2_returned = TRY(py_float(TRY(py_getitem(returned, lit("F2_over_f2")))));
  PyValue F2 = TRY(py_mul(F, F));
  PyValue difference = TRY(py_abs(TRY(py_sub(F2_returned, F2))));
  PyValue F2_again = TRY(py_mul(F, F));
  PyValue scale_args[] = {lit(1.0), F2_again};
  // For F = 4 the scale is 16, so a returned square of 16.0016 deviates by 0.0001. For F = 0 the
  // scale is 1, which avoids a division by zero.
  PyValue scale = TRY(py_min_max(scale_args, true));
  PyValue dev2 = TRY(py_truediv(difference, scale));
  PyValue allowed = TRY(py_getitem(returned, lit("allowed")));
  PyValue occurs = PyValue::from_bool(TRY(py_lt(lit(0), F)));
  PyValue dev3 = lit(values_equal(allowed, occurs) ? 0.0 : 1.0);
  PyValue all[] = {dev1, dev2, dev3};
  return py_min_max(all, true);
}

}  // namespace

PyResult structure_factor_cubic(PyValue structure, PyValue h_in, PyValue k_in, PyValue l_in) {
  auto [h, k, l] = TRY(validated_indices<3>(lit("the Miller indices"), {h_in, k_in, l_in}));
  PyValue F = TRY(cubic_structure_factor(structure, h, k, l));
  PyValue F2 = TRY(py_mul(F, F));
  PyValue allowed = PyValue::from_bool(TRY(py_lt(lit(0), F)));
  return finish_result(outputs({{"F_over_f", F}, {"F2_over_f2", F2}, {"allowed", allowed}}));
}

CapabilityOutcome check_structure_factor_cubic(const CapabilityRow&, PyResult result, const InputMap& inputs) {
  return finish_check(std::move(result), inputs, [](const PyValue& input_dict, const PyValue& returned) {
    PyResult F = recomputed_from_basis(input_dict);
    if (!F.ok()) {
      // An unsupported operation is passed on as an error; another failure becomes an infinite
      // deviation, which no finite tolerance accepts.
      if (F.error().kind == PyErrorKind::Unsupported) return PyResult(std::move(F).error());
      return PyResult(PyValue::from_double(std::numeric_limits<double>::infinity()));
    }
    return compare_with_basis(returned, *F);
  });
}

}  // namespace ms
