// Small model data for tests of the search. Each test keeps its ModelData alive for its
// whole length: the index cache knows a model by its address.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "pack/model_data.h"

namespace zy::ask::testing {

inline eng::InputSpec input(std::string symbol, std::string kind, std::string type = "number", bool required = true,
                            std::string meaning = "") {
  eng::InputSpec in;
  in.symbol = std::move(symbol);
  in.kind = std::move(kind);
  in.type = std::move(type);
  in.required = required;
  in.meaning = std::move(meaning);
  return in;
}

// The input with the textbook words given for it.
inline eng::InputSpec with_words(eng::InputSpec in, std::vector<std::string> words) {
  in.words = std::move(words);
  return in;
}

inline eng::ProcedureSpec procedure(std::string key, std::string name, std::string topic = "", std::string method = "") {
  eng::ProcedureSpec p;
  p.key = std::move(key);
  p.name = std::move(name);
  p.topic = std::move(topic);
  p.method = std::move(method);
  return p;
}

inline eng::ModelData model_of(std::vector<eng::ProcedureSpec> procedures) {
  eng::ModelData data;
  data.model = "fixture";
  data.version = "1.0.0";
  data.procedures = std::move(procedures);
  return data;
}

// Three capabilities: the first two differ only by key, so a bonus that only a key earns
// shows as an exact difference of their scores.
inline eng::ModelData plane_model() {
  std::vector<eng::ProcedureSpec> ps = {
      procedure("angle_between_planes", "Plane angle", "crystal_geometry", "plane geometry"),
      procedure("youngs_modulus_from_data", "Plane angle", "crystal_geometry", "plane geometry"),
      procedure("zeta", "Zeta stress", "", "angle of stress"),
  };
  ps[0].templates = {"The angle is {angle_deg} degrees."};
  ps[0].questions = {"What is the angle between (1, 1, 1) and (1, 1, -1)?"};
  ps[2].questions = {"Which theory applies?"};
  return model_of(std::move(ps));
}

}  // namespace zy::ask::testing
