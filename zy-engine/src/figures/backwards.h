// The figure of a capability solved backwards (engine/solve_for): the output whose value
// was stated against the input found.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/model.h"
#include "figures/context.h"

namespace zy::fig {

struct BackwardsPlot {
  std::string key;
  NamedInputs inputs;   // every given input but the one found, as they were sent
  std::string unknown;  // the input found
  std::string output;   // the output whose value was stated
  double target = 0;    // the stated value, in SI
  std::vector<double> roots;  // every value of the input that gives it, in SI
  // The units the page writes the input and the output in ("nm"); empty, or one of another
  // kind: the kind's SI unit.
  std::string input_unit;
  std::string output_unit;
};

// The output against the input run around its roots, the stated value as a level line, the
// root marked with its value (every root where there are several); nothing where fewer than
// three points of the curve can be computed.
std::optional<Figure> figure_backwards(const eng::Model& model, const BackwardsPlot& plot);

}  // namespace zy::fig
