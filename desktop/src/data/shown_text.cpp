#include "data/shown_text.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "data/capability_form.h"
#include "data/catalog.h"
#include "figures/symbol_display.h"
#include "figures/text.h"
#include "units/display.h"
#include "units/unit.h"

namespace qd {

namespace {

bool ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool ascii_digit(char c) { return c >= '0' && c <= '9'; }
// A byte of a name: an ASCII letter or digit, "_", or any byte beyond ASCII (the σ of "σ0").
bool name_byte(char c) { return ascii_letter(c) || ascii_digit(c) || c == '_' || (static_cast<unsigned char>(c) & 0x80) != 0; }

// Two-letter words of English that are also symbols somewhere ("me", the electron's mass):
// in prose they stay words.
bool english_word(std::string_view w) {
  static constexpr std::string_view kWords[] = {"an", "as", "at", "be", "by", "do", "if", "in", "is", "it",
                                                "me", "no", "of", "on", "or", "so", "to", "up", "we"};
  return std::find(std::begin(kWords), std::end(kWords), w) != std::end(kWords);
}

// Whether the page's prose may write `raw` for the symbol: a name of one letter is itself,
// and a word of three small letters or more that is no Greek letter's name is English.
bool rewritable(std::string_view raw) {
  if (raw.size() < 2 || english_word(raw)) return false;
  if (raw.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string_view::npos && raw.size() >= 3)
    return zy::fig::greek_letter(raw) != nullptr;
  return true;
}

void add_form(SymbolForms& out, const std::string& raw, std::string formula, std::string plain) {
  if (std::find(out.names.begin(), out.names.end(), raw) == out.names.end()) out.names.push_back(raw);
  if (!rewritable(raw) || plain == raw) return;
  for (const SymbolForm& f : out.forms)
    if (f.raw == raw) return;
  out.forms.push_back({raw, std::move(plain), std::move(formula)});
}

SymbolForms read_forms(std::string_view key) {
  SymbolForms out;
  const zy::eng::ModelData& data = model_table()[0].model().data;
  for (const zy::eng::ProcedureSpec& p : data.procedures) {
    if (p.key != key) continue;
    std::vector<std::string> siblings;
    for (const zy::eng::OutputSpec& o : p.outputs) siblings.push_back(o.symbol);
    for (const zy::eng::InputSpec& in : p.inputs)
      add_form(out, in.symbol, zy::fig::symbol_formula_text(in.symbol, in.display),
               zy::fig::display_symbol(in.symbol, in.display, {}, true));
    for (const zy::eng::OutputSpec& o : p.outputs)
      add_form(out, o.symbol, zy::fig::symbol_formula_text(o.symbol, o.display, siblings),
               zy::fig::display_symbol(o.symbol, o.display, siblings, true));
  }
  for (const zy::eng::RelationSpec& r : data.relations) {
    if (r.key != key) continue;
    for (const zy::eng::RelationSymbol& s : r.symbols)
      add_form(out, s.name, zy::fig::symbol_formula_text(s.name), formula_symbol(s.name));
  }
  std::stable_sort(out.forms.begin(), out.forms.end(),
                   [](const SymbolForm& a, const SymbolForm& b) { return a.raw.size() > b.raw.size(); });
  return out;
}

// The word of name bytes that starts at text[at], or empty where text[at] continues one.
std::string_view name_at(std::string_view text, size_t at) {
  if (at > 0 && name_byte(text[at - 1])) return {};
  size_t end = at;
  while (end < text.size() && name_byte(text[end])) ++end;
  return text.substr(at, end - at);
}

// Every raw symbol written as a whole name as its shown form; "t0.5" is a name of its own.
std::string with_symbol_forms(std::string_view text, const SymbolForms& forms, bool formula) {
  if (forms.forms.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const std::string_view name = name_at(text, i);
    if (name.empty()) {
      out.push_back(text[i++]);
      continue;
    }
    const size_t end = i + name.size();
    const bool decimal = end + 1 < text.size() && text[end] == '.' && ascii_digit(text[end + 1]);
    const SymbolForm* found = nullptr;
    if (!decimal)
      for (const SymbolForm& f : forms.forms)
        if (f.raw == name) found = &f;
    out += found != nullptr ? (formula ? found->formula : found->plain) : std::string(name);
    i = end;
  }
  return out;
}

// A Greek letter's name written as a word ("alpha constant", "sigma_y", "lam") as its
// letter. "psi" after a number is the unit, and stays.
std::string with_greek_letters(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const bool starts = ascii_letter(text[i]) && (i == 0 || !(ascii_letter(text[i - 1]) || ascii_digit(text[i - 1]) ||
                                                              (static_cast<unsigned char>(text[i - 1]) & 0x80) != 0));
    if (!starts) {
      out.push_back(text[i++]);
      continue;
    }
    size_t end = i;
    while (end < text.size() && ascii_letter(text[end])) ++end;
    const std::string_view word = text.substr(i, end - i);
    // A digit after the name is the symbol's subscript ("sigma0"); a letter or a byte beyond
    // ASCII continues another word.
    const bool whole = end >= text.size() || !(static_cast<unsigned char>(text[end]) & 0x80);
    const char* letter = whole && word != "psi" ? zy::fig::greek_letter(word) : nullptr;
    out += letter != nullptr ? std::string(letter) : std::string(word);
    i = end;
  }
  return out;
}

// "1/K", "1/(ohm*m)": a reciprocal of a product of units as its factors with negative
// powers (K⁻¹, Ω⁻¹·m⁻¹), as a textbook writes it; nothing for any other unit.
std::optional<std::string> reciprocal_unit(std::string_view unit) {
  if (!unit.starts_with("1/")) return std::nullopt;
  std::string_view rest = unit.substr(2);
  if (rest.starts_with("(") && rest.ends_with(")")) rest = rest.substr(1, rest.size() - 2);
  if (rest.empty() || rest.find_first_of("/()") != std::string_view::npos) return std::nullopt;
  std::string out;
  while (!rest.empty()) {
    const size_t star = rest.find_first_of("*\u00B7 ");
    std::string_view factor = rest.substr(0, star);
    rest = star == std::string_view::npos ? std::string_view() : rest.substr(rest[star] == '*' || rest[star] == ' ' ? star + 1 : star + 2);
    std::string_view power = "1";
    if (const size_t caret = factor.find('^'); caret != std::string_view::npos) {
      power = factor.substr(caret + 1);
      factor = factor.substr(0, caret);
    }
    if (factor.empty() || power.empty() || power.find_first_not_of("0123456789") != std::string_view::npos)
      return std::nullopt;
    if (!out.empty()) out += "\u00B7";
    out += zy::eng::display_unit(factor) + zy::eng::superscript("-" + std::string(power));
  }
  return out;
}

// Words of prose that end a unit named after a number ("2 in the cell", "4 atoms").
bool prose_after_number(std::string_view w) {
  static constexpr std::string_view kWords[] = {"a", "an", "and", "as", "at", "by", "for", "in", "is", "of",
                                                "on", "or", "per", "the", "to", "with", "atoms", "atom"};
  return std::find(std::begin(kWords), std::end(kWords), w) != std::end(kWords);
}

bool is_symbol_name(std::string_view word, const SymbolForms& forms, std::string_view text) {
  if (std::find(forms.names.begin(), forms.names.end(), word) != forms.names.end()) return true;
  // A name the text itself uses as a symbol elsewhere: "2 d" beside "n lambda" is a length.
  for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    const bool before = at > 0 && !name_byte(text[at - 1]) && !ascii_digit(text[at > 1 ? at - 2 : 0]);
    if (before && (at + word.size() >= text.size() || !name_byte(text[at + word.size()]))) return true;
  }
  return false;
}

