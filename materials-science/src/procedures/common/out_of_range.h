// The refusals of a result that a float's range could not hold. A value stated at the edge
// of that range (1e-320, 1.7e308, an element of a list) can carry a step of a calculation
// past it; the user typed the value, so the answer is a refusal in words, never a defect
// and never a result without a value.
#pragma once

#include <optional>
#include <string>

#include "engine/model.h"
#include "py/value.h"

namespace ms {

// A step of the body that left a float's range raises the processor's underflow or overflow
// flag, which stays raised (per thread) until cleared: the dispatch clears both before it
// runs a body, and the check reads them as it begins, before it computes anything itself.
void clear_range_flags();
bool range_flags_raised();

// The refusal of a result whose output (or an element of it) is an infinite float or NaN,
// naming the first such output; or, when a step of the body left a float's range, a float
// output of 0 or below the smallest normal float (about 2.2e-308), which stands for a value
// the float could not hold, where everything computed exactly gives no such flag; nothing
// otherwise.
std::optional<std::string> out_of_range_refusal(const zy::py::PyValue& returned, bool range_left);

// The refusal of a body's error that says a float passed its range: an OverflowError, or,
// when some stated value lies near an end of that range, a ZeroDivisionError (a divisor
// that underflowed to zero) or math's domain error (the logarithm of one); nothing for any
// other error, nor for those two with everyday inputs, where they are a defect to report.
std::optional<std::string> out_of_range_refusal(const zy::py::PyError& error, const zy::eng::InputMap& inputs);

}  // namespace ms
