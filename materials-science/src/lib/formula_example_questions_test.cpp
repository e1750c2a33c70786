// Every formula's own example questions, read through the whole reader: per topic, how
// many its own formula answers (with values the question states, and the value the formula
// gives from them), how many a procedure the formula agrees with answers, and how many stay
// unanswered. The count answered by their own formula may only rise; an answer that holds a
// value the question does not state, or the answer of a capability that computes something
// else, fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ask/reader.h"
#include "engine/solve.h"
#include "lib/documents.h"
#include "lib/model.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace ms {
namespace {

using zy::json::Value;
using ms::testing::field;

// The topic of each formula, as the family index files it.
std::map<std::string, std::string> formula_topics() {
  std::map<std::string, std::string> out;
  auto index = zy::json::parse(builtin_family_index_text());
  if (!index.ok()) return out;
  for (const Value& model : index.value->items())
    if (const Value* topics = model.find("topics"))
      for (const Value& topic : topics->items())
        for (const Value& cap : topic.find("caps")->items()) out[cap.items()[0].text()] = topic.find("name")->text();
  return out;
}

// The procedures each formula's data file says compute what it computes (`agrees`): their
// answer to a formula's question is the same quantity, not another capability's.
std::map<std::string, std::set<std::string>> agreeing_procedures() {
  namespace fs = std::filesystem;
  std::map<std::string, std::set<std::string>> out;
  const fs::path root = fs::path(QUORLEN_SOURCE_DIR) / "materials-science" / "src" / "procedures";
  for (const fs::directory_entry& dir : fs::directory_iterator(root)) {
    if (!dir.is_directory()) continue;
    for (const fs::directory_entry& file : fs::directory_iterator(dir.path())) {
      if (file.path().extension() != ".json") continue;
      std::ifstream in(file.path());
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      auto doc = zy::json::parse(text);
      if (!doc.ok() || !doc.value->find("relation")) continue;
      if (const Value* agrees = doc.value->find("agrees"))
        for (const Value& a : agrees->items()) out[file.path().stem().string()].insert(a.find("procedure")->text());
    }
  }
  return out;
}

// The numbers a question writes ("207", "0.001", "1e6", "2 × 10^5", "15,000"), as doubles.
std::vector<double> written_numbers(const std::string& question) {
  static const std::regex kNumber(
      R"((\d+(?:,\d{3})*(?:\.\d+)?|\.\d+)(?:\s*(?:[eE]|(?:×|x|\*)\s*10\^|(?:×|x|\*)\s*10\*\*)\s*([-+−]?)\s*(\d+))?)");
  std::vector<double> out;
  for (std::sregex_iterator it(question.begin(), question.end(), kNumber), end; it != end; ++it) {
    std::string digits = (*it)[1];
    digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
    double v = std::stod(digits);
    if ((*it)[3].matched) {
      const bool negative = (*it)[2].length() > 0 && (*it)[2] != "+";
      v *= std::pow(10.0, (negative ? -1.0 : 1.0) * std::stod((*it)[3]));
    }
    out.push_back(v);
  }
  // "in a year", "over a week", "after one hour": one of a time, the article or the word
  // one its count.
  static const std::regex kOneSpan(R"(\b(?:in|over|for|after|during|within) (?:an?|one) (?:second|minute|hour|day|week|month|year)\b)",
                                   std::regex::icase);
  for (std::sregex_iterator it(question.begin(), question.end(), kOneSpan), end; it != end; ++it) out.push_back(1.0);
  // "(111)", "{2 0 0}": the sum of a plane's squared indices is what a cubic spacing takes.
  static const std::regex kPlane(R"([({]\s*(-?\d)\s*(-?\d)\s*(-?\d)\s*[)}])");
  for (std::sregex_iterator it(question.begin(), question.end(), kPlane), end; it != end; ++it) {
    double sum = 0;
    for (int i = 1; i <= 3; ++i) sum += std::pow(std::stod((*it)[i]), 2);
    out.push_back(sum);
  }
  return out;
}

bool close(double a, double b) { return std::fabs(a - b) <= 1e-9 * std::max(std::fabs(a), std::fabs(b)); }

// Every input the reply read from the question writes a number the question writes; inputs
// a named material's data filled are not the question's to state.
bool inputs_are_stated(const std::string& question, const Value& reply, std::string& unstated) {
  std::set<std::string> from_data;
  if (const Value* answer = reply.find("answer"))
    if (const Value* filled = answer->find("from_data"))
      for (const Value& f : filled->items()) from_data.insert(f.find("input")->text());
  const std::vector<double> numbers = written_numbers(question);
  const Value* inputs = reply.find("inputs");
  if (inputs == nullptr || !inputs->is_object()) return true;
  for (const auto& [name, value] : inputs->members()) {
    if (from_data.count(name) || !value.is_string()) continue;
    const std::string& text = value.text();
    std::smatch m;
    static const std::regex kLeading(R"(^\s*([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?))");
    if (!std::regex_search(text, m, kLeading)) continue;  // a text input: a name or a choice
    const double v = std::fabs(std::stod(m[1]));
    bool found = false;
    for (double n : numbers) found = found || close(v, n);
    // A change ("dT", "ΔT") is the difference of two written values: "faces at 300 and 100
    // degrees C" states a change of 200 K.
    const bool change = (name.size() > 1 && name[0] == 'd' && std::isupper(static_cast<unsigned char>(name[1]))) ||
                        name.starts_with("Δ");
    for (size_t i = 0; change && !found && i < numbers.size(); ++i)
      for (size_t j = 0; j < numbers.size() && !found; ++j) found = i != j && close(v, numbers[i] - numbers[j]);
    if (!found) {
      unstated = name + " = " + text;
      return false;
    }
  }
  return true;
}

// The value the formula gives from the values the reply read, solved apart from the reader.
std::optional<double> formula_value(const std::string& key, const Value& reply) {
  const Value* answer = reply.find("answer");
  const Value* target = reply.find("target");
  if (answer == nullptr || target == nullptr || !target->is_string()) return std::nullopt;
  std::vector<zy::eng::GivenInput> inputs;
  if (const Value* si = answer->find("si"))
    for (const Value& pair : si->items())
      inputs.push_back({pair.items()[0].text(), zy::eng::input_float(pair.items()[1].as_double())});
  const zy::eng::Answer solved = zy::eng::solve(builtin_model(), key, inputs, target->text());
  if (solved.outcome != "SOLVED" || !solved.value) return std::nullopt;
  return solved.value;
}

struct Tally {
  int count = 0, own = 0, other = 0, unanswered = 0;
};

// The count of example questions answered by their own formula when this test was written;
// raise it as the reader learns more, never lower it.
constexpr int kAnsweredByOwnFormula = 134;

TEST(FormulaExampleQuestions, ReadEveryExampleAndReportTheShares) {
  const auto topics = formula_topics();
  const auto agrees = agreeing_procedures();
  int wrong_capability = 0;
  std::map<std::string, Tally> per_topic;
  Tally all;
  const bool verbose = std::getenv("QUORLEN_FORMULA_EXAMPLES_VERBOSE") != nullptr;
  for (const zy::eng::RelationSpec& r : builtin_model().data.relations) {
    const auto topic = topics.find(r.key);
    ASSERT_NE(topic, topics.end()) << r.key << " is in no topic of the family index";
    for (const std::string& question : r.examples) {
      const Value reply = zy::ask::ask_question(builtin_model(), question);
      Tally& t = per_topic[topic->second];
      ++t.count;
      ++all.count;
      const bool solved = field(reply, "outcome") == "SOLVED";
      const std::string key = field(reply, "capability");
      if (!solved) {
        ++t.unanswered;
        ++all.unanswered;
        if (verbose)
          std::printf("UNANSWERED %s: %s\n  %s\n", r.key.c_str(), question.c_str(),
                      zy::json::write_compact(reply).c_str());
        continue;
      }
      if (key != r.key) {
        ++t.other;
        ++all.other;
        const auto agreeing = agrees.find(r.key);
        if (agreeing != agrees.end() && agreeing->second.count(key)) {
          std::string unstated;
          EXPECT_TRUE(inputs_are_stated(question, reply, unstated))
              << question << "\n  holds a value the question does not state: " << unstated;
          continue;
        }
        ++wrong_capability;
        ADD_FAILURE() << r.key << "'s question answered by " << key << ": " << question << "\n  "
                      << zy::json::write_compact(reply);
        continue;
      }
      std::string unstated;
      EXPECT_TRUE(inputs_are_stated(question, reply, unstated))
          << question << "\n  holds a value the question does not state: " << unstated;
      const Value* answer = reply.find("answer");
      const Value* value = answer ? answer->find("value") : nullptr;
      const std::optional<double> expected = formula_value(r.key, reply);
      ASSERT_TRUE(value && value->is_number() && expected) << question << "\n  " << zy::json::write_compact(reply);
      EXPECT_TRUE(close(value->as_double(), *expected)) << question << ": " << value->as_double() << " against "
                                                        << *expected;
      ++t.own;
      ++all.own;
    }
  }
  for (const auto& [topic, t] : per_topic)
    std::printf("FORMULA_EXAMPLES %-30s questions=%3d own=%3d other=%d unanswered=%3d\n", topic.c_str(), t.count,
                t.own, t.other, t.unanswered);
  std::printf("FORMULA_EXAMPLES %-30s questions=%3d own=%3d other=%d unanswered=%3d\n", "all", all.count, all.own,
              all.other, all.unanswered);
  EXPECT_EQ(wrong_capability, 0);
  EXPECT_GE(all.own, kAnsweredByOwnFormula);
}

}  // namespace
}  // namespace ms
