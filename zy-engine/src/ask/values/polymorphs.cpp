// Two forms of one crystal told apart by their structures ("atomic radius in the BCC form"
// and "in the FCC form"): a value is the form's whose structure or phase is written at it,
// "0.1241 nm as BCC", "R = 0.1258 nm in BCC", "α-Fe is 0.1241 nm", "austenite 0.1292 nm".
#include <array>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "ask/content_words.h"
#include "ask/placement.h"
#include "ask/procedure_steps.h"
#include "ask/values/values.h"

namespace zy::ask {

namespace {

using namespace values;

enum class Form { None, BCC, FCC };

// The phases of iron by their Greek letter, and by the microstructure's names.
Form form_of_phase(std::string_view letter) {
  if (letter == "α" || letter == "alpha" || letter == "δ" || letter == "delta") return Form::BCC;
  if (letter == "γ" || letter == "gamma") return Form::FCC;
  return Form::None;
}

bool is_iron(std::string_view w) { return w == "iron" || w == "fe"; }

// The structure one word names: "BCC", "ferrite", "α-Fe", "gamma-iron".
Form form_of_word(std::string_view w) {
  if (w == "bcc" || w == "ferrite") return Form::BCC;
  if (w == "fcc" || w == "austenite") return Form::FCC;
  const size_t dash = w.find('-');
  if (dash != std::string_view::npos && is_iron(w.substr(dash + 1))) return form_of_phase(w.substr(0, dash));
  return Form::None;
}

bool is_word(const ReadingState& st, size_t k) { return k < st.size() && st.tokens[k].kind == TokenKind::Word; }

// Words that join a value to the structure written before it ("α-Fe is", "BCC radius of",
// "ferrite has an atomic radius of", "BCC (R = 0.1241 nm)").
bool joins_before(const Token& t) {
  static constexpr std::array<std::string_view, 17> kWords = {
      "is", "of", "radius", "radii", "atomic", "r", "has", "an", "a", "the", "that", "its", "was",
      "form", "phase", "structure", "iron"};
  if (t.raw == "=" || t.raw == ":" || t.raw == "(") return true;
  if (t.kind != TokenKind::Word) return false;
  for (std::string_view w : kWords)
    if (t.text == w) return true;
  return false;
}

// Whether the word at k, or the phase letter and metal ending at k, names a form.
Form form_at(const ReadingState& st, size_t k) {
  if (!is_word(st, k)) return Form::None;
  // "alpha iron", "γ Fe": the letter before the metal.
  if (is_iron(st.tokens[k].text) && k >= 1 && is_word(st, k - 1) && form_of_phase(st.tokens[k - 1].text) != Form::None)
    return form_of_phase(st.tokens[k - 1].text);
  return form_of_word(st.tokens[k].text);
}

// The structure written right before the value at `at`, through joining words only. A
// bracket opened after the structure ("FCC (R = 0.1269 nm)") holds its value only where it
// holds that one value alone, and the structure is not the second of two written together
// ("from BCC to FCC (R = 0.1241 nm)": whose the value is is not said).
Form form_before(const ReadingState& st, size_t at, size_t value_end) {
  bool bracket = false;
  for (size_t k = at, steps = 0; k > 0 && steps < 8; --k, ++steps) {
    const Token& t = st.tokens[k - 1];
    if (const Form f = t.kind == TokenKind::Word ? form_at(st, k - 1) : Form::None; f != Form::None) {
      if (!bracket) return f;
      const bool alone = value_end < st.size() && st.tokens[value_end].raw == ")";
      size_t first = k - 1;
      if (is_iron(st.tokens[first].text) && first >= 1) --first;  // "alpha iron"
      const bool second = first >= 2 && st.tokens[first - 1].kind != TokenKind::Number &&
                          (st.tokens[first - 1].text == "to" || st.tokens[first - 1].text == "and" ||
                           st.tokens[first - 1].text == "or" || st.tokens[first - 1].raw == "/" ||
                           st.tokens[first - 1].raw == "→" || st.tokens[first - 1].raw == "-") &&
                          form_at(st, first - 2) != Form::None;
      return alone && !second ? f : Form::None;
    }
    if (t.raw == "(") bracket = true;
    if (!joins_before(t)) return Form::None;
  }
  return Form::None;
}

// The structure written right after the value and its unit ("as BCC", "in the FCC form",
// "for γ-iron"), where nothing goes on to the other form ("for BCC and FCC iron").
Form form_after(const ReadingState& st, size_t from) {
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
  if (!is_word(st, k)) return Form::None;
  Form f = form_of_word(st.tokens[k].text);
  if (f == Form::None && is_word(st, k + 1) && is_iron(st.tokens[k + 1].text)) {
    f = form_of_phase(st.tokens[k].text);
    ++k;
  }
  if (f == Form::None) return Form::None;
  ++k;
  skip({"form", "phase", "structure", "iron", "fe"});
  if (k >= st.size()) return f;
  // "for BCC and FCC iron", "as BCC/FCC", "in BCC → FCC": the words go on to the other form.
  const Token& next = st.tokens[k];
  if (next.kind == TokenKind::Number || (next.kind == TokenKind::Word && form_of_word(next.text) != Form::None))
    return Form::None;
  const bool joining = (next.kind == TokenKind::Word && (next.text == "and" || next.text == "or" || next.text == "to")) ||
                       (next.kind == TokenKind::Mark && (next.raw == "/" || next.raw == "&" || next.raw == "-" || next.raw == "→"));
  if (joining) {
    size_t j = k + 1;
    while (is_word(st, j) && (st.tokens[j].text == "the" || st.tokens[j].text == "in" || st.tokens[j].text == "for")) ++j;
    if (is_word(st, j) && (form_of_word(st.tokens[j].text) != Form::None ||
                           (form_of_phase(st.tokens[j].text) != Form::None && is_word(st, j + 1) && is_iron(st.tokens[j + 1].text))))
      return Form::None;
  }
  return f;
}

}  // namespace

void place_polymorph_values(ReadingState& st) {
  // The capability's two inputs of one kind that only a structure word tells apart.
  const eng::InputSpec* bcc = nullptr;
  const eng::InputSpec* fcc = nullptr;
  for (const eng::InputSpec& input : st.spec.inputs) {
    if (!is_number_type(input.type)) continue;
    const auto& words = input_words(input);
    const bool b = words.contains("bcc"), f = words.contains("fcc");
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
    const Form before = form_before(st, at, at + 1 + st.units[at]->tokens_used);
    const Form after = form_after(st, at + 1 + st.units[at]->tokens_used);
    // Two structures at one value: whose it is the text leaves open.
    if (before != Form::None && after != Form::None && before != after) return;
    const Form form = after != Form::None ? after : before;
    if (form != Form::None) found.emplace_back(at, form);
  }
  // Each value to its form's input; two values written at one form leave that input
  // unplaced (give keeps both), and neither goes to the other form.
  for (const auto& [at, form] : found) {
    const UnitReading& unit = *st.units[at];
    give(st, form == Form::BCC ? *bcc : *fcc, eng::input_str(number_with_unit(st.tokens[at], unit)));
    st.used[at] = 1;
    for (size_t k = at + 1; k <= at + unit.tokens_used && k < st.size(); ++k) st.used[k] = 1;
    // "r = 0.1241 nm as BCC": the symbol before is this value's name, placed with it.
    if (at >= 2 && (st.tokens[at - 1].raw == "=" || st.tokens[at - 1].raw == ":") && is_word(st, at - 2))
      st.used[at - 1] = st.used[at - 2] = 1;
  }
}

}  // namespace zy::ask
