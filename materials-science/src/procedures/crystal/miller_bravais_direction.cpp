#include "procedures/crystal/miller_bravais_direction.h"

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

PyResult miller_bravais_direction(PyValue U_in, PyValue V_in, PyValue W_in) {
  PyValue valid = TRY(validate_indices(lit("the direction indices"), {U_in, V_in, W_in}));
  auto [U, V, W] = TRY(unpack<3>(valid));
  // Three times (2U - V)/3, (2V - U)/3, -(u + v) and W: integers for every input.
  PyValue two_U = TRY(py_mul(lit(2), U));
  PyValue u = TRY(py_sub(two_U, V));
  PyValue two_V = TRY(py_mul(lit(2), V));
  PyValue v = TRY(py_sub(two_V, U));
  PyValue U_plus_V = TRY(py_add(U, V));
  PyValue t = TRY(py_neg(U_plus_V));
  PyValue w = TRY(py_mul(lit(3), W));
  PyValue reduced = TRY(reduce_indices(make_list({u, v, t, w})));
  auto [ur, vr, tr, wr] = TRY(unpack<4>(reduced));
  PyValue text = TRY(index_text("[", {ur, vr, tr, wr}, "]"));
  return make_dict({{lit("u"), ur}, {lit("v"), vr}, {lit("t"), tr}, {lit("w"), wr}, {lit("indices"), text}});
}

CapabilityOutcome check_miller_bravais_direction(const CapabilityRow&, PyResult result, const InputMap& inputs) {
  return finish_check(std::move(result), inputs, [](const PyValue& input_dict, const PyValue& returned) {
    return check_core_miller_bravais(input_dict, returned, PyValue::from_bool(true));
  });
}

}  // namespace ms
