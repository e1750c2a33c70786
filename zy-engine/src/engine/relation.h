// The relation path of solve: a key that names an equation system rather than a procedure.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/answer.h"
#include "engine/model.h"
#include "engine/solve.h"

namespace zy::eng {

Answer solve_relation(const Model& model, const RelationSpec& relation, std::span<const GivenInput> inputs,
                      const std::optional<std::string>& target);

}  // namespace zy::eng
