/*
 * Hands a capability's result and inputs to finish_check together with the comparison that yields
 * the residual. The angle checks pass their core function as it is. The intercept check wraps its
 * core to sort the errors, and the two Miller-Bravais checks share one core and differ only in a
 * flag. The capability row is not read.
 */
#include "procedures/crystal/index_checks.h"

#include <limits>
#include <utility>

#include "procedures/common/check.h"
#include "procedures/crystal/miller.h"
#include "procedures/crystal/planes_directions.h"

namespace ms {

using zy::eng::CapabilityOutcome;
using zy::eng::InputMap;
using namespace zy::py;

CapabilityOutcome check_angle_between_planes(const CapabilityRow&, PyResult result, const InputMap& inputs) {
  return finish_check(std::move(result), inputs, check_core_angle_between_planes);
}

CapabilityOutcome check_angle_between_directions(const CapabilityRow&, PyResult result, const InputMap& inputs) {
  return finish_check(std::move(result), inputs, check_core_angle_between_directions);
}

CapabilityOutcome check_angle_between_directions_cubic(const CapabilityRow&, PyResult result, const InputMap& inputs) {
  return finish_check(std::move(result), inputs, check_core_angle_between_directions_cubic);
}

CapabilityOutcome check_miller_indices_from_intercepts(const CapabilityRow&, PyResult result, const InputMap& inputs) {
  return finish_check(std::move(result), inputs, [](const PyValue& input_dict, const PyValue& returned) -> PyResult {
    // Three ways out: a computed residual and an Unsupported error are returned unchanged, while
    // any other error turns into an infinite residual, which no finite bound can accept.
    PyResult residual = check_core_miller_indices_from_intercepts(input_dict, returned);
    // Only the work limit is a check error; any other failure means the result did not
    // survive the test.
    if (!residual.ok() && residual.error().kind != PyErrorKind::Unsupported)
      return PyValue::from_double(std::numeric_limits<double>::infinity());
    return residual;
  });
}

CapabilityOutcome check_miller_bravais_direction(const CapabilityRow&, PyResult result, const InputMap& inputs) {
  return finish_check(std::move(result), inputs, [](const PyValue& input_dict, const PyValue& returned) {
    // True tells the shared core that the result is the four-index direction made from [U V W].
    return check_core_miller_bravais(input_dict, returned, PyValue::from_bool(true));
  });
}

CapabilityOutcome check_miller_bravais_to_three_index(const CapabilityRow&, PyResult result, const InputMap& inputs) {
  return finish_check(std::move(result), inputs, [](const PyValue& input_dict, const PyValue& returned) {
    // False selects the opposite conversion, from [u v t w] to three indices. Swapping the two
    // flags would test each result against the wrong conversion.
    return check_core_miller_bravais(input_dict, returned, PyValue::from_bool(false));
  });
}

}  // namespace ms
