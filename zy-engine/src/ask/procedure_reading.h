// Reading a question as one procedure: its stated values placed into the procedure's
// inputs, the asked output, and doubts in words for whatever does not fit.
#pragma once

#include <span>

#include "ask/reading.h"
#include "ask/tokens.h"
#include "pack/model_data.h"

namespace zy::ask {

struct SearchIndex;

// Never fails; `tokens` are the whole question's. `data` is the model the spec belongs to.
CandidateReading read_procedure_capability(const eng::ModelData& data, const SearchIndex& index,
                                           const eng::ProcedureSpec& spec, const std::vector<Token>& tokens);

// Whether the negation written at tokens[at] leaves the question as this procedure reads it:
// a plain negation outside the asked phrase ("tolerate without fracture", "cannot contract")
// whose words name none of the procedure's quantities and state no value.
bool negation_aside(const eng::ProcedureSpec& spec, std::span<const Token> tokens, size_t at);

}  // namespace zy::ask
