#include "ask/question/relation_reading.h"

#include <gtest/gtest.h>

#include "ask/search/index_cache.h"
#include "ask/numbers/input_json.h"
#include "ask/search/search_index.h"
#include "ask/testing/kinematics_model.h"
#include "ask/words/vocabulary.h"

namespace zy::ask {
namespace {

using testing::kinematics_model;
using Texts = std::vector<std::string>;

RelationReadings read(std::string_view question) {
  const eng::ModelData& data = kinematics_model().data;
  const auto index = shared_search_index(data);
  const std::vector<Token> tokens = tokenize(question);
  // Every relation document, in index order, as if all ranked equally.
  std::vector<std::pair<size_t, float>> ranked;
  for (size_t d = 0; d < index->docs.size(); ++d) ranked.emplace_back(d, 1.0f);
  return read_relation_capability(data, *index, tokens, ranked);
}

const CandidateReading* reading_of(const RelationReadings& rr, std::string_view key) {
  for (const CandidateReading& r : rr.readings)
    if (r.key == key) return &r;
  return nullptr;
}

Texts inputs_of(const CandidateReading& r) {
  Texts out;
  for (const auto& [name, value] : r.inputs) out.push_back(name + "=" + json::write_compact(input_value_to_json(value)));
  return out;
}

TEST(RelationReading, CartFromRest) {
  const RelationReadings rr =
      read("A cart starts from rest and accelerates at 2 m/s^2 for 5 s. What is its final speed?");
  const CandidateReading* r = reading_of(rr, "final_speed");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->target, "v");
  EXPECT_EQ(inputs_of(*r), (Texts{"u=\"0.0 m/s\"", "a=\"2 m/s^2\"", "t=\"5 s\""}));
  EXPECT_EQ(r->needs, Texts{});
  EXPECT_EQ(r->doubts, (Texts{"the wording sets which state a stated quantity belongs to"}));
  EXPECT_EQ(r->unplaced, 0u);
  EXPECT_EQ(r->score, 1.0f);
  EXPECT_EQ(rr.notes, (Texts{"the wording sets which state a stated quantity belongs to"}));
}

TEST(RelationReading, NotesOnTheQuestion) {
  struct Case {
    std::string question;
    Texts notes;
  } cases[] = {
      {"A cart decelerates at 2 m/s^2 for 5 s from 12 m/s. What is its final speed?",
       {"the wording 'decelerat' is not read by this reader"}},
      // A one-word phrase of five bytes or fewer must occur whole; a longer phrase never
      // matches as a prefix.
      {"On average, what is the final speed at least? [1, 2]",
       {"the wording 'on average' is not read by this reader", "the wording 'at least' is not read by this reader",
        "a list of values"}},
      {"What is it? 3 x 10^5 Pa", {"the asked quantity is not named"}},
      // Index notation is a list, like a bracketed one, and never the number 111.
      {"What is the final speed along <111>? [1, 2]", {"a list of values", "a list of values"}},
  };
  for (const Case& c : cases) EXPECT_EQ(read(c.question).notes, c.notes) << c.question;
}

// A quantity asked by its symbol is that symbol of every relation that has it, written
// as its name, in another case, or with a subscript of its description's initials; a
// relation without it is not read.
TEST(RelationReading, AQuantityAskedByItsSymbol) {
  struct Case {
    std::string question;
    std::string key, target;
    Texts inputs;
  } cases[] = {
      {"u for v = 20 m/s? a = 2 m/s^2, t = 5 s", "final_speed", "u",
       {"v=\"20 m/s\"", "a=\"2 m/s^2\"", "t=\"5 s\""}},
      {"t? v = 20 m/s, u = 4 m/s, a = 2 m/s^2", "final_speed", "t",
       {"v=\"20 m/s\"", "u=\"4 m/s\"", "a=\"2 m/s^2\""}},
      {"v_f so that u = 4 m/s, a = 2 m/s^2, t = 5 s?", "final_speed", "v",
       {"u=\"4 m/s\"", "a=\"2 m/s^2\"", "t=\"5 s\""}},
      {"M for W = 98 N, g = 9.8 m/s^2?", "weight", "m", {"W=\"98 N\"", "g=\"9.8 m/s^2\""}},
  };
  for (const Case& c : cases) {
    const RelationReadings rr = read(c.question);
    const CandidateReading* r = reading_of(rr, c.key);
    ASSERT_NE(r, nullptr) << c.question;
    EXPECT_EQ(r->target, c.target) << c.question;
    EXPECT_EQ(inputs_of(*r), c.inputs) << c.question;
    EXPECT_TRUE(r->complete()) << c.question;
    for (const CandidateReading& other : rr.readings)
      EXPECT_TRUE(other.key == c.key || other.target != c.target) << c.question << ": " << other.key;
  }
}

// A relation's own ways of writing a symbol ("v0" of the initial speed) name it, stated or
// asked, as its name does; a letter alone of them names nothing ("v" stays the final speed).
TEST(RelationReading, ASymbolWrittenAsTheRelationSaysIsThatSymbol) {
  struct Case {
    std::string question;
    std::string target;
    Texts inputs;
  } cases[] = {
      {"v0 for v = 20 m/s? a = 2 m/s^2, t = 5 s", "u", {"v=\"20 m/s\"", "a=\"2 m/s^2\"", "t=\"5 s\""}},
      {"v_0? v = 20 m/s, a = 2 m/s^2, t = 5 s", "u", {"v=\"20 m/s\"", "a=\"2 m/s^2\"", "t=\"5 s\""}},
      {"v_i = 4 m/s, a = 2 m/s^2, t = 5 s. v?", "v", {"u=\"4 m/s\"", "a=\"2 m/s^2\"", "t=\"5 s\""}},
      {"v = 20 m/s, a = 2 m/s^2, t = 5 s. v0?", "u", {"v=\"20 m/s\"", "a=\"2 m/s^2\"", "t=\"5 s\""}},
  };
  for (const Case& c : cases) {
    const RelationReadings rr = read(c.question);
    const CandidateReading* r = reading_of(rr, "final_speed");
    ASSERT_NE(r, nullptr) << c.question;
    EXPECT_EQ(r->target, c.target) << c.question;
    EXPECT_EQ(inputs_of(*r), c.inputs) << c.question;
    EXPECT_TRUE(r->complete()) << c.question;
  }
}

// A value given to a symbol is that symbol's; given to the asked one, or to a symbol that
// another relation has and this one lacks ("g" beside the final speed's "a"), the question
// is not this relation's, whatever its dimensions fit.
TEST(RelationReading, AValueGivenToASymbolIsThatSymbols) {
  const RelationReadings swapped = read("u for v = 20 m/s? t = 5 s, a = 2 m/s^2");
  const CandidateReading* r = reading_of(swapped, "final_speed");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(inputs_of(*r), (Texts{"v=\"20 m/s\"", "a=\"2 m/s^2\"", "t=\"5 s\""}));
  for (const char* question : {"u? u = 3 m/s, v = 20 m/s, a = 2 m/s^2, t = 5 s", "u for v = 20 m/s? g = 2 m/s^2, t = 5 s"})
    EXPECT_EQ(reading_of(read(question), "final_speed"), nullptr) << question;
  // A symbol no relation has says nothing either way.
  EXPECT_NE(reading_of(read("u for v = 20 m/s? acc = 2 m/s^2, t = 5 s"), "final_speed"), nullptr);
}

TEST(RelationReading, SituationsAndDefaults) {
  // The default of g stands; nothing is needed.
  const RelationReadings fall = read("A stone falls freely for 3 s. What is the fall height?");
  const CandidateReading* r = reading_of(fall, "free_fall_height");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(inputs_of(*r), (Texts{"t=\"3 s\""}));
  EXPECT_TRUE(r->complete());

  const RelationReadings drop = read("A stone drops for 3 s. What is the fall height?");
  r = reading_of(drop, "free_fall_height");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->doubts, (Texts{"the situation 'free fall' is not stated"}));

