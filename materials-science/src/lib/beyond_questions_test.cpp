// Where the model ends (data/beyond.json): the quantities no capability gives, the
// conditions capabilities hold under and the qualifiers that change what a stated value is.
// Every record's own questions, and a set of decoys written to tempt one capability each,
// must stay unanswered; near-misses that state such words, deny them or ask what the
// capability gives must stay answered. The first test keeps the list of quantities true as
// capabilities and formulas arrive: rerun it after adding any.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ask/evidence/beyond_records.h"
#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/answer_rows.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;
using ms::testing::field;
namespace fs = std::filesystem;

const json::Value& beyond_data() {
  const json::Value* b = ms::builtin_model().data.terms.find("beyond");
  EXPECT_TRUE(b && b->is_object());
  static const json::Value empty = json::Value::object();
  return b ? *b : empty;
}

std::vector<const json::Value*> records(std::string_view kind) {
  std::vector<const json::Value*> out;
  if (const json::Value* list = beyond_data().find(kind); list && list->is_array())
    for (const json::Value& r : list->items()) out.push_back(&r);
  return out;
}

std::vector<std::string> strings(const json::Value& record, std::string_view key) {
  std::vector<std::string> out;
  if (const json::Value* list = record.find(key); list && list->is_array())
    for (const json::Value& v : list->items()) out.push_back(v.text());
  return out;
}

bool is_capability(std::string_view key) {
  const eng::ModelData& data = ms::builtin_model().data;
  for (const eng::ProcedureSpec& p : data.procedures)
    if (p.key == key) return true;
  for (const eng::RelationSpec& r : data.relations)
    if (r.key == key) return true;
  return false;
}

// Rows of a table in testdata/beyond: tab-separated columns, "#" lines are comments.
std::vector<std::vector<std::string>> table(std::string_view name) {
  const fs::path path = fs::path(QUORLEN_SOURCE_DIR) / "materials-science" / "src" / "lib" / "testdata" / "beyond" / name;
  std::ifstream in(path);
  EXPECT_TRUE(in) << path;
  std::vector<std::vector<std::string>> rows;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> cols;
    for (size_t from = 0;;) {
      const size_t tab = line.find('\t', from);
      cols.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
      if (tab == std::string::npos) break;
      from = tab + 1;
    }
    rows.push_back(std::move(cols));
  }
  return rows;
}

// No quantity listed as beyond the model may name a result a capability or formula gives:
// a new capability that gives one makes its entry false, and this test says which.
TEST(BeyondRecords, NoListedQuantityIsAResultOfTheModel) {
  const eng::ModelData& data = ms::builtin_model().data;
  std::vector<std::string> named;
  size_t phrases = 0;
  for (const json::Value* r : records("quantities"))
    for (const std::string& words : strings(*r, "words")) {
      ++phrases;
      for (const std::string& result : ask::results_named_by(data, words)) named.push_back(words + " -> " + result);
    }
  // The phrases the reading checks take as evidence name quantities no calculation gives (a
  // formula may relate one), and must stay as true.
  // An average of readings stated in any unit (of hardness numbers, say) is no calculation
  // of the quantity read.
  const auto of_stated_readings = [&](const std::string& result) {
    const std::string key = result.substr(0, result.find(':'));
    for (const eng::ProcedureSpec& p : data.procedures)
      if (p.key == key)
        return std::any_of(p.inputs.begin(), p.inputs.end(),
                           [](const eng::InputSpec& in) { return in.type == "vector" && in.any_unit; });
    return false;
  };
  size_t evidence = 0;
  for (const json::Value* r : records("quantities"))
    for (const std::string& words : strings(*r, "evidence")) {
      ++evidence;
      for (const std::string& result : ask::results_named_by(data, words, false))
        if (!of_stated_readings(result)) named.push_back("evidence: " + words + " -> " + result);
    }
  EXPECT_GT(phrases, 400u);
  EXPECT_GT(evidence, 50u);
  for (const std::string& n : named) ADD_FAILURE() << "listed as beyond the model, but a result of it: " << n;
}

