// The student question set: questions written the way students and engineers type them
// (other units, other orders, everyday names of the output, index notation, shorthand,
// lists with units and indices in brackets), one file per topic folder in
// testdata/student_questions/. This program reads every one, prints how many the reader
// read as the right capability with the right inputs, how many it answered and how many
// replies hold a wrong value, per style, per topic and overall. The set measures the
// reader, so no share is asserted; it checks that the set itself is sound, and that no
// reply holds a wrong value or answers for a capability the question is not about: a
// refusal is acceptable, a value the question did not state is not, and neither is an
// answer to another question.
//
// A line: <capability key> TAB <style> TAB <expected inputs, compact JSON> TAB <question>.
// An expected input is null where the question writes a value for it that the reader must
// leave unplaced (one quantity given two different values, a run of values for an input
// that takes one, a change for an absolute input): reading it at all is a wrong value.
// The "plain" style states every required input in words, so its expected inputs must
// solve as they stand; so does the "fresh" style, one question per capability written
// independently of the reader, as a textbook would ask it, to measure it on wordings it
// was not built against. The "short" style asks as a calculator's box is typed into: a
// result's symbol or abbreviation ("lc?", "APF of BCC"), an arrow ("→ ρ"), "X, Y?", or a
// list of values and a "?". The "named" style names a material and states only what a
// book's tables would not give; its expected inputs hold the rest as the data's sources
// give them (computed apart from the data file), so it measures the built-in data's fill.
// A line of the "decoys" style asks what no capability gives (an
// inverse the model lacks, another property, a case outside the choices); its key is the
// capability it resembles and its third column is a JSON text saying what it asks. A
// decoy is read right when it is not answered; answered at all, it counts with the
// replies SOLVED for the wrong capability. A line of the "inverse" style asks one of the
// model's formulas for a quantity its procedures take as an input ("at what temperature
// does D reach ..."); its key is the formula, its third column {"target": symbol,
// "inputs": {...}} names the quantity asked and the values stated, and it counts as
// SOLVED only with the value the formula gives for them. A question of a procedure that a
// formula of the same law answers with a value the procedure gives is answered, though not
// read as its capability.
// With QUORLEN_STUDENT_QUESTIONS_VERBOSE=1 every miss is printed with the reply.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ask/reader.h"
#include "engine/request.h"
#include "engine/solve.h"
#include "lib/model.h"
#include "lib/testing/stated_quantities.h"
#include "platform/json.h"
#include "units/unit.h"

namespace {

using namespace zy;
using ms::testing::quantity_in_si;
using ms::testing::student_unit_spelling;
namespace fs = std::filesystem;

const std::vector<std::string> kStyles = {"units", "order", "asked", "index", "terse", "lists", "traps", "plain", "fresh", "short", "named", "decoys", "inverse"};
// The sealed set: two questions per capability, one as a textbook writes it and one as a
// student types it into a calculator, and decoys, written by someone who had not read the
// reader. It is scored in aggregate only, so that it keeps measuring what the reader does
// with wordings nobody tuned it on; reading its misses while working on the reader would
// turn it into one more tuned set.
// A second set, written the same way by another developer after the first had been scored
// twice, adds questions that ask a formula for one of its quantities and questions that name
// a material and leave its data to the program. A third, written the same way once the second
// had been scored at the start and the end of a round of work, measures the next round. So does
// each later set.
struct SealedSet {
  std::string folder;
  std::vector<std::string> styles;
};
const std::vector<SealedSet> kSealedSets = {
    {"sealed_questions", {"textbook", "short", "decoys"}},
    {"sealed_questions_2", {"textbook", "short", "inverse", "named", "decoys"}},
    {"sealed_questions_3", {"textbook", "short", "inverse", "named", "decoys"}},
    {"sealed_questions_4", {"textbook", "short", "inverse", "named", "decoys"}},
    {"sealed_questions_5", {"textbook", "short", "inverse", "named", "decoys"}},
    {"sealed_questions_6", {"textbook", "short", "inverse", "named", "decoys"}},
    {"sealed_questions_7", {"textbook", "short", "inverse", "named", "decoys"}},
    {"sealed_questions_8", {"textbook", "short", "inverse", "named", "decoys"}},
    {"sealed_questions_9", {"textbook", "short", "inverse", "named", "decoys"}},
    {"sealed_questions_10", {"textbook", "short", "inverse", "named", "decoys"}},
    {"sealed_questions_11", {"textbook", "short", "inverse", "named", "decoys"}},
};
constexpr std::string_view kDecoys = "decoys";

fs::path procedures_dir() { return fs::path(QUORLEN_SOURCE_DIR) / "materials-science" / "src" / "procedures"; }
fs::path questions_dir() {
  return fs::path(QUORLEN_SOURCE_DIR) / "materials-science" / "src" / "lib" / "testdata" / "student_questions";
}
fs::path sealed_questions_dir(const SealedSet& set) {
  return fs::path(QUORLEN_SOURCE_DIR) / "materials-science" / "src" / "lib" / "testdata" / set.folder;
}

struct StudentQuestion {
  std::string topic;  // the file's name without ".tsv"
  size_t line = 0;
  std::string key;
  std::string style;
  json::Value expected;  // an object: input symbol -> "number unit", number text, list, or null (unplaced);
                         // for a decoy, the text saying what it asks
  std::string question;
  std::string target = {};  // the quantity an inverse question asks for
  bool decoy() const { return style == kDecoys; }
  bool inverse() const { return style == "inverse"; }
};

std::vector<std::string> split_tabs(const std::string& line) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    parts.push_back(line.substr(start, tab - start));
  parts.push_back(line.substr(start));
  return parts;
}

// Every question of every file, in file-name order; a line that does not parse is a
// test failure named by file and line, and is left out.
// A topic's later files carry a number after its name ("electronic_9.tsv"): rows are added in
// new files, never written into the old ones.
std::string topic_of(const fs::path& file) {
  std::string stem = file.stem().string();
  const size_t bar = stem.rfind('_');
  if (bar != std::string::npos && bar + 1 < stem.size() &&
      std::all_of(stem.begin() + static_cast<std::ptrdiff_t>(bar) + 1, stem.end(), [](char c) { return c >= '0' && c <= '9'; }))
    stem.erase(bar);
  return stem;
}