// The unit named after a number at text[at] (after its one space): its length and its
// textbook spelling. Words are joined while the unit reader reads them as one unit; a
// space inside brackets is a product ("J/(mol K)").
std::optional<std::pair<size_t, std::string>> unit_after_number(std::string_view text, size_t at,
                                                                const SymbolForms& forms) {
  std::optional<std::pair<size_t, std::string>> found;
  std::string joined;
  size_t words = 0;
  for (size_t i = at; i < text.size();) {
    size_t end = i;
    int depth = 0;
    while (end < text.size() && (text[end] != ' ' || depth > 0) && text[end] != ',' && text[end] != ';') {
      depth += text[end] == '(' ? 1 : text[end] == ')' ? -1 : 0;
      if (depth < 0) break;
      ++end;
    }
    std::string_view word = text.substr(i, end - i);
    // A full stop or colon after the unit ends the sentence.
    while (!word.empty() && (word.back() == '.' || word.back() == ':')) word.remove_suffix(1);
    if (word.empty() || prose_after_number(word)) break;
    // An angle in degrees written out ("90 degrees"); "25 degrees Celsius" keeps its word.
    if (words == 0 && (word == "degrees" || word == "degree")) {
      const std::string_view after = end < text.size() ? text.substr(end + 1) : std::string_view();
      const bool scale = after.starts_with("C") || after.starts_with("F") || after.starts_with("K") ||
                         after.starts_with("of") || after.starts_with("Celsius") || after.starts_with("Fahrenheit");
      if (!scale) found.emplace(word.size(), "\u00B0");
      break;
    }
    // A composition's "wt%", "at%", "mol%": a unit the unit reader has no name for.
    if (words == 0 && word.size() >= 3 && word.back() == '%' &&
        word.substr(0, word.size() - 1).find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string_view::npos) {
      found.emplace(word.size(), std::string(word));
      break;
    }
    std::string spaced(word);
    std::replace(spaced.begin(), spaced.end(), ' ', '*');
    const std::string next = joined.empty() ? spaced : joined + "*" + spaced;
    if (!zy::eng::parse_unit(next).ok()) break;
    joined = next;
    ++words;
    const bool plain_word = words == 1 && joined.find_first_of("/*^()") == std::string::npos;
    // One letter is a unit only where the text names no symbol so ("2 d" is twice d); a
    // word of letters only where it is no symbol either ("2 gamma", "4 Nv").
    bool unit = true;
    if (plain_word) {
      const bool one_letter = joined.size() == 1;
      unit = !is_symbol_name(joined, forms, text) && (one_letter ? joined != "a" : zy::fig::greek_letter(joined) == nullptr);
    }
    if (unit) found.emplace(i + word.size() - at, shown_unit(joined));
    if (end >= text.size() || text[end] != ' ') break;
    i = end + 1;
  }
  return found;
}

