#include "ask/placement/material_fill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace zy::ask {
namespace {

// A small source: "copper" and "nickel" are metals with a structure, weight and radius,
// "NaCl" is a ceramic, and "Cu Kα" a wavelength; only "density" and "bragg" take them.
class FakeMaterials final : public eng::MaterialSource {
 public:
  std::vector<eng::MaterialMention> mentions(std::string_view text) const override {
    std::vector<eng::MaterialMention> out;
    for (const char* name : {"copper", "nickel", "NaCl", "Cu Kα", "GaAs", "γ-iron"})
      if (size_t at = text.find(name); at != std::string_view::npos) out.push_back({at, at + std::string_view(name).size(), name});
    // "Sc" is scandium after "of", the structure it spells before "cell".
    if (size_t at = text.find("of Sc"); at != std::string_view::npos) out.push_back({at + 3, at + 5, "scandium", true, false});
    if (size_t at = text.find("Sc cell"); at != std::string_view::npos) out.push_back({at, at + 2, "scandium", true, true});
    return out;
  }
  eng::MaterialInputs inputs(std::string_view capability, std::string_view name,
                             std::span<const double> temperatures_k,
                             eng::StatedCoordination coordination) const override {
    last_coordination[std::string(name)] = coordination;
    last_temperatures.assign(temperatures_k.begin(), temperatures_k.end());
    eng::MaterialInputs in;
    const bool metal = name == "copper" || name == "nickel";
    if (capability == "density" && metal) {
      in.fit = eng::MaterialInputs::Fit::Fits;
      in.kind = "element";
      in.material = std::string(name);
      in.values = {{"structure", "FCC", "tables"},
                   {"A", name == "copper" ? "63.546 g/mol" : "58.6934 g/mol", "tables"},
                   {"R", name == "copper" ? "1.2763277400417183 Å" : "1.245 Å", "tables"}};
    } else if (capability == "density" && name == "NaCl") {
      in.fit = eng::MaterialInputs::Fit::OtherKind;
      in.kind = "ceramic";
      in.material = "NaCl";
    } else if (capability == "bragg" && name == "Cu Kα") {
      in.fit = eng::MaterialInputs::Fit::Fits;
      in.kind = "radiation";
      in.material = "Cu Kα";
      in.values = {{"lam", "1.5419 Å", "lines"}};
    } else if (capability == "bragg" && metal) {
      in.fit = eng::MaterialInputs::Fit::None;
    } else if (capability == "carriers" && name == "GaAs") {
      in.fit = eng::MaterialInputs::Fit::Fits;
      in.kind = "semiconductor";
      in.material = "GaAs";
      in.values = {{"Eg", "1.42 eV", "tables"}, {"me", "0.066", "masses"}};
      in.lacking = {"mh"};
    } else if (capability == "diffusion" && name == "γ-iron") {
      in.withheld = "the built-in data for γ-iron holds from 912 to 1394 °C, not at the temperature stated";
    }
    return in;
  }
  bool takes_material(std::string_view capability) const override {
    return capability == "density" || capability == "bragg" || capability == "carriers" || capability == "diffusion";
  }

