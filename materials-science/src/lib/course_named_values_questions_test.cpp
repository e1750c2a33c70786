// Course problems that name what a value is or which material it is about, as a textbook
// words them: a radius stated beside a unit cell goes through the lattice parameter, never
// into it; a transparent material's index of refraction comes from the course table, and a
// named polymer's repeat-unit molar mass from its formula, each named in the reply. Values from the textbook equations, computed apart in Python.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using ms::testing::field;

double answer_value(const zy::json::Value& reply) {
  const zy::json::Value* answer = reply.find("answer");
  const zy::json::Value* value = answer ? answer->find("value") : nullptr;
  return value && value->is_number() ? value->as_double() : std::nan("");
}

struct Row {
  const char* question;
  const char* key;
  const char* target;
  double value;
  const char* named;  // what the reply must say the filled value is from ("" where all is stated)
};

TEST(CourseNamedValuesQuestions, AnsweredWithTheTextbookValue) {
  const Row rows[] = {
      // "atoms of radius R" beside "its unit cell": the radius, read through a = 2√2 R.
      {"Compute the linear density of the [110] direction for copper, whose FCC unit cell has atoms of radius "
       "0.128 nm. Give the result in atoms per nanometer.",
       "linear_density", "LD_per_nm", 3.90625, ""},
      {"Compute the planar density of the (110) plane for copper, whose FCC unit cell has atoms of radius 0.128 nm. "
       "Give the result in atoms per square nanometer.",
       "planar_density", "PD_per_nm2", 10.78959321878887, ""},
      {"Compute the linear density of the [100] direction for nickel, whose FCC unit cell has atoms of radius "
       "0.125 nm. Give the answer per nanometer.",
       "linear_density", "LD_per_nm", 2.82842712474619, ""},
      {"Compute the planar density of the (100) plane of BCC iron, whose unit cell contains atoms of radius "
       "0.124 nm. Express it in atoms per square nanometer.",
       "planar_density", "PD_per_nm2", 12.19432882414152, ""},
      // The cell edge itself is still the lattice parameter.
      {"Compute the linear density of the [110] direction for copper, whose FCC unit cell has an edge of 0.3615 nm.",
       "linear_density", "LD_per_nm", 3.9120707119587697, ""},
      // A named transparent solid: n from the course table of indices.
      {"What is the reflectivity of magnesium oxide for light at normal incidence?", "reflectivity_relation", "R",
       0.07293942138632853, "Table 21.1"},
      {"Compute the velocity of light in polystyrene.", "refractive_index_relation", "v", 187370286.25, "polystyrene"},
      {"Calculate the reflectivity of a polytetrafluoroethylene surface in air at normal incidence.",
       "reflectivity_relation", "R", 0.022181982797646, "polytetrafluoroethylene"},
      {"What is the speed of light in borosilicate glass?", "refractive_index_relation", "v", 203940447.6190476,
       "borosilicate glass"},
      // A named polymer: its repeat unit's molar mass summed from the formula the table gives
      // (Mn in kg/mol, the model's unit of molar mass).
      {"A poly(vinyl chloride) has a degree of polymerization of 1500. Calculate its number-average molecular weight.",
       "degree_of_polymerization_relation", "Mn", 93.74733, "C2H3Cl"},
      {"Calculate the number-average molecular weight of a poly(methyl methacrylate) whose degree of polymerization "
       "is 1200.",
       "degree_of_polymerization_relation", "Mn", 120.138984, "C5H8O2"},
      {"What is the number-average molecular weight of a polystyrene with a degree of polymerization of 25,000?",
       "degree_of_polymerization_relation", "Mn", 2603.728, "polystyrene"},
      {"Nylon 6,6 with DP = 200: Mn = ?", "degree_of_polymerization_relation", "Mn", 45.263056, "nylon 6,6"},
      // A named ferromagnetic metal: its density and atomic weight give the atoms per volume;
      // magnetization and magnetons are no magnet's alloy or ferrite.
      {"Calculate the saturation magnetization of iron, which has a net magnetic moment of 2.22 Bohr magnetons per "
       "atom.",
       "saturation_magnetization_density_relation", "M_s", 1748165.5416223404, "iron"},
      {"Calculate the saturation magnetization of nickel, given that the net magnetic moment per atom is 0.60 Bohr "
       "magneton.",
       "saturation_magnetization_density_relation", "M_s", 508581.6149549922, "nickel"},
      {"Cobalt has a net magnetic moment of 1.72 Bohr magnetons per atom. Compute its saturation magnetization.",
       "saturation_magnetization_density_relation", "M_s", 1450697.7347840758, "cobalt"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.question);
    const zy::json::Value reply = zy::ask::ask_question(ms::builtin_model(), row.question);
    EXPECT_EQ(field(reply, "outcome"), "SOLVED") << field(reply, "message");
    EXPECT_EQ(field(reply, "capability"), row.key);
    EXPECT_EQ(field(reply, "target"), row.target);
    // A value carried from one step to the next is written with twelve digits, and the
    // model's constants (μB, N_A) may differ from Python's in their last digits.
    EXPECT_LE(std::fabs(answer_value(reply) - row.value), 1e-8 * std::fabs(row.value)) << answer_value(reply);
    EXPECT_NE(field(reply, "message").find(row.named), std::string::npos) << field(reply, "message");
  }
}

// A material the table holds no index for, a temperature its room-temperature index does
// not hold at, or a polymer left unnamed leaves the value to the question.
TEST(CourseNamedValuesQuestions, UnlistedMaterialsAndOtherTemperaturesStayUnanswered) {
  const char* const questions[] = {
      "What is the reflectivity of diamond at normal incidence?",
      "Compute the reflectivity of silica glass at 900 °C.",
      "What is the velocity of light in a transparent plastic?",
      "A polymer has a degree of polymerization of 1500. Calculate its number-average molecular weight.",
      "A nickel ferrite has 2 Bohr magnetons per formula unit. Compute its saturation magnetization.",
      "Compute the saturation magnetization of nickel at 500 °C with 0.60 Bohr magnetons per atom.",
  };
  for (const char* q : questions) {
    SCOPED_TRACE(q);
    const zy::json::Value reply = zy::ask::ask_question(ms::builtin_model(), q);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << zy::json::write_compact(reply);
  }
}

}  // namespace
