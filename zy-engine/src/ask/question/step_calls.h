// The calls a plan in steps (step_plan.h) is made of: each capability run forwards and each
// formula solved for one of its symbols, indexed once per model by the results that can fill
// each input; and what the question's words say of a plan of them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/model.h"

namespace zy::ask::steps {

// One way to run a capability: a procedure forwards, or a formula solved for one symbol,
// described as the procedure reader reads a capability.
struct Call {
  eng::ProcedureSpec spec;
  bool formula = false;
  // The words of each input's and output's meaning that say which quantity it is.
  std::vector<std::vector<std::string>> input_words;
  std::vector<std::vector<std::string>> output_words;
  // How a question names each output, worked out once per model: the content words of its
  // meaning and of each phrase textbooks use for it (those with any), and the head noun of
  // its meaning (empty where it has none).
  std::vector<std::vector<std::vector<std::string>>> output_phrases;
  std::vector<std::string> output_heads;
  // Each input's dimensions by its kind (none where the model has no such kind), and whether
  // the kind is a pure number: the planner asks them for every plan it tries.
  std::vector<std::optional<eng::Dimensions>> input_dims;
  std::vector<char> input_dimensionless;
  std::vector<char> input_number;  // whether each input takes a number
  // The words of a formula input's role that name it beside its phrases ("long" of the
  // original length, "thick" of a height): none where another symbol of the formula has
  // the same role, since they would name both.
  std::vector<std::vector<std::string>> input_role_words;
  // Each formula input's role in the model's terms (empty for a procedure's inputs).
  std::vector<std::string> input_roles;
  // The phrases of each formula input's kind that name another role of it ("hole mobility"
  // beside an electron mobility): a question that writes one names that quantity, not this.
  std::vector<std::vector<std::string>> input_other_role_phrases;
  uint32_t key_id = 0;  // one for the calls of one capability, as its key is
  // The stems of the words that make a formula's symbol negative ("compress" of "negative
  // in compression"): a plan with the formula is not read where the question writes one.
  std::vector<std::string> sign_stems;
  // The situations a formula holds only where the question states them (its "requires"
  // tags): as for the formula read alone, a plan takes it only where the words say them.
  std::vector<std::string> required_tags;
  // A formula solved for a change that is not its left-hand side: the change comes out with
  // the sign of the values read, which are magnitudes.
  bool turned_change = false;
  bool turned = false;  // a formula solved for a symbol other than its left-hand side
  // A procedure run backwards: its one number input found from a value of one of its
  // results (`from_output`), the procedure's other inputs as they are.
  bool backwards = false;
  std::string from_output;
};

struct Feeder {
  uint32_t call = 0;
  uint32_t output = 0;
};

struct CallIndex {
  std::vector<Call> calls;
  std::vector<std::vector<std::vector<Feeder>>> feeders;  // [call][input]: the results that can fill it
  // The first word of each phrase of a call's outputs and each output's head noun, with the
  // calls that have it: a question names a call's output only where it writes one of them.
  std::unordered_map<std::string, std::vector<uint32_t>> naming_words;
  // What the plan search asks of every input of every plan it tries, worked out once:
  // whether the input's kind or role is one a law's formulas take from one stated value
  // (terms' "stated_once_in_steps"); how many inputs from each one on take a stated value of
  // their own where no call feeds them (required numbers of no such kind or role); and which
  // of `dims` the input's kind has (-1 where the model has no such kind).
  std::vector<std::vector<char>> input_once;
  std::vector<std::vector<uint16_t>> own_from;
  std::vector<std::vector<int32_t>> input_dims_at;
  std::vector<eng::Dimensions> dims;
  // Each formula input's role as an index into `roles` (-1 for a procedure's input or an
  // input of no role), so that a question's roles are told apart without comparing texts.
  std::vector<std::string> roles;
  std::vector<std::vector<int32_t>> input_role_at;
  // Where each call's counts by input (one more than its inputs) start in a flat table of
  // `input_counts` entries: a question's counts for every call fill one array.
  std::vector<uint32_t> counts_at;
  size_t input_counts = 0;
};

// One call of a plan, the last first: which call it is and which input of which earlier
// node of the plan its result fills.
struct Node {
  uint32_t call = 0;
  uint32_t into_node = 0;
  uint32_t into_input = 0;
  uint32_t output = 0;
};

inline bool is_number_input(const eng::InputSpec& in) { return in.type.empty() || in.type == "number"; }

// Whether the model's kind is a pure number.
bool dimensionless_kind(const eng::ModelData& data, const std::string& kind);

// A kind that is a change of another ("temperature_difference"): its value is the same
// whether the formula is written for it or solved for it.
bool is_change(const eng::ModelData& data, const std::string& kind);

// The meaning's own words, without a symbol's letter or a number, sorted and distinct.
std::vector<std::string> quantity_words(std::string_view meaning);

// Whether two meanings' quantity words name one quantity.
bool same_quantity(const std::vector<std::string>& a, const std::vector<std::string>& b);

// Whether a result is a quantity to pass on to another call.
bool passes_on(const eng::ProcedureSpec& spec, const eng::OutputSpec& out);

// The calls of a model, built once per model and shared by every thread.
const CallIndex& call_index(const eng::ModelData& data);

// Whether the question (its words, normalised) writes a phrase's content words in their order.
bool writes_phrase(const std::vector<std::string>& question, std::string_view phrase);

// Whether every formula the plan solves for another symbol than its own is held to what the
// question's words name. An input of `written_role` counts as stated by the question's
// words (the sum of a plane's squared indices, where the question writes the plane). An
// input with dimensions of its own, among `stated_dims` (those of the values the question
// states), is named by the head noun of its meaning as well ("a conductivity of 6e7
// (Ω·m)^-1"). An input whose symbol the question gives a value ("λ = 0.154 nm", among
// `symbols_given`, lower-cased) is named by it, and the result asked by its symbol ("→ I?",
// "M = ?", among `symbols_asked`, lower-cased) by that symbol.
bool turned_calls_hold(const CallIndex& calls, const std::vector<Node>& plan, const std::vector<std::string>& question,
                       std::string_view written_role = {}, std::span<const eng::Dimensions> stated_dims = {},
                       std::span<const std::string> symbols_given = {}, std::span<const std::string> symbols_asked = {});

// The head noun of a meaning ("density" of "theoretical density"), normalised; empty where
// it has none.
std::string head_noun(std::string_view meaning);

// Whether one capability run forwards holds every quantity the plan takes as stated and the
// one it gives: the question is then that capability's, not a plan's.
bool one_capability_holds(const CallIndex& index, const std::vector<Node>& plan);

}  // namespace zy::ask::steps
