// A quantity the data of the one material a question names holds itself ("the shear modulus
// of steel", Table 6.1's 83 GPa), asked with no value stated: a capability that computes it
// from the same material's other values (E/(2(1 + ν)) of its E and ν, 79.6 GPa) answers
// another question than the one asked, and a course answers it from its table.
#pragma once

#include <optional>
#include <span>

#include "ask/placement/material_fill.h"
#include "ask/words/tokens.h"
#include "engine/model.h"
#include "platform/json.h"

namespace zy::ask {

// The refusal that gives the datum and its source, where `reply` solves such a quantity from
// the data alone to a value other than the datum's within the datum's own rounding; none
// where the question states a value the calculation takes, names what to compute from, or
// asks the calculation itself ("the theoretical density", "estimate ... from E and ν").
std::optional<json::Value> held_datum_reply(const eng::ModelData& data, const NamedMaterials& named,
                                            std::span<const Token> tokens, const json::Value& reply);

}  // namespace zy::ask
