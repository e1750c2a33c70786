// Figure planning: given a solved answer, decide which figures explain it, re-solving
// the capability under a budget, and draw at most four of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/answer.h"
#include "engine/model.h"
#include "figures/budget.h"
#include "figures/context.h"
#include "figures/sweep.h"

namespace zy::fig {

struct PriorAnswer {
  eng::Answer answer;
  uint64_t steps = 0;
};

// A formula's answer is written in `answer_unit`, the unit the caller's page shows it in, in
// every figure (FigureBudget::answer_unit). A list typed with its unit (`list_units`) reaches
// the capability as bare numbers; its axes and the results measured in it carry that unit.
std::vector<Figure> plan_figures(const eng::Model& model, std::string_view key, const NamedInputs& inputs,
                                 const std::optional<std::string>& target, std::optional<uint64_t> budget,
                                 std::optional<double> first_ms, std::optional<PriorAnswer> prior,
                                 std::string_view answer_unit = {}, const eng::ListUnits& list_units = {},
                                 Clock clock = steady_micros);

// The most points of the first range sweep and of a later one: enough for a curve to stay
// smooth when the figure fills a 1600-point-wide window.
inline constexpr uint64_t kMainSweepPoints = 81, kFurtherSweepPoints = 49;
// Points of the first range sweep and of the later ones for r remaining solves.
uint64_t main_sweep_points(uint64_t r);
uint64_t further_sweep_points(uint64_t r);

// The pieces of planning, exposed for their own tests.
struct PlanSetup {
  FigureContext context;
  std::string slug_key;
  std::string caption_suffix;
};
std::optional<PlanSetup> build_figure_context(const eng::ModelData& model, std::string_view key,
                                              const eng::Answer& answer, const NamedInputs& inputs,
                                              const eng::ListUnits& list_units = {});
std::vector<PlanInput> plan_inputs(const eng::ModelData& model, std::string_view key);
std::vector<SweepInput> discover_sweep_inputs(const FigureContext& context);
bool value_not_node_name(const std::vector<std::string>& names, const FigureContext& context, const SweepInput& candidate);
std::vector<SweepInput> rank_sweep_inputs(std::vector<SweepInput> candidates, const FigureContext& context,
                                          FigureBudget& budget);

// Figure kinds.
std::optional<FigureDraft> figure_range_sweep(FigureBudget& budget, const FigureContext& context,
                                              const SweepInput& sweep, size_t points);
std::optional<FigureDraft> figure_choice_sweep(FigureBudget& budget, const FigureContext& context);
std::optional<FigureDraft> figure_matrix_heat_map(const FigureContext& context);
std::optional<FigureDraft> figure_letter_shift(const FigureContext& context);
std::optional<FigureDraft> figure_text_prefix(FigureBudget& budget, const FigureContext& context);
std::optional<FigureDraft> figure_two_input_grid(FigureBudget& budget, const FigureContext& context,
                                                 const SweepInput& first, const SweepInput& second);
// The answer's numbers of one kind as bars (none for a capability that fits measured data).
std::optional<FigureDraft> figure_values_side_by_side(const FigureContext& context, size_t minimum);
// The quantity an output's meaning names, before what it is of, for or in ("mass fraction
// of phase 1": "mass fraction"), and its last word, the noun ("fraction").
std::string quantity_head(std::string_view meaning);
std::string quantity_noun(std::string_view meaning);
// Whether two outputs may stand on one value axis: one unit, no two declared kinds that
// differ, and for pure numbers meanings that name one quantity.
bool like_quantities(const FigureOutput& a, const FigureOutput& b);
std::optional<FigureDraft> figure_truth_table(FigureBudget& budget, const FigureContext& context);
std::vector<FigureDraft> figure_genotypes(FigureBudget& budget, const FigureContext& context);
std::optional<FigureDraft> figure_network(const FigureContext& context);
std::optional<FigureDraft> figure_points(const FigureContext& context);
std::optional<FigureDraft> figure_complex_roots(FigureBudget& budget, const FigureContext& context,
                                                const SweepInput* sweep);
std::optional<FigureDraft> figure_list_plot(const FigureContext& context);
// The measured lists as points with the fitted law as a line where it is straight, then
// the law in the plain coordinates; nothing for a capability that fits nothing.
std::vector<FigureDraft> figure_fit(const FigureContext& context);

// Text-prefix helpers.
struct TextInputScan {
  const FigureContext* context = nullptr;
  size_t position = 0;
  size_t allowed = 2;
};
std::optional<std::pair<std::string, std::string>> next_text_input(TextInputScan& state);
std::vector<size_t> prefix_lengths(size_t n, size_t count);
std::vector<std::string> text_prefixes(const std::vector<size_t>& lengths, const std::u32string& characters);
inline std::vector<std::string> column_text_prefixes(const std::vector<size_t>& lengths, const std::u32string& characters) {
  return text_prefixes(lengths, characters);
}

}  // namespace zy::fig
