/*
 * Converts a hexagonal direction from four indices to three and supplies the check of that
 * conversion. The redundant index t is verified first, then subtracted from u and v, and the
 * triple is reduced in place. The check gives finish_check a callback that runs the conversion
 * again with the flag set to false.
 */
#include "procedures/crystal/miller_bravais_to_three_index.h"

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

PyResult miller_bravais_to_three_index(PyValue u_in, PyValue v_in, PyValue t_in, PyValue w_in) {
  auto [u, v, t, w] = TRY(validated_indices<4>(lit("the direction indices"), {u_in, v_in, t_in, w_in}));
  PyValue u_plus_v = TRY(py_add(u, v));
  PyValue minus_u_plus_v = TRY(py_neg(u_plus_v));
  if (!values_equal(t, minus_u_plus_v)) return PyError::value("in [u v t w] the index t must equal -(u + v)");
  PyValue U = TRY(py_sub(u, t));
  PyValue V = TRY(py_sub(v, t));
  // [2 0 -2 0] gives 4, 2, 0, which reduces to [2 1 0]. U and V are moved out and must not be read
  // below.
  std::array<PyValue, 3> r = {std::move(U), std::move(V), w};
  TRY(reduce_index_values(r));
  PyValue text = TRY(index_text("[", {r[0], r[1], r[2]}, "]"));
  return outputs({{"U", r[0]}, {"V", r[1]}, {"W", r[2]}, {"indices", text}});
}

CapabilityOutcome check_miller_bravais_to_three_index(const CapabilityRow&, PyResult result, const InputMap& inputs) {
  return finish_check(std::move(result), inputs, [](const PyValue& input_dict, const PyValue& returned) {
    return check_core_miller_bravais(input_dict, returned, PyValue::from_bool(false));
  });
}

}  // namespace ms
