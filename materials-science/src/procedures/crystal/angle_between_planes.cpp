#include "procedures/crystal/angle_between_planes.h"

#include <utility>

#include "procedures/common/check.h"
#include "procedures/common/literals.h"
#include "procedures/crystal/angle_common.h"
#include "procedures/crystal/lattice.h"

namespace ms {

using zy::eng::CapabilityOutcome;
using zy::eng::InputMap;
using namespace zy::py;

PyResult angle_between_planes(PyValue a, PyValue b, PyValue c, PyValue alpha, PyValue beta, PyValue gamma, PyValue h1,
                              PyValue k1, PyValue l1, PyValue h2, PyValue k2, PyValue l2) {
  TRY(validate_cell(a, b, c, alpha, beta, gamma));
  PyValue P1 = TRY(validate_indices(lit("the first plane"), {h1, k1, l1}));
  PyValue P2 = TRY(validate_indices(lit("the second plane"), {h2, k2, l2}));
  // The metrics are only read, so their entries are kept where they stand.
  MetricEntries G;
  TRY(cell_metric_entries(G, a, b, c, alpha, beta, gamma));
  // Plane normals are vectors of the reciprocal lattice.
  MetricEntries G_star;
  TRY(reciprocal_metric_entries(G_star, G));
  PyValue angle = TRY(angle_from_metric(G_star, P1, P2));
  return angle_dict(angle);
}

PyResult check_core_angle_between_planes(const PyValue& inputs, const PyValue& result) {
  auto rerun = [&]() -> PyResult {
    ValueVec x =
        TRY(read_inputs(inputs, {"a", "b", "c", "alpha", "beta", "gamma", "h1", "k1", "l1", "h2", "k2", "l2"}));
    return angle_between_planes(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8], x[9], x[10], x[11]);
  };
  return largest_deviation(rerun(), result);
}

CapabilityOutcome check_angle_between_planes(const CapabilityRow&, PyResult result, const InputMap& inputs) {
  return finish_check(std::move(result), inputs, check_core_angle_between_planes);
}

}  // namespace ms
