/*
 * Gathers the texts a page shows into a flat list and counts the ones that break the display rule.
 * shown_page_texts builds the list, passing formulas through drawn_formula_text and pictures
 * through svg_texts, and check_shown_texts runs the word, unit and number scanners over each
 * entry. The two are joined by the `where` labels and the Kind of an entry: the checker picks its
 * rules by comparing label prefixes, so a label changed on one side must change on the other.
 * Texts are UTF-8 walked byte by byte, which is why steps of two or three bytes appear where a
 * symbol is matched.
 */
#include "selftest/display_texts.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "data/phase_names.h"
#include "data/shown_text.h"
#include "math/text_formula.h"
#include "pages/layout.h"
#include "pages/material_box.h"
#include "units/unit.h"

namespace qd {

namespace {

// Plain byte ranges rather than isalpha and isdigit: the answer does not depend on the locale, and
// a byte of a UTF-8 character, which can be negative as a char, is simply no match instead of
// undefined behaviour.
bool ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool ascii_digit(char c) { return c >= '0' && c <= '9'; }
bool name_byte(char c) { return ascii_letter(c) || ascii_digit(c) || c == '_'; }

// Each whole word of ASCII letters, digits and "_" in `text`.
template <typename F>
void each_word(std::string_view text, F&& f) {
  for (size_t i = 0; i < text.size();) {
    // A letter straight after a non-ASCII byte does not open a word there, so the "B" of "θB" is
    // no word, while a digit in that place may open one.
    if (!name_byte(text[i]) || (i > 0 && (static_cast<unsigned char>(text[i - 1]) & 0x80) != 0 &&
                                !ascii_digit(text[i]))) {
      ++i;
      continue;
    }
    size_t end = i;
    while (end < text.size() && name_byte(text[end])) ++end;
    // A run that touches a non-ASCII character on its right is passed over. With a zero-width
    // space between "r" and "c", neither letter reaches `f`.
    const bool bounded = end >= text.size() || (static_cast<unsigned char>(text[end]) & 0x80) == 0;
    if (bounded) f(text.substr(i, end - i));
    i = end;
  }
}

// The name a program gives a Greek letter or a function, written as a word: "alpha",
// "lam", "theta", "asin". "psi" after a number is the unit.
bool program_word(std::string_view w) {
  // Compared whole and with case: "alphabet" does not match "alpha", and a capital form counts
  // only where it is listed itself, as "Gamma" is.
  static constexpr std::string_view kWords[] = {
      "alpha", "beta",  "gamma", "delta", "epsilon", "eps",   "zeta",  "eta",   "theta", "kappa",
      "lambda", "lam",  "mu",    "nu",    "xi",      "pi",    "rho",   "sigma", "tau",   "phi",
      "chi",   "omega", "Gamma", "Delta", "Theta",   "Lambda", "Sigma", "Phi",  "Omega", "asin",
      "acos",  "atan",  "sqrt",  "hbar",  "int"};
  return std::find(std::begin(kWords), std::end(kWords), w) != std::end(kWords);
}

// The first mark of a unit as the unit reader spells it, or empty.
std::string unit_spelling(std::string_view text, bool unit) {
  // The order of the tests decides which mark is named when a text has several: "MPa*m^0.5" is
  // reported for its "^", not its "*".
  if (text.find('^') != std::string_view::npos) return "^";
  for (size_t at = text.find('*'); at != std::string_view::npos; at = text.find('*', at + 1)) {
    // A star counts only as a product of units, with a name or ")" before it and a letter or "("
    // after it. "MPa*m" matches; "2*3" and a star at either end of the text do not.
    const bool factor_before = at > 0 && (name_byte(text[at - 1]) || text[at - 1] == ')');
    const bool factor_after = at + 1 < text.size() && (ascii_letter(text[at + 1]) || text[at + 1] == '(');
    if (factor_before && factor_after) return "*";
  }
  std::string found;
  each_word(text, [&](std::string_view w) {
    // Whole words are compared, so "degC" is found as itself and not as "deg". The first hit is
    // kept.
    if (found.empty() && (w == "deg" || w == "degC" || w == "degF" || w == "um" || w == "ohm" || w == "Angstrom"))
      found = w;
  });
  if (!found.empty()) return found;
  // A reciprocal unit is written with a negative power: m⁻³, K⁻¹.
  if (unit && text.starts_with("1/")) return "1/";
  return {};
}

bool e_number(std::string_view text) {
  // The bounds leave a byte on both sides of the "e", so reading text[i - 1] and text[j] stays
  // inside the text. In "2.087e-10" the "e" is at 5, the mantissa runs back to 0, the sign is
  // stepped over and the "1" at 7 makes it a number with an exponent.
  for (size_t i = 1; i + 1 < text.size(); ++i) {
    if ((text[i] != 'e' && text[i] != 'E') || !ascii_digit(text[i - 1])) continue;
    // A digit of a name ("x1e5") is no number's.
    size_t start = i;
    while (start > 0 && (ascii_digit(text[start - 1]) || text[start - 1] == '.')) --start;
    if (start > 0 && name_byte(text[start - 1])) continue;
    size_t j = i + 1;
    // Stepping over the sign can put j at the end of the text, as in "2e-", so the next test
    // checks the bound again.
    if (text[j] == '-' || text[j] == '+') ++j;
    if (j < text.size() && ascii_digit(text[j])) return true;
  }
  return false;
}

// A unit as the page writes it ("m²/s", "MPa·√m", "°") read by the unit reader.
std::optional<zy::eng::Unit> read_unit(std::string_view shown) {
  // The page's signs are turned into the reader's syntax: "MPa·√m" becomes "MPa*m^0.5". Other
  // bytes, among them superscripts and "°", pass through unchanged.
  std::string text;
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown.substr(i).starts_with("\u00B7")) {  // middle dot
      text += '*';
      // The middle dot takes two bytes in UTF-8; this skips the second and the loop's own step the
      // first.
      ++i;
    } else if (shown.substr(i).starts_with("\u221A")) {  // square root of what follows
      // The root sign takes three bytes. The ASCII letters behind it are its operand, and the
      // power is written after them.
      size_t end = i + 3;
      while (end < shown.size() && ascii_letter(shown[end])) ++end;
      text += std::string(shown.substr(i + 3, end - i - 3)) + "^0.5";
      // Stops one short because the loop's increment then lands on `end`.
      i = end - 1;
    } else {
      text += shown[i];
    }
  }
  if (text.empty()) return std::nullopt;
  zy::eng::MessageOr<zy::eng::Unit> unit = zy::eng::parse_unit(text);
  // Text that does not parse gives no unit rather than an error. The callers rely on this, since
  // what follows a number is often an ordinary word.
  if (!unit.ok()) return std::nullopt;
  return *unit;
}

