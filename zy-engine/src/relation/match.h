// Which symbol of a relation a user's name for a quantity means: the symbol itself, a
// kind with or without a role, a phrase of the package's labels, or a description.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pack/model_data.h"

namespace zy::eng {

// The matched symbol's name; nothing when the text is foreign or could mean several.
std::optional<std::string> match_input_names(const std::vector<RelationSymbol>& symbols, const ModelData& data,
                                             std::string_view text);

}  // namespace zy::eng