TEST(BeyondRecords, TheResultTestTellsAQuantityFromOneSharingAWord) {
  const eng::ModelData& data = ms::builtin_model().data;
  // Same head, more specific result, or the same quantity of a named material: named.
  EXPECT_FALSE(ask::results_named_by(data, "conduction-electron density").empty());
  EXPECT_FALSE(ask::results_named_by(data, "density").empty());
  EXPECT_FALSE(ask::results_named_by(data, "thermal conductivity of copper").empty());
  // Another quantity sharing words: not named.
  EXPECT_TRUE(ask::results_named_by(data, "density of electron states at the fermi level").empty());
  EXPECT_TRUE(ask::results_named_by(data, "fatigue life").empty());
  EXPECT_TRUE(ask::results_named_by(data, "martensite start temperature").empty());
}

TEST(BeyondRecords, TheTablesAreWholeAndNameTheModelsCapabilities) {
  const std::vector<const json::Value*> quantities = records("quantities");
  EXPECT_GE(quantities.size(), 200u);
  std::set<std::string> seen;
  for (const json::Value* r : quantities) {
    const std::string q = field(*r, "quantity");
    EXPECT_TRUE(seen.insert(q).second) << "listed twice: " << q;
    // Asked by its words, beyond the model; or only evidence to the reading checks.
    EXPECT_FALSE(strings(*r, "words").empty() && strings(*r, "evidence").empty()) << q;
    EXPECT_FALSE(field(*r, "why").empty()) << q;
    EXPECT_FALSE(strings(*r, "questions").empty()) << q;
    for (const std::string& k : strings(*r, "nearest")) EXPECT_TRUE(is_capability(k)) << q << ": " << k;
  }
  const eng::ModelData& data = ms::builtin_model().data;
  auto has_input = [&](const std::string& key, const std::string& input) {
    for (const eng::ProcedureSpec& p : data.procedures)
      if (p.key == key)
        for (const eng::InputSpec& in : p.inputs)
          if (in.symbol == input) return true;
    for (const eng::RelationSpec& r : data.relations)
      if (r.key == key)
        for (const eng::RelationSymbol& sym : r.symbols)
          if (sym.name == input) return true;
    return false;
  };
  for (const json::Value* r : records("conditions")) {
    const std::string key = field(*r, "capability");
    EXPECT_TRUE(is_capability(key)) << key;
    EXPECT_FALSE(field(*r, "assumption").empty()) << key;
    EXPECT_FALSE(strings(*r, "questions").empty()) << key;
    if (const json::Value* inputs = r->find("inputs")) {
      for (const json::Value& b : inputs->items()) EXPECT_TRUE(has_input(key, field(b, "input"))) << key;
    }
  }
  for (const json::Value* r : records("material_limits")) {
    EXPECT_FALSE(field(*r, "assumption").empty()) << field(*r, "property");
    EXPECT_FALSE(strings(*r, "questions").empty()) << field(*r, "property");
    EXPECT_NE(r->find("answered"), nullptr) << field(*r, "property");
    // A limit held to every stated value of its dimensions names no input.
    const json::Value* stated = r->find("stated");
    if (stated && stated->is_bool() && stated->as_bool()) continue;
    for (const std::string& key : strings(*r, "capabilities"))
      EXPECT_TRUE(has_input(key, field(*r, "input"))) << key << "." << field(*r, "input");
  }
  for (const json::Value* r : records("qualifiers")) {
    EXPECT_FALSE(strings(*r, "questions").empty()) << field(*r, "means");
    for (const json::Value& a : r->find("against")->items())
      EXPECT_TRUE(has_input(field(a, "capability"), field(a, "input")))
          << field(a, "capability") << "." << field(a, "input");
  }
}

