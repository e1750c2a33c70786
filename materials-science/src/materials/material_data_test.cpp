#include "materials/material_data.h"

#include <gtest/gtest.h>

#include <cctype>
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

// The rows of named materials beyond the elements, and the elements, whose room-temperature
// properties share their fields' names and units.
std::vector<const Value*> property_rows() {
  std::vector<const Value*> rows;
  for (const char* table : {"elements", "alloys", "ceramics", "other_ceramics", "polymers"})
    for (const Value& row : material_data().find(table)->items()) {
      rows.push_back(&row);
      if (const Value* conditions = row.find("conditions"))
        for (const Value& c : conditions->items()) rows.push_back(&c);
    }
  return rows;
}

std::string row_name(const Value& row) {
  for (const char* key : {"name", "formula", "condition"})
    if (const Value* v = row.find(key)) return v->text();
  return "?";
}

bool disputed(const Value& row, const char* key) {
  const Value* field = row.find(key);
  return field && field->is_object() && field->find("disputed");
}

// A shear modulus is an isotropic solid's E/(2(1 + ν)) within 5 %, unless one of the three
// is marked disputed: catches a G entered for another material or in MPa.
TEST(MaterialData, ShearModuliAgreeWithTheIsotropicRelationUnlessDisputed) {
  int checked = 0;
  for (const Value* row : property_rows()) {
    const double g = number(*row, "G"), e = number(*row, "E"), nu = number(*row, "nu");
    if (std::isnan(g) || std::isnan(e) || std::isnan(nu)) continue;
    if (disputed(*row, "G") || disputed(*row, "E") || disputed(*row, "nu")) continue;
    EXPECT_NEAR(g / (e / (2 * (1 + nu))), 1.0, 0.05) << row_name(*row);
    ++checked;
  }
  EXPECT_GE(checked, 30);
}

// A course computes with its own tables: where a course table and the general element data
// both give one of an element's constants, the course's is the value filled and the other
// its second. The conductivity of a metal is one of them, held as its inverse, so that a
// wire's resistance and the metal's conductivity come from one table (copper 6.0e7
// (ohm m)^-1, not 1/1.72e-8).
TEST(MaterialData, AnElementsCourseTableValueComesBeforeTheElementData) {
  int course = 0;
  for (const Value& element : material_data().find("elements")->items())
    for (const char* key : {"E", "G", "nu", "alpha", "k", "rho_e"}) {
      const Value* entry = element.find(key);
      const Value* second = entry ? entry->find("second_source") : nullptr;
      if (!second) continue;
      const std::string source = entry->find("source")->text();
      // A value checked against something other than a course table (a shear modulus
      // against E/(2(1 + nu))) has no course value to come first.
      if (source.rfind("Callister", 0) != 0 && second->text().rfind("Callister", 0) != 0) continue;
      EXPECT_EQ(source.rfind("Callister", 0), 0u) << element.find("name")->text() << " " << key << ": " << source;
      EXPECT_EQ(second->text().rfind("pymatgen", 0), 0u) << element.find("name")->text() << " " << key;
      course += source.rfind("Callister", 0) == 0;
    }
  EXPECT_GE(course, 40);
  const Value* copper = nullptr;
  for (const Value& element : material_data().find("elements")->items())
    if (element.find("symbol")->text() == "Cu") copper = &element;
  ASSERT_NE(copper, nullptr);
  EXPECT_DOUBLE_EQ(1 / number(*copper, "rho_e"), 6.0e7);
}

