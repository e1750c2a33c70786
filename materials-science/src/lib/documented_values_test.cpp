// Every answered documented question read again with each of its numbers changed, the
// wording kept: a user who types the form with their own values means the same capability
// and the same result, so the reply is SOLVED by that capability with the new values, as
// solving the documented inputs with the same numbers changed gives it. A number is
// changed where it stands on its own (after "=", a space, "[" or ","; not the 1 of "1/K"
// nor the 2 of "m^2"): a decimal is scaled by 1.1 (0.95 where that leaves the capability's
// range), a whole number grows by one ("30" and "30.0" alike), zero stays. A form whose
// changed values leave its range both ways is counted, not read. Every changed form must
// be answered by its capability with the main result the changed inputs give; a reply
// SOLVED for another capability fails. QUORLEN_DOCUMENTED_VALUES_VERBOSE=1 lists the
// changed questions not read right, with the result read and the one meant.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ask/reader.h"
#include "engine/request.h"
#include "engine/solve.h"
#include "lib/model.h"
#include "lib/testing/reply_fields.h"
#include "platform/json.h"

namespace {

using namespace zy;
using ms::testing::field;

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool opens_number(char c) { return c == ' ' || c == '=' || c == '[' || c == '(' || c == ','; }
bool closes_number(char c) { return c == ' ' || c == ',' || c == ']' || c == ')'; }

// The number text changed: "0.3615" by `scale` with one more decimal, "17e-6" on its
// mantissa, "773" plus one; "0" as it is.
std::string changed_number(std::string_view text, double scale) {
  const size_t e = text.find_first_of("eE");
  const std::string_view mantissa = text.substr(0, e);
  const std::string exponent(e == std::string_view::npos ? std::string_view() : text.substr(e));
  const size_t point = mantissa.find('.');
  const double m = std::stod(std::string(mantissa));
  if (m == 0.0) return std::string(text);
  char out[64];
  // A whole value grows by one however it is written: the question's "30" and its documented
  // input 30.0 stay one value.
  if (point == std::string_view::npos || m == std::floor(m)) {
    std::snprintf(out, sizeof out, "%lld", static_cast<long long>(m) + (m < 0 ? -1 : 1));
  } else {
    const int decimals = static_cast<int>(mantissa.size() - point - 1) + 1;
    std::snprintf(out, sizeof out, "%.*f", decimals, m * scale);
  }
  return out + exponent;
}

// `text` with every number that stands on its own changed.
std::string with_numbers_changed(std::string_view text, double scale) {
  std::string out;
  size_t i = 0;
  while (i < text.size()) {
    const bool sign = (text[i] == '-' || text[i] == '+') && i + 1 < text.size() && is_digit(text[i + 1]);
    if ((is_digit(text[i]) || sign) && (i == 0 || opens_number(text[i - 1]))) {
      size_t end = i + (sign ? 1 : 0);
      while (end < text.size() && (is_digit(text[end]) || text[end] == '.')) ++end;
      if (end + 1 < text.size() && (text[end] == 'e' || text[end] == 'E') &&
          (is_digit(text[end + 1]) || text[end + 1] == '-' || text[end + 1] == '+')) {
        ++end;
        if (text[end] == '-' || text[end] == '+') ++end;
        while (end < text.size() && is_digit(text[end])) ++end;
      }
      if (end == text.size() || closes_number(text[end])) {
        out += changed_number(text.substr(i, end - i), scale);
        i = end;
        continue;
      }
      // Glued to something else ("1/2", "C2H3Cl"): not a number of its own.
      out.append(text.substr(i, end - i));
      i = end;
      continue;
    }
    out += text[i++];
  }
  return out;
}

// A documented input with its numbers changed: a text through the same rewrite, a number or
// a list through its JSON text.
json::Value changed_input(const json::Value& v, double scale) {
  if (v.is_string()) return json::Value::string(with_numbers_changed(v.text(), scale));
  if (v.is_number() || v.is_array()) {
    const auto back = json::parse(with_numbers_changed(json::write_compact(v), scale));
    if (back.ok()) return *back.value;
  }
  return v;
}

bool numbers_agree(const json::Value& a, const json::Value& b) {
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!numbers_agree(a.items()[i], b.items()[i])) return false;
    return true;
  }
  if (a.is_number() && b.is_number()) {
    const double x = a.as_double(), y = b.as_double();
    return x == y || std::fabs(x - y) <= 1e-9 * std::max(std::fabs(x), std::fabs(y));
  }
  return json::write_compact(a) == json::write_compact(b);
}

struct Changed {
  std::string question;
  json::Value answer;  // the documented inputs changed alike, solved
};

// The form with its numbers changed by the first scale that keeps them in the capability's
// range; nothing when neither does.
std::optional<Changed> changed_form(const eng::Model& model, const json::Value& form, const std::string& key) {
  const std::string question = form.find("q")->text();
  const json::Value* inputs = form.find("inputs");
  for (const double scale : {1.1, 0.95}) {
    const std::string changed = with_numbers_changed(question, scale);
    if (changed == question) return std::nullopt;  // no number of its own to change
    std::vector<eng::GivenInput> given;
    if (inputs && inputs->is_object())
      for (const json::Member& m : inputs->members())
        given.emplace_back(m.first, eng::input_value_from_json(changed_input(m.second, scale)));
    const eng::Answer answer = eng::solve(model, key, given, std::nullopt);
    if (answer.outcome == "SOLVED") return Changed{changed, eng::answer_to_json(answer)};
  }
  return std::nullopt;
}

