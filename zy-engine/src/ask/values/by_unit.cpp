// A value no words placed, placed by its unit alone: "a rod 300 mm long", "at 1000 °C",
// "after 20 min".
#include <algorithm>

#include "ask/question/asked_output.h"
#include "ask/words/content_words.h"
#include "ask/evidence/reading_checks_evidence.h"
#include "ask/search/search_index.h"
#include "ask/values/free_numbers.h"
#include "ask/values/part_words.h"
#include "ask/words/vocabulary.h"
#include "platform/unicode.h"

namespace zy::ask::values {

namespace {

std::vector<std::string> dash_pieces(std::string_view text) {
  std::vector<std::string> out;
  for (size_t start = 0; start <= text.size();) {
    const size_t dash = std::min(text.find('-', start), text.size());
    if (dash > start) out.emplace_back(text.substr(start, dash - start));
    start = dash + 1;
  }
  return out;
}

}  // namespace

// "2 kg of a Cu–Ni alloy", "a 10 lb casting", "3 kg of a 45 wt% B alloy": the mass of the
// material the question is about. "2 kg of α", "5 kg of solid": the mass of a phase or a
// constituent, a part of it, by the model's words.
Amount amount_of_subject(const FreeNumbers& f, const Row& row) {
  const ReadingState& st = f.st;
  const std::vector<std::string>& parts = st.index.word_records.parts;
  size_t k = row.at + 1 + f.tokens_after(row);
  const bool of = k < st.size() && st.tokens[k].text == "of";
  if (of) ++k;
  while (k < st.size() && (st.tokens[k].text == "a" || st.tokens[k].text == "an" || st.tokens[k].text == "the")) ++k;
  if (k >= st.size()) return Amount::None;
  const Token& t = st.tokens[k];
  if (t.kind == TokenKind::Number) return of ? Amount::OfSubject : Amount::None;  // "of a 45 wt% B alloy"
  if (t.kind != TokenKind::Word) return Amount::None;
  for (const std::string& piece : dash_pieces(t.text))
    if (std::find(parts.begin(), parts.end(), normalize_word(piece)) != parts.end() ||
        std::find(parts.begin(), parts.end(), piece) != parts.end())
      return of ? Amount::OfPart : Amount::None;
  // "Cu-Ni", "copper–nickel", "brass", "casting", "ingot", "sample".
  for (const std::string& piece : dash_pieces(t.raw))
    if (is_element_symbol(piece) || !element_symbol_named(uni::to_lower(piece)).empty() ||
        is_subject_word(normalize_word(uni::to_lower(piece))))
      return Amount::OfSubject;
  return Amount::None;
}

// A value no words placed goes where only its unit fits: the one required input still
// empty of its kind, when no other value left fits that input, no words name an optional
// input of its kind, and the words around it name no result of that kind. A value of a
// temperature is no change, and an optional input is filled only by its own words, or,
// where no required input fits, as the condition a material is stated at ("germanium at
// 300 K") when the question asks for a result given at that input's value (its Fermi
// level).
// "a plate 1 mm thick at 700 °C", "800 turns carries 0.50 A": the word written right after
// the value before the one at `at`, one linking word or verb away from it, names that value
// and not this one; empty where other words stand between.
namespace {
std::string word_of_value_before(const ReadingState& st, size_t at) {
  static constexpr std::string_view kJoins[] = {"and", "or", "by", "x", "to", "from", "of", "in", "per"};
  if (at < 3 || st.tokens[at - 1].kind != TokenKind::Word ||
      std::find(std::begin(kJoins), std::end(kJoins), st.tokens[at - 1].text) != std::end(kJoins))
    return {};
  const Token& named = st.tokens[at - 2];
  if (named.kind != TokenKind::Word) return {};
  for (size_t v = at - 2; v-- > 0 && at - 2 - v <= 4;) {
    if (st.tokens[v].kind != TokenKind::Number || st.in_unit[v]) continue;
    const size_t after = v + 1 + (st.units[v] ? st.units[v]->tokens_used : 0);
    return after == at - 2 ? normalize_word(named.text) : std::string();
  }
  return {};
}
}  // namespace

void place_by_unit(FreeNumbers& f) {
  const ReadingState& st = f.st;
  const std::vector<Row>& rows = f.rows;
  const std::vector<Column>& columns = f.columns;
  const std::vector<WordSet>& outputs = f.outputs;
  Assignment& assignment = f.a;
  if (assignment.rows_left.empty()) return;
  const WordSet& asked = asked_words(st);
  std::vector<char> asked_condition(columns.size(), 0);
  for (size_t c = 0; c < columns.size(); ++c)
    for (const eng::OutputSpec& o : st.spec.outputs)
      asked_condition[c] = asked_condition[c] || (!columns[c].input->required && result_at(o, *columns[c].input) &&
                                                  output_asked(o, asked));
  // The words around the value say nothing of it but the material: "germanium at 300 K".
  // A treatment ("annealed at 1300 K", "sintered at") was done at that temperature, which
  // is not the one the material is asked at.
  // Or the clause before "at" names the material and nothing else, and what follows goes
  // on to state the rest ("Silicon at 300 K is doped with 1e16 cm^-3 donors"): words of
  // the material, articles and the capability's own title words only.
  auto material_before_at = [&](const Row& row) {
    size_t k = row.at - 1;
    bool material = false;
    while (k > 0 && st.tokens[k - 1].kind == TokenKind::Word) {
      --k;
      const std::string w = normalize_word(without_apostrophes(st.tokens[k].text));
      if (w.ends_with("ed") && !is_own_title_word(st, w)) return false;
      if (is_subject_word(w) || is_element_symbol(st.tokens[k].raw)) {
        material = true;
        continue;
      }
      if (!is_stop_word(w) && !is_own_title_word(st, w)) return false;
    }
    return material && (k == 0 || st.tokens[k - 1].kind == TokenKind::Mark);
  };
  auto stated_at_condition = [&](const Row& row) {
    if (row.at == 0 || st.tokens[row.at - 1].text != "at") return false;
    if (material_before_at(row)) return true;
    for (const ContextWord& cw : row.context)
      if (!is_subject_word(cw.word) || cw.word.ends_with("ed")) return false;
    return true;
  };
  // That word is a result's of the value's kind and no input's: the value is what the
  // result would be ("(111) planes of spacing 0.127 nm" where the spacing is computed),
  // never an input of its kind. A result of another kind only asks ("its creep strain 300 s
  // after").
  // A result of the value's dimensions named near it ("until its thermal stress reaches 200
  // MPa" where the input is a modulus) is what the value is: it never fills an input of
  // another quantity.
  auto result_of_its_dims = [&](size_t k, const Row& row) {
    eng::InputSpec as_input;
    as_input.symbol = st.spec.outputs[k].symbol;
    as_input.kind = st.spec.outputs[k].kind;
    const std::optional<eng::Unit> own = unit_in_symbol(as_input);
    const std::optional<eng::Dimensions> dims = own ? std::optional(own->dims) : st.input_dimensions(as_input);
    return dims && *dims == row.unit->unit.dims;
  };
  auto result_named_right_before = [&](const Row& row) {
    if (!FreeNumbers::has_dims(row)) return false;
    const std::string word = word_before_value(st, row);
    if (word.empty() || is_data_noun(word) || is_subject_word(word)) return false;
    for (const Column& col : columns)
      if (col.words.contains(word)) return false;
    for (size_t k = 0; k < outputs.size(); ++k)
      if (outputs[k].contains(word) && result_of_its_dims(k, row)) return true;
    return false;
  };
  // "The (110) interplanar spacing ... is 0.2027 nm" where the input is the cell edge: words
  // that hold the whole textbook phrase of some capability's quantity of the value's
  // dimensions, with a word this input lacks, say what the value is, and it is not this
  // input, however alone it is of its kind. Only phrases of two words or more: one word
  // ("spacing", "edge") is too loose a name to refuse by.
  auto names_other_quantity = [&](const Row& row, const Column& col) {
    WordSet own;
    for (const ContextWord& cw : row.context) own.insert(cw.word);
    const QuantityNames& names = st.index.quantity_names;
    for (const std::string& first : own) {
      const auto found = names.phrases_by_first_word.find(first);
      if (found == names.phrases_by_first_word.end()) continue;
      for (const uint32_t id : found->second) {
        const QuantityPhrase& phrase = names.phrases[id];
        const std::vector<std::string>& words = phrase.words;
        if (!std::all_of(words.begin(), words.end(), [&](const std::string& w) { return own.contains(w); })) continue;
        if (std::all_of(words.begin(), words.end(), [&](const std::string& w) { return col.words.contains(w); })) continue;
        eng::InputSpec as_input;
        as_input.symbol = phrase.symbol;
        as_input.kind = phrase.kind;
        const std::optional<eng::Unit> unit = unit_in_symbol(as_input);
        const std::optional<eng::Dimensions> dims = unit ? std::optional(unit->dims) : st.input_dimensions(as_input);
        if (dims && *dims == row.unit->unit.dims) return true;
      }
    }
    return false;
  };
  // "of 72 GPa glass" where the inputs are the fibre's and the matrix's moduli: a value named
  // by a material whose role the question does not say is that material's, and which role
  // the material has is not for the unit to guess. Nor is a value of the whole ("a
  // glass-epoxy lamina reaches 8 GPa") either part's.
  auto material_without_role = [&](const Row& row, const Column& col) {
    const PartWords& parts = part_words();
    if (!col.words.contains(parts.reinforcing_role()) && !col.words.contains(parts.holding_role())) return false;
    bool named = false;
    for (const ContextWord& cw : row.context) {
      if (col.words.contains(cw.word)) return false;
      named = named || is_subject_word(cw.word) || parts.names_whole(cw.word);
    }
    return named;
  };
  // "At what temperature will the diffusion coefficient of carbon in alpha iron be 1e-11
  // m^2/s?": a result of the input's own kind, named whole in the words before the value
  // back to the value before it (further than the words around a value reach), is what the
  // value is where the question asks another thing; the input of that kind ("D0") takes it
  // only by its own name or symbol. A result the question asks for has no value stated, so
  // its words name none.
  std::optional<std::optional<std::string>> asked_output;
  auto result_named_before = [&](const Row& row, const Column& col) {
    if (named_by_symbol_before(st, row.at, *col.input) > 0.0f) return false;
    WordSet before;
    for (size_t k = row.at; k-- > 0;) {
      const Token& t = st.tokens[k];
      if (t.kind == TokenKind::Number && !st.in_unit[k]) break;
      if (t.kind == TokenKind::Mark && (t.raw == "." || t.raw == "?" || t.raw == "!" || t.raw == ";")) break;
      if (t.kind == TokenKind::Word) before.insert(normalize_word(without_apostrophes(t.text)));
    }
    const auto says = [&](const std::string& phrase) {
      const std::vector<std::string> words = content_words(phrase);
      return !words.empty() && std::all_of(words.begin(), words.end(), [&](const std::string& w) { return before.contains(w); });
    };
    if (std::any_of(col.input->words.begin(), col.input->words.end(), says) || says(col.input->meaning)) return false;
    bool named = false;
    for (const eng::OutputSpec& o : st.spec.outputs) {
      if (!std::any_of(o.words.begin(), o.words.end(), says)) continue;
      if (!asked_output) asked_output = find_asked_output(st.spec, st.tokens);
      if (*asked_output == o.symbol) return false;
      named = named || o.kind == col.input->kind;
    }
    return named;
  };
  // "loaded to 300 MPa, beyond its yield strength of 240 MPa": where the question names
  // another input of the value's dimensions but another kind (a strength) and nothing of the
  // input's own kind (no modulus), the unit alone does not make the value that input's.
  std::optional<WordSet> question_words;
  auto says = [&](const std::string& phrase) {
    const std::vector<std::string> words = content_words(phrase);
    return !words.empty() && std::all_of(words.begin(), words.end(), [&](const std::string& w) { return question_words->contains(w); });
  };
  auto input_named = [&](const eng::InputSpec& input) {
    return says(input.meaning) || std::any_of(input.words.begin(), input.words.end(), says);
  };
  // Only kinds the terms' "named_kinds" list: a modulus is stated by its name, while a
  // stress may well be stated as what a body is "loaded at".
  const json::Value* named_kinds = st.data.terms.is_object() ? st.data.terms.find("named_kinds") : nullptr;
  auto only_another_kind_named = [&](const Column& col) {
    if (!named_kinds || !named_kinds->is_array() ||
        std::none_of(named_kinds->items().begin(), named_kinds->items().end(),
                     [&](const json::Value& k) { return k.is_string() && k.text() == col.input->kind; }))
      return false;
    const auto own = st.data.kinds.find(col.input->kind);
    if (own == st.data.kinds.end()) return false;
    if (!question_words) {
      question_words.emplace();
      for (const Token& t : st.tokens)
        if (t.kind == TokenKind::Word) question_words->insert(normalize_word(without_apostrophes(t.text)));
    }
    bool here = false, other = false;
    auto note = [&](const std::string& kind, bool named) {
      if (!named) return;
      if (kind == col.input->kind) {
        here = true;
        return;
      }
      const auto found = st.data.kinds.find(kind);
      other = other || (found != st.data.kinds.end() && found->second.dims == own->second.dims);
    };
    // Another kind counts as named by the words of another input only: a result named
    // ("thermal stress?") is asked, not stated.
    for (const eng::InputSpec& input : st.spec.inputs)
      if (!here) note(input.kind, input_named(input));
    for (const auto& [phrase, label] : st.data.labels)
      if (!here && label.kind == col.input->kind) here = says(phrase);
    return other && !here;
  };
  // "stressed to 200 MPa": a word beside the value that labels another kind of its
  // dimensions (a stress) says what it is, whichever input its unit alone would fit (the
  // modulus of a rod); a label of several words ("loaded to") says so written right before it.
  auto labelled_another_kind = [&](const Row& row, const Column& col) {
    const auto own = st.data.kinds.find(col.input->kind);
    if (own == st.data.kinds.end()) return false;
    auto of_its_dims = [&](const eng::LabelReading& label) {
      if (label.kind == col.input->kind) return false;
      const auto found = st.data.kinds.find(label.kind);
      return found != st.data.kinds.end() && found->second.dims == own->second.dims;
    };
    auto written_before = [&](const std::string& phrase) {
      std::vector<std::string> words;
      for (size_t a = 0, b; a < phrase.size(); a = b + 1) {
        b = phrase.find(' ', a);
        if (b == std::string::npos) b = phrase.size();
        words.push_back(phrase.substr(a, b - a));
      }
      if (words.size() < 2 || words.size() > row.at) return false;
      for (size_t k = 0; k < words.size(); ++k) {
        const Token& t = st.tokens[row.at - words.size() + k];
        if (t.kind != TokenKind::Word || uni::to_lower(t.text) != words[k]) return false;
      }
      return true;
    };
    for (const auto& [phrase, label] : st.data.labels)
      if (of_its_dims(label) && written_before(phrase)) return true;
    // "stressed elastically to 500 MPa": a word or two away still names it, unless the
    // input's own words name the value as well.
    for (const ContextWord& cw : row.context)
      if (col.words.contains(cw.word)) return false;
    for (const ContextWord& cw : row.context) {
      if (cw.weight < 0.5f) continue;
      for (const auto& [phrase, label] : st.data.labels) {
        if (!of_its_dims(label)) continue;
        const std::vector<std::string> words = content_words(phrase);
        if (words.size() == 1 && words[0] == cw.word) return true;
      }
    }
    return false;
  };
  // "2 kg of a Cu–Ni alloy", "a 10 lb casting", "3 kg of a 45 wt% B alloy": the mass of the
  // material the question is about, which is the mass a capability takes of it. Never of a
  // phase or a constituent ("2 kg of α", "5 kg of solid"), which is a part of it.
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
        if (columns[c].input->kind == "mass" && amount_of_subject(f, row) == Amount::OfSubject) {
          ++count;
          only = c;
          continue;
        }
        optional_named = optional_named || f.table[r][c] > 0.0f;
        continue;
      }
      if (columns[c].difference && row.change == 0) continue;
      ++count;
      only = c;
    }
    bool condition = false;
    if (count == 0 && !optional_named && stated_at_condition(row))
      for (size_t c = 0; c < columns.size(); ++c) {
        if (!asked_condition[c] || columns[c].filled || taken[c] || !f.fits(row, columns[c])) continue;
        ++count;
        only = c;
        condition = true;
      }
    if (count != 1 || optional_named) continue;
    bool rival = false;
    for (size_t other : assignment.rows_left) rival = rival || (other != r && f.fits(rows[other], columns[only]));
    if (rival) continue;
    // The clause before "at" said whose condition it is; the words after it state the rest.
    if (condition && material_before_at(row)) {
      found.emplace_back(r, only);
      continue;
    }
    bool names_result = false;
    for (size_t k = 0; k < outputs.size(); ++k)
      if ((st.spec.outputs[k].kind == columns[only].input->kind || result_of_its_dims(k, row)) &&
          context_score(row.context, outputs[k], st.index.idf) > 0.0f)
        names_result = true;
    // The nearest words name another quantity: another input, or another extent of the
    // thing ("a 10 mm thick plate" states no crack length). A word written right after the
    // value before this one is that value's ("1 mm thick at 700 °C"), never this one's.
    const std::string sized_before = word_of_value_before(st, row.at);
    for (const ContextWord& cw : row.context) {
      if (cw.weight < 1.0f || is_subject_word(cw.word) || columns[only].words.contains(cw.word)) continue;
      if (!sized_before.empty() && cw.word == sized_before) continue;
      // A word of a result as well ("the stress after 15 s") names what is asked.
      bool result_word = false;
      for (const WordSet& o : outputs) result_word = result_word || o.contains(cw.word);
      if (result_word) continue;
      bool other_input = is_measure_word(cw.word);
      for (size_t c = 0; c < columns.size() && !other_input; ++c)
        other_input = c != only && columns[c].words.contains(cw.word);
      names_result = names_result || other_input;
    }
    if (!names_result && !material_without_role(row, columns[only]) && !names_other_quantity(row, columns[only]) &&
        !result_named_before(row, columns[only]) && !only_another_kind_named(columns[only]) &&
        !labelled_another_kind(row, columns[only]))
      found.emplace_back(r, only);
  }
  for (const auto& pair : found) {
    assignment.pairs.push_back(pair);
    std::erase(assignment.rows_left, pair.first);
  }
}

}  // namespace zy::ask::values
