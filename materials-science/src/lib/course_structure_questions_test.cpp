// Course questions of the structure chapters that their formulas answer: the density of a
// hexagonal close-packed metal solved for a lattice parameter or the atomic weight, each
// with the value the textbook equation gives (python3, ρ = 6 A / (N_A · 6 (√3/4) a² c), from
// the stated decimals; the unit conversions leave a few ulps), and the ASTM grain size
// number. Beside them the density itself, which the capability keeps, and questions that
// state too little or ask what no formula gives.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;

using ms::testing::Answered;
using ms::testing::answered_value;
using ms::testing::Valued;
using ms::testing::expect_answered;
using ms::testing::field;

TEST(CourseStructureQuestions, HcpDensityAnsweredForEachQuantityWithTheTextbookValue) {
  const Valued rows[] = {
      {{"What is the lattice parameter a of an HCP metal of density 1.74 g/cm^3, atomic weight 24.31 g/mol and c = "
        "0.5211 nm?",
        "hcp_density_relation", "a", R"({"rho":"1.74 g/cm^3","A":"24.31 g/mol","c":"0.5211 nm"})"},
       3.206502253625532e-10},
      {{"What atomic weight does an HCP metal of density 1.74 g/cm^3 with a = 0.3209 nm and c = 0.5211 nm have?",
        "hcp_density_relation", "A", R"({"rho":"1.74 g/cm^3","a":"0.3209 nm","c":"0.5211 nm"})"},
       0.02434788792831349},
      {{"c? rho = 4.51 g/cm^3, A = 47.87 g/mol, a = 0.2950 nm, HCP", "hcp_density_relation", "c",
        R"({"rho":"4.51 g/cm^3","A":"47.87 g/mol","a":"0.2950 nm"})"},
       4.677257878844749e-10},
      // The density itself stays with the capability that computes the cell's volume too,
      // which gives it in g/cm^3 to twelve digits.
      {{"What is the density of an HCP metal with a = 0.3209 nm, c = 0.5211 nm and atomic weight 24.31 g/mol?",
        "hcp_cell_density", "rho", R"({"a":"0.3209 nm","c":"0.5211 nm","A":"24.31 g/mol"})"},
       1.73729237314},
  };
  for (const Valued& row : rows) {
    expect_answered(row.read);
    const json::Value reply = ask::ask_question(ms::builtin_model(), row.read.question);
    const double got = answered_value(reply);
    EXPECT_LE(std::fabs(got - row.value), 4e-16 * std::fabs(row.value)) << row.read.question << ": " << got;
  }
}

// The critical fibre length asked backwards for the fibre strength stays with its own
// formula: the matrix the fibres bond to is no stress of the composite strengths.
TEST(CourseStructureQuestions, CriticalLengthAskedForTheFibreStrengthKeepsItsFormula) {
  expect_answered({"What minimum fibre tensile strength is required for a critical length of 0.6 mm with 12 µm fibres "
                   "bonded to the matrix at 25 MPa?",
                   "critical_fiber_length_relation", "sigma_f", R"({"lc":"0.6 mm","d":"12 µm","tau_c":"25 MPa"})"});
}

// The ASTM grain size number, n = 2^(G−1) grains per square inch at 100×, and the count
// at another magnification M, (100/M)² 2^(G−1): a magnification written "100x" or "100×"
// is the M of the second, which at 100 gives the first's values. The counts are numbers of
// grains in a square inch of the micrograph, never converted to a specimen's grains per
// square metre (python3: 2**(G-1) * (100/M)**2, G = 1 + log2(n · (M/100)²)).
TEST(CourseStructureQuestions, AstmGrainSizeAnsweredWithTheTextbookValue) {
  const Valued rows[] = {
      {{"How many grains per square inch at 100x for ASTM grain size 6?", "grain_count_magnification_relation", "NM",
        R"({"M":"100","G":"6"})"},
       32.0},
      {{"A micrograph at 100\u00D7 shows 45 grains per square inch: what is the ASTM grain size number?",
        "grain_count_magnification_relation", "G", R"({"NM":"45","M":"100"})"},
       6.491853096329675},
      {{"What is the ASTM grain size number if 8 grains per square inch are counted at a magnification of 250x?",
        "grain_count_magnification_relation", "G", R"({"NM":"8","M":"250"})"},
       6.643856189774724},
      {{"How many grains per square inch would be seen at a magnification of 50x for an ASTM grain size number of 4?",
        "grain_count_magnification_relation", "NM", R"({"M":"50","G":"4"})"},
       32.0},
      {{"ASTM grain size number for 10.24 grains per square inch at 250\u00D7?", "grain_count_magnification_relation",
        "G", R"({"NM":"10.24","M":"250"})"},
       7.0},
      {{"What is the ASTM grain size number for 45 grains per square inch?", "astm_grain_size_relation", "G",
        R"({"n":"45"})"},
       6.491853096329675},
      {{"G? n = 45 grains/in^2", "astm_grain_size_relation", "G", R"({"n":"45"})"}, 6.491853096329675},
      {{"How many grains per square inch for ASTM grain size 6?", "astm_grain_size_relation", "n", R"({"G":"6"})"},
       32.0},
      {{"n = ? G = 8", "astm_grain_size_relation", "n", R"({"G":"8"})"}, 128.0},
  };
  for (const Valued& row : rows) {
    expect_answered(row.read);
    const json::Value reply = ask::ask_question(ms::builtin_model(), row.read.question);
    const double got = answered_value(reply);
    // A logarithm of a converted count rounds a few ulps apart from python's log2.
    EXPECT_LE(std::fabs(got - row.value), 1e-14 * std::fabs(row.value)) << row.read.question << ": " << got;
  }
}

// A magnification alone is no grain size number, and "3x larger" multiplies nothing the
// grain formulas take.
TEST(CourseStructureQuestions, AMagnificationWithoutItsGrainSizeStaysUnanswered) {
  for (const char* question : {"How many grains per square inch at 100x?", "n = ? magnification 100",
                               "A 3x larger grain size?", "How many grains per square inch at a magnification of 100?"}) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

TEST(CourseStructureQuestions, QuestionsThatStateTooLittleOrAskNoFormulaStayUnanswered) {
  for (const char* question :
       {"What is the lattice parameter a of an HCP metal of density 1.74 g/cm^3?",
        "What atomic weight does an HCP metal with a = 0.3209 nm and c = 0.5211 nm have?",
        "Magnesium has a density of 1.74 g/cm^3 and a = 0.321 nm. What is its c/a ratio?"}) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

}  // namespace
