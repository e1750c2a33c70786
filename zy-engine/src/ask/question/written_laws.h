// A law a question writes out beside its values ("obeys y = 1 − exp(−k tⁿ) with k = ..."),
// as the model's records write it: its "1" is no stated value, so the question is read once
// more without it.
#pragma once

#include <string>
#include <string_view>

#include "platform/json.h"

namespace zy::ask {

// The question without the recorded laws it writes out, spaces, minus signs and a
// superscript n aside; empty where it writes none.
std::string without_written_laws(std::string_view question, const json::Value& terms);

}  // namespace zy::ask
