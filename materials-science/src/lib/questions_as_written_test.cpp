// The question reader over the built-in model, with values written the way students and
// engineers write them: units with negative powers and marks, crystallographic index
// notation, symbols that differ only in case, and angles with a degree sign.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "ask/index_cache.h"
#include "ask/input_json.h"
#include "ask/procedure_reading.h"
#include "ask/reader.h"
#include "ask/search_index.h"
#include "lib/model.h"
#include "platform/json.h"

namespace {

using namespace zy;

ask::CandidateReading read_as(std::string_view key, std::string_view question) {
  const eng::Model& model = ms::builtin_model();
  const auto index = ask::shared_search_index(model.data);
  for (const eng::ProcedureSpec& spec : model.data.procedures)
    if (spec.key == key) return ask::read_procedure_capability(model.data, *index, spec, ask::tokenize(question));
  throw std::runtime_error("no procedure " + std::string(key));
}

// The inputs as one compact JSON object, in reading order.
std::string inputs_of(const ask::CandidateReading& r) {
  json::Value object = json::Value::object();
  for (const auto& [name, value] : r.inputs) object.set(name, ask::input_value_to_json(value));
  return json::write_compact(object);
}

std::string doubts_of(const ask::CandidateReading& r) {
  std::string out;
  for (const std::string& d : r.doubts) out += (out.empty() ? "" : "; ") + d;
  return out;
}

std::string field(const json::Value& reply, std::string_view key) {
  const json::Value* v = reply.find(key);
  return v && v->is_string() ? v->text() : "";
}

struct Case {
  std::string key;
  std::string question;
  std::string inputs;  // the placed inputs as a JSON object
  uint32_t unplaced;
  std::string absent_doubt;  // a doubt the reading must not carry, or empty
};

void expect_readings(std::span<const Case> cases) {
  for (const Case& c : cases) {
    const ask::CandidateReading r = read_as(c.key, c.question);
    EXPECT_EQ(inputs_of(r), c.inputs) << c.question;
    EXPECT_EQ(r.unplaced, c.unplaced) << c.question << "\n  doubts: " << doubts_of(r);
    if (!c.absent_doubt.empty()) {
      EXPECT_EQ(std::find(r.doubts.begin(), r.doubts.end(), c.absent_doubt), r.doubts.end()) << c.question;
    }
  }
}

TEST(ReadingAsWritten, AUnitsTokensBelongToItsQuantity) {
  const Case cases[] = {
      // The 3 of cm^-3 and the 1 of K^-1 are no free numbers.
      {"extrinsic_carrier_concentration",
       "Find the electron concentration with Nd = 1e22 cm^-3, Na = 2e21 cm^-3 and ni = 1e16 cm^-3",
       R"({"Nd":"1e22 cm^-3","Na":"2e21 cm^-3","ni":"1e16 cm^-3"})", 0, ""},
      {"extrinsic_carrier_concentration",
       "Find the electron concentration for donors 1e22 cm^-3, acceptors 2e21 cm^-3, intrinsic 1e16 cm^-3",
       R"({"Nd":"1e22 cm^-3","Na":"2e21 cm^-3","ni":"1e16 cm^-3"})", 0, ""},
      {"linear_thermal_expansion",
       "How much does a rod with L0 = 0.5 m and alpha = 17e-6 K^-1 grow when heated by dT = 100 K?",
       R"({"alpha":"17e-6 K^-1","L0":"0.5 m","dT":"100 K"})", 0, ""},
      // A value whose unit does not fit its input is refused and stays one free number,
      // unplaced; the 1 of its unit is no second one.
      {"linear_thermal_expansion", "Expansion with alpha = 17e-6 s^-1, L0 = 0.5 m, dT = 100 K",
       R"({"L0":"0.5 m","dT":"100 K"})", 1, ""},
      // The unit's marks and words inside the asking clause are no question about them.
      {"theoretical_density", "What is the theoretical density of FCC copper with R = 0.128 nm and A = 63.55 g/mol?",
       R"({"structure":"FCC","A":"63.55 g/mol","R":"0.128 nm"})", 0,
       "the question asks about '/', which this capability does not mention"},
      {"critical_crack_length", "What is the critical crack length for K_IC = 55 MPa*m^0.5 and sigma = 1000 MPa?",
       R"({"K_IC":"55 MPa*m^0.5","sigma":"1000 MPa"})", 0,
       "the question asks about '*', which this capability does not mention"},
      {"cubic_lattice_parameter", "What is the lattice parameter of an FCC metal with R = 128 pm?",
       R"({"structure":"FCC","R":"128 pm"})", 0,
       "the question asks about 'pm', which this capability does not mention"},
  };
  expect_readings(cases);
}

TEST(ReadingAsWritten, IndexNotationFillsIndicesOrAVectorOfItsLength) {
  const Case cases[] = {
      {"d_spacing_cubic", "What is the spacing of the (111) planes of a cubic crystal with a = 0.3615 nm?",
       R"({"a":"0.3615 nm","h":1,"k":1,"l":1})", 0, ""},
      {"d_spacing_cubic", "interplanar spacing d of {1-10} planes, lattice parameter a = 0.4 nm",
       R"({"a":"0.4 nm","h":1,"k":-1,"l":0})", 0, ""},
      {"d_spacing_cubic", "spacing of the [1 -1 2] planes, a = 0.4 nm", R"({"a":"0.4 nm","h":1,"k":-1,"l":2})", 0, ""},
      // Four indices in (h k i l) order go to the inputs h, k, i and l, whatever their order.
      {"d_spacing_hexagonal", "spacing of the (11-20) planes, a = 0.32 nm, c = 0.52 nm",
       R"({"a":"0.32 nm","c":"0.52 nm","h":1,"k":1,"l":0,"i":-2})", 0, ""},
      {"d_spacing_hexagonal", "spacing of the (101) planes, a = 0.32 nm, c = 0.52 nm",
       R"({"a":"0.32 nm","c":"0.52 nm","h":1,"k":0,"l":1})", 0, ""},
      {"angle_between_directions_cubic", "angle between the directions [100] and <111>",
       R"({"u1":1,"v1":0,"w1":0,"u2":1,"v2":1,"w2":1})", 0, ""},
      {"miller_bravais_to_three_index", "convert [2-1-10] to three indices",
       R"({"u":2,"v":-1,"t":-1,"w":0})", 0, ""},
      {"max_schmid_factor", "maximum Schmid factor of FCC loaded along [001]",
       R"({"structure":"FCC","load":[0,0,1]})", 0, ""},
      {"max_schmid_factor", "maximum Schmid factor of FCC, load = [0 0 1]", R"({"structure":"FCC","load":[0,0,1]})",
       0, ""},
      {"schmid_factor", "Schmid factor for load = (001), plane = (111), direction = [1-10]",
       R"({"load":[0,0,1],"plane":[1,1,1],"direction":[1,-1,0]})", 0, ""},
      // Three indices fit neither four integer inputs nor a vector of another length.
      {"miller_bravais_to_three_index", "convert [110] to three indices", "{}", 1, ""},
      // A capability with neither: one unplaced list, never the number 111.
      {"theoretical_density", "density of FCC copper with the (111) plane, A = 63.55 g/mol, R = 0.128 nm",
       R"({"structure":"FCC","A":"63.55 g/mol","R":"0.128 nm"})", 1, ""},
      // A list with commas stays a list of numbers, which integer inputs do not take.
      {"d_spacing_cubic", "spacing of the [1, 1, 1] planes, a = 0.4 nm", R"({"a":"0.4 nm"})", 1, ""},
  };
  expect_readings(cases);
}

TEST(ReadingAsWritten, ASymbolInItsOwnCaseNamesItsInput) {
  const Case cases[] = {
      {"hcp_cell_density", "HCP cell with a = 0.3209 nm, c = 0.5211 nm and A = 24.31 g/mol",
       R"({"a":"0.3209 nm","c":"0.5211 nm","A":"24.31 g/mol"})", 0, ""},
      {"hcp_cell_density", "A = 24.31 g/mol, c = 0.5211 nm, a = 0.3209 nm for an HCP cell",
       R"({"a":"0.3209 nm","c":"0.5211 nm","A":"24.31 g/mol"})", 0, ""},
      // Without an input in the same case, the case-folded symbol still names it.
      {"theoretical_density", "FCC, a = 63.55 g/mol, r = 0.128 nm", R"({"structure":"FCC","A":"63.55 g/mol","R":"0.128 nm"})",
       0, ""},
  };
  expect_readings(cases);
  EXPECT_EQ(doubts_of(read_as("hcp_cell_density", "a = 0.3209 nm, c = 0.5211 nm, A = 24.31 g/mol"))
                .find("a needs a unit of its kind"),
            std::string::npos);
}

TEST(ReadingAsWritten, ADegreeSignOnAnInputMeasuredInDegrees) {
  const Case cases[] = {
      {"unit_cell_volume", "cell volume with a = 0.5 nm, b = 0.6 nm, c = 0.7 nm, alpha = 90°, beta = 100.5°, gamma = 90 deg",
       R"({"a":"0.5 nm","b":"0.6 nm","c":"0.7 nm","alpha":90.0,"beta":100.5,"gamma":90.0})", 0, ""},
      {"unit_cell_volume", "cell volume with a = 0.5 nm, b = 0.6 nm, c = 0.7 nm, alpha = 90 degrees, beta = 90, gamma = 120°",
       R"({"a":"0.5 nm","b":"0.6 nm","c":"0.7 nm","alpha":90.0,"beta":90.0,"gamma":120.0})", 0, ""},
      {"bragg_spacing", "spacing from a Bragg angle theta 22.5° with wavelength 0.154 nm in first order n = 1",
       R"({"lam":"0.154 nm","theta":22.5,"n":1.0})", 0, ""},
  };
  expect_readings(cases);
  // Any other pure number keeps refusing an angle.
  const ask::CandidateReading r = read_as("fracture_critical_stress", "K_IC = 26 MPa*m^0.5, a = 2 mm, Y = 1.2°");
  EXPECT_NE(doubts_of(r).find("Y is a pure number, but a unit is written after it"), std::string::npos) << doubts_of(r);
}

TEST(ReadingAsWritten, AnsweredThroughTheReader) {
  struct Answered {
    std::string question;
    std::string key;
    std::string inputs;
  } cases[] = {
      {"What is the angle between the [100] and [111] directions in a cubic crystal?", "angle_between_directions_cubic",
       R"({"u1":1,"v1":0,"w1":0,"u2":1,"v2":1,"w2":1})"},
      {"What is the angle between the (100) and (111) planes for a = 0.5 nm, b = 0.6 nm, c = 0.7 nm, alpha = 90°, "
       "beta = 100°, gamma = 90°?",
       "angle_between_planes",
       R"({"a":"0.5 nm","b":"0.6 nm","c":"0.7 nm","alpha":90.0,"beta":100.0,"gamma":90.0,"h1":1,"k1":0,"l1":0,"h2":1,"k2":1,"l2":1})"},
      {"What is the angle between the directions [1-10] and <111> for a = 0.5 nm, b = 0.5 nm, c = 0.7 nm, "
       "alpha = 90 deg, beta = 90°, gamma = 120 degrees?",
       "angle_between_directions",
       R"({"a":"0.5 nm","b":"0.5 nm","c":"0.7 nm","alpha":90.0,"beta":90.0,"gamma":120.0,"u1":1,"v1":-1,"w1":0,"u2":1,"v2":1,"w2":1})"},
  };
  for (const Answered& c : cases) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    EXPECT_EQ(field(reply, "reading"), "reader") << c.question;
    EXPECT_EQ(field(reply, "capability"), c.key) << c.question;
    EXPECT_EQ(field(reply, "outcome"), "SOLVED") << c.question << "\n  " << field(reply, "message");
    const json::Value* inputs = reply.find("inputs");
    EXPECT_EQ(inputs ? json::write_compact(*inputs) : "", c.inputs) << c.question;
  }
}

}  // namespace
