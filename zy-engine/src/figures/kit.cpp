/*
 * Builds the strings and SVG fragments that figures are put together from. output_label makes a
 * readable label, which figure_entry_bars joins with draw_bars into a whole draft. next_token and
 * genes_of_genotype are resumable scans: the caller owns the state, and repeated calls move its
 * position on until they return nullopt. The truth table and the Karnaugh map both read cells
 * indexed by assignment number, with the first variable as the highest bit.
 */
#include "figures/kit.h"

#include <algorithm>
#include <cmath>

#include "figures/text.h"
#include "num/number_text.h"
#include "platform/unicode.h"
#include "py/text_trim.h"

namespace zy::fig {

namespace {

// The meaning of an output in a unit its name spells says the unit itself: "density in
// g/cm^3", "volume per atom in BCC, nm^3", "percent crystallinity".
bool names_its_unit(const FigureOutput& o) {
  // Finding an empty unit succeeds in any text, so output_label makes sure the unit is not empty
  // before it asks.
  return o.meaning.find(" in ") != std::string::npos || o.meaning.find(o.unit) != std::string::npos ||
         (o.unit == "%" && o.meaning.find("percent") != std::string::npos);
}

}  // namespace

std::string output_label(const std::vector<FigureOutput>& outputs, const OutputRef& ref) {
  const FigureOutput* found = nullptr;
  for (const auto& o : outputs)
    if (o.name == ref.name) {
      found = &o;
      break;
    }
  std::string base = found && !found->meaning.empty() ? found->meaning : ref.name;
  // The cut comes before entry and unit are appended, so a long meaning cannot push them off; the
  // whole label may exceed 48 characters.
  std::string label = shorten_text(display_units(capitalize_label(base)), 48);
  if (ref.entry) label += ", entry " + std::to_string(*ref.entry + 1);
  // Unit "1" marks a pure number and is not printed. A unit taken from the name is left out when
  // the meaning already states it.
  if (found && !found->unit.empty() && found->unit != "1" && !(found->unit_from_name && names_its_unit(*found)))
    label += " (" + display_units(found->unit) + ")";
  return label;
}

void draw_bars_highlighting(std::string& body, const std::vector<std::string>& categories, BarSeries series,
                            std::optional<size_t> highlighted, std::string_view x_title, std::string_view y_title,
                            std::string_view note) {
  std::vector<size_t> highlights;
  if (highlighted) highlights.push_back(*highlighted);
  body += draw_bars(categories, {std::move(series)}, highlights, x_title, y_title, note);
}

std::vector<std::string> choice_result_texts(const std::vector<std::string>& choices,
                                             const std::vector<std::optional<double>>& values) {
  std::vector<std::string> out;
  out.reserve(choices.size());
  for (size_t i = 0; i < choices.size(); ++i) {
    // values may be shorter than choices, so the index test has to come before values[i] is read.
    bool has = i < values.size() && values[i];
    out.push_back(choices[i] + ": " + (has ? num::format_sig(*values[i], 4) : std::string("no answer")));
  }
  return out;
}

// Draws the first output that qualifies and ignores those after it; nullopt means none did.
std::optional<FigureDraft> figure_entry_bars(const FigureContext& context, size_t minimum) {
  for (const auto& o : context.outputs) {
    if (!o.value.is_object()) continue;
    // An object with both re and im is a complex number, not a set of amounts to compare.
    if (o.value.find("re") && o.value.find("im")) continue;
    const auto& members = o.value.members();
    if (members.size() < minimum || members.size() > 30) continue;
    std::vector<std::pair<std::string, double>> numeric;
    for (const auto& [key, v] : members)
      if (auto x = finite_number(v)) numeric.emplace_back(key, *x);
    // Members that are not finite numbers were dropped, so the minimum is tested again: with a
    // minimum of 2, {"a": 1, "b": "x"} passes the first test and stops here.
    if (numeric.size() < minimum) continue;
    std::string label = output_label(context.outputs, OutputRef{o.name, std::nullopt});
    std::vector<std::string> categories;
    BarSeries series{o.name, {}};
    std::string items;
    for (const auto& [key, x] : numeric) {
      categories.push_back(shorten_text(key, 10));
      series.values.emplace_back(x);
      if (!items.empty()) items += ", ";
      items += key + " " + num::format_sig(x, 4);
    }
    FigureDraft d;
    d.body = draw_bars(categories, {std::move(series)}, {}, "", label, context.answer_text);
    d.title = computed_title(strip_parenthetical(label));
    d.caption = capitalize_first(strip_parenthetical(label)) + " for your inputs: " + items + ".";
    return d;
  }
  return std::nullopt;
}

std::string shown_entry_name(const std::vector<FigureOutput>& outputs, const OutputRef& ref) {
  std::string shown = ref.name;
  // The loop runs to the end, so among equal names the last one decides.
  for (const auto& o : outputs)
    if (o.name == ref.name) shown = o.shown.empty() ? o.name : o.shown;
  if (!ref.entry) return shown;
  static const char* const kOrdinal[] = {"first", "second", "third", "fourth", "fifth", "sixth"};
  // The bound must match the length of kOrdinal. Entry 1 of t reads "the second t", entry 6 reads
  // "t[7]".
  if (*ref.entry < 6) return std::string("the ") + kOrdinal[*ref.entry] + " " + shown;
  return shown + "[" + std::to_string(*ref.entry + 1) + "]";
}

std::string entry_name(const OutputRef& ref) {
  if (!ref.entry) return ref.name;
  return ref.name + "[" + std::to_string(*ref.entry + 1) + "]";
}

std::vector<std::string> number_texts(const std::vector<double>& values) {
  std::vector<std::string> out;
  out.reserve(values.size());
  for (double v : values) out.push_back(num::format_sig(v, 4));
  return out;
}

// Compares the unit texts exactly, without conversion. A name that is not found leaves the unit
// empty, so it matches just an empty unit.
bool same_unit(const FigureContext& context, std::string_view unit, const UnitRef& ref) {
  std::string_view found;
  if (ref.is_output) {
    for (const auto& o : context.outputs)
      if (o.name == ref.name) {
        found = o.unit;
        break;
      }
  } else {
    for (const auto& p : context.inputs_info)
      if (p.symbol == ref.name) {
        found = p.unit;
        break;
      }
  }
  return found == unit;
}


std::optional<std::string> next_token(TokenScan& s) {
  while (s.position < s.text.size()) {
    size_t end = s.text.find_first_of(",; ", s.position);
    if (end == std::string_view::npos) end = s.text.size();
    std::string_view piece = py::trim_white_space(s.text.substr(s.position, end - s.position));
    // Stepping past the separator before the piece is tested keeps the loop advancing over empty
    // pieces.
    s.position = end < s.text.size() ? end + 1 : end;
    if (!piece.empty()) return std::string(piece);
  }
  return std::nullopt;
}

namespace {
// Plain range tests ignore the locale and are defined for negative char values, which std::toupper
// is not.
char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
bool ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}  // namespace

// Returns the next text input that reads as a genotype. The position moves on before the checks,
// so a rejected input is not met again.
std::optional<GenotypeInput> genes_of_genotype(GenotypeScan& state) {
  if (!state.context || !state.context->inputs) return std::nullopt;
  const auto& inputs = *state.context->inputs;
  while (state.position < inputs.size()) {
    const auto& [name, value] = inputs[state.position++];
    const PlanInput* info = nullptr;
    for (const auto& p : state.context->inputs_info)
      if (p.symbol == name) {
        info = &p;
        break;
      }
    if (!info) continue;
    auto text = input_value_text(value);
    if (!text || info->type != "text") continue;
    std::string_view t = py::trim_white_space(*text);
    // Two letters make a gene, so the length must be even; 16 letters allow eight genes.
    if (t.size() < 2 || t.size() > 16 || t.size() % 2 != 0) continue;
    if (!std::all_of(t.begin(), t.end(), ascii_letter)) continue;
    GenotypeInput g{name, std::string(t), {}};
    bool ok = true;
    for (size_t i = 0; i < t.size(); i += 2) {
      // The letters of a gene may differ in case alone: "aaBB" gives two genes, while "AB" rejects
      // the whole input.
      if (ascii_lower(t[i]) != ascii_lower(t[i + 1])) {
        ok = false;
        break;
      }
      g.genes.emplace_back(t[i], t[i + 1]);
    }
    if (ok) return g;
  }
  return std::nullopt;
}

// Expects the same letter twice, in either case, because the outer forms are built from the first
// alone. A mixed pair keeps its written order, so a and A give "aA"; B and B give "Bb". With
// parentheses instead of braces, std::string would take the first character as a count.
std::vector<std::string> genotype_text(char a, char b) {
  char u = ascii_upper(a), l = ascii_lower(a);
  std::string mixed = a == b ? std::string{u, l} : std::string{a, b};
  return {std::string{u, u}, mixed, std::string{l, l}};
}

// A k past the last gene leaves the genotype as it was.
std::string gene_genotype_text(const std::vector<std::pair<char, char>>& genes, size_t k, std::string_view replacement) {
  std::string out;
  for (size_t i = 0; i < genes.size(); ++i) {
    if (i == k) out += replacement;
    else out += {genes[i].first, genes[i].second};
  }
  return out;
}

std::string lowercase_letters(const std::vector<std::pair<char, char>>& genes) {
  std::string out;
  for (const auto& g : genes) out += ascii_lower(g.first);
  return out;
}

std::string bits_text(uint64_t value, unsigned count) {
  std::string out;
  // Writes the highest bit first: 3 in three digits is "011". Shifting a 64-bit value by 64 or
  // more is undefined, so places from 64 up print 0.
  for (unsigned i = count; i-- > 0;) out += (i < 64 && ((value >> i) & 1)) ? '1' : '0';
  return out;
}

namespace {

std::string_view cell_class(double z) { return z == 0 ? "zyp-b4" : "zyp-b"; }

// Null stands both for a number past the end and for a cell without a value, so callers handle one
// kind of gap.
const std::optional<double>* cell_at(const std::vector<std::optional<double>>& cells, uint64_t k) {
  if (k >= cells.size() || !cells[k]) return nullptr;
  return &cells[k];
}

}  // namespace

std::string draw_truth_table(const std::vector<std::string>& variables, const std::vector<TruthColumn>& columns,
                             bool mark, uint64_t user_row, std::string_view note) {
  std::string body;
  draw_corner_note(body, note);
  size_t n = variables.size(), b = columns.size();
  uint64_t m = uint64_t{1} << std::min<size_t>(n, 6);
  double c = static_cast<double>(n + b);
  double rows = static_cast<double>(m);
  // The header takes a row as well. Two variables and one output give h = min(300 / 5, 24) = 24
  // and w = min(440 / 3, 72) = 72, which puts top at 124 and left at 152.
  double h = std::min(300 / (rows + 1), 24.0);
  double w = std::min(440 / c, 72.0);
  double top = (300 - h * (rows + 1)) / 2 + 34;
  double left = (520 - c * w) / 2;
  double f = std::min(14.0, std::max(8.0, 0.72 * h));
  double cut = std::floor(w / 6.8);
  // Characters that fit the column: 72 / 6.8 gives 10. Narrow columns still get 3.
  size_t limit = cut < 4 ? 3 : static_cast<size_t>(cut);
  std::string fs = f0(f);
  for (size_t k = 0; k < n + b; ++k) {
    const std::string& name = k < n ? variables[k] : columns[k - n].name;
    put(body, R"(<text class="zyp-bt" x="{}" y="{}" text-anchor="middle" font-size="{}">{}</text>)",
        {f1(left + (static_cast<double>(k) + 0.5) * w), f1(top + 0.72 * h), fs, xml_escape(shorten_text(name, limit))});
  }
  put(body, R"(<line class="zyp-g" x1="{}" y1="{}" x2="{}" y2="{}"/><line class="zyp-g" x1="{}" y1="{}" x2="{}" y2="{}"/>)",
      {f1(left + static_cast<double>(n) * w), f1(top), f1(left + static_cast<double>(n) * w), f1(top + h * (rows + 1)),
       f1(left), f1(top + h), f1(left + c * w), f1(top + h)});
  for (uint64_t r = 0; r < m; ++r) {
    double y = top + (static_cast<double>(r) + 1) * h;
    std::string base = f1(y + 0.72 * h);
    // The highest bit goes to the first variable, so row 1 of two variables reads 0 1.
    for (size_t j = 0; j < n; ++j)
      put(body, R"(<text class="zyp-t" x="{}" y="{}" text-anchor="middle" font-size="{}">{}</text>)",
          {f1(left + (static_cast<double>(j) + 0.5) * w), base, fs, ((r >> (n - 1 - j)) & 1) ? "1" : "0"});
    for (size_t i = 0; i < b; ++i) {
      double x0 = left + static_cast<double>(n + i) * w;
      if (const auto* cell = cell_at(columns[i].cells, r)) {
        double z = **cell;
        put(body,
            R"(<rect class="{}" x="{}" y="{}" width="{}" height="{}"/><text class="zyp-bt" x="{}" y="{}" text-anchor="middle" font-size="{}">{}</text>)",
            {cell_class(z), f1(x0 + 3), f1(y + 1), f1(w - 6), f1(h - 2), f1(x0 + w / 2), base, fs,
             xml_escape(num::format_sig(z, 4))});
      } else {
        put(body, R"(<text class="zyp-t" x="{}" y="{}" text-anchor="middle" font-size="{}">-</text>)",
            {f1(x0 + w / 2), base, fs});
      }
    }
    // Written after the row's cells because SVG paints later shapes on top.
    if (mark && r == user_row)
      put(body, R"(<rect class="zyp-k" x="{}" y="{}" width="{}" height="{}"/>)",
          {f1(left - 2), f1(y), f1(c * w + 4), f1(h)});
  }
  return body;
}

std::string draw_karnaugh_map(const std::vector<std::string>& variables, const std::vector<std::optional<double>>& cells,
                              bool mark, uint64_t user_row, std::string_view note) {
  std::string body;
  draw_corner_note(body, note);
  unsigned n = static_cast<unsigned>(std::min<size_t>(variables.size(), 6));
  // The odd variable goes to the columns: 3 variables make 2 rows by 4 columns.
  unsigned r = n / 2, cbits = n - r;
  uint64_t rows = uint64_t{1} << r, cols = uint64_t{1} << cbits;
  double R = static_cast<double>(rows), C = static_cast<double>(cols);
  // Cells are square and must fit both ways: a 4 by 4 map gives min(95, 60, 48) = 48, and u
  // becomes 94 + 120 = 214.
  double s = std::min({380 / C, 240 / R, 48.0});
  double f = std::min(14.0, std::max(8.0, 0.4 * s));
  double u = (380 - C * s) / 2 + 120;
  std::string row_names, col_names;
  for (unsigned i = 0; i < n; ++i) {
    std::string& target = i < r ? row_names : col_names;
    if (!target.empty()) target += ' ';
    target += variables[i];
  }
  put(body,
      R"(<text class="zyp-l" x="{}" y="48" text-anchor="middle">{}</text><text class="zyp-l" x="{}" y="{}" text-anchor="end">{}</text>)",
      {f1(u + C * s / 2), xml_escape(col_names), f1(u - 40), f1(68), xml_escape(row_names)});
  // i ^ (i >> 1) is the Gray code: 0, 1, 2, 3 become 00, 01, 11, 10. Neighbouring cells then
  // differ in one variable, as a Karnaugh map requires.
  for (uint64_t i = 0; i < cols; ++i)
    put(body, R"(<text class="zyp-lt" x="{}" y="{}" text-anchor="middle">{}</text>)",
        {f1(u + (static_cast<double>(i) + 0.5) * s), f1(68), bits_text(i ^ (i >> 1), cbits)});
  std::string fs = f0(f);
  for (uint64_t j = 0; j < rows; ++j) {
    double y = 74 + static_cast<double>(j) * s;
    put(body, R"(<text class="zyp-lt" x="{}" y="{}" text-anchor="end">{}</text>)",
        {f1(u - 6), f1(y + s / 2 + 4), bits_text(j ^ (j >> 1), r)});
    for (uint64_t i = 0; i < cols; ++i) {
      double x = u + static_cast<double>(i) * s;
      // Turns the position back into an assignment number, row bits above column bits. Row 1,
      // column 2 gives (1 << 2) | 3 = 7.
      uint64_t k = ((j ^ (j >> 1)) << cbits) | (i ^ (i >> 1));
      if (const auto* cell = cell_at(cells, k)) {
        double z = **cell;
        put(body,
            R"(<rect class="{}" x="{}" y="{}" width="{}" height="{}"/><text class="zyp-bt" x="{}" y="{}" text-anchor="middle" font-size="{}">{}</text>)",
            {cell_class(z), f1(x), f1(y), f1(s - 2), f1(s - 2), f1(x + s / 2 - 1), f1(y + s / 2 + 0.35 * f), fs,
             xml_escape(num::format_sig(z, 4))});
      } else {
        put(body, R"(<rect class="zyp-f" x="{}" y="{}" width="{}" height="{}"/>)", {f1(x), f1(y), f1(s - 2), f1(s - 2)});
      }
      // user_row is an assignment number, so it is compared with k and not with the row j.
      if (mark && k == user_row)
        put(body, R"(<rect class="zyp-k" x="{}" y="{}" width="{}" height="{}"/>)",
            {f1(x - 2), f1(y - 2), f1(s + 2), f1(s + 2)});
    }
  }
  return body;
}

}  // namespace zy::fig
