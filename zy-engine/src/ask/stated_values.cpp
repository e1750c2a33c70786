// Single values stated in a question: explicit assignments ("E = 200 GPa"), free numbers
// with or without a unit, diffraction orders written as words, and choices written out in
// words. Every value reaches its input through give(), which keeps one value per input.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <unordered_map>
#include <variant>

#include "ask/asked_output.h"
#include "ask/content_words.h"
#include "ask/procedure_steps.h"
#include "ask/search_index.h"
#include "ask/stated_numbers.h"
#include "ask/values/values.h"
#include "num/number_text.h"
#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::ask {

using namespace values;

namespace {

// A value as a quantity in SI units with its dimensions, where it is a number or a number
// with a unit the unit reader knows; nothing for a choice, a text or a list.
struct SiValue {
  double value = 0.0;
  eng::Dimensions dims;
};

std::optional<SiValue> si_value(const eng::InputValue& v, bool difference) {
  if (const auto* j = std::get_if<eng::given::Json>(&v))
    return j->value.is_number() ? std::optional<SiValue>(SiValue{j->value.as_double(), {}}) : std::nullopt;
  const std::optional<eng::Quantity> q = eng::read_quantity(v, "");
  if (!q) return std::nullopt;
  if (q->unit.empty()) return SiValue{q->number, {}};
  const eng::MessageOr<eng::Unit> unit = eng::parse_unit(q->unit);
  if (!unit.ok()) return std::nullopt;
  return SiValue{eng::to_si(q->number, *unit, difference), unit->dims};
}

// Whether two values given to one input state the same value: a quantity by its SI value
// within a relative 1e-9 ("200 GPa" and "200000 MPa"), a list item by item, a choice
// whatever its case.
bool same_value(const ReadingState& st, const eng::InputSpec& input, const eng::InputValue& a,
                const eng::InputValue& b) {
  const auto kind = st.data.kinds.find(input.kind);
  const bool difference = kind != st.data.kinds.end() && kind->second.difference;
  const std::optional<SiValue> x = si_value(a, difference), y = si_value(b, difference);
  if (x && y) return x->dims == y->dims && numbers_agree(x->value, y->value, 1e-9);
  if (x || y) return false;
  const auto* ja = std::get_if<eng::given::Json>(&a);
  const auto* jb = std::get_if<eng::given::Json>(&b);
  if (ja && jb) return values_agree(ja->value, jb->value);
  const auto* sa = std::get_if<eng::given::Str>(&a);
  const auto* sb = std::get_if<eng::given::Str>(&b);
  return sa && sb && uni::to_lower(sa->text) == uni::to_lower(sb->text);
}

// For each of the question's word pieces, whether it is written as part of the name of one
// of the capability's results: beside a word that stands beside it in a result's meaning or
// textbook phrase ("number-average", "weight average", "molecular weight"). Such a word
// names what is asked, not a choice the question makes ("number fractions").
std::vector<char> result_name_pieces(const ReadingState& st, const std::vector<std::string>& pieces) {
  WordSet pairs;  // "number average": two words of a result's name, one after the other
  auto add_pairs = [&pairs](const std::string& text) {
    const std::vector<std::string>& words = model_phrase_words(text);
    for (size_t i = 0; i + 1 < words.size(); ++i) pairs.insert(normalize_word(words[i]) + ' ' + normalize_word(words[i + 1]));
  };
  for (const eng::OutputSpec& o : st.spec.outputs) {
    add_pairs(o.meaning);
    for (const std::string& phrase : o.words) add_pairs(phrase);
  }
  std::vector<char> of_result(pieces.size(), 0);
  for (size_t i = 0; i + 1 < pieces.size(); ++i)
    if (pairs.contains(normalize_word(pieces[i]) + ' ' + normalize_word(pieces[i + 1]))) of_result[i] = of_result[i + 1] = 1;
  return of_result;
}

// Whether a value the number forms left unread stands at `at`: a number made a mark, alone
// or after a sign, a root or an opening bracket ("-(40 ± 2)", "sqrt(3 ± 2%)").
bool unread_value_at(const ReadingState& st, size_t at) {
  for (size_t k = at; k < st.size() && k < at + 4; ++k) {
    const Token& t = st.tokens[k];
    if (t.kind == TokenKind::Mark && !t.raw.empty()) {
      const size_t digit = t.raw[0] == '-' || t.raw[0] == '+' || t.raw[0] == '.' ? 1 : 0;
      if (digit < t.raw.size() && t.raw[digit] >= '0' && t.raw[digit] <= '9') return true;
    }
    const bool lead = t.raw == "-" || t.raw == "+" || t.raw == "\u2212" || t.raw == "\u221A" || t.raw == "(" ||
                      (t.kind == TokenKind::Word && t.raw == "sqrt");
    if (!lead) return false;
  }
  return false;
}

}  // namespace

void give(ReadingState& st, const eng::InputSpec& input, eng::InputValue value) {
  std::vector<eng::InputValue>& values = st.given[input.symbol];
  for (const eng::InputValue& v : values)
    if (same_value(st, input, v, value)) return;
  if (values.empty()) st.filled.insert_or_assign(input.symbol, value);
  values.push_back(std::move(value));
}