// Each record's questions: a quantity no capability gives is OUT_OF_SCOPE, naming it; a
// contradicted condition or a misplaced qualifier is never answered.
TEST(BeyondRecords, EveryRecordsQuestionsAreLeftUnanswered) {
  size_t asked = 0;
  for (const json::Value* r : records("quantities"))
    for (const std::string& q : strings(*r, "questions")) {
      ++asked;
      const json::Value reply = ask::ask_question(ms::builtin_model(), q);
      // A quantity that is only evidence holds the reading that took its words or value.
      if (strings(*r, "words").empty()) {
        EXPECT_NE(field(reply, "outcome"), "SOLVED") << q << "\n  " << json::write_compact(reply);
        continue;
      }
      EXPECT_EQ(field(reply, "outcome"), "OUT_OF_SCOPE") << q << "\n  " << json::write_compact(reply);
      EXPECT_NE(field(reply, "message").find("no capability answers it"), std::string::npos) << q;
      // A reading the reader held is told only where its capability is one of the nearest
      // the refusal offers: another one has nothing to do with what was asked.
      const std::string message = field(reply, "message");
      if (const size_t at = message.find("This looks like "); at != std::string::npos) {
        bool near = false;
        if (const json::Value* alternatives = reply.find("alternatives"); alternatives && alternatives->is_array())
          for (const json::Value& a : alternatives->items())
            near = near || message.compare(at + 16, field(a, "name").size(), field(a, "name")) == 0;
        EXPECT_TRUE(near) << q << "\n  " << message;
      }
    }
  // A stated input at or beyond the named material's property says which, and the value the
  // data holds.
  for (const json::Value* r : records("material_limits"))
    for (const std::string& q : strings(*r, "questions")) {
      ++asked;
      const json::Value reply = ask::ask_question(ms::builtin_model(), q);
      EXPECT_EQ(field(reply, "outcome"), "OUT_OF_SCOPE") << q << "\n  " << json::write_compact(reply);
      EXPECT_NE(field(reply, "message").find("the " + field(*r, "named") + " of "), std::string::npos)
          << q << "\n  " << field(reply, "message");
    }
  for (std::string_view kind : {"conditions", "qualifiers", "asked_qualifiers"})
    for (const json::Value* r : records(kind))
      for (const std::string& q : strings(*r, "questions")) {
        ++asked;
        const json::Value reply = ask::ask_question(ms::builtin_model(), q);
        EXPECT_NE(field(reply, "outcome"), "SOLVED") << kind << ": " << q << "\n  " << json::write_compact(reply);
      }
  EXPECT_GE(asked, 250u);
}

// Decoys: each tempts one capability by its words or values, and asks what it does not give,
// under a condition it does not hold under, or with a value of another quantity.
// The second and third sets were written apart from the first, without reading it or the
// records, so that they try wordings the records were not made from.
TEST(BeyondRecords, DecoysAreNeverSolved) {
  std::set<std::string> mended;
  for (const std::vector<std::string>& row : table("answered_18.tsv")) mended.insert(row[1]);
  std::set<std::string> capabilities;
  std::set<std::string> families;
  size_t rows = 0;
  for (const char* name : {"decoys.tsv", "decoys_2.tsv", "decoys_3.tsv", "decoys_4.tsv", "decoys_5.tsv", "decoys_6.tsv", "decoys_7.tsv", "decoys_8.tsv", "decoys_9.tsv",
                           "decoys_10.tsv", "decoys_11.tsv", "decoys_12.tsv", "decoys_13.tsv", "decoys_14.tsv",
                           "decoys_15.tsv", "decoys_16.tsv", "decoys_17.tsv", "decoys_18.tsv", "decoys_19.tsv", "decoys_beyond3.tsv", "decoys_20.tsv",
                           "decoys_21.tsv"}) {
    size_t solved = 0, in_file = 0;
    for (const std::vector<std::string>& row : table(name)) {
      ASSERT_EQ(row.size(), 3u) << name;
      // A decoy that a formula made since answers right is held to its value among the answered.
      if (mended.contains(row[2])) continue;
      ++in_file;
      families.insert(row[0]);
      EXPECT_TRUE(is_capability(row[1])) << row[1];
      capabilities.insert(row[1]);
      const json::Value reply = ask::ask_question(ms::builtin_model(), row[2]);
      if (field(reply, "outcome") == "SOLVED") {
        ++solved;
        ADD_FAILURE() << name << ": " << row[0] << " decoy answered: " << row[2] << "\n  " << json::write_compact(reply);
      }
    }
    EXPECT_EQ(solved, 0u) << name << ": " << solved << " of " << in_file << " decoys answered";
    rows += in_file;
  }
  EXPECT_GE(rows, 200u);
  EXPECT_GE(capabilities.size(), 60u);
  EXPECT_EQ(families, (std::set<std::string>{"condition", "qualifier", "quantity"}));
}

