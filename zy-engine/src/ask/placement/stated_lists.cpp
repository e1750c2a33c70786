// Lists stated in a question, as bracket groups, index notation or runs of numbers ("10,
// 20, 30 and 40 s"), placed into the procedure's vector, matrix and edge-list inputs, or
// into its integer indices of a plane or a direction, or into inputs it numbers (C1, C2).
//
// A list never goes where the question contradicts it: the unit written after it must
// be the input's kind (and is converted to the input's own unit), a plane in parentheses
// or braces never fills a direction's inputs, nor a direction in square or angle
// brackets a plane's. The words around a list decide first, then its unit; only what
// neither decides falls to the order of the inputs.
#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>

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
// Indices of planes and directions are small whole numbers; larger ones are values.
constexpr double kLargestIndex = 999.0;

size_t list_depth(const json::Value& v) {
  if (!v.is_array()) return 0;
  size_t depth = 1;
  const json::Value* cur = &v;
  while (cur->size() > 0 && cur->items()[0].is_array()) {
    ++depth;
    cur = &cur->items()[0];
  }
  return depth;
}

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

// A vector input that holds a plane normal "(h k l)" or a direction "[u v w]".
IndexKind input_kind(const eng::InputSpec& input) {
  if (input.type != "vector") return IndexKind::None;
  if (input.meaning.find("(h k l)") != std::string::npos) return IndexKind::Plane;
  if (input.meaning.find("[u v w]") != std::string::npos) return IndexKind::Direction;
  return IndexKind::None;
}

bool shape_fits(const eng::InputSpec& input, const StatedList& list) {
  const IndexKind kind = input_kind(input);
  if (list.kind != IndexKind::None && kind != IndexKind::None && list.kind != kind) return false;
  if (list.notation) {
    // A plane or a direction goes only into a vector whose length it has.
    const uint64_t n = list.value.size();
    return input.type == "vector" && input.min_length && input.max_length && *input.min_length <= n &&
           n <= *input.max_length;
  }
  const size_t depth = list_depth(list.value);
  if (input.type == "vector") return depth == 1;
  return depth == 2;  // matrix, edges
}

// The list in another unit, element by element; nothing when an element leaves the range
// of a number on the way (1e308 m^2/ms in m^2/s), with `beyond` set to that element.
std::optional<json::Value> converted(const json::Value& v, const eng::Unit& from, const eng::Unit& to,
                                     std::string* beyond = nullptr) {
  if (v.is_array()) {
    json::Array items;
    items.reserve(v.size());
    for (const json::Value& item : v.items()) {
      std::optional<json::Value> c = converted(item, from, to, beyond);
      if (!c) return std::nullopt;
      items.push_back(std::move(*c));
    }
    return json::Value::array(std::move(items));
  }
  if (!v.is_number()) return v;
  const double x = v.as_double();
  const double y = converted_number(x, from, to);
  if (!std::isfinite(y) || (y == 0.0 && x != 0.0)) {
    if (beyond) *beyond = v.text();
    return std::nullopt;
  }
  return float_json(y);
}

// Letters of the index sets in the order they are written: (h k l), [u v w], and the
// four Miller-Bravais indices (h k i l), [u v t w].
constexpr std::string_view kIndexOrders[] = {"hkl", "uvw", "hkil", "uvtw"};

IndexKind order_kind(std::string_view order) { return order.front() == 'h' ? IndexKind::Plane : IndexKind::Direction; }

// One letter per input, and the same trailing number on all of them (h1, k1, l1).
std::optional<std::string> index_letters(std::span<const eng::InputSpec> inputs) {
  std::string letters, suffix;
  for (size_t k = 0; k < inputs.size(); ++k) {
    const std::string& symbol = inputs[k].symbol;
    size_t end = symbol.size();
    while (end > 1 && symbol[end - 1] >= '0' && symbol[end - 1] <= '9') --end;
    if (end != 1) return std::nullopt;
    const char c = static_cast<char>(symbol[0] | 0x20);  // ASCII lower case; others never match
    if (k > 0 && symbol.substr(1) != suffix) return std::nullopt;
    suffix = symbol.substr(1);
    letters += c;
  }
  return letters;
}