void place_assignments(ReadingState& st) {
  const size_t n = st.size();
  if (n <= 2) return;
  for (size_t i = 0; i + 2 < n; ++i) {
    const Token& word = st.tokens[i];
    if (word.kind != TokenKind::Word || st.in_unit[i]) continue;  // the h of "in 1/h: ..." is a unit
    // "me* = 0.26": a trailing star is part of the symbol as written.
    size_t eq = i + 1;
    if (st.tokens[eq].raw == "*" && !st.tokens[eq].spaced && eq + 2 < n &&
        (st.tokens[eq + 1].raw == "=" || st.tokens[eq + 1].raw == ":"))
      ++eq;
    const bool equals = st.tokens[eq].raw == "=";
    if (!equals && st.tokens[eq].raw != ":") continue;
    // "a = b = 0.3 nm": every symbol of a chain is given its last value. Only "=" chains:
    // in "find d: lambda = 0.154 nm" d is asked, not given.
    size_t v = eq + 1;
    while (equals && v + 2 < n && st.tokens[v].kind == TokenKind::Word && st.tokens[v + 1].raw == "=") v += 2;
    if (st.in_range[v]) continue;
    const Token& value = st.tokens[v];
    // A symbol with a coefficient glued before it ("2θ = 38.2") names another quantity
    // than the symbol: its value is no value of the symbol's input.
    const bool coefficient = i > 0 && !word.spaced && st.tokens[i - 1].kind == TokenKind::Number;
    const eng::InputSpec* input = coefficient ? nullptr : input_by_word(st.spec, word);
    size_t name_from = i;
    if (!input && !coefficient)
      if ((input = input_by_ratio(st, i))) name_from = i - 2;
    auto use_name = [&] {
      for (size_t k = name_from; k < v; ++k) st.used[k] = 1;
    };
    // The value after "X =" is X's, list or number: where X names no input here it stays
    // unplaced, never given to another input by the words around it ("lambda = 0.154 nm"
    // is no interplanar spacing d).
    const std::optional<StatedList> list = stated_list_at(st, v, true);
    const bool value_token = value.kind == TokenKind::Number || value.kind == TokenKind::Group || list;
    // A name that is no input here is refused only where it is another capability's
    // symbol; "mass = 5 kg" leaves 5 kg to be placed by its unit and words.
    if (!input) {
      // "a = b = 0.3 nm" where only a is an input here: the value is a's.
      bool chained_to_input = false;
      for (size_t k = chain_start(st, i); k < v; k += 2)
        chained_to_input = chained_to_input || (k != i && input_by_word(st.spec, st.tokens[k]));
      if (chained_to_input) continue;
      if (value_token && !coefficient && coordination_at_ion(st, i)) {
        for (size_t k = i; k <= v; ++k) st.used[k] = 1;
        continue;
      }
      if (value_token && (coefficient || names_model_symbol(st, word.text))) {
        if (list)
          use_list(st, *list);
        else
          st.used[v] = 1;
        ++st.reading.unplaced;
      }
      continue;
    }
    if (is_list_type(input->type)) {
      // "d = 0.1 mm" where d names a list is one of its values, no value of another input.
      if (!list) {
        if (value.kind == TokenKind::Number && !st.used[v]) {
          st.used[v] = 1;
          ++st.reading.unplaced;
        }
        continue;
      }
      use_list(st, *list);
      std::optional<json::Value> fitting = list_value_for(*list, *input);
      // "plane = [1, 1, 0]": a list of numbers apart by commas, assigned to the input by its
      // symbol, is that input's vector, as every vector is written in square brackets; the
      // indices "(001)" or "[111]" keep the kind their brackets say.
      if (!fitting && list->kind == IndexKind::Direction && !list->notation && word.raw == input->symbol &&
          value.raw.find(',') != std::string::npos) {
        StatedList unmarked = *list;
        unmarked.kind = IndexKind::None;
        fitting = list_value_for(unmarked, *input);
      }
      if (!fitting) {
        if (list->unit) st.refused_list_units.push_back(list->unit->unit.dims);
        ++st.reading.unplaced;
        continue;
      }
      give(st, *input, eng::input_json(std::move(*fitting)));
      use_name();
      continue;
    }
    // "strain = 0.1, 0.2 and 0.3": several values where the input takes one.
    if (list && is_number_type(input->type) && is_comma_run(st, *list)) {
      use_list(st, *list);
      use_name();
      ++st.reading.unplaced;
      st.doubt(one_value_doubt(st, *list, input->symbol));
      continue;
    }
    if (value.kind != TokenKind::Number && unread_value_at(st, v)) {
      st.filled.insert_or_assign(input->symbol, eng::input_str(value.raw));
      st.withheld.insert(input->symbol);
      use_name();
      continue;
    }
    std::optional<eng::InputValue> stored;
    bool keep_value = false;  // a number is X's even where it cannot be stored
    switch (value.kind) {
      case TokenKind::Number: {
        // "x = 1/2" for an intercept written as text: the number as written.
        if (input->type == "text") {
          keep_value = true;
          if (const std::optional<std::string> text = number_as_text(st, v)) stored = eng::input_str(*text);
          break;
        }
        if (!is_number_type(input->type)) break;
        keep_value = true;
        const std::optional<UnitReading>& unit = st.units[v];
        const std::optional<WrittenPercent> percent = percent_after(st, v);
        auto use_unit = [&] {
          for (size_t k = v + 1; k <= v + unit->tokens_used && k < n; ++k) st.used[k] = 1;
        };
        if (const auto dims = st.input_dimensions(*input)) {
          if (!percent && unit && unit->unit.dims == *dims) {
            use_unit();
            stored = eng::input_str(number_with_unit(value, *unit));
          } else if (const std::optional<UnitReading> shared = unit || percent ? std::nullopt
                                                                               : unit_of_last_assignment(st, v);
                     shared && shared->unit.dims == *dims) {
            stored = eng::input_str(number_with_unit(value, *shared));
          } else {
            st.doubt(input->symbol + " needs a unit of its kind");
          }
        } else if (percent) {
          for (size_t k = v + 1; k <= v + percent->tokens; ++k) st.used[k] = 1;
          if (const std::optional<double> x = percent_value(input_share(*input), value.value, percent->kind))
            stored = eng::input_float(*x);
          else
            st.doubt(input->symbol + " is a share of another kind than the percent written after it");
        } else if (!unit || is_dimensionless(unit->unit.dims)) {
          stored = eng::input_float(value.value);
        } else if (st.measured_in_degrees(*input) && is_degree_unit(*unit)) {
          use_unit();
          stored = eng::input_float(value.value);
        } else {
          st.doubt(input->symbol + " is a pure number, but a unit is written after it");
        }
        break;
      }
      case TokenKind::Word:
        if (input->type != "choice" && input->type != "text") break;
        if (ends_word_value(st, v))
          stored = eng::input_str(value.raw);
        else
          st.doubt(input->symbol + " is written as an expression this reader does not read");
        break;
      case TokenKind::Group:  // a list, for a list input only
      case TokenKind::Mark:
        break;
    }
    if (keep_value) st.used[v] = 1;
    if (!stored) continue;
    give(st, *input, std::move(*stored));
    use_name();
    st.used[v] = 1;
  }
}

void withhold_beside_unread(ReadingState& st, const std::set<std::string, std::less<>>& filled_before) {
  std::vector<eng::Dimensions> kinds;
  for (size_t k = 0; k < st.size(); ++k) {
    const Token& t = st.tokens[k];
    if (t.kind != TokenKind::Mark || !unread_value_at(st, k)) continue;
    if (const std::optional<UnitReading> unit = unit_after_value(st.tokens, k)) kinds.push_back(unit->unit.dims);
  }
  if (kinds.empty()) return;
  for (const eng::InputSpec& input : st.spec.inputs) {
    if (filled_before.contains(input.symbol) || !st.filled.contains(input.symbol)) continue;
    const std::optional<eng::Dimensions> dims = st.input_dimensions(input);
    if (dims && std::find(kinds.begin(), kinds.end(), *dims) != kinds.end()) st.withheld.insert(input.symbol);
  }
}

