// Course wordings of mechanical properties, ceramics and failure that once read a value into
// the wrong quantity: a wire's size given "3 mm in diameter" before the verb's change, two
// numbers that share one unit ("40.08 and 19.00 g/mol"). Each answered row holds the value
// python3 computes from the textbook equation; beside them the wordings that must stay
// unanswered, since reading them would need a value the question does not give.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <span>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answered.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;

using ms::testing::answered_value;
using ms::testing::expect_answered;
using ms::testing::field;
using ms::testing::Valued;

void expect_rows(std::span<const Valued> rows, double tolerance) {
  for (const Valued& row : rows) {
    expect_answered(row.read);
    const json::Value reply = ask::ask_question(ms::builtin_model(), row.read.question);
    EXPECT_NEAR(answered_value(reply), row.value, tolerance * std::fabs(row.value)) << row.read.question;
  }
}

void expect_unanswered(std::initializer_list<const char*> questions) {
  for (const char* question : questions) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), question);
    EXPECT_NE(field(reply, "outcome"), "SOLVED") << question << "\n  " << json::write_compact(reply);
  }
}

// "a wire 3 mm in diameter and 4 m long ... by 2 mm": the measure after "in" names the value
// before it, however near the verb of the change stands; the change is the value after "by".
// F = dL π d0² E / (4 L0).
TEST(CourseWireQuestions, ADiameterWrittenBeforeItsMeasureIsNeverTheChange) {
  const Valued rows[] = {
      {{"What tensile load will stretch an aluminum wire 3 mm in diameter and 4 m long elastically by 2 mm?",
        "rod_elongation", "F", R"({"dL":"2 mm","L0":"4 m","d0":"3 mm","E":"69.0 GPa"})"},
       243.86612973490767},
      {{"What load stretches a copper-nickel wire 0.5 mm in diameter and 1.5 m in length by 3 mm if E = 150 GPa?",
        "rod_elongation", "F", R"({"dL":"3 mm","L0":"1.5 m","d0":"0.5 mm","E":"150 GPa"})"},
       58.90486225480862},
      {{"A titanium rod 8 mm in diameter and 0.6 m long (E = 107 GPa) must elongate no more than 0.4 mm. What load can "
        "it carry?",
        "rod_elongation", "F", R"({"dL":"0.4 mm","L0":"0.6 m","d0":"8 mm","E":"107 GPa"})"},
       3585.6044152971513},
      {{"What force will stretch a steel wire 2 mm in diameter and 5 m long by 4 mm? E = 207 GPa.", "rod_elongation", "F",
        R"({"dL":"4 mm","L0":"5 m","d0":"2 mm","E":"207 GPa"})"},
       520.2477434344698},
  };
  expect_rows(rows, 1e-12);
}

TEST(CourseWireQuestions, AWireGivenOnlyByItsDiameterHasNoLength) {
  expect_unanswered({
      "Compute the elongation of a copper wire 2 mm in diameter under a load of 300 N.",
      "A steel wire 1.5 mm in diameter (E = 207 GPa) carries 400 N. How much does it stretch?",
  });
}

// "The atomic weights of Ca and F are 40.08 and 19.00 g/mol": both numbers are atomic
// weights; the first is never a count of atoms in the cell. The model has no density of an
// ionic cell from its lattice parameter, so the question stays unanswered.
TEST(CourseCeramicsQuestions, TwoNumbersSharingOneUnitAreBothOfThatUnit) {
  expect_unanswered({
      "Calcium fluoride has the fluorite crystal structure with a lattice parameter of 0.5463 nm. The atomic weights "
      "of Ca and F are 40.08 and 19.00 g/mol. Compute the theoretical density of CaF2.",
      "MgO has the rock salt structure with a = 0.421 nm; the atomic weights of Mg and O are 24.31 and 16.00 g/mol. "
      "What is its density?",
  });
}

}  // namespace
