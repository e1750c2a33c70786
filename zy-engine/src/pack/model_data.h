// The model package: the one JSON document that describes the built-in model's
// procedures, quantity kinds, phrase labels, documented question forms and relations.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "expr/node.h"
#include "platform/json.h"
#include "units/dimensions.h"
#include "units/message_or.h"

namespace zy::eng {

struct InputBound {
  double value = 0.0;
  std::string text;  // "5" for the literal 5, "100.0" for 1e2
};

struct InputSpec {
  std::string symbol;
  // How a textbook writes the symbol, as a formula text ("σ_y"), where the rule that derives
  // it from the symbol would mislead; empty otherwise.
  std::string display;
  std::string kind;  // a kind name, or "number"
  std::string meaning;
  // The short phrases textbooks use for the input ("atomic weight", "gauge length").
  std::vector<std::string> words;
  std::string type;  // "number", "integer", "vector", "choice", "text"
  bool required = true;
  std::vector<std::string> choices;
  // The names each choice is written out as ("face-centred cubic" for FCC), in the order of
  // `choices`; a choice with none is read by its own words only.
  std::vector<std::vector<std::string>> choice_words;
  std::optional<InputBound> min;
  std::optional<InputBound> max;
  std::optional<uint64_t> min_length;
  std::optional<uint64_t> max_length;
  // A list's values are numbers in this one unit ("K", "um", "1" for pure numbers); with
  // `any_unit` in any one unit of its kind, kept as written. Empty for other inputs.
  std::string unit;
  bool any_unit = false;
};

struct OutputSpec {
  std::string symbol;
  std::string display;  // as InputSpec::display
  std::string kind;
  std::string meaning;
  // The short phrases textbooks use for the result ("how long", "d-spacing").
  std::vector<std::string> words;
  // The symbols and abbreviations textbooks write the result as ("ρ", "2θ", "APF", "lc").
  std::vector<std::string> symbols;
  // The inputs the result is computed from, where it needs fewer than the procedure takes
  // (a vacancy fraction from the energy and the temperature alone); empty: every input.
  std::vector<std::string> from;
  // The list input, of any unit, whose unit the result is in (the average of readings in
  // MPa is in MPa); empty: the result's unit is its own.
  std::string unit_of;
  std::optional<ExpressionNode> expr;
};

// An output a question states, taken as one more required number input of its capability
// turned round to give one of its inputs.
InputSpec stated_output_input(const OutputSpec& out);

struct ConditionSpec {
  std::string text;
  ExpressionNode diff;
  std::string op;  // ">", "<", ">=", "<=", "!="
};

struct EquationSpec {
  ExpressionNode lhs;
  ExpressionNode rhs;
};

struct ProcedureSpec {
  std::string key;
  std::string name;
  std::string method;
  std::string primary;
  std::vector<InputSpec> inputs;
  std::vector<OutputSpec> outputs;
  std::vector<ConditionSpec> conditions;
  std::vector<EquationSpec> equations;
  std::vector<std::string> assumptions;
  std::string structured_example;
  std::string topic;
  std::vector<std::string> keywords;
  std::vector<std::string> templates;
  std::vector<std::string> questions;
  bool native = false;
  // How the figures draw what the procedure fitted to measured lists; null when it fits
  // nothing (read by the figure planner, unchanged here).
  json::Value figure;
};

struct QuantityKind {
  std::string name;
  std::string unit;  // SI unit text, "1" for dimensionless
  Dimensions dims;
  bool difference = false;  // a unit's offset is not added when converting
};

struct SymbolDefault {
  double value = 0.0;
  std::string unit;
  std::optional<std::string> assumption;
  std::vector<std::string> unless;
};

// The bounds a symbol's value keeps besides its sign ("at most 90 deg", "below 1"), in
// `unit` as the data writes them; an end that is not set is open to infinity.
struct SymbolRange {
  std::optional<double> at_least, above, at_most, below;
  std::string unit = "1";
};

struct RelationSymbol {
  std::string name;
  std::string kind;
  std::string role = "plain";
  std::string sign = "any";
  bool either_sign_stated = false;  // a positive size that courses also write negative
  std::string desc;
  std::vector<std::string> written;  // the ways courses write it beside its name ("t0.5", "E°cell", "N" for a count named n)
  std::optional<SymbolDefault> default_value;
  std::optional<SymbolRange> range;
};

struct RelationForm {
  ExpressionNode form;
  std::optional<ExpressionNode> alt;
  std::vector<ExpressionNode> variants;
  std::vector<ExpressionNode> terms;
  std::vector<ExpressionNode> bounded_terms;
};

struct RelationSpec {
  std::string key;
  std::string name;
  std::string equation;
  std::string lhs;
  std::vector<RelationSymbol> symbols;  // in the document's `order`
  std::vector<std::string> assumptions;
  std::vector<std::string> requires_;
  std::vector<std::string> excludes;
  std::vector<ExpressionNode> residual_terms;
  std::vector<ExpressionNode> residual_bounded;
  std::string family;
  std::vector<std::string> examples;
  std::unordered_map<std::string, std::vector<RelationForm>> forms;
  bool dimensions_consistent = false;
  // Symbols whose values the lhs takes in either order (the percent ionic character of
  // two electronegativities): two stated values that fit them alike fill them largest
  // first, in this order. Empty where the formula tells its symbols apart.
  std::vector<std::string> interchangeable;
};

// A label's reading: the kind a phrase names and its role ("plain" for the ordinary one).
struct LabelReading {
  std::string kind;
  std::string role;
};

struct ModelData {
  std::string model;
  std::string distribution;
  std::string version;
  std::vector<RelationSpec> relations;
  std::vector<ProcedureSpec> procedures;
  std::vector<json::Value> forms;  // documented question forms, unchanged
  json::Value terms;               // unchanged; null when missing
  std::unordered_map<std::string, QuantityKind> kinds;
  std::unordered_map<std::string, LabelReading> labels;
};

MessageOr<ModelData> load_model_data(std::string_view text);

}  // namespace zy::eng
