// The part a named material plays beside another, where the model's data says which one
// plays which (of two metals of a galvanic cell, the one reduced and the one oxidized),
// given to the values the question says of each: "a zinc electrode in a 0.01 M Zn2+
// solution", "Zn²⁺ (1.0 M)", "[Cu2+] = 0.5 M", "a Cd2+ concentration of 0.5 M", "the Cd²⁺
// and Ni²⁺ concentrations are 0.5 M and 10⁻³ M, respectively".
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ask/placement/material_fill.h"
#include "ask/words/tokens.h"

namespace zy::ask {

// Each Number of `tokens` said of one of the pair: its index and the word of the part. A
// value is said of the material written right after it and its unit, else of the one
// written right before it in its clause; values listed after the materials and ended by
// "respectively" go with them in order. Empty where the question names no such pair.
std::vector<std::pair<size_t, std::string>> parts_of_values(const NamedMaterials& named, const std::vector<Token>& tokens);

}  // namespace zy::ask
