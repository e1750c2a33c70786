// Two forms of one crystal told apart by their structures ("atomic radius in the BCC form"
// and "in the FCC form"): a value is the form's whose structure or phase is written at it,
// "0.1241 nm as BCC", "R = 0.1258 nm in BCC", "α-Fe is 0.1241 nm", "austenite 0.1292 nm".
#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "ask/words/content_words.h"
#include "ask/placement/placement.h"
#include "ask/question/procedure_steps.h"
#include "ask/search/search_index.h"
#include "ask/values/values.h"

namespace zy::ask {

namespace {

using namespace values;

// A form is the index of its structure in the record's `structures`; -1 is none.
using Form = int;
constexpr Form kNone = -1;

// The record of the crystal's forms that the reading follows, set for one reading.
struct Forms {
  const PolymorphRecord& r;

  static Form find(const std::vector<std::pair<std::string, int>>& table, std::string_view w) {
    for (const auto& [word, form] : table)
      if (word == w) return form;
    return kNone;
  }
  static bool listed(const std::vector<std::string>& words, std::string_view w) {
    return std::find(words.begin(), words.end(), w) != words.end();
  }

  // The phases of the metal by their Greek letter.
  Form form_of_phase(std::string_view letter) const { return find(r.letters, letter); }

  bool is_metal(std::string_view w) const { return listed(r.element, w); }

