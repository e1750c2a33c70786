/*
 * Picks the figures for one solved answer and draws them in a fixed order, with one solve budget
 * shared among them. It takes the caller's solved answer or solves once itself, builds a context
 * from it, finds and ranks the inputs worth sweeping, then passes the drafts through `wrap` into
 * `figures`. The order matters: sweep point counts come from the solves left at that moment, so an
 * earlier step that re-solves leaves less for a later one. The plain fallbacks at the end run only
 * when fewer than two figures came out.
 */
#include "figures/plan.h"

#include <cmath>

#include "engine/request.h"

namespace zy::fig {

// Takes 40% of the remaining solves, but at least 9 (or all r when fewer remain) and at most 81: r
// = 10 gives 9, r = 100 gives 40, r = 300 gives 81.
uint64_t main_sweep_points(uint64_t r) {
  return std::min<uint64_t>(kMainSweepPoints, std::max<uint64_t>(std::min<uint64_t>(r, 9), static_cast<uint64_t>(0.4 * static_cast<double>(r))));
}

// The cap of 49 is left to the caller. r = 4 gives 4, r = 10 gives 9.
uint64_t further_sweep_points(uint64_t r) {
  return std::max<uint64_t>(std::min<uint64_t>(r, 9), static_cast<uint64_t>(0.6 * static_cast<double>(r)));
}

std::vector<Figure> plan_figures(const eng::Model& model, std::string_view key, const NamedInputs& inputs,
                                 const std::optional<std::string>& target, std::optional<uint64_t> budget_count,
                                 std::optional<double> first_ms, std::optional<PriorAnswer> prior, std::string_view answer_unit,
                                 const eng::ListUnits& list_units, Clock clock) {
  std::vector<Figure> figures;
  FigureBudget budget = make_figure_budget(model, std::string(key), target, budget_count, first_ms, std::move(clock));
  budget.answer_unit = std::string(answer_unit);
  std::optional<eng::Answer> answer;
  if (prior && prior->answer.outcome == eng::kSolved) {
    budget.first_steps = std::max<uint64_t>(prior->steps, 2000);
    answer = std::move(prior->answer);
    in_answer_unit(model.data, key, *answer, answer_unit);
  } else {
    prior.reset();
    answer = solve_within_budget(budget, inputs);
    if (!answer) return figures;
  }
  const eng::ProcedureSpec* spec = list_units.empty() ? nullptr : eng::find_procedure_spec(model.data.procedures, key);
  // Must come before the context is built, since that reads its outputs from this answer.
  if (spec != nullptr) eng::give_list_units(*answer, *spec, list_units);
  auto setup = build_figure_context(model.data, key, *answer, inputs, list_units);
  if (!setup) return figures;
  const FigureContext& c = setup->context;
  auto wrap = [&](std::optional<FigureDraft> d) { wrap_svg(setup->caption_suffix, setup->slug_key, figures, std::move(d)); };

  // Measured data comes first, as points with the law fitted to them.
  for (auto& d : figure_fit(c)) wrap(std::move(d));

  std::vector<SweepInput> candidates = discover_sweep_inputs(c);
  // One measurement moved on its own is no question a student asks of fitted data.
  if (c.fit) std::erase_if(candidates, [](const SweepInput& s) { return s.entry; });
  std::vector<SweepInput> ranked = rank_sweep_inputs(std::move(candidates), c, budget);

  bool first_sweep = false;
  // With the budget spent the list is emptied, so no later step sweeps an input from it.
  if (budget.spent()) {
    ranked.clear();
  } else if (!ranked.empty()) {
    auto d = figure_range_sweep(budget, c, ranked.front(), main_sweep_points(remaining_solves(budget)));
    first_sweep = d.has_value();
    wrap(std::move(d));
  }
  if (!c.plotted.empty()) wrap(figure_choice_sweep(budget, c));
  wrap(figure_truth_table(budget, c));
  for (auto& d : figure_genotypes(budget, c)) wrap(std::move(d));

  // All seven drafts are built, in this order, before the loop takes the first two that exist.
  std::optional<FigureDraft> group[] = {
      figure_network(c),
      figure_points(c),
      figure_complex_roots(budget, c, ranked.empty() ? nullptr : &ranked.front()),
      figure_list_plot(c),
      figure_matrix_heat_map(c),
      figure_entry_bars(c, 2),
      figure_letter_shift(c),
  };
  int taken = 0;
  for (auto& d : group) {
    if (taken == 2) break;
    if (!d) continue;
    wrap(std::move(d));
    ++taken;
  }

  if (ranked.size() >= 2 && ranked[0].label_output && !ranked[0].entry && !ranked[1].entry && !ranked[0].text &&
      !ranked[1].text)
    wrap(figure_two_input_grid(budget, c, ranked[0], ranked[1]));

  // When the first sweep gave no figure, the top candidate gets another try below, with its points
  // counted anew.
  size_t u = first_sweep ? 1 : 0;
  auto further_points = [&] { return further_sweep_points(remaining_solves(budget)); };
  if (ranked.size() > u) {
    if (figures.size() >= 3) return figures;
    uint64_t n = further_points();
    bool made = false;
    // n passes 4 only while at least 5 solves remain.
    if (n > 4) {
      auto d = figure_range_sweep(budget, c, ranked[u], std::min<uint64_t>(n, kFurtherSweepPoints));
      made = d.has_value();
      wrap(std::move(d));
    }
    if (!made && ranked.size() > u + 1) {
      if (figures.size() >= 3) return figures;
      // The failed try may have used solves, so the count is taken again.
      n = further_points();
      if (n > 4) wrap(figure_range_sweep(budget, c, ranked[u + 1], std::min<uint64_t>(n, kFurtherSweepPoints)));
    }
  }

  if (figures.size() < 2) {
    if (!c.plotted.empty()) wrap(figure_text_prefix(budget, c));
    if (figures.size() < 2) wrap(figure_values_side_by_side(c, 2));
    if (figures.empty()) wrap(figure_entry_bars(c, 1));
    if (figures.empty()) wrap(figure_values_side_by_side(c, 1));
  }
  return figures;
}

}  // namespace zy::fig