void place_free_numbers(ReadingState& st) {
  const size_t n = st.size();
  struct Row {
    size_t at;
    std::optional<UnitReading> unit;  // none where a percent is written after the number
    std::optional<WrittenPercent> percent;
    int change = 0;  // the sign of a number stated as a change, 0 for a value
    bool end = false;  // a temperature a change ends at ("cooled to 30 °C") or a state ("at 80 °C")
    std::vector<ContextWord> context;
    std::vector<ContextWord> naming;  // the words before it alone
    bool ratio = false;                // named a ratio of two parts
    NamedQuantity named;               // the quantity the words right before it name
  };
  std::vector<Row> rows;
  for (size_t t = 0; t < n; ++t) {
    if (!is_stated_number(st, t) || st.used[t]) continue;
    if (labels_inputs(st, t)) {
      st.used[t] = 1;
      continue;
    }
    if (glued_to_word(st, t)) {
      ++st.reading.unplaced;
      continue;
    }
    Row row{t, st.units[t], percent_after(st, t), 0, {}, {}};
    if (row.percent) row.unit.reset();
    // "are 0.946 and 0.855 g/cm³": the unit of the second of two values joined by "and"
    // is the first's, which has none of its own; its tokens stay the second's.
    if (!row.unit && !row.percent && t + 2 < n && st.tokens[t + 1].text == "and" && is_stated_number(st, t + 2) &&
        !st.used[t + 2] && st.units[t + 2] && !is_dimensionless(st.units[t + 2]->unit.dims) &&
        !percent_after(st, t + 2)) {
      row.unit = st.units[t + 2];
      row.unit->tokens_used = 0;
    }
    const size_t after = row.percent ? row.percent->tokens : (row.unit ? row.unit->tokens_used : 0);
    row.change = change_sign(st, t, after, is_temperature(row.unit));
    row.end = row.change == 0 && is_temperature(row.unit) && (is_end_temperature(st, t) || is_state_temperature(st, t));
    // The kind of a percent ("wt" of "0.45 wt%") is a word about the value.
    const bool kind_word = row.percent && row.percent->kind != ShareKind::Any;
    row.context = value_context(st, t, kind_word ? 0 : after);
    row.naming = value_context(st, t, n);
    row.ratio = named_as_ratio(st, row.naming, t + 1 + after);
    row.named = quantity_named(st, t);
    rows.push_back(std::move(row));
  }
  if (rows.empty()) return;
  // Every input that takes a number, also those an assignment filled: a number whose words
  // name such an input is that input's value again, the same or a different one.
  struct Column {
    const eng::InputSpec* input;
    WordSet words;
    std::optional<eng::Dimensions> dims;
    bool in_degrees = false;
    bool filled = false;
    bool difference = false;
    bool undercooling = false;
    bool target = false;
    bool ratio = false;  // the input is itself a ratio: "Poisson's ratio", "V_ratio"
    // The unit its symbol ends in ("d_target_um"): a pure number is in it, a value of its
    // kind is converted to it.
    std::optional<eng::Unit> own_unit;
    InputShare share;
    std::string counts;  // the things it is the number of
  };
  std::vector<Column> columns;
  // Of the list inputs: the words of measured values, and whether the list is still empty.
  std::vector<std::pair<WordSet, bool>> list_words;
  for (const eng::InputSpec& input : st.spec.inputs) {
    if (is_list_type(input.type)) list_words.emplace_back(input_words(input), !st.filled.contains(input.symbol));
    if (!is_number_type(input.type)) continue;
    Column c{&input, input_words(input), st.input_dimensions(input)};
    c.in_degrees = st.measured_in_degrees(input);
    c.filled = st.filled.contains(input.symbol);
    c.difference = is_difference_input(st, input);
    c.undercooling = c.difference && is_undercooling_input(input);
    c.target = is_target_input(input);
    c.ratio = c.words.contains("ratio");
    c.own_unit = unit_in_symbol(input);
    c.counts = counted_things(input);
    if (!c.dims) c.share = input_share(input);
    columns.push_back(std::move(c));
  }

  auto has_dims = [](const Row& row) { return row.unit && !is_dimensionless(row.unit->unit.dims); };
  auto fits = [&](const Row& row, const Column& col) {
    const Token& tok = st.tokens[row.at];
    if (col.own_unit && has_dims(row)) return row.change == 0 && !row.ratio && row.unit->unit.dims == col.own_unit->dims;
    if (row.change != 0 && !col.difference) return false;  // a change is no value of an absolute input
    // "the temperature rises to 130 °F", "heated to 820 °C", "at 20 °C": the end of a
    // change, or the temperature something is at, is a temperature, never the change.
    if (col.difference && row.change == 0 && is_temperature(row.unit) && row.at > 0 &&
        (st.tokens[row.at - 1].text == "to" || st.tokens[row.at - 1].text == "at" || st.tokens[row.at - 1].raw == "@"))
      return false;
    if (row.end && col.difference) return false;           // nor is a state or where a change ends
    // "a fibre-to-matrix volume ratio of 2/3" is relative to the matrix: no volume fraction.
    if (row.ratio && !col.ratio) return false;
    if (row.percent)
      return !col.dims && col.input->type != "integer" &&
             percent_value(col.share, tok.value, row.percent->kind).has_value();
    if (col.dims) {
      if (!row.unit || !(row.unit->unit.dims == *col.dims)) return false;
      // "planes with an interplanar spacing of 0.127 nm": a value named as another quantity
      // of the input's kind is that quantity's, whatever else its unit fits.
      if (std::find(row.named.kinds.begin(), row.named.kinds.end(), col.input->kind) != row.named.kinds.end() &&
          std::none_of(row.named.words.begin(), row.named.words.end(),
                       [&](const std::string& w) { return !is_stop_word(w) && col.words.contains(w); }))
        return false;
    } else if (row.unit && !is_dimensionless(row.unit->unit.dims) && !(col.in_degrees && is_degree_unit(*row.unit))) {
      return false;
    }
    if (col.input->type == "integer") return fits_integer(tok.value);
    return true;
  };

  // A target is filled only by words that ask for it: words that describe the measured
  // values better make the number one of them. While the measured list is still unread,
  // words that describe it as well do too ("a true strain of 0.05 needs 330 MPa, 0.10
  // needs 400 MPa" states data, not the strain a result is wanted at).
  auto asks_for_target = [&](const Row& row, float score) {
    for (const auto& [measured, empty] : list_words) {
      const float said = context_score(row.context, measured, st.index.idf);
      if (said > score || (empty && said > 0.0f && said >= score)) return false;
    }
    return true;
  };
  ScoreTable table(rows.size(), std::vector<float>(columns.size(), 0.0f));
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < columns.size(); ++c) {
      if (!fits(rows[r], columns[c])) continue;
      // An input given already takes the value again only where the words before the
      // value name it ("a Young's modulus of 210 GPa"); a word after it may be its unit's.
      const Row& row = rows[r];
      float score = context_score(columns[c].filled ? row.naming : row.context, columns[c].words, st.index.idf);
      // "heated by", "falls by": the words of a change name the input that is one.
      if (row.change != 0) score += 1.0f;
      if (score == 0.0f) score = named_by_symbol_before(st, row.at, *columns[c].input);
      if (!columns[c].target || asks_for_target(row, score)) table[r][c] = score;
    }
  }
  // "a chain of 2000 bonds": a number that counts the very things an input is the number
  // of is that input's, whatever other words around it say, and no other input's.
  for (size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].percent) continue;
    const std::string noun = counted_noun(st, rows[r].at);
    if (noun.empty()) continue;
    size_t counting = 0, only = 0;
    for (size_t c = 0; c < columns.size(); ++c)
      if (!columns[c].counts.empty() && columns[c].counts == noun) {
        ++counting;
        only = c;
      }
    if (counting != 1) continue;
    // A count is no value of anything else, even where it is no whole count ("2000.5 bonds").
    const float own = fits(rows[r], columns[only]) ? std::max(table[r][only], 1.0f) : 0.0f;
    std::fill(table[r].begin(), table[r].end(), 0.0f);
    table[r][only] = own;
  }
  std::vector<WordSet> outputs;
  for (const eng::OutputSpec& o : st.spec.outputs) outputs.push_back(output_words(o));

  // A value that a question asks at ("what is the diffusion coefficient at 550 °C?", "the
  // time to reach a recrystallized fraction of 0.95", "the rupture time at 650 °C") is the
  // optional input that result is given at: the value stands after the asking word, the
  // words before it name that result, and it fits that one optional input. It is no
  // measured value, whatever words of the measured values it shares. One value per input.
  std::vector<std::pair<size_t, size_t>> conditions;
  {
    std::vector<std::vector<size_t>> claims(columns.size());
    for (size_t r = 0; r < rows.size(); ++r) {
      if (!after_asking_word(st, rows[r].at)) continue;
      size_t count = 0, only = 0;
      for (size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].filled || columns[c].input->required || !fits(rows[r], columns[c])) continue;
        // Words that name another input the value fits as well ("an absolute temperature of
        // 1073 K" beside a second temperature) make it that input's.
        float rival = 0.0f;
        for (size_t other = 0; other < columns.size(); ++other)
          if (other != c && fits(rows[r], columns[other]))
            rival = std::max(rival, context_score(rows[r].naming, columns[other].words, st.index.idf));
        bool named = false;
        for (size_t k = 0; k < outputs.size() && !named; ++k)
          named = result_at(st.spec.outputs[k], *columns[c].input) &&
                  context_score(rows[r].naming, outputs[k], st.index.idf) > rival;
        if (!named) continue;
        ++count;
        only = c;
      }
      if (count == 1) claims[only].push_back(r);
    }
    for (size_t c = 0; c < columns.size(); ++c) {
      if (claims[c].size() != 1) continue;
      const size_t r = claims[c][0];
      conditions.emplace_back(r, c);
      std::fill(table[r].begin(), table[r].end(), 0.0f);
      for (std::vector<float>& row : table) row[c] = 0.0f;
    }
  }
  // "the melting temperature, latent heat of fusion and interfacial energy are 1538 °C,
  // 1.88 × 10^9 J/m³ and 0.204 J/m², respectively", "the donor and acceptor concentrations
  // in a germanium crystal are 10^22 m^-3 and 10^21 m^-3": values side by side after as
  // many names, each name the words of one input its value fits, go with the names in
  // order. Where one name does not say which input it is, this step places none of them.
  {
    auto next_row = [&](size_t r) {
      const Row& row = rows[r];
      size_t k = row.at + 1 + (row.percent ? row.percent->tokens : row.unit ? row.unit->tokens_used : 0);
      if (k < n && st.tokens[k].raw == ",") ++k;
      if (k < n && st.tokens[k].text == "and") ++k;
      return r + 1 < rows.size() && rows[r + 1].at == k && k > row.at + 1 ? std::optional<size_t>(r + 1) : std::nullopt;
    };
    auto link_word = [](const Token& t) {
      return t.raw == ":" || t.raw == "=" || t.text == "are" || t.text == "were" || t.text == "respectively" ||
             t.text == "be";
    };
    std::vector<char> in_run(rows.size(), 0);
    for (size_t r = 0; r < rows.size(); ++r) {
      if (in_run[r]) continue;
      std::vector<size_t> run{r};
      while (const std::optional<size_t> next = next_row(run.back())) run.push_back(*next);
      for (size_t x : run) in_run[x] = 1;
      if (run.size() < 2) continue;
      size_t k = rows[r].at;
      while (k > 0 && st.tokens[k - 1].kind != TokenKind::Number && link_word(st.tokens[k - 1])) --k;
      if (k == rows[r].at) continue;
      // The names, last first: runs of words apart by "," or "and"; the first name ends
      // where the sentence or the words do.
      std::vector<std::vector<ContextWord>> names;
      std::vector<ContextWord> name;
      size_t words = 0;
      for (; k > 0 && names.size() < run.size(); --k) {
        const Token& t = st.tokens[k - 1];
        const bool joint = t.raw == "," || t.text == "and";
        if (joint || t.kind != TokenKind::Word || ++words > 8) {
          if (!name.empty()) names.push_back(std::move(name));
          name.clear();
          words = 0;
          if (!joint) break;
          continue;
        }
        const std::string w = normalize_word(without_apostrophes(t.text));
        if (!is_stop_word(w)) name.push_back({w, 1.0f});
      }
      if (!name.empty() && names.size() < run.size()) names.push_back(std::move(name));
      if (names.size() != run.size()) continue;
      std::reverse(names.begin(), names.end());
      std::vector<size_t> meant;
      for (size_t i = 0; i < run.size(); ++i) {
        float best = 0.0f, second = 0.0f;
        size_t at = columns.size();
        for (size_t c = 0; c < columns.size(); ++c) {
          bool claimed = columns[c].filled || !fits(rows[run[i]], columns[c]);
          for (const auto& condition : conditions)
            claimed = claimed || condition.second == c || condition.first == run[i];
          if (claimed) continue;
          const float score = context_score(names[i], columns[c].words, st.index.idf);
          if (score > best) second = best, best = score, at = c;
          else if (score > second) second = score;
        }
        if (at == columns.size() || !(best > second) || std::find(meant.begin(), meant.end(), at) != meant.end()) break;
        meant.push_back(at);
      }
      if (meant.size() != run.size()) continue;
      for (size_t i = 0; i < run.size(); ++i) {
        std::fill(table[run[i]].begin(), table[run[i]].end(), 0.0f);
        for (std::vector<float>& row : table) row[meant[i]] = 0.0f;
        conditions.emplace_back(run[i], meant[i]);
      }
    }
  }
  // "The modulus of elasticity and the yield strength of the alloy are 10e6 psi and 35,000
  // psi, respectively", "lattice parameters a and c of 0.32 nm and 0.52 nm": each name
  // phrase of the clause before two values side by side names the one open input the value
  // in its place fits, by the input's symbol or else by its words alone; the values go with
  // the names in order. Where a name names no one input, the steps below decide.
  for (size_t r = 0; r + 1 < rows.size(); ++r) {
    const Row &first = rows[r], &second = rows[r + 1];
    size_t k = first.at + 1 + (first.percent ? first.percent->tokens : first.unit ? first.unit->tokens_used : 0);
    if (k + 1 != second.at || (st.tokens[k].text != "and" && st.tokens[k].raw != ",")) continue;
    const std::vector<std::pair<size_t, size_t>> phrases = name_phrases_before(st, first.at);
    if (phrases.size() != 2) continue;
    bool claimed = false;
    for (const auto& condition : conditions) claimed = claimed || condition.first == r || condition.first == r + 1;
    if (claimed) continue;
    auto named_by = [&](const std::pair<size_t, size_t>& phrase, const Row& row) -> std::optional<size_t> {
      std::optional<size_t> by_symbol;
      size_t symbols = 0;
      std::vector<ContextWord> words;
      for (size_t t = phrase.first; t < phrase.second; ++t) {
        const Token& tok = st.tokens[t];
        const std::string w = normalize_word(without_apostrophes(tok.text));
        for (size_t c = 0; c < columns.size(); ++c)
          if (!columns[c].filled && fits(row, columns[c]) &&
              (tok.raw == columns[c].input->symbol || w == uni::to_lower(columns[c].input->symbol))) {
            by_symbol = c;
            ++symbols;
          }
        if (tok.kind == TokenKind::Word && !is_stop_word(w)) words.push_back({w, 1.0f});
      }
      if (symbols == 1) return by_symbol;
      if (symbols > 1) return std::nullopt;
      std::optional<size_t> best;
      float top = 0.0f, next = 0.0f;
      for (size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].filled || !fits(row, columns[c])) continue;
        const float score = context_score(words, columns[c].words, st.index.idf);
        if (score > top) {
          next = top;
          top = score;
          best = c;
        } else if (score > next) {
          next = score;
        }
      }
      if (top > 0.0f && top > next) return best;
      return std::nullopt;
    };
    const std::optional<size_t> c1 = named_by(phrases[0], first), c2 = named_by(phrases[1], second);
    if (!c1 || !c2 || *c1 == *c2) continue;
    for (size_t row : {r, r + 1}) std::fill(table[row].begin(), table[row].end(), 0.0f);
    for (std::vector<float>& row : table) row[*c1] = row[*c2] = 0.0f;
    conditions.emplace_back(r, *c1);
    conditions.emplace_back(r + 1, *c2);
    ++r;
  }
  // "the cation and anion radii are 0.095 nm and 0.184 nm, respectively": two values
  // stated side by side after two names go with the names in order, each name the word of
  // one input they both fit and of no other; where the names do not say so, neither value
  // is placed, never the two crossed.
  std::vector<size_t> held;  // rows no later step places
  for (size_t r = 0; r + 1 < rows.size(); ++r) {
    const Row &first = rows[r], &second = rows[r + 1];
    size_t k = first.at + 1 + (first.percent ? first.percent->tokens : first.unit ? first.unit->tokens_used : 0);
    if (k >= second.at || (st.tokens[k].text != "and" && st.tokens[k].raw != ",") || k + 1 != second.at) continue;
    const std::vector<std::pair<size_t, size_t>> listed = names_listed_before(st, first.at);
    if (listed.empty()) continue;
    bool claimed = false;
    for (const auto& condition : conditions) claimed = claimed || condition.first == r || condition.first == r + 1;
    if (claimed) continue;
    std::vector<size_t> open;
    for (size_t c = 0; c < columns.size(); ++c)
      if (!columns[c].filled && fits(first, columns[c]) && fits(second, columns[c])) open.push_back(c);
    if (open.size() < 2) continue;
    // The one open input whose words hold the name and no other open input's do.
    auto named_input = [&](const Token& name) -> std::optional<size_t> {
      const std::string w = normalize_word(without_apostrophes(name.text));
      if (is_stop_word(w)) return std::nullopt;
      std::optional<size_t> only;
      for (size_t c : open) {
        if (!columns[c].words.contains(w)) continue;
        if (only) return std::nullopt;
        only = c;
      }
      return only;
    };
    std::optional<std::pair<size_t, size_t>> paired;
    bool quantity_names = false;  // a name is a word of an open input
    for (const auto& [n1, n2] : listed) {
      const std::optional<size_t> c1 = named_input(st.tokens[n1]), c2 = named_input(st.tokens[n2]);
      for (size_t name : {n1, n2})
        for (size_t c : open)
          quantity_names = quantity_names || columns[c].words.contains(normalize_word(without_apostrophes(st.tokens[name].text)));
      if (c1 && c2 && *c1 != *c2) {
        paired = std::make_pair(*c1, *c2);
        break;
      }
    }
    // Names of no input's words ("of magnesium and oxygen") are left to the other steps.
    if (!paired && !quantity_names) continue;
    for (size_t row : {r, r + 1}) std::fill(table[row].begin(), table[row].end(), 0.0f);
    if (!paired) {
      held.push_back(r);
      held.push_back(r + 1);
    } else {
      for (std::vector<float>& row : table) row[paired->first] = row[paired->second] = 0.0f;
      conditions.emplace_back(r, paired->first);
      conditions.emplace_back(r + 1, paired->second);
    }
    ++r;
  }
  Assignment a = assign_by_margin(table, 1.5f, true);
  for (const auto& [r, c] : conditions) {
    std::erase(a.rows_left, r);
    std::erase(a.columns_left, c);
  }
  for (size_t r : held) std::erase(a.rows_left, r);

  if (a.rows_left.size() == 1) {
    const size_t r = a.rows_left[0];
    size_t required = 0, only = 0;
    for (size_t c : a.columns_left)
      if (!columns[c].filled && columns[c].input->required) {
        ++required;
        only = c;
      }
    bool all_zero = true;
    for (float s : table[r]) all_zero = all_zero && s == 0.0f;
    if (required == 1 && all_zero) {
      const Row& row = rows[r];
      const eng::InputSpec& input = *columns[only].input;
      bool ok = !columns[only].dims && (!row.unit || is_dimensionless(row.unit->unit.dims)) && fits(row, columns[only]);
      if (ok)
        for (const std::string& w : content_words(input.meaning))
          if (!is_data_noun(w) && uni::char_count(w) != 1) ok = false;
      if (ok)
        for (const WordSet& o : outputs)
          if (context_score(row.context, o, st.index.idf) != 0.0f) ok = false;
      if (ok) {
        a.pairs.emplace_back(r, only);
        a.rows_left.clear();
      }
    }
  }

  // A value whose words describe a result ("a relaxation time of 1.5 h" beside the time
  // held t) is not the input's; nor is one where the question states another value that
  // fits the input as well and goes nowhere ("240 K and 320 K", "0.35 wt% ... 0.6 wt%"):
  // which of them the input takes, the words do not say.
  // "240 K and 320 K": the second value follows the first and its unit with only a
  // conjunction between them.
  auto conjoined = [&](const Row& first, const Row& second) {
    size_t k = first.at + 1 + (first.percent ? first.percent->tokens : first.unit ? first.unit->tokens_used : 0);
    if (k >= second.at) return false;
    for (; k < second.at; ++k)
      if (st.tokens[k].raw != "," && st.tokens[k].text != "and" && st.tokens[k].text != "or") return false;
    return true;
  };
  // The value a row gives a column, in SI where the column has a kind.
  auto column_value = [&](const Row& row, const Column& col) -> std::optional<double> {
    const double x = st.tokens[row.at].value;
    if (row.percent) return percent_value(col.share, x, row.percent->kind);
    if (col.own_unit && has_dims(row)) return converted_number(x, row.unit->unit, *col.own_unit);
    if (col.dims && row.unit) return eng::to_si(x, row.unit->unit, is_temperature(row.unit) && row.change != 0);
    return x;
  };
  auto fits_empty_input = [&](size_t r, size_t c) {
    for (size_t other = 0; other < columns.size(); ++other) {
      if (other == c || columns[other].filled || !columns[other].input->required) continue;
      bool taken = false;
      for (const auto& pair : a.pairs) taken = taken || pair.second == other;
      if (!taken && fits(rows[r], columns[other])) return true;
    }
    return false;
  };
  // Whether the row fits an input other than `c` that no value has taken.
  auto fits_free_input = [&](size_t r, size_t c) {
    for (size_t other = 0; other < columns.size(); ++other) {
      if (other == c || columns[other].filled || columns[other].target) continue;
      bool taken = false;
      for (const auto& pair : a.pairs) taken = taken || pair.second == other;
      if (!taken && fits(rows[r], columns[other]) && (!columns[other].difference || rows[r].change != 0)) return true;
    }
    return false;
  };
  // A value no words placed goes where only its unit fits ("a rod 300 mm long", "at
  // 1000 °C", "after 20 min"): the one required input still empty of its kind, when no
  // other value left fits that input, no words name an optional input of its kind, and
  // the words around it name no result of that kind. A value of a temperature is no
  // change, and an optional input is filled only by its own words, or, where no required
  // input fits, as the condition a material is stated at ("germanium at 300 K") when the
  // question asks for a result given at that input's value (its Fermi level).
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
  // The word right before a value, past "of", "=", "is": "spacing" of "planes of spacing 0.2 nm".
  auto word_right_before = [&](const Row& row) -> std::string {
    size_t k = row.at;
    while (k > 0 && (st.tokens[k - 1].raw == "=" || st.tokens[k - 1].raw == ":" || st.tokens[k - 1].text == "of" ||
                     st.tokens[k - 1].text == "is" || st.tokens[k - 1].text == "was"))
      --k;
    if (k == 0 || st.tokens[k - 1].kind != TokenKind::Word) return {};
    return normalize_word(without_apostrophes(st.tokens[k - 1].text));
  };
  // That word is a result's of the value's kind and no input's: the value is what the
  // result would be ("(111) planes of spacing 0.127 nm" where the spacing is computed),
  // never an input of its kind. A result of another kind only asks ("its creep strain 300 s
  // after").
  auto result_named_right_before = [&](const Row& row) {
    if (!has_dims(row)) return false;
    const std::string word = word_right_before(row);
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
  auto place_by_unit = [&](Assignment& assignment) {
    std::vector<char> taken(columns.size(), 0);
    for (const auto& pair : assignment.pairs) taken[pair.second] = 1;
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
        if (columns[c].filled || taken[c] || !fits(row, columns[c])) continue;
        if (!columns[c].input->required) {
          optional_named = optional_named || table[r][c] > 0.0f;
          continue;
        }
        if (columns[c].difference && row.change == 0) continue;
        ++count;
        only = c;
      }
      if (count == 0 && !optional_named && stated_at_condition(row))
        for (size_t c = 0; c < columns.size(); ++c) {
          if (!asked_condition[c] || columns[c].filled || taken[c] || !fits(row, columns[c])) continue;
          ++count;
          only = c;
        }
      if (count != 1 || optional_named) continue;
      bool rival = false;
      for (size_t other : assignment.rows_left) rival = rival || (other != r && fits(rows[other], columns[only]));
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
  };
  // The words right after a value and its unit name what the value is, whatever the words
  // before it describe: "the 0.2 % offset yield strength" states the offset. The word is one
  // of the input's that heads no result ("offset", not "strength").
  std::vector<std::string> result_heads;
  for (const eng::OutputSpec& o : st.spec.outputs)
    if (const std::vector<std::string> head = output_head_words(o); !head.empty())
      result_heads.push_back(normalize_word(head.back()));
  auto named_right_after = [&](const Row& row, const Column& col) {
    const size_t k = row.at + 1 + (row.percent ? row.percent->tokens : row.unit ? row.unit->tokens_used : 0);
    if (k >= st.size() || st.tokens[k].kind != TokenKind::Word) return false;
    const std::string word = normalize_word(without_apostrophes(st.tokens[k].text));
    return col.words.contains(word) && !is_data_noun(word) && !is_subject_word(word) &&
           std::find(result_heads.begin(), result_heads.end(), word) == result_heads.end();
  };
  // The word right before a value ("do planes of spacing 0.2 nm diffract", "a modulus of")
  // names it, whatever result the words further before ask for: a word of the input's own
  // that no result and no other input of its kind has.
  auto named_right_before = [&](const Row& row, size_t c) {
    const std::string word = word_right_before(row);
    if (word.empty() || !columns[c].words.contains(word) || is_data_noun(word) || is_subject_word(word)) return false;
    for (const WordSet& o : outputs)
      if (o.contains(word)) return false;
    for (size_t other = 0; other < columns.size(); ++other)
      if (other != c && fits(row, columns[other]) && columns[other].words.contains(word)) return false;
    return true;
  };
  std::vector<std::pair<size_t, size_t>> kept;
  for (const auto& [r, c] : a.pairs) {
    bool keep = true;
    if (!columns[c].filled) {
      const float own = context_score(rows[r].context, columns[c].words, st.index.idf);
      const float named = context_score(rows[r].naming, columns[c].words, st.index.idf);
      // The words before it (those after may name the result asked) name a result of the
      // input's own kind, or the value fits a required input still empty: it is that
      // result's, or that input's, not this one's. After an article ("the new volume of a
      // 1 cm³ cube") the number qualifies the noun after it, not the phrase before.
      const size_t at = rows[r].at;
      const bool article = at > 0 && (st.tokens[at - 1].text == "a" || st.tokens[at - 1].text == "an");
      const bool named_after = named_right_after(rows[r], columns[c]) || named_right_before(rows[r], c);
      // "dL alpha 9e-6/K", "KIC 35 MPa√m", "E = 70 GPa": the input's own symbol right before
      // the value names it, whatever result the words before that describe.
      size_t before = at;
      if (before > 0 && st.tokens[before - 1].kind == TokenKind::Mark &&
          (st.tokens[before - 1].raw == "=" || st.tokens[before - 1].raw == ":"))
        --before;
      const bool named_before = before > 0 && st.tokens[before - 1].kind == TokenKind::Word &&
                                values::input_by_word(st.spec, st.tokens[before - 1]) == columns[c].input;
      // "the critical radius for homogeneous nucleation at 850 °C": a value after "at" is
      // the condition the result is asked at, never the result's own value, whatever the
      // words before describe; which input it is stays open where another still empty
      // takes it as well.
      const bool condition = at > 0 && (st.tokens[at - 1].text == "at" || st.tokens[at - 1].raw == "@") &&
                             columns[c].dims && rows[r].change == 0 && !fits_empty_input(r, c);
      bool doubted = false;
      for (size_t k = 0; k < outputs.size() && !named_after && !named_before && !condition; ++k) {
        const WordSet& o = outputs[k];
        if (!(own < context_score(rows[r].context, o, st.index.idf))) continue;
        if (!doubted)
          st.doubt("the words before " + st.tokens[at].raw + " describe a result, not " + columns[c].input->symbol);
        doubted = true;
        const bool result_named = !article && named < context_score(rows[r].naming, o, st.index.idf);
        const bool same_kind = columns[c].dims && st.spec.outputs[k].kind == columns[c].input->kind;
        if (result_named && (same_kind || fits_empty_input(r, c))) keep = false;
      }
      for (size_t other : a.rows_left) {
        if (!keep || !fits(rows[other], columns[c])) continue;
        // Values stated side by side ("240 K and 320 K") are rivals whatever else they fit;
        // any other value that fits an input still empty is that input's rival, not this one's.
        const bool side_by_side = conjoined(rows[r], rows[other]) || conjoined(rows[other], rows[r]);
        if (!side_by_side && (table[other][c] == 0.0f || fits_free_input(other, c))) continue;
        // The same value written twice ("0.1 % offset (offset 0.001)") is one value.
        const std::optional<double> x = column_value(rows[r], columns[c]), y = column_value(rows[other], columns[c]);
        if (x && y && numbers_agree(*x, *y, 1e-9)) continue;
        st.doubt("the question gives more than one value that may be " + columns[c].input->symbol + " (" +
                 st.tokens[rows[r].at].raw + " and " + st.tokens[rows[other].at].raw + ")");
        keep = false;
      }
    }
    if (keep) kept.emplace_back(r, c);
    else a.rows_left.push_back(r);
  }
  a.pairs = std::move(kept);
  a.pairs.insert(a.pairs.end(), conditions.begin(), conditions.end());
  // Two inputs of one kind told apart by one word ("atomic radius in the BCC form" and "in
  // the FCC form"), where the words they share tie: a value qualified right after it by
  // the word of one of them ("0.124 nm for BCC iron") is that one's. Not where values are
  // stated side by side, nor where the qualifier goes on to the other's word ("0.124 nm
  // and 0.127 nm for BCC and FCC iron"): which is which is then not said.
  // A value named right before it by one input's textbook name ("a stress of 52 MPa")
  // is that input's where the words it shares with another tie.
  auto place_by_name = [&](Assignment& assignment) {
    std::vector<char> taken(columns.size(), 0);
    for (const auto& pair : assignment.pairs) taken[pair.second] = 1;
    std::vector<std::pair<size_t, size_t>> found;
    std::vector<size_t> claims(columns.size(), 0);
    for (size_t r : assignment.rows_left) {
      const Row& row = rows[r];
      std::vector<size_t> open;
      for (size_t c = 0; c < columns.size(); ++c)
        if (!columns[c].filled && !taken[c] && fits(row, columns[c])) open.push_back(c);
      if (open.size() < 2) continue;
      bool side_by_side = false;
      for (size_t other : assignment.rows_left)
        side_by_side = side_by_side || (other != r && (conjoined(row, rows[other]) || conjoined(rows[other], row)));
      if (side_by_side) continue;
      // The words of each open input that no other open input has.
      std::vector<WordSet> own(open.size());
      for (size_t i = 0; i < open.size(); ++i)
        for (const std::string& w : columns[open[i]].words) {
          bool shared = false;
          for (size_t j = 0; j < open.size() && !shared; ++j) shared = j != i && columns[open[j]].words.contains(w);
          if (!shared) own[i].insert(w);
        }
      const size_t after = row.percent ? row.percent->tokens : (row.unit ? row.unit->tokens_used : 0);
      std::string next;
      const std::vector<std::string> qualifier = qualifier_after(st, row.at + 1 + after, next);
      std::vector<size_t> qualified, named_in_context, named;
      const std::string phrase = naming_phrase(st, row.at);
      for (size_t i = 0; i < open.size(); ++i) {
        bool q = false, ctx = false;
        for (const std::string& w : qualifier) q = q || own[i].contains(w);
        for (const ContextWord& cw : row.context) ctx = ctx || own[i].contains(cw.word);
        if (!next.empty() && own[i].contains(next)) ctx = true;
        if (q) qualified.push_back(open[i]);
        if (ctx) named_in_context.push_back(open[i]);
        if (named_by_phrase(*columns[open[i]].input, phrase)) named.push_back(open[i]);
      }
      size_t c = columns.size();
      bool by_name = false;
      if (qualified.size() == 1 && named_in_context.size() == 1 && named_in_context[0] == qualified[0]) {
        c = qualified[0];
      } else if (qualified.empty() && named_in_context.empty() && named.size() == 1) {
        c = named[0];
        by_name = true;
      }
      if (c == columns.size() || table[r][c] <= 0.0f) continue;
      // A name alone gives the value only where no other value left has words for the input.
      bool rival = false;
      for (size_t other : assignment.rows_left) rival = rival || (other != r && table[other][c] > 0.0f);
      if (by_name && rival) continue;
      ++claims[c];
      found.emplace_back(r, c);
    }
    for (const auto& pair : found) {
      if (claims[pair.second] != 1) continue;
      assignment.pairs.push_back(pair);
      std::erase(assignment.rows_left, pair.first);
    }
  };
  place_by_name(a);
  // "The atomic weights of magnesium and oxygen are 24.31 g/mol and 16.00 g/mol" for the
  // cation's and the anion's inputs: the values go with the names in order, and the names
  // say which is the anion where the question names the compound of that anion ("MgO",
  // "magnesium oxide") and the other name is a metal.
  auto place_by_roles = [&](Assignment& assignment) {
    std::vector<char> taken(columns.size(), 0);
    for (const auto& pair : assignment.pairs) taken[pair.second] = 1;
    for (size_t i = 0; i + 1 < assignment.rows_left.size(); ++i) {
      const size_t r1 = assignment.rows_left[i], r2 = assignment.rows_left[i + 1];
      if (!conjoined(rows[r1], rows[r2])) continue;
      // The cation's and the anion's inputs among those both values fit.
      size_t cation = columns.size(), anion = columns.size(), open = 0;
      for (size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].filled || taken[c] || !fits(rows[r1], columns[c]) || !fits(rows[r2], columns[c])) continue;
        ++open;
        const bool is_cation = columns[c].words.contains("cation"), is_anion = columns[c].words.contains("anion");
        if (is_cation && !is_anion) cation = c;
        if (is_anion && !is_cation) anion = c;
      }
      if (open != 2 || cation == columns.size() || anion == columns.size()) return;
      const std::optional<std::pair<size_t, size_t>> names = names_before(st, rows[r1].at);
      if (!names) return;
      const Token &first = st.tokens[names->first], &second = st.tokens[names->second];
      const AnionFormer *a1 = anion_former(first), *a2 = anion_former(second);
      if ((a1 == nullptr) == (a2 == nullptr)) return;
      const Token& metal = a1 ? second : first;
      if (!is_subject_word(normalize_word(metal.text))) return;
      // The compound: its word ("oxide") or a formula with the anion's symbol in it.
      const AnionFormer& former = a1 ? *a1 : *a2;
      auto has_symbol = [&](const std::string& formula) {
        for (size_t at = formula.find(former.symbol); at != std::string::npos; at = formula.find(former.symbol, at + 1)) {
          const size_t end = at + former.symbol.size();
          if (end == formula.size() || formula[end] < 'a' || formula[end] > 'z') return true;
        }
        return false;
      };
      bool compound = false;
      for (const Token& t : st.tokens) {
        if (t.kind != TokenKind::Word) continue;
        compound = compound || t.text == former.compound ||
                   (is_subject_word(t.text) && t.raw.size() > former.symbol.size() && has_symbol(t.raw));
      }
      if (!compound) return;
      const size_t metal_row = a1 ? r2 : r1, anion_row = a1 ? r1 : r2;
      assignment.pairs.emplace_back(metal_row, cation);
      assignment.pairs.emplace_back(anion_row, anion);
      std::erase(assignment.rows_left, r1);
      std::erase(assignment.rows_left, r2);
      return;
    }
  };
  place_by_roles(a);
  place_by_unit(a);
  for (const auto& [r, c] : a.pairs) {
    const Row& row = rows[r];
    const Token& tok = st.tokens[row.at];
    const Column& col = columns[c];
    const double sign = row.change < 0 && !col.undercooling ? -1.0 : 1.0;
    eng::InputValue value;
    if (col.own_unit && has_dims(row)) {
      value = eng::input_float(converted_number(tok.value, row.unit->unit, *col.own_unit));
    } else if (col.dims && row.change != 0) {
      value = eng::input_str(signed_text(tok.raw, row.change, col.undercooling) + " " + row.unit->unit_text);
    } else if (col.dims) {
      value = eng::input_str(number_with_unit(tok, *row.unit));
    } else if (row.percent) {
      value = eng::input_float(*percent_value(col.share, tok.value, row.percent->kind));
    } else if (col.input->type == "integer") {
      value = eng::input_int(static_cast<int64_t>(tok.value));  // whole and within 2^53 by fits_integer
    } else if (col.undercooling) {
      value = eng::input_float(std::fabs(tok.value));
    } else {
      value = eng::input_float(sign * tok.value);
    }
    give(st, *col.input, std::move(value));
  }
  // A condition of a kind no input takes ("Lever rule at 1250 °C", "a density measured at
  // 25 °C") is context: it is reported as not needed and holds nothing up. A value of a
  // kind some input takes, left over, is a value the reading could not place.
  // A value stated again in another place or unit ("E = 200 GPa (200,000 MPa)", "1.2 kg/m^3
  // at 5 mm ... (C1 = 1.2 kg/m^3 at x1 = 5 mm)") is the value an input already holds: one
  // value written twice, where no input still empty could take it.
  auto restated = [&](const Row& row) {
    if (!has_dims(row) || row.change != 0) return false;
    bool again = false;
    for (const Column& col : columns) {
      if (!col.dims || !fits(row, col)) continue;
      const auto filled = st.filled.find(col.input->symbol);
      if (filled == st.filled.end()) return false;
      const auto* text = std::get_if<eng::given::Str>(&filled->second);
      if (!text) continue;
      const size_t space = text->text.find(' ');
      if (space == std::string::npos) continue;
      const std::string number = text->text.substr(0, space);
      char* end = nullptr;
      const double x = std::strtod(number.c_str(), &end);
      const eng::MessageOr<eng::Unit> unit = eng::parse_unit(std::string_view(text->text).substr(space + 1));
      if (end != number.c_str() + number.size() || !unit.ok() || !(unit->dims == row.unit->unit.dims)) continue;
      const double held_si = eng::to_si(x, *unit, false);
      const double row_si = eng::to_si(st.tokens[row.at].value, row.unit->unit, false);
      again = again || numbers_agree(held_si, row_si, 1e-9);
    }
    return again;
  };
  for (size_t r : a.rows_left) {
    const Row& row = rows[r];
    if (restated(row)) continue;
    if (row.unit && !row.percent && row.change == 0 && stated_condition(st, row.at, *row.unit) &&
        !takes_dimensions(st, row.unit->unit.dims))
      st.reading.not_needed.push_back(number_with_unit(st.tokens[row.at], *row.unit));
    else
      ++st.reading.unplaced;
  }
  st.reading.unplaced += static_cast<uint32_t>(held.size());
}

