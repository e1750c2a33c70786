// The inputs a named material's built-in data gives a capability, and where a text names
// such materials. Names are indexed once per process; a lookup never scans the data.
#pragma once

#include <span>
#include <string_view>

#include "engine/material_source.h"

namespace ms {

// The model's source of named materials (built on first use, shared by every thread).
const zy::eng::MaterialSource& builtin_materials();

// The inputs of `capability` the data gives for `name` ("copper", "Cu", "α-iron",
// "gamma iron", "NaCl", "sodium chloride", "Mg2+", "PMMA", "nylon 6,6", "Cu Kα",
// "carbon in γ-iron"), at the stated temperatures in kelvin.
zy::eng::MaterialInputs material_inputs(std::string_view capability, std::string_view name,
                                        std::span<const double> temperatures_k = {},
                                        zy::eng::StatedCoordination coordination = {});

}  // namespace ms