  // An excluded situation removes the relation.
  EXPECT_EQ(reading_of(read("A stone falls freely on the moon for 3 s. What is the fall height?"), "free_fall_height"),
            nullptr);

  // A default does not apply when its situation is stated.
  const RelationReadings moon = read("What is the weight of a 2 kg mass on the moon?");
  r = reading_of(moon, "weight");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->target, "W");
  EXPECT_EQ(inputs_of(*r), (Texts{"m=\"2 kg\""}));
  EXPECT_EQ(r->needs, (Texts{"g"}));
  // A stated force adds the kind's tag, under which the default does not apply either.
  const RelationReadings forced = read("What is the mass of a 30 N weight?");
  r = reading_of(forced, "weight");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->target, "m");
  EXPECT_EQ(inputs_of(*r), (Texts{"W=\"30 N\""}));
  EXPECT_EQ(r->needs, (Texts{"g"}));
  const RelationReadings earth = read("What is the weight of a 2 kg mass?");
  r = reading_of(earth, "weight");
  ASSERT_NE(r, nullptr);
  EXPECT_TRUE(r->complete());
}

TEST(RelationReading, StatedQuantitiesMustAllFindTheirSymbols) {
  // Two speeds for one other speed symbol: the cart relation gives no reading.
  EXPECT_EQ(reading_of(read("From 3 m/s and 4 m/s, what is the final speed?"), "final_speed"), nullptr);
  // A unitless number fits no symbol of these relations.
  EXPECT_EQ(reading_of(read("With 3 and 2 m/s^2 for 5 s, what is the final speed?"), "final_speed"), nullptr);
  // A plane in index notation is no unitless quantity that would find no symbol.
  const RelationReadings along = read("A cart accelerates at 2 m/s^2 for 5 s along (100). What is its final speed?");
  const CandidateReading* r = reading_of(along, "final_speed");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(inputs_of(*r), (Texts{"a=\"2 m/s^2\"", "t=\"5 s\""}));
  // A quantity nobody asked for by a label: no reading at all.
  EXPECT_TRUE(read("A cart moves at 2 m/s^2 for 5 s. What is it?").readings.empty());
}