bool angle_unit(std::string_view u) { return u == "rad" || u == "\u00B0" || u == "deg" || u == "mrad"; }

// The unit after a number ("2.087 × 10⁻¹⁰ m", "14.48°", "773 K") or closing a text in
// parentheses (an axis's "Bragg angle (rad)"), each as written.
std::vector<std::string> units_after_numbers(std::string_view text) {
  std::vector<std::string> out;
  // Reads from j up to a space, comma, semicolon or a ")" that was not opened inside the token. In
  // "(499.85 °C)" the last bracket takes the depth below zero, so the token is "°C". Closing full
  // stops and colons are cut, which turns "rad." into "rad".
  auto token_at = [&](size_t j) {
    size_t end = j;
    int depth = 0;
    while (end < text.size() && text[end] != ' ' && text[end] != ',' && text[end] != ';') {
      if (text[end] == '(') ++depth;
      if (text[end] == ')' && --depth < 0) break;
      ++end;
    }
    std::string_view t = text.substr(j, end - j);
    while (!t.empty() && (t.back() == '.' || t.back() == ':')) t.remove_suffix(1);
    return std::string(t);
  };
  for (size_t i = 0; i < text.size(); ++i) {
    // A number starts at a digit that continues neither a name nor another number, so the "1" of
    // "x1" and the digits after a decimal point start none.
    if (!ascii_digit(text[i]) || (i > 0 && (name_byte(text[i - 1]) || text[i - 1] == '.'))) continue;
    size_t j = i;
    while (j < text.size() && (ascii_digit(text[j]) || text[j] == '.')) ++j;
    // A power of ten: " × 10" and its superscript digits and minus sign.
    constexpr std::string_view kTimes = " \u00D7 10";
    if (text.substr(j).starts_with(kTimes)) {
      j += kTimes.size();
      // Superscripts differ in length: ¹, ² and ³ take two bytes, while ⁰, ⁴ to ⁹ and the minus
      // sign take three. For "2.087 × 10⁻¹⁰ m" the loop ends on the space before "m".
      for (;;) {
        std::string_view rest = text.substr(j);
        if (rest.starts_with("\u207B")) j += 3;
        else if (rest.starts_with("\u00B9") || rest.starts_with("\u00B2") || rest.starts_with("\u00B3")) j += 2;
        else if (rest.starts_with("\u2070") || (rest.size() >= 3 && rest.starts_with("\xE2\x81") &&
                                              static_cast<unsigned char>(rest[2]) >= 0xB4 &&
                                              static_cast<unsigned char>(rest[2]) <= 0xB9)) j += 3;
        else break;
      }
    }
    // Scanning goes on behind the whole number, so the "10" of a power of ten is not read as a
    // number of its own.
    i = j;
    // "°" is taken when it touches the number; another unit needs a single space before it. A
    // digit after the space means a second number, not a unit.
    if (text.substr(j).starts_with("\u00B0")) out.push_back(token_at(j));
    else if (j + 1 < text.size() && text[j] == ' ' && !ascii_digit(text[j + 1])) out.push_back(token_at(j + 1));
  }
  if (text.ends_with(")")) {
    const size_t open = text.rfind('(');
    // The space before "(" tells an axis title such as "Bragg angle (rad)" from a call such as
    // "f(x)".
    if (open != std::string_view::npos && open > 0 && text[open - 1] == ' ') {
      std::string_view unit = text.substr(open + 1, text.size() - open - 2);
      // An axis in powers of ten of its unit ("(10⁻⁵ m²/s)") is in that unit.
      if (const size_t space = unit.find(' '); unit.starts_with("10") && space != std::string_view::npos &&
                                               std::all_of(unit.begin() + 2, unit.begin() + space, [](char c) {
                                                 // Between "10" and the space every byte must be
                                                 // non-ASCII, as superscripts are. "10⁻⁵ m²/s" is cut
                                                 // to "m²/s", whereas "100 m" keeps its number.
                                                 return (static_cast<unsigned char>(c) & 0x80) != 0;
                                               }))
        unit.remove_prefix(space + 1);
      out.emplace_back(unit);
    }
  }
  return out;
}