// Three or four small whole numbers with no unit: indices written "1, 1, 0".
bool index_like(const StatedList& list) {
  const size_t n = list.value.size();
  if (list.unit || n < 3 || n > 4) return false;
  for (const json::Value& item : list.value.items()) {
    if (!item.is_number()) return false;
    const double v = item.as_double();
    if (!(std::fabs(v) <= kLargestIndex) || v != std::trunc(v)) return false;
  }
  return true;
}

// The same in brackets of a kind: indices.
bool indexable(const StatedList& list) { return list.kind != IndexKind::None && index_like(list); }

// Indices into consecutive integer inputs that the capability names as indices of the
// list's kind, the first such run still unfilled; in the written order of the index set,
// whatever the order of the inputs.
bool place_indices(ReadingState& st, const StatedList& list) {
  const std::vector<eng::InputSpec>& inputs = st.spec.inputs;
  const size_t n = list.value.size();
  for (size_t s = 0; s + n <= inputs.size(); ++s) {
    const std::span<const eng::InputSpec> run(inputs.data() + s, n);
    bool free = true;
    for (const eng::InputSpec& input : run) free = free && input.type == "integer" && !st.filled.contains(input.symbol);
    if (!free) continue;
    const std::optional<std::string> letters = index_letters(run);
    if (!letters) continue;
    for (std::string_view order : kIndexOrders) {
      if (order.size() != n || order_kind(order) != list.kind ||
          !std::is_permutation(order.begin(), order.end(), letters->begin()))
        continue;
      for (size_t k = 0; k < n; ++k) {
        const eng::InputSpec& input = run[letters->find(order[k])];
        const auto index = static_cast<int64_t>(list.value.items()[k].as_double());
        give(st, input, eng::input_int(index));
      }
      return true;
    }
  }
  return false;
}

// The symbol without its trailing digits and the number they write: C2 is ("C", 2).
std::pair<std::string_view, int> numbered(std::string_view symbol) {
  size_t end = symbol.size();
  while (end > 1 && symbol[end - 1] >= '0' && symbol[end - 1] <= '9') --end;
  if (end == symbol.size() || symbol.size() - end > 2) return {symbol, 0};
  return {symbol.substr(0, end), std::stoi(std::string(symbol.substr(end)))};
}

