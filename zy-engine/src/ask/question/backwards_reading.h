// A question that states a value of a capability's result and asks one of its inputs ("at
// what grain size does the yield strength reach 180 MPa?"), read by the same placement as
// any question with that result taken as one more stated input and that input as the asked
// result, and answered by solving the capability backwards.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "ask/words/tokens.h"
#include "engine/model.h"
#include "platform/json.h"

namespace zy::ask {

struct SearchIndex;

// The reply of the one backwards reading of `procedures` that places every stated value and
// asks an input; nothing where none does, or where more than one capability or asked input
// would (the question is then left to the forward readings' reply).
std::optional<json::Value> answer_backwards(const eng::Model& model, const SearchIndex& index,
                                            const std::vector<Token>& tokens,
                                            std::span<const eng::ProcedureSpec* const> procedures);

}  // namespace zy::ask
