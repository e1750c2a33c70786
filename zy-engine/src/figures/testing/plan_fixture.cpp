#include "figures/testing/plan_fixture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "pack/model_data.h"
#include "platform/json.h"
#include "py/error.h"

namespace zy::fig::testing {

namespace {

double number_of(const eng::InputMap& in, std::string_view name, double otherwise) {
  auto it = in.find(name);
  if (it == in.end()) return otherwise;
  if (auto* f = std::get_if<eng::coerced::Float>(&it->second)) return f->value;
  if (auto* i = std::get_if<eng::coerced::Int>(&it->second)) return static_cast<double>(i->value);
  return otherwise;
}

json::Value num(double x) {
  std::ostringstream s;
  s.precision(17);
  s << x;
  std::string t = s.str();
  if (t.find_first_of(".e") == std::string::npos) t += ".0";
  return json::Value::number_text(t);
}

eng::CapabilityOutcome run(std::string_view key, const eng::InputMap& in) {
  if (key == "wave") {
    double x = number_of(in, "x", 0), k = number_of(in, "k", 1);
    solved_values().push_back(x);
    auto mode = in.find("mode");
    double factor = 1;
    if (mode != in.end())
      if (auto* t = std::get_if<eng::coerced::Text>(&mode->second)) factor = t->value == "double" ? 2 : t->value == "triple" ? 3 : 1;
    double y = factor * k * x * x;
    return eng::CapabilityOutcome::computed({{"y", num(y)}, {"phase", json::Value::string(y > 4 ? "high" : "low")}}, 0.0);
  }
  if (key == "count") {
    double n = number_of(in, "n", 0);
    solved_values().push_back(n);
    return eng::CapabilityOutcome::computed({{"m", num(2 * n)}}, 0.0);
  }
  if (key == "flat") {
    solved_values().push_back(in.count("n") ? number_of(in, "n", 0) : number_of(in, "v", 0));
    return eng::CapabilityOutcome::computed({{"c", num(1)}}, 0.0);
  }
  if (key == "slow") {
    double steps = number_of(in, "steps", 0);
    for (double i = 0; i < steps; ++i)
      if (!py::work_tick().ok()) return eng::CapabilityOutcome::failed();
    return eng::CapabilityOutcome::computed({{"r", num(steps)}}, 0.0);
  }
  return eng::CapabilityOutcome::failed();
}

eng::Model load() {
  std::ifstream f(std::string(QUORLEN_SOURCE_DIR) + "/zy-engine/src/figures/testdata/plan_package.json");
  std::stringstream text;
  text << f.rdbuf();
  auto data = eng::load_model_data(text.str());
  if (!data) throw std::runtime_error(data.message());
  return eng::Model{std::move(*data), run};
}

}  // namespace

const eng::Model& plan_model() {
  static const eng::Model model = load();
  return model;
}

std::vector<double>& solved_values() {
  thread_local std::vector<double> values;
  return values;
}

}  // namespace zy::fig::testing