  mutable std::vector<double> last_temperatures;
  mutable std::map<std::string, eng::StatedCoordination> last_coordination;
};

std::map<std::string, std::string> inputs_of(const CandidateReading& r) {
  std::map<std::string, std::string> out;
  for (const eng::GivenInput& g : r.inputs) out[g.first] = eng::input_text(g.second);
  return out;
}

CandidateReading reading(std::string key, std::vector<std::string> needs, NamedInputs stated = {}) {
  CandidateReading r;
  r.key = std::move(key);
  r.needs = std::move(needs);
  r.inputs = std::move(stated);
  r.score = 1.0f;
  return r;
}

NamedMaterials named_in(const FakeMaterials& source, std::string_view question) {
  NamedMaterials named;
  named.source = &source;
  named.mentions = source.mentions(question);
  named.temperatures_k = stated_temperatures(question);
  return named;
}

TEST(MaterialFill, FillsOnlyWhatTheQuestionLeavesOut) {
  const FakeMaterials source;
  CandidateReading r = reading("density", {"structure", "A"}, {{"R", eng::input_str("0.128 nm")}});
  fill_from_materials(named_in(source, "density of copper with R = 0.128 nm"), r);
  EXPECT_TRUE(r.needs.empty());
  EXPECT_EQ(inputs_of(r), (std::map<std::string, std::string>{{"R", "0.128 nm"}, {"structure", "FCC"}, {"A", "63.546 g/mol"}}));
  ASSERT_EQ(r.from_data.size(), 2u);
  EXPECT_EQ(r.from_data[0].material, "copper");
  EXPECT_EQ(r.from_data[0].source, "tables");
}

// A stated value the reader could not place may be the one the data holds: nothing is
// filled beside it, and neither is an optional input, which keeps its default.
TEST(MaterialFill, FillsNothingBesideAnUnplacedValueNorAnOptionalInput) {
  const FakeMaterials source;
  CandidateReading unplaced = reading("density", {"A", "R"}, {{"structure", eng::input_str("FCC")}});
  unplaced.unplaced = 1;
  fill_from_materials(named_in(source, "density of copper, weight 63.5 g per mole"), unplaced);
  EXPECT_EQ(unplaced.needs.size(), 2u);
  EXPECT_EQ(unplaced.inputs.size(), 1u);
  EXPECT_TRUE(unplaced.from_data.empty());

  CandidateReading optional = reading("density", {"R"}, {{"structure", eng::input_str("FCC")}});
  fill_from_materials(named_in(source, "density of copper"), optional);
  EXPECT_EQ(inputs_of(optional), (std::map<std::string, std::string>{{"R", "1.2763277400417183 Å"}, {"structure", "FCC"}}));
}

// An input the question names with a value it could not read ("A = 63.5 g per atom")
// has the question's own value: the data does not stand in for it, though it fills the rest.
TEST(MaterialFill, FillsNoInputTheQuestionStatesUnread) {
  const FakeMaterials source;
  CandidateReading r = reading("density", {"structure", "A"}, {{"R", eng::input_str("0.128 nm")}});
  r.stated_unread = {"A"};
  fill_from_materials(named_in(source, "density of copper with R = 0.128 nm"), r);
  EXPECT_EQ(r.needs, std::vector<std::string>{"A"});
  EXPECT_EQ(inputs_of(r), (std::map<std::string, std::string>{{"R", "0.128 nm"}, {"structure", "FCC"}}));
}

TEST(MaterialFill, FillsNothingWhereTheMaterialsDisagreeOrNoneFits) {
  const FakeMaterials source;
  const char* const questions[] = {
      "density of copper and nickel",  // two metals: not one material
      "density of steel",              // no material the data holds
  };
  for (const char* q : questions) {
    CandidateReading r = reading("density", {"structure", "A", "R"});
    fill_from_materials(named_in(source, q), r);
    EXPECT_EQ(r.needs.size(), 3u) << q;
    EXPECT_TRUE(r.inputs.empty()) << q;
    EXPECT_TRUE(r.doubts.empty()) << q;
  }
}

TEST(MaterialFill, MaterialsOfDifferentKindsFillTheirOwnInputs) {
  const FakeMaterials source;
  CandidateReading r = reading("bragg", {"lam"}, {{"d", eng::input_str("0.2 nm")}});
  fill_from_materials(named_in(source, "the (111) reflection of copper with Cu Kα"), r);
  EXPECT_TRUE(r.complete());
  EXPECT_EQ(inputs_of(r).at("lam"), "1.5419 Å");
}

TEST(MaterialFill, AMaterialOfAnotherKindDoubtsTheReading) {
  const FakeMaterials source;
  CandidateReading r = reading("density", {"structure", "A", "R"});
  fill_from_materials(named_in(source, "theoretical density of NaCl"), r);
  EXPECT_FALSE(r.complete());
  ASSERT_EQ(r.doubts.size(), 1u);
  EXPECT_EQ(r.doubts[0], "NaCl is a ceramic, which this calculation is not for");
  EXPECT_LT(r.score, 1.0f);
  EXPECT_TRUE(r.inputs.empty());
}

// A metal's cell filled into a capability of its crystal system says the system the
// question leaves unsaid; a doubt of another word stays, and a wavelength says no system.
TEST(MaterialFill, AMetalsFilledCellSaysItsCrystalSystem) {
  const FakeMaterials source;
  const std::string hexagonal = "the question does not say 'hexagonal', which tells this capability from another";
  const std::string planar = "the question does not say 'planar', which tells this capability from another";
  CandidateReading metal = reading("density", {"structure", "A", "R"});
  metal.doubts = {hexagonal, planar};
  fill_from_materials(named_in(source, "the (002) spacing of copper"), metal);
  EXPECT_EQ(metal.doubts, std::vector<std::string>{planar});
  CandidateReading line = reading("bragg", {"lam"});
  line.doubts = {"the question does not say 'cubic', which tells this capability from another"};
  fill_from_materials(named_in(source, "with Cu Kα"), line);
  EXPECT_EQ(line.doubts.size(), 1u);
}

TEST(MaterialFill, ReadsTheStatedTemperatures) {
  const std::pair<const char*, std::vector<double>> cases[] = {
      {"at 1000 °C", {1273.15}},
      {"at 1,000 °C", {1273.15}},
      {"at 1200 K and 25.5 °C", {1200.0, 298.65}},
      // A unit the reader does not read leaves its value unplaced, and the reading fills
      // nothing beside it.
      {"at 1200 K and 25.5 ºC", {1200.0}},
      {"at 300 kelvin", {300.0}},
      {"at 212 °F", {373.15}},
      {"at -50 °C", {223.15}},
      {"at room temperature", {293.15}},
      {"at 77 K, 2 km, 5 kg, 30 s and 4 Kb", {77.0}},
      {"Cu Kα radiation, 0.2 nm, 20 keV", {}},
      // A change of temperature says nothing about the material's own.
      {"heated by 80 °C", {}},
      {"cooled by -20 °C", {}},
      {"ΔT = 100 K", {}},
      {"dT=50 K at 300 K", {300.0}},
      {"a temperature rise of 150 °C from 20 °C", {293.15}},
      {"heated from 20 °C to 170 °C", {293.15, 443.15}},
      // A spread between a temperature and its unit is that temperature's, and no other.
      {"at 500 ± 2% K", {500.0}},
      {"at 900 +/- 5 °C", {1173.15}},
      {"at 900 ± 5 °C", {1173.15}},
      {"at 500 (±2 %) K", {500.0}},
      {"from 20 (± 2%) °C to 80 (±2 %) °C", {293.15, 353.15}},
      // A root written out states its square root.
      {"at sqrt(250000) K", {500.0}},
      {"from sqrt(400) °C to \u221A6400 °C", {293.15, 353.15}},
      {"cooled by -sqrt(400) °C", {}},
      {"at 500 (± 2%) K", {500.0}},
      {"at 500 ± 2%", {}},
      {"at 500 (±2", {}},
      // Every form the reader reads a number in is a temperature in it.
      {"at 1.3e3 K", {1300.0}},
      {"at 1.3E3 K", {1300.0}},
      {"at 5e2 °C", {773.15}},
      {"at 1.3 × 10^3 K", {1300.0}},
      {"at 1.3·10³ K", {1300.0}},
      {"at 1,300 K", {1300.0}},
      {"at 1100 plus or minus 5 °C", {1373.15}},
      {"at 1100 +/- 5 °C", {1373.15}},
      {"at 2.0e3 kelvin", {2000.0}},
      {"heated by 1.5e2 °C", {}},
      {"ΔT = 1.0 × 10^2 K", {}},
      {"at T (K): 1100, 1200", {1100.0, 1200.0}},
      {"at [500, 600] °C", {773.15, 873.15}},
      {"(111) reflection, 1.54 Å, K-alpha", {}},
  };
  for (const auto& [text, expected] : cases) {
    const std::vector<double> got = stated_temperatures(text);
    ASSERT_EQ(got.size(), expected.size()) << text;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_DOUBLE_EQ(got[i], expected[i]) << text;
  }
}

// A temperature written as an expression is stated, though not read here: no data of a
// set temperature (room temperature among them) is filled for it.
TEST(MaterialFill, ATemperatureWrittenAsAnExpressionIsStatedUnread) {
  // A root is read above; other arithmetic is stated all the same.
  for (const char* text : {"at (273 + 25) °C", "at (2 * 150) K"}) {
    const std::vector<double> got = stated_temperatures(text);
    ASSERT_EQ(got.size(), 1u) << text;
    EXPECT_TRUE(std::isnan(got[0])) << text;
  }
  EXPECT_TRUE(stated_temperatures("the (111) K-alpha line").empty());
  EXPECT_TRUE(stated_temperatures("the (1 -1 0) K line").empty());
}

// A named material fills the optional inputs its data holds as well as the needed ones; a
// stated one wins, and an optional input its data lacks keeps the default the reply names.
TEST(MaterialFill, FillsTheOptionalInputsTheDataHoldsAndNamesTheDefaultsLeft) {
  const FakeMaterials source;
  eng::ProcedureSpec spec;
  spec.key = "carriers";
  const auto input = [](const char* symbol, bool required, const char* meaning) {
    eng::InputSpec in;
    in.symbol = symbol;
    in.required = required;
    in.meaning = meaning;
    in.type = "number";
    return in;
  };
  spec.inputs = {input("Eg", true, "band gap"), input("T", true, "temperature"),
                 input("me", false, "electron effective mass / m0 (default 1)"),
                 input("mh", false, "hole effective mass / m0 (default 1)")};
  CandidateReading r = reading("carriers", {"Eg"}, {{"T", eng::input_str("300 K")}});
  fill_from_materials(named_in(source, "ni of GaAs at 300 K"), r, &spec);
  EXPECT_TRUE(r.complete());
  EXPECT_EQ(inputs_of(r), (std::map<std::string, std::string>{{"T", "300 K"}, {"Eg", "1.42 eV"}, {"me", "0.066"}}));
  ASSERT_EQ(r.defaults_used.size(), 1u);
  EXPECT_EQ(r.defaults_used[0].input, "mh");
  EXPECT_EQ(r.defaults_used[0].value, "1");

  CandidateReading stated = reading("carriers", {"Eg"}, {{"T", eng::input_str("300 K")}, {"me", eng::input_float(0.067)}});
  fill_from_materials(named_in(source, "ni of GaAs at 300 K, me = 0.067"), stated, &spec);
  EXPECT_EQ(inputs_of(stated).at("me"), "0.067");
  EXPECT_EQ(stated.from_data.size(), 1u);

  // Without the capability's spec (a formula's reading) no input is taken for optional.
  CandidateReading formula = reading("carriers", {"Eg"}, {{"T", eng::input_str("300 K")}});
  fill_from_materials(named_in(source, "ni of GaAs at 300 K"), formula);
  EXPECT_EQ(inputs_of(formula), (std::map<std::string, std::string>{{"T", "300 K"}, {"Eg", "1.42 eV"}}));

  json::Value inputs = json::Value::object();
  for (const eng::GivenInput& g : r.inputs) inputs.set(g.first, json::Value::string(eng::input_text(g.second)));
  json::Value reply = json::Value::object();
  reply.set("capability", json::Value::string("carriers"));
  reply.set("inputs", inputs);
  reply.set("message", json::Value::string("Carriers."));
  note_filled_values({r}, reply);
  ASSERT_NE(reply.find("defaults_used"), nullptr);
  EXPECT_EQ(reply.find("from_data")->size(), 2u);
  EXPECT_EQ(reply.find("message")->text(),
            "Carriers. Eg = 1.42 eV from built-in data for GaAs (tables); me = 0.066 from built-in data for GaAs (masses); "
            "mh = 1, the calculation's default: the built-in data for GaAs holds no value of it here.");
}

// A phase named outside its range says why a reading left short has nothing filled; a
// symbol left to the structure it spells says so in the reading that took it.
TEST(MaterialFill, SaysWhyNothingIsFilledAndWhichWayASymbolWasRead) {
  const FakeMaterials source;
  CandidateReading short_reading = reading("diffusion", {"D0", "Q"}, {{"T", eng::input_str("700 °C")}});
  fill_from_materials(named_in(source, "D of carbon in γ-iron at 700 °C"), short_reading);
  EXPECT_EQ(short_reading.doubts,
            std::vector<std::string>{"the built-in data for γ-iron holds from 912 to 1394 °C, not at the temperature stated"});
  CandidateReading complete = reading("diffusion", {}, {{"T", eng::input_str("700 °C")}});
  fill_from_materials(named_in(source, "D of carbon in γ-iron at 700 °C, D0 = 1 m^2/s, Q = 1 kJ/mol"), complete);
  EXPECT_TRUE(complete.doubts.empty());

  NamedMaterials cell = named_in(source, "APF of a Sc cell");
  cell.aside = {{"Sc", "scandium"}};
  CandidateReading structure = reading("density", {}, {{"structure", eng::input_str("SC")}});
  fill_from_materials(cell, structure);
  EXPECT_EQ(structure.doubts, std::vector<std::string>{"'Sc' is read as SC, though it is also the symbol of scandium"});
  CandidateReading other = reading("density", {}, {{"structure", eng::input_str("BCC")}});
  fill_from_materials(cell, other);
  EXPECT_TRUE(other.doubts.empty());
}

// The tokens of a symbol read as its element carry the element's name, wherever the
// question asks about it as a material; the one left aside keeps its own text.
TEST(MaterialFill, ASymbolReadAsItsElementIsReadAsItsName) {
  const FakeMaterials source;
  const std::string question = "APF of Sc, not of a Sc cell";
  NamedMaterials named;
  named.source = &source;
  for (eng::MaterialMention& m : source.mentions(question))
    if (!m.aside) named.mentions.push_back(std::move(m));
  std::vector<Token> tokens = tokenize(question);
  read_symbols_as_materials(named, tokens);
  std::vector<std::string> words;
  for (const Token& t : tokens)
    if (t.kind == TokenKind::Word) words.push_back(t.text);
  EXPECT_EQ(words, (std::vector<std::string>{"apf", "of", "scandium", "not", "of", "a", "sc", "cell"}));
}

TEST(MaterialFill, TheReplyListsEachFilledValueWithItsSource) {
  const FakeMaterials source;
  CandidateReading r = reading("density", {"structure", "A", "R"});
  fill_from_materials(named_in(source, "density of copper"), r);
  json::Value inputs = json::Value::object();
  for (const eng::GivenInput& g : r.inputs) inputs.set(g.first, json::Value::string(eng::input_text(g.second)));
  json::Value answer = json::Value::object();
  answer.set("outcome", json::Value::string("SOLVED"));
  json::Value reply = json::Value::object();
  reply.set("capability", json::Value::string("density"));
  reply.set("inputs", inputs);
  reply.set("message", json::Value::string("Density."));
  reply.set("answer", answer);
  note_filled_values({r}, reply);
  const json::Value* list = reply.find("from_data");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ(list->items()[0].find("line")->text(), "structure = FCC from built-in data for copper (tables)");
  EXPECT_EQ(reply.find("message")->text(),
            "Density. structure = FCC from built-in data for copper (tables); A = 63.546 g/mol from built-in data for "
            "copper (tables); R = 1.27633 Å from built-in data for copper (tables).");
  EXPECT_EQ(reply.find("answer")->find("from_data")->size(), 3u);
}

// A coordination stated at an ion, for a role, or for the structure as a whole; where
// it is not clear whose it is, every ion's radius is in doubt (-1).
TEST(MaterialFill, ReadsTheCoordinationStatedForEachIon) {
  struct Case {
    const char* text;
    std::vector<eng::MaterialMention> mentions;
    std::vector<std::pair<int, int>> expected;  // per mention: cation's, anion's
  };
  const auto ion = [](std::string_view text, std::string_view name) {
    const size_t at = text.find(name);
    return eng::MaterialMention{at, at + name.size(), std::string(name)};
  };
  const char* q1 = "Using the eight-coordinated radius of Cs+ and the radius of I−, find the radius ratio.";
  const char* q2 = "Find the radius ratio of Cs+ (CN = 8) and Cl-.";
  const char* q3 = "Find r/R for Cs+ in eightfold coordination and I− in 8-fold coordination.";
  const char* q4 = "In the CsCl structure, where each ion has eight neighbours, find the ratio of Cs+ to Cl-.";
  const char* q5 = "In CsCl the cation sits in cubic coordination; find the radius ratio of Cs+ and Cl-.";
  const char* q6 = "With a coordination number of 8, find the radius ratio of Cs+ and Cl-.";
  const char* q7 = "Find the radius ratio of Na+ and Cl- for a tetrahedral site.";
  const char* q8 = "Find the radius ratio of Mg2+ and O2- in a cubic crystal.";
  const char* q9 = "Find the radius ratio of CsCl, where each ion has CN 8.";
  // No coordination has three digits: a longer run ("4294967304", 8 past 2^32) is an
  // unclear one, never read far enough to wrap around into eight.
  const char* q10 = "Find r/R for Cs+ in 4294967304-fold coordination and Cl-.";
  const char* q11 = "Find the radius ratio of Cs+ (CN = 108) and Cl-.";
  const Case cases[] = {
      {q1, {ion(q1, "Cs+"), ion(q1, "I−")}, {{8, 8}, {0, 0}}},
      {q2, {ion(q2, "Cs+"), ion(q2, "Cl-")}, {{8, 8}, {0, 0}}},
      {q3, {ion(q3, "Cs+"), ion(q3, "I−")}, {{8, 8}, {8, 8}}},
      {q4, {ion(q4, "CsCl"), ion(q4, "Cs+"), ion(q4, "Cl-")}, {{8, 8}, {8, 8}, {8, 8}}},
      {q5, {ion(q5, "CsCl"), ion(q5, "Cs+"), ion(q5, "Cl-")}, {{8, 0}, {8, 8}, {0, 0}}},
      {q6, {ion(q6, "Cs+"), ion(q6, "Cl-")}, {{-1, -1}, {-1, -1}}},  // whose?
      {q7, {ion(q7, "Na+"), ion(q7, "Cl-")}, {{-1, -1}, {-1, -1}}},
      {q8, {ion(q8, "Mg2+"), ion(q8, "O2-")}, {{0, 0}, {0, 0}}},  // a cubic crystal is no coordination
      {q9, {ion(q9, "CsCl")}, {{8, 8}}},
      {q10, {ion(q10, "Cs+"), ion(q10, "Cl-")}, {{-1, -1}, {0, 0}}},
      {q11, {ion(q11, "Cs+"), ion(q11, "Cl-")}, {{-1, -1}, {0, 0}}},
  };
  for (const Case& c : cases) {
    const std::vector<eng::StatedCoordination> got = stated_coordination(c.text, c.mentions);
    ASSERT_EQ(got.size(), c.expected.size()) << c.text;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].cation, c.expected[i].first) << c.text << " / " << c.mentions[i].name;
      EXPECT_EQ(got[i].anion, c.expected[i].second) << c.text << " / " << c.mentions[i].name;
    }
  }
}