TEST(DocumentedValues, TheNumberRewriteChangesOnlyNumbersOfTheirOwn) {
  EXPECT_EQ(with_numbers_changed("Linear thermal expansion: alpha = 17e-6 1/K, L0 = 0.5 m, dT = 100 K", 1.1),
            "Linear thermal expansion: alpha = 18e-6 1/K, L0 = 0.55 m, dT = 101 K");
  EXPECT_EQ(with_numbers_changed("Miller indices from intercepts: x = 1/2, y = 1, z = inf", 1.1),
            "Miller indices from intercepts: x = 1/2, y = 2, z = inf");
  EXPECT_EQ(with_numbers_changed("T = [773, 873], D = [5.8e-13, 5.3e-12], C0 = 0, dT = -100 K", 1.1),
            "T = [774, 874], D = [6.38e-13, 5.83e-12], C0 = 0, dT = -101 K");
  EXPECT_EQ(with_numbers_changed("Vf = 0.4", 0.95), "Vf = 0.38");
  EXPECT_EQ(with_numbers_changed("formula = C2H3Cl, D0 = 2.3e-5 m^2/s, K_IC = 55 MPa*m^0.5", 1.1),
            "formula = C2H3Cl, D0 = 2.53e-5 m^2/s, K_IC = 56 MPa*m^0.5");
}

TEST(DocumentedValues, ADocumentedQuestionWithOtherValuesIsNeverAnsweredByAnother) {
  const eng::Model& model = ms::builtin_model();
  const char* flag = std::getenv("QUORLEN_DOCUMENTED_VALUES_VERBOSE");
  const bool verbose = flag && std::string_view(flag) == "1";
  size_t answered = 0, changed = 0, read_right = 0;
  std::vector<std::string> out_of_range;
  for (const json::Value& form : model.data.forms) {
    const json::Value* q = form.find("q");
    const json::Value* outcome = form.find("outcome");
    const json::Value* key = form.find("key");
    if (!q || !q->is_string() || !outcome || outcome->text() != "SOLVED" || !key || !key->is_string()) continue;
    ++answered;
    const std::optional<Changed> c = changed_form(model, form, key->text());
    if (!c) {
      if (with_numbers_changed(q->text(), 1.1) != q->text()) out_of_range.push_back(q->text());
      continue;
    }
    ++changed;
    const json::Value reply = ask::ask_question(model, c->question);
    const json::Value* answer = reply.find("answer");
    // The main result as solving the changed documented inputs gives it.
    const json::Value* got = answer ? answer->find("value") : nullptr;
    const json::Value* want = c->answer.find("value");
    // A question that asks another output of the procedure is answered with that output.
    const json::Value* solved_for = answer ? answer->find("solved_for") : nullptr;
    if (const json::Value* values = c->answer.find("values"); solved_for && values && values->is_array())
      for (const json::Value& v : values->items())
        if (v.is_array() && v.size() >= 2 && v.items()[0].is_string() && v.items()[0].text() == solved_for->text())
          want = &v.items()[1];
    // An asked text, list or yes/no result stands among the values, with no number beside it.
    if (const json::Value* values = answer ? answer->find("values") : nullptr;
        (!got || got->is_null()) && solved_for && values && values->is_array())
      for (const json::Value& v : values->items())
        if (v.is_array() && v.size() >= 2 && v.items()[0].is_string() && v.items()[0].text() == solved_for->text())
          got = &v.items()[1];
    const bool same_values = got && want && numbers_agree(*got, *want);
    const bool solved = field(reply, "outcome") == "SOLVED";
    const bool own = field(reply, "capability") == key->text();
    read_right += solved && own && same_values ? 1 : 0;
    // Never an answer for another capability.
    EXPECT_FALSE(solved && !own) << c->question << " (" << key->text() << ")\n  read as "
                                                  << json::write_compact(reply).substr(0, 600);
    if (verbose && !(solved && own && same_values))
      std::printf("not read right: %s (%s)\n  got %s\n  want %s\n", c->question.c_str(), key->text().c_str(),
                  got ? json::write_compact(*got).c_str() : field(reply, "outcome").c_str(),
                  want ? json::write_compact(*want).c_str() : "nothing");
  }
  std::printf("answered forms: %zu, changed: %zu, read as their capability with the new values: %zu, "
              "changed values out of range: %zu\n",
              answered, changed, read_right, out_of_range.size());
  if (verbose)
    for (const std::string& q : out_of_range) std::printf("no changed values in range: %s\n", q.c_str());
  EXPECT_GT(changed, answered / 2);
  // Every changed form is answered by its capability with the new values.
  EXPECT_EQ(read_right, changed);
}

}  // namespace

// With QUORLEN_REPLIES_RECORD=<file>, writes to <file>.values the whole reply to every form
// and its checks with their numbers changed by each scale, beside the record of
// RepliesRecord.WritesEveryReplyWhenAsked.
TEST(RepliesRecord, WritesEveryChangedFormsReplyWhenAsked) {
  const char* path = std::getenv("QUORLEN_REPLIES_RECORD");
  if (!path || !*path) GTEST_SKIP() << "QUORLEN_REPLIES_RECORD names no file";
  const eng::Model& model = ms::builtin_model();
  std::ofstream out(std::string(path) + ".values");
  ASSERT_TRUE(out) << path;
  const auto record = [&](const json::Value* q) {
    if (!q || !q->is_string()) return;
    for (const double scale : {1.1, 0.95, 1.5, 0.5, 2.0}) {
      const std::string changed = with_numbers_changed(q->text(), scale);
      out << changed << '\t' << json::write_compact(ask::ask_question(model, changed)) << '\n';
    }
  };
  for (const json::Value& form : model.data.forms) {
    record(form.find("q"));
    if (const json::Value* checks = form.find("checks"); checks && checks->is_array())
      for (const json::Value& check : checks->items()) record(check.find("q"));
  }
}
