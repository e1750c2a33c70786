#pragma once

// The words of a question that choose among the several roots of a capability solved
// backwards: a bound or a range of the asked input ("if it is greater than 90°", "between
// 300 and 600 K"), or the lower or upper one named by the asked quantity ("the lower
// temperature", "the smaller angle"). Written as engine/solve_for reads a pick.
#include <optional>
#include <string>
#include <vector>

#include "ask/words/tokens.h"

namespace zy::ask {

struct RangeChoice {
  std::string pick;        // "below 90 °", "between 300 and 600 K"
  std::vector<Token> rest;  // the question without the clause's words and values
};

// The one bound or range written as "below/under/above/over X", "less/more/greater/smaller/
// larger/lower/higher than X" or "between X and Y", each value with its unit or none; nothing
// where there is none or more than one.
std::optional<RangeChoice> range_choice(const std::vector<Token>& tokens);

// "lower" or "upper" where the question writes "the lower", "the smallest", "the first",
// "the larger" ... right before a word that names the asked input (one of `asked_words`,
// its symbol) or a root itself ("value", "root", "solution", "one"); empty where it writes
// none, or both ways.
std::string word_choice(const std::vector<Token>& tokens, const std::vector<std::string>& asked_words,
                        const std::string& symbol);

}  // namespace zy::ask
