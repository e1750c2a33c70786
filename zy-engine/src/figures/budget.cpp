/*
 * Rations the repeated solves behind one figure by count, by work steps and by elapsed time. The
 * first solve runs without a step cap and sets the scale: its step count yields the allowance that
 * later solves draw on, each under a cap of its own. All state sits in the FigureBudget passed by
 * the caller, while the step counter and its limit belong to the py layer and are put back after
 * each capped solve.
 */
#include "figures/budget.h"

#include <chrono>
#include <cmath>

#include "engine/solve.h"
#include "py/error.h"
#include "units/unit.h"

namespace zy::fig {

uint64_t steady_micros() {
  auto d = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(d).count());
}

namespace {

// Saturates so that an overflowing allowance stays huge instead of wrapping round to a small one.
uint64_t sat_mul(uint64_t a, uint64_t b) {
  uint64_t r;
  if (__builtin_mul_overflow(a, b, &r)) return UINT64_MAX;
  return r;
}

uint64_t sat_add(uint64_t a, uint64_t b) {
  uint64_t r;
  if (__builtin_add_overflow(a, b, &r)) return UINT64_MAX;
  return r;
}

// Converting a double outside the range of uint64_t is undefined behaviour, so both ends are
// clamped first.
uint64_t to_u64(double x) {
  if (!(x > 0)) return 0;  // negative or NaN
  if (x >= 18446744073709551616.0) return UINT64_MAX;
  return static_cast<uint64_t>(x);
}

}  // namespace

// With a measured time and a first solve of at least 20000 steps, the count rises to 400 even if
// the caller asked for fewer.
uint64_t FigureBudget::solve_limit() const {
  if (first_ms && first_steps && *first_steps >= 20000) return 400;
  return budget;
}

// With a time for the first solve, scales its steps to about 450 ms of work: 2000 steps in 9 ms
// give a factor of 50 and 100000 steps. A time of 0 makes the quotient infinite and takes the
// factor 400.
uint64_t FigureBudget::step_allowance() const {
  uint64_t steps = first_steps.value_or(0);
  if (first_ms) {
    double ms = *first_ms;
    if (ms < 0) return 0;
    double q = 450.0 / ms;
    double factor = (std::isnan(q) || std::isinf(q)) ? 400.0 : std::min(q, 400.0);
    return to_u64(static_cast<double>(steps) * factor);
  }
  return sat_mul(sat_mul(steps, budget), 3) / 2;
}

uint64_t FigureBudget::elapsed() const {
  // A substituted clock may step back; unsigned subtraction would then wrap to a huge time.
  uint64_t now = clock();
  return now < started ? 0 : now - started;
}

bool FigureBudget::spent() const {
  if (solves >= solve_limit()) return true;
  if (first_steps && steps_used >= step_allowance()) return true;
  return elapsed() >= kPlanningMicros;
}

FigureBudget make_figure_budget(const eng::Model& model, std::string key, std::optional<std::string> target,
                                std::optional<uint64_t> budget, std::optional<double> first_ms, Clock clock) {
  FigureBudget b;
  b.model = &model;
  b.key = std::move(key);
  b.target = std::move(target);
  b.budget = !budget ? 400 : *budget == 0 ? 1 : std::min<uint64_t>(*budget, 400);
  b.first_ms = first_ms;
  b.clock = std::move(clock);
  // The planning time starts here, and is read from the member because the parameter has been
  // moved from.
  b.started = b.clock();
  return b;
}

namespace {

// The step limit goes back to unlimited however the solve ends.
struct StepLimitGuard {
  ~StepLimitGuard() {
    py::set_work_limit(py::kNoWorkLimit);
    py::clear_work_tripped();
  }
};

}  // namespace

