// The words that name an input or a result of a capability: those of its meaning and
// those of the phrases textbooks use for it. Every word set the readers build from a
// meaning (placement, the asked result, the reading checks) takes them from here.
#pragma once

#include <string>
#include <vector>

#include "pack/model_data.h"

namespace zy::ask {

// content_words of the meaning, then of each phrase in order; duplicates kept.
std::vector<std::string> meaning_words(const eng::InputSpec& input);
std::vector<std::string> meaning_words(const eng::OutputSpec& output);

}  // namespace zy::ask
