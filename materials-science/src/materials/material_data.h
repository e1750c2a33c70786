// The built-in data of named materials (elements and their phases, ions, ceramics,
// polymers, semiconductors, X-ray lines, diffusion couples), written by
// materials/generate.py from the field's packages and cited handbook tables.
#pragma once

#include <string_view>

#include "platform/json.h"

namespace ms {

// The whole document, parsed on first use and shared by every thread afterwards; numbers
// keep their text, so a value reaches a calculation exactly as its source wrote it.
const zy::json::Value& material_data();

// The embedded text of the document (the bytes of materials/materials.json).
std::string_view material_data_text();

}  // namespace ms