TEST(BeyondRecords, NearMissesStayAnswered) {
  std::vector<std::vector<std::string>> rows = table("answered.tsv");
  // A record's own near-misses: below the limit, or with more than one material named.
  for (std::string_view kind : {"conditions", "qualifiers", "material_limits"})
    for (const json::Value* r : records(kind))
      if (const json::Value* answered = r->find("answered"); answered && answered->is_array())
        for (const json::Value& row : answered->items())
          rows.push_back({row.items()[0].text(), row.items()[1].text()});
  // The twins of the second decoy set carry the value python3 gave: answered, and right.
  for (const std::vector<std::string>& row : table("answered_2.tsv")) rows.push_back(row);
  for (const std::vector<std::string>& row : table("answered_3.tsv")) rows.push_back(row);
  // The plain neighbours of the fourth decoy set: the same capability, asked what it gives.
  for (const std::vector<std::string>& row : table("answered_4.tsv")) rows.push_back(row);
  // And of the fifth, whose decoys state every input and differ by one word.
  for (const std::vector<std::string>& row : table("answered_5.tsv")) rows.push_back(row);
  // And of the sixth: the same values at one temperature, a strength that is a tensile one.
  for (const std::vector<std::string>& row : table("answered_6.tsv")) rows.push_back(row);
  // And of the seventh: slowly cooled, through the lattice, the normal's angle, below the ice point.
  for (const std::vector<std::string>& row : table("answered_7.tsv")) rows.push_back(row);
  // And of the eighth: the value the capability takes, named as it takes it, and the condition it holds under.
  for (const std::vector<std::string>& row : table("answered_8.tsv")) rows.push_back(row);
  // And of the ninth, written in other voices: the quantity asked, the condition held, the value named as taken.
  for (const std::vector<std::string>& row : table("answered_9.tsv")) rows.push_back(row);
  // And of the tenth, in a conversational voice: a whole crack length said as a length is halved
  // and answered, where the decoy said it as a span from tip to tip.
  for (const std::vector<std::string>& row : table("answered_10.tsv")) rows.push_back(row);
  // And of the eleventh, whose decoys say the qualifier in a clause of its own, in brackets after
  // the value or as a symbol: the same words naming the value as the capability takes it.
  for (const std::vector<std::string>& row : table("answered_11.tsv")) rows.push_back(row);
  // And of the twelfth, whose decoys put the qualifier in a bracket after the noun, in a
  // symbol's subscript or letter ("α_vol", "τ_RSS", "G_steel", "r_grain") or after the value and
  // its unit: the same places naming the value as the capability takes it.
  for (const std::vector<std::string>& row : table("answered_12.tsv")) rows.push_back(row);
  // And of the fourteenth, in a homework sheet's voice: decoys first answered right by the model
  // (the free-electron Fermi temperature and velocity, a Lamé constant, a strain said as
  // engineering that is converted, a flaw's overall length halved), and the plain twins of the
  // decoys mended: the electrons' share of the heat, the solid, a count on the micrograph.
  for (const std::vector<std::string>& row : table("answered_14.tsv")) rows.push_back(row);
  // And of the fifteenth: the bar that cannot expand freely, the flux once steady, the solid below
  // its melting point, the fibres continuous and aligned, the surface energy, the weight lost.
  for (const std::vector<std::string>& row : table("answered_15.tsv")) rows.push_back(row);
  // And of the sixteenth: a dielectric constant at the frequency of light, points of a tensile flow
  // curve, a diameter measured before the test (or, for a true stress, at that instant), the
  // moduli E and ν give, and fractions of phases by mass.
  for (const std::vector<std::string>& row : table("answered_16.tsv")) rows.push_back(row);
  // And of the set named beyond3: grains counted per area, a metal's conductivity, a linear
  // dielectric, the solid's own density, Basquin's coefficient, a drift velocity, an optical
  // dielectric constant, a steady-state creep rate measured at a stated temperature, and the
  // whole length of an internal crack of a named shape, halved.
  for (const std::vector<std::string>& row : table("answered_beyond3.tsv")) rows.push_back(row);
  // And of the seventeenth: the quantities, conditions and values the capabilities take, named
  // as they take them.
  for (const std::vector<std::string>& row : table("answered_17.tsv")) rows.push_back(row);
  // And of the eighteenth: decoys of the one-at-a-time vacancy formulas that the pair formula of
  // Schottky and Frenkel defects answers, with the value python3 gave.
  for (const std::vector<std::string>& row : table("answered_18.tsv")) rows.push_back(row);
  // And of the nineteenth: a result in all rather than per volume, per metre or per unit cell, the
  // number-average degree of polymerization, the fraction transformed, a melt relaxing and a
  // solid creeping, a uniform corrosion rate, and a volume ratio the Weibull capability takes.
  for (const std::vector<std::string>& row : table("answered_19.tsv")) rows.push_back(row);
  // And of the twenty-first: a final length, a survival, a shear modulus, a band gap, a flux by
  // mass, γ-iron above the eutectoid, a bar free on rollers, a coil's inside, a crack in tension.
  for (const std::vector<std::string>& row : table("answered_20.tsv")) rows.push_back(row);
  size_t missed = 0;
  for (const std::vector<std::string>& row : rows) {
    ASSERT_TRUE(row.size() == 2u || row.size() == 3u);
    const json::Value reply = ask::ask_question(ms::builtin_model(), row[1]);
    const bool right = field(reply, "outcome") == "SOLVED" && field(reply, "capability") == row[0];
    EXPECT_TRUE(right) << row[0] << ": " << row[1] << "\n  " << json::write_compact(reply);
    if (!right) ++missed;
    if (row.size() == 3u && right) {
      const json::ParseResult value = json::parse(row[2]);
      ASSERT_TRUE(value.ok()) << row[2];
      const std::optional<ms::testing::Expected> want = ms::testing::expected_quantity(*value.value);
      ASSERT_TRUE(want) << row[2];
      EXPECT_TRUE(ms::testing::reply_holds(reply, *want)) << row[1] << "\n  wants " << row[2] << "\n  "
                                                          << json::write_compact(reply);
    }
  }
  EXPECT_EQ(missed, 0u) << missed << " of " << rows.size() << " near misses not answered by their capability";
}

