// Reading checks on a small crystal model: what a capability mentions by what it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ask/index_cache.h"
#include "ask/procedure_reading.h"
#include "ask/testing/fixture_models.h"

namespace zy::ask {
namespace {

using testing::input;

// Alive for the whole process, so no later model data can take its address.
const eng::ModelData& crystal_model() {
  static const eng::ModelData data = [] {
    auto directions = [](eng::ProcedureSpec p) {
      for (const char* s : {"u1", "v1", "w1", "u2", "v2", "w2"})
        p.inputs.push_back(input(s, "number", "integer", true, "index of a direction"));
      eng::OutputSpec angle;
      angle.symbol = "angle_deg";
      angle.kind = "number";
      angle.meaning = "angle in degrees";
      p.outputs.push_back(angle);
      return p;
    };
    eng::ProcedureSpec cubic = directions(
        testing::procedure("cubic", "Angle between two directions in a cubic crystal", "Crystal structures"));
    eng::ProcedureSpec any =
        directions(testing::procedure("any", "Angle between two directions in any crystal", "Crystal structures"));
    any.inputs.push_back(input("a", "length", "number", true, "cell edge a"));
    // Outside crystal geometry a structure only names the material.
    eng::ProcedureSpec vacancies = testing::procedure("vacancies", "Equilibrium vacancy concentration", "Defects");
    vacancies.inputs.push_back(input("T", "temperature", "number", true, "temperature"));
    eng::OutputSpec share;
    share.symbol = "Nv";
    share.kind = "number";
    share.meaning = "vacancy concentration";
    vacancies.outputs.push_back(share);
    // Names the structures, so that the question's capitals are words of the model.
    eng::ProcedureSpec packing = testing::procedure("packing", "Packing factor of an SC, BCC, FCC or HCP crystal");
    packing.inputs.push_back(input("structure", "number", "choice", true, "crystal structure"));
    packing.inputs.back().choices = {"SC", "BCC", "FCC", "HCP"};
    return testing::model_of({cubic, any, packing, vacancies});
  }();
  return data;
}

std::vector<std::string> doubts_of(std::string_view key, std::string_view question) {
  const eng::ModelData& data = crystal_model();
  const auto index = shared_search_index(data);
  for (const eng::ProcedureSpec& spec : data.procedures)
    if (spec.key == key) return read_procedure_capability(data, *index, spec, tokenize(question)).doubts;
  throw std::runtime_error("no procedure " + std::string(key));
}

TEST(ReadingChecks, ACubicStructureIsAWordOfACubicCapability) {
  struct Case {
    const char* key;
    const char* question;
    const char* doubt;  // the foreign word's doubt, or nothing
  } cases[] = {
      {"cubic", "What is the angle between the [110] and [112] directions in BCC iron?", nullptr},
      {"cubic", "Find the angle between the [100] and [111] directions of FCC copper.", nullptr},
      {"cubic", "Angle between [100] and [111] in SC polonium", nullptr},
      // A structure that is not cubic stays foreign, wherever it stands.
      {"cubic", "What is the angle between the [100] and [110] directions in HCP zinc?",
       "the question asks about 'hcp', which this capability does not mention (a crystal structure this "
       "capability is not made for)"},
      {"cubic", "Which angle do the [100] and [110] directions of an HCP crystal make?",
       "the question asks about 'hcp', which this capability does not mention (a crystal structure this "
       "capability is not made for)"},
      // A capability for any crystal is not told the structure by its name.
      {"any", "What is the angle between the [110] and [112] directions in BCC iron?",
       "the question asks about 'bcc', which this capability does not mention (a crystal structure this "
       "capability is not made for)"},
      // Outside crystal geometry it names the material; standing alone it stays foreign.
      {"vacancies", "What is the vacancy concentration in FCC copper at 1000 K?", nullptr},
      {"vacancies", "What is the vacancy concentration at 1000 K in the FCC?",
       "the question asks about 'fcc', which this capability does not mention (a crystal structure this "
       "capability is not made for)"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string> doubts = doubts_of(c.key, c.question);
    const bool foreign = std::any_of(doubts.begin(), doubts.end(),
                                     [](const std::string& d) { return d.starts_with("the question asks about '"); });
    if (c.doubt) {
      EXPECT_NE(std::find(doubts.begin(), doubts.end(), c.doubt), doubts.end()) << c.question;
    } else {
      EXPECT_FALSE(foreign) << c.question << "\n  " << (doubts.empty() ? "" : doubts.front());
    }
  }
}

}  // namespace
}  // namespace zy::ask
