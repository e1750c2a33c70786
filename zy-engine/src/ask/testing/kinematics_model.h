// The kinematics fixture package: two relations (one with a required situation, an
// excluded one and a default) and one procedure, for tests of the question reader.
// Header-only: only test programs, which know where the sources are, include it.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/model.h"

namespace zy::ask::testing {

// Loaded once per process and kept alive to its end, so the shared index of this
// package is never confused with another package's.
inline const eng::Model& kinematics_model() {
  static const eng::Model model = [] {
    const std::string path = std::string(QUORLEN_SOURCE_DIR) + "/zy-engine/src/ask/testdata/kinematics.json";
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