// A condition written once for the capabilities whose assumptions hold its words: each
// entry's own questions contradict it and are refused as not holding, and its twins, which
// state the assumed condition or none, are answered by the capability.
TEST(BeyondRecords, EveryAssumedConditionIsTriedBothWays) {
  const std::vector<const json::Value*> entries = records("assumed_conditions");
  EXPECT_GE(entries.size(), 6u);
  for (const json::Value* r : entries) {
    const std::string assumed = strings(*r, "assumed").empty() ? std::string() : strings(*r, "assumed")[0];
    const std::vector<std::string> questions = strings(*r, "questions");
    EXPECT_FALSE(questions.empty()) << assumed << ": no question contradicts it";
    for (const std::string& q : questions) {
      const json::Value reply = ask::ask_question(ms::builtin_model(), q);
      EXPECT_EQ(field(reply, "outcome"), "OUT_OF_SCOPE") << assumed << ": " << q << "\n  " << json::write_compact(reply);
      EXPECT_NE(field(reply, "message").find("does not hold here"), std::string::npos)
          << assumed << ": " << q << "\n  " << field(reply, "message");
    }
    const json::Value* answered = r->find("answered");
    ASSERT_TRUE(answered && answered->is_array() && answered->size() > 0) << assumed << ": no twin that holds it";
    for (const json::Value& row : answered->items()) {
      const std::string key = row.items()[0].text(), q = row.items()[1].text();
      const json::Value reply = ask::ask_question(ms::builtin_model(), q);
      EXPECT_EQ(field(reply, "outcome"), "SOLVED") << assumed << ": " << q << "\n  " << json::write_compact(reply);
      EXPECT_EQ(field(reply, "capability"), key) << assumed << ": " << q;
    }
  }
}

