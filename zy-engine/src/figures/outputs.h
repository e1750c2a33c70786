// How the figure code sees an answer: one record per computed output, and the exact
// text rules that name values in titles, captions, axes and legends.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/answer.h"
#include "engine/input_value.h"
#include "pack/model_data.h"
#include "platform/json.h"

namespace zy::fig {

struct FigureOutput {
  std::string name;
  std::string unit;     // "1" marks a pure number
  std::string meaning;  // empty when the capability gives none
  json::Value value;
  std::string shown;  // the name as a textbook writes it ("σ₀" for sigma0_MPa)
  // The unit is the one the name spells (rho_gcc: "g/cm^3"), not the answer's: the number
  // is a display copy of another output, never drawn beside outputs of its unit.
  bool unit_from_name = false;
  std::string kind;  // the declared kind ("energy", "number"); empty where none is declared
};

// The output's name as a figure writes it: its textbook form, else the name itself.
inline const std::string& shown_name(const FigureOutput& output) {
  return output.shown.empty() ? output.name : output.shown;
}

// A whole output (no entry), or entry k of a list-valued output.
struct OutputRef {
  std::string name;
  std::optional<size_t> entry;
};

std::vector<FigureOutput> answer_outputs(const eng::ModelData& model, std::string_view key, const eng::Answer& answer);

std::optional<std::string> output_value_text(const FigureOutput& output);
std::optional<std::string> short_value_text(const json::Value& value);
std::optional<std::vector<double>> numbers_from_json(const std::vector<json::Value>& values);
std::optional<double> output_number(const std::vector<FigureOutput>& outputs, const OutputRef& ref);
// A JSON number read as a finite double; nothing for anything else.
std::optional<double> finite_number(const json::Value& value);

// The text of a user's input in captions: scalars only.
std::optional<std::string> input_value_text(const eng::InputValue& value);

// "3.5 mm" gives (3.5, "mm"); nothing when the text is no number or is an expression.
std::optional<std::pair<double, std::string>> number_with_unit(std::string_view text);

// InputValue owns all it holds, so a copy is a deep copy.
inline eng::InputValue clone_input_value(const eng::InputValue& v) { return v; }

// A complex value of an answer: a JSON number, or an object with numeric "re" and "im".
std::optional<std::pair<double, double>> complex_from_json(const json::Value& value);
std::string complex_text(double re, double im);

}  // namespace zy::fig
