// A second model, outside materials science: the ideal-gas law, Ohm's law and a pendulum's
// period, each a capability computed from its data alone, with its own words and terms.
#pragma once

#include "ask/testing/fixture_model.h"

namespace zy::ask::testing {

// Loaded once per process and kept alive to its end: the shared index knows a model by
// its address.
inline const eng::Model& three_laws_model() {
  static const eng::Model model = load_fixture_model("three_laws.json");
  return model;
}

}  // namespace zy::ask::testing
