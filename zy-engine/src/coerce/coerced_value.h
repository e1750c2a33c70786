// The value of one request input after coercion, as a procedure's capability function
// receives it. Numbers with units arrive here already in SI units.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zy::eng {

// One edge of an edge-list input: node names trimmed and non-empty.
struct Edge {
  std::string u;
  std::string v;
  std::optional<double> weight;
  bool operator==(const Edge&) const = default;
};

namespace coerced {
struct Float {
  double value = 0.0;
};
struct Int {
  int64_t value = 0;
};
struct Text {
  std::string value;
};
struct Bool {
  bool value = false;
};
struct Vector {
  std::vector<double> values;
};
struct Matrix {
  std::vector<std::vector<double>> rows;
};
struct Edges {
  std::vector<Edge> edges;  // either every edge has a weight or none has
};
}  // namespace coerced

// Alternatives in tag order: Float, Int, Text, Bool, Vector, Matrix, Edges.
using CoercedValue = std::variant<coerced::Float, coerced::Int, coerced::Text, coerced::Bool, coerced::Vector,
                                  coerced::Matrix, coerced::Edges>;

}  // namespace zy::eng
