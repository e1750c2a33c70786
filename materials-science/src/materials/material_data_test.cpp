#include "materials/material_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "procedures/common/constants.h"

namespace ms {
namespace {

using zy::json::Value;

// Debian's own interpreter: the packages the data is made from are installed for it.
constexpr const char* kSystemPython = "/usr/bin/python3";

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string run(const std::string& command, int* status) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buffer[4096];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  *status = pclose(p);
  return out;
}

double number(const Value& v, const char* key) {
  const Value* field = v.find(key);
  if (!field) return std::nan("");
  const Value* value = field->is_object() ? field->find("value") : field;
  return value && value->is_number() ? value->as_double() : std::nan("");
}

TEST(MaterialData, EmbeddedTextIsTheRepositoryFile) {
  EXPECT_EQ(material_data_text(), read_file(std::string(QUORLEN_SOURCE_DIR) + "/materials-science/materials/materials.json"));
  EXPECT_EQ(&material_data(), &material_data());
}

TEST(MaterialData, RegeneratesFromThePackagesUnchanged) {
  int status = 0;
  run(std::string(kSystemPython) + " -c 'import ase, pymatgen.core' 2>/dev/null", &status);
  if (status != 0) GTEST_SKIP() << "python3-ase or python3-pymatgen is not installed";
  const std::string source = std::string(QUORLEN_SOURCE_DIR) + "/materials-science/materials/";
  const std::string made = run(std::string(kSystemPython) + " " + source + "generate.py", &status);
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(made == material_data_text()) << "materials.json differs from what generate.py writes now";
}

TEST(MaterialData, AtomicWeightsAgreeWithTheModelsMassTable) {
  for (const Value& e : material_data().find("elements")->items()) {
    const std::string symbol = e.find("symbol")->text();
    const MassEntry* entry = atomic_mass_entry(symbol);
    ASSERT_NE(entry, nullptr) << symbol;
    EXPECT_EQ(number(e, "A"), entry->second.float_value()) << symbol;
  }
}

// Each metal's density from its structure, radius and weight, against the density the
// data gives: catches a lattice parameter of another phase or temperature.
TEST(MaterialData, TheoreticalDensityOfEachElementMatchesItsDensity) {
  constexpr double kAvogadro = 6.02214076e23;
  int checked = 0;
  for (const Value& e : material_data().find("elements")->items()) {
    const std::string symbol = e.find("symbol")->text();
    for (const Value& phase : e.find("phases")->items()) {
      const double r = number(phase, "R") * 1e-8;  // angstrom -> cm
      if (std::isnan(r)) continue;
      const std::string structure = phase.find("structure")->text();
      double atoms = 0, volume = 0;
      if (structure == "FCC") atoms = 4, volume = std::pow(2 * r * std::sqrt(2.0), 3);
      if (structure == "BCC") atoms = 2, volume = std::pow(4 * r / std::sqrt(3.0), 3);
      if (structure == "diamond") atoms = 8, volume = std::pow(8 * r / std::sqrt(3.0), 3);
      if (structure == "HCP") atoms = 6, volume = 3 * std::sqrt(3.0) / 2 * (2 * r) * (2 * r) * number(phase, "c") * 1e-8;
      ASSERT_GT(atoms, 0) << symbol << " " << structure;
      const double density = number(e, "density");
      const double theoretical = atoms * number(e, "A") / (kAvogadro * volume);
      EXPECT_NEAR(theoretical / density, 1.0, 0.02) << symbol << " " << structure << ": " << theoretical << " vs " << density;
      ++checked;
    }
  }
  EXPECT_GE(checked, 35);
}

TEST(MaterialData, EachIonicStructuresRadiusRatioLiesInItsCoordinationRange) {
  const std::map<int, std::pair<double, double>> ranges = {{4, {0.225, 0.414}}, {6, {0.414, 0.732}}, {8, {0.732, 1.0}}};
  auto radius = [](const Value& ion, int cn) {
    for (const Value& row : material_data().find("ions")->items()) {
      if (row.find("symbol")->text() != ion.find("symbol")->text() || row.find("charge")->as_double() != ion.find("charge")->as_double()) continue;
      for (const Value& r : row.find("radii")->items())
        if (r.find("CN")->as_double() == cn) return r.find("r")->as_double();
    }
    return std::nan("");
  };
  for (const Value& c : material_data().find("ceramics")->items()) {
    const std::string formula = c.find("formula")->text();
    const Value& cation = *c.find("cation");
    const int cn = static_cast<int>(cation.find("CN")->as_double());
    const double ratio = radius(cation, cn) / radius(*c.find("anion"), 6);
    EXPECT_DOUBLE_EQ(ratio, number(c, "radius_ratio")) << formula;
    const auto [lo, hi] = ranges.at(cn);
    // A structure the rule does not predict says so; the mark must be true, too.
    const bool inside = lo <= ratio && ratio < hi;
    EXPECT_EQ(inside, c.find("outside_ratio_rule") == nullptr) << formula << ": " << ratio;
  }
}

// Every value checked against a second source is marked disputed exactly when the two
// differ by more than 5 %, and each such value is listed among the disagreements.
TEST(MaterialData, DisagreementsOverFivePercentAreMarkedAndListed) {
  int disputed = 0, compared = 0;
  auto visit = [&](auto&& self, const Value& v) -> void {
    if (v.is_object()) {
      const Value* second = v.find("second");
      const Value* value = v.find("value");
      if (second && value) {
        ++compared;
        const bool far = std::fabs(value->as_double() - second->as_double()) > 0.05 * std::fabs(second->as_double());
        EXPECT_EQ(far, v.find("disputed") != nullptr) << value->text() << " vs " << second->text();
        disputed += far;
      }
      for (const auto& member : v.members())
        if (member.first != "disagreements") self(self, member.second);
    } else if (v.is_array()) {
      for (const Value& item : v.items()) self(self, item);
    }
  };
  visit(visit, material_data());
  EXPECT_GT(compared, 60);
  EXPECT_EQ(static_cast<size_t>(disputed), material_data().find("disagreements")->size());
}

// Every value both installed packages give is compared (densities with ase's cells,
// atomic radii with pymatgen's metallic radii, X-ray lines with both packages' tables);
// the differences over 5 % are exactly these, each listed with the value used and why,
// in the data and in the folder's README.
TEST(MaterialData, ThePackagesDisagreeOverFivePercentOnlyWhereListed) {
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"caesium", "density"}, {"germanium", "R"}, {"potassium", "density"}, {"rubidium", "density"}};
  int compared = 0, far = 0;
  auto visit = [&](auto&& self, const Value& v) -> void {
    if (v.is_object()) {
      if (const Value* checks = v.find("package_checks")) {
        const double value = v.find("value")->as_double();
        bool any = false;
        for (const Value& c : checks->items()) {
          const double other = c.find("value")->as_double();
          any = any || std::fabs(value - other) > 0.05 * std::fabs(other);
          ++compared;
        }
        far += any;
      }
      for (const auto& member : v.members())
        if (member.first != "package_disagreements") self(self, member.second);
    } else if (v.is_array()) {
      for (const Value& item : v.items()) self(self, item);
    }
  };
  visit(visit, material_data());
  EXPECT_GE(compared, 100);
  const std::string readme = read_file(std::string(QUORLEN_SOURCE_DIR) + "/materials-science/materials/README.md");
  std::vector<std::pair<std::string, std::string>> listed;
  for (const Value& d : material_data().find("package_disagreements")->items()) {
    listed.emplace_back(d.find("material")->text(), d.find("quantity")->text());
    EXPECT_FALSE(d.find("used")->text().empty());
    EXPECT_FALSE(d.find("why")->text().empty());
    const std::string row = "| " + listed.back().first + " | " + listed.back().second + " |";
    EXPECT_NE(readme.find(row), std::string::npos) << "the README does not list " << row;
  }
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(static_cast<size_t>(far), expected.size());
}

}  // namespace
}  // namespace ms
