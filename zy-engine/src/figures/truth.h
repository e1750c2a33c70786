// Truth assignments ("p = 1, q = false") and boolean formulas ("(a and not b) -> c")
// read from text inputs, and solving a capability once per 0/1 assignment.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "figures/budget.h"
#include "figures/context.h"
#include "figures/kit.h"

namespace zy::fig {

struct AssignmentItem {
  std::string name;
  size_t value_start = 0;
  size_t value_end = 0;
};

struct VariableOccurrence {
  size_t start = 0;
  size_t end = 0;
  std::string name;
};

struct FormulaVariables {
  std::vector<std::string> names;  // distinct, in byte order
  std::vector<VariableOccurrence> occurrences;
};

std::optional<std::vector<AssignmentItem>> parse_truth_assignment(std::string_view text);
std::optional<FormulaVariables> formula_variables(std::string_view text);

std::vector<int> row_bits(size_t n, uint64_t k);
std::vector<std::string> assignment_texts(const std::vector<std::string>& names, const std::vector<int>& values);
// `value_of` gives 1 or 0 for a name; names it does not know count as 0.
std::string replace_spans(std::string_view text, const std::vector<VariableOccurrence>& occurrences,
                          const std::function<int(std::string_view)>& value_of, std::string_view one,
                          std::string_view zero);
NamedInputs inputs_for_assignment(const NamedInputs& inputs, const std::vector<std::string>& names, std::string_view text);
std::optional<double> solve_for_assignment(const NamedInputs& inputs, const std::vector<std::string>& names,
                                           std::string_view output, std::string_view text, FigureBudget& budget);
std::vector<std::optional<double>> zeroed_cells(size_t n);
bool columns_single_valued(const std::vector<TruthColumn>& columns);

}  // namespace zy::fig
