// Random requests and random given values must never take solve down: every call ends
// in an Answer with one of the outcome codes, a message unless it is SOLVED, and answer
// JSON that reads back. Seeds are fixed so a failure repeats.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "coerce/coerce.h"
#include "engine/request.h"
#include "engine/solve.h"
#include "engine/testing/solve_fixture.h"

namespace zy::eng {
namespace {

using testing::fixture_model;
using testing::fixture_model_without_capability;

// Texts that sit on the edges of the readers: numbers with and without units, fractions,
// names of non-finite values, list and edge syntax, other scripts and broken UTF-8.
const std::vector<const char*> kTexts = {
    "",          " ",          "3",         "3 cm",       "3cm",        "-2.5e-3 m",   "1/4",       "1/0",
    "0/0",       "/",          "1//2",      "inf",        "nan",        "-inf m",      "1e999",     "1e999 m",
    "1e-400 m",  "25 degC",    "25 °C",     "300 K",      "3 kg",       "cm",          "m",         "e",
    "1e",        "1e+",        ".5",        ".",          "+",          "-",           "−5",        "1,000",
    "1_000",     "9223372036854775808",     "-9223372036854775809",     "99999999999999999999",  "3.0",
    "3.5",       "2 m^0.5 Pa", "1 MPa*m^0.5", "yes",       "TRUE",       "no",          "on",        "bcc",
    " FCC ",     "[1; 2, 3]",  "[[1, 2], [3, 4]]", "[[1,2];[3,4]]", "1 2; 3",  ";;",          "[[",
    "]]",        "A-B 4, B-C 2.5; C-A 1",   "A-B-C",      "A – B",      "A B −1.5",    "A-B 1.2.3", "İ",
    "\xff\xfe",  "3 \xc3",     "\xe2\x88",  "\t\n\u00a0\u2003"};

// Starts from one table entry, then on two independent draws, each about one in six, appends a
// second entry and inserts a random byte. The result may be empty and need not be valid UTF-8.
std::string random_text(std::mt19937_64& rng) {
  std::uniform_int_distribution<size_t> pick(0, kTexts.size() - 1);
  std::string text = kTexts[pick(rng)];
  // Now and then splice two texts or a random byte in, to leave the beaten path.
  std::uniform_int_distribution<int> coin(0, 5);
  if (coin(rng) == 0) text += kTexts[pick(rng)];
  if (coin(rng) == 0) {
    // The upper bound is size() itself, not size() - 1, so the byte can also go at the very end,
    // and an empty text still gives a valid range.
    std::uniform_int_distribution<size_t> at(0, text.size());
    // Drawn as int because uniform_int_distribution is not defined for char types; the cast
    // narrows it afterwards.
    std::uniform_int_distribution<int> byte(0, 255);
    text.insert(at(rng), 1, static_cast<char>(byte(rng)));
  }
  return text;
}

// Arrays and objects recurse with depth + 1, and past depth 2 the draw is limited to kinds 0 to 4,
// the leaves, so recursion always ends. Starting at depth 0 gives at most three nested containers;
// starting at 2 gives one container holding only leaves.
json::Value random_json(std::mt19937_64& rng, int depth) {
  std::uniform_int_distribution<int> kind(0, depth > 2 ? 4 : 6);
  // Kept as text so that no rounding happens before the code under test sees them:
  // 9007199254740993 is 2^53 + 1, which no double holds, and 9223372036854775808 is one past the
  // int64_t maximum.
  static const std::array<const char*, 12> kNumbers = {"0",   "-0",  "7",    "7.0",  "1e400", "-1e400",
                                                       "1e-400", "2.5", "-3", "9223372036854775808",
                                                       "9007199254740993", "1E3"};
  std::uniform_int_distribution<size_t> number(0, kNumbers.size() - 1);
  switch (kind(rng)) {
    case 0:
      return json::Value::null();
    case 1:
      return json::Value::boolean(rng() & 1);
    case 2:
      return json::Value::number_text(kNumbers[number(rng)]);
    case 3:
    case 4:
      return json::Value::string(random_text(rng));
    case 5: {
      json::Array items;
      const size_t n = rng() % 5;
      for (size_t i = 0; i < n; ++i) items.push_back(random_json(rng, depth + 1));
      return json::Value::array(std::move(items));
    }
    default: {
      json::Object members;
      const size_t n = rng() % 4;
      // Names are drawn independently, so one object may carry an empty name or the same name
      // twice.
      for (size_t i = 0; i < n; ++i) members.emplace_back(random_text(rng), random_json(rng, depth + 1));
      return json::Value::object(std::move(members));
    }
  }
}

// Picks evenly among text, whole number, float and JSON. Unlike the JSON number texts, the float
// table can hand over infinities and NaN directly.
InputValue random_value(std::mt19937_64& rng) {
  static const std::array<double, 12> kFloats = {0.0,
                                                 -0.0,
                                                 2.5,
                                                 -1.0,
                                                 1e300,
                                                 -1e300,
                                                 5e-324,
                                                 9007199254740994.0,
                                                 std::numeric_limits<double>::infinity(),
                                                 -std::numeric_limits<double>::infinity(),
                                                 std::numeric_limits<double>::quiet_NaN(),
                                                 3.0};
  static const std::array<int64_t, 8> kInts = {0, 1, -1, 3, 16, 1000, std::numeric_limits<int64_t>::min(),
                                               std::numeric_limits<int64_t>::max()};
  switch (rng() % 4) {
    case 0:
      return input_str(random_text(rng));
    case 1:
      return input_int(kInts[rng() % kInts.size()]);
    case 2:
      return input_float(kFloats[rng() % kFloats.size()]);
    default:
      return input_json(random_json(rng, 0));
  }
}

// Everything a caller may rely on in any answer.
void expect_well_formed(const Answer& a, const std::string& context) {
  static const std::array<std::string_view, 6> kOutcomes = {kSolved,   kInvalidInput, kNeedsInput,
                                                            kInternalError, kAmbiguous, kOutOfScope};
  bool known = false;
  for (std::string_view o : kOutcomes) known = known || a.outcome == o;
  EXPECT_TRUE(known) << context << " gave outcome " << a.outcome;
  // An answer that is not SOLVED must explain itself and must carry no values, so a caller can
  // never take a partial result for a real one.
  if (a.outcome != kSolved) {
    EXPECT_FALSE(a.message.empty()) << context;
    EXPECT_TRUE(a.values.empty()) << context;
  }
  // JSON has no way to write NaN or infinity, and request text with broken bytes may find its way
  // into a message, so the writer is tested on every answer. Only that the text parses is checked,
  // not that the values match.
  const std::string text = answer_json_text(a);
  json::ParseResult back = json::parse(text);
  EXPECT_TRUE(back.ok()) << context << " wrote " << text;
}

// Adds two keys to the model's own: a made-up one, and the bragg_angle key of the request seeds in
// upper case.
std::vector<std::string> keys_of(const Model& model) {
  std::vector<std::string> keys;
  for (const ProcedureSpec& p : model.data.procedures) keys.push_back(p.key);
  for (const RelationSpec& r : model.data.relations) keys.push_back(r.key);
  keys.push_back("no_such_capability");
  keys.push_back("BRAGG_ANGLE");
  return keys;
}

TEST(SolveFuzz, RandomInputsOfEveryCapability) {
  std::mt19937_64 rng(20240611);
  const std::vector<std::string> keys = keys_of(fixture_model());
  // Counts answers by outcome for the check after the loop, which wants more than 20 of each of
  // four outcomes. AMBIGUOUS and OUT_OF_SCOPE are accepted in a round but not required.
  std::map<std::string, int> outcomes;
  for (int round = 0; round < 4000; ++round) {
    const std::string& key = keys[rng() % keys.size()];
    // Mostly the capability's own input names, sometimes a stranger or a repeat.
    std::vector<std::string> names;
    if (const ProcedureSpec* p = find_procedure_spec(fixture_model().data.procedures, key))
      for (const InputSpec& in : p->inputs) names.push_back(in.symbol);
    // Also keeps the list from being empty when the key names no procedure; the modulo by
    // names.size() below would otherwise divide by zero.
    names.push_back("stranger");
    std::vector<GivenInput> inputs;
    const size_t n = rng() % 6;
    // Names are drawn with replacement, so the same input can be given twice with different
    // values, and n = 0 gives no inputs at all.
    for (size_t i = 0; i < n; ++i) inputs.emplace_back(names[rng() % names.size()], random_value(rng));
    std::optional<std::string> target;
    if (rng() % 3 == 0) target = names[rng() % names.size()];
    // About one round in eight swaps the model, while the key and the input names still come from
    // fixture_model().
    const Model& model = rng() % 8 == 0 ? fixture_model_without_capability() : fixture_model();
    const Answer a = solve(model, key, inputs, target);
    expect_well_formed(a, "round " + std::to_string(round) + " key " + key);
    ++outcomes[a.outcome];
    // EXPECT failures do not end a test, so this stops at the first bad round instead of reporting
    // thousands more.
    if (::testing::Test::HasFailure()) return;
  }
  // Every outcome of the procedure path must have been reached, or the values are too tame.
  for (std::string_view o : {kSolved, kInvalidInput, kNeedsInput, kInternalError})
    EXPECT_GT(outcomes[std::string(o)], 20) << o;
}

// The compute thread's route: request text, parsed, its inputs read, then solved.
TEST(SolveFuzz, RandomRequestTexts) {
  std::mt19937_64 rng(7);
  const std::vector<std::string> keys = keys_of(fixture_model());
  const std::array<std::string, 3> seeds = {
      R"({"key":"bragg_angle","inputs":{"d":"2.087e-10 m","lam":"1.542e-10 m","n":2},"target":null})",
      R"({"key":"probe","inputs":{"L":1,"t":[1,"2",3.5],"structure":"bcc","label":"x","count":"1,0"}})",
      R"({"key":"formula","inputs":{"x":"2 m","c":"a","s":"t"},"target":"y"})"};
  size_t parsed = 0;
  for (int round = 0; round < 4000; ++round) {
    std::string text;
    switch (rng() % 3) {
      case 0: {  // a valid request with random parts
        json::Object request;
        // Four times in five a key from the list, otherwise any JSON value, so the key may be a
        // number, null or a container.
        request.emplace_back("key", rng() % 5 ? json::Value::string(keys[rng() % keys.size()]) : random_json(rng, 2));
        json::Object inputs;
        const size_t n = rng() % 5;
        for (size_t i = 0; i < n; ++i) inputs.emplace_back(random_text(rng), random_json(rng, 1));
        request.emplace_back("inputs", rng() % 6 ? json::Value::object(std::move(inputs)) : random_json(rng, 1));
        if (rng() & 1) request.emplace_back("target", random_json(rng, 2));
        text = json::write_compact(json::Value::object(std::move(request)));
        break;
      }
      default: {  // a known request with bytes changed, dropped or doubled
        text = seeds[rng() % seeds.size()];
        const size_t edits = 1 + rng() % 4;
        // The emptiness test protects the modulo by text.size(), since erasing shortens the text
        // from one edit to the next.
        for (size_t e = 0; e < edits && !text.empty(); ++e) {
          const size_t at = rng() % text.size();
          switch (rng() % 3) {
            case 0:
              text[at] = static_cast<char>(rng() % 256);
              break;
            case 1:
              // The count may run past the end: erase stops at the end of the string, and at is
              // always a valid index.
              text.erase(at, 1 + rng() % 8);
              break;
            default:
              // substr returns a separate copy, so inserting it into the same string is well
              // defined.
              text.insert(at, text.substr(at, 1 + rng() % 8));
              break;
          }
        }
        break;
      }
    }
    json::ParseResult request = json::parse(text);
    // Text that does not parse never reaches solve; it is skipped and left out of the count
    // checked at the end.
    if (!request.ok()) continue;
    ++parsed;
    const json::Value* key = request.value->find("key");
    // A missing or non-string key becomes an empty one and is still solved, as that too must end
    // in a well-formed answer.
    const std::string key_text = key && key->is_string() ? key->text() : std::string();
    std::optional<std::string> target;
    // Only a string counts as a target; the null in the first seed means the same as leaving it
    // out.
    if (const json::Value* t = request.value->find("target"); t && t->is_string()) target = t->text();
    const std::vector<GivenInput> inputs = request_inputs(*request.value);
    const Answer a = solve(fixture_model(), key_text, inputs, target);
    expect_well_formed(a, "request " + text);
    remember_answer(*request.value, a, 0);
    // Recall must succeed exactly when the answer is SOLVED and the request has a cache key. An
    // unsolved request must therefore find nothing, not even something stored in an earlier round.
    EXPECT_EQ(recall_answer(*request.value).has_value(), a.outcome == kSolved && figure_cache_key(*request.value))
        << text;
    if (::testing::Test::HasFailure()) return;
  }
  // The mutations must leave enough requests readable for the test to mean something.
  EXPECT_GT(parsed, 1000u);
}

// The readers below solve on their own, as the figure planner calls them.
TEST(SolveFuzz, CoercionOfRandomValuesByEveryType) {
  std::mt19937_64 rng(99);
  const std::array<const char*, 8> kTypes = {"text", "integer", "boolean", "choice", "vector",
                                             "matrix", "edges", "number"};
  for (int round = 0; round < 6000; ++round) {
    InputSpec spec;
    spec.symbol = "s";
    spec.type = kTypes[rng() % kTypes.size()];
    spec.choices = {"SC", "BCC", "FCC"};
    // The two length limits are set independently, so a minimum of 2 can meet a maximum of 1,
    // which no length satisfies; coercion must still return.
    if (rng() & 1) spec.min_length = rng() % 3;
    if (rng() & 1) spec.max_length = rng() % 4;
    if (rng() & 1) spec.min = InputBound{1.0, "1"};
    if (rng() & 1) spec.max = InputBound{15.0, "15"};
    const InputValue value = random_value(rng);
    // Returning at all is the main check here; whether the value was accepted is not tested.
    CoerceResult<CoercedValue> r = coerce_input(spec, value);
    // A failure may come without a message, but one that is present must begin with the input's
    // symbol, here "s: ".
    if (const auto* f = std::get_if<CoercionFailure>(&r); f && f->message) {
      EXPECT_TRUE(f->message->starts_with("s: ")) << *f->message;
    }
  }
}

}  // namespace
}  // namespace zy::eng
