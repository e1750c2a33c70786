#pragma once

namespace ms {

// The built-in model's identity, as its package and catalog state it.
inline constexpr const char* kModelId = "materials_science";
inline constexpr const char* kModelVersion = "1.0.3";

const char* model_id();

}  // namespace ms
