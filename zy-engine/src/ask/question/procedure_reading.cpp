#include "ask/question/procedure_reading.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "ask/words/content_words.h"
#include "ask/words/field_lexicon.h"
#include "ask/search/index_cache.h"
#include "ask/question_memo.h"
#include "ask/reading_pool.h"
#include "ask/question/procedure_steps.h"
#include "ask/evidence/reading_checks_evidence.h"
#include "ask/search/search_index.h"
#include "units/unit.h"

namespace zy::ask {

bool is_dimensionless(const eng::Dimensions& d) {
  for (const eng::Ratio& r : d.exps)
    if (r.num != 0) return false;
  return true;
}

namespace {

std::shared_ptr<const WordSet> question_word_set(const std::vector<Token>& t) {
  thread_local TokenMemo<std::shared_ptr<const WordSet>> memo;
  return memo.get(t, [&] {
    WordSet words;
    for (const std::string& piece : question_word_pieces(t)) {
      words.insert(normalize_word(piece));
      // "hex d100", "ortho d110": a lattice typed short says its whole name.
      for (const auto& [short_form, system] : field_word_pairs("system_short_forms"))
        if (piece == short_form) words.insert(system);
    }
    return std::make_shared<const WordSet>(std::move(words));
  });
}

}  // namespace

ReadingState::ReadingState(const eng::ModelData& d, const SearchIndex& i, const eng::ProcedureSpec& s,
                           const std::vector<Token>& t)
    : data(d), index(i), spec(s), tokens(t), used(t.size(), 0), units(t.size()), in_unit(t.size(), 0), in_range(t.size(), 0),
      question_words_held(question_word_set(t)), question_words(*question_words_held) {
  reading.key = s.key;
  // The units after the numbers, the same for every capability read: once per question.
  struct QuestionUnits {
    std::vector<std::optional<UnitReading>> units;
    std::vector<char> in_unit;
  };
  thread_local TokenMemo<QuestionUnits> question_units;
  const QuestionUnits& read = question_units.get(t, [&] {
    for (size_t at = 0; at < t.size(); ++at) {
      // A bracket group's unit belongs to its list: "[1e-10, 1e-9] cm^2/s".
      if (!is_stated_number(*this, at) && t[at].kind != TokenKind::Group) continue;
      units[at] = unit_after_value(t, at);
      if (!units[at]) continue;
      // No later step reads a unit's tokens: the 3 of "cm^-3" is no free number or list item.
      for (size_t k = at + 1; k <= at + units[at]->tokens_used && k < t.size(); ++k) in_unit[k] = 1;
    }
    return QuestionUnits{units, in_unit};
  });
  units = read.units;
  in_unit = read.in_unit;
  used = read.in_unit;
  // "d 1.431 A, λ 0.7107 A": the ASCII spelling of the angstrom, where the capability takes
  // a length and no current; whatever names the value, an ampere is never a length.
  if (std::none_of(units.begin(), units.end(), [](const auto& u) { return u && u->unit_text == "A"; })) return;
  static const eng::Dimensions current = eng::parse_unit("A")->dims;
  static const eng::Unit angstrom = *eng::parse_unit("\u00C5");
  bool length = false;
  for (const eng::InputSpec& input : spec.inputs) {
    const std::optional<eng::Dimensions> dims = input_dimensions(input);
    if (dims && *dims == current) return;
    length = length || (dims && *dims == angstrom.dims);
  }
  if (!length) return;
  // "a current of 4 A": a value whose own words before it name a quantity of the ampere's
  // dimensions (a label of the model) is in amperes, whatever the capability takes; left so,
  // it fits none of its inputs and is not read as a length.
  auto named_current = [&](size_t at) {
    for (size_t back = 1; back <= 3 && back <= at; ++back) {
      const Token& w = t[at - back];
      if (w.kind != TokenKind::Word) return false;
      if (is_stop_word(w.text)) continue;
      const auto label = d.labels.find(w.text);
      if (label == d.labels.end()) return false;
      const auto kind = d.kinds.find(label->second.kind);
      return kind != d.kinds.end() && kind->second.dims == current;
    }
    return false;
  };
  for (size_t at = 0; at < units.size(); ++at) {
    std::optional<UnitReading>& u = units[at];
    if (u && u->unit_text == "A" && !named_current(at)) {
      u->unit_text = "\u00C5";
      u->unit = angstrom;
    }
  }
}

bool is_stated_number(const ReadingState& st, size_t at) {
  // Callers look one token past a name or a mark, which may be past the question's end.
  if (at >= st.size() || st.tokens[at].kind != TokenKind::Number || st.in_unit[at]) return false;
  return at == 0 || st.tokens[at - 1].raw != "^";
}

bool is_degree_unit(const UnitReading& unit) { return unit.unit_text == "\u00B0" || unit.unit_text == "deg"; }

bool ReadingState::measured_in_degrees(const eng::InputSpec& input) const {
  // Most meanings never say it: the text search spares them the split into words.
  if (input.meaning.find("degree") == std::string::npos) return false;
  if (!is_number_type(input.type) || input_dimensions(input)) return false;
  for (const std::string& w : model_phrase_words(input.meaning))
    if (w == "degrees" || w == "degree") return true;
  return false;
}

std::optional<eng::Dimensions> ReadingState::input_dimensions(const eng::InputSpec& input) const {
  auto it = data.kinds.find(input.kind);
  if (it == data.kinds.end() || is_dimensionless(it->second.dims)) return std::nullopt;
  return it->second.dims;
}

float ReadingState::word_threshold() const {
  // As the index computes idf: the quotient in single precision, the logarithm in double.
  const float ratio = static_cast<float>(index.docs.size()) / 15.0f + 1.0f;
  return static_cast<float>(std::log(static_cast<double>(ratio)));
}

CandidateReading read_procedure_capability(const eng::ModelData& data, const SearchIndex& index,
                                           const eng::ProcedureSpec& spec, const std::vector<Token>& tokens) {
  ReadingState st(data, index, spec, tokens);
  place_ranges(st);
  place_start_and_end(st);
  place_pair_as_difference(st);
  // Before assignments: "r = 0.1241 nm as BCC" names the form after the symbol.
  place_polymorph_values(st);
  place_assignments(st);
  place_texts(st);
  place_numbered_pairs(st);
  withhold_other_element_compositions(st);
  place_listed_compositions(st);
  place_named_runs(st);
  collect_and_place_lists(st);
  place_compositions(st);
  place_order_words(st);
  place_count_words(st);
  place_first_counts(st);
  place_all_angles(st);
  place_ions(st);
  std::set<std::string, std::less<>> filled_before;
  for (const auto& entry : st.filled) filled_before.insert(entry.first);
  place_free_numbers(st);
  withhold_beside_unread(st, filled_before);
  withhold_targets_without_data(st, filled_before);
  place_system_angles(st);
  place_choices(st);
  collect_inputs_and_needs(st);
  tie_phase_symbols(st);
  check_target(st);
  check_foreign_words(st);
  check_siblings(st);
  check_asked_phrase(st);
  check_contradicted_assumptions(st);
  check_values_of_absent_quantities(st);
  check_opposite_extreme(st);
  check_planes_apart(st);
  // Each placed input one phase named, and no other phase.
  for (const auto& named : st.phase_inputs) {
    const std::string& input = named.second;
    if (input.empty() || std::none_of(st.reading.inputs.begin(), st.reading.inputs.end(),
                                      [&](const eng::GivenInput& g) { return g.first == input; }))
      continue;
    const auto same = [&](const auto& p) { return p.second == input; };
    if (std::count_if(st.phase_inputs.begin(), st.phase_inputs.end(), same) == 1)
      st.reading.phases.emplace_back(input, named.first);
  }
  std::sort(st.reading.phases.begin(), st.reading.phases.end());
  return std::move(st.reading);
}

std::vector<CandidateReading> read_procedures_apart(const eng::ModelData& data, const SearchIndex& index,
                                                    std::span<const eng::ProcedureSpec* const> specs,
                                                    const std::vector<Token>& tokens,
                                                    const std::vector<std::vector<std::string>>* joined) {
  std::vector<CandidateReading> readings(specs.size());
  const uint64_t model_print = model_fingerprint(data);
  read_side_by_side(specs.size(), reading_helpers(), [&](bool caller, const NextIndex& next) {
    // A helper thread reads inside scopes of its own, as the caller's were made.
    std::optional<FingerprintScope> fingerprint_here;
    std::optional<SteadyTokens> tokens_here;
    if (!caller) {
      fingerprint_here.emplace(data, model_print);
      tokens_here.emplace(tokens);
    }
    for (size_t i = next(); i < specs.size(); i = next()) {
      // A question of its own: the readers' memos know a capability by its address.
      const QuestionScope question_scope;
      std::optional<JoinedCapabilitiesScope> joined_scope;
      if (joined) joined_scope.emplace((*joined)[i]);
      readings[i] = read_procedure_capability(data, index, *specs[i], tokens);
    }
  });
  return readings;
}

}  // namespace zy::ask
