// The kinematics fixture package: two relations (one with a required situation, an
// excluded one and a default) and one procedure, for tests of the question reader.
#pragma once

#include "ask/testing/fixture_model.h"

namespace zy::ask::testing {

// Loaded once per process and kept alive to its end, so the shared index of this
// package is never confused with another package's.
inline const eng::Model& kinematics_model() {
  static const eng::Model model = load_fixture_model("kinematics.json");
  return model;
}

}  // namespace zy::ask::testing
