// One number of the user's inputs that a figure can sweep, the rules that say over
// which values it runs and in which order they are solved, and the texts that name it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "figures/context.h"
#include "figures/outputs.h"
#include "figures/sorts.h"

namespace zy::fig {

struct SweepInput {
  bool entry = false;  // one entry of a vector or matrix input
  size_t index = 0;    // the entry's position, row by row for a matrix
  std::optional<double> lower;
  std::optional<double> upper;
  std::optional<double> step;
  std::optional<size_t> columns;  // matrix entries only
  std::string input;
  std::string shown;  // the input's symbol as a textbook writes it
  std::string written_unit;
  std::string label;
  std::string unit;
  std::vector<double> values;  // every entry of the vector or matrix, row by row
  std::vector<OutputRef> plotted;
  std::optional<std::string> text;     // a number inside a text input: the whole text
  std::pair<size_t, size_t> span{};    // byte offsets of the number's digits in `text`
  std::optional<std::string> label_output;
  std::optional<std::vector<double>> explicit_values;
  double value = 0;
  bool integer = false;
  bool is_signed = false;
  bool log = false;
  bool integer_span = false;
};

std::pair<double, double> sweep_range(const SweepInput& input);
std::vector<double> sweep_values(const SweepInput& input, size_t count);
std::vector<double> thin_values(const std::vector<double>& values, size_t k);
std::vector<size_t> bisection_order(size_t n);
std::string sweep_axis_title(const SweepInput& input);
std::string swept_quantity_name(const SweepInput& input);
std::string output_meaning(const std::vector<FigureOutput>& outputs, std::string_view name);
std::optional<std::string> output_short_text(const std::vector<FigureOutput>& outputs,
                                             const std::optional<std::string>& name);

// A list output and its numbers, as the list-against-list plot sees it.
struct ListCandidate {
  std::string name;
  std::string unit;
  std::vector<double> numbers;
};

// Walks candidates from `position`, yielding those that can be drawn against the
// reference, at most `limit` of them over the walk.
struct ListPartners {
  const std::vector<ListCandidate>* candidates = nullptr;
  const ListCandidate* reference = nullptr;
  size_t limit = 0;
  size_t position = 0;
  size_t yielded = 0;
};
const ListCandidate* next_list_partner(ListPartners& state);

// Writing a changed value back into a copy of the user's inputs.
NamedInputs inputs_with_swept_value(const NamedInputs& inputs, const SweepInput& sweep, double v);
NamedInputs inputs_with_text(const NamedInputs& inputs, std::string_view name, std::string_view text);

// Sorts of figure planning: ascending by swept value, descending by score; stable.
template <typename Point>
void sort_sweep_points(std::vector<Point>& points) {
  stable_sort_by(points, [](const Point& a, const Point& b) { return a.value < b.value; });
}
template <typename Point>
void insertion_sort_sweep_points(std::vector<Point>& points) {
  sort_sweep_points(points);
}
template <typename Root>
void sort_roots(std::vector<Root>& roots) {
  stable_sort_by(roots, [](const Root& a, const Root& b) { return a.first < b.first; });
}
inline void sort_sweep_inputs_by_score(std::vector<std::pair<double, SweepInput>>& scored) {
  stable_sort_by(scored, [](const auto& a, const auto& b) { return a.first > b.first; });
}

}  // namespace zy::fig
