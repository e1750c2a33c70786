// "Compute the lattice parameter and the atomic radius": a question that asks a second
// quantity after "and" is answered only by a reading that gives it too; one that gives the
// first alone answers half the question, with the value of the wrong quantity as its answer.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ask/question/reading.h"
#include "ask/words/tokens.h"
#include "engine/model.h"

namespace zy::ask {

// The model's label of the quantity the asking clause names after "and" (the longest whose
// words follow it, after an article or "then"), where no value stands between the asking
// word and the "and"; empty where it names none.
std::string also_asked_label(const eng::ModelData& data, std::span<const Token> tokens);

// Doubts every reading that gives no quantity of that label: no output (no symbol of a
// formula) of the label's kind whose name holds the label's words.
void doubt_half_answers(const eng::ModelData& data, std::span<const Token> tokens, std::vector<CandidateReading>& readings);

}  // namespace zy::ask