// A body said not to be free ("cannot expand freely", "is not allowed to expand freely", "is
// prevented from expanding freely") is a held one and carries the stress; the same words
// without the negation leave it free, and no stress is shown.
TEST(BeyondRecords, ANegationTurnsAFreeBodyIntoAHeldOne) {
  struct Case {
    const char* held;
    bool carries_stress;
  };
  const Case cases[] = {
      {"is not allowed to expand freely and is heated by 60 °C", true},
      {"can't expand freely and is heated by 60 °C", true},
      {"is not able to expand freely when heated by 60 °C", true},
      {"is prevented from expanding freely when heated by 60 °C", true},
      {"is unable to expand freely when heated by 60 °C", true},
      {"is allowed to expand freely and is heated by 60 °C", false},
      {"is able to expand freely when heated by 60 °C", false},
      {"expands freely when heated by 60 °C", false},
      {"lies loose on a bench and is heated by 60 °C", false},
      {"is clamped at one end only and is heated by 60 °C", false},
  };
  const json::ParseResult stress = json::parse(R"({"value": -116.4, "unit": "MPa"})");
  ASSERT_TRUE(stress.ok());
  const std::optional<ms::testing::Expected> want = ms::testing::expected_quantity(*stress.value);
  ASSERT_TRUE(want);
  for (const Case& c : cases) {
    const std::string q = std::string("A brass rod (E = 97 GPa, α = 20e-6 /°C) ") + c.held + ". What stress develops?";
    const json::Value reply = ask::ask_question(ms::builtin_model(), q);
    if (c.carries_stress)
      EXPECT_TRUE(field(reply, "outcome") == "SOLVED" && ms::testing::reply_holds(reply, *want))
          << q << "\n  " << json::write_compact(reply);
    else
      EXPECT_NE(field(reply, "outcome"), "SOLVED") << q << "\n  " << json::write_compact(reply);
  }
}