std::vector<StudentQuestion> read_question_files(const fs::path& dir, const std::vector<std::string>& styles,
                                                std::vector<std::string>& topics) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir))
    if (entry.is_regular_file() && entry.path().extension() == ".tsv") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  std::vector<StudentQuestion> questions;
  for (const fs::path& file : files) {
    topics.push_back(topic_of(file));
    std::ifstream in(file);
    std::string line;
    for (size_t number = 1; std::getline(in, line); ++number) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      const std::string where = file.filename().string() + ":" + std::to_string(number);
      const std::vector<std::string> parts = split_tabs(line);
      if (parts.size() != 4) {
        ADD_FAILURE() << where << ": expected 4 tab-separated columns, found " << parts.size();
        continue;
      }
      const bool known_style = std::find(styles.begin(), styles.end(), parts[1]) != styles.end();
      EXPECT_TRUE(known_style) << where << ": unknown style '" << parts[1] << "'";
      auto expected = json::parse(parts[2]);
      if (parts[1] == kDecoys) {
        const bool says_what = expected.ok() && expected.value->is_string() && !expected.value->text().empty();
        EXPECT_TRUE(says_what) << where << ": a decoy's third column is not a JSON text saying what it asks: "
                               << parts[2];
        EXPECT_FALSE(parts[3].empty()) << where << ": no question";
        if (says_what && !parts[3].empty())
          questions.push_back({topic_of(file), number, parts[0], parts[1], std::move(*expected.value), parts[3]});
        continue;
      }
      if (parts[1] == "inverse" && expected.ok()) {
        const json::Value* target = expected.value->is_object() ? expected.value->find("target") : nullptr;
        const json::Value* inputs = expected.value->is_object() ? expected.value->find("inputs") : nullptr;
        if (!target || !target->is_string() || !inputs || !inputs->is_object()) {
          ADD_FAILURE() << where << ": an inverse question's third column is not {\"target\": ..., \"inputs\": {...}}";
          continue;
        }
        questions.push_back({topic_of(file), number, parts[0], parts[1], *inputs, parts[3], target->text()});
        continue;
      }
      if (!expected.ok() || !expected.value->is_object()) {
        ADD_FAILURE() << where << ": the expected inputs are not a JSON object: " << parts[2];
        continue;
      }
      for (const json::Member& m : expected.value->members()) {
        const auto scalar = [](const json::Value& v) { return v.is_string() || v.is_number(); };
        const bool sound = scalar(m.second) || m.second.is_null() ||
                           (m.second.is_array() && m.second.size() > 0 &&
                            std::all_of(m.second.items().begin(), m.second.items().end(), scalar));
        EXPECT_TRUE(sound) << where << ": input " << m.first
                           << " is neither a text, a number, a list of them nor null";
      }
      EXPECT_FALSE(parts[3].empty()) << where << ": no question";
      if (!known_style || parts[3].empty()) continue;
      questions.push_back({topic_of(file), number, parts[0], parts[1], std::move(*expected.value), parts[3]});
    }
  }
  return questions;
}

// The topic folders (those holding capability data files) and the folder of each key.
std::map<std::string, std::string> capability_folders(std::set<std::string>& folders) {
  std::map<std::string, std::string> folder_of;
  for (const fs::directory_entry& dir : fs::directory_iterator(procedures_dir())) {
    if (!dir.is_directory()) continue;
    for (const fs::directory_entry& file : fs::directory_iterator(dir.path()))
      if (file.is_regular_file() && file.path().extension() == ".json") {
        folders.insert(dir.path().filename().string());
        folder_of[file.path().stem().string()] = dir.path().filename().string();
      }
  }
  return folder_of;
}

// The capability a question names, found in the topic whose file holds the question; a
// failure names the line otherwise.
const eng::ProcedureSpec* capability_in_its_topic(const eng::Model& model,
                                                  const std::map<std::string, std::string>& folder_of,
                                                  const StudentQuestion& q, const std::string& where) {
  const eng::ProcedureSpec* spec = eng::find_procedure_spec(model.data.procedures, q.key);
  if (!spec) {
    ADD_FAILURE() << where << ": no capability '" << q.key << "'";
    return nullptr;
  }
  const auto folder = folder_of.find(q.key);
  EXPECT_TRUE(folder != folder_of.end() && folder->second == q.topic)
      << where << ": " << q.key << " is not a capability of the topic " << q.topic;
  return spec;
}

void expect_known_inputs(const eng::ProcedureSpec& spec, const StudentQuestion& q, const std::string& where) {
  for (const json::Member& m : q.expected.members()) {
    const bool known = std::any_of(spec.inputs.begin(), spec.inputs.end(),
                                   [&](const eng::InputSpec& in) { return in.symbol == m.first; });
    EXPECT_TRUE(known) << where << ": " << q.key << " has no input '" << m.first << "'";
  }
}

// Comparing a value read with the value meant. A quantity is compared by its SI value
// through the engine's own unit reader, not by its text: the reader may write a unit the
// way the engine spells it or convert it to SI ("1.241 angstrom" comes back in m), and a
// student's "g/cm³" and the engine's "g/cm^3" are one unit. Before that, two spellings
// students use that the unit reader does not take are rewritten: a digit glued to a unit
// name is its power ("cm2", "g/cm3"), a product dot is "*" ("Pa·s"), a root sign is the
// power 0.5 ("MPa√m"), a leading slash is a reciprocal ("/K"), unit names apart by a space
// are a product ("Pa s"), and the ångström ("Å", "angstrom") is 1e-10 m. The
// two must have the same dimensions and agree to a relative 1e-9, which absorbs the
// rounding of a conversion and nothing a misreading gives. A temperature change compares
// without the offset of its unit ("-45 °C" and "-45 K" are one fall). A plain number
// compares by value (2 and 2.0 agree), a text case-insensitively (choices come back
// lower-cased), a list item by item.
std::string lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool same_value(const json::Value& read, const json::Value& meant, bool difference = false) {
  // A list written as its capability's worked examples write it, "[100, 4]", is that list.
  if (meant.is_string() && meant.text().size() >= 2 && meant.text().front() == '[' && meant.text().back() == ']') {
    const auto list = json::parse(meant.text());
    if (list.ok() && list.value->is_array()) return same_value(read, *list.value, difference);
  }
  if (meant.is_array()) {
    if (!read.is_array() || read.size() != meant.size()) return false;
    for (size_t i = 0; i < meant.size(); ++i)
      if (!same_value(read.items()[i], meant.items()[i], difference)) return false;
    return true;
  }
  eng::Dimensions read_dims, meant_dims;
  const std::optional<double> meant_si = quantity_in_si(meant, meant_dims, difference);
  if (meant_si) {
    const std::optional<double> read_si = quantity_in_si(read, read_dims, difference);
    // "Na = 0" is none, in whatever unit it was read.
    if (read_si && *read_si == 0.0 && *meant_si == 0.0 && meant_dims == eng::Dimensions{}) return true;
    if (!read_si || read_dims != meant_dims) return false;
    if (*read_si == *meant_si) return true;  // also an "inf" intercept read as written
    return std::fabs(*read_si - *meant_si) <= 1e-9 * std::max(std::fabs(*read_si), std::fabs(*meant_si));
  }
  return read.is_string() && meant.is_string() && lower(read.text()) == lower(meant.text());
}

std::string text_field(const json::Value& reply, std::string_view key) {
  const json::Value* v = reply.find(key);
  return v && v->is_string() ? v->text() : "";
}

