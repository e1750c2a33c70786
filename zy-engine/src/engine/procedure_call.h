// One procedure call read once and run many times with one input changed: what a
// backwards solve needs to scan an input's domain without reading the other inputs again.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/answer.h"
#include "engine/model.h"
#include "engine/solve.h"

namespace zy::eng {

// The working state of one procedure call: the given inputs as read.
struct GivenState {
  GivenNumbers numbers;
  std::vector<std::string> order;
  InputMap coerced;
  GivenTexts texts;

  void set_number(const std::string& name, double v);
};

// Reads `inputs` against `spec` into `given`; an Answer when one of them does not read.
std::optional<Answer> read_given_inputs(const Model& model, const ProcedureSpec& spec, std::string_view key,
                                        std::span<const GivenInput> inputs, GivenState& given);

// Sets a choice or whole-number input as a request would give it; false when it is refused.
bool set_coerced_input(const ProcedureSpec& spec, const std::string& name, const InputValue& value,
                       GivenState& given);

// The outputs of one run as numbers (NaN for an output that is no finite number), in the
// order of spec.outputs; nothing when the run refuses, fails or does not pass its checks.
// No answer is built: this is the inner loop of a scan, which ends on a full solve.
std::optional<std::vector<double>> run_output_numbers(const Model& model, const ProcedureSpec& spec,
                                                      std::string_view key, const GivenState& given);

}  // namespace zy::eng
