#include "procedures/crystal/miller_bravais_to_three_index.h"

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
  PyValue valid = TRY(validate_indices(lit("the direction indices"), {u_in, v_in, t_in, w_in}));
  auto [u, v, t, w] = TRY(unpack<4>(valid));
  PyValue u_plus_v = TRY(py_add(u, v));
  PyValue minus_u_plus_v = TRY(py_neg(u_plus_v));
  if (!values_equal(t, minus_u_plus_v)) return PyError::value("in [u v t w] the index t must equal -(u + v)");
  PyValue U = TRY(py_sub(u, t));
  PyValue V = TRY(py_sub(v, t));
  PyValue W = w;
  PyValue reduced = TRY(reduce_indices(make_list({U, V, W})));
  auto [Ur, Vr, Wr] = TRY(unpack<3>(reduced));
  PyValue text = TRY(index_text("[", {Ur, Vr, Wr}, "]"));
  return make_dict({{lit("U"), Ur}, {lit("V"), Vr}, {lit("W"), Wr}, {lit("indices"), text}});
}

CapabilityOutcome check_miller_bravais_to_three_index(const CapabilityRow&, PyResult result, const InputMap& inputs) {
  return finish_check(std::move(result), inputs, [](const PyValue& input_dict, const PyValue& returned) {
    return check_core_miller_bravais(input_dict, returned, PyValue::from_bool(false));
  });
}

}  // namespace ms
