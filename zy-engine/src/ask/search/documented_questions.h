// Documented questions: the package's example questions compiled, once, into token
// patterns whose varying values are typed slots. The slots are not written in the
// package; they are found by where the form's input values stand in its question and
// confirmed by the form's variant questions ("checks").
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "ask/words/tokens.h"
#include "pack/model_data.h"
#include "platform/json.h"

namespace zy::ask {

// What a slot's token looks like in the form, and so how a typed value is read from it.
enum class SlotKind : uint8_t {
  Plain,      // a number: the input is that number
  Percent,    // a number followed by "%": the number / 100
  WithUnit,   // a number and a unit: the text "0.3 nm"
  Converted,  // a number and a unit: the number converted to SI
  ListItem,   // one item of a bracketed list
  ListArray,  // a bracketed list: the input is the JSON array
  ListText,   // a bracketed list: the input is its text
};

struct Slot {
  size_t position = 0;  // index into the pattern of the token carrying the value
  SlotKind kind = SlotKind::Plain;
  bool whole = false;      // Plain, ListItem: the form writes the value as a whole number
  std::string unit;        // WithUnit, Converted: the unit text as documented
  bool negated = false;    // WithUnit: the value stands with the opposite sign (relations)
  size_t index = 0;        // ListItem: the item's index in the list
  bool bracketed = false;  // ListText: the documented text begins with "["
};

// A documented input: the JSON value as documented (Fixed), or a slot.
using FormValue = std::variant<json::Value, Slot>;

struct DocumentedQuestion {
  std::vector<Token> pattern;  // the question's tokens after trim_question_tokens
  std::vector<bool> unit_marks;  // per pattern token: part of a unit after a slot's number
  std::string outcome;           // "SOLVED", "INVALID_INPUT", ... or empty
  std::string key;               // empty unless the form is answered ("SOLVED")
  std::vector<std::pair<std::string, FormValue>> inputs;
  std::optional<std::string> target;
};

// The tokens left after leading request phrases ("please", "what is", "the") and
// trailing ".", "?", "!" are dropped: [start, end).
struct TokenRange {
  size_t start = 0;
  size_t end = 0;
};
TokenRange trim_question_tokens(std::span<const Token> tokens);

// One form of the package (a JSON value) compiled against the model's relations and
// quantity kinds; nothing when its question is not a text, or an answered form lacks
// its key or inputs.
std::optional<DocumentedQuestion> compile_documented_question(const eng::ModelData& model, const json::Value& form);

// Two documented values agree: numbers within a relative 1e-6, strings as lists or token
// by token, a string against an array as lists. With `si_rule` both must be objects whose
// "si" numbers agree.
bool form_values_agree(const json::Value& a, const json::Value& b, bool si_rule);

// Numbers within a relative 1e-9, any other tokens by their raw text.
bool tokens_agree(const Token& a, const Token& b);

}  // namespace zy::ask
