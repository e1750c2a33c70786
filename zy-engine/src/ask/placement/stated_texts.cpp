// Values of text inputs that a question writes in words: the chemical formula of a repeat
// unit ("whose repeat unit is C8H8", "butadiene (C4H6) and styrene (C8H8)") and the
// intercepts of a plane on the axes ("the x axis at 1/2", "infinity on the z axis").
//
// A formula is taken only where the question states it as one: after the words that name
// what it is the formula of, or alone in brackets after a name. Anywhere else a formula is
// what the question is about. An intercept is taken only where one axis is named beside
// it and no other.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ask/words/content_words.h"
#include "ask/words/field_lexicon.h"
#include "ask/question/procedure_steps.h"

namespace zy::ask {

namespace {

bool is_word(const ReadingState& st, size_t k, std::string_view w) {
  return k < st.size() && st.tokens[k].kind == TokenKind::Word && st.tokens[k].text == w;
}

// The field's words of a share by moles ("molar") are the model's ("share_basis_words").
bool names_mole_basis(std::string_view w) {
  for (const auto& [name, basis] : field_word_pairs("share_basis_words"))
    if (w == name && basis == "mol") return true;
  return false;
}

bool is_mark(const ReadingState& st, size_t k, std::string_view m) {
  return k < st.size() && st.tokens[k].kind == TokenKind::Mark && st.tokens[k].raw == m;
}

// "C8H8", "C2H3Cl", "CH2": element symbols as chemists write them, each a capital with an
// optional small letter, with at least one count.
bool written_as_formula(const Token& t) {
  if (t.kind != TokenKind::Word || !is_counted_formula(t.text)) return false;
  const std::string& raw = t.raw;
  if (raw.empty() || raw[0] < 'A' || raw[0] > 'Z') return false;
  for (size_t i = 0; i < raw.size(); ++i) {
    const char c = raw[i];
    const bool upper = c >= 'A' && c <= 'Z', lower = c >= 'a' && c <= 'z', digit = c >= '0' && c <= '9';
    if (!upper && !lower && !digit) return false;
    // A small letter only right after a capital: "Cl", never "cl" or "Cll".
    if (lower && (i == 0 || raw[i - 1] < 'A' || raw[i - 1] > 'Z')) return false;
  }
  return true;
}

// The words after which a formula names a repeat unit: "repeat unit C3H6", "whose repeat
// unit is C8H8", "formula: C2H3Cl", and the model's words of a polymer's unit ("the
// monomers C2H4 and C3H6").
bool names_formula(const ReadingState& st, std::string_view w) {
  constexpr std::string_view kNames[] = {"unit", "units", "formula", "formulas", "formulae"};
  for (std::string_view n : kNames)
    if (w == n) return true;
  const std::vector<std::string>& units = st.index.word_records.repeat_units;
  return std::find(units.begin(), units.end(), w) != units.end();
}

// "C2H3Cl", "C8H8", "C2F4", "CH2O": a carbon chain with its hydrogen or fluorine, as only
// a repeat unit or its monomer is written; "CO2", "SiC" or "Al2O3" may be what a question
// is about.
bool organic_formula(const Token& t) {
  const std::string& raw = t.raw;
  if (raw.size() < 3 || raw[0] != 'C' || (raw[1] >= 'a' && raw[1] <= 'z')) return false;
  for (size_t i = 1; i < raw.size(); ++i)
    if ((raw[i] == 'H' || raw[i] == 'F') && (i + 1 >= raw.size() || raw[i + 1] < 'a' || raw[i + 1] > 'z')) return true;
  return false;
}

bool formula_link(const ReadingState& st, size_t k) {
  const Token& t = st.tokens[k];
  if (t.kind == TokenKind::Mark) return t.raw == ":" || t.raw == "=";
  return t.kind == TokenKind::Word && (t.text == "is" || t.text == "are" || t.text == "of");
}

struct StatedFormula {
  size_t at = 0;
  std::string name;  // the word it stands in brackets after ("butadiene"), lower case
};

// The formulas the question states as such, in order.
std::vector<StatedFormula> stated_formulas(const ReadingState& st) {
  std::vector<StatedFormula> out;
  size_t after_list = SIZE_MAX;  // the token after the last formula of a named run
  for (size_t k = 0; k < st.size(); ++k) {
    if (st.used[k] || !written_as_formula(st.tokens[k])) continue;
    StatedFormula f{k, {}};
    bool stated = false;
    // In brackets alone after a name: "butadiene (C4H6)".
    if (is_mark(st, k + 1, ")") && k >= 2 && is_mark(st, k - 1, "(") && st.tokens[k - 2].kind == TokenKind::Word &&
        !is_stop_word(st.tokens[k - 2].text)) {
      stated = true;
      f.name = st.tokens[k - 2].text;
    }
    // A name in brackets after it: "C8H8 (styrene)".
    if (f.name.empty() && is_mark(st, k + 1, "(") && is_mark(st, k + 3, ")") &&
        st.tokens[k + 2].kind == TokenKind::Word && !is_stop_word(st.tokens[k + 2].text))
      f.name = st.tokens[k + 2].text;
    // After the words that name it, over "is", ":" or "of".
    size_t b = k;
    while (b > 0 && formula_link(st, b - 1)) --b;
    if (b > 0 && st.tokens[b - 1].kind == TokenKind::Word && names_formula(st, st.tokens[b - 1].text)) stated = true;
    // The next of a run: "repeat units C2H4 and C3H6".
    if (after_list == k) stated = true;
    // Where the capability takes repeat units, an organic formula is one wherever it
    // stands: "DP? C2H3Cl, Mn 75000 g/mol", "(C3H6)n", "C8H8/C4H6".
    if (organic_formula(st.tokens[k])) stated = true;
    if (!stated) continue;
    out.push_back(std::move(f));
    after_list = SIZE_MAX;
    if (is_word(st, k + 1, "and") || is_mark(st, k + 1, ",")) after_list = k + 2;
  }
  return out;
}

// The words near a stated fraction of the copolymer, which name the unit it is of:
// "contains butadiene at a mole fraction of 0.6", "a styrene mole fraction of 0.4", "the
// mole fraction of styrene is 0.4". The stated formulas themselves are no such words.
// `several` is set where more than one fraction is written.
std::vector<std::string> fraction_words(const ReadingState& st, const std::vector<StatedFormula>& formulas,
                                        bool& several) {
  constexpr size_t kBefore = 5, kAfter = 4;
  std::vector<std::string> words;
  several = false;
  bool found = false;
  for (size_t k = 0; k < st.size(); ++k) {
    // "a mole fraction of 0.4", and "25 mol% styrene": a mole percent is that fraction.
    const bool mole_percent = is_word(st, k, "mol") && (is_mark(st, k + 1, "%") || (is_mark(st, k + 1, ".") &&
                                                                                    is_mark(st, k + 2, "%")));
    if (!is_word(st, k, "fraction") && !is_word(st, k, "fractions") && !mole_percent) continue;
    if (found) {
      several = true;
      return {};
    }
    found = true;
    // A mole percent names its unit right beside it ("25 mol% styrene", "30 mol% C3H3N and
    // C4H6"), formula or name.
    const size_t before = mole_percent ? 2 : kBefore, after = mole_percent ? 3 : kAfter;
    const size_t from = k >= before ? k - before : 0, to = std::min(st.size(), k + after + 1);
    for (size_t j = from; j < to; ++j) {
      bool formula = false;
      for (const StatedFormula& f : formulas) formula = formula || f.at == j;
      if ((!formula || mole_percent) && st.tokens[j].kind == TokenKind::Word && !is_stop_word(st.tokens[j].text))
        words.push_back(st.tokens[j].text);
    }
  }
  return words;
}

// The parts of a copolymer's name: "ethylene-propylene copolymer" and "a copolymer of
// ethylene and propylene" give ethylene and propylene, in that order. The names are the
// model's ("two_part_names").
bool names_copolymer(const ReadingState& st, size_t k) {
  return k < st.size() && st.tokens[k].kind == TokenKind::Word && in_field_word_list("two_part_names", st.tokens[k].text);
}

std::vector<std::string> copolymer_parts(const ReadingState& st) {
  for (size_t k = 0; k + 4 < st.size(); ++k)
    if (names_copolymer(st, k) && is_word(st, k + 1, "of") && is_word(st, k + 3, "and") &&
        st.tokens[k + 2].kind == TokenKind::Word && st.tokens[k + 4].kind == TokenKind::Word &&
        !is_stop_word(st.tokens[k + 2].text) && !is_stop_word(st.tokens[k + 4].text))
      return {st.tokens[k + 2].text, st.tokens[k + 4].text};
  for (size_t k = 0; k + 1 < st.size(); ++k) {
    if (st.tokens[k].kind != TokenKind::Word || !names_copolymer(st, k + 1)) continue;
    const std::string& w = st.tokens[k].text;
    const size_t dash = w.find('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 >= w.size() || w.find('-', dash + 1) != std::string::npos)
      continue;
    return {w.substr(0, dash), w.substr(dash + 1)};
  }
  return {};
}

bool contains(const std::vector<std::string>& words, std::string_view w) {
  if (w.empty()) return false;
  for (const std::string& x : words)
    if (x == w) return true;
  return false;
}

// The mole fraction of a capability that takes two repeat units, or nullptr.
const eng::InputSpec* share_input(const eng::ProcedureSpec& spec) {
  const eng::InputSpec* share = nullptr;
  size_t formulas = 0;
  for (const eng::InputSpec& input : spec.inputs) {
    if (input.type == "number" && input.meaning.starts_with("mole fraction")) share = &input;
    if (input.type == "text" && input.meaning.find("formula") != std::string::npos) ++formulas;
  }
  return formulas == 2 ? share : nullptr;
}

// A number read on its own at tokens[k]: no unit, no range, not yet placed.
std::optional<double> bare_number(const ReadingState& st, size_t k) {
  if (k >= st.size() || st.tokens[k].kind != TokenKind::Number || st.used[k] || st.units[k] || st.in_range[k] ||
      !std::isfinite(st.tokens[k].value))
    return std::nullopt;
  return st.tokens[k].value;
}

// One side of a ratio "25:75", "0.8/0.2", which the number forms keep as the digits written.
std::optional<double> ratio_side(const ReadingState& st, size_t k) {
  if (k >= st.size() || st.used[k]) return std::nullopt;
  const Token& t = st.tokens[k];
  if (t.kind == TokenKind::Number) return bare_number(st, k);
  const std::string& r = t.raw;
  if (t.kind != TokenKind::Mark || r.empty() || r.size() > 6 || r.front() < '0' || r.front() > '9' ||
      r.back() == '.' || std::count(r.begin(), r.end(), '.') > 1 ||
      !std::all_of(r.begin(), r.end(), [](char c) { return (c >= '0' && c <= '9') || c == '.'; }))
    return std::nullopt;
  return std::stod(r);
}

// The share of a copolymer written as a calculator's box takes it, beside the two repeat
// units at tokens[first] and tokens[second]: a letter ("C2H4 f=0.7 and C3H6", "C8H8 (x =
// 0.4) + C3H3N", "C2H4 / C3H6, f = 0.65") or a molar ratio in the order the units are
// written ("C2F4:C2H4 50:50 mol"). A share written after the second unit is that unit's,
// a ratio with no word of moles may be by weight, and a share by weight is no mole
// fraction: those are left unplaced, and so is the fraction.
// Where the order of the units is not known (`first` and `second` npos), no share is read.
void place_share(ReadingState& st, size_t first, size_t second) {
  const eng::InputSpec* share = share_input(st.spec);
  if (!share || st.filled.contains(share->symbol)) return;
  const bool known = first != std::string::npos && second != std::string::npos;
  bool molar = false, by_weight = false;
  for (size_t k = 0; k < st.size(); ++k) {
    if (st.tokens[k].kind != TokenKind::Word) continue;
    const std::string& w = st.tokens[k].text;
    if (w == "wt" || w == "weight" || w == "mass" || w == "w/w" || w == "wt%") by_weight = true;
    // "(mol)", "by mole", or the word after a ratio ("50:50 mol"); never the "mol" of "g/mol".
    const bool after_ratio = k >= 3 && (is_mark(st, k - 2, ":") || is_mark(st, k - 2, "/")) &&
                             ratio_side(st, k - 1) && ratio_side(st, k - 3);
    if ((w == "mol" || w == "mole" || names_mole_basis(w)) && (!st.in_unit[k] || after_ratio)) molar = true;
  }
  std::vector<double> found;
  std::vector<size_t> taken;
  std::vector<std::string> read;
  bool doubtful = by_weight;
  for (size_t k = 0; k + 2 < st.size(); ++k) {
    if ((is_word(st, k, "f") || is_word(st, k, "x")) && (is_mark(st, k + 1, "=") || is_mark(st, k + 1, ":"))) {
      const std::optional<double> v = bare_number(st, k + 2);
      if (!v) continue;
      if (!known || k == second + 1 || (k == second + 2 && is_mark(st, second + 1, "(")) || !(*v > 0 && *v < 1))
        doubtful = true;
      found.push_back(*v);
      taken.insert(taken.end(), {k, k + 1, k + 2});
      continue;
    }
    // "50:50", "70/30", "0.8/0.2": the two sides glued to the mark between them.
    if (!(is_mark(st, k + 1, ":") || is_mark(st, k + 1, "/")) || st.tokens[k + 1].spaced || st.tokens[k + 2].spaced)
      continue;
    const std::optional<double> a = ratio_side(st, k), b = ratio_side(st, k + 2);
    if (!a || !b) continue;
    // Beside the pair of units: right before the first or right after the second.
    const bool beside = known && (k + 3 == first || (k >= 1 && k - 1 == second) || (k >= 2 && k - 2 == second && is_mark(st, k - 1, ",")));
    if (!beside) continue;
    // A ratio of two shares makes up the whole, in percent or as fractions.
    if (!molar || !(*a > 0 && *b > 0) || (std::fabs(*a + *b - 100) > 1e-9 && std::fabs(*a + *b - 1) > 1e-9))
      doubtful = true;
    found.push_back(*a / (*a + *b));
    taken.insert(taken.end(), {k, k + 1, k + 2});
    // The number forms leave such a ratio unread, with the word of moles after it if any.
    const std::string ratio = st.tokens[k].raw + st.tokens[k + 1].raw + st.tokens[k + 2].raw;
    read.push_back(ratio);
    if (k + 3 < st.size() && st.tokens[k + 3].kind == TokenKind::Word && st.tokens[k + 3].spaced)
      read.push_back(ratio + " " + st.tokens[k + 3].raw);
  }
  if (found.empty()) return;
  for (size_t k : taken) st.used[k] = 1;
  if (found.size() == 1 && !doubtful) {
    give(st, *share, eng::input_float(found.front()));
    st.reading.read_items.insert(st.reading.read_items.end(), read.begin(), read.end());
    return;
  }
  st.filled.insert_or_assign(share->symbol, eng::input_float(found.front()));
  st.withheld.insert(share->symbol);
  st.reading.unplaced += static_cast<uint32_t>(found.size());
}

void place_formulas(ReadingState& st) {
  std::vector<const eng::InputSpec*> inputs;
  for (const eng::InputSpec& input : st.spec.inputs)
    if (input.type == "text" && input.meaning.find("formula") != std::string::npos) inputs.push_back(&input);
  if (inputs.empty() || inputs.size() > 2) return;
  for (const eng::InputSpec* input : inputs)
    if (st.filled.contains(input->symbol)) return;
  std::vector<StatedFormula> formulas = stated_formulas(st);
  if (formulas.empty()) return;
  auto use = [&](const StatedFormula& f) {
    st.used[f.at] = 1;
    if (is_mark(st, f.at + 1, ")") && f.at > 0 && is_mark(st, f.at - 1, "(")) st.used[f.at - 1] = st.used[f.at + 1] = 1;
  };
  // The same formula written twice is one formula.
  std::vector<StatedFormula> distinct;
  for (StatedFormula& f : formulas) {
    bool seen = false;
    for (const StatedFormula& d : distinct) seen = seen || st.tokens[d.at].raw == st.tokens[f.at].raw;
    if (!seen) distinct.push_back(f);
  }
  if (distinct.size() != inputs.size()) return;
  bool by_order = inputs.size() == 2;
  if (inputs.size() == 2) {
    // The first repeat unit is the one a stated mole fraction is of; the order in which
    // the units are named says which that is only where the fraction names the first.
    bool several = false;
    const std::vector<std::string> clause = fraction_words(st, formulas, several);
    if (several) return;
    if (!clause.empty()) {
      by_order = false;
      const std::vector<std::string> parts = copolymer_parts(st);
      auto names = [&](size_t i) {
        const std::string formula = st.tokens[distinct[i].at].text;
        return contains(clause, formula) || contains(clause, distinct[i].name) ||
               (parts.size() == 2 && distinct[0].name.empty() && distinct[1].name.empty() && contains(clause, parts[i]));
      };
      const bool first = names(0), second = names(1);
      if (first == second) return;
      if (second) std::swap(distinct[0], distinct[1]);
    }
  }
  for (size_t i = 0; i < inputs.size(); ++i) give(st, *inputs[i], eng::input_str(st.tokens[distinct[i].at].raw));
  for (const StatedFormula& f : formulas) use(f);
  // Where nothing says which unit is first, the order written does, and a bare share follows it.
  if (by_order && distinct[0].at < distinct[1].at)
    place_share(st, distinct[0].at, distinct[1].at);
}

// An intercept as the solver reads it: a number, a fraction or "inf".
std::optional<std::string> intercept_text(const ReadingState& st, size_t k) {
  const Token& t = st.tokens[k];
  if (t.kind == TokenKind::Word) {
    if (t.text == "infinity" || t.text == "inf") return std::string("inf");
    return std::nullopt;
  }
  if (t.kind == TokenKind::Mark) return t.raw == "\u221E" ? std::optional<std::string>("inf") : std::nullopt;
  return number_as_text(st, k);
}

// "x axis", "x-axis", "a axis": the letter of the axis named at tokens[k], or 0.
char axis_letter(const ReadingState& st, size_t k) {
  if (k >= st.size() || st.tokens[k].kind != TokenKind::Word) return 0;
  const std::string& w = st.tokens[k].text;
  if (w.size() == 6 && w.ends_with("-axis")) return w[0];
  if (w.size() == 1 && is_word(st, k + 1, "axis")) return w[0];
  return 0;
}

// An axis named by its letter alone ("1/2 on a, -1 on b and 1 on c", "cuts a at 1/2"):
// only where nothing follows the letter that would make it an article or another word.
char bare_axis_letter(const ReadingState& st, size_t k) {
  if (k >= st.size() || st.tokens[k].kind != TokenKind::Word || st.tokens[k].raw.size() != 1) return 0;
  const char c = st.tokens[k].raw[0];
  if (!std::strchr("abcxyz", c)) return 0;
  if (k + 1 < st.size() && st.tokens[k + 1].kind != TokenKind::Mark && !is_word(st, k + 1, "and") &&
      !is_word(st, k + 1, "at"))
    return 0;
  // "on the x, y and z axes" names three axes, not one.
  const size_t next = is_mark(st, k + 1, ",") || is_word(st, k + 1, "and") ? k + 2 : k + 1;
  if (next < st.size() && st.tokens[next].kind == TokenKind::Word && st.tokens[next].raw.size() == 1 &&
      std::strchr("abcxyz", st.tokens[next].raw[0]))
    return 0;
  return c;
}

// The axis named right before the value ("the x axis at 1/2", "x-axis: 2") or right after
// it ("2 on the x axis", "infinity along the z axis"); 0 where none is, or both differ.
char axis_of(const ReadingState& st, size_t k) {
  char before = 0, after = 0;
  // "x axis at", "x-axis =", "x axis of".
  size_t b = k;
  while (b > 0 && (is_word(st, b - 1, "at") || is_word(st, b - 1, "of") || is_word(st, b - 1, "is") ||
                   is_mark(st, b - 1, "=") || is_mark(st, b - 1, ":")))
    --b;
  if (b > 0 && b < k) {
    if (is_word(st, b - 1, "axis") && b >= 2) before = axis_letter(st, b - 2);
    else before = axis_letter(st, b - 1);
    // "cuts a at 1/2", "intercepts b at 2": the letter after a verb of cutting.
    if (!before && b >= 2 && is_word(st, k - 1, "at") &&
        (is_word(st, b - 2, "cuts") || is_word(st, b - 2, "intercepts") || is_word(st, b - 2, "meets") ||
         is_word(st, b - 2, "crosses")))
      before = bare_axis_letter(st, b - 1);
  }
  size_t a = k + 1;
  if (is_word(st, a, "on") || is_word(st, a, "along") || is_word(st, a, "at")) {
    ++a;
    if (is_word(st, a, "the")) ++a;
    after = axis_letter(st, a);
    if (!after && is_word(st, k + 1, "on") && a == k + 2) after = bare_axis_letter(st, a);
  }
  if (before && after && before != after) return 0;
  return before ? before : after;
}

// The input that is the intercept on the axis: its textbook words say "intercept on the x
// axis" (or the a axis).
const eng::InputSpec* intercept_input(const ReadingState& st, char letter) {
  const std::vector<std::string>& wanted = model_phrase_words(std::string("intercept on the ") + letter + " axis");
  const eng::InputSpec* found = nullptr;
  for (const eng::InputSpec& input : st.spec.inputs) {
    if (input.type != "text") continue;
    for (const std::string& w : input.words)
      if (model_phrase_words(w) == wanted) {
        if (found && found != &input) return nullptr;
        found = &input;
      }
  }
  return found;
}

// "intercepts -1, 1/2, inf", "with intercepts 1, 1/2 and inf": three intercepts listed
// right after the word, on the axes in their order; nothing where any of them names its
// axis or the list is longer or shorter.
void place_listed_intercepts(ReadingState& st) {
  const eng::InputSpec* inputs[] = {intercept_input(st, 'x'), intercept_input(st, 'y'), intercept_input(st, 'z')};
  for (const eng::InputSpec* input : inputs)
    if (!input || st.filled.contains(input->symbol)) return;
  for (size_t i = 0; i < st.size(); ++i) {
    if (!is_word(st, i, "intercepts")) continue;
    size_t k = i + 1;
    while (is_word(st, k, "are") || is_word(st, k, "of") || is_mark(st, k, ":") || is_mark(st, k, "=")) ++k;
    std::vector<std::pair<size_t, std::string>> found;
    while (k < st.size() && found.size() < 4) {
      if (st.used[k] || (st.tokens[k].kind == TokenKind::Number && !is_stated_number(st, k))) break;
      std::optional<std::string> text = intercept_text(st, k);
      if (!text || axis_of(st, k)) break;
      found.emplace_back(k, std::move(*text));
      ++k;
      if (is_mark(st, k, ",")) ++k;
      if (is_word(st, k, "and")) ++k;
    }
    if (found.size() != 3) continue;
    // The list ends the phrase: "intercepts 1, 2, 3 on the x axis" is no list of the three.
    if (k < st.size() && st.tokens[k].kind != TokenKind::Mark) continue;
    for (size_t n = 0; n < 3; ++n) {
      give(st, *inputs[n], eng::input_str(found[n].second));
      st.used[found[n].first] = 1;
    }
    return;
  }
}

void place_intercepts(ReadingState& st) {
  if (!intercept_input(st, 'x') && !intercept_input(st, 'y') && !intercept_input(st, 'z')) return;
  place_listed_intercepts(st);
  for (size_t k = 0; k < st.size(); ++k) {
    if (st.used[k] || (st.tokens[k].kind == TokenKind::Number && !is_stated_number(st, k))) continue;
    const std::optional<std::string> text = intercept_text(st, k);
    if (!text) continue;
    const char letter = axis_of(st, k);
    if (!letter) continue;
    const eng::InputSpec* input = intercept_input(st, letter);
    if (!input) continue;
    give(st, *input, eng::input_str(*text));
    st.used[k] = 1;
  }
  // "parallel to the z axis", "is parallel to b": a plane that never meets the axis has
  // its intercept there at infinity.
  for (size_t k = 0; k + 2 < st.size(); ++k) {
    if (!is_word(st, k, "parallel") || !is_word(st, k + 1, "to")) continue;
    const size_t at = is_word(st, k + 2, "the") ? k + 3 : k + 2;
    char letter = axis_letter(st, at);
    if (!letter) letter = bare_axis_letter(st, at);
    const eng::InputSpec* input = letter ? intercept_input(st, letter) : nullptr;
    if (input) give(st, *input, eng::input_str("inf"));
  }
}

}  // namespace

std::optional<std::string> number_as_text(const ReadingState& st, size_t k) {
  const Token& t = st.tokens[k];
  if (t.kind != TokenKind::Number || !std::isfinite(t.value) || st.units[k] || st.in_range[k]) return std::nullopt;
  if (!t.exact.empty()) return t.exact;
  if (t.from != t.to || t.value == std::trunc(t.value)) return t.raw;
  // Made from what was written: a fraction ("1/2", "2/3") is written back as one, exactly.
  constexpr int kLargestDenominator = 100;
  for (int q = 2; q <= kLargestDenominator; ++q) {
    const double p = std::round(t.value * q);
    if (std::fabs(p) > 1e6 || p / q != t.value) continue;
    return std::to_string(static_cast<long long>(p)) + "/" + std::to_string(q);
  }
  return t.raw;
}

bool names_share(const ReadingState& st, const Token& word) {
  return (word.text == "f" || word.text == "x") && share_input(st.spec);
}

void place_texts(ReadingState& st) {
  place_formulas(st);
  // A share no order of units placed is refused as its letter was.
  place_share(st, std::string::npos, std::string::npos);
  place_intercepts(st);
}

}  // namespace zy::ask
