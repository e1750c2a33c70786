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
  auto text_of = [&](std::string_view name) {
    auto it = in.find(name);
    if (it == in.end()) return std::string();
    auto* t = std::get_if<eng::coerced::Text>(&it->second);
    return t ? t->value : std::string();
  };
  if (key == "gate") {
    std::string s = text_of("s");
    solved_texts().push_back(s);
    double count = 0;
    for (size_t at = s.find('='); at != std::string::npos; at = s.find('=', at + 1)) {
      size_t v = s.find_first_not_of(' ', at + 1);
      count += v < s.size() && (s[v] == '1' || s[v] == 't' || s[v] == 'T');
    }
    return eng::CapabilityOutcome::computed({{"out", num(count)}}, 0.0);
  }
  if (key == "logic") {
    std::string f = text_of("f");
    solved_texts().push_back(f);
    // Left to right over "and", "or" and "not"; anything else that is not a constant is false.
    std::istringstream words(f);
    std::string w, op = "or";
    bool acc = false, negate = false;
    while (words >> w) {
      if (w == "and" || w == "or") {
        op = w;
      } else if (w == "not") {
        negate = !negate;
      } else {
        bool v = (w == "1" || w == "true") != negate;
        negate = false;
        acc = op == "and" ? acc && v : acc || v;
      }
    }
    return eng::CapabilityOutcome::computed({{"sat", json::Value::boolean(acc)}}, 0.0);
  }
  if (key == "cross") {
    std::string a = text_of("p1"), b = text_of("p2");
    solved_texts().push_back(a + "|" + b);
    double d = 0;
    for (char ch : a) d += ch >= 'A' && ch <= 'Z';
    for (char ch : b) d += 2 * (ch >= 'A' && ch <= 'Z');
    return eng::CapabilityOutcome::computed({{"dom", num(d)}}, 0.0);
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

std::vector<std::string>& solved_texts() {
  thread_local std::vector<std::string> texts;
  return texts;
}

std::vector<double>& solved_values() {
  thread_local std::vector<double> values;
  return values;
}

}  // namespace zy::fig::testing