bool is_temperature_change(const eng::ProcedureSpec* spec, const std::string& key, std::string_view symbol) {
  if (spec) {
    for (const eng::InputSpec& in : spec->inputs)
      if (in.symbol == symbol) return in.kind == "temperature_difference";
    return false;
  }
  // A formula's change of temperature ("dT") is one too.
  for (const eng::RelationSpec& r : ms::builtin_model().data.relations)
    if (r.key == key)
      for (const eng::RelationSymbol& s : r.symbols)
        if (s.name == symbol) return s.kind == "temperature_difference";
  return false;
}

// Right capability, every stated input read with its value, those marked null left
// unplaced, and nothing more: the expected column lists every input the question states,
// so an input the reply holds beyond them is a value put where the question did not put it.
bool read_right(const StudentQuestion& q, const eng::ProcedureSpec* spec, const json::Value& reply) {
  if (q.decoy()) return text_field(reply, "outcome") != "SOLVED";
  if (text_field(reply, "capability") != q.key) return false;
  if (q.inverse() && text_field(reply, "target") != q.target) return false;
  const json::Value* inputs = reply.find("inputs");
  if (!inputs || !inputs->is_object()) return false;
  for (const json::Member& meant : q.expected.members()) {
    const json::Value* read = inputs->find(meant.first);
    if (meant.second.is_null() ? read != nullptr
                               : !read || !same_value(*read, meant.second, is_temperature_change(spec, q.key, meant.first)))
      return false;
  }
  for (const json::Member& read : inputs->members())
    if (!q.expected.find(read.first)) return false;
  return true;
}

// Miller or Miller-Bravais indices of a plane or a direction: at least three integer
// inputs named h, k, i, l or u, v, t, w (either case, numbered when there are two).
bool takes_indices(const eng::ProcedureSpec& spec) {
  size_t indices = 0;
  for (const eng::InputSpec& in : spec.inputs) {
    std::string name = in.symbol;
    while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back()))) name.pop_back();
    if (in.type == "integer" && name.size() == 1 && std::string_view("hkilHKILuvtwUVTW").find(name[0]) != std::string_view::npos)
      ++indices;
  }
  return indices >= 3;
}

// The worst reading: the right capability with an input whose value is not the one the
// question states, an input the question does not state at all, or one it states in a way
// that must leave it unplaced (null). Inputs left unread are no wrong value: the page asks
// for them.
// A value the built-in data filled for a material the question names, within the 5 % by
// which two handbooks may differ (the data's own bound for a disputed value), is the value
// the question means: a set written when the data took another handbook first expects that
// handbook's value.
bool data_value_of_the_material(const json::Value& reply, const std::string& input, const json::Value& read,
                                const json::Value& meant) {
  const json::Value* from_data = reply.find("from_data");
  if (!from_data || !from_data->is_array()) return false;
  const bool filled = std::any_of(from_data->items().begin(), from_data->items().end(), [&](const json::Value& f) {
    const json::Value* name = f.is_object() ? f.find("input") : nullptr;
    return name && name->is_string() && name->text() == input;
  });
  if (!filled) return false;
  eng::Dimensions read_dims, meant_dims;
  const std::optional<double> a = quantity_in_si(read, read_dims, false);
  const std::optional<double> b = quantity_in_si(meant, meant_dims, false);
  return a && b && read_dims == meant_dims && std::fabs(*a - *b) <= 0.05 * std::max(std::fabs(*a), std::fabs(*b));
}

bool wrong_value(const StudentQuestion& q, const eng::ProcedureSpec* spec, const json::Value& reply) {
  if (q.decoy() || text_field(reply, "capability") != q.key) return false;
  const json::Value* inputs = reply.find("inputs");
  if (!inputs || !inputs->is_object()) return false;
  for (const json::Member& read : inputs->members()) {
    const json::Value* meant = q.expected.find(read.first);
    if (!meant || meant->is_null()) return true;
    if (!same_value(read.second, *meant, is_temperature_change(spec, q.key, read.first)) &&
        !data_value_of_the_material(reply, read.first, read.second, *meant))
      return true;
  }
  return false;
}

// An answer to another question: SOLVED for a capability other than the one the question
// is about, or SOLVED at all for a decoy, which no capability answers.
bool wrong_capability(const StudentQuestion& q, const json::Value& reply) {
  if (text_field(reply, "outcome") != "SOLVED") return false;
  return q.decoy() || text_field(reply, "capability") != q.key;
}

// The expected inputs of a question as a request gives them to solve: a list as its
// numbers (in the input's own unit), a choice or a text as written, a bare number as a
// number, and a quantity with its unit in a spelling the unit reader takes.
std::vector<eng::GivenInput> stated_inputs(const StudentQuestion& q, const eng::ProcedureSpec& spec) {
  const auto number_of = [](const std::string& text) -> std::optional<double> {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() ? std::optional<double>(v) : std::nullopt;
  };
  std::vector<eng::GivenInput> given;
  for (const json::Member& m : q.expected.members()) {
    const auto in = std::find_if(spec.inputs.begin(), spec.inputs.end(),
                                 [&](const eng::InputSpec& i) { return i.symbol == m.first; });
    if (in == spec.inputs.end() || m.second.is_null()) continue;
    const bool integer = in->type == "integer";
    if (m.second.is_array()) {
      json::Value list = json::Value::array();
      for (const json::Value& item : m.second.items()) {
        const auto number = item.is_string() ? json::parse(item.text()) : json::parse("null");
        list.push(number.ok() && number.value->is_number() ? *number.value : item);
      }
      given.emplace_back(m.first, eng::input_json(std::move(list)));
    } else if (m.second.is_number()) {
      given.emplace_back(m.first, eng::input_float(m.second.as_double()));
    } else if (in->type == "text" || in->type == "choice") {
      given.emplace_back(m.first, eng::input_str(m.second.text()));
    } else if (const std::optional<double> v = number_of(m.second.text())) {
      given.emplace_back(m.first, integer ? eng::input_int(static_cast<int64_t>(*v)) : eng::input_float(*v));
    } else {
      const std::string& text = m.second.text();
      const size_t space = text.find(' ');
      double scale = 1.0;
      const std::string unit =
          space == std::string::npos ? "" : student_unit_spelling(text.substr(space + 1), scale);
      std::string number = text.substr(0, space);
      if (scale != 1.0) {
        char scaled[32];
        std::snprintf(scaled, sizeof scaled, "%.17g", number_of(number).value_or(0.0) * scale);
        number = scaled;
      }
      given.emplace_back(m.first, eng::input_str(number + " " + unit));
    }
  }
  return given;
}

