// The capabilities the built-in model computes, one row each, sorted by key.
#pragma once

#include <span>
#include <string_view>

#include "lib/capability_row.h"

namespace ms {

std::span<const CapabilityRow> capability_table();

// The row whose key equals `key` byte for byte (no trimming, no case folding), or null.
const CapabilityRow* find_capability(std::span<const CapabilityRow> table, std::string_view key);

// Fetches the row's inputs, fills the defaults, runs the body once and the check once.
// A missing required input fails without calling the body.
zy::eng::CapabilityOutcome dispatch_capability(const CapabilityRow& row, const zy::eng::InputMap& inputs);

}  // namespace ms
