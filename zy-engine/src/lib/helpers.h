// Calculations a model provides natively instead of in the runtime's language. A
// procedure body reaches them by a qualified name "model:key".
#pragma once

#include <span>
#include <string_view>

#include "py/value.h"

namespace zy::eng {

py::PyResult call_helper(std::string_view qualified_name, std::span<const py::PyValue> args);
py::PyResult run_hand_written(std::string_view model_id, std::string_view key, std::span<const py::PyValue> args);

// The Debye molar heat capacity: args (theta_D, T) in kelvin; a dict {"Cv", "Cv_over_3R"}.
py::PyResult debye_heat_capacity(std::span<const py::PyValue> args);

// x through format_sig(x, 12) and back; zero for either zero, non-finite x unchanged.
double round_to_12_figures(double x);

}  // namespace zy::eng
