/*
 * Decides whether a typed question has the shape of a documented one and reads its inputs.
 * match_documented_question groups the slots by pattern position, then walks both token lists:
 * slots_accept judges positions that carry slots, same_token the others. Once every position has
 * passed, read_slot turns typed tokens into input values. A value that cannot be read still
 * rejects the whole question, so callers get a full set of inputs or nothing.
 */
#include "ask/search/form_matching.h"

#include <cmath>

#include "ask/words/content_words.h"
#include "ask/numbers/stated_numbers.h"
#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::ask {

namespace {

// A whole-number reading: finite, integral and at most 9e15 in magnitude.
std::optional<eng::InputValue> whole_value(double x) {
  // 9e15 lies just under 2^53, where a double still holds every integer exactly. The test must
  // come before the cast, which is undefined for infinite or out-of-range values.
  if (!std::isfinite(x) || x != std::trunc(x) || std::fabs(x) > 9e15) return std::nullopt;
  return eng::input_int(static_cast<int64_t>(x));
}

// Nesting counted along first items: [] is 1, [[1], 2] is 2.
size_t list_depth(const json::Value& list) {
  // front() below needs at least one item, so an empty list ends the recursion here.
  if (list.size() == 0) return 1;
  const json::Value& first = list.items().front();
  return 1 + (first.is_array() ? list_depth(first) : 0);
}

// Raw spelling decides when the position is a unit mark or either word is case-sensitive. Both
// sides are asked, so a typed "BRAGG" does not pass for a documented "Bragg".
bool same_token(const Token& p, const Token& q, bool unit_mark) {
  if (!unit_mark && !is_case_sensitive_word(p) && !is_case_sensitive_word(q)) {
    if (p.kind == q.kind && p.text == q.text) return true;
  } else if (p.raw == q.raw) {
    return true;
  }
  // Groups get a second chance on spacing alone: "[1,2]" equals "[1, 2]", but "2.0" still differs
  // from "2".
  return p.kind == TokenKind::Group && q.kind == TokenKind::Group &&
         strip_white_space(p.text) == strip_white_space(q.text);
}

// A value that stands with the opposite sign: "+5" and "5" become "-5".
std::string with_negation(const std::string& text) {
  size_t plus = 0;
  while (plus < text.size() && text[plus] == '+') ++plus;
  // A typed "-5" becomes "--5" here; read_slot then drops the pair and leaves "5".
  return "-" + text.substr(plus);
}

// A value computed from a typed number that a double still holds: not infinite, and zero
// only when the number is.
bool holds(double typed, double value) { return std::isfinite(value) && (value != 0.0 || typed == 0.0); }

// Values come from the typed token q; the documented token p only supplies the nesting depth for
// the list kinds.
std::optional<eng::InputValue> read_slot(const Slot& slot, const Token& p, const Token& q) {
  // "1e999", "2.3e-400": a number past the range of a double fills no slot.
  if (q.kind == TokenKind::Number && !number_in_range(q.raw, q.value)) return std::nullopt;
  switch (slot.kind) {
    case SlotKind::Plain:
      if (slot.whole) return whole_value(q.value);
      if (!std::isfinite(q.value)) return std::nullopt;
      return eng::input_float(q.value);
    case SlotKind::Percent:
      // 1e-323 is a nonzero double, but a hundredth of it rounds to zero, so it is refused rather
      // than read as 0.
      if (!holds(q.value, q.value / 100.0)) return std::nullopt;
      return eng::input_float(q.value / 100.0);
    case SlotKind::WithUnit: {
      const std::string text = slot.negated ? with_negation(q.raw) : q.raw;
      // Every "--" goes, negated or not: a negated negative number loses its sign.
      std::string cleaned;
      for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '-' && i + 1 < text.size() && text[i + 1] == '-') {
          ++i;
          continue;
        }
        cleaned += text[i];
      }
      // The unit comes from the slot, as the typed unit is a token of its own: "0.3" becomes "0.3
      // nm".
      if (!slot.unit.empty()) cleaned += " " + slot.unit;
      return eng::input_str(std::move(cleaned));
    }
    case SlotKind::Converted: {
      eng::MessageOr<eng::Unit> unit = eng::parse_unit(slot.unit);
      if (!unit.ok()) return std::nullopt;
      // For 20 °C this gives 20 + 273.15 = 293.15.
      const double si = unit->factor * q.value + unit->offset;
      if (!holds(q.value, si)) return std::nullopt;
      return eng::input_float(si);
    }
    case SlotKind::ListItem: {
      const std::optional<json::Value> list = read_list_value(q.raw);
      if (!list || slot.index >= list->size()) return std::nullopt;
      const json::Value& item = list->items()[slot.index];
      // The item's literal is checked along with its double, which alone could not tell 1e-400
      // from a typed zero.
      if (!item.is_number() || !number_in_range(item.text(), item.as_double())) return std::nullopt;
      const double x = item.as_double();
      if (slot.whole) return whole_value(x);
      return eng::input_float(x);
    }
    case SlotKind::ListArray:
    case SlotKind::ListText: {
      const std::optional<json::Value> typed = read_list_value(q.raw);
      if (p.kind != TokenKind::Group || !typed || !list_in_range(*typed)) return std::nullopt;
      const std::optional<json::Value> documented = read_list_value(p.raw);
      // Lengths may differ but depth may not: [[5]] fits a documented [[1, 2], [3, 4]], while [5]
      // does not.
      if (!documented || list_depth(*documented) != list_depth(*typed)) return std::nullopt;
      if (slot.kind == SlotKind::ListArray) return eng::input_json(*typed);
      // The text kind keeps the typed characters between the brackets, so "(1, 2, 3)" gives "1, 2,
      // 3". Working on decoded characters keeps multi-byte white space whole.
      std::u32string chars = uni::decode_all(q.raw);
      while (!chars.empty() && uni::is_white_space(chars.front())) chars.erase(chars.begin());
      while (!chars.empty() && uni::is_white_space(chars.back())) chars.pop_back();
      // With fewer than two characters, size() - 2 below would wrap around.
      if (chars.size() < 2) return std::nullopt;
      std::string inner = uni::encode_all(std::u32string_view(chars).substr(1, chars.size() - 2));
      if (slot.bracketed) inner = "[" + inner + "]";
      return eng::input_str(std::move(inner));
    }
  }
  return std::nullopt;
}

