// What the figure planner derives once per answer and lends, read-only, to every figure
// kind; and the document a figure ends in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input_value.h"
#include "figures/outputs.h"
#include "pack/model_data.h"

namespace zy::fig {

// One declared input of the capability, copied so that figure kinds never need the model.
struct PlanInput {
  std::string symbol;
  std::string shown;  // the symbol as a textbook writes it ("σy" for yield_MPa)
  std::string meaning;
  std::string type;  // an empty declared type reads as "number"
  std::string unit;  // SI unit of the input's kind; empty for "number" or an unknown kind
  std::vector<std::string> choices;
  std::optional<std::pair<double, std::string>> min, max;
  std::optional<uint64_t> min_length, max_length;
  bool required = false;
  std::optional<eng::InputSpec> spec;  // absent for relation inputs
};

using NamedInputs = std::vector<std::pair<std::string, eng::InputValue>>;

struct FigureContext {
  std::string primary;
  std::vector<FigureOutput> outputs;
  std::vector<OutputRef> plotted;
  std::string answer_text;
  std::vector<PlanInput> inputs_info;
  std::optional<std::string> label_output;
  const NamedInputs* inputs = nullptr;  // borrowed from the planner's caller
  // The capability's description of what it fitted to measured lists (null when none),
  // borrowed from the model.
  const json::Value* fit = nullptr;
};

// The declared input of that name, or nothing.
const PlanInput* find_plan_input(const FigureContext& context, std::string_view name);

// What a figure kind draws: a plain title, the SVG body (texts already escaped, possibly
// holding the placeholder CLIPID) and a plain caption.
struct FigureDraft {
  std::string title;
  std::string body;
  std::string caption;
};

struct Figure {
  std::string slug;
  std::string title;
  std::string svg;
  std::string caption;
};

inline constexpr size_t kMaxFigures = 4;

// The fixed style sheet of every figure document (1,230 characters).
const std::string& figure_style_text();

// Wraps a draft into the 520 x 340 document and appends it, unless the list already
// holds four figures. An absent draft does nothing.
void wrap_svg(std::string_view caption_suffix, std::string_view slug_key, std::vector<Figure>& figures,
              std::optional<FigureDraft> draft);

// "The computed grain size" / "The mean grain size, as computed".
std::string computed_title(std::string_view label);
// The named numbers inside the first object-valued output with at least `minimum` of them.
std::optional<FigureDraft> figure_entry_bars(const FigureContext& context, size_t minimum);

}  // namespace zy::fig
