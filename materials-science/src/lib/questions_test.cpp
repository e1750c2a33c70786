// The question reader over the built-in model: its documented forms and the catalog's
// example questions, read as a user would type them.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "ask/search/form_matching.h"
#include "ask/search/index_cache.h"
#include "ask/reader.h"
#include "ask/search/search_index.h"
#include "lib/documents.h"
#include "lib/model.h"
#include "platform/json.h"

namespace {

using namespace zy;

std::string field(const json::Value& reply, std::string_view key) {
  const json::Value* v = reply.find(key);
  return v && v->is_string() ? v->text() : "";
}

TEST(AskBuiltinModel, TheoreticalDensityThroughItsForm) {
  const json::Value reply =
      ask::ask_question(ms::builtin_model(), "Theoretical density: structure = FCC, A = 63.55 g/mol, R = 0.128 nm");
  EXPECT_EQ(field(reply, "reading"), "form");
  EXPECT_EQ(field(reply, "capability"), "theoretical_density");
  EXPECT_EQ(field(reply, "target"), "rho");
  EXPECT_EQ(field(reply, "outcome"), "SOLVED");
  EXPECT_EQ(field(reply, "message"), "Theoretical density of a metal.");
  EXPECT_EQ(json::write_compact(*reply.find("inputs")), R"({"A":"63.55 g/mol","R":"0.128 nm","structure":"fcc"})");
  EXPECT_EQ(field(*reply.find("answer"), "outcome"), "SOLVED");
}

// A documented refusal whose question also fits an answered form of its capability, with
// another value in a slot ("A = 0 g/mol" against "A = 63.55 g/mol"), would match two forms
// with two different keys and read as AMBIGUOUS; the package words each refusal so that it
// fits no answered form ("A = 0 kg/mol"), and this names the form that still does.
bool answered_form_also_matches(const ask::SearchIndex& index, std::string_view question, const std::string& key) {
  const std::vector<ask::Token> tokens = ask::tokenize(question);
  const ask::TokenRange range = ask::trim_question_tokens(tokens);
  const std::span<const ask::Token> trimmed(tokens.data() + range.start, range.end - range.start);
  for (const ask::DocumentedQuestion& dq : index.documented_questions)
    if (dq.key == key && ask::match_documented_question(dq, trimmed)) return true;
  return false;
}

TEST(AskBuiltinModel, EveryDocumentedFormGivesItsKeyAndOutcome) {
  const eng::Model& model = ms::builtin_model();
  const auto index = ask::shared_search_index(model.data);
  size_t forms = 0, as_documented = 0;
  for (const json::Value& form : model.data.forms) {
    const json::Value* q = form.find("q");
    const json::Value* outcome = form.find("outcome");
    if (!q || !q->is_string() || !outcome || !outcome->is_string()) continue;
    ++forms;
    const json::Value reply = ask::ask_question(model, q->text());
    const json::Value* key = form.find("key");
    if (outcome->text() == "SOLVED") {
      ASSERT_TRUE(key && key->is_string()) << q->text();
      EXPECT_EQ(field(reply, "capability"), key->text()) << q->text();
      EXPECT_EQ(field(reply, "outcome"), "SOLVED") << q->text() << ": " << field(reply, "message");
      EXPECT_EQ(field(reply, "reading"), "form") << q->text();
      as_documented += field(reply, "capability") == key->text() && field(reply, "outcome") == "SOLVED";
      continue;
    }
    if (field(reply, "outcome") == outcome->text()) {
      EXPECT_EQ(field(reply, "message"),
                "This documented question is not answered by the package: see the capability's guide for what it "
                "computes.");
      ++as_documented;
      continue;
    }
    std::string also_fits;
    if (const json::Value* alternatives = reply.find("alternatives");
        field(reply, "outcome") == "AMBIGUOUS" && alternatives && alternatives->size() == 1) {
      const std::string capability = field(alternatives->items()[0], "capability");
      if (answered_form_also_matches(*index, q->text(), capability))
        also_fits = " (it also fits an answered form of " + capability + ")";
    }
    ADD_FAILURE() << q->text() << ": documented " << outcome->text() << ", read as " << field(reply, "outcome")
                  << also_fits << "\n  " << json::write_compact(reply).substr(0, 400);
  }
  std::printf("documented forms: %zu, read as documented: %zu\n", forms, as_documented);
  EXPECT_EQ(as_documented, forms);
}

TEST(AskBuiltinModel, EveryCatalogExampleQuestionIsReadAsItsOwnCapability) {
  const eng::Model& model = ms::builtin_model();
  const auto catalog = json::parse(ms::builtin_catalog_text());
  ASSERT_TRUE(catalog.ok());
  const json::Value* caps = catalog.value->find("caps");
  ASSERT_NE(caps, nullptr);
  size_t questions = 0, own = 0, top_six = 0;
  for (const json::Member& cap : caps->members()) {
    const json::Value* question = cap.second.find("question");
    if (!question || !question->is_string() || question->text().empty()) continue;
    ++questions;
    const json::Value reply = ask::ask_question(model, question->text());
    const bool is_own = field(reply, "capability") == cap.first;
    bool in_six = is_own;
    if (const json::Value* alternatives = reply.find("alternatives"); alternatives && !is_own)
      for (size_t i = 0; i < alternatives->size() && i < 6; ++i)
        in_six = in_six || field(alternatives->items()[i], "capability") == cap.first;
    own += is_own ? 1 : 0;
    top_six += in_six ? 1 : 0;
    EXPECT_TRUE(is_own) << cap.first << ": " << question->text() << "\n  read as "
                        << json::write_compact(reply).substr(0, 400);
  }
  std::printf("ASK example_questions=%zu read_as_own_capability=%zu own_in_top6=%zu\n", questions, own, top_six);
  EXPECT_GT(questions, 0u);
}

// Up to `most_words` pieces, each one of `extras` one time in `one_in_extras` and otherwise a
// word of the model, glued to the next one time in `one_in_glued`.
std::string random_text(std::mt19937& rng, const std::vector<std::string>& vocabulary,
                        const std::vector<std::string>& extras, size_t most_words, size_t one_in_extras,
                        size_t one_in_glued) {
  auto pick = [&rng](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  std::string text;
  const size_t words = 1 + pick(most_words);
  for (size_t w = 0; w < words; ++w) {
    text += pick(one_in_extras) == 0 ? extras[pick(extras.size())] : vocabulary[pick(vocabulary.size())];
    text += pick(one_in_glued) == 0 ? "" : " ";
  }
  return text;
}

// The reply written and read back as JSON, with an outcome and a message; its outcome.
std::string expect_whole_reply(const json::Value& reply) {
  const std::string written = json::write_compact(reply);
  const auto back = json::parse(written);
  EXPECT_TRUE(back.ok()) << written.substr(0, 200);
  if (!back.ok()) return "";
  const std::string outcome = field(*back.value, "outcome");
  EXPECT_FALSE(outcome.empty()) << written.substr(0, 200);
  EXPECT_FALSE(field(*back.value, "message").empty()) << written.substr(0, 200);
  return outcome;
}

// Every reply, whatever the text, is a JSON object with an outcome and a whole-sentence
// message, and texts beyond the limits are refused before any reading.
TEST(AskBuiltinModel, FuzzedQuestionsAlwaysGetAReply) {
  const eng::Model& model = ms::builtin_model();
  const auto index = ask::shared_search_index(model.data);
  const std::vector<std::string>& vocabulary = index->vocabulary;
  ASSERT_FALSE(vocabulary.empty());
  const std::vector<std::string> extras = {
      "3",     "-2.5",  "1e20",  "1e999", "0",     "kg",    "m/s^2", "°C",    "%",     "nm",     "GPa",  "=",
      ":",     "[1, 2, 3]", "(1, 0, 0)", "[[1,2],[3,4]]", "[", "]", "(", "?",  "not",   "what is", "find", "FCC",
      "BCC",   "and",   ",",     "^",     "--",    "'",     "\"",    "\\",    "\x01",  "\xff\xfe", "µm", "Σ"};
  std::mt19937 rng(20261212);
  std::vector<std::string> texts = {
      std::string(1 << 20, 'x'),
      std::string(10000, '-'),
      std::string(1999, '[') + "]",
      std::string(3000, '('),
      "\xc3\x28\xa0\xa1\xe2\x28\xa1",
      std::string("\0\0\0", 3),
      "1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 11",
      "T = = = 300 K K K",
  };
  for (int i = 0; i < 300; ++i) texts.push_back(random_text(rng, vocabulary, extras, 30, 3, 4));
  for (const std::string& text : texts) {
    const std::string outcome = expect_whole_reply(ask::ask_question(model, text));
    if (text.size() > 8000) {
      EXPECT_EQ(outcome, "INVALID_INPUT");
    }
  }
}

// Values as students write them mixed into words of the model: units with negative powers
// and marks, index notation whole and broken, symbols in either case and degree signs.
TEST(AskBuiltinModel, FuzzedQuestionsWithUnitsIndicesAndSymbols) {
  const eng::Model& model = ms::builtin_model();
  const auto index = ask::shared_search_index(model.data);
  ASSERT_FALSE(index->vocabulary.empty());
  const std::vector<std::string> values = {
      "1e22 cm^-3", "17e-6 K^-1", "2 s^-1",       "63.55 g/mol", "55 MPa*m^0.5", "128 pm",    "25 degC", "90°",
      "120 °",      "90 deg",     "45 degrees",   "0.3615 nm",   "1.2e-8 ohm*m", "50 %",      "-3 eV",   "1/K",
      "(111)",      "(1-10)",     "[001]",        "[1 1 0]",     "{110}",        "<111>",     "(11-20)", "[2-1-10]",
      "(-1-1-1)",   "( 1 1 )",    "[1 -1 0 2 3]", "<1 1 1",      "(1, 1, 0)",    "[1, 0, 0]", "[[1 0]]", "(",
      "A =",        "a =",        "h =",          "U =",         "K_IC =",       "T:",        "=",       "^-",
      "what is",    "find",       "?",            ",",           "and",          "°",         "^",       "-",
      // Lists with units, in brackets and apart, and names that belong to their values.
      "10, 20, 50 mm", "[1e-10, 1e-9, 1e-8] cm^2/s", "3.6e-5, 5.76e-4, 7.2e-3 1/h", "1/s", "/s", "1 /",
      "[3e-7,4.8e-6] /s", "500, 600 and 700 °C", "0.3, 0.25, 0.2 GPa", "100 200 400 s", "{1, 1, 1}",
      "<1, 0, 0>",  "(1 1 1)[1 -1 0]", "[1 0 -1] on (1 1 1)", "λ =", "lambda =", "θ =", "d =", "yield =",
      "σy =", "5, 10 and 20 %", "10 20 30", "1, 2 and", "{1, 2,", "<1 1 0", "[1, 2] %", "kg/mol",
  };
  std::mt19937 rng(20261213);
  for (int i = 0; i < 400; ++i) {
    const std::string text = random_text(rng, index->vocabulary, values, 24, 2, 5);
    SCOPED_TRACE(text);
    expect_whole_reply(ask::ask_question(model, text));
  }
}

// The other ways people write numbers, whole and broken, glued to each other and mixed into
// words of the model: thousands separators, powers of ten with marks and superscripts,
// halves, degrees with primes, compound times, uncertainties, units spaced, in words or in
// a header, names and references with digits, arithmetic, changes and interleaved runs.
TEST(AskBuiltinModel, FuzzedQuestionsWithNumberForms) {
  const eng::Model& model = ms::builtin_model();
  const auto index = ask::shared_search_index(model.data);
  ASSERT_FALSE(index->vocabulary.empty());
  const std::vector<std::string> forms = {
      "15,000", "15,000, 30,000 and 60,000 g/mol", "1 200", "1\u2009200", "1,0", ",000", "1,2,3", "[1,000, 2,000]",
      "2 \u00D7 10^-3", "2 x 10^-3", "2\u00B710\u207B\u00B3", "2\u00D710\u207B\u00B3", "2*10^-3", "2E-3", "\u00D7 10^",
      "10\u207B", "\u207B\u00B3", "\u00B2", "10^", "10**-4", "**", "5*10^-4 MPa", "x 10", "10^22 m^-3",
      "14\u00BD", "\u00BD", "\u00BD\u00B0", "sqrt(3)", "sqrt(", "2/pi", "pi", "1 in 10000", "1 in",
      "101\u00B030\u2032", "101\u00B0 30'", "30\u2032", "15\u2033", "\u00B0\u2032", "109\u00B028\u203212\u2033",
      "2 h 15 min", "1 min 30 s", "h 15", "2 h 15", "480 \u00B1 6 MPa", "195 +/- 5", "\u00B1", "+/-", "\u00B1 0.5",
      "150 kJ mol-1", "kJ mol^-1", "J mol^-1 K^-1", "g cm^-3", "MPa m^0.5", "m^0.5", "mol-1", "N m^-2", "1e23 m-3",
      "Temperature (\u00B0C):", "Stress [GPa]:", "Molar mass / (kg/mol):", "D in cm^2/s:", "T/K 300 400 500",
      "(\u00B0C)", "[GPa]", "/ MPa:", "0.002 per hour", "per second", "per minute", "kilojoules per mole",
      "grams per mole", "atoms per cubic metre", "per \u00B0C", "12 percent", "8 per cent", "0.45 % C", "0.45 wt%",
      "40 vol%", "75 %", "60/40 brass", "70-30 brass", "1040 steel", "Ti-6Al-4V", "Al2O3", "CaF2", "Eq. 4.2",
      "Table 3", "Problem 7", "in 2019", "K\u03B11", "7075-T6", "2\u03B8 = 38.2\u00B0", "2\u03B8", "first-order",
      "second order", "falls by 45 \u00B0C", "undercooled by 180 K below its melting point", "cooled by", "rises by",
      "drops by", "0.10 after 30 s, 0.45 after 2 min and 0.90 after 5 min", "30 s, 2 min and 5 min",
      "300, 350 and 400 MPa", "E = 200 GPa", "E = 70 GPa", "(a)", "(b)", "=", ":", ";", "?",
  };
  std::mt19937 rng(20261214);
  for (int i = 0; i < 400; ++i) {
    const std::string text = random_text(rng, index->vocabulary, forms, 24, 2, 4);
    SCOPED_TRACE(text);
    expect_whole_reply(ask::ask_question(model, text));
  }
}

}  // namespace
