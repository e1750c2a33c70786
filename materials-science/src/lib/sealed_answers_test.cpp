// Sealed sets that carry answers rather than readings: problems as an introductory course
// sets them (sealed_course), questions asked backwards or in steps (sealed_backwards), and
// questions that look like a capability's but ask what the model does not compute
// (sealed_beyond). They were written from the capability data only, by someone who had not
// read the reader, with every answer computed apart from the program. They are scored in
// aggregate only, so that no question, miss or reply is ever printed: reading them while
// working on the reader would turn them into one more tuned set.
//
// course:    chapter TAB style TAB {"value": number, "unit": text, "asks": text} TAB question
// backwards: key TAB kind TAB style TAB {"value": number, "unit": text, "asks": text} TAB question
// beyond:    key TAB family TAB style TAB {"asks": text, "why": text} TAB question
//
// A problem with a value counts as answered right when the reply is SOLVED and one of its
// values is the expected quantity within 1 % (the answers were computed with the constants
// and table values a course uses, not with the program's); SOLVED with no such value is a
// wrong answer. A question beyond the model counts as read right when it is not SOLVED.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ask/reader.h"
#include "lib/model.h"
#include "lib/testing/stated_quantities.h"
#include "platform/json.h"
#include "units/unit.h"

namespace {

using namespace zy;
namespace fs = std::filesystem;
using ms::testing::quantity_in_si;

fs::path testdata() { return fs::path(QUORLEN_SOURCE_DIR) / "materials-science" / "src" / "lib" / "testdata"; }

struct Row {
  std::string where;  // file and line, for the soundness test only
  std::string group;  // chapter, or the kind of question (backwards, steps) or the decoy family
  std::string style;
  std::string key;  // the capability a backwards or beyond question is about; empty for the course
  json::Value expected;
  std::string question;
};

// `columns` is 4 for the course set and 5 for the others.
std::vector<Row> read_rows(const std::string& folder, size_t columns) {
  std::vector<Row> rows;
  const fs::path dir = testdata() / folder;
  if (!fs::exists(dir)) return rows;
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".tsv") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::ifstream in(file);
    std::string line;
    for (size_t n = 1; std::getline(in, line); ++n) {
      if (line.empty() || line[0] == '#') continue;
      std::vector<std::string> parts;
      size_t start = 0;
      for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        parts.push_back(line.substr(start, tab - start));
      parts.push_back(line.substr(start));
      const std::string where = folder + "/" + file.filename().string() + ":" + std::to_string(n);
      if (parts.size() != columns) {
        ADD_FAILURE() << where << ": " << parts.size() << " columns, not " << columns;
        continue;
      }
      auto parsed = json::parse(parts[columns - 2]);
      if (!parsed.ok() || !parsed.value->is_object()) {
        ADD_FAILURE() << where << ": the expected column is not a JSON object";
        continue;
      }
      Row r;
      r.where = where;
      if (columns == 4) {
        r.group = parts[0];
        r.style = parts[1];
      } else {
        r.key = parts[0];
        r.group = parts[1];
        r.style = parts[2];
      }
      r.expected = *parsed.value;
      r.question = parts[columns - 1];
      rows.push_back(std::move(r));
    }
  }
  return rows;
}

// The expected quantity in SI with its dimensions; a percent is also its fraction.
struct Expected {
  double si = 0;
  eng::Dimensions dims;
  double as_written = 0;
  bool percent = false;
};

std::optional<Expected> expected_quantity(const json::Value& e) {
  const json::Value* value = e.find("value");
  const json::Value* unit = e.find("unit");
  if (!value || !value->is_number()) return std::nullopt;
  Expected out;
  out.as_written = value->as_double();
  const std::string u = unit && unit->is_string() ? unit->text() : "";
  // A share of a mixture is a percent of its basis; a hardness number has no unit.
  const bool share = u == "%" || u == "percent" || u == "wt%" || u == "at%" || u == "vol%" || u == "mol%";
  if (u.empty() || share || u == "HB" || u == "HV") {
    out.percent = share;
    out.si = out.percent ? out.as_written / 100.0 : out.as_written;
    return out;
  }
  const std::optional<double> si = quantity_in_si(json::Value::string(json::write_compact(*value) + " " + u), out.dims, false);
  if (!si) return std::nullopt;
  out.si = *si;
  return out;
}

