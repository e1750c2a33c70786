// A small package whose capabilities record the values they are solved at, for tests
// of figure planning: `wave` (y = k x^2 with a phase label), `count` (m = 2 n), `flat`
// (a constant) and `slow` (ticks the work budget `steps` times), and
// `gate` (true values of an assignment), `logic` (a formula of constants) and `cross`
// (dominant letters of two genotypes).
#pragma once

#include <string>
#include <vector>

#include "engine/model.h"

namespace zy::fig::testing {

const eng::Model& plan_model();
// The swept values the capabilities were solved at on this thread, in order.
std::vector<double>& solved_values();
// The texts the text-taking capabilities (`gate`, `logic`, `cross`) were solved with.
std::vector<std::string>& solved_texts();

}  // namespace zy::fig::testing
