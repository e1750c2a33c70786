// Documented-question matching: whether a typed question is a documented one with other
// values in its slots, and the inputs it then stands for.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ask/search/documented_questions.h"
#include "ask/words/tokens.h"
#include "engine/input_value.h"

namespace zy::ask {

struct FormMatch {
  const DocumentedQuestion* question = nullptr;  // owned by the search index
  std::vector<std::pair<std::string, eng::InputValue>> inputs;  // in the question's input order
};

// Token by token against the pattern: slots take any token of their kind, every other
// position must carry the documented token. Nothing on any mismatch.
std::optional<FormMatch> match_documented_question(const DocumentedQuestion& question, std::span<const Token> tokens);

// A word that must be typed with its case: no stop word, and under three characters or
// with an upper-case letter after its first ("K", "nm", "BCC", "GPa").
bool is_case_sensitive_word(const Token& token);

// `text` without any white-space character.
std::string strip_white_space(std::string_view text);

}  // namespace zy::ask
