// The fixture package and a small capability function for tests of solve.
#pragma once

#include <string_view>

#include "engine/model.h"

namespace zy::eng::testing {

// The fixture package with the test capability function; loaded once per process.
const Model& fixture_model();
// The same package without a capability function.
const Model& fixture_model_without_capability();

// The inputs the test capability function last received on this thread.
const InputMap& last_capability_inputs();

// bragg_angle computed as the built-in body does; `probe` echoes L and obeys its label:
// "reject", "fail" and "residual" make it refuse, fail or miss its check.
CapabilityOutcome test_capability(std::string_view key, const InputMap& inputs);

}  // namespace zy::eng::testing
