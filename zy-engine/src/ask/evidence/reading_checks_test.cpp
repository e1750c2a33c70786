// Reading checks on a small crystal model: what a capability mentions by what it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ask/search/index_cache.h"
#include "ask/question/procedure_reading.h"
#include "ask/testing/fixture_models.h"
#include "units/unit.h"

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
    // A capability about cubic crystals outside crystal geometry, beside one that takes the
    // structure and gives a result of the same head noun.
    auto slip_result = [](eng::ProcedureSpec p, const char* symbol, const char* meaning) {
      p.inputs.push_back(input("load", "vector", "text", true, "direction of the tensile load"));
      p.inputs.push_back(input("tau_crss", "stress", "number", false, "critical resolved shear stress"));
      eng::OutputSpec factor;
      factor.symbol = symbol;
      factor.kind = "number";
      factor.meaning = meaning;
      p.outputs.push_back(factor);
      return p;
    };
    eng::ProcedureSpec slip = slip_result(
        testing::procedure("slip", "Resolved shear stress and Schmid factor of a slip system", "Mechanical properties"),
        "m", "Schmid factor");
    slip.assumptions = {"cubic crystal (Miller indices as Cartesian components)"};
    slip.inputs.push_back(input("plane", "vector", "text", true, "slip plane"));
    slip.inputs.push_back(input("direction", "vector", "text", true, "slip direction"));
    eng::ProcedureSpec most = slip_result(
        testing::procedure("most", "Most favourable slip system of an FCC or BCC crystal", "Mechanical properties"),
        "m_max", "largest Schmid factor");
    most.inputs.push_back(input("structure", "text", "choice", true, "crystal structure"));
    most.inputs.back().choices = {"FCC", "BCC"};
    // A result that is a measure beside words of counted atoms: a site's radius.
    eng::ProcedureSpec sites = testing::procedure("sites", "Largest atom that fits an interstitial site", "Defects");
    sites.inputs.push_back(input("R", "length", "number", true, "radius of the host atom"));
    eng::OutputSpec radius;
    radius.symbol = "r";
    radius.kind = "length";
    radius.meaning = "radius of the largest interstitial atom";
    sites.outputs.push_back(radius);
    eng::ModelData d = testing::model_of({cubic, any, packing, vacancies, slip, most, sites});
    d.kinds["length"] = eng::QuantityKind{"length", "m", eng::parse_unit("m")->dims, false};
    return d;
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
      // The structure of a material named a clause before it: "which has an FCC structure".
      {"cubic", "Find the angle between the [100] and [111] directions of aluminium, which has an FCC structure.",
       nullptr},
      {"cubic", "Find the angle between the [100] and [111] directions of iron, which is BCC.", nullptr},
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
      // A capability about no structure is told nothing by one, before a material or alone.
      {"vacancies", "What is the vacancy concentration in FCC copper at 1000 K?", nullptr},
      {"vacancies", "What is the vacancy concentration at 1000 K in the FCC?", nullptr},
      // One made for cubic crystals is not doubted for a cubic structure because a neighbour
      // that takes the structure gives a result of the same head noun.
      {"slip",
       "An FCC aluminium single crystal is pulled along the [001] direction. Compute the Schmid factor for slip on "
       "the (111) plane in the [-101] direction, and the tensile stress needed to start slip if the critical "
       "resolved shear stress is 1 MPa.",
       nullptr},
      {"slip", "Schmid factor of a BCC crystal loaded along [010] for slip on (110)[-111]", nullptr},
      // Outside the structures one takes, or outside the lattice one is made for, it is evidence.
      {"slip", "Schmid factor of an HCP zinc crystal loaded along [001] for slip on (111)[-101]",
       "the question asks about 'hcp', which this capability does not mention (a crystal structure this "
       "capability is not made for)"},
      {"most", "Most favourable slip system of an HCP crystal loaded along [001]?",
       "the question asks about 'hcp', which this capability does not mention (a crystal structure this "
       "capability is not made for)"},
      {"most", "Largest Schmid factor of an FCC crystal loaded along [001]?", nullptr},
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

// "How many atoms" counts things: a result that is a measure (a radius) does not answer it,
// whatever words of it the question shares; a count does.
TEST(ReadingChecks, HowManyAtomsIsNoMeasure) {
  const std::string count_doubt = "the question asks how many atoms, and r is no count";
  auto doubted = [&](std::string_view key, std::string_view question) {
    const std::vector<std::string> doubts = doubts_of(key, question);
    return std::any_of(doubts.begin(), doubts.end(), [](const std::string& d) { return d.find("is no count") != std::string::npos; });
  };
  EXPECT_TRUE(doubted("sites", "How many nearest host atoms surround the largest interstitial atom, R = 0.124 nm?"));
  EXPECT_TRUE(doubted("sites", "How many atoms touch an interstitial atom in a site with R = 0.124 nm?"));
  EXPECT_FALSE(doubted("sites", "How large an interstitial atom fits if R = 0.124 nm?"));
  EXPECT_FALSE(doubted("sites", "Radius of the largest interstitial atom, R = 0.124 nm"));
  // A count per volume or a plain number is a count.
  EXPECT_FALSE(doubted("vacancies", "How many atoms are vacant, as a vacancy concentration, at 1000 K?"));
  const std::vector<std::string> doubts =
      doubts_of("sites", "How many nearest host atoms surround the largest interstitial atom, R = 0.124 nm?");
  EXPECT_NE(std::find(doubts.begin(), doubts.end(), count_doubt), doubts.end());
}

// A "/" between two things the question is about names their pair, not a quotient of
// results; between anything else it still asks for arithmetic.
TEST(ReadingChecks, ASlashBetweenTwoFormulasIsNoArithmetic) {
  auto slash_doubt = [](std::string_view question) {
    const std::vector<std::string> doubts = doubts_of("cubic", question);
    return std::any_of(doubts.begin(), doubts.end(),
                       [](const std::string& d) { return d.starts_with("the question asks about '/'"); });
  };
  EXPECT_FALSE(slash_doubt("What is the angle between [100] and [111] in an Al2O3/SiC composite?"));
  EXPECT_FALSE(slash_doubt("What is the angle between [100] and [111] in an Al2O3 (alumina) / SiC composite?"));
  EXPECT_TRUE(slash_doubt("What is the angle / the spacing between [100] and [111]?"));
}

}  // namespace
}  // namespace zy::ask
