/*
 * Converts a hexagonal direction from three indices to four and supplies the check of that
 * conversion. The four integers are computed at three times their usual scale, reduced in place
 * and then written as bracketed text. The check gives finish_check a callback that runs the
 * conversion again with the flag set to true.
 */
#include "procedures/crystal/miller_bravais_direction.h"

#include <array>
#include <utility>

#include "procedures/common/check.h"
#include "procedures/common/literals.h"
#include "procedures/crystal/indices.h"
#include "procedures/crystal/lattice.h"
#include "procedures/crystal/miller_bravais_check.h"
#include "procedures/crystal/miller_common.h"
#include "py/arith.h"
#include "py/compare.h"

namespace ms {

using zy::eng::CapabilityOutcome;
using zy::eng::InputMap;
using namespace zy::py;

// [1 2 1] gives 0, 3, -3, 3, which reduces to [0 1 -1 1].
PyResult miller_bravais_direction(PyValue U_in, PyValue V_in, PyValue W_in) {
  auto [U, V, W] = TRY(validated_indices<3>(lit("the direction indices"), {U_in, V_in, W_in}));
  // Three times (2U - V)/3, (2V - U)/3, -(u + v) and W: integers for every input.
  PyValue two_U = TRY(py_mul(lit(2), U));
  PyValue u = TRY(py_sub(two_U, V));
  PyValue two_V = TRY(py_mul(lit(2), V));
  PyValue v = TRY(py_sub(two_V, U));
  PyValue U_plus_V = TRY(py_add(U, V));
  PyValue t = TRY(py_neg(U_plus_V));
  PyValue w = TRY(py_mul(lit(3), W));
  // The four values are moved out here, so the code below must read r instead.
  std::array<PyValue, 4> r = {std::move(u), std::move(v), std::move(t), std::move(w)};
  TRY(reduce_index_values(r));
  PyValue text = TRY(index_text("[", {r[0], r[1], r[2], r[3]}, "]"));
  return outputs({{"u", r[0]}, {"v", r[1]}, {"t", r[2]}, {"w", r[3]}, {"indices", text}});
}

CapabilityOutcome check_miller_bravais_direction(const CapabilityRow&, PyResult result, const InputMap& inputs) {
  return finish_check(std::move(result), inputs, [](const PyValue& input_dict, const PyValue& returned) {
    return check_core_miller_bravais(input_dict, returned, PyValue::from_bool(true));
  });
}

}  // namespace ms
