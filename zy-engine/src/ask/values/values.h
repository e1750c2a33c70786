// What the files of stated values share: the kinds of a written percent, the quantity a
// phrase names, the roles of an anion's element, and the steps each family gives the others.
// Each family lives in the file named after it; the order the placements run in is written
// once, in read_procedure_capability (ask/question/procedure_reading.cpp).
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ask/words/content_words.h"
#include "ask/question/procedure_steps.h"
#include "ask/search/search_index.h"

namespace zy::ask::values {

// Integers beyond this are no longer all exact as floats: a stated number past it cannot
// stand for an integer input without silently changing its value.
constexpr double kLargestExactInteger = 9007199254740992.0;  // 2^53

inline bool is_whole(double v) { return std::isfinite(v) && v - std::trunc(v) == 0.0; }

inline bool fits_integer(double v) { return is_whole(v) && std::fabs(v) <= kLargestExactInteger; }

inline std::string number_with_unit(const Token& number, const UnitReading& unit) {
  return number.raw + " " + unit.unit_text;
}

// What a share is a share of: "wt%", "at.%", "volume fraction". Any where nothing says.
enum class ShareKind : uint8_t { Any, Weight, Atomic, Volume, Mole };

// A percent sign after a number, with the kind of share written before it: "12 %",
// "0.45 wt%", "3 at.%", "5 vol %". The percent replaces any unit read there ("mol" of
// "2 mol%").
struct WrittenPercent {
  ShareKind kind = ShareKind::Any;
  size_t tokens = 0;  // after the number
};

// How a pure-number input takes a share. Measured in percent where its meaning says so
// ("wt%", "percent"), and where it is a composition or a concentration with no unit of its
// own: the question's percent is then the unit of all of them ("α 7.9, β 91.2 wt%").
// Anything else is a fraction. `kinds` are the kinds of share its meaning names.
struct InputShare {
  bool percent = false;
  std::vector<ShareKind> kinds;
  // A ratio of a length to its starting length ("L/L0"): a percent with it ("stretched by
  // 20 %") is the strain, 1 less than the ratio, never the ratio itself.
  bool length_ratio = false;
};

// The kinds of quantity the phrase that names a value ("planes with an interplanar spacing
// of 0.127 nm": "interplanar spacing") names as some capability's textbook phrase, whole or
// by its last words ("a cation atomic weight": "atomic weight"); with all its words.
struct NamedQuantity {
  std::vector<std::string> kinds;
  std::vector<std::string> words;
};

// The element names that form anions in ionic compounds, with the compound word that says
// the compound is of that anion ("magnesium oxide"): the model's records.
using AnionFormer = ask::AnionFormer;

// shares.cpp
// "40 wt%", "40 vol.%", "40 %": the percent written after the number at `at`, with its
// basis; nothing where no percent follows.
std::optional<WrittenPercent> percent_after(std::span<const Token> tokens, size_t at);
std::optional<WrittenPercent> percent_after(const ReadingState& st, size_t at);
InputShare input_share(const eng::InputSpec& input);
std::optional<double> percent_value(const InputShare& share, double number, ShareKind written);

// changes.cpp
bool is_temperature(const std::optional<UnitReading>& unit);
int change_sign(const ReadingState& st, size_t at, size_t after, bool temperature);
// "cooled to 30 °C", "then heated up to 120 °C": a temperature the verb of a change ends at,
// which is no change itself.
bool is_end_temperature(const ReadingState& st, size_t at);
bool is_difference_input(const ReadingState& st, const eng::InputSpec& input);
bool is_undercooling_input(const eng::InputSpec& input);
std::string signed_text(const std::string& raw, int sign, bool unsigned_);

// context.cpp
bool is_target_input(const eng::InputSpec& input);
std::optional<eng::Unit> unit_in_symbol(const eng::InputSpec& input);
bool result_at(const eng::OutputSpec& output, const eng::InputSpec& input);
bool after_asking_word(const ReadingState& st, size_t at);
const WordSet& asked_words(const ReadingState& st);
bool output_asked(const eng::OutputSpec& output, const WordSet& asked);
bool stated_condition(const ReadingState& st, size_t at, const UnitReading& unit);
bool takes_dimensions(const ReadingState& st, const eng::Dimensions& dims);

// names.cpp
bool glued_to_word(const ReadingState& st, size_t at);
bool names_model_symbol(const ReadingState& st, std::string_view word);
const eng::InputSpec* input_by_word(const eng::ProcedureSpec& spec, const Token& word);
// "Rbcc 0.1241 nm", "KIC 35 MPa√m": the weight of the input's own symbol written right before
// a value (or before its "=") where no word around the value names the input; 0 where it
// names another.
float named_by_symbol_before(const ReadingState& st, size_t at, const eng::InputSpec& input);
const eng::InputSpec* input_by_ratio(const ReadingState& st, size_t at);
// "d = 10 mm" for the diameter d0, "cte = 12e-6 /K": a symbol of three letters or fewer that
// exactly one input lists, as written, among its own words.
const eng::InputSpec* input_by_listed_word(const eng::ProcedureSpec& spec, const Token& word);
size_t chain_start(const ReadingState& st, size_t i);
bool ends_word_value(const ReadingState& st, size_t v);
bool named_as_ratio(const ReadingState& st, const std::vector<ContextWord>& naming, size_t after);
// The unit or the percent written once after the last of a run of assignments.
struct SharedUnit {
  std::optional<UnitReading> unit;
  std::optional<WrittenPercent> percent;
  size_t last = 0;  // the number the unit is written after
};
std::optional<SharedUnit> unit_of_last_assignment(const ReadingState& st, size_t v, bool strict);
std::string counted_things(const eng::InputSpec& input);
std::string counted_noun(const ReadingState& st, size_t at);
std::vector<std::string> qualifier_after(const ReadingState& st, size_t from, std::string& next);
std::string naming_phrase(const ReadingState& st, size_t at);
std::string label_phrase(const ReadingState& st, size_t at);
bool named_by_phrase(const eng::InputSpec& input, const std::string& phrase);
NamedQuantity quantity_named(const ReadingState& st, size_t at);
// A number that labels one of two things the inputs tell apart ("direction 1", "plane 2"),
// written as the inputs' meanings write it: no value.
bool labels_inputs(const ReadingState& st, size_t at);

// property_names.cpp
// The name of a strength or limit that names the value at `at` ("a tensile strength of
// 520 MPa": tensile, strength), normalised; empty where none does.
std::vector<std::string> property_naming(const ReadingState& st, size_t at);
// Whether an input's words bear every word of that name.
bool bears_property_name(const std::vector<std::string>& property, const WordSet& input_words);

// named_in_order.cpp
// A name as written: its tokens [first, second).
using Span = std::pair<size_t, size_t>;
// An input a name may point to, with its words.
struct NamedInput {
  const eng::InputSpec* input;
  const WordSet* words;
};
// The one of the `open` inputs a name points to: by the input's symbol where the name
// writes exactly one, else by its words (a material by the role the question gives it)
// where they name one input best; nothing otherwise.
std::optional<size_t> name_points_to(const ReadingState& st, const Span& name, const std::vector<NamedInput>& inputs,
                                     const std::vector<size_t>& open);
// N names, then N values, in order: the input each name points to, where every name
// points to exactly one input and no two names to the same one; nothing otherwise, so
// that no value is ever given to the input of the name beside its own.
std::optional<std::vector<size_t>> inputs_in_order(size_t names,
                                                   const std::function<std::optional<size_t>(size_t)>& points_to);

// free_numbers.cpp
// The phase of a composite ("fibre", "matrix") whose share the number at `at` is, its unit
// or percent `after` tokens long; empty where its words name none.
std::string share_owner(std::span<const Token> tokens, size_t at, size_t after);
// The phase of a composite a word names: the part's role, or a material's role in the question.
std::string phase_named(std::span<const Token> tokens, const Token& t);

// pairs.cpp
std::optional<std::pair<size_t, size_t>> names_before(const ReadingState& st, size_t at);
std::vector<std::pair<size_t, size_t>> names_listed_before(const ReadingState& st, size_t at);
std::vector<std::pair<size_t, size_t>> name_phrases_before(const ReadingState& st, size_t at);

// roles.cpp
// The role noun ("fibre", "matrix") the question writes right after the material `word`
// ("glass fibres", "an epoxy matrix"); empty where it writes none, or two.
std::string material_role(const ReadingState& st, std::string_view word);
std::string material_role(std::span<const Token> tokens, std::string_view word);
// "glass fibres (E = 72.5 GPa)": a symbol no input has, in brackets right after a role's
// noun, is the one input of that role whose symbol it begins (Ef); nothing otherwise.
const eng::InputSpec* input_by_role(const ReadingState& st, size_t at);
const AnionFormer* anion_former(const ReadingState& st, const Token& t);
// "CN = 8" in brackets right after an ion ("Cs+ (CN = 8)"): the coordination that picks the
// ion's radius from the data, no value of an input.
bool coordination_at_ion(const ReadingState& st, size_t i);

}  // namespace zy::ask::values
