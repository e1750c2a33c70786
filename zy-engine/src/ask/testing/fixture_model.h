// Loads a fixture model of the reader's tests from zy-engine/src/ask/testdata.
// Header-only: only test programs, which know where the sources are, include it.
#pragma once

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/model.h"

namespace zy::ask::testing {

inline eng::Model load_fixture_model(const std::string& file) {
  const std::string path = std::string(QUORLEN_SOURCE_DIR) + "/zy-engine/src/ask/testdata/" + file;
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  auto data = eng::load_model_data(text.str());
  if (!data.ok()) throw std::runtime_error(path + ": " + data.message());
  return eng::Model{std::move(*data), {}};
}

}  // namespace zy::ask::testing
