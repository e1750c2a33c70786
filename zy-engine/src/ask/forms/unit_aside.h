// A unit set off by commas inside an asked phrase.
#pragma once

#include <cstddef>
#include <span>

#include "ask/words/tokens.h"

namespace zy::ask::forms {
// "What is the mass, in grams, of a single molecule": a unit set off by commas inside an
// asked phrase says how the answer is written, and the phrase goes on after it. The token
// of the closing comma, or `at` where no such aside opens at `at`.
size_t unit_aside_end(std::span<const Token> tokens, size_t at, size_t end);
}  // namespace zy::ask::forms