TEST(RelationReading, LeftoverAskedWordBecomesADoubt) {
  // Only the label "speed" occurs as a run; of the two speeds the final one shares more
  // words with the asked ones, and "rocket" is left over.
  const RelationReadings rr =
      read("What is the final rocket speed? It starts at 2 m/s and accelerates at 1 m/s^2 for 3 s.");
  const CandidateReading* r = reading_of(rr, "final_speed");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->target, "v");
  EXPECT_EQ(inputs_of(*r), (Texts{"u=\"2 m/s\"", "a=\"1 m/s^2\"", "t=\"3 s\""}));
  EXPECT_EQ(r->doubts, (Texts{"the wording sets which state a stated quantity belongs to",
                              "the asked 'rocket' is not part of final speed"}));
}

// The kinematics package with a procedure that computes the final speed from the initial
// one, the acceleration and the time: the equation of the formula "final_speed".
const eng::ModelData& with_speed_procedure() {
  static const eng::ModelData data = [] {
    eng::ModelData d = kinematics_model().data;
    eng::ProcedureSpec p;
    p.key = "speed_after";
    p.name = "Speed after a constant acceleration";
    auto input = [](std::string symbol, std::string kind, std::string meaning) {
      eng::InputSpec in;
      in.symbol = std::move(symbol);
      in.kind = std::move(kind);
      in.meaning = std::move(meaning);
      in.type = "number";
      return in;
    };
    p.inputs = {input("v0", "speed", "initial speed"), input("acc", "acceleration", "acceleration"),
                input("dt", "time", "elapsed time")};
    eng::OutputSpec out;
    out.symbol = "v_end";
    out.kind = "speed";
    out.meaning = "final speed";
    p.outputs.push_back(std::move(out));
    d.procedures.push_back(std::move(p));
    return d;
  }();
  return data;
}