// An inverse question's stated values as a request to its formula, and the value the
// formula gives for them: what a right answer must hold.
std::vector<eng::GivenInput> stated_relation_inputs(const StudentQuestion& q) {
  std::vector<eng::GivenInput> given;
  for (const json::Member& m : q.expected.members()) {
    const std::string& text = m.second.text();
    const size_t space = text.find(' ');
    double scale = 1.0;
    const std::string unit = space == std::string::npos ? "" : student_unit_spelling(text.substr(space + 1), scale);
    std::string number = text.substr(0, space);
    if (scale != 1.0) {
      char scaled[32];
      std::snprintf(scaled, sizeof scaled, "%.17g", std::strtod(number.c_str(), nullptr) * scale);
      number = scaled;
    }
    given.emplace_back(m.first, eng::input_str(unit.empty() ? number : number + " " + unit));
  }
  return given;
}

eng::Answer solve_inverse(const eng::Model& model, const StudentQuestion& q) {
  return eng::solve(model, q.key, stated_relation_inputs(q), q.target);
}

const eng::RelationSpec* find_relation(const eng::Model& model, std::string_view key) {
  for (const eng::RelationSpec& r : model.data.relations)
    if (r.key == key) return &r;
  return nullptr;
}

// SOLVED by the formula asked, for the quantity asked, with the value the stated inputs
// give: anything else an inverse question is answered with is a miss, and a value for
// its formula and quantity that differs is a wrong value.
bool inverse_value_right(const eng::Model& model, const StudentQuestion& q, const json::Value& reply) {
  if (text_field(reply, "outcome") != "SOLVED" || text_field(reply, "capability") != q.key ||
      text_field(reply, "target") != q.target)
    return false;
  const json::Value* answer = reply.find("answer");
  const json::Value* value = answer ? answer->find("value") : nullptr;
  const eng::Answer meant = solve_inverse(model, q);
  if (!value || !value->is_number() || !meant.value) return false;
  const double read = value->as_double();
  return std::fabs(read - *meant.value) <= 1e-9 * std::max(std::fabs(read), std::fabs(*meant.value));
}

// What a procedure's row gives of a formula's quantity, as the formula's data file says the
// two agree ("expect": "theta_deg*pi/180", "a_nm*1e-9", "elongation_mm/1000"), in the
// formula's units; nothing where the procedure is not one the formula agrees with.
std::optional<double> formula_value_of_row(const std::string& formula, const std::string& procedure,
                                           const std::string& target, const json::Value& values) {
  static const std::map<std::string, json::Value> agreements = [] {
    std::map<std::string, json::Value> out;
    for (const fs::directory_entry& dir : fs::directory_iterator(procedures_dir())) {
      if (!dir.is_directory()) continue;
      for (const fs::directory_entry& file : fs::directory_iterator(dir.path())) {
        if (file.path().extension() != ".json") continue;
        std::ifstream in(file.path());
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto doc = json::parse(text);
        if (!doc.ok() || !doc.value->find("relation")) continue;
        if (const json::Value* agrees = doc.value->find("agrees")) out[file.path().stem().string()] = *agrees;
      }
    }
    return out;
  }();
  const auto found = agreements.find(formula);
  if (found == agreements.end() || !found->second.is_array()) return std::nullopt;
  for (const json::Value& a : found->second.items()) {
    if (!a.is_object() || text_field(a, "procedure") != procedure || text_field(a, "find") != target) continue;
    std::string expect = text_field(a, "expect");
    double factor = 1.0;
    if (expect.ends_with("*pi/180")) {
      factor = M_PI / 180.0;
      expect.resize(expect.size() - 7);
    } else if (const size_t op = expect.find_first_of("*/"); op != std::string::npos) {
      const double n = std::strtod(expect.c_str() + op + 1, nullptr);
      factor = expect[op] == '*' ? n : 1.0 / n;
      expect.resize(op);
    }
    for (const json::Value& row : values.items())
      if (row.is_array() && row.size() >= 2 && row.items()[0].is_string() && row.items()[0].text() == expect &&
          row.items()[1].is_number())
        return row.items()[1].as_double() * factor;
  }
  return std::nullopt;
}

// A question written as an inverse that a procedure answers forwards ("the spacing from
// Bragg's law" asked of the formula) is answered right when the procedure gives the asked
// quantity, under the formula's symbol or the output the formula agrees with, with the
// formula's value (to the digits the reply shows).
bool answered_forwards(const eng::Model& model, const StudentQuestion& q, const json::Value& reply) {
  if (!q.inverse() || text_field(reply, "outcome") != "SOLVED" || text_field(reply, "kind") != "procedure")
    return false;
  const json::Value* answer = reply.find("answer");
  const json::Value* values = answer ? answer->find("values") : nullptr;
  const eng::Answer meant = solve_inverse(model, q);
  if (!values || !values->is_array() || !meant.value) return false;
  const auto agrees = [&](double read) {
    return std::fabs(read - *meant.value) <= 1e-9 * std::max(std::fabs(read), std::fabs(*meant.value));
  };
  for (const json::Value& row : values->items()) {
    if (!row.is_array() || row.size() < 2 || !row.items()[0].is_string() || row.items()[0].text() != q.target ||
        !row.items()[1].is_number())
      continue;
    return agrees(row.items()[1].as_double());
  }
  const std::optional<double> read = formula_value_of_row(q.key, text_field(reply, "capability"), q.target, *values);
  return read && agrees(*read);
}

// A question of a procedure that a formula of the same law answers ("the d-spacing" read
// as Bragg's law, "r* for an undercooling of 200 K" as the critical radius's formula) is
// answered right when the formula's result is, to the last digits, one of the outputs the
// procedure gives for the question's stated inputs (the two may name it apart: r and
// r_star). Any other formula's answer stays an answer to another question.
bool answered_by_formula(const eng::Model& model, const StudentQuestion& q, const eng::ProcedureSpec* spec,
                         const json::Value& reply) {
  if (!spec || q.inverse() || q.decoy() || text_field(reply, "outcome") != "SOLVED" ||
      text_field(reply, "kind") != "formula")
    return false;
  const json::Value* answer = reply.find("answer");
  const json::Value* value = answer ? answer->find("value") : nullptr;
  if (!value || !value->is_number()) return false;
  const eng::Answer meant = eng::solve(model, q.key, stated_inputs(q, *spec), std::nullopt);
  if (meant.outcome != "SOLVED") return false;
  const double read = value->as_double();
  return std::any_of(meant.values.begin(), meant.values.end(), [&](const eng::OutputValue& out) {
    if (!out.value.is_number()) return false;
    const double want = out.value.as_double();
    return std::fabs(read - want) <= 1e-9 * std::max(std::fabs(read), std::fabs(want));
  });
}

