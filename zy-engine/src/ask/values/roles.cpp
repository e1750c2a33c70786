// Roles: ions by the sign of their charge ("Na+ 0.102 nm, Cl- 0.181 nm", "Mg2+ and O2-"),
// and values named by an element by its role in the compound the question names.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <span>
#include <unordered_map>
#include <unordered_set>

#include "ask/question/asked_output.h"
#include "ask/words/content_words.h"
#include "ask/question/procedure_steps.h"
#include "ask/search/search_index.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/values/free_numbers.h"
#include "ask/values/part_words.h"
#include "ask/words/field_lexicon.h"
#include "ask/words/charge_signs.h"
#include "ask/values/values.h"
#include "num/number_text.h"
#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::ask::values {

namespace {

// An ion as a list of values names it, "Na+ 0.102 nm", "r+ 0.072 nm" (ask/words/charge_signs).
std::optional<WrittenIon> ion_at(const ReadingState& st, size_t i) { return ion_named_for_a_value(st.tokens, i); }

// The one input a value of an ion goes to: the cation's or the anion's by the charge, of
// the value's kind.
const eng::InputSpec* ion_input(const ReadingState& st, int sign, const UnitReading& unit) {
  const eng::InputSpec* found = nullptr;
  for (const eng::InputSpec& input : st.spec.inputs) {
    if (!is_number_type(input.type) || st.filled.contains(input.symbol)) continue;
    const auto dims = st.input_dimensions(input);
    if (!dims || !(*dims == unit.unit.dims)) continue;
    const WordSet& words = input_words(input);
    // The roles' names are the model's: the positive ion's first, the negative ion's second.
    const std::span<const std::string> roles = field_word_list("signed_roles");
    if (roles.size() != 2) continue;
    const bool cation = words.contains(roles[0]), anion = words.contains(roles[1]);
    if (cation == anion || cation != (sign > 0)) continue;
    if (found) return nullptr;
    found = &input;
  }
  return found;
}

// The stated value right after an ion ("Na+ 0.102 nm", "Cl- = 0.181 nm", "O2- radius is
// 0.140 nm"): its position, or nothing.
std::optional<size_t> value_after_ion(const ReadingState& st, size_t k) {
  // "Cs+ ion has a radius of 0.170 nm": joining words, none that names another quantity.
  for (size_t skipped = 0; k < st.size() && skipped < 5; ++k, ++skipped) {
    const Token& t = st.tokens[k];
    if (!(t.raw == "=" || t.raw == ":" || t.text == "is" || t.text == "of" || t.text == "has" ||
          t.text == "a" || t.text == "an" || t.text == "its" || in_field_word_list("charged_joining_words", t.text)))
      break;
  }
  if (k >= st.size() || !is_stated_number(st, k) || st.used[k] || !st.units[k]) return std::nullopt;
  return k;
}

// A value without a unit of its own takes the unit written after the next one ("0.170 and
// 0.181 nm"); that unit's tokens are the next value's.
void give_ion_value(ReadingState& st, int sign, size_t at, const UnitReading* shared = nullptr) {
  const UnitReading& unit = st.units[at] ? *st.units[at] : *shared;
  const eng::InputSpec* input = ion_input(st, sign, unit);
  if (!input) return;
  give(st, *input, eng::input_str(number_with_unit(st.tokens[at], unit)));
  st.used[at] = 1;
  if (st.units[at])
    for (size_t k = at + 1; k <= at + unit.tokens_used && k < st.size(); ++k) st.used[k] = 1;
}

// Two values side by side from `v` on, "0.072 nm and 0.140 nm", "0.170 and 0.181 nm",
// "132.91 and 35.45 g/mol": the second's position and the unit both take, or nothing.
std::optional<std::pair<size_t, const UnitReading*>> value_pair_at(const ReadingState& st, size_t v) {
  if (v >= st.size() || !is_stated_number(st, v) || st.used[v]) return std::nullopt;
  const size_t joint = v + 1 + (st.units[v] ? st.units[v]->tokens_used : 0);
  const size_t w = joint + 1;
  if (w >= st.size() || (st.tokens[joint].text != "and" && st.tokens[joint].raw != ",") || !is_stated_number(st, w) ||
      st.used[w] || !st.units[w])
    return std::nullopt;
  if (st.units[v] && !(st.units[w]->unit.dims == st.units[v]->unit.dims)) return std::nullopt;
  return std::make_pair(w, &*st.units[w]);
}

// After the values of two ions, "... and their atomic weights are 132.91 and 35.45 g/mol"
// or "... and the atomic weights are 24.31 and 16.00 g/mol": the next pair of values in the
// sentence, named by "their" or by no other element or ion, is the same two ions' in order.
std::optional<size_t> their_values_after(const ReadingState& st, size_t from) {
  bool their = false;
  for (size_t k = from; k < st.size() && k < from + 10; ++k) {
    const Token& t = st.tokens[k];
    if (t.kind == TokenKind::Mark && (t.raw == "." || t.raw == "?" || t.raw == ";")) return std::nullopt;
    if (t.kind == TokenKind::Word && t.text == "their") their = true;
    if (!their && t.kind == TokenKind::Word &&
        (is_element_symbol(t.raw) || !element_symbol_named(t.text).empty() || ion_at(st, k)))
      return std::nullopt;
    if (t.kind == TokenKind::Number) return k;
  }
  return std::nullopt;
}

// The elements of a binary compound the question names, cation first: "KCl", "Al2O3",
// "potassium chloride". Nothing where it names none, or two different ones.
std::optional<std::pair<std::string, std::string>> named_compound(const ReadingState& st) {
  std::optional<std::pair<std::string, std::string>> found;
  auto take = [&](std::string cation, std::string anion) {
    if (found && (found->first != cation || found->second != anion)) return false;
    found = std::make_pair(std::move(cation), std::move(anion));
    return true;
  };
  for (size_t i = 0; i < st.size(); ++i) {
    const Token& t = st.tokens[i];
    if (t.kind != TokenKind::Word) continue;
    // A formula: two element symbols, each with an optional count.
    std::vector<std::string> symbols;
    const std::string& raw = t.raw;
    for (size_t k = 0; k < raw.size() && symbols.size() <= 2;) {
      if (raw[k] < 'A' || raw[k] > 'Z') break;
      size_t end = k + 1;
      if (end < raw.size() && raw[end] >= 'a' && raw[end] <= 'z') ++end;
      if (!is_element_symbol(std::string_view(raw).substr(k, end - k))) break;
      symbols.push_back(raw.substr(k, end - k));
      while (end < raw.size() && raw[end] >= '0' && raw[end] <= '9') ++end;
      k = end;
      if (k == raw.size() && symbols.size() == 2 && symbols[0] != symbols[1] && !take(symbols[0], symbols[1]))
        return std::nullopt;
    }
    // A name: "potassium chloride", "magnesium oxide".
    if (i + 1 < st.size() && st.tokens[i + 1].kind == TokenKind::Word) {
      const std::string_view metal = element_symbol_named(t.text);
      for (const AnionFormer& a : st.index.anion_formers)
        if (!metal.empty() && st.tokens[i + 1].text == a.compound && !take(std::string(metal), std::string(a.symbol)))
          return std::nullopt;
    }
  }
  return found;
}

// The stated value right before "for" and a name ("24.31 g/mol for Mg", "0.072 nm for
// Mg2+"): its position, or nothing.
std::optional<size_t> value_before_for(const ReadingState& st, size_t name) {
  if (name < 3 || st.tokens[name - 1].text != "for") return std::nullopt;
  for (size_t k = name - 2;; --k) {
    if (is_stated_number(st, k) && !st.used[k] && st.units[k] && k + 1 + st.units[k]->tokens_used == name - 1)
      return k;
    if (k == 0 || k + 4 < name - 1) return std::nullopt;
  }
}

// The stated value right before an ion in brackets ("0.170 nm (Cs+)"): its position, or
// nothing.
std::optional<size_t> value_before_bracketed(const ReadingState& st, size_t ion, size_t end) {
  if (ion < 3 || st.tokens[ion - 1].raw != "(" || end >= st.size() || st.tokens[end].raw != ")") return std::nullopt;
  for (size_t k = ion - 2;; --k) {
    if (is_stated_number(st, k) && !st.used[k] && st.units[k] && k + 1 + st.units[k]->tokens_used == ion - 1) return k;
    if (k == 0 || k + 4 < ion - 1) return std::nullopt;
  }
}

// "K 39.10 g/mol, Cl 35.45 g/mol" or "24.31 g/mol for Mg and 16.00 g/mol for O" where the
// question names KCl or MgO: a value named by an element goes to the role that element has
// in the compound.
void place_element_values(ReadingState& st) {
  const std::optional<std::pair<std::string, std::string>> compound = named_compound(st);
  if (!compound) return;
  auto role_at = [&](size_t i) {
    const Token& t = st.tokens[i];
    if (t.kind != TokenKind::Word || ion_at(st, i)) return 0;
    // "A_Mg = 24.31 g/mol": the atomic weight's symbol with its element as the subscript.
    const std::string raw = t.raw.starts_with("A_") && is_element_symbol(t.raw.substr(2)) ? t.raw.substr(2) : t.raw;
    const std::string symbol = is_element_symbol(raw) ? raw : std::string(element_symbol_named(t.text));
    return symbol.empty() ? 0 : symbol == compound->first ? 1 : symbol == compound->second ? -1 : 0;
  };
  // "40.08 and 16.00 g/mol for Ca and O, respectively": the pair goes with the names in order.
  for (size_t v = 0; v < st.size(); ++v) {
    const auto pair = value_pair_at(st, v);
    if (!pair) continue;
    const auto [w, unit] = *pair;
    const size_t f = w + 1 + unit->tokens_used;
    if (f + 3 >= st.size() || st.tokens[f].text != "for" || st.tokens[f + 2].text != "and") continue;
    const int first = role_at(f + 1), second = role_at(f + 3);
    if (first == 0 || second == 0 || first == second) continue;
    give_ion_value(st, first, v, unit);
    give_ion_value(st, second, w);
    return;
  }
  struct Found {
    int sign;
    size_t at;
    size_t name;
  };
  std::vector<Found> found;
  for (size_t i = 0; i < st.size(); ++i) {
    if (!st.tokens[i].spaced) continue;
    const int sign = role_at(i);
    if (sign == 0) continue;
    if (const std::optional<size_t> before = value_before_for(st, i)) {
      found.push_back({sign, *before, i});
      continue;
    }
    size_t k = i + 1;
    if (k < st.size() && (st.tokens[k].raw == "=" || st.tokens[k].raw == ":")) ++k;
    if (k >= st.size() || !is_stated_number(st, k) || st.used[k]) continue;
    found.push_back({sign, k, i});
  }
  if (found.size() != 2 || found[0].sign == found[1].sign || !st.units[found[1].at]) return;
  // "Cs 132.91, Cl 35.45 g/mol": the first element's value, written without a unit right
  // before the second element, takes the unit after the second's.
  const UnitReading* shared = nullptr;
  if (!st.units[found[0].at]) {
    size_t k = found[0].at + 1;
    if (k < st.size() && st.tokens[k].raw == ",") ++k;
    if (k < st.size() && st.tokens[k].text == "and") ++k;
    if (k != found[1].name || found[1].at > found[1].name + 2) return;
    shared = &*st.units[found[1].at];
  }
  give_ion_value(st, found[0].sign, found[0].at, shared);
  give_ion_value(st, found[1].sign, found[1].at);
}

}  // namespace


