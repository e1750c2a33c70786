// Which of a procedure's outputs a question asks for.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "ask/tokens.h"
#include "pack/model_data.h"

namespace zy::ask {

// The asked output's symbol, or nothing when the question does not single one out
// (a tie for the best output never picks one).
std::optional<std::string> find_asked_output(const eng::ProcedureSpec& procedure, std::span<const Token> tokens);

// True when the two outputs are one quantity, the second in a display unit or the first
// (d and d_nm, E and E_GPa): asked equally, the first of them is the answer.
bool one_quantity_twins(const eng::OutputSpec& a, const eng::OutputSpec& b);

// The normalised last head word of the noun phrase that opens `text`, or nothing.
std::optional<std::string> head_noun(std::string_view text);

}  // namespace zy::ask