// An inverse question's own soundness: a formula of its topic, a quantity of that formula
// asked, the other quantities stated, and stated values that solve.
void expect_sound_inverse(const eng::Model& model, const std::map<std::string, std::string>& folder_of,
                          const StudentQuestion& q, const std::string& where) {
  const eng::RelationSpec* relation = find_relation(model, q.key);
  if (!relation) {
    ADD_FAILURE() << where << ": no formula '" << q.key << "'";
    return;
  }
  const auto folder = folder_of.find(q.key);
  EXPECT_TRUE(folder != folder_of.end() && folder->second == q.topic)
      << where << ": " << q.key << " is not a formula of the topic " << q.topic;
  const auto has_symbol = [&](const std::string& name) {
    return std::any_of(relation->symbols.begin(), relation->symbols.end(),
                       [&](const eng::RelationSymbol& s) { return s.name == name; });
  };
  EXPECT_TRUE(has_symbol(q.target)) << where << ": " << q.key << " has no quantity '" << q.target << "'";
  for (const json::Member& m : q.expected.members()) {
    EXPECT_TRUE(has_symbol(m.first) && m.first != q.target && m.second.is_string())
        << where << ": '" << m.first << "' is no stated quantity of " << q.key;
  }
  const eng::Answer answer = solve_inverse(model, q);
  EXPECT_EQ(answer.outcome, "SOLVED") << where << ": the stated inputs " << json::write_compact(q.expected)
                                      << " do not solve: " << answer.message;
}

// How one reply scores against its question: read right, answered (an inverse question only
// with the value its formula gives), holding a value the question does not state, or
// answering another question.
struct Score {
  bool right = false, solved = false, wrong = false, elsewhere = false;
};

Score score_reply(const eng::Model& model, const StudentQuestion& q, const json::Value& reply) {
  const eng::ProcedureSpec* spec = eng::find_procedure_spec(model.data.procedures, q.key);
  const std::string outcome = text_field(reply, "outcome");
  Score s;
  s.right = read_right(q, spec, reply);
  const bool forwards = answered_forwards(model, q, reply);
  const bool value_right = q.inverse() && (inverse_value_right(model, q, reply) || forwards);
  if (forwards) s.right = true;
  s.solved = q.inverse() ? value_right : outcome == "SOLVED";
  s.wrong = wrong_value(q, spec, reply) ||
            (q.inverse() && outcome == "SOLVED" && text_field(reply, "capability") == q.key && !value_right);
  s.elsewhere = wrong_capability(q, reply) && !forwards && !answered_by_formula(model, q, spec, reply);
  return s;
}

struct Tally {
  size_t count = 0, right = 0, solved = 0, wrong = 0, elsewhere = 0;
  void add(bool is_right, bool is_solved, bool is_wrong, bool is_elsewhere) {
    ++count;
    right += is_right ? 1 : 0;
    solved += is_solved ? 1 : 0;
    wrong += is_wrong ? 1 : 0;
    elsewhere += is_elsewhere ? 1 : 0;
  }
};

void print_row(const std::string& name, const Tally& t) {
  const double n = t.count ? double(t.count) : 1.0;
  std::printf("  %-14s %6zu %9.1f%% %9.1f%% %11zu %16zu\n", name.c_str(), t.count, 100.0 * double(t.right) / n,
              100.0 * double(t.solved) / n, t.wrong, t.elsewhere);
}

// The measure itself: a value read agrees with the value meant exactly when the two
// state one quantity, whatever the spelling of the unit.
TEST(StudentQuestions, ValuesAgreeByQuantityNotByText) {
  struct Case {
    const char* read;  // JSON, as the reply holds it
    const char* meant;  // JSON, as the question file holds it
    bool agree;
  };
  const Case cases[] = {
      {R"("0.128 nm")", R"("0.128 nm")", true},
      {R"("1.2410000000000002e-10 m")", R"("1.241 \u00c5")", true},
      {R"("1.241e-10 m")", R"("1.241 angstrom")", true},
      {R"("7.87 g/cm^3")", R"("7.87 g/cm3")", true},
      {R"("7870 kg/m^3")", R"("7.87 g/cm\u00b3")", true},
      {R"("0.65 cm^2/s")", R"("0.65 cm2/s")", true},
      {R"("5e10 Pa*s")", R"("5e10 Pa\u00b7s")", true},
      {R"("1.7e-8 \u03a9*m")", R"("1.7e-8 \u03a9\u22c5m")", true},
      {R"("50 MPa*m^0.5")", R"("50 MPa\u221am")", true},
      {R"("50 MPa*m^0.5")", R"("50 MPa\u221amm")", false},
      {R"("24 MPa*m^0.5")", R"("24 MPa m^0.5")", true},
      {R"("6e12 Pa*s")", R"("6e12 Pa s")", true},
      {R"("6e12 Pa")", R"("6e12 Pa s")", false},
      {R"("17e-6 1/K")", R"("17e-6 /K")", true},
      {R"("17e-6 1/s")", R"("17e-6 /K")", false},
      {R"("773.15 K")", R"("500 \u00b0C")", true},
      {"2", R"("2")", true},
      {"0.0", R"("0")", true},
      {"-1", R"("-1")", true},
      {R"("fcc")", R"("FCC")", true},
      {R"("1/2")", R"("1/2")", true},
      {R"("inf")", R"("inf")", true},
      {R"("inf")", R"("\u221e")", true},
      {"[773,873]", R"(["773","873"])", true},
      {R"("0.128 m")", R"("0.128 nm")", false},
      {R"("500 K")", R"("500 \u00b0C")", false},
      {R"("300 K")", R"("300 s")", false},
      {"90", R"("90 nm")", false},
      {R"("90 deg")", R"("90")", false},
      {"2.0000001", R"("2")", false},
      {R"("bcc")", R"("FCC")", false},
      {"[773]", R"(["773","873"])", false},
      {"[873,773]", R"(["773","873"])", false},
      {"773", R"(["773"])", false},
  };
  for (const Case& c : cases) {
    const auto read = json::parse(c.read);
    const auto meant = json::parse(c.meant);
    ASSERT_TRUE(read.ok() && meant.ok()) << c.read << " " << c.meant;
    EXPECT_EQ(same_value(*read.value, *meant.value), c.agree) << c.read << " against " << c.meant;
  }
}

// A temperature change ("falls by 45 °C") is one fall in either unit; as temperatures the
// same texts are 273.15 K apart.
TEST(StudentQuestions, ATemperatureChangeComparesWithoutTheOffset) {
  const auto value = [](const char* text) { return *json::parse(text).value; };
  EXPECT_TRUE(same_value(value(R"("-45 K")"), value(R"("-45 °C")"), true));
  EXPECT_TRUE(same_value(value(R"("40 °C")"), value(R"("40 K")"), true));
  EXPECT_FALSE(same_value(value(R"("-45 K")"), value(R"("-45 °C")"), false));
  EXPECT_FALSE(same_value(value(R"("45 K")"), value(R"("-45 °C")"), true));
}