bool coordination_at_ion(const ReadingState& st, size_t i) {
  if (st.tokens[i].text != "cn" || i + 2 >= st.size() || st.tokens[i + 2].kind != TokenKind::Number ||
      !is_whole(st.tokens[i + 2].value))
    return false;
  // "Cs+ (CN = 8)": in brackets right after the ion.
  if (i < 3 || st.tokens[i - 1].raw != "(") return false;
  return ion_at(st, i - 3).has_value();
}

const AnionFormer* anion_former(const ReadingState& st, const Token& t) {
  for (const AnionFormer& a : st.index.anion_formers)
    if (t.text == a.element || t.raw == a.symbol) return &a;
  return nullptr;
}

namespace {

// Every word the question gives a role, read in one pass: the checks ask for the role of each
// word around each value of each reading. A word given two roles has none.
std::unordered_map<std::string, std::string> read_material_roles(std::span<const Token> tokens) {
  std::unordered_map<std::string, std::string> roles;
  std::unordered_set<std::string> torn;  // given two roles
  auto give = [&](const std::string& word, const std::string& role) {
    if (torn.contains(word)) return;
    auto [it, added] = roles.try_emplace(word, role);
    if (!added && it->second != role) {
      roles.erase(it);
      torn.insert(word);
    }
  };
  auto article = [](const Token& t) { return t.text == "a" || t.text == "an" || t.text == "the"; };
  // A value in brackets opened at `open`: "(3.5 GPa)", "(E = 3.5 GPa)".
  auto bracketed_value = [&](size_t open) {
    if (open + 1 >= tokens.size() || tokens[open].raw != "(") return false;
    if (tokens[open + 1].kind == TokenKind::Number) return true;
    return open + 3 < tokens.size() && tokens[open + 1].kind == TokenKind::Word && tokens[open + 2].raw == "=" &&
           tokens[open + 3].kind == TokenKind::Number;
  };
  // The parts' names are the model's (part_words.h): the reinforcing part's role first.
  const PartWords& parts = part_words();
  const std::string& fibre = parts.reinforcing_role();
  const std::string& matrix = parts.holding_role();
  auto role_noun = [&](const std::string& w) { return parts.part_named(w); };
  // Two names joined into one ("glass-fibre", "carbon/epoxy"): a role noun second gives the
  // first its role; two materials are the fibre and the matrix in that order. A letter or
  // two ("E-glass", "m/s", "Al-Li") is no material named so.
  auto give_pair = [&](std::string_view first, std::string_view second) {
    auto material = [](std::string_view w) {
      return w.size() >= 3 && std::all_of(w.begin(), w.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80 || c == '-';
             });
    };
    const std::string a = normalize_word(without_apostrophes(first)), b = normalize_word(without_apostrophes(second));
    if (!material(a) || !material(b) || !role_noun(a).empty()) return;
    if (const std::string noun = role_noun(b); !noun.empty()) {
      give(a, noun);
      return;
    }
    give(a, fibre);
    if (const size_t hyphen = a.rfind('-'); hyphen != std::string::npos) give(a.substr(hyphen + 1), fibre);
    give(b, matrix);
  };
  for (size_t k = 0; k + 1 < tokens.size(); ++k) {
    const Token &t = tokens[k], &next = tokens[k + 1];
    // "fibres embedded in an epoxy": what the fibres are embedded in is the matrix.
    if (parts.embeds(t.text) && next.text == "in") {
      size_t m = k + 2;
      if (m < tokens.size() && article(tokens[m])) ++m;
      if (m < tokens.size() && tokens[m].kind == TokenKind::Word) give(normalize_word(tokens[m].text), matrix);
      continue;
    }
    // "fibres ... reinforce an aluminium alloy (E = 70 GPa)": what fibres reinforce, named
    // with its own value in brackets, is the matrix.
    if (parts.reinforces(t.text)) {
      size_t m = k + 1;
      if (m < tokens.size() && article(tokens[m])) ++m;
      size_t last = m;
      while (last < tokens.size() && last < m + 2 && tokens[last].kind == TokenKind::Word) ++last;
      if (last > m && last < tokens.size() && tokens[last].raw == "(")
        for (size_t w = m; w < last; ++w)
          if (role_noun(normalize_word(tokens[w].text)).empty()) give(normalize_word(tokens[w].text), matrix);
      continue;
    }
    // "an A (3.0 GPa) is <participle> with B": what the participle says is held, named with
    // its own value in brackets, is the holding part.
    if (parts.names_held_part(t.text) && (next.text == "with" || next.text == "by")) {
      size_t b = k;
      if (b > 0 && (tokens[b - 1].text == "is" || tokens[b - 1].text == "are" || tokens[b - 1].text == "was" ||
                    tokens[b - 1].text == "were"))
        --b;
      if (b > 0 && tokens[b - 1].raw == ")") {
        while (b > 0 && tokens[b - 1].raw != "(") --b;
        if (b > 1 && bracketed_value(b - 1) && tokens[b - 2].kind == TokenKind::Word) {
          const std::string named = normalize_word(tokens[b - 2].text);
          if (role_noun(named).empty()) give(named, matrix);
        }
      }
      continue;
    }
    // "A (400 GPa) in B (3.5 GPa)", "A (E = 230 GPa) in B (E = 3
    // GPa)": what the fibres are in is the matrix, where its own value follows it in
    // brackets. Unbracketed ("fibres in an epoxy give a fibre modulus of ...") the name only
    // sets the scene for the values named after it.
    if (t.text == "in" && k > 0) {
      size_t b = k;
      if (tokens[b - 1].raw == ")")
        while (b > 0 && tokens[b - 1].raw != "(") --b;
      if (b > 0 && tokens[b - 1].raw == "(") --b;
      const std::string named = b > 0 ? normalize_word(tokens[b - 1].text) : std::string();
      size_t m = k + 1;
      if (m < tokens.size() && article(tokens[m])) ++m;
      if (parts.names_reinforcing(named) && m < tokens.size() && tokens[m].kind == TokenKind::Word && bracketed_value(m + 1))
        give(normalize_word(tokens[m].text), matrix);
    }
    // "a carbon/epoxy bar", "E-glass/polyester": a composite is named fibre first, then
    // its matrix.
    if (t.kind == TokenKind::Word && next.raw == "/" && !next.spaced && k + 2 < tokens.size() &&
        !tokens[k + 2].spaced && tokens[k + 2].kind == TokenKind::Word)
      give_pair(t.text, tokens[k + 2].text);
    if (t.kind != TokenKind::Word) continue;
    // "a glass-fibre composite", "an aluminium-matrix composite": the noun after the hyphen
    // gives the word before it its role; "a carbon-epoxy strut" is named as with a slash.
    if (const size_t hyphen = t.text.find('-');
        hyphen != std::string::npos && t.text.find('-', hyphen + 1) == std::string::npos) {
      give_pair(t.text.substr(0, hyphen), t.text.substr(hyphen + 1));
      // "a boron fiber–aluminum matrix composite": the role noun before the hyphen is the
      // word before it's.
      if (k > 0 && tokens[k - 1].kind == TokenKind::Word)
        if (const std::string noun = role_noun(normalize_word(t.text.substr(0, hyphen))); !noun.empty())
          give_pair(tokens[k - 1].text, noun);
    }
    if (next.kind != TokenKind::Word) continue;
    // "a polyester resin" is the matrix.
    const std::string noun = role_noun(normalize_word(next.text));
    if (noun.empty()) continue;
    // "E-glass fibres" is a glass's role.
    const std::string material = normalize_word(without_apostrophes(t.text));
    give(material, noun);
    if (const size_t hyphen = material.rfind('-'); hyphen != std::string::npos)
      give(material.substr(hyphen + 1), noun);
  }
  return roles;
}

}  // namespace

