// The engine's search and question reader as the desktop calls them, each with the
// built-in model built first.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/json.h"

namespace qd {

// Builds the built-in model; the engine's search and reader read it.
void ensure_builtin_model();

std::string engine_search_capabilities(std::string_view query, std::size_t limit);
zy::json::Value engine_ask_question(std::string_view question);

}  // namespace qd
