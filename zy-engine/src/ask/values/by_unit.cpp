// A value no words placed, placed by its unit alone: "a rod 300 mm long", "at 1000 °C",
// "after 20 min".
#include <algorithm>

#include "ask/content_words.h"
#include "ask/search_index.h"
#include "ask/values/free_numbers.h"

namespace zy::ask::values {

// A value no words placed goes where only its unit fits: the one required input still
// empty of its kind, when no other value left fits that input, no words name an optional
// input of its kind, and the words around it name no result of that kind. A value of a
// temperature is no change, and an optional input is filled only by its own words, or,
// where no required input fits, as the condition a material is stated at ("germanium at
// 300 K") when the question asks for a result given at that input's value (its Fermi
// level).
void place_by_unit(FreeNumbers& f) {
  const ReadingState& st = f.st;
  const std::vector<Row>& rows = f.rows;
  const std::vector<Column>& columns = f.columns;
  const std::vector<WordSet>& outputs = f.outputs;
  Assignment& assignment = f.a;
  if (assignment.rows_left.empty()) return;
  const WordSet asked = asked_words(st);
  std::vector<char> asked_condition(columns.size(), 0);
  for (size_t c = 0; c < columns.size(); ++c)
    for (const eng::OutputSpec& o : st.spec.outputs)
      asked_condition[c] = asked_condition[c] || (!columns[c].input->required && result_at(o, *columns[c].input) &&
                                                  output_asked(o, asked));
  // The words around the value say nothing of it but the material: "germanium at 300 K".
  // A treatment ("annealed at 1300 K", "sintered at") was done at that temperature, which
  // is not the one the material is asked at.
  auto stated_at_condition = [&](const Row& row) {
    if (row.at == 0 || st.tokens[row.at - 1].text != "at") return false;
    for (const ContextWord& cw : row.context)
      if (!is_subject_word(cw.word) || cw.word.ends_with("ed")) return false;
    return true;
  };
  // That word is a result's of the value's kind and no input's: the value is what the
  // result would be ("(111) planes of spacing 0.127 nm" where the spacing is computed),
  // never an input of its kind. A result of another kind only asks ("its creep strain 300 s
  // after").
  auto result_named_right_before = [&](const Row& row) {
    if (!FreeNumbers::has_dims(row)) return false;
    const std::string word = word_before_value(st, row);
    if (word.empty() || is_data_noun(word) || is_subject_word(word)) return false;
    for (const Column& col : columns)
      if (col.words.contains(word)) return false;
    for (size_t k = 0; k < outputs.size(); ++k) {
      if (!outputs[k].contains(word)) continue;
      eng::InputSpec as_input;
      as_input.symbol = st.spec.outputs[k].symbol;
      as_input.kind = st.spec.outputs[k].kind;
      const std::optional<eng::Unit> own = unit_in_symbol(as_input);
      const std::optional<eng::Dimensions> dims = own ? std::optional(own->dims) : st.input_dimensions(as_input);
      if (dims && *dims == row.unit->unit.dims) return true;
    }
    return false;
  };
  std::vector<char> taken = f.taken_columns();
  std::vector<std::pair<size_t, size_t>> found;
  for (size_t r : assignment.rows_left) {
    const Row& row = rows[r];
    if (!row.unit || row.percent || is_dimensionless(row.unit->unit.dims)) continue;
    // "2θ 38.2°": a value named by a symbol with a coefficient is that expression's.
    const size_t at = row.at;
    if (at >= 2 && st.tokens[at - 1].kind == TokenKind::Word && !st.tokens[at - 1].spaced &&
        st.tokens[at - 2].kind == TokenKind::Number)
      continue;
    if (result_named_right_before(row)) continue;
    size_t count = 0, only = 0;
    bool optional_named = false;
    for (size_t c = 0; c < columns.size(); ++c) {
      if (columns[c].filled || taken[c] || !f.fits(row, columns[c])) continue;
      if (!columns[c].input->required) {
        optional_named = optional_named || f.table[r][c] > 0.0f;
        continue;
      }
      if (columns[c].difference && row.change == 0) continue;
      ++count;
      only = c;
    }
    if (count == 0 && !optional_named && stated_at_condition(row))
      for (size_t c = 0; c < columns.size(); ++c) {
        if (!asked_condition[c] || columns[c].filled || taken[c] || !f.fits(row, columns[c])) continue;
        ++count;
        only = c;
      }
    if (count != 1 || optional_named) continue;
    bool rival = false;
    for (size_t other : assignment.rows_left) rival = rival || (other != r && f.fits(rows[other], columns[only]));
    if (rival) continue;
    bool names_result = false;
    for (size_t k = 0; k < outputs.size(); ++k)
      if (st.spec.outputs[k].kind == columns[only].input->kind &&
          context_score(row.context, outputs[k], st.index.idf) > 0.0f)
        names_result = true;
    // The nearest words name another quantity: another input, or another extent of the
    // thing ("a 10 mm thick plate" states no crack length).
    for (const ContextWord& cw : row.context) {
      if (cw.weight < 1.0f || is_subject_word(cw.word) || columns[only].words.contains(cw.word)) continue;
      // A word of a result as well ("the stress after 15 s") names what is asked.
      bool result_word = false;
      for (const WordSet& o : outputs) result_word = result_word || o.contains(cw.word);
      if (result_word) continue;
      bool other_input = is_measure_word(cw.word);
      for (size_t c = 0; c < columns.size() && !other_input; ++c)
        other_input = c != only && columns[c].words.contains(cw.word);
      names_result = names_result || other_input;
    }
    if (!names_result) found.emplace_back(r, only);
  }
  for (const auto& pair : found) {
    assignment.pairs.push_back(pair);
    std::erase(assignment.rows_left, pair.first);
  }
}

}  // namespace zy::ask::values