std::string with_marked_units(std::string_view text, const SymbolForms& forms) {
  std::string out;
  out.reserve(text.size() + 16);
  for (size_t i = 0; i < text.size();) {
    // A number that is no part of a name: "8.314", "6.022e23", not the 2 of "x2" or "sqrt2".
    const bool starts = ascii_digit(text[i]) && (i == 0 || !(name_byte(text[i - 1]) || text[i - 1] == '.'));
    if (!starts) {
      out.push_back(text[i++]);
      continue;
    }
    size_t end = i;
    while (end < text.size() && (ascii_digit(text[end]) || text[end] == '.')) ++end;
    if (end + 1 < text.size() && (text[end] == 'e' || text[end] == 'E')) {
      size_t e = end + 1;
      if (e < text.size() && (text[e] == '-' || text[e] == '+')) ++e;
      if (e < text.size() && ascii_digit(text[e])) {
        while (e < text.size() && ascii_digit(text[e])) ++e;
        end = e;
      }
    }
    out.append(text.substr(i, end - i));
    i = end;
    if (i + 1 < text.size() && text[i] == ' ') {
      if (const auto unit = unit_after_number(text, i + 1, forms)) {
        out += " ";
        out += kUnitOpen;
        out += unit->second;
        out += kUnitClose;
        i += 1 + unit->first;
      }
    }
  }
  return out;
}

std::mutex forms_lock;
std::map<std::string, std::shared_ptr<const SymbolForms>, std::less<>> forms_cache;

}  // namespace

std::shared_ptr<const SymbolForms> symbol_forms(std::string_view key) {
  std::lock_guard<std::mutex> hold(forms_lock);
  auto it = forms_cache.find(key);
  if (it != forms_cache.end()) return it->second;
  auto made = std::make_shared<const SymbolForms>(read_forms(key));
  forms_cache.emplace(std::string(key), made);
  return made;
}

std::string shown_unit(std::string_view unit) {
  if (std::optional<std::string> reciprocal = reciprocal_unit(unit)) return *reciprocal;
  return zy::eng::display_unit(unit);
}

std::string shown_text(std::string_view text, const SymbolForms& forms) {
  std::string t = with_greek_letters(with_symbol_forms(text, forms, false));
  t = zy::fig::display_units(zy::eng::display_number(t));
  // An angle's "°" written apart from its number stands against it once the unit is spelt.
  t = zy::eng::display_text(t);
  return zy::eng::display_minus(zy::fig::plain_subscripts(t, true));
}

std::string shown_symbols(std::string_view text, const SymbolForms& forms, bool formula) {
  return with_symbol_forms(text, forms, formula);
}

std::string shown_text(std::string_view text) { return shown_text(text, SymbolForms{}); }

std::string shown_sentence(std::string_view text, const SymbolForms& forms) {
  // A sentence that opens with a symbol ("count: 'many' is not a number") keeps its case:
  // a capital would name another quantity.
  size_t end = 0;
  while (end < text.size() && name_byte(text[end])) ++end;
  const std::string_view first = text.substr(0, end);
  const bool symbol = std::find(forms.names.begin(), forms.names.end(), first) != forms.names.end() ||
                      (first.size() == 1 && first != "a");
  const std::string shown = shown_text(text, forms);
  return symbol ? shown : zy::fig::capitalize_first(shown);
}

std::string shown_formula_text(std::string_view text, const SymbolForms& forms) {
  return with_marked_units(with_symbol_forms(text, forms, true), forms);
}

}  // namespace qd
