/*
 * Answers both figure requests with an empty result and spends no solves.
 */
#include "figures/plan.h"

namespace zy::fig {

std::optional<FigureDraft> figure_truth_table(FigureBudget&, const FigureContext&) { return std::nullopt; }
std::vector<FigureDraft> figure_genotypes(FigureBudget&, const FigureContext&) { return {}; }

}  // namespace zy::fig
