#include "selftest/display_texts.h"

#include <algorithm>
#include <cstdio>

#include "data/shown_text.h"
#include "math/text_formula.h"
#include "pages/layout.h"
#include "pages/material_box.h"

namespace qd {

namespace {

bool ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool ascii_digit(char c) { return c >= '0' && c <= '9'; }
bool name_byte(char c) { return ascii_letter(c) || ascii_digit(c) || c == '_'; }

// Each whole word of ASCII letters, digits and "_" in `text`.
template <typename F>
void each_word(std::string_view text, F&& f) {
  for (size_t i = 0; i < text.size();) {
    if (!name_byte(text[i]) || (i > 0 && (static_cast<unsigned char>(text[i - 1]) & 0x80) != 0 &&
                                !ascii_digit(text[i]))) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && name_byte(text[end])) ++end;
    const bool bounded = end >= text.size() || (static_cast<unsigned char>(text[end]) & 0x80) == 0;
    if (bounded) f(text.substr(i, end - i));
    i = end;
  }
}

// The name a program gives a Greek letter or a function, written as a word: "alpha",
// "lam", "theta", "asin". "psi" after a number is the unit.
bool program_word(std::string_view w) {
  static constexpr std::string_view kWords[] = {
      "alpha", "beta",  "gamma", "delta", "epsilon", "eps",   "zeta",  "eta",   "theta", "kappa",
      "lambda", "lam",  "mu",    "nu",    "xi",      "pi",    "rho",   "sigma", "tau",   "phi",
      "chi",   "omega", "Gamma", "Delta", "Theta",   "Lambda", "Sigma", "Phi",  "Omega", "asin",
      "acos",  "atan",  "sqrt",  "hbar",  "int"};
  return std::find(std::begin(kWords), std::end(kWords), w) != std::end(kWords);
}

// The first mark of a unit as the unit reader spells it, or empty.
std::string unit_spelling(std::string_view text, bool unit) {
  if (text.find('^') != std::string_view::npos) return "^";
  for (size_t at = text.find('*'); at != std::string_view::npos; at = text.find('*', at + 1)) {
    const bool factor_before = at > 0 && (name_byte(text[at - 1]) || text[at - 1] == ')');
    const bool factor_after = at + 1 < text.size() && (ascii_letter(text[at + 1]) || text[at + 1] == '(');
    if (factor_before && factor_after) return "*";
  }
  std::string found;
  each_word(text, [&](std::string_view w) {
    if (found.empty() && (w == "deg" || w == "degC" || w == "degF" || w == "um" || w == "ohm" || w == "Angstrom"))
      found = w;
  });
  if (!found.empty()) return found;
  // A reciprocal unit is written with a negative power: m⁻³, K⁻¹.
  if (unit && text.starts_with("1/")) return "1/";
  return {};
}

bool e_number(std::string_view text) {
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    if ((text[i] != 'e' && text[i] != 'E') || !ascii_digit(text[i - 1])) continue;
    // A digit of a name ("x1e5") is no number's.
    size_t start = i;
    while (start > 0 && (ascii_digit(text[start - 1]) || text[start - 1] == '.')) --start;
    if (start > 0 && name_byte(text[start - 1])) continue;
    size_t j = i + 1;
    if (text[j] == '-' || text[j] == '+') ++j;
    if (j < text.size() && ascii_digit(text[j])) return true;
  }
  return false;
}

void leaves(const MathNode& node, std::string& out) {
  if (node.is_string()) {
    if (!out.empty()) out += ' ';
    out += node.text();
    return;
  }
  if (!node.is_array()) return;
  const zy::json::Array& items = node.items();
  // A node opens with its tag; a group's row is a plain list of nodes.
  const bool tagged = !items.empty() && items.front().is_string();
  for (size_t i = tagged ? 1 : 0; i < items.size(); ++i) leaves(items[i], out);
}

void add(std::vector<ShownPageText>& out, std::string where, std::string text,
         ShownPageText::Kind kind = ShownPageText::Kind::Prose) {
  if (!text.empty()) out.push_back({std::move(where), std::move(text), kind});
}

}  // namespace

std::string drawn_formula_text(const MathNode& tree) {
  std::string out;
  leaves(tree, out);
  return out;
}

std::string drawn_formula_text(std::string_view text) {
  std::string out;
  for (const math::FormulaPiece& piece : math::text_formula_pieces(text)) {
    if (!out.empty()) out += ' ';
    out += drawn_formula_text(piece.node);
  }
  return out;
}