// Every property lies in its unit's plausible range, and a condition's tensile strength is
// above its yield strength: catches a value entered in another unit (an expansion
// coefficient without its 1e-6, a strength in GPa, a specific heat in J/(g K)).
TEST(MaterialData, PropertiesLieInTheirUnitsRanges) {
  const std::map<std::string, std::pair<double, double>> ranges = {
      {"density", {0.5, 23.0}}, {"E", {0.1, 1200.0}}, {"G", {1.0, 500.0}},      {"nu", {0.0, 0.5}},
      {"alpha", {1e-7, 5e-4}},  {"k", {0.05, 450.0}}, {"cp", {100.0, 2500.0}}, {"rho_e", {1e-8, 1e-5}},
      {"sy", {20.0, 2000.0}},   {"ts", {50.0, 2500.0}}, {"el", {1.0, 80.0}},     {"kic", {0.1, 250.0}},
      {"carbon", {0.008, 2.14}}};
  const std::map<std::string, std::string> units = {
      {"density", "g/cm^3"}, {"E", "GPa"},     {"G", "GPa"},      {"nu", "1"},   {"alpha", "1/K"}, {"k", "W/(m*K)"},
      {"cp", "J/(kg*K)"},    {"rho_e", "ohm*m"}, {"sy", "MPa"}, {"ts", "MPa"}, {"el", "%"}, {"kic", "MPa*m^0.5"},
      {"carbon", "wt%"}};
  int checked = 0;
  for (const Value* row : property_rows()) {
    for (const auto& [key, range] : ranges) {
      const Value* field = row->find(key);
      if (!field) continue;
      const double v = number(*row, key.c_str());
      EXPECT_EQ(field->find("unit")->text(), units.at(key)) << row_name(*row) << " " << key;
      EXPECT_FALSE(field->find("source")->text().empty()) << row_name(*row) << " " << key;
      // Elements' resistivities and moduli reach past the alloys' (caesium's G, bismuth's ρ).
      if (row->find("symbol") && (key == "rho_e" || key == "G" || key == "E" || key == "k")) continue;
      EXPECT_GE(v, range.first) << row_name(*row) << " " << key;
      EXPECT_LE(v, range.second) << row_name(*row) << " " << key;
      ++checked;
    }
    if (row->find("sy") && row->find("ts")) {
      EXPECT_LT(number(*row, "sy"), number(*row, "ts")) << row_name(*row);
    }
  }
  EXPECT_GE(checked, 200);
}

// The standard potentials are the emf series: listed from the most noble down, hydrogen's
// zero, the metals above it noble, each half-reaction naming its metal and electrons.
TEST(MaterialData, ElectrodePotentialsFollowTheEmfSeries) {
  double previous = INFINITY;
  std::vector<std::string> symbols;
  for (const Value& row : material_data().find("electrode_potentials")->items()) {
    const std::string symbol = row.find("symbol")->text();
    const double e0 = number(row, "E0");
    EXPECT_LT(e0, previous) << symbol;
    previous = e0;
    symbols.push_back(symbol);
    const std::string reaction = row.find("half_reaction")->text();
    EXPECT_NE(reaction.find(symbol), std::string::npos) << reaction;
    const int n = static_cast<int>(row.find("n")->as_double());
    EXPECT_NE(reaction.find(n == 1 ? "+ e" : "+ " + std::to_string(n) + "e"), std::string::npos) << reaction;
    EXPECT_EQ(row.find("E0")->find("unit")->text(), "V");
    if (symbol == "H") {
      EXPECT_EQ(e0, 0.0);
    }
  }
  const std::vector<std::string> series = {"Au", "Pt", "Hg", "Ag", "Cu", "H",  "Pb", "Sn", "Ni",
                                           "Co", "Cd", "Fe", "Cr", "Zn", "Al", "Mg", "Na", "K"};
  EXPECT_EQ(symbols, series);
}

