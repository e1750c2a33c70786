// A second model, outside materials science: the ideal-gas law, Ohm's law and a pendulum's
// period, each a capability computed from its data alone, with its own words and terms.
// Header-only: only test programs, which know where the sources are, include it.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/model.h"

namespace zy::ask::testing {

// Loaded once per process and kept alive to its end: the shared index knows a model by
// its address.
inline const eng::Model& three_laws_model() {
  static const eng::Model model = [] {
    const std::string path = std::string(QUORLEN_SOURCE_DIR) + "/zy-engine/src/ask/testdata/three_laws.json";
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    auto data = eng::load_model_data(text.str());
    if (!data.ok()) throw std::runtime_error(path + ": " + data.message());
    return eng::Model{std::move(*data), {}};
  }();
  return model;
}

}  // namespace zy::ask::testing
