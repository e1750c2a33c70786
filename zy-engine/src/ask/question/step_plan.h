// A question that no one capability or formula answers, forwards or backwards, read as a
// plan of up to three calls: the results of one feed the inputs of the next where both are
// one quantity (the same kind and the same meaning words), the question's stated values
// fill every other input once, and the last call gives the asked quantity.
#pragma once

#include <optional>
#include <vector>

#include "ask/words/tokens.h"
#include "engine/model.h"
#include "platform/json.h"

namespace zy::ask {

struct SearchIndex;

inline constexpr size_t kMostPlanCalls = 3;

// The reply of the one plan that reads the question whole (or of several plans that give
// the same value): `"reading":"steps"`, the outcome, answer and target of its last call,
// and every call in order under "steps". Two plans with different values are AMBIGUOUS,
// naming both. Nothing where no plan reads the question.
std::optional<json::Value> answer_in_steps(const eng::Model& model, const SearchIndex& index,
                                           const std::vector<Token>& tokens);

}  // namespace zy::ask
