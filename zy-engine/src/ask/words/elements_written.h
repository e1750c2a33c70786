// The chemical elements a question writes, by symbol or by name, as the readers of
// compositions need them: the element a percent is of, and the elements an alloy is of.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "ask/words/tokens.h"

namespace zy::ask {

// The element a word writes, by its symbol ("Cu") or its name ("copper"); nothing for any
// other word, nor for the symbols that are also English words a sentence may begin with.
std::string element_written(const Token& t);

// The elements a question names, each once, in the order first written: "a copper–nickel
// alloy", "a Cu-Zn brass", "an aluminium alloy containing 5 wt% Mg".
std::vector<std::string> elements_named(std::span<const Token> tokens);

}  // namespace zy::ask
