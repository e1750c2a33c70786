#include "ask/placement/material_parts.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace zy::ask {
namespace {

// Zinc and cadmium are oxidized beside copper and nickel, each named by its metal or its ion;
// iron plays no part here.
class FakeCell final : public eng::MaterialSource {
 public:
  std::vector<eng::MaterialMention> mentions(std::string_view text) const override {
    std::vector<eng::MaterialMention> out;
    for (size_t at = 0; at < text.size(); ++at)
      for (const char* name : {"zinc", "copper", "iron", "Zn2+", "Cu2+", "Cd2+", "Ni2+"})
        if (text.substr(at).starts_with(name)) out.push_back({at, at + std::string_view(name).size(), name});
    return out;
  }
  eng::MaterialInputs inputs(std::string_view, std::string_view, std::span<const double>,
                             eng::StatedCoordination) const override {
    return {};
  }
  bool takes_material(std::string_view) const override { return false; }
  std::vector<std::string> parts_played(std::span<const std::string> names) const override {
    std::vector<std::string> parts;
    for (const std::string& n : names) {
      if (n == "iron") return {};
      parts.emplace_back(n == "zinc" || n == "Zn2+" || n == "Cd2+" ? "oxidized" : "reduced");
    }
    return parts;
  }
};

// The part of each number of `text`, by the number as written.
std::map<std::string, std::string> parts_in(const std::string& text) {
  static const FakeCell cell;
  NamedMaterials named;
  named.source = &cell;
  named.mentions = cell.mentions(text);
  const std::vector<Token> tokens = tokenize(text);
  std::map<std::string, std::string> out;
  for (const auto& [at, part] : parts_of_values(named, tokens)) out[tokens[at].raw] = part;
  return out;
}

TEST(MaterialParts, AValueIsOfTheMaterialWrittenBesideItInItsClause) {
  using Parts = std::map<std::string, std::string>;
  struct Row {
    const char* text;
    Parts parts;
  };
  const Row rows[] = {
      // After the value and its unit, through a noun and "of".
      {"A zinc electrode in a 0.01 M Zn2+ solution is coupled with a copper electrode in a 0.5 M solution of Cu2+ ions.",
       {{"0.01", "oxidized"}, {"0.5", "reduced"}}},
      // Before it, across brackets and "=", but not across a clause's end.
      {"Zn | Zn2+ (1.0 M) || Cu2+ (0.05 M) | copper", {{"1.0", "oxidized"}, {"0.05", "reduced"}}},
      {"[Cu2+] = 0.001 M and a Cd2+ concentration of 0.2 M", {{"0.001", "reduced"}, {"0.2", "oxidized"}}},
      // Listed after the materials and ended by "respectively", in order; the temperature
      // before them is said of neither.
      {"Compute the cell potential at 25 C if the Cd2+ and Ni2+ concentrations are 0.5 M and 0.001 M, respectively.",
       {{"0.5", "oxidized"}, {"0.001", "reduced"}}},
      // As many values as materials, or none in order.
      {"The Cd2+ and Ni2+ concentrations are 0.5 M, respectively.", {}},
      // Materials of both parts listed together say of neither which value is its own.
      {"The Zn2+ and Cu2+ concentrations are 0.01 and 0.5 M.", {}},
      {"Cells of copper and zinc electrodes in 0.5 M solutions.", {}},
      // A value of neither clause, and a pair the data does not know.
      {"At 300 K, a zinc and copper cell runs.", {}},
      {"A zinc electrode in 0.1 M Zn2+ and an iron electrode in 0.2 M solution.", {}},
  };
  for (const Row& row : rows) EXPECT_EQ(parts_in(row.text), row.parts) << row.text;
}

}  // namespace
}  // namespace zy::ask