void place_choices(ReadingState& st) {
  if (std::none_of(st.spec.inputs.begin(), st.spec.inputs.end(),
                   [](const eng::InputSpec& in) { return in.type == "choice"; }))
    return;
  const std::vector<std::string> pieces = question_word_pieces(st.tokens);
  std::optional<std::vector<char>> of_result;  // worked out only once a choice's words are met
  // Where the words run in the question's pieces, as (first piece, count); count 0: nowhere.
  auto written = [&](const std::vector<std::string>& words) -> std::pair<size_t, size_t> {
    if (words.empty() || words.size() > pieces.size()) return {0, 0};
    for (size_t s = 0; s + words.size() <= pieces.size(); ++s) {
      bool all = true;
      for (size_t k = 0; k < words.size() && all; ++k) all = pieces[s + k] == words[k];
      if (!all) continue;
      if (!of_result) of_result = result_name_pieces(st, pieces);
      for (size_t k = 0; k < words.size() && all; ++k) all = !(*of_result)[s + k];
      if (all) return {s, words.size()};
    }
    // A choice written as one word is written as its parts too: "rock salt" is rocksalt,
    // "zinc blende" zincblende.
    std::string joined;
    for (const std::string& w : words) joined += w;
    if (joined.size() < 6) return {0, 0};
    for (size_t s = 0; s < pieces.size(); ++s) {
      std::string run = pieces[s];
      for (size_t k = s + 1; k < pieces.size() && k < s + 3 && run.size() < joined.size(); ++k) {
        run += pieces[k];
        if (run == joined) return {s, k + 1 - s};
      }
    }
    return {0, 0};
  };
  UnfilledInputs walk(st.spec.inputs, UnfilledInputs::Family::Choice);
  std::vector<std::pair<const eng::InputSpec*, eng::InputValue>> found;
  while (const eng::InputSpec* input = walk.next(st.filled)) {
    const std::string* choice = nullptr;
    size_t count = 0;
    std::pair<size_t, size_t> where{0, 0};  // the longest run that writes the choice
    for (size_t c = 0; c < input->choices.size(); ++c) {
      // A choice is written by its own words or by a name it is written out as
      // ("face-centred cubic" for FCC).
      std::pair<size_t, size_t> best = written(model_phrase_words(input->choices[c]));
      if (c < input->choice_words.size())
        for (const std::string& name : input->choice_words[c])
          if (const auto run = written(model_phrase_words(name)); run.second > best.second) best = run;
      if (best.second == 0) continue;
      ++count;
      choice = &input->choices[c];
      where = best;
    }
    if (count == 1) {
      found.emplace_back(input, eng::input_str(*choice));
      // Its words state the choice: they name no result and nothing else the question is about.
      for (size_t k = where.first; k < where.first + where.second; ++k) st.choice_pieces.insert(normalize_word(pieces[k]));
    }
    if (count > 1) st.doubt("several values of " + input->symbol + " are written");
  }
  for (auto& [input, value] : found) give(st, *input, std::move(value));
}

}  // namespace zy::ask
