// The question reader over the built-in model, with values written the way students and
// engineers write them: units with negative powers and marks, crystallographic index
// notation, symbols that differ only in case, angles with a degree sign, percents,
// changes, runs of values, orders written as words, values given twice and targets beside
// measured values.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "ask/search/index_cache.h"
#include "ask/numbers/input_json.h"
#include "ask/numbers/number_forms.h"
#include "ask/question/procedure_reading.h"
#include "ask/reader.h"
#include "ask/search/search_index.h"
#include "engine/solve.h"
#include "lib/model.h"
#include "platform/json.h"

namespace {

using namespace zy;

// With `forms`, the question's numbers are read in their written forms first, as the
// reader reads them ("2 × 10^-8", measurements written one after another).
ask::CandidateReading read_as(std::string_view key, std::string_view question, bool forms = false) {
  const eng::Model& model = ms::builtin_model();
  const auto index = ask::shared_search_index(model.data);
  const std::vector<ask::Token> tokens =
      forms ? ask::read_stated_forms(ask::tokenize(question), question, index->form_words).tokens
            : ask::tokenize(question);
  for (const eng::ProcedureSpec& spec : model.data.procedures)
    if (spec.key == key) return ask::read_procedure_capability(model.data, *index, spec, tokens);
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

void expect_readings(std::span<const Case> cases, bool forms = false) {
  for (const Case& c : cases) {
    const ask::CandidateReading r = read_as(c.key, c.question, forms);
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
      // A value whose unit does not fit its input is refused with a doubt and stays its
      // symbol's, no free number; the 1 of its unit is no second one.
      {"linear_thermal_expansion", "Expansion with alpha = 17e-6 s^-1, L0 = 0.5 m, dT = 100 K",
       R"({"L0":"0.5 m","dT":"100 K"})", 0, ""},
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
      {"d_spacing_cubic", "spacing of the (1 -1 2) planes, a = 0.4 nm", R"({"a":"0.4 nm","h":1,"k":-1,"l":2})", 0, ""},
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
      {"schmid_factor", "Schmid factor for load = [001], plane = (111), direction = [1-10]",
       R"({"load":[0,0,1],"plane":[1,1,1],"direction":[1,-1,0]})", 0, ""},
      // Three indices fit neither four integer inputs nor a vector of another length.
      {"miller_bravais_to_three_index", "convert [110] to three indices", "{}", 1, ""},
      // A capability with neither: one unplaced list, never the number 111.
      {"theoretical_density", "density of FCC copper with the (111) plane, A = 63.55 g/mol, R = 0.128 nm",
       R"({"structure":"FCC","A":"63.55 g/mol","R":"0.128 nm"})", 1, ""},
      // A bracketed list of small whole numbers is indices too.
      {"d_spacing_cubic", "spacing of the (1, 1, 1) planes, a = 0.4 nm", R"({"a":"0.4 nm","h":1,"k":1,"l":1})", 0, ""},
      {"linear_density", "atoms per nm along <1, 1, 0> in BCC iron, a = 0.2866 nm",
       R"({"structure":"BCC","u":1,"v":1,"w":0,"a":"0.2866 nm"})", 0, ""},
  };
  expect_readings(cases);
}

// Brackets say what indices are: (h k l) and {h k l} a plane, [u v w] and <u v w> a
// direction, whatever the words next to them. A plane never fills a direction's inputs
// nor a direction a plane's: such a group stays unplaced.
TEST(ReadingAsWritten, ABracketKeepsItsKind) {
  const Case cases[] = {
      {"d_spacing_cubic", "What is the interplanar spacing for the [1 1 0] direction of a cubic crystal with a = 0.36 nm?",
       R"({"a":"0.36 nm"})", 1, ""},
      {"d_spacing_cubic", "spacing of the <1, 1, 1> planes, a = 0.4 nm", R"({"a":"0.4 nm"})", 1, ""},
      {"linear_density", "Linear density along (110) in FCC copper with a = 0.3615 nm?",
       R"({"structure":"FCC","a":"0.3615 nm"})", 1, ""},
      {"linear_density", "Linear density along {1, 1, 0} in FCC copper with a = 0.3615 nm?",
       R"({"structure":"FCC","a":"0.3615 nm"})", 1, ""},
      {"max_schmid_factor", "maximum Schmid factor of FCC loaded along (001)", R"({"structure":"FCC"})", 1, ""},
      {"schmid_factor", "Schmid factor for load = (001), plane = (111), direction = [1-10]",
       R"({"plane":[1,1,1],"direction":[1,-1,0]})", 1, ""},
      {"schmid_factor", "Schmid factor for load = [001], plane = [111], direction = [1-10]",
       R"({"load":[0,0,1],"direction":[1,-1,0]})", 1, ""},
      // A list apart by commas assigned by the input's symbol is that vector, as the
      // documented forms write every vector.
      {"schmid_factor", "Schmid factor: load = [0, 2, 0], plane = [2, 2, 0], direction = [-2, 2, 2], sigma = 53 MPa",
       R"({"load":[0,2,0],"plane":[2,2,0],"direction":[-2,2,2],"sigma":"53 MPa"})", 0, ""},
      // Between a load and a slip direction the words around each group decide.
      {"schmid_factor", "Schmid factor: slip direction [1 0 -1] on slip plane (1 1 1), load along [0 0 1]",
       R"({"load":[0,0,1],"plane":[1,1,1],"direction":[1,0,-1]})", 0, ""},
      {"schmid_factor", "schmid (101)[1-1-1] load [121]", R"({"load":[1,2,1],"plane":[1,0,1],"direction":[1,-1,-1]})",
       0, ""},
      // A direction glued to its slip plane shares the plane's words; the other direction
      // is then the only one left.
      {"schmid_factor", "Schmid factor for slip on (111)[-110] when the tensile axis is [123]",
       R"({"load":[1,2,3],"plane":[1,1,1],"direction":[-1,1,0]})", 0, ""},
      // Words that tell neither direction leave both unplaced rather than guess.
      {"schmid_factor", "Schmid factor with plane (111) and directions [1-10] and [001]", R"({"plane":[1,1,1]})", 2, ""},
  };
  expect_readings(cases);
}

// A direction written after a plane and a preposition ("the (110) plane in the [-111]
// direction") is not named by the plane: it takes the one direction input left.
TEST(ReadingAsWritten, ADirectionAfterAPlaneIsNoPlane) {
  const Case cases[] = {
      {"schmid_factor",
       "A BCC iron crystal is loaded along the [010] direction. Find the Schmid factor on the (110) plane in the [-111] "
       "direction.",
       R"({"load":[0,1,0],"plane":[1,1,0],"direction":[-1,1,1]})", 0,
       "which list is which is not clear from the words before them"},
      {"schmid_factor", "pulled along the [001] axis; slip on the (111) plane in the [1-10] direction",
       R"({"load":[0,0,1],"plane":[1,1,1],"direction":[1,-1,0]})", 0,
       "which list is which is not clear from the words before them"},
      // "along" is a word of the load as well, but "pulled" names the load and "direction"
      // the slip direction.
      {"schmid_factor", "pulled along [001], with slip on the (111) plane along the [1-10] direction",
       R"({"load":[0,0,1],"plane":[1,1,1],"direction":[1,-1,0]})", 0, ""},
      {"schmid_factor", "tension along [100]; slip occurs on (1-10) in [111]",
       R"({"load":[1,0,0],"plane":[1,-1,0],"direction":[1,1,1]})", 0, ""},
      // Named "plane" right before it, a direction contradicts its name: placed nowhere.
      {"schmid_factor", "loaded along [001], on the plane [1-10]", R"({"load":[0,0,1]})", 1, ""},
  };
  expect_readings(cases);
}

// The unit written after a list is the list's: the list goes only into an input measured
// in that unit's kind, converted exactly into the input's own unit, and decides between
// inputs the words around the lists leave open.
TEST(ReadingAsWritten, AListKeepsItsUnit) {
  const Case cases[] = {
      {"hall_petch", "Hall-Petch: grain sizes of 10, 20, 50 mm, yield strengths 300, 250, 200 MPa. What is the "
                     "yield strength at d_target_um = 5?",
       R"({"d_um":[10000.0,20000.0,50000.0],"yield_MPa":[300.0,250.0,200.0],"d_target_um":5.0})", 0, ""},
      {"hall_petch", "grain sizes of 10, 20, 50 um, yield strengths of 0.3, 0.25, 0.2 GPa",
       R"({"d_um":[10.0,20.0,50.0],"yield_MPa":[300.0,250.0,200.0]})", 0, ""},
      {"diffusion_arrhenius_fit", "Arrhenius fit: D = 1e-14, 1e-13, 1e-12 m^2/s at 500, 600, 700 \u00B0C",
       R"({"T":[773.15,873.15,973.15],"D":[1e-14,1e-13,1e-12]})", 0, ""},
      {"diffusion_arrhenius_fit", "diffusivities [1e-10, 1e-9, 1e-8] cm^2/s at temperatures [800, 900, 1000] K",
       R"({"T":[800,900,1000],"D":[1e-14,1e-13,1e-12]})", 0, ""},
      {"band_gap_from_conductivity", "The conductivity is 0.5, 5 and 40 S/m at 300, 350 and 400 K. Band gap?",
       R"({"T":[300.0,350.0,400.0],"sigma":[0.5,5.0,40.0]})", 0,
       "the question asks about '/', which this capability does not mention"},
      // Times in any one unit stay as written.
      {"avrami_kinetics", "transformed fractions 0.1, 0.5 and 0.9 after 10, 20 and 40 min",
       R"({"t":[10.0,20.0,40.0],"y":[0.1,0.5,0.9]})", 0, ""},
      {"avrami_kinetics", "fractions of 10, 50 and 90 % after 10, 20 and 40 s",
       R"({"t":[10.0,20.0,40.0],"y":[0.1,0.5,0.9]})", 0, ""},
      // One list of stresses is no strain; the strains are still needed.
      {"youngs_modulus_from_data", "Young's modulus from a tensile test with stresses of 0, 70, 140 MPa?",
       R"({"stress":[0.0,70.0,140.0]})", 0, ""},
      {"youngs_modulus_from_data", "Young's modulus from 0, 70, 140 MPa", R"({"stress":[0.0,70.0,140.0]})", 0, ""},
      // The 1 of "1/h" is no number of its own, nor the "/s" glued after a bracket.
      {"creep_parameters_fit", "stresses 50, 100, 50 MPa at 800, 800, 880 K with creep rates 3.6e-5, 5.76e-4, "
                               "7.2e-3 1/h",
       R"({"stress_MPa":[50.0,100.0,50.0],"T":[800.0,800.0,880.0],"rate":[1e-8,1.6e-7,2e-6]})", 0, ""},
      {"creep_parameters_fit", "creep n & Q: sigma [60,120,60] MPa, T [900,900,950] K, rate [3e-7,4.8e-6,1.4e-6] /s",
       R"({"stress_MPa":[60,120,60],"T":[900,900,950],"rate":[3e-7,4.8e-6,1.4e-6]})", 0, ""},
      {"molecular_weight_averages", "mean weights 10, 20, 30 kg/mol with number fractions 0.2, 0.5, 0.3",
       R"({"M":[10000.0,20000.0,30000.0],"fraction":[0.2,0.5,0.3],"basis":"number"})", 0, ""},
      // Numbers apart with nothing but spaces are a list too.
      {"avrami_kinetics", "avrami t 100 200 400 s y .05 .3 .85 n k", R"({"t":[100.0,200.0,400.0],"y":[0.05,0.3,0.85]})",
       0, ""},
      // A unit that fits no input leaves its list unplaced, whatever the order would say.
      {"hall_petch", "grain sizes of 10, 20, 50 K, yield strengths 300, 250, 200 MPa", R"({"yield_MPa":[300.0,250.0,200.0]})",
       1, ""},
      {"youngs_modulus_from_data", "strains 0.001, 0.002, 0.003 m and stresses 200, 400, 600 MPa",
       R"({"stress":[200.0,400.0,600.0]})", 1, ""},
      // A length with its power after its name is an area: cm2/s is cm^2/s.
      {"diffusion_arrhenius_fit", "Arrhenius fit T = [900, 1000] K, D = [1e-11, 1e-10] cm2/s",
       R"({"T":[900,1000],"D":[1e-15,1e-14]})", 0, ""},
      // A unit the unit reader does not know leaves the list out of every input but one that
      // takes any unit; a later list then takes no input by order alone.
      {"tensile_toughness", "toughness: stress [0, 300, 400, 350] tonf/mm^2, strain [0, 0.01, 0.05, 0.1]",
       R"({"strain":[0,0.01,0.05,0.1]})", 1, ""},
      // ksi is a stress: 300 ksi is 2068.43 MPa.
      {"tensile_toughness", "toughness: stress [0, 300, 400, 350] ksi, strain [0, 0.01, 0.05, 0.1]",
       R"({"strain":[0,0.01,0.05,0.1],"stress":[0.0,2068.42718795051,2757.902917267344,2413.165052608926]})", 0, ""},
      {"weibull_modulus_fit", "Bend strengths 45, 48, 50, 53 and 55 ksi: Weibull modulus?",
       R"({"strengths":[45.0,48.0,50.0,53.0,55.0]})", 0, ""},
      {"offset_yield_strength", "offset yield E=110GPa eps 0 .001 .002 .004 .006 sig 0 110 200 280 300",
       R"({"strain":[0.0,0.001,0.002,0.004,0.006],"stress":[0.0,110.0,200.0,280.0,300.0],"E":"110 GPa"})", 0, ""},
      {"youngs_modulus_from_data", "Young's modulus: 0, 0.001, 0.002 tonf/mm^2 and 0, 70, 140", "{}", 2, ""},
      // Named as times but written as fractions: the unit contradicts the name, so the
      // list goes nowhere rather than into the fractions.
      {"avrami_kinetics", "Avrami fit with times 2, 3 and 5 %", "{}", 1, ""},
  };
  expect_readings(cases);
}

// Conductivities as textbooks write their unit: a reciprocal of the bracketed ohm metre,
// after each value, under the slash or over a list. Each reads as siemens per metre.
TEST(ReadingAsWritten, AReciprocalOhmMetreInAnyWritingIsAConductivity) {
  const std::string band_gap = R"({"T":[300,350],"sigma":[2.5,10]})";
  const Case cases[] = {
      {"band_gap_from_conductivity", "band gap from conductivity 2.5 (ohm m)^-1 at 300 K and 10 (ohm m)^-1 at 350 K",
       band_gap, 0, ""},
      {"band_gap_from_conductivity",
       "band gap from conductivity 2.5 (\u03A9\u00B7m)\u207B\u00B9 at 300 K and 10 (\u03A9\u00B7m)\u207B\u00B9 at 350 K",
       band_gap, 0, ""},
      {"band_gap_from_conductivity", "band gap from conductivity 2.5 (\u03A9-m)^-1 at 300 K and 10 (\u03A9-m)^-1 at 350 K",
       band_gap, 0, ""},
      {"band_gap_from_conductivity", "band gap from conductivity 2.5 1/(ohm m) at 300 K and 10 1/(ohm m) at 350 K",
       band_gap, 0, ""},
      {"band_gap_from_conductivity",
       "band gap from intrinsic conductivities (\u03A9 m)\u207B\u00B9: 2.5, 10 at temperatures (K): 300, 350", band_gap, 0,
       ""},
      {"band_gap_from_conductivity", "band gap from intrinsic conductivities (ohm.m)^-1: 2.5, 10 at temperatures (K): 300, 350",
       band_gap, 0, ""},
      // A bracket whose unit is not read, or that no power raises, gives its values no unit.
      {"band_gap_from_conductivity", "band gap from intrinsic conductivities (apples)^-1: 2.5, 10 at temperatures (K): 300, 350",
       R"({"T":[300,350]})", 1, ""},
      {"band_gap_from_conductivity", "band gap from conductivity 2.5 (ohm m) at 300 K and 10 (ohm m) at 350 K", "{}", 4,
       ""},
      // A resistivity with its units hyphenated is no conductivity.
      {"wiedemann_franz", "Wiedemann-Franz thermal conductivity at 300 K, resistivity 1.7e-8 \u03A9-m",
       "{\"T\":\"300 K\",\"rho\":\"1.7e-8 \u03A9*m\"}", 0, ""},
  };
  expect_readings(cases, true);
}

// "X = value": the value is X's. Where X names no input it stays unplaced; a Greek letter
// names the input spelt with its name, and a list input is named without its unit.
TEST(ReadingAsWritten, AnAssignmentKeepsItsNumber) {
  const Case cases[] = {
      {"bragg_spacing", "find d: lambda = 0.154 nm, theta = 22.4 degrees", R"({"lam":"0.154 nm","theta":22.4})", 0, ""},
      {"bragg_spacing", "find d: \u03BB = 0.154 nm, \u03B8 = 22.4\u00B0", R"({"lam":"0.154 nm","theta":22.4})", 0, ""},
      {"bragg_wavelength", "find d: lambda = 0.154 nm, theta = 22.4 degrees", R"({"theta":22.4})", 1, ""},
      {"hall_petch", "Hall-Petch fit: d = [4, 16, 64] um, yield = [320, 260, 230] MPa",
       R"({"d_um":[4,16,64],"yield_MPa":[320,260,230]})", 0, ""},
      {"hall_petch", "Hall-Petch fit: d = [4, 16, 64] mm, yield = 0.32, 0.26, 0.23 GPa",
       R"({"d_um":[4000.0,16000.0,64000.0],"yield_MPa":[320.0,260.0,230.0]})", 0, ""},
      // A name that no capability has as a symbol refuses nothing: each list goes where its
      // unit and shape put it.
      {"strain_hardening_exponent", "What is K if \u03C3T = 510, 580, 640 MPa at \u03B5T = 0.08, 0.16, 0.25?",
       R"({"true_strain":[0.08,0.16,0.25],"true_stress":[510.0,580.0,640.0]})", 0, ""},
      // A name that is another capability's symbol keeps its value out of every input.
      {"strain_hardening_exponent", "What is K if sigma = 510, 580, 640 MPa at true strains 0.08, 0.16, 0.25?",
       R"({"true_strain":[0.08,0.16,0.25]})", 1, ""},
      // A name written before a value is that value's, not a word after the value before:
      // m, as textbooks write the alloy's mass, is the mass.
      {"lever_rule", "lever C0 50 C1 30 C2 70, m=250 g", R"({"C0":50.0,"C1":30.0,"C2":70.0,"mass":"250 g"})", 0, ""},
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

// A reading whose inputs, unplaced count and one doubt are as expected.
struct Doubted {
  std::string key;
  std::string question;
  std::string inputs;
  uint32_t unplaced;
  std::string doubt;  // a doubt the reading must carry, or empty for none naming a value given twice
};

void expect_doubted(std::span<const Doubted> cases) {
  for (const Doubted& c : cases) {
    const ask::CandidateReading r = read_as(c.key, c.question);
    EXPECT_EQ(inputs_of(r), c.inputs) << c.question;
    EXPECT_EQ(r.unplaced, c.unplaced) << c.question << "\n  doubts: " << doubts_of(r);
    if (c.doubt.empty())
      EXPECT_EQ(doubts_of(r).find(" is given "), std::string::npos) << c.question << "\n  doubts: " << doubts_of(r);
    else
      EXPECT_NE(std::find(r.doubts.begin(), r.doubts.end(), c.doubt), r.doubts.end())
          << c.question << "\n  doubts: " << doubts_of(r);
  }
}

// "%" is read on the input's scale: an input measured in percent takes the number as
// written, a fraction a hundredth of it. A composition with no unit of its own takes the
// question's percent as its unit. A percent of another kind than the input's does not fit.
TEST(ReadingAsWritten, APercentIsReadOnTheInputsScale) {
  const Case cases[] = {
      {"iron_carbon_microconstituents", "How much pearlite is in a plain carbon steel with 0.45 % C?", R"({"C0":0.45})",
       0, ""},
      {"iron_carbon_microconstituents", "How much pearlite is in a steel with 0.45 wt% C?", R"({"C0":0.45})", 0, ""},
      {"iron_carbon_microconstituents", "How much pearlite is in a steel with 0.45 wt.% C?", R"({"C0":0.45})", 0, ""},
      {"iron_carbon_microconstituents", "How much pearlite is in a steel with 0.45 wt % C?", R"({"C0":0.45})", 0, ""},
      {"iron_carbon_microconstituents", "How much pearlite with C0 = 0.45 %?", R"({"C0":0.45})", 0, ""},
      // The carbon content is in wt%: an at% is no value of it.
      {"iron_carbon_microconstituents", "How much pearlite is in a steel with 2 at% C?", "{}", 1, ""},
      {"true_stress_and_strain", "At a strain of 12 % the engineering stress is 420 MPa: true stress?",
       R"({"stress":"420 MPa","strain":0.12})", 0, ""},
      {"true_stress_and_strain", "true stress for stress = 420 MPa and strain = 12 %",
       R"({"stress":"420 MPa","strain":0.12})", 0, ""},
      {"composite_rule_of_mixtures", "Rule of mixtures: Ef = 69 GPa, Em = 3.4 GPa, Vf = 40 vol%",
       R"({"Ef":"69 GPa","Em":"3.4 GPa","Vf":0.4})", 0, ""},
      {"composite_rule_of_mixtures", "Rule of mixtures: Ef = 69 GPa, Em = 3.4 GPa, Vf = 40 wt%",
       R"({"Ef":"69 GPa","Em":"3.4 GPa"})", 0, ""},
      {"weight_to_atomic_percent", "Convert wt1 = 5 at% Mg in Al to atomic percent", "{}", 0, ""},
      {"lever_rule", "lever rule C0 = 35 %, C1 = 32 wt%, C2 = 43 wt%", R"({"C0":35.0,"C1":32.0,"C2":43.0})", 0, ""},
      {"eutectic_microconstituents", "eutectic fractions: C0 = 50 wt% Ag, C_alpha = 7.9 %, C_E = 71.9 wt.%, C_beta = 91.2 wt%",
       R"({"C0":50.0,"C_alpha":7.9,"C_E":71.9,"C_beta":91.2})", 0, ""},
      {"weibull_design_stress", "design stress with P_failure = 0.5 %, sigma0 = 410 MPa and m = 9",
       R"({"P_failure":0.005,"sigma0":"410 MPa","m":9.0})", 0, ""},
  };
  expect_readings(cases);
  const ask::CandidateReading r = read_as("composite_rule_of_mixtures", "Ef = 69 GPa, Em = 3.4 GPa, Vf = 40 wt%");
  EXPECT_NE(doubts_of(r).find("Vf is a share of another kind than the percent written after it"), std::string::npos)
      << doubts_of(r);
}

// An input given two different values takes neither, and the doubt names both; the same
// value written twice, also in two units, is placed once.
TEST(ReadingAsWritten, OneInputGivenTwoDifferentValuesIsLeftUnplaced) {
  const Doubted cases[] = {
      {"isotropic_elastic_constants",
       "The steel has E = 200 GPa; the aluminium has E = 70 GPa and nu = 0.33. What is the steel's shear modulus?",
       R"({"nu":0.33})", 2, "E is given two different values, 200 GPa and 70 GPa"},
      {"isotropic_elastic_constants", "shear modulus for E = 200 GPa, nu = 0.3, and again E = 200000 MPa",
       R"({"E":"200 GPa","nu":0.3})", 0, ""},
      // An assignment and a free number whose words name the same input.
      {"isotropic_elastic_constants", "shear modulus for E = 200 GPa and nu = 0.3 of a steel with a Young's modulus of "
                                      "210 GPa",
       R"({"nu":0.3})", 2, "E is given two different values, 200 GPa and 210 GPa"},
      {"isotropic_elastic_constants", "shear modulus for E = 200 GPa and nu = 0.3 of a steel with a Young's modulus of "
                                      "2e5 MPa",
       R"({"E":"200 GPa","nu":0.3})", 0, ""},
      {"bragg_spacing", "spacing for a second-order reflection with n = 1, lambda = 0.154 nm, theta = 22.4 degrees",
       R"({"lam":"0.154 nm","theta":22.4})", 2, "n is given two different values, 1.0 and 2"},
  };
  expect_doubted(cases);
  const ask::CandidateReading r = read_as("isotropic_elastic_constants", "G for E = 200 GPa, E = 70 GPa, nu = 0.3");
  EXPECT_EQ(r.needs, std::vector<std::string>{"E"});
}

// An optional target is filled only by words that ask for it, never by a measured value.
TEST(ReadingAsWritten, AMeasuredValueIsNoTarget) {
  const Case cases[] = {
      {"avrami_kinetics",
       "fraction transformed 0.10 after 30 s, 0.45 after 2 min and 0.90 after 5 min; find n and k", "{}", 6, ""},
      {"avrami_kinetics", "Avrami fit: the fraction transformed is 0.2 at 60 s and 0.8 at 150 s; n and k?", "{}", 4, ""},
      // Words that ask for it still fill it.
      {"strain_hardening_exponent",
       "At a true strain of 0.4, what true stress? Data: true stresses 600, 650 and 720 MPa at true strains 0.1, 0.2 "
       "and 0.3",
       R"({"true_strain":[0.1,0.2,0.3],"true_stress":[600.0,650.0,720.0],"strain_target":0.4})", 0, ""},
      {"avrami_kinetics", "times 10, 20 and 40 s, transformed fractions 0.1, 0.5 and 0.9; time for y_target = 0.95",
       R"({"t":[10.0,20.0,40.0],"y":[0.1,0.5,0.9],"y_target":0.95})", 0, ""},
  };
  expect_readings(cases);
}

// Values measured together and written in prose, one measurement after another or as two
// runs of as many values, fill the capability's lists, or the inputs it numbers in the
// order written. Measurements whose pairing is not plain fill nothing.
TEST(ReadingAsWritten, MeasurementsWrittenInProseFillTheirLists) {
  const Case cases[] = {
      {"hall_petch",
       "A brass has a yield strength of 95 MPa at a grain size of 120 \u00B5m and 180 MPa at a grain size of 10 "
       "\u00B5m. Find the Hall-Petch constants.",
       R"({"d_um":[120,10],"yield_MPa":[95,180]})", 0, ""},
      {"creep_parameters_fit",
       "Creep tests on a titanium alloy give minimum creep rates of 3e-7 1/s under 50 MPa at 900 K, 8e-6 1/s under "
       "120 MPa at 900 K and 2e-5 1/s under 50 MPa at 1000 K. Find the stress exponent.",
       R"({"stress_MPa":[50,120,50],"T":[900,900,1000],"rate":[3e-7,8e-6,2e-5]})", 0, ""},
      {"creep_parameters_fit",
       "Minimum creep rates were 0.00036 /h at 40 MPa and 950 K, 0.0058 /h at 80 MPa and 950 K, and 0.0041 /h at "
       "40 MPa and 1020 K; find the stress exponent.",
       R"({"stress_MPa":[40,80,40],"T":[950,950,1020],"rate":[1e-7,1.61111111111111e-6,1.13888888888889e-6]})", 0, ""},
      {"strain_hardening_exponent",
       "A copper alloy reaches flow stresses of 300 MPa and 345 MPa at true strains of 0.1 and 0.25. What is its "
       "strain-hardening exponent?",
       R"({"true_strain":[0.1,0.25],"true_stress":[300,345]})", 0, ""},
      {"tensile_toughness",
       "The curve of an aluminium alloy passes through stresses of 0, 250, 310 and 290 MPa at strains of 0, 0.002, "
       "0.08 and 0.15, where it broke. Find its toughness.",
       R"({"strain":[0,0.002,0.08,0.15],"stress":[0,250,310,290]})", 0, ""},
      {"fick_first_law_flux",
       "The nitrogen concentration in an iron sheet is 0.6 kg/m^3 at a depth of 2 mm and 0.15 kg/m^3 at a depth of "
       "8 mm, and the diffusion coefficient is 5e-11 m^2/s. What is the diffusion flux?",
       R"({"D":"5e-11 m^2/s","C1":"0.6 kg/m^3","C2":"0.15 kg/m^3","x1":"2 mm","x2":"8 mm"})", 0, ""},
      {"fick_first_law_flux",
       "Concentrations of 2.5 g/cm^3 and 1.5 g/cm^3 at positions of 0.2 cm and 0.7 cm below the surface; D = 1e-9 "
       "m^2/s. Find the flux.",
       R"({"D":"1e-9 m^2/s","C1":"2.5 g/cm^3","C2":"1.5 g/cm^3","x1":"0.2 cm","x2":"0.7 cm"})", 0, ""},
      // Three points where the capability numbers two: nothing is guessed.
      {"fick_first_law_flux",
       "The concentration is 0.6 kg/m^3 at a depth of 2 mm, 0.3 kg/m^3 at a depth of 5 mm and 0.15 kg/m^3 at a "
       "depth of 8 mm, and the diffusion coefficient is 5e-11 m^2/s. What is the diffusion flux?",
       R"({"D":"5e-11 m^2/s"})", 2, ""},
      // Positions from two sides of the plate are no two values of one list.
      {"fick_first_law_flux",
       "The concentration is 0.6 kg/m^3 at 2 mm below the surface and 0.15 kg/m^3 at 8 mm above the surface, and "
       "D is 5e-11 m^2/s. What is the diffusion flux?",
       R"({"D":"5e-11 m^2/s"})", 4, ""},
      // Runs of unlike lengths: the stresses are paired with no strains.
      {"strain_hardening_exponent",
       "Flow stresses of 300 MPa and 345 MPa at true strains of 0.1, 0.25 and 0.4. What is n?",
       R"({"true_strain":[0.1,0.25,0.4]})", 2, ""},
      // "d = 0.1 mm" is one of the grain diameters, never the diameter a yield strength is asked at.
      {"hall_petch", "Yield strength 150 MPa at d = 0.05 mm, 200 MPa at 20 um and 260 MPa at 6 um: find k.", "{}", 6,
       ""},
  };
  expect_readings(cases, true);
}

// A value the question asks at ("the diffusivity at 500 °C", "the time to reach a fraction
// of 0.99") fills the optional input that the asked result is given at. A value whose
// words name another result, or another input it fits, does not.
TEST(ReadingAsWritten, AValueAskedAtFillsTheInputItsResultIsGivenAt) {
  const Case cases[] = {
      {"diffusion_arrhenius_fit",
       "The diffusivity of zinc in copper is 1.1e-15 m^2/s at 450 \u00B0C and 2.9e-14 m^2/s at 550 \u00B0C. Estimate "
       "the diffusivity at 500 \u00B0C.",
       "{\"T\":[723.15,823.15],\"D\":[1.1e-15,2.9e-14],\"T_target\":\"500 \u00B0C\"}", 0, ""},
      {"hall_petch",
       "A brass has a yield strength of 95 MPa at a grain size of 120 \u00B5m and 180 MPa at a grain size of 10 "
       "\u00B5m. What is the predicted yield strength for a grain size of 0.02 mm?",
       R"({"d_um":[120,10],"yield_MPa":[95,180],"d_target_um":20.0})", 0, ""},
      {"hall_petch",
       "A brass has a yield strength of 95 MPa at a grain size of 120 \u00B5m and 180 MPa at a grain size of 10 "
       "\u00B5m. What is its yield strength at a grain diameter of 25?",
       R"({"d_um":[120,10],"yield_MPa":[95,180],"d_target_um":25.0})", 0, ""},
      {"avrami_kinetics",
       "A steel transforms to fractions of 0.2, 0.6 and 0.9 after 30, 60 and 100 s. How long does it take to reach "
       "a transformed fraction of 0.99?",
       R"({"t":[30.0,60.0,100.0],"y":[0.2,0.6,0.9],"y_target":0.99})", 0, ""},
      {"larson_miller_parameter",
       "A turbine blade alloy lasts 2000 h at 900 K. Predict its rupture life at 850 K under the same stress.",
       R"({"T":"900 K","t_r":"2000 h","T2":"850 K"})", 0, ""},
      {"strain_hardening_exponent",
       "A copper alloy reaches flow stresses of 300 MPa and 345 MPa at true strains of 0.1 and 0.25. What true "
       "stress does it reach at a true strain of 0.4?",
       R"({"true_strain":[0.1,0.25],"true_stress":[300,345],"strain_target":0.4})", 0, ""},
      // The activation energy is given at no temperature; the Larson-Miller parameter at
      // none but its own; a temperature named as the absolute temperature is that one.
      {"diffusion_arrhenius_fit",
       "The diffusivity of zinc in copper is 1.1e-15 m^2/s at 450 \u00B0C and 2.9e-14 m^2/s at 550 \u00B0C. What is "
       "the activation energy at 500 \u00B0C?",
       R"({"T":[723.15,823.15],"D":[1.1e-15,2.9e-14]})", 1, ""},
      {"larson_miller_parameter", "A nickel alloy lasts 2000 h at 900 K. What is its Larson-Miller parameter at 850 K?",
       R"({"t_r":"2000 h"})", 2, ""},
      {"larson_miller_parameter",
       "What is the Larson-Miller parameter of a nickel alloy with an absolute temperature of 1000 K and a rupture "
       "time of 800 h?",
       R"({"T":"1000 K","t_r":"800 h"})", 0, ""},
      // Stated before the question asks, a value is measured, not asked at.
      {"diffusion_arrhenius_fit",
       "The diffusivity is 1.1e-15 m^2/s at 450 \u00B0C, 2.9e-14 m^2/s at 550 \u00B0C and 9e-14 m^2/s at 600 "
       "\u00B0C. What is the activation energy?",
       R"({"T":[723.15,823.15,873.15],"D":[1.1e-15,2.9e-14,9e-14]})", 0, ""},
  };
  expect_readings(cases, true);
}

// A material stated at a temperature ("silicon at 350 K") gives an optional temperature
// its value when the question asks for a result given at it (the Fermi level), and when
// no words tie the temperature to anything else.
TEST(ReadingAsWritten, AMaterialAtATemperatureFillsTheTemperatureAnAskedResultNeeds) {
  const std::string data =
      ", with an intrinsic carrier concentration of 4e17 m^-3, is doped with a donor concentration of 2e22 m^-3 and "
      "an acceptor concentration of 1e21 m^-3. ";
  const std::string doping = R"("Nd":"2e22 m^-3","Na":"1e21 m^-3","ni":"4e17 m^-3")";
  const Case cases[] = {
      {"extrinsic_carrier_concentration", "Silicon at 350 K" + data + "Find the position of its Fermi level.",
       "{" + doping + R"(,"T":"350 K"})", 0, ""},
      {"extrinsic_carrier_concentration", "Gallium arsenide at 77 \u00B0C" + data + "Calculate its Fermi level.",
       "{" + doping + ",\"T\":\"77 \u00B0C\"}", 0, ""},
      {"extrinsic_carrier_concentration", "Silicon at 350 K" + data + "What are its electron and hole concentrations?",
       "{" + doping + "}", 1, ""},
      {"extrinsic_carrier_concentration", "Silicon annealed at 1300 K" + data + "Find the position of its Fermi level.",
       "{" + doping + "}", 1, ""},
  };
  expect_readings(cases, true);
}

// A number stated as a change fills only an input that is a change, with the sign its
// words give; never an absolute input such as a temperature.
TEST(ReadingAsWritten, AChangeFillsOnlyADifference) {
  const Case cases[] = {
      {"homogeneous_nucleation",
       "Critical radius for nickel undercooled by 180 K below its melting point Tm = 1455 °C, with gamma = 0.255 J/m^2 "
       "and dHf = 2.53e9 J/m^3",
       R"({"gamma":"0.255 J/m^2","dHf":"2.53e9 J/m^3","Tm":"1455 °C"})", 1, ""},
      {"homogeneous_nucleation",
       "Critical radius with an undercooling of 180 K: Tm = 1455 °C, gamma = 0.255 J/m^2, dHf = 2.53e9 J/m^3",
       R"({"gamma":"0.255 J/m^2","dHf":"2.53e9 J/m^3","Tm":"1455 °C"})", 1, ""},
      {"homogeneous_nucleation",
       "Critical radius 180 K below the melting point: Tm = 1455 °C, gamma = 0.255 J/m^2, dHf = 2.53e9 J/m^3",
       R"({"gamma":"0.255 J/m^2","dHf":"2.53e9 J/m^3","Tm":"1455 °C"})", 1, ""},
      {"thermal_stress", "A steel bar (E = 200 GPa, alpha = 12e-6 1/K) is held while its temperature falls by 45 °C. "
                         "Thermal stress?",
       R"({"E":"200 GPa","alpha":"12e-6 1/K","dT":"-45 °C"})", 0, ""},
      {"thermal_stress", "A steel bar (E = 200 GPa, alpha = 12e-6 1/K) is held and heated by 45 °C. Thermal stress?",
       R"({"E":"200 GPa","alpha":"12e-6 1/K","dT":"45 °C"})", 0, ""},
      {"linear_thermal_expansion", "An aluminium bar (L0 = 2 m, alpha = 23.6e-6 K^-1) is cooled by 80 K; change in length?",
       R"({"alpha":"23.6e-6 K^-1","L0":"2 m","dT":"-80 K"})", 0, ""},
      {"linear_thermal_expansion", "An aluminium bar (L0 = 2 m, alpha = 23.6e-6 K^-1): its temperature drops slowly "
                                   "by 80 K; change in length?",
       R"({"alpha":"23.6e-6 K^-1","L0":"2 m","dT":"-80 K"})", 0, ""},
      {"linear_thermal_expansion", "A bar (L0 = 2 m, alpha = 23.6e-6 K^-1) ends 80 K above room temperature; change in length?",
       R"({"alpha":"23.6e-6 K^-1","L0":"2 m","dT":"80 K"})", 0, ""},
      // A temperature raised by a change is no temperature.
      {"arrhenius_diffusivity", "D with D0 = 2e-5 m^2/s and Q = 142 kJ/mol after the temperature rises by 100 K",
       R"({"D0":"2e-5 m^2/s","Q":"142 kJ/mol"})", 1, ""},
  };
  expect_readings(cases);
}

// A fall of 45 °C is a change of -45 K, never -45 °C read as a temperature.
TEST(ReadingAsWritten, AChangeInDegreesCelsiusIsSolvedAsADifference) {
  const eng::Model& model = ms::builtin_model();
  const ask::CandidateReading r = read_as(
      "thermal_stress", "A steel bar (E = 200 GPa, alpha = 12e-6 1/K) is held while its temperature falls by 45 °C.");
  const eng::Answer read = eng::solve(model, "thermal_stress", r.inputs, std::nullopt);
  const std::vector<eng::GivenInput> meant = {
      {"E", eng::input_str("200 GPa")}, {"alpha", eng::input_str("12e-6 1/K")}, {"dT", eng::input_str("-45 K")}};
  const eng::Answer expected = eng::solve(model, "thermal_stress", meant, std::nullopt);
  ASSERT_EQ(read.outcome, "SOLVED") << read.message;
  ASSERT_EQ(expected.outcome, "SOLVED") << expected.message;
  ASSERT_TRUE(read.value && expected.value);
  EXPECT_EQ(*read.value, *expected.value);
  EXPECT_GT(*read.value, 0.0);  // a bar held while it cools is in tension
}

// Several values of one quantity where the capability takes one are placed nowhere.
TEST(ReadingAsWritten, ARunOfValuesFillsNoSingleValueInput) {
  const Doubted cases[] = {
      {"true_stress_and_strain", "engineering stresses 300, 350 and 400 MPa at strains 0.1, 0.2 and 0.3; true stress?",
       "{}", 2, "this capability takes one value of stress, but the question gives 300, 350 and 400 MPa"},
      {"true_stress_and_strain", "true stress for strain = 0.1, 0.2 and 0.3 at stress = 400 MPa", R"({"stress":"400 MPa"})",
       1, "this capability takes one value of strain, but the question gives 0.1, 0.2 and 0.3"},
      {"arrhenius_diffusivity", "D at 800, 900 and 1000 K with D0 = 2e-5 m^2/s and Q = 142 kJ/mol",
       R"({"D0":"2e-5 m^2/s","Q":"142 kJ/mol"})", 1,
       "this capability takes one value of T, but the question gives 800, 900 and 1000 K"},
      // A target of a capability with lists takes one value too.
      {"hall_petch", "grain sizes 10, 20, 50 um, yield strengths 300, 250, 200 MPa, and d_target_um 5, 6 and 7",
       R"({"d_um":[10.0,20.0,50.0],"yield_MPa":[300.0,250.0,200.0]})", 1,
       "this capability takes one value of d_target_um, but the question gives 5, 6 and 7"},
      {"d_spacing_cubic", "spacing for a = 0.36 nm and l = 1, 1, 0", R"({"a":"0.36 nm"})", 1,
       "this capability takes one value of l, but the question gives 1, 1 and 0"},
  };
  expect_doubted(cases);
}

// Words for the order of a reflection fill n; the 2 of "2θ" never does.
TEST(ReadingAsWritten, AnOrderWrittenAsAWordFillsTheOrder) {
  const Case cases[] = {
      {"bragg_spacing", "spacing from a first-order reflection at theta = 22.4 degrees with lambda = 0.154 nm",
       R"({"lam":"0.154 nm","theta":22.4,"n":1})", 0, ""},
      {"bragg_spacing", "spacing from the first order reflection at theta = 22.4 degrees, lambda = 0.154 nm",
       R"({"lam":"0.154 nm","theta":22.4,"n":1})", 0, ""},
      {"bragg_spacing", "spacing from a second-order reflection at theta = 22.4 degrees with lambda = 0.154 nm",
       R"({"lam":"0.154 nm","theta":22.4,"n":2})", 0, ""},
      {"bragg_spacing", "spacing from the 2nd order reflection at theta = 22.4 degrees with lambda = 0.154 nm",
       R"({"lam":"0.154 nm","theta":22.4,"n":2})", 0, ""},
      {"bragg_angle", "Bragg angle of the third order reflection for d = 0.2 nm and lambda = 0.154 nm",
       R"({"d":"0.2 nm","lam":"0.154 nm","n":3})", 0, ""},
      {"bragg_angle", "Bragg angle of the 3rd-order reflection for d = 0.2 nm and lambda = 0.154 nm",
       R"({"d":"0.2 nm","lam":"0.154 nm","n":3})", 0, ""},
      // "2θ = 38.2°" is twice θ: neither its 2 nor its 38.2 is placed.
      {"bragg_spacing", "a first-order peak at 2\u03B8 = 38.2\u00B0 with \u03BB = 0.1542 nm; spacing?",
       R"({"lam":"0.1542 nm","n":1})", 2, ""},
      {"bragg_spacing", "a peak at 2\u03B8 38.2\u00B0 with \u03BB = 0.1542 nm; spacing?", R"({"lam":"0.1542 nm"})", 2, ""},
  };
  expect_readings(cases);
}

// A value whose words name a result of its own kind, or a second value that fits the same
// input, keeps the words from saying which value the input takes: the input stays empty.
TEST(ReadingAsWritten, AValueTheWordsDoNotGiveToTheInputIsNotPlaced) {
  const Case cases[] = {
      {"maxwell_stress_relaxation",
       "E = 1 GPa, eta = 5.4e12 Pa*s, with a relaxation time of 1.5 h: stress left after 45 min?",
       R"({"E":"1 GPa","eta":"5.4e12 Pa*s"})", 2, ""},
      {"einstein_heat_capacity", "Einstein temperatures of 240 K and 320 K: molar heat capacity of the first at 300 K?",
       R"({})", 3, ""},
      {"debye_heat_capacity", "theta_D is 343 K for copper and 428 K for aluminium. Debye heat capacity of copper at 100 K?",
       R"({})", 3, ""},
      // The same value twice keeps the input; a number after an article qualifies its noun.
      {"offset_yield_strength",
       "yield strength by the 0.1 % offset method (offset 0.001) for strain [0, 0.001, 0.002], stress [0, 190, 240] MPa "
       "and E = 200 GPa",
       R"({"strain":[0,0.001,0.002],"stress":[0,190,240],"E":"200 GPa","offset":0.001})", 1, ""},
      {"volumetric_thermal_expansion", "the new volume of a 1 cm^3 steel cube (alpha 12e-6 /K) after heating by 600 K",
       R"({"alpha":"12e-6 1/K","V0":"1 cm^3","dT":"600 K"})", 0, ""},
  };
  expect_readings(cases);
}

// Through the whole reader: numbers, units and names as people write them are read
// whole before any value is placed.
TEST(ReadingAsWritten, NumbersAreReadWholeThroughTheReader) {
  struct Read {
    std::string question;
    std::string key;
    std::string inputs;
  } cases[] = {
      {"Arrhenius fit. Temperature (\u00B0C): 400, 500, 600; diffusivity (m^2/s): 2e-15, 3e-14, 2.5e-13. Find the "
       "activation energy.",
       "diffusion_arrhenius_fit", R"({"T":[673.15,773.15,873.15],"D":[2e-15,3e-14,2.5e-13]})"},
      {"Molecular weight averages: molecular weights of 15,000, 30,000 and 60,000 g/mol with number fractions 0.2, "
       "0.5 and 0.3",
       "molecular_weight_averages", R"({"M":[15000.0,30000.0,60000.0],"fraction":[0.2,0.5,0.3],"basis":"number"})"},
      {"A first-order peak at 2\u03B8 = 38.2\u00B0 with \u03BB = 0.1542 nm; interplanar spacing?", "bragg_spacing",
       R"({"lam":"0.1542 nm","theta":19.1,"n":1})"},
      {"Bragg angle for the 2nd order reflection from d = 0.2 nm with lambda = 0.154 nm", "bragg_angle",
       R"({"d":"0.2 nm","lam":"0.154 nm","n":2})"},
      {"Weibull design stress that keeps the failure probability at 1 in 10000 for m = 12 and sigma0 = 400 MPa",
       "weibull_design_stress", R"({"P_failure":0.0001,"sigma0":"400 MPa","m":12.0})"},
      {"True stress: engineering stress 480 \u00B1 6 MPa at a strain of 0.15", "true_stress_and_strain",
       R"({"stress":"480 MPa","strain":0.15})"},
      {"Fraction transformed 0.10 after 30 s, 0.45 after 2 min and 0.90 after 5 min; find n and k.", "avrami_kinetics",
       R"({"t":[30,120,300],"y":[0.10,0.45,0.90]})"},
      // The temperature's unit fits only the one temperature the capability needs.
      {"Larson-Miller parameter: rupture after 2 h 15 min at 900 K", "larson_miller_parameter",
       R"({"T":"900 K","t_r":"2.25 h"})"},
  };
  for (const Read& c : cases) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    EXPECT_EQ(field(reply, "capability"), c.key) << c.question;
    const json::Value* inputs = reply.find("inputs");
    EXPECT_EQ(inputs ? json::write_compact(*inputs) : "", c.inputs) << c.question;
  }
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
