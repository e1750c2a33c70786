// The course formulas of the structure chapters held against a Python transcription written
// from the textbook equations (testing/course_structure_formulas_reference.py): at points the
// transcription draws and completes, each formula solved for every one of its quantities
// from the others gives the value the point holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/solve.h"
#include "lib/model.h"
#include "num/testing/python_oracle.h"
#include "procedures/testing/reference_harness.h"

namespace ms {
namespace {

struct Point {
  std::string key;
  std::map<std::string, double> values;
};

std::vector<Point> drawn_points(int seed, int per_formula) {
  const std::string script = testing::source_text("testing/course_structure_formulas_reference.py");
  std::vector<Point> points;
  for (const std::string& line :
       zy::testing::run_python_batch(script, {std::to_string(seed) + " " + std::to_string(per_formula)})) {
    std::istringstream fields(line);
    Point p;
    std::getline(fields, p.key, '\t');
    std::string field;
    while (std::getline(fields, field, '\t')) {
      const size_t eq = field.find('=');
      p.values[field.substr(0, eq)] = std::strtod(field.c_str() + eq + 1, nullptr);
    }
    points.push_back(std::move(p));
  }
  return points;
}

double relative_difference(double a, double b) {
  const double scale = std::max(std::fabs(a), std::fabs(b));
  return scale == 0.0 ? 0.0 : std::fabs(a - b) / scale;
}

const zy::eng::RelationSpec* model_relation(const std::string& key) {
  for (const zy::eng::RelationSpec& r : builtin_model().data.relations)
    if (r.key == key) return &r;
  return nullptr;
}

// The transcription also holds formulas the model does not carry yet; those are drawn but
// not solved.
TEST(CourseStructureFormulas, EveryQuantitySolvedFromTheOthersAgreesWithTheTextbookEquation) {
  const std::vector<Point> points = drawn_points(20261215, 40);
  ASSERT_FALSE(points.empty()) << "the transcription gave no points";
  std::map<std::string, int> solved;
  for (const Point& p : points) {
    if (model_relation(p.key) == nullptr) continue;
    for (const auto& [target, truth] : p.values) {
      std::vector<zy::eng::GivenInput> given;
      for (const auto& [name, value] : p.values)
        if (name != target) given.push_back({name, zy::eng::input_float(value)});
      const zy::eng::Answer a = zy::eng::solve(builtin_model(), p.key, given, target);
      ASSERT_EQ(a.outcome, "SOLVED") << p.key << " for " << target << ": " << a.message;
      ASSERT_TRUE(a.value.has_value());
      EXPECT_LE(relative_difference(*a.value, truth), 1e-9)
          << p.key << " for " << target << ": " << *a.value << " against " << truth;
      ++solved[p.key + " " + target];
    }
  }
  // Every quantity of each formula the model carries, solved at every point.
  for (const char* key : {"phase_mass_relation", "phase_volume_fraction_relation", "avrami_half_time_relation",
                          "transformation_rate_relation", "transformation_rate_arrhenius_relation", "nucleation_barrier_relation",
                          "chain_contour_length_relation", "chain_end_to_end_relation",
                          "atomic_density_relation", "hcp_density_relation", "hcp_lattice_density_relation",
                          "hcp_cell_volume_ratio_relation", "hcp_cell_volume_radius_relation", "fcc_to_bcc_volume_relation",
                          "astm_grain_size_relation", "grain_count_magnification_relation", "mean_intercept_length_relation",
                          "fibre_volume_fraction_relation", "fibre_matrix_load_ratio_relation",
                          "polymer_crystallinity_relation", "longitudinal_strength_relation",
                          "discontinuous_fibre_strength_relation", "short_fibre_strength_relation"}) {
    const zy::eng::RelationSpec* r = model_relation(key);
    ASSERT_NE(r, nullptr) << key;
    for (const zy::eng::RelationSymbol& s : r->symbols) EXPECT_EQ(solved[std::string(key) + " " + s.name], 40) << key << " " << s.name;
  }
}

}  // namespace
}  // namespace ms
