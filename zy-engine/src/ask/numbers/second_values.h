// A value a question states as the quantity just stated before it, again, in another
// condition: "4.8e-14 m²/s at 500 °C and 5.3e-13 m²/s (at 600 °C)", "1.5e-6 s^-1 under
// 70 MPa and 8.0e-5 s^-1", "after 80 min at 400 °C and after 25 min". Such a value is the
// same quantity at a second state, never another input of its kind that happens to share
// its unit (the pre-exponential factor beside a diffusion coefficient).
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "ask/words/tokens.h"

namespace zy::ask {

// (the first value's number token, the second value's number token), in the order written.
std::vector<std::pair<size_t, size_t>> second_values(const std::vector<Token>& tokens);

}  // namespace zy::ask
