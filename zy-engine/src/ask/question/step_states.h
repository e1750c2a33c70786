// A formula of one quantity at two states ("D1 at T1, D2 at T2") asked at a third: "D is
// 4.8e-14 m²/s at 500 °C and 5.3e-13 m²/s at 600 °C; what is it at 550 °C?". The two
// states stated whole give the quantity that links them (the activation energy), and the
// same formula, from the first state and that link, gives the third: one formula called
// twice, which the plans of step_plan.h never make.
#pragma once

#include <optional>
#include <vector>

#include "ask/words/tokens.h"
#include "engine/model.h"
#include "platform/json.h"

namespace zy::ask {

struct SearchIndex;

// The reply in steps (as answer_in_steps gives it) where exactly one such formula reads the
// question so: three clauses of paired values, two holding a value of each pair and one
// holding a value of one pair alone, the asked quantity the other pair's; the two whole
// states read as the formula alone reads them, solved for the link. Nothing otherwise.
std::optional<json::Value> answer_at_a_third_state(const eng::Model& model, const SearchIndex& index,
                                                   const std::vector<Token>& tokens);

}  // namespace zy::ask