CandidateReading formula_reading(std::string target, std::vector<std::pair<std::string, std::string>> given) {
  CandidateReading r;
  r.key = "final_speed";
  r.target = std::move(target);
  for (auto& [name, text] : given) r.inputs.emplace_back(name, eng::input_str(text));
  r.score = 2.0f;
  return r;
}

CandidateReading procedure_reading(std::string key, std::optional<std::string> target) {
  CandidateReading r;
  r.key = std::move(key);
  r.target = std::move(target);
  r.doubts = {"the question does not name a result this capability gives"};
  r.score = 1.0f;
  return r;
}

// A formula answers a question its procedures read incompletely only where it finds what
// no procedure computes from those values: the procedure that computes the asked quantity
// keeps its reply, doubts and all, even when it ranks below the formula and names no
// result.
TEST(RelationReading, AProcedureKeepsTheQuestionsOfItsOwnResult) {
  struct Case {
    const char* what;
    CandidateReading formula;
    CandidateReading procedure;
    std::string kept;
  } cases[] = {
      {"its own result, asked without naming it",
       formula_reading("v", {{"u", "2 m/s"}, {"a", "1 m/s^2"}, {"t", "3 s"}}), procedure_reading("speed_after", {}),
       "speed_after"},
      {"its own result, named", formula_reading("v", {{"u", "2 m/s"}, {"a", "1 m/s^2"}, {"t", "3 s"}}),
       procedure_reading("speed_after", "v_end"), "speed_after"},
      {"one of its inputs", formula_reading("u", {{"v", "5 m/s"}, {"a", "1 m/s^2"}, {"t", "3 s"}}),
       procedure_reading("speed_after", {}), "final_speed"},
      {"a result no procedure gives", formula_reading("v", {{"u", "2 m/s"}, {"a", "1 m/s^2"}, {"t", "3 s"}}),
       procedure_reading("twice", {}), "final_speed"},
  };
  for (Case& c : cases) {
    std::vector<CandidateReading> readings;
    readings.push_back(std::move(c.procedure));
    readings.push_back(std::move(c.formula));
    settle_formula_readings(readings, with_speed_procedure());
    ASSERT_EQ(readings.size(), 1u) << c.what;
    EXPECT_EQ(readings[0].key, c.kept) << c.what;
  }
}

// A procedure that gives the asked quantity but places fewer stated values than the
// complete formula and lacks two or more inputs keeps the question only where a quantity it
// lacks is one the formula placed: then the values may be its own, misplaced by both.
TEST(RelationReading, AProcedureNamedByItsWordsAloneGivesWayToTheFormula) {
  struct Case {
    const char* what;
    uint32_t unplaced;
    std::vector<std::string> needs;
    std::string kept;
  } cases[] = {
      {"lacks two quantities the formula never read", 2, {"dt", "acc"}, "final_speed"},
      {"lacks a quantity the formula placed", 2, {"t", "acc"}, "speed_after"},
      {"places every stated value", 0, {"dt", "acc"}, "speed_after"},
      {"lacks only one input", 2, {"dt"}, "speed_after"},
  };
  for (Case& c : cases) {
    CandidateReading procedure = procedure_reading("speed_after", "v_end");
    procedure.unplaced = c.unplaced;
    procedure.needs = c.needs;
    procedure.inputs.emplace_back("v0", eng::input_str("2 m/s"));
    std::vector<CandidateReading> readings;
    readings.push_back(std::move(procedure));
    readings.push_back(formula_reading("v", {{"u", "2 m/s"}, {"a", "1 m/s^2"}, {"t", "3 s"}}));
    settle_formula_readings(readings, with_speed_procedure());
    ASSERT_EQ(readings.size(), 1u) << c.what;
    EXPECT_EQ(readings[0].key, c.kept) << c.what;
  }
}

}  // namespace
}  // namespace zy::ask