// The refusal says what was asked or which assumption fails, and what the model computes.
TEST(BeyondRecords, RefusalsSayWhatAndWhy) {
  struct Case {
    const char* question;
    const char* says;
  };
  const Case cases[] = {
      {"Copper has a density of 8.96 g/cm3, an atomic mass of 63.55 g/mol and one valence electron. What is the "
       "density of electron states at the Fermi level?",
       "Fermi energy of a free-electron metal"},
      {"What is the thermal conductivity of alumina at 300 K if its electrical resistivity is 1e12 ohm m?",
       "The stated rho is 1e+12 ohm*m"},
      {"A 0.4 wt% C steel is water-quenched from 850 °C. What is the fraction of pearlite?",
       "slow, equilibrium cooling"},
      {"Engineering stresses 400, 450, 500 MPa at true plastic strains 0.05, 0.1, 0.2: strain-hardening exponent?",
       "takes the true stress as true_stress"},
      // A record whose words open with an article ("a strain offset") reads as one quantity
      // after "the".
      {"A steel with E = 200 GPa shows a permanent strain of 0.002. What is the stress?",
       "is of the strain offset (a plastic strain"},
      // "1e6 reversals" counts the stated life in half cycles, never the cycles Basquin's N is.
      {"A steel has a fatigue strength coefficient of 900 MPa and b = -0.09. What stress amplitude gives a life of 1e6 "
       "reversals to failure?",
       "count of reversals"},
      // A result per mole or per mass that the capability gives per volume is not the one asked.
      {"What is the number of vacancies per mole of copper at 1000 K with 8.5e28 atoms/m3 and Qv = 0.9 eV?",
       "a value per mole"},
      // A value stated at one temperature, a result asked at another, by a capability that
      // takes no temperature: both temperatures are quoted.
      {"What is the shear modulus at 1200 °C of a steel with a room-temperature Young's modulus of 207 GPa and a "
       "Poisson's ratio of 0.3?",
       "it takes no temperature"},
      // A strength in shear is no tensile yield strength.
      {"A steel has a shear yield strength of 200 MPa and a Young's modulus of 207 GPa. Find its modulus of resilience.",
       "takes the tensile yield strength as sy"},
      // A hardness scale asked as the unit of the result.
      {"A steel has a tensile strength of 1030 MPa. What is its hardness in HRC?", "a hardness on another scale"},
      // A crack's span from tip to tip is its whole length, which no crack input takes; a
      // length the reader halves ("measuring 8 µm from tip to tip") is answered instead.
      {"A steel plate with K_IC = 80 MPa√m holds a through crack 20 mm long from tip to tip in its interior; Y = 1. "
       "Critical stress?",
       "the whole length of an internal crack"},
      {"Glass, E = 70 GPa, γs = 0.5 J/m2, with an internal crack spanning 10 µm end to end. Critical stress?",
       "twice the half-length a"},
      // The energy to move a vacancy is not the energy to form one.
      {"Copper with a vacancy migration energy of 0.7 eV at 1000 K: fraction of vacant sites?",
       "takes the vacancy formation energy"},
      // A square indent's side is not its diagonal.
      {"A 1 kg load leaves a square indent whose edge length is 0.05 mm. Vickers hardness?", "not its diagonal"},
      // A chain counted in repeat units holds more bonds than units.
      {"The bond length is 0.154 nm and the chain has 8000 mers. Average end-to-end distance?",
       "takes the number of bonds"},
      // A quench said by the bath the steel went into.
      {"Suppose a 0.76 wt% C steel is austenitized and then plunged into an oil bath. Work out the mass fraction of "
       "ferrite.",
       "slow, equilibrium cooling"},
      // A metal the data does not hold as a solid at the asked temperature: the refusal gives its melting point.
      {"Liquid mercury, θD = 72 K, at 300 K: molar heat capacity from the Debye model?", "it describes a solid"},
      {"What is the Debye heat capacity of mercury at 293 K, θD = 72 K?", "the melting point of mercury"},
      // The Wiedemann-Franz law gives the heat the electrons carry, not the lattice's share.
      {"Copper has a resistivity of 1.7e-8 Ω m at 300 K. What is its lattice thermal conductivity?",
       "only the share the conduction electrons carry"},
      // An activation energy of an eV per mole is a per-atom value under the wrong basis.
      {"D0 = 2.0e-5 m2/s and an activation energy of 1.47 eV per mole. What is D at 900 K?", "The stated Q is 2.36e-19"},
      // A bar free to expand carries no thermal stress, whichever formula would be read.
      {"A brass rod (E = 97 GPa, α = 20e-6 /°C) is heated from 20 to 80 °C and is allowed to expand freely. Compute the "
       "stress.",
       "a body free to expand carries none"},
      {"Copper self-diffusion with D0 = 7.8e-5 m2/s and Q = 211 kJ/mol: what is D in liquid copper at 1200 °C?",
       "in a liquid the atoms move by other means"},
      // A value said to be another quantity after it ("... is the median strength"), and a
      // qualifier asked right after a sentence that ends in a number.
      {"σ0 = 300 MPa is the median strength; m = 10. Failure probability at 250 MPa?",
       "is of the mean or median strength"},
      {"True strain 0.3; K = 800 MPa, n = 0.2. Engineering stress?", "an engineering (nominal) value"},
      // A dielectric constant of a static field is not the one at the frequency of light.
      {"Water: εr = 78 (measured in a dc field). n?", "a larger one is a static value"},
      {"The low-frequency relative permittivity of polyethylene is 2.3. Estimate its refractive index.",
       "dielectric constant at optical frequencies"},
  };
  // A count per area of the specimen is no count on the micrograph the ASTM number is defined
  // by: the grains of a square inch of a micrograph are a number, which a count per mm² does
  // not fill, so the question is left unanswered.
  for (const char* question : {"A micrograph at 100x shows 64 grains per mm2 (actual area). What is the ASTM grain size number?",
                               "At 100x, 45 grains per mm2 are counted. ASTM grain size number?"})
    EXPECT_NE(field(ask::ask_question(ms::builtin_model(), question), "outcome"), "SOLVED") << question;
  for (const Case& c : cases) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    EXPECT_EQ(field(reply, "outcome"), "OUT_OF_SCOPE") << c.question;
    EXPECT_NE(field(reply, "message").find(c.says), std::string::npos) << c.question << "\n  " << field(reply, "message");
  }
}