std::string material_role(std::span<const Token> tokens, std::string_view word) {
  thread_local TokenMemo<std::unordered_map<std::string, std::string>> memo;
  const auto& roles = memo.get(tokens, [&] { return read_material_roles(tokens); });
  const auto it = roles.find(std::string(word));
  return it == roles.end() ? std::string() : it->second;
}

std::string material_role(const ReadingState& st, std::string_view word) { return material_role(st.tokens, word); }

const eng::InputSpec* input_by_role(const ReadingState& st, size_t at) {
  // The bracket may hold other values of that part first ("glass fibres (density 2.5 g/cm³,
  // E = 72.5 GPa)"): the part is named before the bracket all the same.
  size_t open = at;
  for (size_t j = at; j-- > 0 && j + 12 > at;) {
    const std::string& raw = st.tokens[j].raw;
    if (raw == ")" || raw == "." || raw == ";" || raw == "?" || raw == ":") return nullptr;
    if (raw == "(") {
      open = j + 1;
      break;
    }
    if (j + 1 == at && raw != ",") return nullptr;
  }
  if (open < 2 || st.tokens[open - 1].raw != "(" || st.tokens[open - 2].kind != TokenKind::Word) return nullptr;
  const std::string word = normalize_word(st.tokens[open - 2].text);
  // "a polyester resin (E = 3 GPa)", "WC particles (E = 700 GPa)": another noun of a part
  // names its role; "an aluminium alloy (E = 70 GPa)" where the question makes the alloy
  // the matrix.
  std::string role = part_words().part_named(word);
  if (role.empty()) role = material_role(st, word);
  if (!part_words().names_part(role)) return nullptr;
  const std::string& symbol = st.tokens[at].raw;
  const eng::InputSpec* only = nullptr;
  for (const eng::InputSpec& input : st.spec.inputs) {
    if (!is_number_type(input.type) || input.symbol.size() <= symbol.size() || !input.symbol.starts_with(symbol) ||
        !input_words(input).contains(role))
      continue;
    if (only) return nullptr;
    only = &input;
  }
  return only;
}

