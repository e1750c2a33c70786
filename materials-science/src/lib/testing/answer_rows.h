// Problems that carry their answer rather than a reading: a course problem with the value a
// course computes, a question asked backwards, a question beyond the model that must stay
// unanswered. Each row file is tab-separated:
//
// course:    chapter TAB style TAB {"value": number, "unit": text, "asks": text} TAB question
//            (or {"text": name, "asks": text} for a result that is a name or a yes or no)
// backwards: key TAB kind TAB style TAB {"value": number, "unit": text, "asks": text} TAB question
// beyond:    key TAB family TAB style TAB {"asks": text, "why": text} TAB question
//
// A problem with a value counts as answered right when the reply is SOLVED and one of its
// values is the expected quantity within 1 % (the answers were computed with the constants
// and table values a course uses, not with the program's); SOLVED with no such value is a
// wrong answer. A row with no value must not be SOLVED.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/json.h"
#include "units/unit.h"

namespace ms::testing {

struct AnswerRow {
  std::string where;  // file and line
  std::string group;  // chapter, or the kind of question (backwards, steps) or the decoy family
  std::string style;
  std::string key;  // the capability a backwards or beyond question is about; empty for the course
  zy::json::Value expected;
  std::string question;
};

// Every row of the .tsv files in a folder under the model's testdata; `columns` is 4 for
// course rows and 5 for the others. A malformed row is a test failure.
std::vector<AnswerRow> read_answer_rows(const std::string& folder, size_t columns);

// The expected quantity in SI with its dimensions; a percent is also its fraction.
struct Expected {
  double si = 0;
  zy::eng::Dimensions dims;
  double as_written = 0;
  bool percent = false;
};

std::optional<Expected> expected_quantity(const zy::json::Value& e);

// Whether any value of a SOLVED reply is the expected quantity: the answer in its shown unit,
// or any output in SI.
bool reply_holds(const zy::json::Value& reply, const Expected& want);

bool solved(const zy::json::Value& reply);

// Whether a SOLVED reply answers with the expected name ("cementite", "p-type", "true" of a
// yes or no): the result it is solved for holds that text, and no number stands as the
// answer beside it.
bool reply_names(const zy::json::Value& reply, const std::string& text);

struct Tally {
  size_t count = 0, right = 0, wrong = 0;
};

void print_tallies(const std::string& title, const char* right_name, const std::map<std::string, Tally>& by);

}  // namespace ms::testing