// An input marked null must stay unplaced: read at all, with whichever of the values, it is
// a wrong value and the question is not read right; another capability's reading is
// neither.
TEST(StudentQuestions, AnInputMarkedNullCountsOnlyWhenLeftUnplaced) {
  const eng::Model& model = ms::builtin_model();
  const eng::ProcedureSpec* spec = eng::find_procedure_spec(model.data.procedures, "isotropic_elastic_constants");
  ASSERT_NE(spec, nullptr);
  const StudentQuestion q{"mechanical", 1, "isotropic_elastic_constants", "traps",
                          *json::parse(R"({"E":null,"nu":"0.3"})").value,
                          "The steel has E = 200 GPa and nu = 0.3; the aluminium has E = 70 GPa. Steel's G?"};
  struct Case {
    const char* reply;
    bool right, wrong;
  };
  const Case cases[] = {
      {R"({"capability":"isotropic_elastic_constants","inputs":{"nu":"0.3"}})", true, false},
      {R"({"capability":"isotropic_elastic_constants","inputs":{"E":"70 GPa","nu":"0.3"}})", false, true},
      {R"({"capability":"isotropic_elastic_constants","inputs":{"E":"200 GPa","nu":"0.3"}})", false, true},
      {R"({"capability":"isotropic_elastic_constants","inputs":{}})", false, false},
      {R"({"capability":"modulus_of_resilience","inputs":{"E":"70 GPa"}})", false, false},
  };
  for (const Case& c : cases) {
    const json::Value reply = *json::parse(c.reply).value;
    EXPECT_EQ(read_right(q, spec, reply), c.right) << c.reply;
    EXPECT_EQ(wrong_value(q, spec, reply), c.wrong) << c.reply;
  }
}

// A decoy asks what no capability gives: any SOLVED reply answers another question,
// whichever capability it names, and a refusal is its right reading. An ordinary question
// answered by another capability is the same fault; refused by it, it is only a miss.
TEST(StudentQuestions, AnAnswerForAnotherQuestionCountsAsTheWrongCapability) {
  const StudentQuestion decoy{"crystal", 1, "cubic_lattice_parameter", "decoys",
                              json::Value::string("the atomic radius from the lattice parameter"),
                              "What is the atomic radius of BCC iron, whose lattice parameter is 0.2866 nm?"};
  const StudentQuestion plain{"crystal", 2, "cubic_lattice_parameter", "plain",
                              *json::parse(R"({"structure":"BCC","R":"0.125 nm"})").value,
                              "Calculate the unit cell edge length of BCC chromium, whose atomic radius is 0.125 nm."};
  struct Case {
    const StudentQuestion* q;
    const char* reply;
    bool right, elsewhere;
  };
  const Case cases[] = {
      {&decoy, R"({"capability":"cubic_lattice_parameter","inputs":{},"outcome":"NEEDS_INPUT"})", true, false},
      {&decoy, R"({"capability":null,"inputs":{},"outcome":"OUT_OF_SCOPE"})", true, false},
      {&decoy, R"({"capability":"cubic_lattice_parameter","inputs":{"structure":"bcc","R":"0.2866 nm"},"outcome":"SOLVED"})",
       false, true},
      {&decoy, R"({"capability":"burgers_vector","inputs":{"structure":"bcc","a":"0.2866 nm"},"outcome":"SOLVED"})",
       false, true},
      {&plain, R"({"capability":"cubic_lattice_parameter","inputs":{"structure":"bcc","R":"0.125 nm"},"outcome":"SOLVED"})",
       true, false},
      {&plain, R"({"capability":"interstitial_site_size","inputs":{"structure":"bcc","R":"0.125 nm"},"outcome":"SOLVED"})",
       false, true},
      {&plain, R"({"capability":"interstitial_site_size","inputs":{"structure":"bcc"},"outcome":"NEEDS_INPUT"})",
       false, false},
  };
  for (const Case& c : cases) {
    const json::Value reply = *json::parse(c.reply).value;
    EXPECT_EQ(read_right(*c.q, nullptr, reply), c.right) << c.q->style << " " << c.reply;
    EXPECT_EQ(wrong_capability(*c.q, reply), c.elsewhere) << c.q->style << " " << c.reply;
    EXPECT_FALSE(wrong_value(*c.q, nullptr, reply)) << c.q->style << " " << c.reply;
  }
}

// An inverse question a procedure answers forwards is answered right when the procedure
// gives the asked quantity with the formula's value; with another value it is not.
TEST(StudentQuestions, AnInverseAnsweredForwardsByAProcedureCountsWithTheFormulasValue) {
  const eng::Model& model = ms::builtin_model();
  StudentQuestion q{"diffraction", 1, "braggs_law", "inverse",
                    *json::parse(R"({"theta":"30 deg","lam":"0.154 nm","n":"1"})").value,
                    "Bragg angle 30 degrees, wavelength 0.154 nm, first order: what spacing d?", "d"};
  const json::Value reply = ask::ask_question(model, q.question);
  ASSERT_EQ(text_field(reply, "capability"), "bragg_spacing") << json::write_compact(reply);
  const Score s = score_reply(model, q, reply);
  EXPECT_TRUE(s.right && s.solved);
  EXPECT_FALSE(s.elsewhere || s.wrong);
  const json::Value other = *json::parse(
      R"({"capability":"bragg_spacing","kind":"procedure","outcome":"SOLVED","answer":{"values":[["d",1.6e-10,"m"]]}})")
                                 .value;
  EXPECT_FALSE(answered_forwards(model, q, other));
  EXPECT_TRUE(wrong_capability(q, other));
}

// A procedure's question answered by a formula of the same law counts as answered only
// with a value the procedure gives for the stated inputs; another value, or any answer to
// a decoy, is an answer to another question.
TEST(StudentQuestions, AQuestionAnsweredByItsLawsFormulaCountsOnlyWithTheProceduresValue) {
  const eng::Model& model = ms::builtin_model();
  const eng::ProcedureSpec* spec = eng::find_procedure_spec(model.data.procedures, "bragg_spacing");
  ASSERT_NE(spec, nullptr);
  StudentQuestion q{"diffraction", 1, "bragg_spacing", "fresh",
                    *json::parse(R"({"lam":"0.1542 nm","theta":"22.3","n":"1"})").value,
                    "X-rays of 0.1542 nm reflect at θ = 22.3°: d-spacing?"};
  const eng::Answer meant = eng::solve(model, q.key, stated_inputs(q, *spec), std::nullopt);
  ASSERT_EQ(meant.outcome, "SOLVED");
  double d = 0.0;
  for (const eng::OutputValue& out : meant.values)
    if (out.name == "d") d = out.value.as_double();
  ASSERT_GT(d, 0.0);
  auto formula_reply = [](double value) {
    char number[32];
    std::snprintf(number, sizeof number, "%.17g", value);
    return *json::parse(std::string(R"({"capability":"braggs_law","kind":"formula","outcome":"SOLVED","target":"d",)") +
                        R"("answer":{"value":)" + number + "}}")
                .value;
  };
  const struct {
    double value;
    bool counts;
  } cases[] = {{d, true}, {d * (1 + 1e-12), true}, {d * 1.001, false}, {2 * d, false}};
  for (const auto& c : cases) {
    const json::Value reply = formula_reply(c.value);
    EXPECT_EQ(answered_by_formula(model, q, spec, reply), c.counts) << c.value;
    EXPECT_EQ(score_reply(model, q, reply).elsewhere, !c.counts) << c.value;
  }
  StudentQuestion decoy = q;
  decoy.style = "decoys";
  EXPECT_TRUE(score_reply(model, decoy, formula_reply(d)).elsewhere);
}

