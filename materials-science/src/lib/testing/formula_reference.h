// Formulas held to a transcription of their textbook equations written apart in Python: the
// script draws admissible points (one line "key<TAB>seed" in, "name=value<TAB>..." out), and
// the model, given all the other quantities of a point, solves for each one in turn and must
// give the drawn value back to 1e-9.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "engine/solve.h"
#include "lib/model.h"
#include "num/testing/python_oracle.h"

namespace ms::testing {

// `script` is named from the top of the source tree.
inline void expect_formulas_match_reference(const std::string& script, std::span<const char* const> formulas,
                                            int points_per_formula) {
  std::ifstream in(std::string(QUORLEN_SOURCE_DIR) + "/" + script);
  std::stringstream text;
  text << in.rdbuf();
  // The script only draws: FORMULAS maps each key to a function of a seeded random.Random that
  // returns one point; reading the lines and writing the points is the same for every script.
  text << "\n\nimport random as _random, sys as _sys\n"
          "for _line in open(_sys.argv[1]):\n"
          "    _key, _seed = _line.rstrip('\\n').split('\\t')\n"
          "    _point = FORMULAS[_key](_random.Random(int(_seed)))\n"
          "    print('\\t'.join(n + '=' + repr(float(v)) for n, v in _point.items()))\n";
  std::vector<std::string> lines;
  for (const char* key : formulas)
    for (int seed = 1; seed <= points_per_formula; ++seed) lines.push_back(std::string(key) + "\t" + std::to_string(seed));
  const std::vector<std::string> points = zy::testing::run_python_batch(text.str(), lines);
  ASSERT_EQ(points.size(), lines.size()) << "the reference did not answer every point";
  struct Quantity {
    std::string name;
    double value;
  };
  size_t compared = 0;
  for (size_t n = 0; n < lines.size(); ++n) {
    const std::string key = lines[n].substr(0, lines[n].find('\t'));
    std::vector<Quantity> point;
    std::stringstream fields(points[n]);
    for (std::string field; std::getline(fields, field, '\t');)
      if (const size_t eq = field.find('='); eq != std::string::npos)
        point.push_back({field.substr(0, eq), std::strtod(field.c_str() + eq + 1, nullptr)});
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
  EXPECT_GT(compared, 100u * formulas.size());
}

}  // namespace ms::testing