// Values of one quantity taken at the points the capability numbers ("1.2 and 0.8 kg/m³
// at 5 and 10 mm" for C1, C2 at x1, x2): a list in a unit of their kind, as long as the
// numbered inputs, fills them in order. Only where those inputs, all still empty, are the
// only ones of that kind and no list input takes the list.
bool place_numbered(ReadingState& st, const StatedList& list) {
  if (!list.unit || list.notation || list.cut || list_depth(list.value) != 1) return false;
  for (const json::Value& item : list.value.items())
    if (!item.is_number()) return false;
  const size_t count = list.value.size();
  std::vector<const eng::InputSpec*> family(count, nullptr);
  std::string_view stem;
  for (const eng::InputSpec& input : st.spec.inputs) {
    if (is_list_type(input.type) && shape_fits(input, list)) return false;
    if (!is_number_type(input.type)) continue;
    const std::optional<eng::Dimensions> dims = st.input_dimensions(input);
    if (!dims || !(*dims == list.unit->unit.dims)) continue;
    const auto [name, k] = numbered(input.symbol);
    if (k < 1 || static_cast<size_t>(k) > count || family[k - 1] || st.filled.contains(input.symbol)) return false;
    if (!stem.empty() && name != stem) return false;
    stem = name;
    family[k - 1] = &input;
  }
  for (const eng::InputSpec* input : family)
    if (!input) return false;
  for (size_t k = 0; k < count; ++k)
    give(st, *family[k], eng::input_str(list.value.items()[k].text() + " " + list.unit->unit_text));
  return true;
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

// The first of the lists glued to one another up to lists[r]: "(111)[-110]", a slip system,
// shares the words before its plane.
size_t glued_head(const ReadingState& st, std::span<const StatedList> lists, size_t r) {
  while (r > 0 && !st.tokens[lists[r].at].spaced && lists[r - 1].last + 1 == lists[r].at) --r;
  return r;
}

// "the (110) plane in the [-111] direction": walking back from the list over a preposition
// to another value or list, the words passed describe that other one, not this list.
bool follows_another_across_place(const ReadingState& st, size_t at) {
  constexpr std::string_view kPlaces[] = {"in", "on", "along", "at", "into", "onto", "within", "across", "through"};
  bool place = false;
  size_t words = 0;
  for (size_t k = at; k-- > 0;) {
    const Token& t = st.tokens[k];
    if (t.kind == TokenKind::Number || t.kind == TokenKind::Group) return place;
    if (t.kind == TokenKind::Mark) {
      if (t.raw == ")" || t.raw == "]" || t.raw == "}" || t.raw == ">") return place;
      if (t.raw == "." || t.raw == "?" || t.raw == "!" || t.raw == ";" || t.raw == ",") return false;
      continue;
    }
    if (t.text == "and" || ++words > 6) return false;
    if (std::find(std::begin(kPlaces), std::end(kPlaces), t.text) != std::end(kPlaces)) place = true;
  }
  return false;
}

// "strains and stresses: 0, 0.001, 0.002 and 0, 200, 380 MPa": two names joined by "and"
// right before two lists joined by "and" name them in order. The name of list r, where it
// is one of such a pair.
std::optional<ContextWord> paired_name(const ReadingState& st, std::span<const StatedList> lists, size_t r) {
  auto joined = [&](size_t a) {  // lists a and a + 1 are apart by "and" alone, after a's unit
    if (a + 1 >= lists.size() || lists[a].notation || lists[a + 1].notation) return false;
    const size_t end = lists[a].last + (lists[a].unit ? lists[a].unit->tokens_used : 0);
    return end + 2 == lists[a + 1].at && st.tokens[end + 1].text == "and";
  };
  size_t first = r;
  if (r > 0 && joined(r - 1)) first = r - 1;
  else if (!joined(r)) return std::nullopt;
  if ((first > 0 && joined(first - 1)) || joined(first + 1)) return std::nullopt;  // three lists: no pair
  size_t k = lists[first].at;
  auto mark = [&](size_t i) { return st.tokens[i].kind == TokenKind::Mark && (st.tokens[i].raw == ":" || st.tokens[i].raw == "="); };
  auto linking = [&](size_t i) {
    const std::string& w = st.tokens[i].text;
    return st.tokens[i].kind == TokenKind::Word && (w == "are" || w == "were" || w == "of");
  };
  while (k > 0 && (mark(k - 1) || linking(k - 1))) --k;
  if (k < 3 || st.tokens[k - 1].kind != TokenKind::Word || st.tokens[k - 2].text != "and" ||
      st.tokens[k - 3].kind != TokenKind::Word || is_stop_word(st.tokens[k - 1].text) ||
      is_stop_word(st.tokens[k - 3].text))
    return std::nullopt;
  return ContextWord{normalize_word(st.tokens[r == first ? k - 3 : k - 1].text), 1.0f};
}

// The words around the list, those before it read before the lists it is glued to; only
// those after it where the words before it describe another list.
std::vector<ContextWord> list_context(const ReadingState& st, std::span<const StatedList> lists, size_t r) {
  if (std::optional<ContextWord> name = paired_name(st, lists, r)) return {*name};
  const size_t head = glued_head(st, lists, r);
  const StatedList& list = lists[r];
  // A bare run's words after it are read as for any number, from the token after its
  // first; a group's after its closing bracket and its unit.
  const size_t after = st.tokens[list.at].kind == TokenKind::Number
                           ? list.at - lists[head].at
                           : list.last - lists[head].at + (list.unit ? list.unit->tokens_used : 0);
  std::vector<ContextWord> context = value_context(st, lists[head].at, after);
  if (follows_another_across_place(st, lists[head].at)) {
    const std::span<const Token> before(st.tokens.data(), lists[head].at + 1);
    const size_t cut = number_context(before, lists[head].at, 0, st.in_unit).size();
    context.erase(context.begin(), context.begin() + static_cast<std::ptrdiff_t>(std::min(cut, context.size())));
  }
  return context;
}

// The word that names a list: the nearest word before it (or before the list it is glued
// to), over marks such as "=" or ":", unless those words describe another list.
std::vector<ContextWord> naming_word(const ReadingState& st, std::span<const StatedList> lists, size_t r) {
  if (std::optional<ContextWord> name = paired_name(st, lists, r)) return {*name};
  const size_t head = glued_head(st, lists, r);
  if (follows_another_across_place(st, lists[head].at)) return {};
  // "transformed after 20, 45 and 80 s", "measured at 300, 400 and 500 K": the words before
  // the preposition name what happened then, not the list.
  if (const size_t at = lists[head].at; at > 0 && st.tokens[at - 1].kind == TokenKind::Word) {
    const std::string& before = st.tokens[at - 1].text;
    if (before == "after" || before == "at" || before == "within") return {};
  }
  std::vector<ContextWord> context = value_context(st, lists[head].at, st.size());
  if (!context.empty()) context.resize(1);
  return context;
}

// The input that takes one value, that a run of values is of: among those its unit fits,
// the one its words point to, or the only one; empty where no one input is meant.
std::string single_input_of(const ReadingState& st, const StatedList& list, std::span<const ContextWord> context) {
  const eng::InputSpec *best = nullptr, *only = nullptr;
  float best_score = 0.0f;
  bool tie = false;
  size_t fitting = 0;
  for (const eng::InputSpec& input : st.spec.inputs) {
    if (!is_number_type(input.type) || list.unknown_unit) continue;
    const std::optional<eng::Dimensions> dims = st.input_dimensions(input);
    const bool fits = dims ? list.unit && list.unit->unit.dims == *dims : !list.unit || is_dimensionless(list.unit->unit.dims);
    if (!fits) continue;
    ++fitting;
    only = &input;
    const float score = context_score(context, input_words(input), st.index.idf);
    if (score > best_score) {
      best = &input;
      best_score = score;
      tie = false;
    } else if (score > 0.0f && score == best_score) {
      tie = true;
    }
  }
  if (best && !tie) return best->symbol;
  return fitting == 1 ? only->symbol : std::string();
}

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

}  // namespace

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