// "The atomic weights of magnesium and oxygen are 24.31 g/mol and 16.00 g/mol" for the
// cation's and the anion's inputs: the values go with the names in order, and the names
// say which is the anion where the question names the compound of that anion ("MgO",
// "magnesium oxide") and the other name is a metal.
void place_by_roles(FreeNumbers& f) {
  const ReadingState& st = f.st;
  const std::vector<Row>& rows = f.rows;
  const std::vector<Column>& columns = f.columns;
  Assignment& assignment = f.a;
  std::vector<char> taken = f.taken_columns();
  for (size_t i = 0; i + 1 < assignment.rows_left.size(); ++i) {
    const size_t r1 = assignment.rows_left[i], r2 = assignment.rows_left[i + 1];
    if (!f.conjoined(rows[r1], rows[r2])) continue;
    // The cation's and the anion's inputs among those both values fit.
    size_t cation = columns.size(), anion = columns.size(), open = 0;
    for (size_t c = 0; c < columns.size(); ++c) {
      if (columns[c].filled || taken[c] || !f.fits(rows[r1], columns[c]) || !f.fits(rows[r2], columns[c])) continue;
      ++open;
      const std::span<const std::string> roles = field_word_list("signed_roles");
      const bool is_cation = roles.size() == 2 && columns[c].words.contains(roles[0]);
      const bool is_anion = roles.size() == 2 && columns[c].words.contains(roles[1]);
      if (is_cation && !is_anion) cation = c;
      if (is_anion && !is_cation) anion = c;
    }
    if (open != 2 || cation == columns.size() || anion == columns.size()) return;
    const std::optional<std::pair<size_t, size_t>> names = names_before(st, rows[r1].at);
    if (!names) return;
    // The anion's element names the anion, a metal the cation.
    const size_t written[2] = {names->first, names->second};
    const std::optional<std::vector<size_t>> meant = inputs_in_order(2, [&](size_t k) -> std::optional<size_t> {
      const Token& name = st.tokens[written[k]];
      if (anion_former(st, name)) return anion;
      // "of Mg and O": a metal written by its symbol, as by its name.
      if (is_subject_word(normalize_word(name.text)) || is_element_symbol(name.raw)) return cation;
      return std::nullopt;
    });
    if (!meant) return;
    const AnionFormer* a1 = anion_former(st, st.tokens[names->first]);
    // The compound: its word ("oxide") or a formula with the anion's symbol in it.
    const AnionFormer& former = a1 ? *a1 : *anion_former(st, st.tokens[names->second]);
    auto has_symbol = [&](const std::string& formula) {
      for (size_t at = formula.find(former.symbol); at != std::string::npos; at = formula.find(former.symbol, at + 1)) {
        const size_t end = at + former.symbol.size();
        if (end == formula.size() || formula[end] < 'a' || formula[end] > 'z') return true;
      }
      return false;
    };
    bool compound = false;
    for (const Token& t : st.tokens) {
      if (t.kind != TokenKind::Word) continue;
      compound = compound || t.text == former.compound ||
                 (is_subject_word(t.text) && t.raw.size() > former.symbol.size() && has_symbol(t.raw));
    }
    if (!compound) return;
    assignment.pairs.emplace_back(a1 ? r2 : r1, cation);
    assignment.pairs.emplace_back(a1 ? r1 : r2, anion);
    std::erase(assignment.rows_left, r1);
    std::erase(assignment.rows_left, r2);
    return;
  }
}

}  // namespace zy::ask::values