// Returns nothing when refused, cut short or unsolved; only a cut sets interrupted. Unsolved
// attempts still use up count and steps.
std::optional<eng::Answer> solve_within_budget(FigureBudget& b, const NamedInputs& inputs) {
  b.interrupted = false;
  if (b.spent()) return std::nullopt;
  ++b.solves;
  uint64_t c0 = py::work_counter();
  eng::Answer answer;
  if (!b.first_steps) {
    answer = eng::solve(*b.model, b.key, inputs, b.target);
    uint64_t d = py::work_counter() - c0;
    // The floor of 2000 keeps a trivial first solve from leaving almost no allowance.
    b.first_steps = std::max<uint64_t>(d, 2000);
    b.steps_used = *b.first_steps;
  } else {
    uint64_t allowance = b.step_allowance();
    uint64_t first = *b.first_steps;
    uint64_t left = allowance > b.steps_used ? allowance - b.steps_used : 0;
    // With a first solve of 2000 steps and an allowance of 100000, the cap is max(3000, 12500) =
    // 12500, unless fewer steps are left.
    uint64_t cap = std::min(std::max(sat_add(first, first / 2), allowance / 8), left);
    if (cap == 0) cap = 1;
    bool tripped;
    {
      StepLimitGuard guard;
      py::set_work_limit(sat_add(c0, cap));
      py::clear_work_tripped();
      answer = eng::solve(*b.model, b.key, inputs, b.target);
      // Must be read before the guard's destructor clears the flag.
      tripped = py::work_tripped();
    }
    b.interrupted = tripped;
    uint64_t d = py::work_counter() - c0;
    b.steps_used = sat_add(b.steps_used, d);
    b.measured_steps = sat_add(b.measured_steps, d);
    ++b.measured_solves;
    if (b.interrupted) return std::nullopt;
  }
  if (answer.outcome != eng::kSolved) return std::nullopt;
  in_answer_unit(b.model->data, b.key, answer, b.answer_unit);
  return answer;
}

void in_answer_unit(const eng::ModelData& model, std::string_view key, eng::Answer& answer, std::string_view unit) {
  if (unit.empty() || !answer.value || !answer.unit || !answer.solved_for || *answer.unit == unit) return;
  const eng::MessageOr<eng::Unit> from = eng::parse_unit(*answer.unit), to = eng::parse_unit(unit);
  if (!from.ok() || !to.ok() || !(from->dims == to->dims) || to->factor == 0.0) return;
  // A change of temperature carries no offset: the kind of the solved symbol says which.
  bool difference = false;
  for (const auto& rel : model.relations) {
    if (rel.key != key) continue;
    for (const auto& sym : rel.symbols)
      if (sym.name == *answer.solved_for)
        if (auto k = model.kinds.find(sym.kind); k != model.kinds.end()) difference = k->second.difference;
    break;
  }
  const double si = eng::to_si(*answer.value, *from, difference);
  // Inverts the conversion to SI: 2.5e-10 m with a factor of 1e-9 becomes 0.25.
  const double y = difference ? si / to->factor : (si - to->offset) / to->factor;
  if (!std::isfinite(y)) return;
  answer.value = y;
  answer.unit = std::string(unit);
}

// Estimates how many more solves fit, as the least of the count, step and time limits. Ten solves
// in 50000 µs average 5000, so the remaining 200000 µs allow 40.
uint64_t remaining_solves(const FigureBudget& b) {
  uint64_t limit = b.solve_limit();
  uint64_t left = limit > b.solves ? limit - b.solves : 0;
  if (b.first_steps) {
    uint64_t mean = *b.first_steps;
    if (b.measured_solves > 0) mean = std::max<uint64_t>(b.measured_steps / b.measured_solves, 1);
    uint64_t allowance = b.step_allowance();
    uint64_t steps_left = allowance > b.steps_used ? allowance - b.steps_used : 0;
    left = std::min(left, steps_left / mean);
  }
  uint64_t elapsed = b.elapsed();
  if (elapsed > kPlanningMicros - 1) return 0;
  if (b.solves == 0) return left;
  uint64_t mean_time = std::max<uint64_t>(elapsed / b.solves, 1);
  return std::min((kPlanningMicros - elapsed) / mean_time, left);
}

}  // namespace zy::fig