namespace {

// As list_value_for, naming in `beyond` an element that leaves the range of a number once
// converted to the input's unit.
std::optional<json::Value> list_value_in_unit(const StatedList& list, const eng::InputSpec& input,
                                              std::string* beyond) {
  if (!shape_fits(input, list)) return std::nullopt;
  if (list.unknown_unit) return input.any_unit ? std::optional<json::Value>(list.value) : std::nullopt;
  if (!list.unit) return list.value;
  // An input of pure numbers in any unit ("1" with any_unit) takes the readings of whatever
  // was measured, kept as written.
  if (input.any_unit && input.unit == "1") return list.value;
  // A list in a unit goes only where that unit is known to fit.
  const eng::MessageOr<eng::Unit> own = eng::parse_unit(input.unit);
  if (input.unit.empty() || !own.ok()) return std::nullopt;
  const eng::Unit& written = list.unit->unit;
  if (!(written.dims == own->dims)) return std::nullopt;
  if (input.any_unit || (written.factor == own->factor && written.offset == own->offset)) return list.value;
  return converted(list.value, written, *own, beyond);
}

}  // namespace

std::optional<json::Value> list_value_for(const StatedList& list, const eng::InputSpec& input) {
  return list_value_in_unit(list, input, nullptr);
}

namespace {

// "Aluminium's (111) planes are 0.2338 nm apart": where the capability works from or gives
// the spacing of the planes itself and takes no indices, the plane written in notation says
// which planes that spacing is of. It is read as their name, no value left over.
bool names_spaced_planes(ReadingState& st, const StatedList& list) {
  if (!list.notation || list.kind != IndexKind::Plane) return false;
  const auto spacing = [](const std::string& meaning) { return meaning.find("interplanar spacing") != std::string::npos; };
  bool spaced = false;
  for (const eng::InputSpec& input : st.spec.inputs) {
    // Miller indices of its own (h, k, l, or a plane vector) would take the plane; the order
    // of a reflection, an integer too, does not.
    const bool index = input.type == "integer" && input.symbol.size() == 1 && std::string_view("hkl").find(input.symbol[0]) != std::string_view::npos;
    if (index || input_kind(input) != IndexKind::None) return false;
    spaced = spaced || spacing(input.meaning);
  }
  for (const eng::OutputSpec& output : st.spec.outputs) spaced = spaced || spacing(output.meaning);
  if (!spaced) return false;
  // "a = 0.3615 nm ... its (111) reflection": with a cell edge stated (by the model's words
  // of one), the plane and the edge give the spacing, and a length here may be that edge
  // rather than a spacing.
  const std::vector<std::string>& edges = st.index.word_records.cell_edges;
  for (size_t i = 0; i < st.size(); ++i) {
    const Token& t = st.tokens[i];
    if (t.kind != TokenKind::Word) continue;
    if (std::find(edges.begin(), edges.end(), t.text) != edges.end()) return false;
    if (t.raw == "a" && i + 1 < st.size() && (st.tokens[i + 1].raw == "=" || st.tokens[i + 1].kind == TokenKind::Number))
      return false;
  }
  use_list(st, list);
  return true;
}

}  // namespace

