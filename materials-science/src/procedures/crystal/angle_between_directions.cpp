#include "procedures/crystal/angle_between_directions.h"

#include <utility>

#include "procedures/common/check.h"
#include "procedures/common/literals.h"
#include "procedures/crystal/angle_common.h"
#include "procedures/crystal/lattice.h"

namespace ms {

using zy::eng::CapabilityOutcome;
using zy::eng::InputMap;
using namespace zy::py;

PyResult angle_between_directions(PyValue a, PyValue b, PyValue c, PyValue alpha, PyValue beta, PyValue gamma,
                                  PyValue u1, PyValue v1, PyValue w1, PyValue u2, PyValue v2, PyValue w2) {
  TRY(validate_cell(a, b, c, alpha, beta, gamma));
  PyValue d1 = TRY(validate_indices(lit("the first direction"), {u1, v1, w1}));
  PyValue d2 = TRY(validate_indices(lit("the second direction"), {u2, v2, w2}));
  // The metric is only read, so its entries are kept where they stand.
  MetricEntries G;
  TRY(cell_metric_entries(G, a, b, c, alpha, beta, gamma));
  PyValue angle = TRY(angle_from_metric(G, d1, d2));
  return angle_dict(angle);
}

PyResult check_core_angle_between_directions(const PyValue& inputs, const PyValue& result) {
  auto rerun = [&]() -> PyResult {
    ValueVec x =
        TRY(read_inputs(inputs, {"a", "b", "c", "alpha", "beta", "gamma", "u1", "v1", "w1", "u2", "v2", "w2"}));
    return angle_between_directions(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8], x[9], x[10], x[11]);
  };
  return largest_deviation(rerun(), result);
}

CapabilityOutcome check_angle_between_directions(const CapabilityRow&, PyResult result, const InputMap& inputs) {
  return finish_check(std::move(result), inputs, check_core_angle_between_directions);
}

}  // namespace ms