// The first unit of a value in `text` that the page writes no value of its kind in.
std::string other_unit(std::string_view text, const std::vector<std::pair<std::string, zy::eng::Unit>>& page) {
  // Units are compared by dimension first and then by scale. With "nm" on the page, "1.542 × 10⁻¹⁰
  // m" is a length whose factor differs, so "m" is returned; a diffusivity on a page that shows
  // none is passed over.
  for (const std::string& written : units_after_numbers(text)) {
    const std::optional<zy::eng::Unit> unit = read_unit(written);
    // Of the pure numbers only the angles have units a page chooses between.
    if (!unit || (unit->dims == zy::eng::Unit{}.dims && !angle_unit(written))) continue;
    bool kind_shown = false, same = false;
    for (const auto& [shown, u] : page) {
      // Angles have no dimension, so they are matched by spelling; otherwise a percentage or a
      // plain count on the page would pass for the unit of an angle.
      if (!(u.dims == unit->dims) || (unit->dims == zy::eng::Unit{}.dims && !angle_unit(shown))) continue;
      kind_shown = true;
      // Factor and offset are compared instead of spelling, so "deg" in a unit box and "°" in a
      // figure agree. Both sides come from read_unit, which is what makes exact equality usable.
      same = same || (u.factor == unit->factor && u.offset == unit->offset);
    }
    if (kind_shown && !same) return written;
  }
  return {};
}

// Walks the tree depth first and appends each string leaf to the shared `out`, so the space goes
// between leaves of different branches as well. Values that are neither string nor array add
// nothing.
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
  // Empty texts are dropped here, so they are not counted among the page's texts either.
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
  // Each piece goes through the tree overload, so a formula typed as text and one stored as a tree
  // are checked in the same form.
  for (const math::FormulaPiece& piece : math::text_formula_pieces(text)) {
    if (!out.empty()) out += ' ';
    out += drawn_formula_text(piece.node);
  }
  return out;
}

