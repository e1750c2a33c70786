// The sentence that tells a user why a relation gave no value, in terms of the quantity
// concerned. It follows "{relation name}: ", so it starts in lower case.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "pack/model_data.h"
#include "relation/outcome.h"

namespace zy::eng {

// Symbol name to the text its value was given as ("3 m/s", "default: ...").
using RelationGivenTexts = std::map<std::string, std::string, std::less<>>;

// Empty for a symbol the relation lacks, and for a sign or several-values failure that
// carries no values.
std::string explain_failure(const RelationOutcome& failure, const std::vector<RelationSymbol>& symbols,
                            const ModelData& data, const RelationGivenTexts& given_texts);

}  // namespace zy::eng
