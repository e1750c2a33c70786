// A capability run backwards: every input given but one, and a value stated for one of
// its outputs; the input that gives that value is found by scanning the input's whole
// domain and refining each crossing to the last double, and each root is run forward
// again through solve before it is shown.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/answer.h"
#include "engine/model.h"
#include "engine/solve.h"

namespace zy::eng {

struct SolveForRequest {
  std::string key;
  std::vector<GivenInput> inputs;  // every input the capability needs but `unknown`
  std::string unknown;             // the input to find: a number, a whole number or a choice
  std::string output;              // the output whose value is stated
  InputValue target = input_float(0.0);  // "180 MPa", or a bare number in the output's SI unit
  // Which root where several give the target: "first", "lower", "upper", "below 90°",
  // "between 1 and 5 um", "above 300 K". Empty: all of them, and more than one is AMBIGUOUS.
  std::string pick;
  // How the messages write the value found: in this unit of the input's kind (the unit the
  // question wrote a value of that kind in, "nm"), to this many significant digits. Empty:
  // the kind's SI unit. The answer's value stays in SI with every digit.
  std::string root_unit;
  int root_digits = 12;
};

struct FoundRoot {
  double value = 0.0;  // in the input's SI unit (the input's own unit for a pure number)
  std::string text;    // as the answer writes it: "21.3e-6", "3", "FCC"
};

struct SolvedFor {
  // SOLVED: the capability run forward at the one root, the root its value; AMBIGUOUS with
  // every root named; INVALID_INPUT or OUT_OF_SCOPE with the reachable range in words.
  Answer answer;
  std::vector<FoundRoot> roots;  // every root in the domain, ascending (choices in their order)
  // The least and greatest value of the output seen over the input's domain (SI).
  std::optional<double> reach_low;
  std::optional<double> reach_high;
  size_t runs = 0;  // how many times the procedure ran
};

SolvedFor solve_for(const Model& model, const SolveForRequest& request);

}  // namespace zy::eng
