// solve on a small native capability: request checks, unit reading, coercion, the
// capability call and the answer, without the materials model behind it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/request.h"
#include "engine/solve.h"
#include "py/json_border.h"

namespace {

using namespace zy;

// The raw string needs its j delimiter because the text itself holds a parenthesis followed by a
// quote, as after "(default 1)", which would end a plain raw literal.
constexpr const char* kPackage = R"j({
 "kinds": {"length": {"dim": ["0", "1", "0", "0", "0", "0", "0", "0"], "unit": "m"}},
 "relations": [],
 "procedures": [
   {"key": "bragg_angle", "name": "Bragg angle of a reflection", "native": true, "primary": "two_theta_deg",
    "method": "theta = asin(n lambda / (2 d))", "assumptions": ["d, lambda > 0", "n lambda < 2 d"],
    "inputs": [{"symbol": "d", "kind": "length", "type": "number", "meaning": "interplanar spacing"},
               {"symbol": "lam", "kind": "length", "type": "number", "meaning": "X-ray wavelength"},
               {"symbol": "n", "kind": "number", "type": "integer", "required": false, "min": 1, "max": 10,
                "meaning": "order of the reflection (default 1)"}],
    "outputs": [{"symbol": "theta_deg", "kind": "number", "meaning": "Bragg angle"},
                {"symbol": "two_theta_deg", "kind": "number", "meaning": "diffraction angle"}]}]})j";

// The key is ignored because the package has a single procedure. Each input must be in the map
// with its coerced type: at throws on an absent symbol, and std::get throws on another type.
eng::CapabilityOutcome bragg(std::string_view, const eng::InputMap& inputs) {
  const double d = std::get<eng::coerced::Float>(inputs.at("d")).value;
  const double lam = std::get<eng::coerced::Float>(inputs.at("lam")).value;
  const int64_t n = std::get<eng::coerced::Int>(inputs.at("n")).value;
  // With d = 2.087e-10, lam = 1.542e-10 and n = 1 the sine is 0.3694, so theta is about 21.7
  // degrees and two_theta about 43.4. Beyond n lam = 2 d, asin would return NaN.
  const double theta = std::asin(double(n) * lam / (2.0 * d)) * (180.0 / 3.141592653589793);
  return eng::CapabilityOutcome::computed(
      {{"theta_deg", py::value_to_json(py::PyValue::from_double(theta))},
       {"two_theta_deg", py::value_to_json(py::PyValue::from_double(2.0 * theta))}},
      0.0);
}

// Built on the first call and shared by all the benchmarks here; later calls return the same
// object. A package that does not load ends the program, since there would be nothing to time.
const eng::Model& model() {
  static const eng::Model m = [] {
    eng::MessageOr<eng::ModelData> data = eng::load_model_data(kPackage);
    if (!data.ok()) {
      std::fprintf(stderr, "bench package: %s\n", data.message().c_str());
      std::abort();
    }
    return eng::Model{std::move(data).value(), bragg};
  }();
  return m;
}

void BM_SolveNative(benchmark::State& state) {
  // d is in the package's own unit while lam is in nanometres, so one of the two lengths needs a
  // conversion.
  const std::vector<eng::GivenInput> inputs = {
      {"d", eng::input_str("2.087e-10 m")}, {"lam", eng::input_str("0.1542 nm")}, {"n", eng::input_str("1")}};
  for (auto _ : state) {
    eng::Answer a = eng::solve(model(), "bragg_angle", inputs, std::nullopt);
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(BM_SolveNative);

void BM_SolveNativeToJson(benchmark::State& state) {
  // n is an integer here and text in BM_SolveNative, so the two timings differ by that as well as
  // by the writing of the JSON.
  const std::vector<eng::GivenInput> inputs = {
      {"d", eng::input_str("2.087e-10 m")}, {"lam", eng::input_str("0.1542 nm")}, {"n", eng::input_int(1)}};
  for (auto _ : state) {
    std::string text = eng::answer_json_text(eng::solve(model(), "bragg_angle", inputs, std::nullopt));
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_SolveNativeToJson);

void BM_SolveRefusedEarly(benchmark::State& state) {
  // The request is wrong twice over: d is a mass where a length is due, and the required lam is
  // absent.
  const std::vector<eng::GivenInput> inputs = {{"d", eng::input_str("3 kg")}};
  for (auto _ : state) {
    eng::Answer a = eng::solve(model(), "bragg_angle", inputs, std::nullopt);
    benchmark::DoNotOptimize(a);
  }
}
BENCHMARK(BM_SolveRefusedEarly);

}  // namespace
