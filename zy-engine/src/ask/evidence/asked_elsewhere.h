#pragma once
// The doubt a reading carries when the asked phrase is, word for word, a result of another
// capability ("the mean yield strength" of a list of yield strengths): written in one place so
// that the reader can tell, among the readings, the one whose result was asked.
#include <string>
#include <string_view>
#include <vector>

namespace zy::ask {

inline std::string asked_elsewhere_doubt(const std::string& asked, const std::string& capability) {
  return "the asked '" + asked + "' is a result of " + capability + ", not of this capability";
}

// Whether `doubts` say the asked phrase is a result of `capability`.
inline bool asked_result_of(const std::vector<std::string>& doubts, const std::string& capability) {
  const std::string tail = " is a result of " + capability + ", not of this capability";
  for (const std::string& d : doubts)
    if (d.starts_with("the asked '") && d.ends_with(tail)) return true;
  return false;
}

}  // namespace zy::ask