std::string fmt_double(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

bool close(double a, double b) { return std::fabs(a - b) <= 0.01 * std::max(std::fabs(a), std::fabs(b)); }

// Whether any value of a SOLVED reply is the expected quantity: the answer in its shown unit,
// or any output in SI.
bool reply_holds(const json::Value& reply, const Expected& want) {
  const json::Value* answer = reply.find("answer");
  if (!answer) return false;
  auto matches = [&](double v, const std::string& unit) {
    if (unit.empty()) {
      if (want.dims != eng::Dimensions{}) return close(v, want.as_written);
      return close(v, want.si) || close(v, want.as_written);
    }
    eng::Dimensions dims;
    const std::optional<double> si = quantity_in_si(json::Value::string(fmt_double(v) + " " + unit), dims, false);
    if (si && dims == want.dims && close(*si, want.si)) return true;
    return unit == "%" && want.percent && close(v, want.as_written);
  };
  const json::Value* value = answer->find("value");
  const json::Value* unit = answer->find("unit");
  if (value && value->is_number() && matches(value->as_double(), unit && unit->is_string() ? unit->text() : ""))
    return true;
  if (const json::Value* values = answer->find("values"); values && values->is_array())
    for (const json::Value& v : values->items())
      if (v.is_array() && v.size() == 3 && v.items()[1].is_number() && v.items()[2].is_string() &&
          matches(v.items()[1].as_double(), v.items()[2].text()))
        return true;
  return false;
}

bool solved(const json::Value& reply) {
  const json::Value* o = reply.find("outcome");
  return o && o->is_string() && o->text() == "SOLVED";
}

struct Tally {
  size_t count = 0, right = 0, wrong = 0;
};

void print_tallies(const std::string& title, const char* right_name, const std::map<std::string, Tally>& by) {
  std::printf("%-24s  count  %10s  wrong answer\n", title.c_str(), right_name);
  Tally all;
  for (const auto& [name, t] : by) {
    std::printf("  %-20s %6zu %10.1f%% %13zu\n", name.c_str(), t.count, 100.0 * double(t.right) / double(t.count), t.wrong);
    all.count += t.count, all.right += t.right, all.wrong += t.wrong;
  }
  if (all.count)
    std::printf("  %-20s %6zu %10.1f%% %13zu\n", "overall", all.count, 100.0 * double(all.right) / double(all.count),
                all.wrong);
}

// The measure itself: a reply holds the expected answer when one of its values is that
// quantity, in whatever unit it shows it.
TEST(SealedAnswers, AReplyHoldsTheAnswerByQuantity) {
  auto reply = [](const char* text) { return *json::parse(text).value; };
  auto want = [](const char* text) { return *expected_quantity(*json::parse(text).value); };
  const json::Value density = reply(
      R"({"outcome":"SOLVED","answer":{"value":8.8952826897,"unit":"","values":[["rho",8895.2826897,"kg/m^3"],["a_nm",0.362,""]]}})");
  EXPECT_TRUE(reply_holds(density, want(R"({"value": 8.89, "unit": "g/cm^3"})")));
  EXPECT_TRUE(reply_holds(density, want(R"({"value": 8.90, "unit": "g/cm3"})")));
  EXPECT_FALSE(reply_holds(density, want(R"({"value": 0.405, "unit": "nm"})")));
  EXPECT_FALSE(reply_holds(density, want(R"({"value": 7.87, "unit": "g/cm^3"})")));
  const json::Value temperature = reply(R"({"outcome":"SOLVED","answer":{"value":1215.17,"unit":"K"}})");
  EXPECT_TRUE(reply_holds(temperature, want(R"({"value": 942.0, "unit": "°C"})")));
  EXPECT_FALSE(reply_holds(temperature, want(R"({"value": 1215.17, "unit": "MPa"})")));
  const json::Value fraction = reply(R"({"outcome":"SOLVED","answer":{"value":0.25,"unit":""}})");
  EXPECT_TRUE(reply_holds(fraction, want(R"({"value": 25, "unit": "%"})")));
  EXPECT_TRUE(reply_holds(fraction, want(R"({"value": 0.25, "unit": ""})")));
  EXPECT_FALSE(reply_holds(reply(R"({"outcome":"NEEDS_INPUT"})"), want(R"({"value": 0.25})")));
}

TEST(SealedAnswers, TheSetsAreSound) {
  const eng::Model& model = ms::builtin_model();
  auto known = [&](const std::string& key) {
    for (const eng::ProcedureSpec& p : model.data.procedures)
      if (p.key == key) return true;
    for (const eng::RelationSpec& r : model.data.relations)
      if (r.key == key) return true;
    return false;
  };
  for (const Row& r : read_rows("sealed_course", 4))
    EXPECT_TRUE(expected_quantity(r.expected)) << r.where << ": the expected value or its unit does not read";
  for (const Row& r : read_rows("sealed_backwards", 5)) {
    EXPECT_TRUE(expected_quantity(r.expected)) << r.where << ": the expected value or its unit does not read";
    EXPECT_TRUE(known(r.key)) << r.where << ": no capability or formula " << r.key;
  }
  for (const Row& r : read_rows("sealed_beyond", 5)) {
    EXPECT_TRUE(r.expected.find("asks")) << r.where << ": says not what it asks";
    EXPECT_TRUE(known(r.key)) << r.where << ": no capability or formula " << r.key;
  }
}

TEST(SealedAnswers, ScoreInAggregate) {
  const eng::Model& model = ms::builtin_model();
  for (const auto& [folder, columns] : {std::pair<std::string, size_t>{"sealed_course", 4}, {"sealed_backwards", 5}}) {
    const std::vector<Row> rows = read_rows(folder, columns);
    if (rows.empty()) continue;
    std::map<std::string, Tally> by_group, by_style;
    for (const Row& r : rows) {
      const std::optional<Expected> want = expected_quantity(r.expected);
      if (!want) continue;
      const json::Value reply = ask::ask_question(model, r.question);
      const bool is_solved = solved(reply);
      const bool right = is_solved && reply_holds(reply, *want);
      for (Tally* t : {&by_group[r.group], &by_style[r.style]}) {
        ++t->count;
        t->right += right ? 1 : 0;
        t->wrong += is_solved && !right ? 1 : 0;
      }
    }
    print_tallies(folder, "answered", by_group);
    print_tallies(folder + " by style", "answered", by_style);
  }
  const std::vector<Row> beyond = read_rows("sealed_beyond", 5);
  if (!beyond.empty()) {
    std::map<std::string, Tally> by_family, by_style;
    for (const Row& r : beyond) {
      const bool is_solved = solved(ask::ask_question(model, r.question));
      for (Tally* t : {&by_family[r.group], &by_style[r.style]}) {
        ++t->count;
        t->right += is_solved ? 0 : 1;
        t->wrong += is_solved ? 1 : 0;
      }
    }
    print_tallies("sealed_beyond", "unanswered", by_family);
    print_tallies("sealed_beyond by style", "unanswered", by_style);
  }
}

}  // namespace