std::vector<ShownPageText> shown_page_texts(const CapabilityForm& form, const ComputeResult& result,
                                            const std::vector<FigureItem>& figures, const CapData* cap) {
  using Kind = ShownPageText::Kind;
  const std::shared_ptr<const SymbolForms> forms = symbol_forms(form.key);
  std::vector<ShownPageText> out;
  if (cap != nullptr) {
    if (cap->math) add(out, "formula", drawn_formula_text(*cap->math));
    if (const std::string text = plain_equation_text(*cap); !text.empty()) add(out, "formula", drawn_formula_text(text));
    add(out, "description", drawn_formula_text(shown_formula_text(cap->purpose, *forms)));
    for (size_t i = 0; i < cap->conditions.size(); ++i) {
      const bool tree = i < cap->cond_math.size() && cap->cond_math[i] && !cap->cond_math[i]->is_null();
      const zy::json::Value& c = cap->conditions[i];
      const std::string text = c.is_string() ? c.text() : zy::json::write_compact(c);
      add(out, "condition", tree ? drawn_formula_text(*cap->cond_math[i])
                                 : drawn_formula_text(shown_formula_text(text, *forms)));
    }
  }
  for (const FormRow& row : form.rows) {
    add(out, "input " + row.name, shown_input_label(row.label, row.required, *forms));
    if (has_unit_box(row.kind_unit)) add(out, "unit box of " + row.name, row.unit, Kind::Unit);
    // The worked example the box opens with is the page's text too.
    if (row.value == row.example_value && row.type == "number") add(out, "value box of " + row.name, row.value);
    if (form.is_relation) add(out, "Find " + row.name, shown_output_label(row.label, *forms));
    if (!row.from_data.empty()) add(out, "source of " + row.name, shown_mark(row.from_data, row.label));
  }
  add(out, "message", result.message);
  for (const OutputRow& row : result.rows) {
    add(out, "symbol of " + row.name, row.symbol);
    add(out, "value of " + row.name, shown_number(row.shown));
    add(out, "unit of " + row.name, shown_unit(row.unit), Kind::Unit);
    add(out, "other scale of " + row.name, row.also);
    add(out, "meaning of " + row.name, row.label);
    add(out, "copy of " + row.name, row.words ? row.shown : copied_value(row.full, row.copy_unit), Kind::Copy);
  }
  add(out, "name", result.name);
  add(out, "equation", drawn_formula_text(result.equation));
  for (const std::string& a : result.assumptions) add(out, "assumption", drawn_formula_text(a));
  if (result.explanation) add(out, "explanation", *result.explanation);
  for (const FigureItem& f : figures) {
    add(out, "figure title", shown_figure_text(f.title, *forms));
    add(out, "figure caption", shown_figure_text(f.caption, *forms));
  }
  return out;
}

void check_shown_texts(std::string_view key, const std::vector<ShownPageText>& texts, DisplayCounts& counts) {
  const std::shared_ptr<const SymbolForms> forms = symbol_forms(key);
  for (const ShownPageText& t : texts) {
    ++counts.texts;
    auto fault = [&](std::size_t& count, const std::string& what) {
      ++count;
      counts.faults.push_back(std::string(key) + ", " + t.where + ": " + what + " in \u00AB" + t.text + "\u00BB");
    };
    std::string name;
    each_word(t.text, [&](std::string_view w) {
      if (!name.empty()) return;
      if (program_word(w)) name = w;
      for (const SymbolForm& f : forms->forms)
        if (f.raw == w) name = w;
    });
    if (!name.empty()) fault(counts.program_names, "the program's name \u201c" + name + "\u201d");
    if (const std::string spelling = unit_spelling(t.text, t.kind == ShownPageText::Kind::Unit); !spelling.empty())
      fault(counts.unit_spellings, "the unit reader's \u201c" + spelling + "\u201d");
    // What Copy puts on the clipboard is for other programs, which read exponents.
    if (t.kind != ShownPageText::Kind::Copy && e_number(t.text)) fault(counts.e_notation, "a number with an exponent");
  }
}

std::string display_line(const DisplayCounts& counts) {
  char line[160];
  std::snprintf(line, sizeof line, "DISPLAY texts=%zu program_names=%zu unit_spellings=%zu e_notation=%zu\n",
                counts.texts, counts.program_names, counts.unit_spellings, counts.e_notation);
  return line;
}

}  // namespace qd
