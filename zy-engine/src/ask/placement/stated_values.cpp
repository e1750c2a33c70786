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

// Whether the input is a length, the quantity whose unit "A" can only be the angstrom.
bool is_length_kind(const ReadingState& st, const eng::InputSpec& input) {
  const auto kind = st.data.kinds.find(input.kind);
  return kind != st.data.kinds.end() && kind->second.name == "length";
}

// Whether the input is an element's atomic weight: a molar mass written A, Ac or Aa, as
// every textbook writes it.
bool is_atomic_weight(const ReadingState& st, const eng::InputSpec& input) {
  const auto kind = st.data.kinds.find(input.kind);
  return kind != st.data.kinds.end() && in_field_word_list("kinds_of_an_element_weight", input.kind) &&
         !input.symbol.empty() && input.symbol[0] == 'A' &&
         input.symbol.size() <= 2;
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

namespace {

// The fit's target input for one value of the list `input` ("y_target" of "y"), where the
// question asks for the point the value stands for: "until y = 0.95", "to reach y = 0.5".
const eng::InputSpec* asked_point_input(const ReadingState& st, const eng::InputSpec& input, size_t name, size_t v) {
  static constexpr std::string_view kReaching[] = {"until", "till", "reach", "reaches", "for", "to"};
  if (name == 0 || st.tokens[name - 1].kind != TokenKind::Word ||
      std::find(std::begin(kReaching), std::end(kReaching), st.tokens[name - 1].text) == std::end(kReaching))
    return nullptr;
  if (st.units[v] || percent_after(st, v)) return nullptr;
  for (const eng::InputSpec& other : st.spec.inputs)
    if (other.symbol == input.symbol + "_target" && is_number_type(other.type) && !st.filled.contains(other.symbol))
      return &other;
  return nullptr;
}

}  // namespace

namespace {

// "n, p? Nd 1e16 cm^-3, Na 0, ni 1e10 cm^-3": an input's own symbol with a bare zero after it,
// the item ended by a comma, as calculator lines list their values. None of a quantity is
// none in every unit; not a temperature's zero, which needs its scale, nor the origin a time
// or a place is counted from.
void place_bare_zeros(ReadingState& st) {
  const size_t n = st.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    const Token& word = st.tokens[i];
    const size_t v = i + 1;
    if (word.kind != TokenKind::Word || st.used[i] || st.used[v] || st.in_unit[i] ||
        st.tokens[v].kind != TokenKind::Number || st.tokens[v].value != 0.0 || st.units[v] || st.in_range[v])
      continue;
    if (v + 1 < n && st.tokens[v + 1].raw != "," && st.tokens[v + 1].raw != ";" && st.tokens[v + 1].text != "and")
      continue;
    const eng::InputSpec* input = input_by_word(st.spec, word);
    if (!input || word.raw != input->symbol || st.filled.contains(input->symbol) || !is_number_type(input->type))
      continue;
    const auto kind = st.data.kinds.find(input->kind);
    if (!st.input_dimensions(*input) || kind == st.data.kinds.end() ||
        kind->second.name.find("temperature") != std::string::npos || kind->second.name == "time" ||
        kind->second.name == "length")
      continue;
    give(st, *input, eng::input_str("0 " + kind->second.unit));
    st.used[i] = st.used[v] = 1;
  }
}

}  // namespace

