// The check every procedure runs after its body: it turns the body's result into the
// capability outcome, measuring how far a recomputation lies from the returned outputs.
#pragma once

#include <functional>
#include <string>

#include "engine/model.h"
#include "lib/capability_row.h"
#include "py/value.h"

namespace ms {

// The comparison step of a check: from the request's inputs (a dict by symbol) and the
// returned output dict, the largest deviation found, or an error that makes the residual NaN.
using Comparison = std::function<zy::py::PyResult(const zy::py::PyValue& input_dict, const zy::py::PyValue& returned)>;

// The outcome of a body's result with the given comparison; a check that compares in its
// own way calls this with its comparison, so rejection, failure, residual and the
// diagnostic lines stay the same for every capability.
zy::eng::CapabilityOutcome finish_check(zy::py::PyResult result, const zy::eng::InputMap& inputs,
                                        const Comparison& compare);

// Reads the row's inputs from the input dict (an optional one with its default), reruns
// the row's body and compares every recomputed output with the returned one.
zy::py::PyResult recompute_and_compare(const CapabilityRow& row, const zy::py::PyValue& input_dict,
                                       const zy::py::PyValue& returned);

// The check of every capability whose body is its own recomputation.
zy::eng::CapabilityOutcome check_by_recomputation(const CapabilityRow& row, zy::py::PyResult result,
                                                  const zy::eng::InputMap& inputs);

// The dict of every entry of the input map, each value as a procedure receives it.
zy::py::PyValue input_dict_of(const zy::eng::InputMap& inputs);

// The largest deviation between the returned outputs and the recomputed ones (a dict, or
// anything with items()): inf for an output the returned dict lacks.
zy::py::PyResult compare_outputs(const zy::py::PyValue& returned, const zy::py::PyValue& recomputed);

// Plain decimal with the fewest digits that read back, no exponent; "NaN" and "inf".
std::string residual_text(double residual);

}  // namespace ms
