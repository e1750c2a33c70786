#include "figures/truth.h"

#include <algorithm>

#include "figures/sweep.h"
#include "platform/unicode.h"

namespace zy::fig {

namespace {

bool is_sep(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == ',' || c == ';'; }
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }
bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool name_start(char c) { return is_letter(c) || c == '_'; }
bool name_char(char c) { return is_letter(c) || is_digit(c) || c == '_'; }

std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

}  // namespace

std::optional<std::vector<AssignmentItem>> parse_truth_assignment(std::string_view t) {
  if (t.empty() || t.size() > 400) return std::nullopt;
  std::vector<AssignmentItem> items;
  size_t i = 0;
  while (true) {
    while (i < t.size() && is_sep(t[i])) ++i;
    if (i >= t.size()) break;
    if (!name_start(t[i])) return std::nullopt;
    size_t ns = i;
    while (i < t.size() && name_char(t[i])) ++i;
    std::string name(t.substr(ns, i - ns));
    while (i < t.size() && is_space(t[i])) ++i;
    if (i >= t.size() || (t[i] != '=' && t[i] != ':')) return std::nullopt;
    ++i;
    while (i < t.size() && is_space(t[i])) ++i;
    size_t vs = i;
    while (i < t.size() && (is_letter(t[i]) || is_digit(t[i]))) ++i;
    if (i == vs) return std::nullopt;
    std::string value = ascii_lower(t.substr(vs, i - vs));
    if (value != "true" && value != "false" && value != "1" && value != "0" && value != "t" && value != "f")
      return std::nullopt;
    for (const auto& it : items)
      if (it.name == name) return std::nullopt;
    if (items.size() == 6) return std::nullopt;
    items.push_back({std::move(name), vs, i});
    if (i < t.size() && !is_sep(t[i]) && !name_start(t[i])) return std::nullopt;
  }
  if (items.empty()) return std::nullopt;
  return items;
}

std::optional<FormulaVariables> formula_variables(std::string_view t) {
  if (t.size() > 400) return std::nullopt;
  static const char* const kWords[] = {"or", "and", "not", "xor", "iff", "nor", "nand", "xnor", "implies"};
  FormulaVariables out;
  size_t operators = 0;
  size_t i = 0;
  while (i < t.size()) {
    size_t at = i;
    char32_t c = uni::decode(t, i);
    if (uni::is_white_space(c) || c == U'(' || c == U')') continue;
    switch (c) {
      case U'!': case U'&': case U'^': case U'|': case U'~': case 0x00AC: case 0x2192: case 0x2194:
      case 0x21D2: case 0x21D4: case 0x2227: case 0x2228: case 0x2295:
        ++operators;
        continue;
      default: break;
    }
    if (c == U'-' || c == U'=') {
      if (i < t.size() && t[i] == '>') {
        ++i;
        ++operators;
        continue;
      }
      return std::nullopt;
    }
    if (c == U'<') {
      if (i + 1 < t.size() && (t[i] == '-' || t[i] == '=') && t[i + 1] == '>') {
        i += 2;
        ++operators;
        continue;
      }
      return std::nullopt;
    }
    if (c == U'0' || c == U'1') {
      if (i < t.size() && (t[i] == '.' || is_digit(t[i]) || is_letter(t[i]))) return std::nullopt;
      continue;
    }
    if (c < 0x80 && name_start(static_cast<char>(c))) {
      while (i < t.size() && name_char(t[i])) ++i;
      std::string_view word = t.substr(at, i - at);
      std::string lower = ascii_lower(word);
      if (std::find(std::begin(kWords), std::end(kWords), lower) != std::end(kWords)) {
        ++operators;
        continue;
      }
      if (lower == "true" || lower == "false") continue;
      out.occurrences.push_back({at, i, std::string(word)});
      continue;
    }
    return std::nullopt;
  }
  for (const auto& o : out.occurrences) out.names.push_back(o.name);
  std::sort(out.names.begin(), out.names.end());
  out.names.erase(std::unique(out.names.begin(), out.names.end()), out.names.end());
  if (operators == 0 || out.names.empty() || out.names.size() > 6) return std::nullopt;
  return out;
}

std::vector<int> row_bits(size_t n, uint64_t k) {
  std::vector<int> bits(n);
  for (size_t j = 0; j < n; ++j) bits[j] = static_cast<int>((k >> (n - 1 - j)) & 1);
  return bits;
}

std::vector<std::string> assignment_texts(const std::vector<std::string>& names, const std::vector<int>& values) {
  std::vector<std::string> out;
  for (size_t j = 0; j < names.size() && j < values.size(); ++j) out.push_back(names[j] + " = " + (values[j] ? "1" : "0"));
  return out;
}

std::string replace_spans(std::string_view text, const std::vector<VariableOccurrence>& occurrences,
                          const std::function<int(std::string_view)>& value_of, std::string_view one,
                          std::string_view zero) {
  std::string out;
  size_t at = 0;
  for (const auto& o : occurrences) {
    out.append(text.substr(at, o.start - at));
    out.append(value_of(o.name) == 1 ? one : zero);
    at = o.end;
  }
  out.append(text.substr(std::min(at, text.size())));
  return out;
}

NamedInputs inputs_for_assignment(const NamedInputs& inputs, const std::vector<std::string>& names, std::string_view text) {
  NamedInputs out = inputs;
  for (const auto& n : names) out = inputs_with_text(out, n, text);
  return out;
}

std::optional<double> solve_for_assignment(const NamedInputs& inputs, const std::vector<std::string>& names,
                                           std::string_view output, std::string_view text, FigureBudget& budget) {
  auto answer = solve_within_budget(budget, inputs_for_assignment(inputs, names, text));
  if (!answer) return std::nullopt;
  for (const auto& o : answer_outputs(budget.model->data, budget.key, *answer)) {
    if (o.name != output) continue;
    if (o.value.is_bool()) return o.value.as_bool() ? 1.0 : 0.0;
    return finite_number(o.value);
  }
  return std::nullopt;
}

std::vector<std::optional<double>> zeroed_cells(size_t n) { return std::vector<std::optional<double>>(n); }

bool columns_single_valued(const std::vector<TruthColumn>& columns) {
  for (const auto& c : columns) {
    size_t present = 0;
    for (const auto& cell : c.cells) present += cell.has_value();
    if (present > 1) return false;
  }
  return true;
}

}  // namespace zy::fig