// The slots standing at position i, and whether the typed token fits them.
bool slots_accept(const std::vector<const Slot*>& slots, const Token& p, const Token& q) {
  if (p.kind != q.kind) return false;
  bool any_item = false;
  for (const Slot* s : slots) any_item = any_item || s->kind == SlotKind::ListItem;
  // For other slot kinds an equal token kind is enough here; read_slot checks the value later.
  if (!any_item) return true;
  const std::optional<json::Value> documented = read_list_value(p.raw);
  const std::optional<json::Value> typed = read_list_value(q.raw);
  // Equal lengths keep index k valid in both lists.
  if (!documented || !typed || documented->size() != typed->size()) return false;
  for (size_t k = 0; k < typed->size(); ++k) {
    const json::Value& item = typed->items()[k];
    if (!item.is_number()) return false;
    bool slotted = false;
    for (const Slot* s : slots) slotted = slotted || (s->kind == SlotKind::ListItem && s->index == k);
    // Items without a slot stay fixed: if [2, 1, 3] has slots at 0 and 2, the middle item must
    // still agree with 1.
    if (!slotted && !values_agree(item, documented->items()[k])) return false;
  }
  return true;
}

}  // namespace

bool is_case_sensitive_word(const Token& token) {
  if (token.kind != TokenKind::Word || is_stop_word(token.text)) return false;
  const std::u32string chars = uni::decode_all(token.raw);
  // Characters are counted, not bytes, so "ΔT" is short although it takes three bytes.
  if (chars.size() < 3) return true;
  // Starting at 1 lets an ordinary capitalised word such as "Bragg" match in any lower-case
  // spelling.
  for (size_t i = 1; i < chars.size(); ++i)
    if (uni::is_uppercase(chars[i])) return true;
  return false;
}

std::string strip_white_space(std::string_view text) {
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t start = pos;
    // decode() moves pos past one character, so start to pos spans its bytes, which are copied
    // unchanged.
    if (!uni::is_white_space(uni::decode(text, pos))) out.append(text.substr(start, pos - start));
  }
  return out;
}

std::optional<FormMatch> match_documented_question(const DocumentedQuestion& question, std::span<const Token> tokens) {
  const std::vector<Token>& pattern = question.pattern;
  // Equal lengths let one index address both lists from here on.
  if (tokens.size() != pattern.size()) return std::nullopt;
  // One position can hold several slots, as when two inputs read different items of one list.
  std::vector<std::vector<const Slot*>> slots_at(pattern.size());
  for (const auto& [name, value] : question.inputs)
    if (const Slot* s = std::get_if<Slot>(&value); s && s->position < pattern.size()) slots_at[s->position].push_back(s);

  for (size_t i = 0; i < pattern.size(); ++i) {
    const Token& p = pattern[i];
    const Token& q = tokens[i];
    if (!slots_at[i].empty()) {
      if (!slots_accept(slots_at[i], p, q)) return std::nullopt;
    } else {
      // Positions past the end of unit_marks count as unmarked.
      const bool unit_mark = i < question.unit_marks.size() && question.unit_marks[i];
      if (!same_token(p, q, unit_mark)) return std::nullopt;
    }
  }

  FormMatch match;
  // The match points at the caller's question, which must outlive it.
  match.question = &question;
  match.inputs.reserve(question.inputs.size());
  for (const auto& [name, value] : question.inputs) {
    std::optional<eng::InputValue> read;
    if (const auto* fixed = std::get_if<json::Value>(&value)) {
      read = eng::input_value_from_json(*fixed);
    } else {
      const Slot& slot = std::get<Slot>(value);
      // The grouping loop skipped a slot placed past the pattern; here it ends the match before it
      // can index out of range.
      if (slot.position >= pattern.size()) return std::nullopt;
      read = read_slot(slot, pattern[slot.position], tokens[slot.position]);
    }
    // A token of the right kind can still fail here, such as 7.5 for a whole-number slot.
    if (!read) return std::nullopt;
    match.inputs.emplace_back(name, std::move(*read));
  }
  return match;
}

}  // namespace zy::ask