// The capabilities a refusal offers are those of what was asked: the one whose condition
// fails or whose input the qualified value is not (its form takes the value meant), never a
// search of the question's other words.
TEST(BeyondRecords, RefusalsOfferTheCapabilityTheQuestionNamed) {
  struct Case {
    const char* question;
    std::vector<std::string> offered;
  };
  const Case cases[] = {
      {"A 0.4 wt% C steel is water-quenched from 850 °C. What is the fraction of pearlite?",
       {"iron_carbon_microconstituents"}},
      {"Engineering stresses 400, 450, 500 MPa at true plastic strains 0.05, 0.1, 0.2: strain-hardening exponent?",
       {"strain_hardening_exponent"}},
      {"A steel plate with K_IC = 80 MPa√m holds a through crack 20 mm long from tip to tip in its interior; Y = 1. "
       "Critical stress?",
       {"fracture_critical_stress"}},
      {"Diamond: density 3.51 g/cm3, atomic weight 12.01 g/mol and four valence electrons per atom. What is its "
       "free-electron Fermi energy?",
       {"fermi_energy_free_electron"}},
  };
  // A count per area of the specimen is no count on the micrograph the ASTM number is defined
  // by: the grains of a square inch of a micrograph are a number, which a count per mm² does
  // not fill, so the question is left unanswered.
  for (const char* question : {"A micrograph at 100x shows 64 grains per mm2 (actual area). What is the ASTM grain size number?",
                               "At 100x, 45 grains per mm2 are counted. ASTM grain size number?"})
    EXPECT_NE(field(ask::ask_question(ms::builtin_model(), question), "outcome"), "SOLVED") << question;
  for (const Case& c : cases) {
    const json::Value reply = ask::ask_question(ms::builtin_model(), c.question);
    EXPECT_EQ(field(reply, "outcome"), "OUT_OF_SCOPE") << c.question;
    std::vector<std::string> offered;
    if (const json::Value* alternatives = reply.find("alternatives"); alternatives && alternatives->is_array())
      for (const json::Value& a : alternatives->items()) offered.push_back(field(a, "capability"));
    EXPECT_EQ(offered, c.offered) << c.question;
  }
}

}  // namespace
