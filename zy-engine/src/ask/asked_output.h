// Which of a procedure's outputs a question asks for.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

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

// The head words of the output's meaning, as written, without a last word that is the
// output's own symbol: "Bragg angle theta in degrees" (theta_deg) is headed by "angle",
// "lattice parameter a" (a) by "parameter".
std::vector<std::string> output_head_words(const eng::OutputSpec& output);

}  // namespace zy::ask
