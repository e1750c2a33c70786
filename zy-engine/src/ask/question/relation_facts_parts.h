// What a question says, read in parts: the asked run of words, and the symbols and
// listed names its stated values are written with. Shared by the files that read them and
// the one that puts a question's facts together.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ask/question/relation_reading_shared.h"
#include "ask/words/tokens.h"

namespace zy::ask::relations {

// The asked quantity's words as the question writes them; `run_tokens` marks the tokens
// they come from.
std::vector<std::string> asked_run(const RelationTables& tables, const std::vector<Token>& tokens,
                                   std::vector<char>& run_tokens);

// The asked phrase with each ion written in it read as `ion` and put before the quantity it
// is of; empty where it writes no ion.
std::vector<std::string> asked_with_ions_named(const std::vector<Token>& tokens, const std::string& ion);

// A value of a kind a change shares its dimensions with is a change only where its own
// words say so.
bool stated_as_change(const RelationTables& tables, const std::vector<Token>& tokens, const StatedQuantity& sq);

// "T", "lc", "τc", "R_fcc": written as a symbol rather than a word.
bool looks_like_symbol(std::string_view text);

// A lone letter that is also an article, asked as a symbol ("a? ρ = 8.9 g/cm3").
bool letter_asked_straight(const std::vector<Token>& tokens, const std::string& symbol);

// The symbol a value is given to, as written ("El = 140 GPa"); empty for a word.
std::string symbol_given(const std::vector<Token>& tokens, size_t at);

// An ion's radius written by its symbol right before the value ("rNa+ = 0.102 nm").
bool follows_ion_radius(const std::vector<Token>& tokens, size_t at);

// Names listed before as many values ("the glass and the polyester are 2.58 and 1.38
// g/cm^3") give each value the phase its name names.
void listed_phases(const std::vector<Token>& tokens, std::vector<StatedQuantity>& stated);

// Names listed before as many values ("thermal, impurity and deformation resistivities of
// 1.6e-8, 1.1e-8 and 0.2e-8 ohm m") give each value the words of its own name.
void listed_names(const std::vector<Token>& tokens, std::vector<StatedQuantity>& stated);

}  // namespace zy::ask::relations
