#include "figures/plan.h"

namespace zy::fig {

std::optional<FigureDraft> figure_truth_table(FigureBudget&, const FigureContext&) { return std::nullopt; }
std::vector<FigureDraft> figure_genotypes(FigureBudget&, const FigureContext&) { return {}; }
std::optional<FigureDraft> figure_network(const FigureContext&) { return std::nullopt; }
std::optional<FigureDraft> figure_points(const FigureContext&) { return std::nullopt; }
std::optional<FigureDraft> figure_complex_roots(FigureBudget&, const FigureContext&, const SweepInput*) {
  return std::nullopt;
}

}  // namespace zy::fig