// The course's electronegativities are Pauling's to one decimal as its figure prints them
// (the values its worked problems use), each beside pymatgen's Allred revision within
// 0.25, but for the heavy metals the revision moved (a larger gap elsewhere is a typing
// error). pymatgen's own value never stands in for the course's.
TEST(MaterialData, ElectronegativitiesAreTheCoursesFigure) {
  const std::map<std::string, double> worked = {{"Ti", 1.5}, {"O", 3.5},  {"Mg", 1.2}, {"Zn", 1.6}, {"Te", 2.1}, {"Cs", 0.7},
                                                {"Cl", 3.0}, {"In", 1.7}, {"Sb", 1.9}, {"Si", 1.8}, {"C", 2.5},  {"Al", 1.5},
                                                {"Na", 0.9}, {"F", 4.0},  {"H", 2.1},  {"K", 0.8},  {"Fe", 1.8}, {"Cu", 1.9}};
  std::map<std::string, double> held;
  for (const Value& row : material_data().find("electronegativities")->items()) {
    const std::string symbol = row.find("symbol")->text();
    const double x = number(row, "X");
    held[symbol] = x;
    EXPECT_EQ(x * 10, std::round(x * 10)) << symbol << ": one decimal";
    EXPECT_NE(row.find("X")->find("source")->text().find("Figure 2.9"), std::string::npos) << symbol;
    const double other = row.find("X")->find("revised")->find("value")->as_double();
    const bool revised = symbol == "Mo" || symbol == "W" || symbol == "Pb";
    EXPECT_EQ(std::fabs(x - other) > 0.25, revised) << symbol << ": " << x << " against " << other;
  }
  for (const auto& [symbol, x] : worked) EXPECT_EQ(held[symbol], x) << symbol;
}

// A name the reader indexes names one material: an alloy's, a ceramic's or a polymer's
// names never repeat another row's. (A semiconductor's element shares its names with the
// element's row on purpose: the capability decides which data it reads.)
TEST(MaterialData, EachNameNamesOneMaterial) {
  std::map<std::string, std::string> owner;
  const auto add = [&](const Value& row, const std::string& who) {
    for (const Value& n : row.find("names")->items()) {
      std::string folded = n.text();
      for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      const auto [it, fresh] = owner.emplace(folded, who);
      EXPECT_TRUE(fresh || it->second == who) << n.text() << ": " << it->second << " and " << who;
    }
  };
  for (const char* table : {"elements", "ceramics", "other_ceramics", "polymers", "alloys"})
    for (const Value& row : material_data().find(table)->items()) {
      const std::string who = std::string(table) + "/" + row_name(row);
      add(row, who);
      if (const Value* conditions = row.find("conditions"))
        for (const Value& c : conditions->items()) add(c, who + "/" + row_name(c));
    }
  EXPECT_GT(owner.size(), 300u);
}

// The README's table of sources counts what the data holds.
TEST(MaterialData, TheReadmesTableCountsTheRows) {
  const std::string readme = read_file(std::string(QUORLEN_SOURCE_DIR) + "/materials-science/materials/README.md");
  const Value& data = material_data();
  size_t conditions = 0;
  for (const Value& a : data.find("alloys")->items()) conditions += a.find("conditions")->size();
  const std::string rows[] = {
      "| Elements | " + std::to_string(data.find("elements")->size()) + " |",
      "| Ceramics | " + std::to_string(data.find("ceramics")->size()) + " |",
      "| Polymers | " + std::to_string(data.find("polymers")->size()) + " |",
      "| Semiconductors | " + std::to_string(data.find("semiconductors")->size()) + " |",
      "| Diffusion couples | " + std::to_string(data.find("diffusion")->size()) + " |",
      "| Alloys | " + std::to_string(data.find("alloys")->size()) + ", with " + std::to_string(conditions) + " named conditions |",
      "| Ceramic properties | 2 structure rows, " + std::to_string(data.find("other_ceramics")->size()) + " more ceramics |",
      "| Electrode potentials | " + std::to_string(data.find("electrode_potentials")->size()) + " half-reactions |",
      "| Electronegativities | " + std::to_string(data.find("electronegativities")->size()) + " elements |",
      std::to_string(data.find("disagreements")->size()) + " disagreements over 5 %",
  };
  for (const std::string& row : rows) EXPECT_NE(readme.find(row), std::string::npos) << "the README does not say " << row;
}

}  // namespace
}  // namespace ms
