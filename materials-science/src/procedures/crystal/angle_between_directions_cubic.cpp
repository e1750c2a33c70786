#include "procedures/crystal/angle_between_directions_cubic.h"

#include <utility>

#include "procedures/common/check.h"
#include "procedures/common/literals.h"
#include "procedures/crystal/angle_common.h"
#include "procedures/crystal/lattice.h"

namespace ms {

using zy::eng::CapabilityOutcome;
using zy::eng::InputMap;
using namespace zy::py;

PyResult angle_between_directions_cubic(PyValue u1, PyValue v1, PyValue w1, PyValue u2, PyValue v2, PyValue w2) {
  PyValue d1 = TRY(validate_indices(lit("the first direction"), {u1, v1, w1}));
  PyValue d2 = TRY(validate_indices(lit("the second direction"), {u2, v2, w2}));
  // An int metric keeps every dot product exact, so parallel directions snap to 0 or 180.
  PyValue unit = make_list(
      {make_list({lit(1), lit(0), lit(0)}), make_list({lit(0), lit(1), lit(0)}), make_list({lit(0), lit(0), lit(1)})});
  PyValue angle = TRY(angle_from_metric(unit, d1, d2));
  return angle_dict(angle);
}

PyResult check_core_angle_between_directions_cubic(const PyValue& inputs, const PyValue& result) {
  auto rerun = [&]() -> PyResult {
    ValueVec x = TRY(read_inputs(inputs, {"u1", "v1", "w1", "u2", "v2", "w2"}));
    return angle_between_directions_cubic(x[0], x[1], x[2], x[3], x[4], x[5]);
  };
  return largest_deviation(rerun(), result);
}

CapabilityOutcome check_angle_between_directions_cubic(const CapabilityRow&, PyResult result, const InputMap& inputs) {
  return finish_check(std::move(result), inputs, check_core_angle_between_directions_cubic);
}

}  // namespace ms
