// The point a fit is asked at ("the stress at a true strain of 0.3") is read only beside the
// data the fit is made from.
#include "ask/values/values.h"

namespace zy::ask {

// Where a data list the capability needs was not read, a value of the question's prose that
// took the fit's target may as well be one of the points ("at a true strain of 0.25 the
// true stress is 585 MPa"): it is held back, counted as a value not placed, never shown as
// the point the fit is asked at. One assigned by name ("strain_target = 0.3") stays.
void withhold_targets_without_data(ReadingState& st, const std::set<std::string, std::less<>>& filled_before) {
  const bool data_missing = std::any_of(st.spec.inputs.begin(), st.spec.inputs.end(), [&](const eng::InputSpec& in) {
    return in.required && (in.type == "vector" || in.type == "matrix") && !st.filled.contains(in.symbol);
  });
  if (!data_missing) return;
  for (const eng::InputSpec& input : st.spec.inputs) {
    if (input.required || input.symbol.find("target") == std::string::npos) continue;
    if (filled_before.contains(input.symbol) || !st.filled.contains(input.symbol)) continue;
    if (st.withheld.insert(input.symbol).second) ++st.reading.unplaced;
  }
}

}  // namespace zy::ask
