// The one record every request ends in, and its builders. solve never reports a
// problem any other way than through an Answer.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input_value.h"
#include "pack/model_data.h"
#include "platform/json.h"

namespace zy::eng {

inline constexpr std::string_view kSolved = "SOLVED";
inline constexpr std::string_view kInvalidInput = "INVALID_INPUT";
inline constexpr std::string_view kNeedsInput = "NEEDS_INPUT";
inline constexpr std::string_view kInternalError = "INTERNAL_ERROR";
inline constexpr std::string_view kAmbiguous = "AMBIGUOUS";
inline constexpr std::string_view kOutOfScope = "OUT_OF_SCOPE";

struct OutputValue {
  std::string name;
  json::Value value;  // a number keeps the digits it was written with
  std::string unit;   // empty when dimensionless or of no known kind
};

// One line per given input; kept with the answer, never written out.
struct AnswerNote {
  std::string name;
  std::string unit;
  double value = 0.0;  // NaN for a text input
  std::string text;    // empty for a numeric input
};

using SiPairs = std::vector<std::pair<std::string, double>>;

struct Answer {
  std::string outcome;
  std::string message;
  std::optional<double> value;
  std::optional<std::string> unit;
  std::optional<std::string> solved_for;
  SiPairs si;
  std::vector<OutputValue> values;
  std::optional<std::string> target;
  std::string phrase;
  std::vector<std::string> assumptions;
  std::string name;
  std::string equation;
  std::vector<AnswerNote> notes;
};

// Plain deep copy; the answer owns every text and list it holds.
inline Answer clone_answer(const Answer& a) { return a; }

Answer make_answer(std::string_view outcome, std::string message);
// A refusal of the procedure as a whole: "{name}: {message}." with the inputs read so far.
Answer reject_input(const ProcedureSpec& spec, const SiPairs& read_so_far, std::string message);
Answer internal_error_answer();
Answer quantity_read_error_answer(const InputValue& given, const QuantityKind& kind, std::string_view name);

// The SI unit text of a kind; empty for "number" and for names the model does not know.
std::string unit_of_kind(const ModelData& data, std::string_view kind);

// A list of measurements typed with its unit ("508, 496 and 503 MPa") reaches its procedure
// as bare numbers; the outputs in the unit of that list (an average, a scatter) are given in
// it. `list_units` pairs an input's symbol with the unit its list was written in.
using ListUnits = std::vector<std::pair<std::string, std::string>>;
void give_list_units(Answer& answer, const ProcedureSpec& spec, const ListUnits& list_units);

std::vector<OutputValue> collect_outputs(std::vector<std::pair<std::string, json::Value>>&& outputs,
                                         const ProcedureSpec& spec, const ModelData& data);

using GivenNumbers = std::map<std::string, double, std::less<>>;
using GivenTexts = std::map<std::string, std::string, std::less<>>;

Answer finish_answer(const ProcedureSpec& spec, std::vector<OutputValue>&& outputs, double residual, SiPairs&& si,
                     const std::vector<std::string>& given_order, const GivenNumbers& given_numbers,
                     const GivenTexts& given_texts, const ModelData& data);

}  // namespace zy::eng
