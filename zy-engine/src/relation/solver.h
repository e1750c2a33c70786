// Solving a relation for one symbol from closed-form expressions the package carries,
// each value polished and checked against the whole relation before it is believed.
#pragma once

#include <optional>
#include <string_view>

#include "expr/evaluate.h"
#include "pack/model_data.h"
#include "relation/outcome.h"

namespace zy::eng {

struct RelativeResidual {
  double residual = 0.0;
  double bound = 0.0;  // relative error bound of the residual
};

// How far a full set of values is from satisfying the relation, relative to the size of
// its terms; nothing when the relation cannot be evaluated there.
std::optional<RelativeResidual> relation_residual(const RelationSpec& relation, const NamedValues& values);

// Small enough to be rounding, or below 1e-9 outright; NaN never passes.
bool residual_passes(const RelativeResidual& r);

// `given` holds every given and defaulted symbol in SI units, never the target.
RelationOutcome check_relation_result(const RelationSpec& relation, std::string_view target,
                                      const NamedValues& given);

}  // namespace zy::eng