void collect_and_place_lists(ReadingState& st) {
  std::vector<StatedList> lists = collect_stated_lists(st);
  std::erase_if(lists, [&st](const StatedList& list) {
    return (indexable(list) && place_indices(st, list)) || place_numbered(st, list) || names_spaced_planes(st, list);
  });
  std::vector<const eng::InputSpec*> inputs;
  UnfilledInputs walk(st.spec.inputs, UnfilledInputs::Family::List);
  while (const eng::InputSpec* input = walk.next(st.filled)) inputs.push_back(input);

  const size_t rows = lists.size(), columns = inputs.size();
  std::vector<std::vector<std::optional<json::Value>>> values(rows, std::vector<std::optional<json::Value>>(columns));
  // An element that no number holds once in an input's unit keeps its list from that input.
  std::vector<std::string> beyond(rows);
  std::vector<const eng::InputSpec*> beyond_input(rows, nullptr);
  for (size_t r = 0; r < rows; ++r)
    for (size_t c = 0; c < columns; ++c) {
      std::string element;
      values[r][c] = list_value_in_unit(lists[r], *inputs[c], &element);
      if (!values[r][c] && !element.empty() && beyond[r].empty()) beyond[r] = element, beyond_input[r] = inputs[c];
    }
  // "0.001 and 200 MPa, 0.002 and 380 MPa": where a list in a unit fits an input of a
  // dimensioned kind (or an assignment refused one in that unit), a list written bare beside
  // it is not that input's, whatever words stand before it; it would put the other
  // quantity's values there.
  for (size_t c = 0; c < columns; ++c) {
    const eng::MessageOr<eng::Unit> own = eng::parse_unit(inputs[c]->unit);
    if (inputs[c]->unit.empty() || !own.ok() || own->dims == eng::Dimensions::of(0, 0, 0)) continue;
    bool in_unit = std::find(st.refused_list_units.begin(), st.refused_list_units.end(), own->dims) !=
                   st.refused_list_units.end();
    for (size_t r = 0; r < rows; ++r) in_unit = in_unit || (lists[r].unit && values[r][c]);
    if (!in_unit) continue;
    for (size_t r = 0; r < rows; ++r)
      if (!lists[r].unit && !lists[r].unknown_unit) values[r][c].reset();
  }
  std::vector<char> list_placed(rows, 0), list_taken(rows, 0), input_taken(columns, 0);
  auto place = [&](size_t r, size_t c) {
    give(st, *inputs[c], eng::input_json(std::move(*values[r][c])));
    list_placed[r] = list_taken[r] = input_taken[c] = 1;
  };
  auto free_fits = [&](size_t r, auto&& also) {
    std::vector<size_t> out;
    for (size_t c = 0; c < columns; ++c)
      if (!input_taken[c] && values[r][c] && also(c)) out.push_back(c);
    return out;
  };

  // The words around each list, where they point clearly. A list whose name, the word
  // right before it, names only inputs it cannot fill ("times 2, 3 and 5 %") contradicts
  // its unit: it is placed nowhere.
  ScoreTable table(rows, std::vector<float>(columns, 0.0f));
  std::vector<char> pointed(rows, 0);
  std::vector<WordSet> words;
  for (const eng::InputSpec* input : inputs) words.push_back(input_words(*input));
  for (size_t r = 0; r < rows && columns > 0; ++r) {
    const std::vector<ContextWord> context = list_context(st, lists, r);
    const std::vector<ContextWord> name = naming_word(st, lists, r);
    bool named_fitting = false, named_other = false;
    for (size_t c = 0; c < columns; ++c) {
      const bool named = context_score(name, words[c], st.index.idf) > 0.0f;
      (values[r][c] ? named_fitting : named_other) |= named;
      if (values[r][c]) table[r][c] = context_score(context, words[c], st.index.idf);
      pointed[r] = pointed[r] || table[r][c] > 0.0f;
    }
    // A list whose end is not clear holds perhaps not all its values: it fills nothing.
    if (lists[r].cut) {
      std::fill(table[r].begin(), table[r].end(), 0.0f);
      list_placed[r] = 1;
      ++st.reading.unplaced;
      st.doubt("where the list that starts with " + st.tokens[lists[r].at].raw + " ends is not clear");
      continue;
    }
    if (named_other && !named_fitting) {
      std::fill(table[r].begin(), table[r].end(), 0.0f);
      list_placed[r] = 1;  // decided: no input takes it
      ++st.reading.unplaced;
    }
  }
  if (rows > 0 && columns > 0)
    for (const auto& [r, c] : assign_by_margin(table, 1.25f).pairs) place(r, c);

  // Then a unit that fits one input only.
  for (bool changed = true; changed;) {
    changed = false;
    for (size_t r = 0; r < rows; ++r) {
      if (list_placed[r] || !lists[r].unit) continue;
      const std::vector<size_t> fits = free_fits(r, [](size_t) { return true; });
      if (fits.size() != 1) continue;
      place(r, fits[0]);
      changed = true;
    }
  }

  // What neither decides goes in order, but a plane or a direction goes to the one input of
  // its kind still free. One with two inputs of its kind left (a load and a slip direction)
  // is not guessed, and once a list with a unit found no place, the order no longer says
  // which input a later list is.
  bool unclear = false, order_broken = false;
  size_t cursor = 0;
  for (size_t r = 0; r < rows; ++r) {
    if (list_placed[r]) continue;
    if (order_broken) {
      ++st.reading.unplaced;
      continue;
    }
    if (lists[r].kind != IndexKind::None) {
      const std::vector<size_t> same_kind =
          free_fits(r, [&](size_t c) { return input_kind(*inputs[c]) == lists[r].kind; });
      if (same_kind.size() == 1) {
        place(r, same_kind[0]);
        continue;
      }
      if (same_kind.size() > 1) {
        ++st.reading.unplaced;
        unclear = unclear || pointed[r];
        continue;
      }
    }
    // The one input of its kind left takes it above; only the order decides from here.
    unclear = unclear || pointed[r];
    size_t k = cursor;
    bool placed = false;
    while (k < columns) {
      if (input_taken[k]) {
        ++k;
        continue;
      }
      if (values[r][k]) {
        place(r, k);
        cursor = k + 1;
        placed = true;
        break;
      }
      if (inputs[k]->required) break;
      ++k;
    }
    if (!placed) {
      cursor = k;
      ++st.reading.unplaced;
      order_broken = lists[r].unit || lists[r].unknown_unit;
    }
  }
  if (unclear) st.doubt("which list is which is not clear from the words before them");
  for (size_t r = 0; r < rows; ++r)
    if (!list_taken[r] && !beyond[r].empty())
      st.doubt("the value '" + beyond[r] + " " + lists[r].unit->unit_text + "' of a list is beyond the range of a "
               "number once in " + beyond_input[r]->unit + ", magnitudes from 5e-324 to 1.8e308, and its list is not placed");

  // A run of values that no list input took is several values of one quantity, of which
  // the capability takes one (where it takes lists, only when an input of its kind says so).
  bool takes_lists = false;
  for (const eng::InputSpec& input : st.spec.inputs) takes_lists = takes_lists || is_list_type(input.type);
  for (size_t r = 0; r < rows; ++r) {
    if (list_taken[r] || !is_comma_run(st, lists[r])) continue;
    const std::string quantity = single_input_of(st, lists[r], list_context(st, lists, r));
    if (!takes_lists || !quantity.empty()) st.doubt(one_value_doubt(st, lists[r], quantity));
  }
}

}  // namespace zy::ask
