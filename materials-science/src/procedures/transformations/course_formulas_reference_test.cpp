// The two-temperature forms of a thermally activated transformation against an independent
// transcription of the textbook equations (testdata/course_formulas_reference.py): python3
// draws admissible points from r = A exp(-Q/RT) at two temperatures, and the model, given all
// the other quantities of a point, solves for each one in turn and must give the drawn value back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/solve.h"
#include "lib/model.h"
#include "num/testing/python_oracle.h"

namespace ms {
namespace {

constexpr const char* kFormulas[] = {
    "transformation_rate_two_temperatures_relation",
    "transformation_half_time_two_temperatures_relation",
};
constexpr int kPointsPerFormula = 40;

std::string reference_script() {
  std::ifstream in(std::string(QUORLEN_SOURCE_DIR) +
                   "/materials-science/src/procedures/transformations/testdata/course_formulas_reference.py");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Quantity {
  std::string name;
  double value;
};

std::vector<Quantity> parse_point(const std::string& line) {
  std::vector<Quantity> out;
  std::stringstream fields(line);
  std::string field;
  while (std::getline(fields, field, '\t')) {
    const size_t eq = field.find('=');
    if (eq == std::string::npos) continue;
    out.push_back({field.substr(0, eq), std::strtod(field.c_str() + eq + 1, nullptr)});
  }
  return out;
}

TEST(TransformationCourseFormulas, EachQuantitySolvedFromTheOthersMatchesTheTextbookEquation) {
  std::vector<std::string> lines;
  for (const char* key : kFormulas)
    for (int seed = 1; seed <= kPointsPerFormula; ++seed) lines.push_back(std::string(key) + "\t" + std::to_string(seed));
  const std::vector<std::string> points = zy::testing::run_python_batch(reference_script(), lines);
  ASSERT_EQ(points.size(), lines.size()) << "the reference did not answer every point";
  size_t compared = 0;
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string key = lines[n].substr(0, lines[n].find('\t'));
    const std::vector<Quantity> point = parse_point(points[n]);
    ASSERT_GE(point.size(), 2u) << lines[n] << ": " << points[n];
    for (const Quantity& asked : point) {
      std::vector<zy::eng::GivenInput> given;
      for (const Quantity& q : point)
        if (q.name != asked.name) given.push_back({q.name, zy::eng::input_float(q.value)});
      const zy::eng::Answer a = zy::eng::solve(builtin_model(), key, given, asked.name);
      ASSERT_EQ(a.outcome, "SOLVED") << key << " for " << asked.name << " at " << points[n] << ": " << a.message;
      ASSERT_TRUE(a.value.has_value());
      const double scale = std::max(std::fabs(*a.value), std::fabs(asked.value));
      EXPECT_LE(std::fabs(*a.value - asked.value), 1e-9 * scale)
          << key << " for " << asked.name << " at " << points[n] << ": " << *a.value;
      ++compared;
    }
  }
  EXPECT_GT(compared, 100u * std::size(kFormulas));
}

}  // namespace
}  // namespace ms
