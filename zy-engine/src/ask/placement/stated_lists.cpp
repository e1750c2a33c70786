// Lists stated in a question, as bracket groups, index notation or runs of numbers ("10,
// 20, 30 and 40 s"), placed into the procedure's vector, matrix and edge-list inputs, or
// into its integer indices of a plane or a direction, or into inputs it numbers (C1, C2).
//
// A list never goes where the question contradicts it: the unit written after it must
// be the input's kind (and is converted to the input's own unit), a plane in parentheses
// or braces never fills a direction's inputs, nor a direction in square or angle
// brackets a plane's. The words around a list decide first, then its unit; only what
// neither decides falls to the order of the inputs.
//
// This file reads the lists; stated_list_indices.cpp places indices and numbered values,
// stated_list_words.cpp reads the words around a list, and stated_list_placement.cpp places
// the rest.
#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>

#include "ask/placement/stated_lists_shared.h"
#include "ask/words/content_words.h"
#include "ask/numbers/index_notation.h"
#include "ask/numbers/input_json.h"
#include "ask/question/procedure_steps.h"
#include "ask/search/search_index.h"
#include "ask/numbers/stated_numbers.h"
#include "num/number_text.h"
#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::ask {

namespace {

constexpr size_t kLongestRun = 2000;

IndexKind bracket_kind(std::string_view opening) {
  if (opening.starts_with("(") || opening.starts_with("{")) return IndexKind::Plane;
  if (opening.starts_with("[") || opening.starts_with("<")) return IndexKind::Direction;
  return IndexKind::None;
}

std::string_view closing_bracket(std::string_view opening) {
  if (opening == "(") return ")";
  if (opening == "{") return "}";
  if (opening == "<") return ">";
  if (opening == "[") return "]";
  return {};
}

// The numbers of a run from tokens[p]: apart by commas with an optional last "and" ("10,
// 20 and 30"), or by spaces alone ("100 200 400").
std::vector<size_t> number_run(const ReadingState& st, size_t p, bool& cut) {
  const size_t n = st.size();
  std::vector<size_t> run{p};
  bool by_spaces = false;
  // "Mi 8000; 16000; 24000 g/mol": numbers parted by semicolons alone, from the first to the
  // last, are one run as commas make one; a semicolon after a value that is not followed by
  // the next number ends a clause, as ever.
  const bool by_semicolons = p + 2 < n && st.tokens[p + 1].raw == ";" && st.tokens[p + 2].kind == TokenKind::Number;
  cut = false;
  while (true) {
    const size_t c = run.back();
    const bool comma = c + 1 < n && st.tokens[c + 1].raw == (by_semicolons ? ";" : ",");
    size_t next = comma ? c + 2 : c + 1;
    bool after_and = false;
    if (!by_spaces && next < n && st.tokens[next].text == "and") {
      after_and = true;
      ++next;
      // "10, 20 and 30, 40": where the list ends is not clear, and the value after "and"
      // is its own, never the first of the next list; "0.05, 0.30 and 0.85, respectively"
      // ends with its last value.
      if (next + 1 < n && st.tokens[next + 1].raw == "," && next + 2 < n &&
          st.tokens[next + 2].kind == TokenKind::Number) {
        // "strains and stresses: 0, 0.001, 0.002 and 0, 200, 380 MPa": where the run after
        // "and" is as long as this one, "and" joins two lists of paired values.
        if (is_stated_number(st, next) && !st.used[next] && run.size() >= 2) {
          bool follow_cut = false;
          const std::vector<size_t> follow = number_run(st, next, follow_cut);
          if (!follow_cut && follow.size() == run.size()) break;
        }
        cut = is_stated_number(st, next) && !st.used[next];
        if (cut) run.push_back(next);
        break;
      }
    }
    if (comma || after_and) {
      if (by_spaces) break;
    } else {
      if (run.size() > 1 && !by_spaces) break;
      if (next >= n || !st.tokens[next].spaced) break;
      by_spaces = true;
    }
    if (next >= n) break;
    if (!is_stated_number(st, next) || st.used[next]) break;
    if (run.size() == kLongestRun) break;
    run.push_back(next);
    if (after_and) break;
  }
  // Two values and a semicolon are two clauses ("T 300 K; 400 K"), not a list.
  if (by_semicolons && run.size() < 3) return {p};
  return run;
}

// Something written where a list's unit stands that the unit reader does not know: "cm2/s",
// "ksi", "°F". The list's unit is then unknown, and it can go only where any unit will do.
bool unknown_unit_after(const ReadingState& st, size_t last) {
  const size_t at = last + 1;
  if (at >= st.size() || st.used[at]) return false;
  const Token& t = st.tokens[at];
  if (t.raw == "\u00B0") return true;
  if (t.kind != TokenKind::Word || is_stop_word(t.text)) return false;
  // "eps 0 .001 .002 sig 0 110 200": a word right before a value is that value's name.
  if (at + 1 < st.size() && (st.tokens[at + 1].kind == TokenKind::Number || st.tokens[at + 1].kind == TokenKind::Group ||
                             st.tokens[at + 1].raw == "=" || st.tokens[at + 1].raw == ":"))
    return false;
  if (std::any_of(t.raw.begin(), t.raw.end(), [](char c) { return c >= '0' && c <= '9'; })) return true;
  if (at + 1 < st.size() && !st.tokens[at + 1].spaced) {
    const std::string& next = st.tokens[at + 1].raw;
    if (next == "/" || next == "^" || next == "*" || next == "\u00B7" || next == "\u22C5") return true;
  }
  // A short word that no capability uses: a unit's name ("psi", "hrs"), not a word of the question.
  return uni::char_count(t.text) <= 4 && !st.index.idf.contains(normalize_word(t.text));
}

}  // namespace

