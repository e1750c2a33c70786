// A capability form in, an answer the pages can show out: the form is written as a
// request JSON text, read back as any request would be, solved with the built-in model,
// and the answer JSON condensed into output rows, a headline, assumptions and a filled
// explanation.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/capability_form.h"
#include "data/catalog.h"
#include "figures/backwards.h"
#include "platform/json.h"

namespace qd {

struct OutputRow {
  std::string name;
  std::string label;
  std::string shown;  // as displayed
  std::string full;   // every digit, for copying
  // The answer's unit, or for a number without one the unit its name spells (sigma_c_MPa:
  // "MPa", t_hours: "h"): shown after the value and written by Copy, so the pasted value
  // keeps it.
  std::string unit;
  std::string copy_unit;
  // A temperature in the other scale where the question or the form wrote one in °C:
  // "632.35 °C" beside 905.5 K; a change as the same number in both ("−49 °C" beside −49 K).
  std::string also;
  std::string symbol;  // the name as the page writes it (a formula's θ for theta)
  bool words = false;  // the value is a text ("alpha", "[2 -1 -1 0]"): Copy takes it as shown
  bool asked = false;  // the output a question asked, where it is not the primary one
};

// Every text of a result is written as the window shows it (data/shown_text): labels,
// message, name, explanation; the equation and assumptions as formula texts ready for the
// typesetter. Units stay as the engine writes them, for Copy and the figures, and are shown
// by shown_unit.
struct ComputeResult {
  std::string outcome;
  std::string message;
  std::vector<OutputRow> rows;
  std::string headline;
  // The headline's two parts: the capability's name and its equation, empty when the
  // answer states none beside the name.
  std::string name;
  std::string equation;
  std::vector<std::string> assumptions;
  std::optional<std::string> explanation;
  double elapsed_ms = 0.0;
  bool solved = false;
  // Solved backwards: how the stated value was reached, as a sentence ("Solved backwards:
  // b = 0.2725 nm is reached at a = 0.3147 nm."), and what its figure draws (the roots
  // found, also where there are several and none is the answer).
  std::string solved_how;
  std::optional<zy::fig::BackwardsPlot> backwards;
};

// A result that carries only an outcome and its message.
ComputeResult failed_result(std::string outcome, std::string message);

struct WrittenRequest {
  std::string text;              // {"key":..,"inputs":{..},"target":..}
  zy::json::Value context_inputs;  // name -> {"value": typed value, "unit": sent unit}
  // A box holding what its input cannot take, said for a student; nothing is solved then.
  std::optional<std::string> refused;
};

// The request of a form: the rows with a value, each as "value unit" when its kind has
// a unit, else the value alone; every number and list read as the ask box reads it
// (compute/form_values).
WrittenRequest write_request(const CapabilityForm& form);

// How a typed value enters an explanation: a boolean, an integer of any length, a
// finite float as its shortest text, else the text itself.
zy::json::Value typed_value(std::string_view type, std::string_view value);

// An explanation template with the unit a number's name spells written after each
// placeholder of that number ("{out:a_nm}" becomes "{out:a_nm} nm"), unless the template
// names a unit there itself ("{out:d_nm} nm", "{out:V_nm3} in nanometers cubed").
// `named` pairs an output's symbol with that unit.
std::string with_named_units(std::string_view templ, const std::vector<std::pair<std::string, std::string>>& named);

// Condenses an answer JSON text into a result (all but the computing time): output rows
// labelled from the form and the catalog, the headline, the assumptions and the
// explanation filled from the sent inputs and the answer's outputs.
ComputeResult result_from_answer(std::string_view answer_text, const CapabilityForm& form, const ModelEntry& entry,
                                 zy::json::Value context_inputs);

// A refusal of the engine as the page says it: a sentence with a capital, the form's
// symbols as its rows write them, and an input it cannot read named with what its boxes
// hold ("Cannot read “abc” as a number for R: ...").
std::string shown_message(std::string_view message, const CapabilityForm& form);

// Solves the form with the entry's model. Only an unexpected failure escapes, for the
// calling thread to catch. Leaves a solved answer in this thread's last-answer cache.
std::pair<ComputeResult, std::string> run_request(const ModelEntry& entry, const CapabilityForm& form);

}  // namespace qd