namespace {

// True where `letter` is the symbol of a numbered pair of inputs of `spec` without its
// number: "C" of "C1" and "C2".
bool names_numbered_pair(const eng::ProcedureSpec& spec, std::string_view letter) {
  if (letter.empty()) return false;
  for (const eng::InputSpec& a : spec.inputs) {
    if (a.symbol.size() != letter.size() + 1 || !a.symbol.starts_with(letter) || !a.symbol.ends_with("1")) continue;
    for (const eng::InputSpec& b : spec.inputs)
      if (b.symbol.size() == a.symbol.size() && b.symbol.starts_with(letter) && b.symbol.ends_with("2")) return true;
  }
  return false;
}

// "x" of "x1" or "x2"; empty for a symbol without a closing 1 or 2.
std::string_view symbol_base(std::string_view symbol) {
  if (symbol.size() < 2 || (!symbol.ends_with("1") && !symbol.ends_with("2"))) return {};
  return symbol.substr(0, symbol.size() - 1);
}

// "ΔL? L = 3 m, α = 23e-6 /K": where the question asks the change of a quantity, the
// quantity's bare symbol names the value it starts from (L for L0), as the change's formula
// writes it, though a result of the capability bears the symbol too. Only where that start
// is still empty and no other result is asked.
const eng::InputSpec* start_of_asked_change(const ReadingState& st, const Token& word) {
  const eng::OutputSpec* named = nullptr;
  for (const eng::OutputSpec& o : st.spec.outputs)
    if (o.symbol == word.raw || std::find(o.symbols.begin(), o.symbols.end(), word.raw) != o.symbols.end()) named = &o;
  if (!named) return nullptr;
  const eng::InputSpec* start = nullptr;
  for (const eng::InputSpec& in : st.spec.inputs)
    if (in.symbol == word.raw + "0" && is_number_type(in.type) && !st.filled.contains(in.symbol)) start = &in;
  if (!start) return nullptr;
  const std::optional<std::string> asked = find_asked_output(st.spec, st.tokens);
  if (!asked || *asked == named->symbol) return nullptr;
  for (const eng::OutputSpec& o : st.spec.outputs) {
    if (o.symbol != *asked) continue;
    for (const std::string& symbol : o.symbols)
      if (symbol == "\u0394" + word.raw) return start;
  }
  return nullptr;
}

}  // namespace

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
    // "stresses and strains: 0, 200, 380 MPa and 0, 0.001, 0.002": a colon after two names
    // joined by "and" heads the values of both, not of the last name alone.
    if (!equals && i >= 2 && st.tokens[i - 1].text == "and" && st.tokens[i - 2].kind == TokenKind::Word &&
        !is_stop_word(st.tokens[i - 2].text))
      continue;
    // "at constant pressure: C = 2, P = 3": a colon before a symbol given its own value heads
    // the values that follow, and gives none to the word before it.
    if (!equals && eq + 3 < n && st.tokens[eq + 1].kind == TokenKind::Word && st.tokens[eq + 2].raw == "=" &&
        st.tokens[eq + 3].kind == TokenKind::Number)
      continue;
    // "a = b = 0.3 nm": every symbol of a chain is given its last value. Only "=" chains:
    // in "find d: lambda = 0.154 nm" d is asked, not given.
    size_t v = eq + 1;
    while (equals && v + 2 < n && st.tokens[v].kind == TokenKind::Word && st.tokens[v + 1].raw == "=") v += 2;
    if (st.in_range[v]) continue;
    const Token& value = st.tokens[v];
    // A symbol with a coefficient glued before it ("2θ = 38.2") names another quantity
    // than the symbol: its value is no value of the symbol's input.
    const bool coefficient = i > 0 && !word.spaced && st.tokens[i - 1].kind == TokenKind::Number;
    // "c/a = 1.62": the letter after a glued slash is the whole of a ratio, and the value is the
    // ratio's, never that letter's input.
    const bool ratio_whole = i >= 2 && st.tokens[i - 1].raw == "/" && !st.tokens[i - 1].spaced && !word.spaced &&
                             st.tokens[i - 2].kind == TokenKind::Word;
    const eng::InputSpec* input = coefficient || ratio_whole ? nullptr : input_by_word(st.spec, word);
    size_t name_from = i;
    if (!input && !coefficient)
      if ((input = input_by_ratio(st, i))) name_from = i - 2;
    if (!input && ratio_whole) continue;
    if (!input && !coefficient) input = input_by_role(st, i);
    if (!input && !coefficient) input = input_by_listed_word(st.spec, word);
    if (!input && !coefficient) input = start_of_asked_change(st, word);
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
      if (st.used[i] && st.used[v]) continue;  // placed with its name by an earlier step (values/polymorphs.cpp)
      // "a = b = 0.3 nm" where only a is an input here: the value is a's.
      bool chained_to_input = false;
      for (size_t k = chain_start(st, i); k < v; k += 2)
        chained_to_input = chained_to_input || (k != i && input_by_word(st.spec, st.tokens[k]));
      if (chained_to_input) continue;
      if (value_token && !coefficient && coordination_at_ion(st, i)) {
        for (size_t k = i; k <= v; ++k) st.used[k] = 1;
        continue;
      }
      if (value_token && !coefficient && names_share(st, word)) continue;
      // "C = 4 kg/m³ at x = 0, 1 kg/m³ at x = 2 mm": the letter of a numbered pair here
      // ("C" of C1 and C2) names that pair's values, which the points they are at number.
      if (value_token && !coefficient && names_numbered_pair(st.spec, word.raw)) continue;
      if (value_token && (coefficient || names_model_symbol(st, word.text))) {
        // "n: [10, 25, 60] s, [0.12, 0.5, 0.93]": a list in a unit refused so still says
        // which quantity the lists of that unit are; a bare list beside it is not that one.
        if (list && list->unit) st.refused_list_units.push_back(list->unit->unit.dims);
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
          // "how long until y = 0.95": the point of the list's quantity the fit is asked at.
          if (const eng::InputSpec* target = asked_point_input(st, *input, i, v)) {
            give(st, *target, eng::input_float(value.value));
            use_name();
            continue;
          }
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
      st.reading.stated_unread.push_back(input->symbol);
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
        const std::optional<WrittenPercent> written = percent_after(st, v);
        const std::optional<SharedUnit> shared = unit || written ? std::nullopt : unit_of_last_assignment(st, v, false);
        std::optional<WrittenPercent> percent = written;
        if (!percent && shared) percent = shared->percent;
        auto use_unit = [&] {
          for (size_t k = v + 1; k <= v + unit->tokens_used && k < n; ++k) st.used[k] = 1;
        };
        if (const auto dims = st.input_dimensions(*input)) {
          if (!percent && unit && unit->unit.dims == *dims) {
            use_unit();
            stored = eng::input_str(number_with_unit(value, *unit));
          } else if (shared && shared->unit && shared->unit->unit.dims == *dims) {
            stored = eng::input_str(number_with_unit(value, *shared->unit));
          } else if (!percent && unit && unit->tokens_used == 1 && v + 1 < n && st.tokens[v + 1].raw == "A" &&
                     is_length_kind(st, *input)) {
            // "a=2.866A", "lambda 1.5406 A": the ASCII spelling of the angstrom. A current
            // is never a length, so a length named by its symbol takes it as Å.
            use_unit();
            stored = eng::input_str(value.raw + " \u00C5");
          } else if (!percent && !unit && !shared && is_atomic_weight(st, *input) && value.value >= 1.0 &&
                     value.value <= 300.0) {
            // "A = 55.85": an element's atomic weight written bare is its relative atomic
            // mass, g/mol by definition; in kg/mol no element reaches 1.
            stored = eng::input_str(value.raw + " g/mol");
          } else if (const auto kind = st.data.kinds.find(input->kind);
                     value.value == 0.0 && !percent && !unit && kind != st.data.kinds.end() &&
                     ((kind->second.name == "length" && names_numbered_pair(st.spec, symbol_base(input->symbol))) ||
                      (kind->second.name.find("temperature") == std::string::npos &&
                       kind->second.name != "time" && kind->second.name != "length" &&
                       !(name_from > 0 && st.tokens[name_from - 1].text == "at")))) {
            // "Na = 0": none of a quantity is none in every unit. Not a temperature's zero,
            // which needs its scale, nor the origin a time or a place is counted from ("a
            // stress applied at t = 0", "the surface x = 0"), unless the input is that
            // origin: the first of two positions ("x1 = 0, x2 = 4 mm").
            stored = eng::input_str("0 " + kind->second.unit);
          } else {
            st.doubt(input->symbol + " needs a unit of its kind");
            st.reading.stated_unread.push_back(input->symbol);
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
      case TokenKind::Mark:
        // "y = ∞": an intercept at infinity, as the solver reads it.
        if (input->type == "text" && value.raw == "\u221E") stored = eng::input_str("inf");
        break;
      case TokenKind::Group:  // a list, for a list input only
        break;
    }
    if (keep_value) st.used[v] = 1;
    if (!stored) continue;
    give(st, *input, std::move(*stored));
    use_name();
    st.used[v] = 1;
  }
  place_bare_zeros(st);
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
      const size_t c = static_cast<size_t>(choice - input->choices.data());
      if (c < input->choice_words.size())
        for (const std::string& name : input->choice_words[c])
          for (const std::string& piece : model_phrase_words(name)) st.chosen_name_pieces.insert(normalize_word(piece));
    }
    if (count > 1) st.doubt("several values of " + input->symbol + " are written");
  }
  for (auto& [input, value] : found) give(st, *input, std::move(value));
}

}  // namespace zy::ask