namespace stated_lists {

std::vector<StatedList> collect_stated_lists(ReadingState& st) {
  const size_t n = st.size();
  bool has_list_inputs = false, has_integer_inputs = false;
  for (const eng::InputSpec& input : st.spec.inputs) {
    has_list_inputs = has_list_inputs || is_list_type(input.type);
    has_integer_inputs = has_integer_inputs || input.type == "integer";
  }
  size_t paren_groups = 0, square_groups = 0;
  for (const Token& t : st.tokens) {
    if (t.kind == TokenKind::Group && t.raw.starts_with("(")) ++paren_groups;
    if (t.kind == TokenKind::Group && t.raw.starts_with("[")) ++square_groups;
  }

  std::vector<StatedList> lists;
  size_t p = 0;
  while (p < n) {
    const Token& t = st.tokens[p];
    if (st.used[p]) {
      ++p;
      continue;
    }
    if (t.kind == TokenKind::Group && t.raw.starts_with("(") && paren_groups > 1)
      st.doubt("points written as pairs are read only by a documented form");
    // Where no input takes a list, a run apart by commas ("300, 350 and 400 MPa") is still
    // read whole: its numbers are several values of one quantity, none of them a single
    // value. Runs apart by spaces alone, and indices written "1, 1, 0" where the capability
    // takes integers, stay single numbers there.
    std::optional<StatedList> list = stated_list_at(st, p, true);
    if (list && !has_list_inputs && t.kind == TokenKind::Number &&
        (!is_comma_run(st, *list) || (has_integer_inputs && index_like(*list))))
      list.reset();
    // Points of a curve written as pairs, "(0.005, 310), (0.05, 380), …" or "[0.005, 310],
    // [0.05, 380], …", hold one value of each of two quantities, never two values of one:
    // read as lists, the strains and stresses would fill one input. Two pairs may still be
    // two vectors.
    const size_t same_brackets = t.raw.starts_with("(") ? paren_groups : t.raw.starts_with("[") ? square_groups : 0;
    if (list && t.kind == TokenKind::Group && same_brackets > 2 && !list->notation && list->value.is_array() &&
        list->value.size() == 2 && has_list_inputs) {
      use_list(st, *list);
      ++st.reading.unplaced;
      p = list->last + 1;
      continue;
    }
    if (!list) {
      if (t.kind == TokenKind::Group) {
        st.doubt("a list that is not a list of numbers");
        st.used[p] = 1;
      }
      ++p;
      continue;
    }
    use_list(st, *list);
    p = list->last + 1;
    lists.push_back(std::move(*list));
  }
  return lists;
}

}  // namespace stated_lists