  // The structure one word names: "BCC", "ferrite", "α-Fe", "gamma-iron".
  Form form_of_word(std::string_view w) const {
    for (size_t k = 0; k < r.structures.size(); ++k)
      if (w == r.structures[k]) return static_cast<Form>(k);
    if (const Form f = find(r.names, w); f != kNone) return f;
    const size_t dash = w.find('-');
    if (dash != std::string_view::npos && is_metal(w.substr(dash + 1))) return form_of_phase(w.substr(0, dash));
    return kNone;
  }
};

bool is_word(const ReadingState& st, size_t k) { return k < st.size() && st.tokens[k].kind == TokenKind::Word; }

// Words that join a value to the structure written before it ("α-Fe is", "BCC radius of",
// "ferrite has an atomic radius of", "BCC (R = 0.1241 nm)"): English's and the record's.
bool joins_before(const Forms& forms, const Token& t) {
  static constexpr std::array<std::string_view, 9> kWords = {"is", "of", "has", "an", "a", "the", "that", "its", "was"};
  if (t.raw == "=" || t.raw == ":" || t.raw == "(") return true;
  if (t.kind != TokenKind::Word) return false;
  for (std::string_view w : kWords)
    if (t.text == w) return true;
  return Forms::listed(forms.r.joining, t.text);
}

// Whether the word at k, or the phase letter and metal ending at k, names a form.
Form form_at(const Forms& forms, const ReadingState& st, size_t k) {
  if (!is_word(st, k)) return kNone;
  // "alpha iron", "γ Fe": the letter before the metal.
  if (forms.is_metal(st.tokens[k].text) && k >= 1 && is_word(st, k - 1) &&
      forms.form_of_phase(st.tokens[k - 1].text) != kNone)
    return forms.form_of_phase(st.tokens[k - 1].text);
  return forms.form_of_word(st.tokens[k].text);
}

// The structure written right before the value at `at`, through joining words only. A
// bracket opened after the structure ("FCC (R = 0.1269 nm)") holds its value only where it
// holds that one value alone, and the structure is not the second of two written together
// ("from BCC to FCC (R = 0.1241 nm)": whose the value is is not said).
Form form_before(const Forms& forms, const ReadingState& st, size_t at, size_t value_end) {
  bool bracket = false;
  for (size_t k = at, steps = 0; k > 0 && steps < 8; --k, ++steps) {
    const Token& t = st.tokens[k - 1];
    if (const Form f = t.kind == TokenKind::Word ? form_at(forms, st, k - 1) : kNone; f != kNone) {
      if (!bracket) return f;
      const bool alone = value_end < st.size() && st.tokens[value_end].raw == ")";
      size_t first = k - 1;
      if (forms.is_metal(st.tokens[first].text) && first >= 1) --first;  // "alpha iron"
      const bool second = first >= 2 && st.tokens[first - 1].kind != TokenKind::Number &&
                          (st.tokens[first - 1].text == "to" || st.tokens[first - 1].text == "and" ||
                           st.tokens[first - 1].text == "or" || st.tokens[first - 1].raw == "/" ||
                           st.tokens[first - 1].raw == "→" || st.tokens[first - 1].raw == "-") &&
                          form_at(forms, st, first - 2) != kNone;
      return alone && !second ? f : kNone;
    }
    if (t.raw == "(") bracket = true;
    if (!joins_before(forms, t)) return kNone;
  }
  return kNone;
}

// The structure written right after the value and its unit ("as BCC", "in the FCC form",
// "for γ-iron"), where nothing goes on to the other form ("for BCC and FCC iron").
Form form_after(const Forms& forms, const ReadingState& st, size_t from) {
  size_t k = from;
  const auto skip = [&](std::initializer_list<std::string_view> words) {
    while (is_word(st, k)) {
      bool joined = false;
      for (std::string_view w : words) joined = joined || st.tokens[k].text == w;
      if (!joined) break;
      ++k;
    }
  };
  skip({"as", "in", "for", "the", "its", "of"});
  if (!is_word(st, k)) return kNone;
  Form f = forms.form_of_word(st.tokens[k].text);
  if (f == kNone && is_word(st, k + 1) && forms.is_metal(st.tokens[k + 1].text)) {
    f = forms.form_of_phase(st.tokens[k].text);
    ++k;
  }
  if (f == kNone) return kNone;
  ++k;
  while (is_word(st, k) && Forms::listed(forms.r.after, st.tokens[k].text)) ++k;
  if (k >= st.size()) return f;
  // "for BCC and FCC iron", "as BCC/FCC", "in BCC → FCC": the words go on to the other form.
  const Token& next = st.tokens[k];
  if (next.kind == TokenKind::Number || (next.kind == TokenKind::Word && forms.form_of_word(next.text) != kNone))
    return kNone;
  const bool joining = (next.kind == TokenKind::Word && (next.text == "and" || next.text == "or" || next.text == "to")) ||
                       (next.kind == TokenKind::Mark && (next.raw == "/" || next.raw == "&" || next.raw == "-" || next.raw == "→"));
  if (joining) {
    size_t j = k + 1;
    while (is_word(st, j) && (st.tokens[j].text == "the" || st.tokens[j].text == "in" || st.tokens[j].text == "for")) ++j;
    if (is_word(st, j) && (forms.form_of_word(st.tokens[j].text) != kNone ||
                           (forms.form_of_phase(st.tokens[j].text) != kNone && is_word(st, j + 1) &&
                            forms.is_metal(st.tokens[j + 1].text))))
      return kNone;
  }
  return f;
}

}  // namespace

namespace {

void place_polymorph_values(ReadingState& st, const PolymorphRecord& record) {
  const Forms forms{record};
  // The capability's two inputs of one kind that only a structure word tells apart.
  const eng::InputSpec* bcc = nullptr;
  const eng::InputSpec* fcc = nullptr;
  for (const eng::InputSpec& input : st.spec.inputs) {
    if (!is_number_type(input.type)) continue;
    const auto& words = input_words(input);
    const bool b = words.contains(record.structures[0]), f = words.contains(record.structures[1]);
    if (b == f) continue;
    (b ? bcc : fcc) = &input;
  }
  if (!bcc || !fcc || bcc->kind != fcc->kind || st.filled.contains(bcc->symbol) || st.filled.contains(fcc->symbol))
    return;
  const std::optional<eng::Dimensions> dims = st.input_dimensions(*bcc);
  if (!dims) return;
  // "d111 = 0.208 nm in FCC Cu": a value assigned to a name neither input has is that
  // quantity's, whatever structure is written beside it.
  const auto &bcc_words = input_words(*bcc), &fcc_words = input_words(*fcc);
  auto named_otherwise = [&](size_t at) {
    if (at < 2 || (st.tokens[at - 1].raw != "=" && st.tokens[at - 1].raw != ":") || !is_word(st, at - 2)) return false;
    const std::string name = normalize_word(st.tokens[at - 2].text);
    return !bcc_words.contains(name) && !fcc_words.contains(name);
  };
  std::vector<std::pair<size_t, Form>> found;
  for (size_t at = 0; at < st.size(); ++at) {
    if (!is_stated_number(st, at) || st.used[at] || !st.units[at] || !(st.units[at]->unit.dims == *dims)) continue;
    if (named_otherwise(at)) continue;
    const Form before = form_before(forms, st, at, at + 1 + st.units[at]->tokens_used);
    const Form after = form_after(forms, st, at + 1 + st.units[at]->tokens_used);
    // Two structures at one value: whose it is the text leaves open.
    if (before != kNone && after != kNone && before != after) return;
    const Form form = after != kNone ? after : before;
    if (form != kNone) found.emplace_back(at, form);
  }
  // Each value to its form's input; two values written at one form leave that input
  // unplaced (give keeps both), and neither goes to the other form.
  for (const auto& [at, form] : found) {
    const UnitReading& unit = *st.units[at];
    give(st, form == 0 ? *bcc : *fcc, eng::input_str(number_with_unit(st.tokens[at], unit)));
    st.used[at] = 1;
    for (size_t k = at + 1; k <= at + unit.tokens_used && k < st.size(); ++k) st.used[k] = 1;
    // "r = 0.1241 nm as BCC": the symbol before is this value's name, placed with it.
    if (at >= 2 && (st.tokens[at - 1].raw == "=" || st.tokens[at - 1].raw == ":") && is_word(st, at - 2))
      st.used[at - 1] = st.used[at - 2] = 1;
  }
}

}  // namespace

// Each record of the model's crystals with two forms in turn places what it can where its
// two structures name two inputs of the capability.
void place_polymorph_values(ReadingState& st) {
  for (const PolymorphRecord& record : st.index.polymorphs) place_polymorph_values(st, record);
}

}  // namespace zy::ask