TEST(MaterialFill, ReadsTheQuantitiesAQuestionNamesToUse) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"From its density and atomic weight, compute the lattice parameter of platinum.", {"rho", "A"}},
      {"Compute the lattice parameter of platinum using the density.", {"rho"}},
      {"Given its atomic radius, what is the lattice parameter of platinum?", {"R"}},
      {"Find the interplanar spacing of the (111) planes of gold from its lattice constant.", {"a"}},
      {"Based on the metallic radius, find the lattice parameter of tungsten.", {"R"}},
      // Named only as what is asked, or not a quantity to use: nothing.
      {"Compute the density of platinum from its structure.", {}},
      {"Using Cu Kα radiation, at what angle does the (111) reflection of gold appear?", {}},
      {"What is the lattice parameter of platinum?", {}},
      {"Use the radius ratio of Na+ to Cl- to find the coordination.", {}},
  };
  for (const auto& [q, expected] : cases) EXPECT_EQ(named_quantities(q), expected) << q;
}

// A capability that takes none of the quantities named leaves the data alone; a value
// filled only for the way a question names is filled only then.
TEST(MaterialFill, TheNamedQuantitiesDecideWhichWayIsFilled) {
  const FakeMaterials source;
  NamedMaterials by_weight = named_in(source, "density of copper from its atomic weight");
  by_weight.named_inputs = {"A"};
  CandidateReading takes = reading("density", {"structure", "A", "R"});
  fill_from_materials(by_weight, takes);
  EXPECT_TRUE(takes.needs.empty());

  NamedMaterials by_density = named_in(source, "density of copper using the lattice parameter");
  by_density.named_inputs = {"a"};
  CandidateReading other_way = reading("density", {"structure", "A", "R"});
  fill_from_materials(by_density, other_way);
  EXPECT_EQ(other_way.needs.size(), 3u);
  EXPECT_TRUE(other_way.from_data.empty());
}

}  // namespace
}  // namespace zy::ask