std::vector<ContextWord> value_context(const ReadingState& st, size_t at, size_t after) {
  return number_context(st.tokens, at, after, st.in_unit);
}

bool is_comma_run(const ReadingState& st, const StatedList& list) {
  if (list.notation || st.tokens[list.at].kind != TokenKind::Number || list.last <= list.at) return false;
  const Token& separator = st.tokens[list.at + 1];
  return separator.raw == "," || separator.raw == ";" || separator.text == "and";
}

std::string one_value_doubt(const ReadingState& st, const StatedList& list, std::string_view quantity) {
  std::vector<const std::string*> numbers;
  for (size_t k = list.at; k <= list.last; ++k)
    if (st.tokens[k].kind == TokenKind::Number) numbers.push_back(&st.tokens[k].raw);
  std::string values;
  for (size_t k = 0; k < numbers.size(); ++k)
    values += (k == 0 ? "" : k + 1 == numbers.size() ? " and " : ", ") + *numbers[k];
  if (list.unit) values += " " + list.unit->unit_text;
  return "this capability takes one value of " + (quantity.empty() ? std::string("each quantity") : std::string(quantity)) +
         ", but the question gives " + values;
}

std::optional<StatedList> stated_list_at(const ReadingState& st, size_t at, bool runs) {
  const size_t n = st.size();
  if (at >= n || st.used[at]) return std::nullopt;
  const Token& t = st.tokens[at];
  if (std::optional<IndexNotation> notation = index_notation_at(st.tokens, at)) {
    return StatedList{at, at + notation->tokens_used - 1, index_list_json(*notation), bracket_kind(t.raw), true,
                      std::nullopt};
  }
  if (t.kind == TokenKind::Group) {
    std::optional<json::Value> value = read_list_value(t.raw);
    if (!value) return std::nullopt;
    StatedList list{at, at, std::move(*value), bracket_kind(t.raw), false, st.units[at]};
    list.unknown_unit = !list.unit && unknown_unit_after(st, at);
    return list;
  }
  // "{1, 1, 1}", "<1, 1, 0>": a run in brackets of a kind, a plane or a direction, is read
  // as a group is, for any capability.
  const std::string_view closing = t.kind == TokenKind::Mark ? closing_bracket(t.raw) : std::string_view();
  if (!runs && closing.empty()) return std::nullopt;
  const size_t first = closing.empty() ? at : at + 1;
  if (first >= n || !is_stated_number(st, first) || st.used[first]) return std::nullopt;
  bool cut = false;
  const std::vector<size_t> run = number_run(st, first, cut);
  // "d = 100, 10 µm": two values assigned to one symbol are a list too.
  const bool assigned = first > 0 && st.tokens[first - 1].kind == TokenKind::Mark &&
                        (st.tokens[first - 1].raw == "=" || st.tokens[first - 1].raw == ":");
  if (run.size() < 3 && !(assigned && run.size() == 2 && closing.empty())) return std::nullopt;
  if (!closing.empty() && !(run.back() + 1 < n && st.tokens[run.back() + 1].raw == closing)) return std::nullopt;
  json::Array items;
  items.reserve(run.size());
  for (size_t k : run) items.push_back(float_json(st.tokens[k].value));  // null when not finite
  StatedList list{at, run.back(), json::Value::array(std::move(items)), IndexKind::None, false, st.units[run.back()]};
  list.cut = cut;
  if (!closing.empty()) {
    list.last = run.back() + 1;
    list.kind = bracket_kind(t.raw);
    list.unit = unit_after_value(st.tokens, list.last);
  }
  list.unknown_unit = !list.unit && unknown_unit_after(st, list.last);
  return list;
}

void use_list(ReadingState& st, const StatedList& list) {
  for (size_t k = list.at; k <= list.last; ++k) {
    // A run's commas and "and" stay free; its numbers and brackets are the list.
    const Token& t = st.tokens[k];
    if (list.notation || t.kind == TokenKind::Number || t.kind == TokenKind::Group || k == list.at || k == list.last)
      st.used[k] = 1;
  }
  if (!list.unit) return;
  for (size_t k = list.last + 1; k <= list.last + list.unit->tokens_used && k < st.size(); ++k)
    st.used[k] = st.in_unit[k] = 1;
}

}  // namespace zy::ask
