#pragma once
// A formula whose constant folds in one temperature (the Nernst equation's 0.0592 V per
// decade is RT ln 10/F at 25 °C) answers at that temperature; its general form, whose
// assumptions set that temperature apart ("a temperature other than 25 °C"), answers at
// every other. Both are read from the formulas' own assumptions.
#include <optional>
#include <span>
#include <string>

#include "ask/question/relation_reading_shared.h"
#include "pack/model_data.h"

namespace zy::ask::relations {

// What a question's stated temperatures say of the formula: nothing, a doubt (a temperature
// away from the one it holds at), or that it gives way (the temperature its general form
// leaves to the other).
struct TemperatureVerdict {
  bool gives_way = false;
  std::optional<std::string> doubt;
};
TemperatureVerdict stated_temperature_verdict(const eng::RelationSpec& relation, std::span<const StatedQuantity> stated);
// A temperature stated at the one the formula holds at ("at 25 °C" beside the 0.0592 V
// Nernst equation) is the formula's own condition, no value it leaves unplaced.
bool states_held_temperature(const eng::RelationSpec& relation, const StatedQuantity& sq);
// A formula of a process held at one temperature it takes no value of (grain growth with its
// K, an anneal measured twice; an assumption that opens "held at one temperature") reads the
// temperature a question states as that condition: "grows to 40 µm after 2 h at 700 °C". Only
// where every temperature the question states is that one; two of them ask for the formula of
// the temperature's effect.
bool states_process_temperature(const eng::RelationSpec& relation, std::span<const StatedQuantity> stated, size_t r);
// So is any value an assumption opens with ("1 M solutions of both ions" beside the standard
// cell potential): the condition the formula holds under, stated again.
bool states_held_condition(const eng::RelationSpec& relation, const StatedQuantity& sq);

}  // namespace zy::ask::relations
