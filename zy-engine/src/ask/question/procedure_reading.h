// Reading a question as one procedure: its stated values placed into the procedure's
// inputs, the asked output, and doubts in words for whatever does not fit.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "ask/question/reading.h"
#include "ask/words/tokens.h"
#include "pack/model_data.h"

namespace zy::ask {

struct SearchIndex;

// Never fails; `tokens` are the whole question's. `data` is the model the spec belongs to.
CandidateReading read_procedure_capability(const eng::ModelData& data, const SearchIndex& index,
                                           const eng::ProcedureSpec& spec, const std::vector<Token>& tokens);

// Each spec read as a question of its own, side by side on the reading threads, in the
// order given. With `joined`, the i-th reading is read with joined[i]'s capabilities as
// one with it (a plan's calls). The specs and tokens must not move until it returns.
std::vector<CandidateReading> read_procedures_apart(const eng::ModelData& data, const SearchIndex& index,
                                                    std::span<const eng::ProcedureSpec* const> specs,
                                                    const std::vector<Token>& tokens,
                                                    const std::vector<std::vector<std::string>>* joined = nullptr);

// Whether the negation written at tokens[at] leaves the question as this procedure reads it:
// a plain negation outside the asked phrase ("tolerate without fracture", "cannot contract")
// whose words name none of the procedure's quantities and state no value.
bool negation_aside(const eng::ProcedureSpec& spec, std::span<const Token> tokens, size_t at);

// The same for a formula of the model.
bool negation_aside(const eng::ModelData& data, const eng::RelationSpec& relation, std::span<const Token> tokens,
                    size_t at);
// Whether the negation written at tokens[at] is part of the name of one of the formula's own
// quantities: "the maximum load without plastic deformation" names the largest load a bar
// carries without yielding, whose description writes the same words after the same negation.
bool negation_named_by_formula(const eng::RelationSpec& relation, std::span<const Token> tokens, size_t at);

}  // namespace zy::ask
