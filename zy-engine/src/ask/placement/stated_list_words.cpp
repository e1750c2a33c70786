// The words around a list stated in a question: those that describe it, the one that names
// it, and the input a run of single values is of.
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

}  // namespace

namespace stated_lists {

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

}  // namespace stated_lists

}  // namespace zy::ask
