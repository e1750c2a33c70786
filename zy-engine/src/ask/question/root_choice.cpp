/*
 * Scans a question's tokens for wording that picks one of several roots. range_choice matches a
 * comparison word followed by a value, rebuilds the clause as a pick string and hands back the
 * tokens outside it. word_choice matches "the" plus an ordering word close before a name, and
 * gives only a direction. Neither keeps state between calls, and each comes back empty when the
 * question gives two bounds or both directions.
 */
#include "ask/question/root_choice.h"

#include <algorithm>
#include <string_view>

#include "ask/numbers/stated_numbers.h"
#include "ask/words/vocabulary.h"

namespace zy::ask {

namespace {

constexpr std::string_view kBelow[] = {"below", "under"};
constexpr std::string_view kAbove[] = {"above", "over"};
// These count only with "than" right after them; "lower" and "smaller" are also in kLeast, where
// "the" must stand before.
constexpr std::string_view kLessThan[] = {"less", "smaller", "lower"};
constexpr std::string_view kMoreThan[] = {"more", "greater", "larger", "higher"};
constexpr std::string_view kLeast[] = {"lower", "lowest", "smaller", "smallest", "first", "least", "minimum"};
constexpr std::string_view kGreatest[] = {"higher", "highest", "larger", "largest", "greater", "greatest",
                                          "upper", "last", "maximum"};
constexpr std::string_view kRootWords[] = {"value", "root", "solution", "one", "answer"};

bool one_of(std::span<const std::string_view> words, std::string_view w) {
  return std::find(words.begin(), words.end(), w) != words.end();
}

bool word_at(const std::vector<Token>& t, size_t i) { return i < t.size() && t[i].kind == TokenKind::Word; }

// A number at i with the unit written after it: its text and the token after the unit.
std::optional<std::pair<std::string, size_t>> value_at(const std::vector<Token>& t, size_t i) {
  if (i >= t.size() || t[i].kind != TokenKind::Number) return std::nullopt;
  std::string text = t[i].raw;
  size_t end = i + 1;
  // The unit is optional: with none read, end is the token right after the number, where
  // range_choice looks for "and".
  if (std::optional<UnitReading> unit = unit_after_number(t, i)) {
    text += " " + unit->unit_text;
    end += unit->tokens_used;
  }
  return std::make_pair(text, end);
}

}  // namespace

std::optional<RangeChoice> range_choice(const std::vector<Token>& tokens) {
  std::optional<RangeChoice> found;
  for (size_t i = 0; i < tokens.size(); ++i) {
    if (!word_at(tokens, i)) continue;
    const std::string& w = tokens[i].text;
    std::string lead;
    size_t from = i + 1;
    if (one_of(kBelow, w)) lead = "below ";
    else if (one_of(kAbove, w)) lead = "above ";
    else if (one_of(kLessThan, w) && word_at(tokens, i + 1) && tokens[i + 1].text == "than") lead = "below ", from = i + 2;
    else if (one_of(kMoreThan, w) && word_at(tokens, i + 1) && tokens[i + 1].text == "than") lead = "above ", from = i + 2;
    else if (w == "between") lead = "between ";
    else continue;
    // A failed match leaves i alone, so the scan goes on at the very next token.
    const std::optional<std::pair<std::string, size_t>> first = value_at(tokens, from);
    if (!first) continue;
    std::string pick = lead + first->first;
    size_t end = first->second;
    if (lead == "between ") {
      if (!word_at(tokens, end) || tokens[end].text != "and") continue;
      const std::optional<std::pair<std::string, size_t>> second = value_at(tokens, end + 1);
      if (!second) continue;
      pick += " and " + second->first;
      end = second->second;
    }
    if (found) return std::nullopt;  // two bounds: which is the asked input's is not said
    RangeChoice c;
    c.pick = std::move(pick);
    // Drops the half-open span [i, end): for "less than 90 °" at tokens 0 to 3, end is 4 and all
    // four go.
    for (size_t k = 0; k < tokens.size(); ++k)
      if (k < i || k >= end) c.rest.push_back(tokens[k]);
    found = std::move(c);
    // The loop's ++i then lands on end, so nothing inside the taken clause can count as a second
    // bound.
    i = end - 1;
  }
  return found;
}

std::string word_choice(const std::vector<Token>& tokens, const std::vector<std::string>& asked_words,
                        const std::string& symbol) {
  std::string choice;
  for (size_t i = 1; i < tokens.size(); ++i) {
    if (!word_at(tokens, i) || tokens[i - 1].text != "the") continue;
    const bool least = one_of(kLeast, tokens[i].text), greatest = one_of(kGreatest, tokens[i].text);
    if (!least && !greatest) continue;
    bool names = false;
    // Looks two tokens ahead, so one other word may come between, as in "the lower boiling
    // temperature"; a number or other non-word ends the search.
    for (size_t k = i + 1; k <= i + 2 && k < tokens.size() && !names; ++k) {
      if (tokens[k].kind != TokenKind::Word) break;
      const std::string w = normalize_word(tokens[k].text);
      // The symbol must match the raw spelling, case included, while asked_words must already be
      // in normalize_word's form to match.
      names = one_of(kRootWords, w) || tokens[k].raw == symbol ||
              std::find(asked_words.begin(), asked_words.end(), w) != asked_words.end();
    }
    if (!names) continue;
    const std::string way = least ? "lower" : "upper";
    // Repeating one direction is fine; "the lower root" and "the higher root" together give an
    // empty choice.
    if (!choice.empty() && choice != way) return {};
    choice = way;
  }
  return choice;
}

}  // namespace zy::ask
