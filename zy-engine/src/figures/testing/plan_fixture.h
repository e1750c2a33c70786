// A small package whose capabilities record the values they are solved at, for tests
// of figure planning: `wave` (y = k x^2 with a phase label), `count` (m = 2 n), `flat`
// (a constant) and `slow` (ticks the work budget `steps` times).
#pragma once

#include <vector>

#include "engine/model.h"

namespace zy::fig::testing {

const eng::Model& plan_model();
// The swept values the capabilities were solved at on this thread, in order.
std::vector<double>& solved_values();

}  // namespace zy::fig::testing
