#include "relation/match.h"

#include <gtest/gtest.h>

namespace zy::eng {
namespace {

RelationSymbol sym(std::string name, std::string kind, std::string role, std::string desc = "") {
  RelationSymbol s;
  s.name = std::move(name);
  s.kind = std::move(kind);
  s.role = std::move(role);
  s.desc = std::move(desc);
  return s;
}

TEST(MatchInputNames, SymbolKindRoleLabelAndDescription) {
  const std::vector<RelationSymbol> symbols = {sym("u0", "speed", "initial", "launch speed"),
                                               sym("u", "speed", "final"), sym("t", "time", "plain"),
                                               sym("Ek", "kinetic_energy", "plain", "Énergie Cinétique")};
  ModelData data;
  data.labels["initial speed"] = {"speed", "initial"};
  data.labels["speed"] = {"speed", "plain"};
  data.labels["final velocity"] = {"speed", "final"};
  data.labels["time of flight"] = {"time", "flight"};
  struct Case {
    std::string text;
    std::optional<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"u0", "u0"},
      {"U0", std::nullopt},  // names are compared exactly, and no later step decides
      {"speed/initial", "u0"},
      {"speed/final", "u"},
      {"speed/", std::nullopt},  // no speed with the role "plain"
      {"Speed/initial", std::nullopt},
      {"time/flight", std::nullopt},  // a slash decides by kind and role alone
      {"time", "t"},
      {"Time", "t"},
      {"  time\u00A0", "t"},
      {"kinetic energy", "Ek"},
      {"KINETIC_ENERGY", "Ek"},
      {"speed", std::nullopt},  // two kinds match; the label's plain role matches none
      {"Initial_Speed", "u0"},
      {"final velocity", "u"},
      {"time of flight", "t"},  // no symbol with that role, but the only one of its kind
      {"Launch Speed", "u0"},
      {"énergie cinétique", "Ek"},
      {"launch", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(match_input_names(symbols, data, c.text), c.expected);
  }
  EXPECT_EQ(match_input_names({}, data, "speed"), std::nullopt);
  EXPECT_EQ(match_input_names({}, data, "u0"), std::nullopt);
}

TEST(MatchInputNames, AFoundPhraseEndsTheSearch) {
  // The label names a kind the relation lacks: the description is not tried.
  const std::vector<RelationSymbol> symbols = {sym("h", "length", "plain", "height")};
  ModelData data;
  data.labels["height"] = {"altitude", "plain"};
  EXPECT_EQ(match_input_names(symbols, data, "height"), std::nullopt);
  data.labels.clear();
  EXPECT_EQ(match_input_names(symbols, data, "Height"), "h");
}

}  // namespace
}  // namespace zy::eng
