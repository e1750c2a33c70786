// The checks of the angle, Miller-index and Miller-Bravais capabilities: the common
// check protocol with each capability's own comparison.
#pragma once

#include "engine/model.h"
#include "lib/capability_row.h"
#include "py/value.h"

namespace ms {

// This check and the five below take the result by value and move it into finish_check, so a
// caller that still needs the result must keep its own copy. None of them reads row.
zy::eng::CapabilityOutcome check_angle_between_planes(const CapabilityRow& row, zy::py::PyResult result,
                                                      const zy::eng::InputMap& inputs);
zy::eng::CapabilityOutcome check_angle_between_directions(const CapabilityRow& row, zy::py::PyResult result,
                                                          const zy::eng::InputMap& inputs);
zy::eng::CapabilityOutcome check_angle_between_directions_cubic(const CapabilityRow& row, zy::py::PyResult result,
                                                                const zy::eng::InputMap& inputs);
// Differs from the angle checks in how it treats errors: if the comparison itself fails, the
// residual is infinite, unless the error is Unsupported, which stays an error.
zy::eng::CapabilityOutcome check_miller_indices_from_intercepts(const CapabilityRow& row, zy::py::PyResult result,
                                                                const zy::eng::InputMap& inputs);
// Shares its comparison with check_miller_bravais_to_three_index, so a change to that core affects
// both.
zy::eng::CapabilityOutcome check_miller_bravais_direction(const CapabilityRow& row, zy::py::PyResult result,
                                                          const zy::eng::InputMap& inputs);
zy::eng::CapabilityOutcome check_miller_bravais_to_three_index(const CapabilityRow& row, zy::py::PyResult result,
                                                               const zy::eng::InputMap& inputs);

}  // namespace ms
