#include "ask/numbers/second_values.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "ask/numbers/stated_numbers.h"

namespace zy::ask {

namespace {

// The words that put a value in a condition: "at 500 °C", "under 70 MPa", "after 10 min".
constexpr std::string_view kConditionWords[] = {"at", "under", "after", "for", "in", "with", "over"};
// Words that restate the first value's quantity before the second: "and it is 5.3e-13".
constexpr std::string_view kRestating[] = {"it", "is", "was", "becomes", "became"};

bool is_word(const Token& t, std::string_view w) { return t.kind == TokenKind::Word && t.text == w; }

bool is_condition_word(const Token& t) {
  return t.kind == TokenKind::Word &&
         std::find(std::begin(kConditionWords), std::end(kConditionWords), t.text) != std::end(kConditionWords);
}

bool dimensionless(const eng::Dimensions& d) { return d == eng::Dimensions{}; }

// A number with a unit of some dimensions, and the token after its unit.
struct Measured {
  eng::Dimensions dims;
  size_t end = 0;
};

std::optional<Measured> measured_at(const std::vector<Token>& tokens, size_t at) {
  if (at >= tokens.size() || tokens[at].kind != TokenKind::Number || (at > 0 && tokens[at - 1].raw == "^"))
    return std::nullopt;
  const std::optional<UnitReading> unit = unit_after_value(tokens, at);
  if (!unit || dimensionless(unit->unit.dims)) return std::nullopt;
  return Measured{unit->unit.dims, at + 1 + unit->tokens_used};
}

// A condition right at `at`: a condition word and a value of other dimensions than `dims`.
// The token after it, or nothing.
std::optional<size_t> condition_at(const std::vector<Token>& tokens, size_t at, const eng::Dimensions& dims) {
  if (at + 1 >= tokens.size() || !is_condition_word(tokens[at])) return std::nullopt;
  const std::optional<Measured> value = measured_at(tokens, at + 1);
  if (!value || value->dims == dims) return std::nullopt;
  return value->end;
}

std::vector<std::pair<size_t, size_t>> read_second_values(const std::vector<Token>& tokens) {
  std::vector<std::pair<size_t, size_t>> out;
  // The end of the last value's unit: the "1" of "0.010 1/s" is its unit's, no value.
  size_t unit_end = 0;
  for (size_t first = 0; first < tokens.size(); ++first) {
    if (first < unit_end) continue;
    const std::optional<Measured> one = measured_at(tokens, first);
    if (!one) continue;
    unit_end = one->end;
    size_t at = one->end;
    const std::optional<size_t> condition = condition_at(tokens, at, one->dims);
    if (condition) at = *condition;
    if (at < tokens.size() && tokens[at].raw == ",") ++at;
    if (at >= tokens.size() || !is_word(tokens[at], "and")) continue;
    ++at;
    // The word that put the first value in its place ("after 80 min ... and after 25 min")
    // may put the second there too.
    const bool led = first > 0 && is_condition_word(tokens[first - 1]);
    bool restated = false, same_lead = false;
    while (at < tokens.size() && tokens[at].kind == TokenKind::Word) {
      if (std::find(std::begin(kRestating), std::end(kRestating), tokens[at].text) != std::end(kRestating)) {
        restated = restated || tokens[at].text == "it";
      } else if (led && tokens[at].text == tokens[first - 1].text) {
        same_lead = true;
      } else {
        break;
      }
      ++at;
    }
    const std::optional<Measured> two = measured_at(tokens, at);
    if (!two || !(two->dims == one->dims)) continue;
    // Named only by the first value's words: no condition, no "it" and no lead word of its
    // own make a pair of values of one phrase ("faces at 150 °C and 50 °C").
    if (!condition && !restated && !same_lead) continue;
    // Words after it that name it ("5 mm in diameter", "2 mm thick") make it another quantity.
    // Its own condition may be in words ("at a higher temperature"), but "in" and "with"
    // before a word name a size ("5 mm in diameter").
    const size_t after = two->end;
    const bool ends = after >= tokens.size() || tokens[after].kind == TokenKind::Mark || is_word(tokens[after], "and") ||
                      condition_at(tokens, after, two->dims).has_value() ||
                      (is_condition_word(tokens[after]) && !is_word(tokens[after], "in") && !is_word(tokens[after], "with"));
    if (!ends) continue;
    out.emplace_back(first, at);
  }
  return out;
}

}  // namespace

// Asked of the question's tokens by the placing of every reading.
std::vector<std::pair<size_t, size_t>> second_values(const std::vector<Token>& tokens) {
  thread_local TokenMemo<std::vector<std::pair<size_t, size_t>>> memo;
  return memo.get(tokens, [&] { return read_second_values(tokens); });
}

}  // namespace zy::ask