namespace zy::ask {

using namespace values;

// Ions and their roles by the sign of their charge: "Na+ 0.102 nm, Cl- 0.181 nm", "r+
// 0.072 nm, r- 0.140 nm", and "Mg2+ and O2- with radii 0.072 nm and 0.140 nm" in the order
// the ions are written. Only where the ions' charges are opposite.
void place_ions(ReadingState& st) {
  place_element_values(st);
  std::vector<std::pair<WrittenIon, size_t>> ions;  // with the ion's first token
  for (size_t i = 0; i < st.size(); ++i)
    if (const std::optional<WrittenIon> ion = ion_at(st, i)) ions.emplace_back(*ion, i);
  if (ions.size() < 2) return;
  for (size_t k = 0; k + 1 < ions.size(); ++k) {
    const auto& [first, first_at] = ions[k];
    const auto& [second, second_at] = ions[k + 1];
    if (first.sign == second.sign) continue;
    // Two ions joined by "and": the two values stated side by side after them, in order.
    if (second_at == first.end + 1 && st.tokens[first.end].text == "and") {
      size_t v = second.end;
      while (v < st.size() && v < second.end + 4 && st.tokens[v].kind == TokenKind::Word) ++v;
      const auto pair = value_pair_at(st, v);
      if (!pair) continue;
      const auto [w, unit] = *pair;
      give_ion_value(st, first.sign, v, unit);
      give_ion_value(st, second.sign, w);
      // "The ionic radii of Cs+ and Cl− are 0.170 and 0.181 nm, and their atomic weights are
      // 132.91 and 35.45 g/mol": the same ions, in the same order.
      if (const std::optional<size_t> next = their_values_after(st, w + 1 + unit->tokens_used))
        if (const auto again = value_pair_at(st, *next); again && !(again->second->unit.dims == unit->unit.dims)) {
          give_ion_value(st, first.sign, *next, again->second);
          give_ion_value(st, second.sign, again->first);
        }
      ++k;
      continue;
    }
    // "r(Mg2+) = 0.072 nm": the radius written as a function of its ion.
    auto after = [&](size_t at, size_t end) {
      const bool radius_of = at >= 2 && st.tokens[at - 1].raw == "(" && st.tokens[at - 2].text == "r" && end < st.size() &&
                             st.tokens[end].raw == ")";
      return value_after_ion(st, radius_of ? end + 1 : end);
    };
    std::optional<size_t> v = after(first_at, first.end), w = after(second_at, second.end);
    if (!v && !w) {
      v = value_before_for(st, first_at);
      w = value_before_for(st, second_at);
    }
    if (!v && !w) {
      v = value_before_bracketed(st, first_at, first.end);
      w = value_before_bracketed(st, second_at, second.end);
    }
    if (!v || !w || !(st.units[*v]->unit.dims == st.units[*w]->unit.dims)) continue;
    give_ion_value(st, first.sign, *v);
    give_ion_value(st, second.sign, *w);
    ++k;
  }
}

}  // namespace zy::ask
