// The units of crystallography and of US textbooks (Å, in, mil, lb, lbf, psi, ksi, Msi,
// °F) read by the one unit table wherever a unit is read: a documented question rewritten
// with a value in one of them answers as the question as written, and the same value sent
// in a request does too.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ask/reader.h"
#include "engine/request.h"
#include "engine/solve.h"
#include "lib/model.h"
#include "platform/json.h"

namespace {

using namespace zy;

struct Case {
  std::string key;
  std::string question;   // the documented question, as written
  std::string written;    // its value as written there: "a = 0.3615 nm"
  std::string rewritten;  // the same value in another unit: "a = 3.615 Å"
  std::string input;      // the input it fills
  std::string sent;       // what the reader sends for it: "3.615 Å"
};

const json::Value* answer_values(const json::Value& reply) {
  const json::Value* answer = reply.find("answer");
  return answer != nullptr && answer->is_object() ? answer->find("values") : nullptr;
}

// Two answers' values, name by name, within a relative 1e-9 (a conversion may round).
void expect_same_values(const json::Value& a, const json::Value& b, const std::string& where) {
  ASSERT_EQ(a.size(), b.size()) << where;
  for (size_t i = 0; i < a.size(); ++i) {
    const json::Value& x = a.items()[i].items()[1];
    const json::Value& y = b.items()[i].items()[1];
    EXPECT_EQ(a.items()[i].items()[0].text(), b.items()[i].items()[0].text()) << where;
    if (x.is_number() && y.is_number()) {
      EXPECT_LE(std::fabs(x.as_double() - y.as_double()), 1e-9 * std::fabs(y.as_double())) << where;
    } else {
      EXPECT_EQ(json::write_compact(x), json::write_compact(y)) << where;
    }
  }
}

std::vector<json::Value> solved_values(const std::string& key, const json::Value& request) {
  eng::Answer answer = eng::solve(ms::builtin_model(), key, eng::request_inputs(request), std::nullopt);
  json::Value j = eng::answer_to_json(answer);
  EXPECT_EQ(j.find("outcome")->text(), "SOLVED") << key << ": " << json::write_compact(j);
  return {*j.find("values")};
}

TEST(StatedUnits, EveryNewUnitReadsAlikeInQuestionsAndRequests) {
  const std::string spacing = "Cubic interplanar spacing: a = 0.3615 nm, h = 1, k = 1, l = 1";
  const std::string rod = "Elastic deformation: F = 15 kN, d0 = 10 mm, l0 = 300 mm, E = 110 GPa, nu = 0.34";
  const std::string einstein = "Einstein heat capacity: theta_E = 300 K, T = 300 K";
  const std::string thermal = "Thermal stress: E = 97 GPa, alpha = 2e-5 1/K, dT = 60 K";
  const std::string lever = "Lever rule: C0 = 35 wt%, C1 = 31.5 wt%, C2 = 42.5 wt%, mass = 0.90718474 kg";
  const Case cases[] = {
      {"d_spacing_cubic", spacing, "a = 0.3615 nm", "a = 3.615 \u00C5", "a", "3.615 \u00C5"},
      {"d_spacing_cubic", spacing, "a = 0.3615 nm", "a = 3.615 \u212B", "a", "3.615 \u00C5"},
      {"d_spacing_cubic", spacing, "a = 0.3615 nm", "a = 3.615 angstrom", "a", "3.615 \u00C5"},
      {"d_spacing_cubic", spacing, "a = 0.3615 nm", "a = 3.615 \u00E5ngstr\u00F6m", "a", "3.615 \u00C5"},
      {"elastic_deformation_of_a_rod", rod, "d0 = 10 mm", "d0 = 0.3937007874015748 in", "d0",
       "0.3937007874015748 in"},
      {"elastic_deformation_of_a_rod", rod, "d0 = 10 mm", "d0 = 0.3937007874015748 inch", "d0",
       "0.3937007874015748 inch"},
      {"elastic_deformation_of_a_rod", rod, "d0 = 10 mm", "d0 = 393.7007874015748 mil", "d0", "393.7007874015748 mil"},
      {"elastic_deformation_of_a_rod", rod, "F = 15 kN", "F = 3372.1341464956577 lbf", "F", "3372.1341464956577 lbf"},
      {"elastic_deformation_of_a_rod", rod, "E = 110 GPa", "E = 15954151.150323013 psi", "E",
       "15954151.150323013 psi"},
      {"elastic_deformation_of_a_rod", rod, "E = 110 GPa", "E = 15954.151150323014 ksi", "E",
       "15954.151150323014 ksi"},
      {"elastic_deformation_of_a_rod", rod, "E = 110 GPa", "E = 15.954151150323012 Msi", "E",
       "15.954151150323012 Msi"},
      {"einstein_heat_capacity", einstein, "T = 300 K", "T = 80.33 \u00B0F", "T", "80.33 \u00B0F"},
      {"einstein_heat_capacity", einstein, "T = 300 K", "T = 80.33 degF", "T", "80.33 degF"},
      // A difference of 108 °F is 60 K: no offset.
      {"thermal_stress", thermal, "dT = 60 K", "dT = 108 degF", "dT", "108 degF"},
      {"lever_rule", lever, "mass = 0.90718474 kg", "mass = 2 lb", "mass", "2 lb"},
  };
  size_t answered = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rewritten);
    std::string question = c.question;
    const size_t at = question.find(c.written);
    ASSERT_NE(at, std::string::npos);
    question.replace(at, c.written.size(), c.rewritten);

    const json::Value as_written = ask::ask_question(ms::builtin_model(), c.question);
    const json::Value in_unit = ask::ask_question(ms::builtin_model(), question);
    ASSERT_NE(answer_values(as_written), nullptr) << json::write_compact(as_written);
    // The reading places the value with its unit; solved, it gives the question's values
    // (some rewritten questions leave the documented wording, and the reader then asks
    // for a result to name before it answers).
    const json::Value* request = in_unit.find("request");
    ASSERT_TRUE(request != nullptr && request->is_object()) << json::write_compact(in_unit);
    const json::Value* placed = request->find("inputs")->find(c.input);
    ASSERT_NE(placed, nullptr) << json::write_compact(in_unit);
    EXPECT_EQ(placed->text(), c.sent);
    expect_same_values(solved_values(c.key, *request)[0], *answer_values(as_written), "question");
    if (const json::Value* values = answer_values(in_unit)) {
      ++answered;
      expect_same_values(*values, *answer_values(as_written), "answered question");
    }

    // The request of the question as written, with the value sent in the new unit.
    json::Value sent = *as_written.find("request");
    json::Value inputs = *sent.find("inputs");
    inputs.set(c.input, json::Value::string(c.rewritten.substr(c.rewritten.find("= ") + 2)));
    sent.set("inputs", std::move(inputs));
    expect_same_values(solved_values(c.key, sent)[0], *answer_values(as_written), "request");
  }
  EXPECT_GE(answered, 5u);
}

}  // namespace
