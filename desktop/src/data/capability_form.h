// A capability's input form: one row per input of the model package's description,
// pre-filled with the catalog's worked example so that Compute at once computes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pack/model_data.h"
#include "units/unit.h"

namespace qd {

struct FormRow {
  std::string name;
  // The name as the page writes it: a formula's symbol as a textbook does (theta as θ,
  // lam as λ, D0 as D₀), a capability's input by its name.
  std::string symbol;
  std::string label;
  std::string kind_unit;  // empty for a kind the package lacks, "1" for a pure number
  std::string kind;       // the quantity kind's name ("temperature_difference"), or the input's own
  std::string type;
  std::vector<std::string> choices;
  std::string value;
  std::string unit;
  std::string example_value;
  std::string example_unit;
  bool required = false;
  // A value filled from a named material's built-in data: the mark shown under it ("from
  // built-in data for copper (source)"), the text and unit it marks (the data's number as
  // the reader shows it, "1.27633") and the data's own value ("1.2763277400417183"), which
  // a computation takes while the box still shows that text in that unit; editing either
  // drops the mark, and what the user typed is computed with.
  std::string from_data;
  std::string filled_value;
  std::string filled_unit;
  std::string data_value;
  // The value and unit a question filled the row with; empty where no question filled it.
  std::string question_value;
  std::string question_unit;
};

// Whether the row still shows the value the data filled, in the unit it filled it in.
inline bool holds_data_value(const FormRow& row) {
  return !row.from_data.empty() && row.value == row.filled_value && row.unit == row.filled_unit;
}

// Where the value a row shows now came from, as the page says it: read again from the row at
// every frame, so that an edit is never said to be the worked example's or the data's.
enum class RowOrigin { Empty, Data, Question, WorkedExample, Typed };
RowOrigin row_origin(const FormRow& row);

// The value a computation takes from the row: the data's own digits while the row holds
// the value the data filled, what the box shows otherwise.
inline const std::string& computed_value(const FormRow& row) {
  return holds_data_value(row) ? row.data_value : row.value;
}

struct CapabilityForm {
  std::string key;
  std::vector<FormRow> rows;
  std::optional<std::string> target;
  std::optional<std::string> example_target;
  // The output a question asked of a procedure, where it is not its primary one: the
  // answer shows it first. A procedure is always solved for its primary output.
  std::optional<std::string> asked;
  std::string model_id;
  bool is_relation = false;
  // The phase a question named each composition input by ("C1" → "liquid"): the page then
  // names phase 1 as the question did. None for a form not filled from a question.
  std::vector<std::pair<std::string, std::string>> phases;
  // A procedure solved backwards: `input` is found from a value stated for `output`, which
  // then has a row of its own (its value to reach) and `input`'s row is the asked one
  // (`target`), whose unit box says the unit the answer is given in.
  struct Backwards {
    std::string input;
    std::string output;
  };
  std::optional<Backwards> backwards;
};

// The procedure's form turned to find `input` from a value stated for `output`: a row for
// the output (empty, in the unit the page writes its kind in), `input`'s row the target. False,
// and the form unchanged, where the procedure has no such number input or output.
bool solve_backwards(CapabilityForm& form, std::string_view input, std::string_view output);
// The form solved forwards again: the output's row gone, no target.
void solve_forwards(CapabilityForm& form);

// The form of `key`, nothing when the package has neither a relation nor a procedure
// of that key. Builds the model and reads the catalog on first use.
std::optional<CapabilityForm> capability_form(std::string_view key);

// A formula's symbol as a textbook writes it: Greek names as letters ("theta" θ, "lam"
// λ, "sigma_y" σ_y), digits after a name lowered ("D0" D₀), a difference "dT" as ΔT.
std::string formula_symbol(std::string_view name);

// An input's or output's symbol as the page writes it for a student: a capability's as a
// textbook writes it ("σ₀" for sigma0_MPa, its unit beside the value), a formula's as
// formula_symbol does; the name itself when the model has neither.
std::string shown_symbol(std::string_view key, std::string_view name);

// What the input `name` of `key` is, as the model describes it ("lattice parameter"); empty
// when the model has no such input.
std::string input_label(std::string_view key, std::string_view name);

// A text of the capability `key` (a meaning, an explanation) with each of its symbols that
// the text writes flat ("σ0", "D0", "Nv", "ni") written as the page writes the symbol (σ₀,
// D₀, Nᵥ, nᵢ), so the prose names a symbol as its row does.
std::string with_shown_symbols(std::string_view text, std::string_view key);

// The unit a page writes a value of `kind` in where no documented question names one: of
// the units the capabilities' documented questions use for that kind (or for a kind of the
// same dimensions), by how often, the first that writes `value` (in SI) between 0.1 and 1000
// ("0.875 mm", "3.5 GPa"), else the most used one; the SI unit when no question uses any.
std::string documented_kind_unit(const zy::eng::ModelData& data, std::string_view kind, double value);

// `si` of a kind converted into `to`; a difference (of temperatures) carries no offset.
double from_si(double si, const zy::eng::Unit& to, bool difference);

// A unit box's text as a textbook writes it ("°C" for "degC", "g/cm³" for "g/cm^3", "K⁻¹"
// for "1/K"), where the unit reader reads that spelling as the same unit; else as it was.
std::string readable_unit(const std::string& unit);

// The SI unit of a quantity kind, empty when the package has no such kind.
std::string si_unit_of_kind(const zy::eng::ModelData& data, std::string_view kind);

}  // namespace qd
