// Capability procedures end to end through run_capability: inputs to runtime values, the
// body, the 12-digit finishing, the recomputing check and the outputs as JSON. The cases
// come from procedure_cases.tsv, which procedures_vs_cpython.py times in CPython too and
// sets beside these figures.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lib/model.h"

namespace {

struct Case {
  std::string label;
  std::string key;
  zy::eng::InputMap inputs;
};

std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, sep)) parts.push_back(part);
  return parts;
}

// One field "name=kind:value" into the map; false when the field does not read.
bool read_field(const std::string& field, zy::eng::InputMap& inputs) {
  const size_t eq = field.find('=');
  if (eq == std::string::npos || field.size() < eq + 3 || field[eq + 2] != ':') return false;
  const std::string name = field.substr(0, eq);
  const std::string value = field.substr(eq + 3);
  switch (field[eq + 1]) {
    case 'f':
      inputs[name] = zy::eng::coerced::Float{std::strtod(value.c_str(), nullptr)};
      return true;
    case 'i':
      inputs[name] = zy::eng::coerced::Int{std::strtoll(value.c_str(), nullptr, 10)};
      return true;
    case 's':
      inputs[name] = zy::eng::coerced::Text{value};
      return true;
    case 'v': {
      std::vector<double> xs;
      for (const std::string& x : split(value, ',')) xs.push_back(std::strtod(x.c_str(), nullptr));
      inputs[name] = zy::eng::coerced::Vector{xs};
      return true;
    }
    default:
      return false;
  }
}

std::vector<Case> read_cases() {
  std::ifstream in(std::string(QUORLEN_BENCH_DIR) + "/procedure_cases.tsv");
  std::vector<Case> cases;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fields = split(line, '\t');
    if (fields.size() < 3) continue;
    Case c{fields[0], fields[2], {}};
    bool ok = true;
    for (size_t n = 3; n < fields.size(); ++n) ok = ok && read_field(fields[n], c.inputs);
    if (ok) cases.push_back(std::move(c));
  }
  return cases;
}

void run_case(benchmark::State& state, const Case& c) {
  const zy::eng::CapabilityOutcome first = ms::run_capability(c.key, c.inputs);
  if (first.which != zy::eng::CapabilityOutcome::Case::Computed || first.residual > 1e-9) {
    state.SkipWithError("the case does not compute");
    return;
  }
  for (auto _ : state) {
    zy::eng::CapabilityOutcome outcome = ms::run_capability(c.key, c.inputs);
    benchmark::DoNotOptimize(outcome);
  }
}

const bool registered = [] {
  for (const Case& c : read_cases())
    benchmark::RegisterBenchmark(("BM_Procedure/" + c.label).c_str(), run_case, c)->Unit(benchmark::kMicrosecond);
  return true;
}();

}  // namespace
