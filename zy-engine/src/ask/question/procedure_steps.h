// The working state that the steps of one procedure reading share, and the steps.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ask/placement/placement.h"
#include "ask/question/reading.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/words/tokens.h"
#include "ask/words/vocabulary.h"
#include "pack/model_data.h"
#include "units/dimensions.h"

namespace zy::ask {

struct SearchIndex;

struct ReadingState {
  const eng::ModelData& data;
  const SearchIndex& index;
  const eng::ProcedureSpec& spec;
  const std::vector<Token>& tokens;
  std::vector<char> used;                              // one flag per token
  // The unit read after each stated number (at the number's position), and a flag on every
  // token of such a unit: a unit's tokens belong to its quantity, never read on their own.
  std::vector<std::optional<UnitReading>> units;
  std::vector<char> in_unit;
  std::vector<char> in_range;  // a flag on both values of a stated range and on what joins them
  std::map<std::string, eng::InputValue, std::less<>> filled;  // by input symbol
  // Every distinct value given to an input, by its symbol, in the order given. An input
  // given two different values is left unplaced at the end; until then it stays in
  // `filled`, so that no later step fills it.
  std::map<std::string, std::vector<eng::InputValue>, std::less<>> given;
  // Inputs named before a value the number forms left unread ("t = 7 ± 1 h 15 min"): each
  // stays in `filled`, so that no other value of its kind takes it, and is placed nowhere.
  std::set<std::string, std::less<>> withheld;
  CandidateReading reading;
  // The normalised word pieces of the question: the same for every capability read, so one
  // set per question is shared by them all.
  std::shared_ptr<const WordSet> question_words_held;
  const WordSet& question_words;
  WordSet choice_pieces;   // normalised word pieces that write a choice placed ("face", "centred", "cubic")
  // The word pieces of every name the model writes a placed choice out as (each word of the
  // names a choice written as its abbreviation stands for): an asked phrase may say of the
  // choice what it is ("its <word of that name> parameter") without naming anything else.
  WordSet chosen_name_pieces;
  // Units of the lists an assignment refused ("fractions: 310, 380 and 420 K"): the quantity
  // they state is in the question, so a list written bare is not that quantity's.
  std::vector<eng::Dimensions> refused_list_units;
  // The composition input each phase named in the question went to ("liquid" → C1); a phase
  // whose compositions went to two inputs maps to the empty string.
  std::map<std::string, std::string, std::less<>> phase_inputs;
  // The question names no result, and nothing it asks with means another: its main result
  // is asked.
  bool main_result_unnamed = false;

