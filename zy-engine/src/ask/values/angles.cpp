// Cell angles stated all at once ("all three cell angles 90°") or by the crystal system
// the question names, by the model's records of the systems whose angles are fixed.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <unordered_map>

#include "ask/question/asked_output.h"
#include "ask/words/content_words.h"
#include "ask/words/field_lexicon.h"
#include "ask/question/procedure_steps.h"
#include "ask/search/search_index.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/values/values.h"
#include "num/number_text.h"
#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::ask::values {

namespace {

// The three cell angles of a capability that takes them, inputs measured in degrees.
struct CellAngles {
  std::array<const eng::InputSpec*, 3> inputs{};  // alpha, beta, gamma
  bool taken() const { return inputs[0] && inputs[1] && inputs[2]; }
};

CellAngles cell_angles(const ReadingState& st) {
  static constexpr std::array<std::string_view, 3> kNames = {"alpha", "beta", "gamma"};
  CellAngles angles;
  for (const eng::InputSpec& input : st.spec.inputs)
    for (size_t k = 0; k < kNames.size(); ++k)
      if (input.symbol == kNames[k] && st.measured_in_degrees(input)) angles.inputs[k] = &input;
  return angles;
}

// "all three cell angles 90°", "all angles are 90 degrees", "all the interaxial angles =
// 90°": one angle for all three. The number's position, or nothing.
std::optional<size_t> all_angles_value(const ReadingState& st, size_t i) {
  if (st.tokens[i].text != "all") return std::nullopt;
  size_t k = i + 1;
  for (const std::string_view w : {"three", "the"})
    if (k < st.size() && st.tokens[k].text == w) ++k;
  // The words of a cell's angles are the model's ("words_naming_all_angles").
  for (const std::string& w : field_word_list("words_naming_all_angles"))
    if (k < st.size() && st.tokens[k].text == w) ++k;
  if (k >= st.size() || st.tokens[k].text != "angles") return std::nullopt;
  ++k;
  while (k < st.size() && (st.tokens[k].raw == "=" || st.tokens[k].raw == ":" || st.tokens[k].text == "are" ||
                           st.tokens[k].text == "equal" || st.tokens[k].text == "to" || st.tokens[k].text == "of"))
    ++k;
  if (k >= st.size() || !is_stated_number(st, k) || st.used[k]) return std::nullopt;
  const std::optional<UnitReading>& unit = st.units[k];
  if (unit && !is_degree_unit(*unit)) return std::nullopt;
  return k;
}

}  // namespace

}  // namespace zy::ask::values

namespace zy::ask {

using namespace values;

void place_all_angles(ReadingState& st) {
  const CellAngles angles = cell_angles(st);
  if (!angles.taken()) return;
  for (size_t i = 0; i < st.size(); ++i) {
    const std::optional<size_t> at = all_angles_value(st, i);
    if (!at) continue;
    for (size_t k = i; k <= *at; ++k) st.used[k] = 1;
    if (st.units[*at])
      for (size_t k = *at + 1; k <= *at + st.units[*at]->tokens_used && k < st.size(); ++k) st.used[k] = 1;
    for (const eng::InputSpec* input : angles.inputs) give(st, *input, eng::input_float(st.tokens[*at].value));
  }
}

void place_system_angles(ReadingState& st) {
  const CellAngles angles = cell_angles(st);
  if (!angles.taken()) return;
  // The crystal systems whose cell angles are fixed, by the model's words, and the cubic
  // structures: right angles, but for the γ a system's record gives (the hexagonal cell's
  // 120° between a and b). A question that names systems of two γ says neither.
  std::optional<double> gamma;
  for (const Token& t : st.tokens) {
    if (t.kind != TokenKind::Word) continue;
    std::optional<double> g;
    for (const WordRecords::FixedAngles& system : st.index.word_records.fixed_angles)
      if (!g && std::find(system.words.begin(), system.words.end(), t.text) != system.words.end()) g = system.gamma;
    if (!g && is_cubic_structure(t.text)) g = 90.0;
    if (!g) continue;
    if (gamma && *gamma != *g) return;
    gamma = g;
  }
  if (!gamma) return;
  // An angle the question states itself stands; one that differs is left unplaced.
  give(st, *angles.inputs[0], eng::input_float(90.0));
  give(st, *angles.inputs[1], eng::input_float(90.0));
  give(st, *angles.inputs[2], eng::input_float(*gamma));
}

}  // namespace zy::ask
