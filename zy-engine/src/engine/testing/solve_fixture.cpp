#include "engine/testing/solve_fixture.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "lib/helpers.h"
#include "py/json_border.h"

namespace zy::eng::testing {

namespace {

thread_local InputMap last_inputs;

ModelData load_fixture() {
  std::ifstream in(std::string(QUORLEN_SOURCE_DIR) + "/zy-engine/src/engine/testdata/solve_package.json");
  std::stringstream text;
  text << in.rdbuf();
  MessageOr<ModelData> data = load_model_data(text.str());
  if (!data.ok()) throw std::runtime_error("fixture package: " + data.message());
  return std::move(data).value();
}

json::Value number_json(double x) { return py::value_to_json(py::PyValue::from_double(x)); }

double float_of(const InputMap& inputs, const char* name) {
  auto it = inputs.find(name);
  if (it == inputs.end()) throw std::runtime_error("missing input");
  return std::get<coerced::Float>(it->second).value;
}

}  // namespace

const Model& fixture_model() {
  static const Model model{load_fixture(), test_capability};
  return model;
}

const Model& fixture_model_without_capability() {
  static const Model model{load_fixture(), nullptr};
  return model;
}

const InputMap& last_capability_inputs() { return last_inputs; }

CapabilityOutcome test_capability(std::string_view key, const InputMap& inputs) {
  last_inputs = inputs;
  if (key == "bragg_angle") {
    if (!inputs.contains("d") || !inputs.contains("lam")) return CapabilityOutcome::failed();
    const double d = float_of(inputs, "d");
    const double lam = float_of(inputs, "lam");
    int64_t n = 1;
    if (auto it = inputs.find("n"); it != inputs.end()) n = std::get<coerced::Int>(it->second).value;
    if (!(d > 0 && lam > 0)) return CapabilityOutcome::rejected("the spacing and wavelength must be positive");
    const double s = double(n) * lam / (2.0 * d);
    if (!(s < 1.0)) return CapabilityOutcome::rejected("n lambda must be smaller than 2d (no reflection otherwise)");
    const double theta = std::asin(s) * (180.0 / 3.141592653589793);
    const double two_theta = 2.0 * theta;
    return CapabilityOutcome::computed({{"theta_deg", number_json(round_to_12_figures(theta))},
                                        {"two_theta_deg", number_json(round_to_12_figures(two_theta))}},
                                       0.0);
  }
  if (key == "probe") {
    std::string label;
    if (auto it = inputs.find("label"); it != inputs.end()) label = std::get<coerced::Text>(it->second).value;
    if (label == "reject") return CapabilityOutcome::rejected("label refused");
    if (label == "fail") return CapabilityOutcome::failed();
    const double residual = label == "residual" ? 1e-3 : 0.0;
    return CapabilityOutcome::computed({{"L_out", number_json(float_of(inputs, "L"))},
                                        {"note", json::Value::string("echo")}},
                                       residual);
  }
  if (key == "needs_two") return CapabilityOutcome::computed({{"y", json::Value::number(1)}}, 0.0);
  return CapabilityOutcome::failed();
}

}  // namespace zy::eng::testing