  ReadingState(const eng::ModelData& d, const SearchIndex& i, const eng::ProcedureSpec& s, const std::vector<Token>& t);
  size_t size() const { return tokens.size(); }
  // A doubt said once is enough, however many values raise it.
  void doubt(std::string text) {
    if (std::find(reading.doubts.begin(), reading.doubts.end(), text) == reading.doubts.end())
      reading.doubts.push_back(std::move(text));
  }
  // The exponents of the input's kind; nothing when the kind is unknown or dimensionless.
  std::optional<eng::Dimensions> input_dimensions(const eng::InputSpec& input) const;
  float word_threshold() const;
  // Whether the input's value is a plain number of degrees (a cell angle, a Bragg angle).
  bool measured_in_degrees(const eng::InputSpec& input) const;
};

// A stated number: a Number that is no exponent (the 5 of "10^5") and no part of the unit
// of the number before it (the 3 of "cm^-3").
bool is_stated_number(const ReadingState& st, size_t at);

// The degree, "°" or "deg": on an input measured in degrees it names the number's own unit.
bool is_degree_unit(const UnitReading& unit);

bool is_dimensionless(const eng::Dimensions& d);

// The words around a stated value: number_context, stopping at an earlier value's unit.
std::vector<ContextWord> value_context(const ReadingState& st, size_t at, size_t after);

// Whether a plane or a direction: "(111)" and "{110}" are planes, "[110]" and "<111>"
// directions, in index notation or as a bracketed list of numbers.
enum class IndexKind { None, Plane, Direction };

// A list the question states: a bracket group, index notation, or a run of numbers
// ("10, 20 and 50", "100 200 400"), with the unit written after it.
struct StatedList {
  size_t at = 0;    // its first token
  size_t last = 0;  // its last token, a closing bracket included, before its unit
  json::Value value;
  IndexKind kind = IndexKind::None;
  bool notation = false;  // crystallographic indices: "(111)", "[1 -1 0]"
  std::optional<UnitReading> unit;
  bool unknown_unit = false;  // a unit is written after it that the unit reader does not know
  // A run that ends before a value after "and" with a comma after it ("0.12 and 0.20, the
  // last point"): whether that value is the list's is not clear.
  bool cut = false;
};

// The list that starts at tokens[at]; bare runs of numbers only when `runs`. Flags are
// read, not set.
std::optional<StatedList> stated_list_at(const ReadingState& st, size_t at, bool runs);
// Sets the flags of the list's tokens: its numbers, its group or notation, its unit.
void use_list(ReadingState& st, const StatedList& list);
// The list's value as the input takes it: in the input's own unit, converted from the unit
// written after it where that is exact, or nothing where it does not fit (another unit
// kind, another shape, a plane for a direction).
std::optional<json::Value> list_value_for(const StatedList& list, const eng::InputSpec& input);

// Gives the input a value: the first fills it, the same value again (in any unit) changes
// nothing, and a different one is kept beside it so that the input is left unplaced.
void give(ReadingState& st, const eng::InputSpec& input, eng::InputValue value);
// "f" or "x" of a capability that takes two repeat units and the mole fraction of the first:
// the share, which place_texts reads beside the units, not another capability's symbol.
bool names_share(const ReadingState& st, const Token& word);

// Whether the list is a run of numbers apart by commas or "and" ("300, 350 and 400").
bool is_comma_run(const ReadingState& st, const StatedList& list);
// Why a run of values is placed nowhere when the capability takes one value of the
// quantity (`quantity` names the input, or is empty when no one input is meant).
std::string one_value_doubt(const ReadingState& st, const StatedList& list, std::string_view quantity);

// Ranges ("from 20 °C to 120 °C", "between 300 and 400 K"): a change input takes the
// change of a "from ... to"; no one-value input takes either end.
void place_ranges(ReadingState& st);
// "clamped at 80 °C and then cooled to 30 °C": the change from the one start to the end.
void place_start_and_end(ReadingState& st);
// "whose faces hold 1.2 and 0.8 kg/m³": the size of the difference of two values side by
// side, to the one input of a difference of their dimensions.
void place_pair_as_difference(ReadingState& st);
// "the concentrations at 5 and 10 mm are 1.2 and 0.8 kg/m³": each pair of values to the
// inputs numbered 1 and 2 of its kind, in the order written.
void place_numbered_pairs(ReadingState& st);
// A composition: a number with a percent of a written kind after it ("0.45 wt%", "30 at%").
// The tokens the percent takes after the number, or nothing.
std::optional<size_t> composition_percent_at(const ReadingState& st, size_t at);
// Whether the input holds a composition or a concentration in percent, and the value it
// takes from the percent written after the number at `at` (nothing where the percent is
// of another kind than the input's: wt% for an input in at%).
bool is_composition_input(const ReadingState& st, const eng::InputSpec& input);
std::optional<double> composition_value(const ReadingState& st, size_t at, const eng::InputSpec& input);

// Compositions read by the role their own words give them ("an alloy of 40 wt% Sn", "the α
// phase contains 18.3 wt% Sn", "its surface held at 1.0 wt% C") and element pairs ("30 at%
// Zn, the balance being Cu", "Cu-40 wt% Ni").
// Compositions listed after the names they are of ("the α and β phases contain 18.3 and
// 97.8 wt% Sn, respectively"), read before runs of values are taken for lists.
// A composition of the other element of a binary alloy than the rest is placed nowhere.
void withhold_other_element_compositions(ReadingState& st);
void place_listed_compositions(ReadingState& st);
// Runs of values named in order by the names after them ("0.509, 0.674 and 0.453 nm along
// a, b and c, respectively") or, for runs of three or more, before them ("α, β and γ are
// 90°, 90° and 120°"), read before runs of values are taken for lists
// (ask/values/named_in_order.cpp).
void place_named_runs(ReadingState& st);
void place_compositions(ReadingState& st);
// Where the asked words name an element of the question's pair ("its zinc content", "the
// weight percent of tin") and the results are numbered by element: the target becomes that
// element's result the asked words name, or nothing where none or several are. True where
// the element written right after the asked share ("wt% Fe?") decided it.
bool asked_element_output(const ReadingState& st, std::optional<std::string>& target);

// The phase the asked words call primary ("primary β") where the stated compositions make
// the other one form first; empty where they agree or say nothing.
std::string primary_phase_contradicted(const ReadingState& st);
// Where the asked words name a phase ("the fraction of liquid", "how many pounds of solid")
// and the results are numbered by phase: the target becomes the result of the phase whose
// composition went to that number, or nothing. Returns the asked phase where no result of
// it is found (no result of another phase stands in for it), else empty.
std::string asked_phase_output(const ReadingState& st, std::optional<std::string>& target);
// Ties the phase of a symbol written at it ("C_L = 31.5") to the composition input that
// holds its value.
void tie_phase_symbols(ReadingState& st);
void place_assignments(ReadingState& st);
// Text inputs written in words: a repeat unit's formula, a plane's intercepts on the axes.
void place_texts(ReadingState& st);
// A stated number without a unit as a text input takes it: as written, or, where the number
// forms made it from a fraction, that fraction ("1/2" rather than 0.5).
std::optional<std::string> number_as_text(const ReadingState& st, size_t at);
void collect_and_place_lists(ReadingState& st);
// "first-order", "2nd order": the order of a reflection (ask/values/names.cpp).
void place_order_words(ReadingState& st);
// Counts written in words ("two components and three phases", "monovalent").
void place_count_words(ReadingState& st);
// "the first 4 allowed reflections", "first four peaks": how many to list, where one input
// says how many.
void place_first_counts(ReadingState& st);
// "all three cell angles 90°" (ask/values/angles.cpp).
void place_all_angles(ReadingState& st);
// Ions by their charge, values named by an element by its role (ask/values/roles.cpp).
void place_ions(ReadingState& st);
// Two forms told apart by their structures: "0.1241 nm as BCC", "austenite 0.1292 nm"
// (ask/values/polymorphs.cpp).
void place_polymorph_values(ReadingState& st);
void place_free_numbers(ReadingState& st);
// A value the number forms left unread with a unit after it ("annealed for 2 ± 1 h 15 min,
// quenched within 1 min"): which input it was is not known, so an input of its kind that
// only an unnamed value filled since `filled_before` is withheld; never the other value.
void withhold_beside_unread(ReadingState& st, const std::set<std::string, std::less<>>& filled_before);
// A fit's target read from prose is held back where the fit's data were not read
// (ask/values/fit_targets.cpp).
void withhold_targets_without_data(ReadingState& st, const std::set<std::string, std::less<>>& filled_before);
// The cell angles a crystal system fixes, where no value states them otherwise
// (ask/values/angles.cpp).
void place_system_angles(ReadingState& st);
void place_choices(ReadingState& st);
void collect_inputs_and_needs(ReadingState& st);
void check_target(ReadingState& st);
void check_foreign_words(ReadingState& st);
void check_siblings(ReadingState& st);
void check_asked_phrase(ReadingState& st);

// The words of the output's meaning and textbook phrases (meaning_words) and the
// normalised "_" pieces of its symbol. Worked out once per thread and result; the
// reference holds until the next call.
const WordSet& output_words(const eng::OutputSpec& output);

}  // namespace zy::ask