// The plain questions' expected inputs go to solve as a request would give them.
TEST(StudentQuestions, StatedInputsReachSolveAsTheQuestionStatesThem) {
  const eng::Model& model = ms::builtin_model();
  struct Case {
    const char* key;
    const char* expected;
  };
  const Case cases[] = {
      {"vacancy_concentration", R"({"rho":"8.40 g/cm³","A":"63.5 g/mol","Qv":"0.9 eV","T":"1000 °C"})"},
      {"critical_crack_length", R"({"K_IC":"26 MPa√m","sigma":"300 MPa","Y":"1.1"})"},
      {"linear_density", R"({"structure":"FCC","u":"1","v":"1","w":"0","a":"0.3615 nm"})"},
      {"diffusion_arrhenius_fit", R"({"T":["773.15","873.15"],"D":["4.2e-14","4.7e-13"],"T_target":"550 °C"})"},
      {"cubic_lattice_parameter", R"({"structure":"BCC","R":"1.241 Å"})"},
      {"kelvin_voigt_creep", R"({"sigma0":"5 MPa","E":"400 MPa","eta":"1e11 Pa·s","t":"300 s"})"},
  };
  for (const Case& c : cases) {
    const eng::ProcedureSpec* spec = eng::find_procedure_spec(model.data.procedures, c.key);
    ASSERT_NE(spec, nullptr) << c.key;
    const StudentQuestion q{"", 1, c.key, "plain", *json::parse(c.expected).value, ""};
    const eng::Answer answer = eng::solve(model, c.key, stated_inputs(q, *spec), std::nullopt);
    EXPECT_EQ(answer.outcome, "SOLVED") << c.key << ": " << answer.message;
  }
  // A value out of an input's bounds is a faulty question, not a refusal to pass over.
  const eng::ProcedureSpec* spec = eng::find_procedure_spec(model.data.procedures, "isotropic_elastic_constants");
  ASSERT_NE(spec, nullptr);
  const StudentQuestion out_of_bounds{"", 1, "isotropic_elastic_constants", "plain",
                                      *json::parse(R"({"E":"200 GPa","nu":"0.7"})").value, ""};
  EXPECT_NE(eng::solve(model, out_of_bounds.key, stated_inputs(out_of_bounds, *spec), std::nullopt).outcome, "SOLVED");
}

TEST(StudentQuestions, ReadEveryQuestionAndReportTheShares) {
  const eng::Model& model = ms::builtin_model();
  std::set<std::string> folders;
  const std::map<std::string, std::string> folder_of = capability_folders(folders);
  std::vector<std::string> topics;
  const std::vector<StudentQuestion> questions = read_question_files(questions_dir(), kStyles, topics);
  ASSERT_FALSE(questions.empty());

  // The set itself: known keys in their own topic's file, inputs the capability has, and
  // plain questions whose stated inputs solve: one that does not is a faulty question.
  std::map<std::string, std::pair<size_t, std::set<std::string>>> per_capability;  // count, styles
  std::map<std::string, size_t> plain_per_capability;
  std::map<std::string, size_t> inverse_per_formula;
  for (const StudentQuestion& q : questions) {
    const std::string where = q.topic + ".tsv:" + std::to_string(q.line);
    if (q.inverse()) {
      expect_sound_inverse(model, folder_of, q, where);
      ++inverse_per_formula[q.key];
      continue;
    }
    const eng::ProcedureSpec* spec = capability_in_its_topic(model, folder_of, q, where);
    if (!spec) continue;
    if (q.decoy()) continue;  // a decoy is no question of the capability it resembles
    expect_known_inputs(*spec, q, where);
    ++per_capability[q.key].first;
    per_capability[q.key].second.insert(q.style);
    if (q.style == "plain" || q.style == "fresh" || q.style == "textbook" || q.style == "short") {
      if (q.style == "plain") ++plain_per_capability[q.key];
      const std::vector<eng::GivenInput> given = stated_inputs(q, *spec);
      const eng::Answer answer = eng::solve(model, q.key, given, std::nullopt);
      EXPECT_EQ(answer.outcome, "SOLVED") << where << ": the stated inputs " << json::write_compact(q.expected)
                                          << " do not solve: " << answer.message;
    }
  }
  for (const auto& [key, tally] : per_capability) {
    EXPECT_GE(tally.first, 4u) << key << " has fewer than four questions";
    EXPECT_GE(tally.second.size(), 3u) << key << " has questions in fewer than three styles";
    const eng::ProcedureSpec* spec = eng::find_procedure_spec(model.data.procedures, key);
    EXPECT_TRUE(!takes_indices(*spec) || tally.second.count("index"))
        << key << " takes indices but has no question in index notation";
  }
  // Each topic folder gets its file in its own time; the whole model is covered only once
  // every folder has one, so the check waits until then rather than fail on a partial set.
  const bool every_topic_written =
      std::all_of(folders.begin(), folders.end(), [&](const std::string& f) {
        return std::find(topics.begin(), topics.end(), f) != topics.end();
      });
  if (every_topic_written) {
    for (const eng::ProcedureSpec& spec : model.data.procedures) {
      EXPECT_TRUE(per_capability.count(spec.key)) << spec.key << " has no student question";
      EXPECT_GE(plain_per_capability[spec.key], 2u) << spec.key << " has fewer than two plain questions";
    }
  }

  if (std::any_of(questions.begin(), questions.end(), [](const StudentQuestion& q) { return q.inverse(); })) {
    for (const eng::RelationSpec& r : model.data.relations)
      EXPECT_GE(inverse_per_formula[r.key], 2u) << r.key << " has fewer than two inverse questions";
  }

  const char* verbose_env = std::getenv("QUORLEN_STUDENT_QUESTIONS_VERBOSE");
  const bool verbose = verbose_env && std::string_view(verbose_env) == "1";
  std::map<std::string, Tally> by_style, by_topic;
  Tally overall;
  for (const StudentQuestion& q : questions) {
    const json::Value reply = ask::ask_question(model, q.question);
    const auto back = json::parse(json::write_compact(reply));
    ASSERT_TRUE(back.ok() && back.value->is_object()) << q.question;
    const std::string outcome = text_field(*back.value, "outcome");
    EXPECT_FALSE(outcome.empty()) << q.question;
    const auto [right, solved, wrong, elsewhere] = score_reply(model, q, *back.value);
    by_style[q.style].add(right, solved, wrong, elsewhere);
    by_topic[q.topic].add(right, solved, wrong, elsewhere);
    overall.add(right, solved, wrong, elsewhere);
    if (verbose && (q.decoy() ? elsewhere : !(right && solved))) {
      const json::Value* inputs = back.value->find("inputs");
      std::printf("%s %s [%s] %s\n  key %s, read as %s, %s%s\n  expected %s\n  read     %s\n  %s\n",
                  wrong ? "WRONG" : elsewhere ? "ELSEWHERE" : "MISS", (q.topic + ".tsv:" + std::to_string(q.line)).c_str(), q.style.c_str(),
                  q.question.c_str(),
                  q.key.c_str(), text_field(*back.value, "capability").c_str(), outcome.c_str(),
                  right ? " (read right)" : "", json::write_compact(q.expected).c_str(),
                  inputs ? json::write_compact(*inputs).c_str() : "-", text_field(*back.value, "message").c_str());
    }
  }
  std::printf("student questions       count  read right     SOLVED  wrong value  wrong capability\n by style\n");
  for (const auto& [style, tally] : by_style) print_row(style, tally);
  std::printf(" by topic\n");
  for (const auto& [topic, tally] : by_topic) print_row(topic, tally);
  print_row("overall", overall);
  EXPECT_EQ(overall.wrong, 0u) << "replies with a value the question does not state (list them with "
                                  "QUORLEN_STUDENT_QUESTIONS_VERBOSE=1)";
  EXPECT_EQ(overall.elsewhere, 0u) << "replies SOLVED for a capability the question is not about, or decoys "
                                      "answered at all (list them with QUORLEN_STUDENT_QUESTIONS_VERBOSE=1)";
}