std::vector<std::string> svg_texts(std::string_view svg) {
  std::vector<std::string> out;
  // After an element `at` is set to its closing tag, which "<text" does not match, so the search
  // moves on to the next element.
  for (size_t at = svg.find("<text"); at != std::string_view::npos; at = svg.find("<text", at + 1)) {
    const size_t close = svg.find("</text>", at);
    const size_t open_end = svg.find('>', at);
    // An element that is not closed ends the scan; the texts found before it are kept.
    if (close == std::string_view::npos || open_end == std::string_view::npos || open_end > close) break;
    // A tspan sets its letters apart (a subscript, a power): a zero-width space keeps
    // "r" and its subscript "c" from reading as the one word "rc".
    std::string text;
    bool in_tag = false;
    for (size_t i = open_end + 1; i < close; ++i) {
      const char c = svg[i];
      if (c == '<') {
        in_tag = true;
        // Opening and closing tags both leave a mark once there is text before them. Marks left at
        // the very end are taken off below, three bytes at a time.
        if (!text.empty()) text += "\u200B";
      } else if (c == '>') {
        in_tag = false;
      } else if (!in_tag) {
        text += c;
      }
    }
    while (text.ends_with("\u200B")) text.resize(text.size() - 3);
    std::string read;
    for (size_t i = 0; i < text.size(); ++i) {
      // Entities are read after the tags are gone, so a "<" made from "&lt;" cannot be taken for
      // markup. Each is read once: "&amp;lt;" gives "&lt;".
      static constexpr std::pair<std::string_view, std::string_view> kEntities[] = {
          {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&#39;", "'"}};
      bool entity = false;
      for (const auto& [name, character] : kEntities)
        if (std::string_view(text).substr(i).starts_with(name)) {
          read += character;
          i += name.size() - 1;
          entity = true;
          break;
        }
      if (!entity) read += text[i];
    }
    if (!read.empty()) out.push_back(std::move(read));
    at = close;
  }
  return out;
}

std::vector<ShownPageText> shown_page_texts(const CapabilityForm& form, const ComputeResult& result,
                                            const std::vector<FigureItem>& figures, const CapData* cap) {
  using Kind = ShownPageText::Kind;
  // Held for the whole function, since the forms are passed on by reference below.
  const std::shared_ptr<const SymbolForms> forms = symbol_forms(form.key);
  std::vector<ShownPageText> out;
  // Without a capability the formula, description and conditions are left out; the input rows,
  // answer and figures are still gathered.
  if (cap != nullptr) {
    if (cap->math) add(out, "formula", drawn_formula_text(math_with_phase_names(*cap->math, named_phases(form))));
    if (const std::string text = plain_equation_text(*cap); !text.empty()) add(out, "formula", drawn_formula_text(text));
    add(out, "description", drawn_formula_text(shown_formula_text(cap->purpose, *forms)));
    for (size_t i = 0; i < cap->conditions.size(); ++i) {
      // cond_math runs parallel to the conditions by index but may be shorter or have gaps. Where
      // there is no tree, the condition's text is drawn instead.
      const bool tree = i < cap->cond_math.size() && cap->cond_math[i] && !cap->cond_math[i]->is_null();
      const zy::json::Value& c = cap->conditions[i];
      const std::string text = c.is_string() ? c.text() : zy::json::write_compact(c);
      add(out, "condition",
          tree ? drawn_formula_text(math_with_phase_names(*cap->cond_math[i], named_phases(form)))
               : drawn_formula_text(formula_with_phase_names(shown_formula_text(text, *forms), named_phases(form))));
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
    // A row of words is copied as shown; a number is copied from its full value with its copy
    // unit. Kind::Copy exempts it from the exponent check but not from the other checks.
    add(out, "copy of " + row.name, row.words ? row.shown : copied_value(row.full, row.copy_unit), Kind::Copy);
  }
  add(out, "name", result.name);
  add(out, "equation", drawn_formula_text(result.equation));
  for (const std::string& a : result.assumptions) add(out, "assumption", drawn_formula_text(a));
  if (result.explanation) add(out, "explanation", *result.explanation);
  for (const FigureItem& f : figures) {
    add(out, "figure title", shown_figure_text(f.title, *forms));
    add(out, "figure caption", shown_figure_text(f.caption, *forms));
    for (std::string& text : svg_texts(f.svg)) add(out, "figure text", std::move(text));
  }
  return out;
}

void check_shown_texts(std::string_view key, const std::vector<ShownPageText>& texts, DisplayCounts& counts) {
  const std::shared_ptr<const SymbolForms> forms = symbol_forms(key);
  // The units the page writes its values in: its unit boxes, answer rows and other scales.
  std::vector<std::pair<std::string, zy::eng::Unit>> page_units;
  // A pass of its own over the whole list, because a figure or explanation may stand before or
  // after the units it is held to.
  for (const ShownPageText& t : texts) {
    const bool scale = t.where.starts_with("other scale of ");
    if (t.kind != ShownPageText::Kind::Unit && !scale) continue;
    std::string_view unit = t.text;
    // Another scale is a value with its unit, so "499.85 °C" is cut at its first space to "°C".
    // Without a space the minimum gives an empty unit, where substr would throw on npos.
    if (scale) unit = unit.substr(std::min(unit.find(' '), unit.size()));
    while (unit.starts_with(" ")) unit.remove_prefix(1);
    if (std::optional<zy::eng::Unit> u = read_unit(unit)) page_units.emplace_back(std::string(unit), *u);
  }
  for (const ShownPageText& t : texts) {
    // The counts are added to and not reset, so a caller can run many pages into the same
    // DisplayCounts.
    ++counts.texts;
    // Raises the counter and records the fault together, so the list grows in step with the four
    // counters. A text adds at most one to each of them, however many marks it holds.
    auto fault = [&](std::size_t& count, const std::string& what) {
      ++count;
      counts.faults.push_back(std::string(key) + ", " + t.where + ": " + what + " in \u00AB" + t.text + "\u00BB");
    };
    std::string name;
    each_word(t.text, [&](std::string_view w) {
      // The first name found is the one reported. A word counts if it is in the fixed list or is
      // the raw spelling of one of this key's symbols.
      if (!name.empty()) return;
      if (program_word(w)) name = w;
      for (const SymbolForm& f : forms->forms)
        if (f.raw == w) name = w;
    });
    // A picture draws its text as written: a subscript after "_" stays an underscore there.
    if (name.empty() && t.where == "figure text")
      for (size_t i = 1; i + 1 < t.text.size(); ++i)
        if (t.text[i] == '_' && name_byte(t.text[i - 1]) && name_byte(t.text[i + 1])) {
          // Quotes the underscore with one byte on each side: "N_c" from "N_c = 2.8".
          name = t.text.substr(i - 1, 3);
          break;
        }
    if (!name.empty()) fault(counts.program_names, "the program's name \u201c" + name + "\u201d");
    std::string spelling = unit_spelling(t.text, t.kind == ShownPageText::Kind::Unit);
    // A figure writes a reciprocal unit after its number or in its axis title ("10²⁵ 1/m³").
    for (size_t at = t.text.find("1/"); spelling.empty() && at != std::string::npos; at = t.text.find("1/", at + 1))
      if (t.where.starts_with("figure") && at > 0 && (t.text[at - 1] == ' ' || t.text[at - 1] == '(') &&
          at + 2 < t.text.size() && ascii_letter(t.text[at + 2]))
        spelling = "1/";
    if (!spelling.empty())
      fault(counts.unit_spellings, "the unit reader's \u201c" + spelling + "\u201d");
    // What Copy puts on the clipboard is for other programs, which read exponents.
    if (t.kind != ShownPageText::Kind::Copy && e_number(t.text)) fault(counts.e_notation, "a number with an exponent");
    // The prefix covers figure titles, captions and drawn texts. Answer rows are left out because
    // they are what sets the page's units.
    if (t.where.starts_with("figure") || t.where == "explanation")
      if (const std::string unit = other_unit(t.text, page_units); !unit.empty())
        fault(counts.other_units, "a value in \u201c" + unit + "\u201d, a unit the page writes no such value in");
  }
}

std::string display_line(const DisplayCounts& counts) {
  // Large enough: the fixed text takes 71 characters and five 64-bit counts at most 100 more.
  char line[200];
  std::snprintf(line, sizeof line,
                "DISPLAY texts=%zu program_names=%zu unit_spellings=%zu e_notation=%zu other_units=%zu\n",
                counts.texts, counts.program_names, counts.unit_spellings, counts.e_notation, counts.other_units);
  return line;
}

}  // namespace qd
