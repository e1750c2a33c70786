#include "lib/testing/answer_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "lib/testing/stated_quantities.h"
#include "units/symbol_unit.h"

namespace ms::testing {

namespace {

using namespace zy;
namespace fs = std::filesystem;

fs::path testdata() { return fs::path(QUORLEN_SOURCE_DIR) / "materials-science" / "src" / "lib" / "testdata"; }


std::string fmt_double(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

bool close(double a, double b) { return std::fabs(a - b) <= 0.01 * std::max(std::fabs(a), std::fabs(b)); }

}  // namespace

std::vector<AnswerRow> read_answer_rows(const std::string& folder, size_t columns) {
  std::vector<AnswerRow> rows;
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
      AnswerRow r;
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



bool reply_holds(const json::Value& reply, const Expected& want) {
  const json::Value* answer = reply.find("answer");
  if (!answer) return false;
  // An output whose name spells its unit (elongation_mm) carries no unit of its own: it is
  // in that unit, whatever unit the row writes its value in (an elongation asked in inches).
  std::vector<std::string> names;
  if (const json::Value* values = answer->find("values"); values && values->is_array())
    for (const json::Value& v : values->items())
      if (v.is_array() && v.size() == 3 && v.items()[0].is_string()) names.push_back(v.items()[0].text());
  auto spelled = [&](const std::string& name) -> std::string {
    if (name.empty()) return "";
    return eng::symbol_unit(name, names).value_or("");
  };
  auto matches = [&](double v, const std::string& unit, const std::string& name) {
    if (unit.empty()) {
      if (const std::string u = spelled(name); !u.empty()) {
        eng::Dimensions dims;
        const std::optional<double> si = quantity_in_si(json::Value::string(fmt_double(v) + " " + u), dims, false);
        if (si && dims == want.dims && close(*si, want.si)) return true;
      }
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
  const json::Value* solved_for = answer->find("solved_for");
  if (value && value->is_number() &&
      matches(value->as_double(), unit && unit->is_string() ? unit->text() : "",
              solved_for && solved_for->is_string() ? solved_for->text() : ""))
    return true;
  if (const json::Value* values = answer->find("values"); values && values->is_array())
    for (const json::Value& v : values->items())
      if (v.is_array() && v.size() == 3 && v.items()[1].is_number() && v.items()[2].is_string() &&
          matches(v.items()[1].as_double(), v.items()[2].text(), v.items()[0].is_string() ? v.items()[0].text() : ""))
        return true;
  return false;
}

bool reply_names(const json::Value& reply, const std::string& text) {
  const json::Value* answer = reply.find("answer");
  if (!answer) return false;
  if (const json::Value* value = answer->find("value"); value && !value->is_null()) return false;
  const json::Value* solved_for = answer->find("solved_for");
  const json::Value* values = answer->find("values");
  if (!solved_for || !solved_for->is_string() || !values || !values->is_array()) return false;
  for (const json::Value& v : values->items()) {
    if (!v.is_array() || v.size() < 2 || !v.items()[0].is_string() || v.items()[0].text() != solved_for->text()) continue;
    const json::Value& held = v.items()[1];
    if (!held.is_string()) return json::write_compact(held) == text;
    if (held.text() == text) return true;
    // "(4 0 3)" and "(403)" write the same indices where each is one digit: the spaces
    // between them say nothing ("(10 1 2)" is no "(1012)").
    const std::string& shown = held.text();
    if (shown.size() < 3 || shown.front() != '(' || shown.back() != ')') return false;
    std::string unspaced;
    size_t digits_in_piece = 0;
    for (const char c : shown.substr(1, shown.size() - 2)) {
      if (c == ' ') {
        digits_in_piece = 0;
        continue;
      }
      if (std::isdigit(static_cast<unsigned char>(c)) && ++digits_in_piece > 1) return false;
      unspaced += c;
    }
    return "(" + unspaced + ")" == text;
  }
  return false;
}

bool solved(const json::Value& reply) {
  const json::Value* o = reply.find("outcome");
  return o && o->is_string() && o->text() == "SOLVED";
}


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

}  // namespace ms::testing