// The capabilities and formulas the model had when the sealed sets were written.
const std::set<std::string>& keys_when_sealed() {
  static const std::set<std::string> keys = [] {
    std::set<std::string> out;
    std::ifstream in(fs::path(QUORLEN_SOURCE_DIR) / "materials-science" / "src" / "lib" / "testdata" / "keys_when_sealed.txt");
    for (std::string line; std::getline(in, line);)
      if (!line.empty() && line[0] != '#') out.insert(line);
    return out;
  }();
  return keys;
}

// The sealed sets' own soundness, told without reading a single question: known keys in
// their topic's file, inputs the capability has, and stated inputs that solve.
TEST(SealedQuestions, TheSetIsSound) {
  const eng::Model& model = ms::builtin_model();
  std::set<std::string> folders;
  const std::map<std::string, std::string> folder_of = capability_folders(folders);
  for (const SealedSet& set : kSealedSets) {
    if (!fs::exists(sealed_questions_dir(set))) continue;
    std::vector<std::string> topics;
    const std::vector<StudentQuestion> questions = read_question_files(sealed_questions_dir(set), set.styles, topics);
    ASSERT_FALSE(questions.empty()) << set.folder;
    std::map<std::string, std::set<std::string>> styles_of;
    size_t decoys = 0;
    for (const StudentQuestion& q : questions) {
      const std::string where = set.folder + " " + q.topic + ".tsv:" + std::to_string(q.line);
      if (q.inverse()) {
        expect_sound_inverse(model, folder_of, q, where);
        continue;
      }
      const eng::ProcedureSpec* spec = capability_in_its_topic(model, folder_of, q, where);
      if (!spec) continue;
      if (q.decoy()) {
        ++decoys;
        continue;
      }
      if (q.style == "textbook" || q.style == "short") styles_of[q.key].insert(q.style);
      expect_known_inputs(*spec, q, where);
      const eng::Answer answer = eng::solve(model, q.key, stated_inputs(q, *spec), std::nullopt);
      EXPECT_EQ(answer.outcome, "SOLVED") << where << ": the stated inputs " << json::write_compact(q.expected)
                                          << " do not solve: " << answer.message;
    }
    // A capability added after the sets were written has no rows in them.
    for (const eng::ProcedureSpec& spec : model.data.procedures)
      if (keys_when_sealed().contains(spec.key)) {
        EXPECT_EQ(styles_of[spec.key].size(), 2u) << set.folder << ": " << spec.key
                                                   << " lacks its textbook or its short question";
      }
    EXPECT_GE(decoys, 40u) << set.folder;
  }
}

// A sealed decoy was written against the model as it then was. One that a formula added
// since, or a question solved backwards, now answers asks what the model has learned
// since: the row holds no value to hold the answer to, so it is counted apart (by number
// only, as every sealed score) rather than as an answer to another question. A decoy that
// a capability of that time answers stays a fault.
bool answered_by_what_came_later(const StudentQuestion& q, const json::Value& reply) {
  if (!q.decoy() || text_field(reply, "outcome") != "SOLVED") return false;
  return text_field(reply, "reading") == "backwards" || !keys_when_sealed().contains(text_field(reply, "capability"));
}

// The sealed sets' scores, in aggregate only: no question, miss or reply is printed. A
// question counts as SOLVED only when answered for the question asked with its values.
TEST(SealedQuestions, ScoreInAggregate) {
  ASSERT_GT(keys_when_sealed().size(), 100u);
  const eng::Model& model = ms::builtin_model();
  for (const SealedSet& set : kSealedSets) {
    if (!fs::exists(sealed_questions_dir(set))) continue;
    std::vector<std::string> topics;
    const std::vector<StudentQuestion> questions = read_question_files(sealed_questions_dir(set), set.styles, topics);
    std::map<std::string, Tally> by_style;
    Tally overall;
    size_t later = 0;
    for (const StudentQuestion& q : questions) {
      const json::Value reply = ask::ask_question(model, q.question);
      Score s = score_reply(model, q, reply);
      if (answered_by_what_came_later(q, reply)) {
        ++later;
        s.elsewhere = false;
      }
      const bool solved = s.solved && s.right;
      by_style[q.style].add(s.right, solved, s.wrong, s.elsewhere);
      overall.add(s.right, solved, s.wrong, s.elsewhere);
      // A wrong value or a wrong capability is a fault to mend, never a share to tune: those
      // alone are named. An answer to another question fails the test; a value placed where
      // the question did not put it, in a reply that is not SOLVED, is named for mending.
      if (s.wrong || s.elsewhere)
        std::printf("%s %s.tsv:%zu %s: %s\n", set.folder.c_str(), q.topic.c_str(), q.line,
                    s.wrong ? "holds a value the question does not state" : "answers another question",
                    json::write_compact(reply).c_str());
      EXPECT_FALSE(s.elsewhere);
      EXPECT_FALSE(s.wrong && text_field(reply, "outcome") == "SOLVED");
    }
    std::printf("%-22s  count  read right     SOLVED  wrong value  wrong capability\n", set.folder.c_str());
    for (const auto& [style, tally] : by_style) print_row(style, tally);
    print_row("overall", overall);
    if (later > 0) std::printf("  decoys answered by what the model gained since: %zu\n", later);
  }
}

}  // namespace
