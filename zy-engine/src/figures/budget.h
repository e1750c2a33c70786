// The re-solve budget of one figure planning: a solve count, a step allowance derived
// from the first solve, a per-solve step cap and 250 ms of wall-clock time.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/answer.h"
#include "engine/model.h"
#include "figures/context.h"

namespace zy::fig {

// Microseconds on a monotonic clock; tests substitute their own.
using Clock = std::function<uint64_t()>;
uint64_t steady_micros();

inline constexpr uint64_t kPlanningMicros = 250000;

struct FigureBudget {
  std::optional<double> first_ms;
  std::optional<uint64_t> first_steps;
  uint64_t started = 0;
  const eng::Model* model = nullptr;
  std::string key;
  std::optional<std::string> target;
  uint64_t solves = 0;
  uint64_t budget = 400;
  uint64_t measured_steps = 0;
  uint64_t measured_solves = 0;
  uint64_t steps_used = 0;
  bool interrupted = false;
  Clock clock = steady_micros;
  // The unit the caller's page shows a formula's answer in ("nm" for a spacing the formula
  // solves in m): every answer of the planning is written in it, so that a figure speaks
  // the page's units. Empty keeps the answer as solved.
  std::string answer_unit;

  uint64_t solve_limit() const;
  // Only meaningful when first_steps is known.
  uint64_t step_allowance() const;
  uint64_t elapsed() const;
  // What solve_within_budget would refuse before starting anything.
  bool spent() const;
};

// budget: the caller's solve count (absent gives 400, 0 gives 1, above 400 gives 400).
FigureBudget make_figure_budget(const eng::Model& model, std::string key, std::optional<std::string> target,
                                std::optional<uint64_t> budget, std::optional<double> first_ms, Clock clock = steady_micros);

std::optional<eng::Answer> solve_within_budget(FigureBudget& budget, const NamedInputs& inputs);
uint64_t remaining_solves(const FigureBudget& budget);

// A formula's answer (a value with its unit) written in `unit` where both measure one
// quantity; any other answer, or a unit that cannot be read, is left as it is.
void in_answer_unit(const eng::ModelData& model, std::string_view key, eng::Answer& answer, std::string_view unit);

}  // namespace zy::fig
