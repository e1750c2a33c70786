#include "ask/question/procedure_reading.h"

#include <gtest/gtest.h>

#include "ask/search/index_cache.h"
#include "ask/numbers/input_json.h"
#include "ask/search/search_index.h"
#include "ask/testing/kinematics_model.h"

namespace zy::ask {
namespace {

using testing::kinematics_model;

CandidateReading read_as(std::string_view key, std::string_view question) {
  const eng::ModelData& data = kinematics_model().data;
  const auto index = shared_search_index(data);
  for (const eng::ProcedureSpec& spec : data.procedures)
    if (spec.key == key) return read_procedure_capability(data, *index, spec, tokenize(question));
  throw std::runtime_error("no procedure " + std::string(key));
}

// The inputs as "name=json" texts, in reading order.
std::vector<std::string> inputs_of(const CandidateReading& r) {
  std::vector<std::string> out;
  for (const auto& [name, value] : r.inputs) out.push_back(name + "=" + json::write_compact(input_value_to_json(value)));
  return out;
}

bool has_doubt(const CandidateReading& r, std::string_view doubt) {
  return std::find(r.doubts.begin(), r.doubts.end(), doubt) != r.doubts.end();
}

using Texts = std::vector<std::string>;

TEST(ProcedureReading, PlacesStatedValues) {
  struct Case {
    std::string question;
    Texts inputs;
    Texts needs;
    uint32_t unplaced;
    std::string doubt;  // one doubt the reading must carry, or empty
  } cases[] = {
      {"T = 300 K, L = 2 mm", {"T=\"300 K\"", "L=\"2 mm\""}, {}, 0, ""},
      // Two different values leave the input unplaced and needed; the same value written
      // twice, in any unit, is placed once. The inputs follow the procedure's order.
      {"L = 2 mm, T = 300 K, T = 310 K", {"L=\"2 mm\""}, {"T"}, 2, "T is given two different values, 300 K and 310 K"},
      {"L = 2 mm, T = 300 K, T = 310 K, T = 320 K", {"L=\"2 mm\""}, {"T"}, 3,
       "T is given three different values, 300 K, 310 K and 320 K"},
      {"L = 2 mm, T = 300 K, T = 26.85 degC", {"T=\"300 K\"", "L=\"2 mm\""}, {}, 0, ""},
      {"L = 2 mm, T = 300 K at temperature 310 K", {"L=\"2 mm\""}, {"T"}, 2,
       "T is given two different values, 300 K and 310 K"},
      {"L = 2 mm, T = 300 K at temperature 300 K", {"T=\"300 K\"", "L=\"2 mm\""}, {}, 0, ""},
      {"T = 300 K, L = 2 mm, n = 0.5, n = 50 %", {"T=\"300 K\"", "L=\"2 mm\"", "n=0.5"}, {}, 0, ""},
      {"T = 300 K, L = 2 mm, structure = FCC, structure = BCC", {"T=\"300 K\"", "L=\"2 mm\""}, {}, 2,
       "structure is given two different values, FCC and BCC"},
      // A refused value stays its symbol's: no other input takes it, and the doubt says why.
      {"T = 300, L = 2 mm", {"L=\"2 mm\""}, {"T"}, 0, "T needs a unit of its kind"},
      // None of a quantity is none in every unit, but a temperature's zero needs its scale
      // and a length's may be the origin it is counted from.
      {"T = 0, L = 2 mm", {"L=\"2 mm\""}, {"T"}, 0, "T needs a unit of its kind"},
      {"T = 300 K, L = 0", {"T=\"300 K\""}, {"L"}, 0, "L needs a unit of its kind"},
      {"n = 2.5 m, T = 300 K, L = 2 mm", {"T=\"300 K\"", "L=\"2 mm\""}, {}, 0,
       "n is a pure number, but a unit is written after it"},
      {"n = 25 %, T = 300 K, L = 2 mm", {"T=\"300 K\"", "L=\"2 mm\"", "n=0.25"}, {}, 0, ""},
      {"structure = FCC. T = 300 K, L = 2 mm", {"T=\"300 K\"", "L=\"2 mm\"", "structure=\"FCC\""}, {}, 0, ""},
      {"structure = face centred cubic, T = 300 K, L = 2 mm", {"T=\"300 K\"", "L=\"2 mm\""}, {}, 0,
       "structure is written as an expression this reader does not read"},
      // An assignment to another capability's symbol takes its value out of play.
      {"x = 5, T = 300 K, L = 2 mm", {"T=\"300 K\"", "L=\"2 mm\""}, {}, 1, ""},
      // Free numbers go where the words before them point.
      {"a bar length 2 mm at temperature 300 K with atom count 6",
       {"T=\"300 K\"", "L=\"2 mm\"", "count=6"}, {}, 0, ""},
      {"at temperature 300 K, bar length 2 mm, atom count 3.0", {"T=\"300 K\"", "L=\"2 mm\"", "count=3"}, {}, 0, ""},
      {"at temperature 300 K, bar length 2 mm, atom count 3.5", {"T=\"300 K\"", "L=\"2 mm\""}, {}, 1, ""},
      // A whole number beyond 2^53 is no integer input's value: it stays unplaced.
      {"at temperature 300 K, bar length 2 mm, atom count 1e20", {"T=\"300 K\"", "L=\"2 mm\""}, {}, 1, ""},
      {"at temperature 300 K, bar length 2 mm, atom count 9007199254740992",
       {"T=\"300 K\"", "L=\"2 mm\"", "count=9007199254740992"}, {}, 0, ""},
      {"at temperature 300 K, bar length 2 mm, strain ratio 25 %",
       {"T=\"300 K\"", "L=\"2 mm\"", "n=0.25"}, {}, 0, ""},
      // A number glued to a word that is not its unit is part of something else.
      {"at temperature 300 K, bar length 2 mm, atom count 2x", {"T=\"300 K\"", "L=\"2 mm\""}, {}, 1, ""},
      {"FCC at temperature 300 K, bar length 2 mm", {"T=\"300 K\"", "L=\"2 mm\"", "structure=\"FCC\""}, {}, 0, ""},
      {"FCC or BCC at temperature 300 K, bar length 2 mm", {"T=\"300 K\"", "L=\"2 mm\""}, {}, 0,
       "several values of structure are written"},
      // Lists: a run of three numbers, a bracket group, pairs.
      {"direction 1, 2 and 3 at temperature 300 K, bar length 2 mm",
       {"T=\"300 K\"", "L=\"2 mm\"", "dir=[1.0,2.0,3.0]"}, {}, 0, ""},
      {"direction [1, 0, 0], temperature 300 K, bar length 2 mm",
       {"T=\"300 K\"", "L=\"2 mm\"", "dir=[1,0,0]"}, {}, 0, ""},
      {"direction [a, b], temperature 300 K, bar length 2 mm", {"T=\"300 K\"", "L=\"2 mm\""}, {}, 0,
       "a list that is not a list of numbers"},
      {"(1, 2), (3, 4) temperature 300 K, bar length 2 mm", {"T=\"300 K\"", "L=\"2 mm\"", "dir=[1,2]"}, {}, 1,
       "points written as pairs are read only by a documented form"},
  };
  for (const Case& c : cases) {
    const CandidateReading r = read_as("probe", c.question);
    EXPECT_EQ(inputs_of(r), c.inputs) << c.question;
    EXPECT_EQ(r.needs, c.needs) << c.question;
    EXPECT_EQ(r.unplaced, c.unplaced) << c.question;
    if (!c.doubt.empty()) {
      EXPECT_TRUE(has_doubt(r, c.doubt)) << c.question;
    }
  }
}

TEST(ProcedureReading, OneBareNumberFillsTheOnlyPlainInput) {
  // "x" means only "a number": a lone number whose words name no result goes there.
  const CandidateReading r = read_as("twice", "Double 21. What is the doubled number?");
  EXPECT_EQ(inputs_of(r), (Texts{"x=21.0"}));
  EXPECT_EQ(r.target, "y");
  EXPECT_TRUE(r.complete()) << (r.doubts.empty() ? "" : r.doubts[0]);
}

TEST(ProcedureReading, ChecksAddDoubts) {
  struct Case {
    std::string question;
    std::string doubt;
  } cases[] = {
      // Naming no result, and nothing else, it asks for the main one.
      {"Compute. T = 300 K, L = 2 mm", ""},
      {"What is E? T = 300 K, L = 2 mm", "the asked quantity is written as the symbol 'e'"},
      {"What is the quotient of T and L? T = 300 K, L = 2 mm",
       "the question asks about 'quotient', which this capability does not mention (arithmetic on results)"},
      // "ratio" is a word of the optional input n, which the question does not give.
      {"What is the ratio of T to L? T = 300 K, L = 2 mm",
       "the question mentions 'ratio' of the optional input n, which is not read"},
      {"What is T/L? T = 300 K, L = 2 mm", "the question asks about '/', which this capability does not mention"},
      {"What is the bar length output? T = 300 K, L = 2 mm", "the asked quantity is the input L"},
      // A word the capability does not know is doubted on evidence of another meaning: here
      // a quantity of a relation; a word that names nothing the model knows is none.
      {"What is the speed of the probe? T = 300 K, L = 2 mm",
       "the asked 'speed' is not a word of this capability (a quantity of Speed under constant acceleration)"},
      {"What is the output of the weight? T = 300 K, L = 2 mm",
       "the question asks about a result of 'weight', which this capability does not name (a quantity of Weight of "
       "a mass)"},
      {"What is the probe output of the rocket? T = 300 K, L = 2 mm", ""},
      {"What is the probe output? T = 300 K, L = 2 mm, structure HCP", ""},
      // A count of what is asked about names no result.
      {"What is the probe output of the two probes? T = 300 K, L = 2 mm, structure HCP", ""},
      {"What is the probe output for each probe? T = 300 K, L = 2 mm, structure HCP", ""},
      {"What is the output of the two weights? T = 300 K, L = 2 mm",
       "the question asks about a result of 'weight', which this capability does not name (a quantity of Weight of "
       "a mass)"},
  };
  for (const Case& c : cases) {
    const CandidateReading r = read_as("probe", c.question);
    if (c.doubt.empty())
      EXPECT_TRUE(r.doubts.empty()) << c.question << ": " << (r.doubts.empty() ? "" : r.doubts[0]);
    else
      EXPECT_TRUE(has_doubt(r, c.doubt)) << c.question << ": " << (r.doubts.empty() ? "(none)" : r.doubts[0]);
  }
}

TEST(ProcedureReading, AdjustmentRewardsTheAskedPrimaryOutput) {
  const CandidateReading r = read_as("probe", "What is the probe output? T = 300 K, L = 2 mm");
  EXPECT_EQ(r.target, "y");
  // "probe" and "output" are both words of the primary output's meaning: 2 + 1.5.
  EXPECT_EQ(r.adjustment, 3.5f);
  // Values alone name no result: the primary one is asked, and rewarded as asked.
  const CandidateReading none = read_as("probe", "T = 300 K, L = 2 mm");
  EXPECT_EQ(none.target, "y");
  EXPECT_EQ(none.adjustment, 1.5f);
  EXPECT_TRUE(none.doubts.empty());
}

}  // namespace
}  // namespace zy::ask
