// What solving a relation for one symbol came to: the value with its error bound, or
// the reason there is none, in terms the failure sentences can name.
#pragma once

#include <string>
#include <variant>
#include <vector>

namespace zy::eng {

namespace rel {

struct Solved {
  double value = 0.0;
  double error = 0.0;  // absolute bound
};
// A given value breaks its own symbol's sign rule or range; `name` is that symbol.
struct GivenOutsideSign {
  double value = 0.0;
  std::string name;
};
// Every candidate broke the target's sign rule or range; the breakers in the order found.
struct WrongSign {
  std::string name;
  std::vector<double> values;
};
struct NoRealValue {
  std::string name;
};
struct SeveralValues {
  std::string name;
  std::vector<double> values;
};
// Magnitude beyond doubles: negative decades too small, otherwise too large.
struct BeyondRange {
  double decades = 0.0;
  std::string name;
};
// No digit of the value survives in double precision.
struct Unreliable {
  std::string name;
};
// A normal value that an underflowing step of the evaluation turned into 0 or a subnormal.
struct StepBeyondRange {
  std::string name;
};
// Beyond doubles, and with a sign the target may not have.
struct ImpossibleBeyondRange {
  double sign = 1.0;
  double decades = 0.0;
  std::string name;
};

}  // namespace rel

using RelationOutcome = std::variant<rel::Solved, rel::GivenOutsideSign, rel::WrongSign, rel::NoRealValue,
                                     rel::SeveralValues, rel::BeyondRange, rel::Unreliable,
                                     rel::ImpossibleBeyondRange, rel::StepBeyondRange>;

}  // namespace zy::eng
