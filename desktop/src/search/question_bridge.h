// A question in words through the engine's question reader: read as one capability
// with its stated inputs, or not read, with a message and the closest capabilities.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/json.h"
#include "search/desktop_search.h"

namespace qd {

struct ReadInput {
  std::string name;
  std::string value;
  std::string unit;
  std::string from_data;  // "from built-in data for copper (source)" when the data filled it
  std::string symbol;     // the name as the page writes it ("σ_y" → "σy"); empty: the name
  std::string label;      // what the input is ("lattice parameter"), for naming a source
};

// One step of a question answered in steps: a capability run with the inputs the plan gave
// it (earlier steps' results among them), and what it gave the next.
struct ReadStep {
  std::string key;
  std::string name;
  bool formula = false;
  std::vector<ReadInput> inputs;
  std::string gives;       // the symbol of what it gave
  std::string gives_shown;  // "σ = 127.3 MPa": the symbol as the page writes it, the value in its unit
};

struct QuestionReading {
  Hit hit;
  std::vector<ReadInput> inputs;
  std::vector<Hit> alternatives;
  std::string outcome;
  std::string message;
  std::vector<std::string> needs;
  std::optional<std::string> target;
  bool answered = false;
  // The phase the question named each composition input by ("C1" → "liquid").
  std::vector<std::pair<std::string, std::string>> phases;
  // A question answered backwards (a value stated for an output, an input asked): that
  // output, whose value is among `inputs`; `target` is the input found.
  std::optional<std::string> stated_output;
  // A question answered in steps, in order; the reading's own capability, inputs and target
  // are the last step's, whose answer is the question's.
  std::vector<ReadStep> steps;
};

struct NotRead {
  std::string message;
  std::vector<Hit> closest;
};

// A question this model answers whole: the ask box's hint shows it, and an empty question
// is told to type one like it.
inline constexpr const char* kExampleQuestion =
    "What is the density of FCC copper with R = 0.128 nm and A = 63.55 g/mol?";
// The same question in fewer words, for an ask box too narrow for the whole one.
inline constexpr const char* kShortExampleQuestion = "Density, FCC, R = 0.128 nm, A = 63.55 g/mol?";
inline constexpr const char* kTypeAQuestion =
    "Type a question in the box above, e.g. What is the density of FCC copper with R = 0.128 nm and A = 63.55 "
    "g/mol?";
inline constexpr const char* kNoModelReads =
    "No model reads this question. Try other words, use a worked example's wording, or search on the left.";

using QuestionAnswer = std::variant<QuestionReading, NotRead>;

// The engine's question reader: its reply as a JSON object.
using EngineAsk = std::function<zy::json::Value(std::string_view question)>;

// A question of white space and marks alone ("?", "...") is an empty one: it gets
// kTypeAQuestion without asking the reader.
bool has_letter_or_digit(std::string_view text);

QuestionAnswer read_question(std::string_view question);
// The question read as `reply` says, a reply of the reader given whole (a file's, for a page
// of a reply the reader does not give yet).
QuestionAnswer read_question_replied(std::string_view question, zy::json::Value reply);

// The unit a question writes after the value it states for `name` ("R = 0.1278(2) nm":
// "nm"), read by the engine's unit reader, also where the value itself was not read (an
// uncertainty in brackets); nothing when the question states no such value with a unit.
std::optional<std::string> stated_unit(std::string_view question, std::string_view name);

// read_question with the reader, the engine search (for the score of the capability
// read) and the desktop search (for the closest capabilities) given.
QuestionAnswer read_question_with(std::string_view question, const EngineAsk& ask, const EngineSearch& engine,
                                  const std::function<std::vector<Hit>(std::string_view, std::size_t)>& closest);

struct ValueUnit {
  std::string value;
  std::string unit;
};

// "3 kg" gives 3 and kg; a value without a blank before its unit stays whole.
ValueUnit split_value_unit(std::string_view text);

}  // namespace qd
