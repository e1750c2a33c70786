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

}  // namespace zy::ask
