// The names of values: symbols as people write them ("σ0", "ΔT", "P_f"), the phrase that
// names a value right before it, the quantity that phrase names, counts and orders.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <unordered_map>

#include "ask/question/asked_output.h"
#include "ask/words/content_words.h"
#include "ask/words/field_lexicon.h"
#include "ask/numbers/index_notation.h"
#include "ask/question/procedure_steps.h"
#include "ask/question_memo.h"
#include "ask/search/search_index.h"
#include "ask/words/spellings.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/values/free_numbers.h"
#include "ask/values/values.h"
#include "num/number_text.h"
#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::ask::values {

namespace {

// The Greek letters and the names people spell them with; a few symbols are written
// shorter than the letter's name (lam, eps, d for a change).
struct GreekLetter {
  std::string_view lower, upper, name;
};
constexpr GreekLetter kGreekAlphabet[] = {
    {"\u03B1", "\u0391", "alpha"},   {"\u03B2", "\u0392", "beta"},    {"\u03B3", "\u0393", "gamma"},
    {"\u03B4", "\u0394", "delta"},   {"\u03B5", "\u0395", "epsilon"}, {"\u03B6", "\u0396", "zeta"},
    {"\u03B7", "\u0397", "eta"},     {"\u03B8", "\u0398", "theta"},   {"\u03B9", "\u0399", "iota"},
    {"\u03BA", "\u039A", "kappa"},   {"\u03BB", "\u039B", "lambda"},  {"\u03BC", "\u039C", "mu"},
    {"\u03BD", "\u039D", "nu"},      {"\u03BE", "\u039E", "xi"},      {"\u03BF", "\u039F", "omicron"},
    {"\u03C0", "\u03A0", "pi"},      {"\u03C1", "\u03A1", "rho"},     {"\u03C3", "\u03A3", "sigma"},
    {"\u03C4", "\u03A4", "tau"},     {"\u03C5", "\u03A5", "upsilon"}, {"\u03C6", "\u03A6", "phi"},
    {"\u03C7", "\u03A7", "chi"},     {"\u03C8", "\u03A8", "psi"},     {"\u03C9", "\u03A9", "omega"},
    {"\u00B5", "", "mu"},  // the micro sign
    {"\u03C2", "", "sigma"},  // final sigma
    {"\u03D1", "", "theta"},  {"\u03F5", "", "epsilon"},
};
constexpr std::pair<std::string_view, std::string_view> kShortNames[] = {
    {"lambda", "lam"}, {"epsilon", "eps"}, {"sigma", "sig"}, {"delta", "d"}};

// A symbol's pieces in one spelling: lower case, Greek letters by name, a short name where
// symbols use one, split at "_", a trailing "*" (me*) dropped.
std::vector<std::string> symbol_spelling(std::string_view symbol) {
  std::string text;
  for (size_t pos = 0; pos < symbol.size();) {
    const size_t start = pos;
    uni::decode(symbol, pos);
    const std::string_view c = symbol.substr(start, pos - start);
    std::string_view name;
    for (const GreekLetter& g : kGreekAlphabet)
      if (c == g.lower || (!g.upper.empty() && c == g.upper)) name = g.name;
    text += name.empty() ? uni::to_lower(c) : std::string(name);
  }
  while (text.ends_with("*")) text.pop_back();
  std::vector<std::string> pieces;
  size_t start = 0;
  while (start <= text.size()) {
    size_t cut = text.find('_', start);
    if (cut == std::string::npos) cut = text.size();
    std::string piece = text.substr(start, cut - start);
    // "ΔT" is dT; a delta alone is no change of anything.
    for (const auto& [long_name, short_name] : kShortNames)
      if (piece.starts_with(long_name) && (short_name != "d" || piece.size() > long_name.size()))
        piece = std::string(short_name) + piece.substr(long_name.size());
    if (!piece.empty()) pieces.push_back(std::move(piece));
    start = cut + 1;
  }
  return pieces;
}

// Whether a word written as a symbol names the input symbol: the same letters once Greek
// letters are named and "_" dropped ("σ0" sigma0, "θ_D" theta_D, "ΔT" dT), or a subscript
// written short ("P_f" P_failure, "tau_c" tau_crss).
bool written_symbol_names(std::string_view word, std::string_view symbol) {
  const RememberedSpelling w = remembered_spelling(word, symbol_spelling);
  const RememberedSpelling s = remembered_spelling(symbol, symbol_spelling);
  if (w.empty() || s.empty()) return false;
  std::string joined_w, joined_s;
  for (const std::string& p : w) joined_w += p;
  for (const std::string& p : s) joined_s += p;
  if (joined_w == joined_s) return true;
  // The mode-I subscript typed as a one: "K1c" is K_IC.
  if (symbol.find('I') != std::string_view::npos && joined_w.find('1') != std::string::npos) {
    std::string roman = joined_w;
    std::replace(roman.begin(), roman.end(), '1', 'i');
    if (roman == joined_s) return true;
  }
  // A subscript shortened from a word ("failure", "crss"), never from an abbreviation in
  // capitals: K_I is no K_IC.
  if (w.size() < 2 || w.size() != s.size() || w[0] != s[0]) return false;
  size_t at = symbol.find('_');
  for (size_t k = 1; k < w.size(); ++k) {
    if (at == std::string_view::npos) return false;
    const size_t next = symbol.find('_', at + 1);
    const std::string_view written = symbol.substr(at + 1, next == std::string_view::npos ? symbol.npos : next - at - 1);
    if (std::any_of(written.begin(), written.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) return false;
    if (s[k].size() < w[k].size() + 2 || !s[k].starts_with(w[k])) return false;
    at = next;
  }
  return true;
}

// Where a symbol as people write it names two inputs, the one shown in exactly the case
// typed: "εT" is the true strain ε_T beside the target strain ε_t.
const eng::InputSpec* shown_in_case(const eng::ProcedureSpec& spec, const Token& word) {
  auto bare = [](std::string_view text) {
    std::string out;
    for (char c : text)
      if (c != '_') out += c;
    return out;
  };
  const std::string typed = bare(word.raw);
  const eng::InputSpec* found = nullptr;
  for (const eng::InputSpec& input : spec.inputs) {
    if (bare(input.symbol) != typed && (input.display.empty() || bare(input.display) != typed)) continue;
    if (found) return nullptr;
    found = &input;
  }
  return found;
}

// "alpha_L" for the linear expansion coefficient alpha: a symbol with a one-letter
// subscript that is the first letter of a word of its input's meaning, where exactly one
// input bears the symbol and no input is named by the subscripted symbol itself.
const eng::InputSpec* qualified_symbol(const eng::ProcedureSpec& spec, const Token& word) {
  const RememberedSpelling w = remembered_spelling(word.text, symbol_spelling);
  if (w.size() != 2 || w[1].size() != 1 || w[0].size() < 2) return nullptr;
  const eng::InputSpec* found = nullptr;
  for (const eng::InputSpec& input : spec.inputs) {
    const RememberedSpelling s = remembered_spelling(input.symbol, symbol_spelling);
    if (s.size() != 1 || s[0] != w[0]) continue;
    if (found) return nullptr;
    found = &input;
  }
  if (!found) return nullptr;
  for (const std::string& m : model_phrase_words(found->meaning))
    if (m.size() > 1 && m[0] == w[1][0]) return found;
  return nullptr;
}

// The letters textbooks also write for a quantity: Z for the valence electrons per atom, M
// for a molar mass (never a number-average molecular weight, which is a polymer's), x1 for
// a mole fraction.
const eng::InputSpec* textbook_letter(const eng::ProcedureSpec& spec, const Token& word) {
  // "x1 = 0.8", "x_1 = 0.8": the mole fraction of the first component, an input whose
  // symbol ends with the same number.
  if (std::string x = word.text; x.size() >= 2 && x[0] == 'x') {
    x.erase(std::remove(x.begin(), x.end(), '_'), x.end());
    if (x.size() == 2 && std::isdigit(static_cast<unsigned char>(x[1]))) {
      const eng::InputSpec* found = nullptr;
      for (const eng::InputSpec& input : spec.inputs) {
        if (!is_number_type(input.type) || !input.symbol.ends_with(x[1]) ||
            uni::to_lower(input.meaning).find("mole fraction") == std::string::npos)
          continue;
        if (found) return nullptr;
        found = &input;
      }
      return found;
    }
  }
  // The letters and what they say are the model's ("textbook_letters"): a lower-case letter
  // stands for itself in either case, a capital only for itself.
  const auto capital = [](std::string_view s) {
    return std::any_of(s.begin(), s.end(), [](char c) { return std::isupper(static_cast<unsigned char>(c)); });
  };
  std::string_view says;
  for (const auto& [letter, meaning] : field_word_pairs("textbook_letters"))
    if (says.empty() && (word.raw == letter || (word.text == letter && !capital(letter)))) says = meaning;
  if (says.empty()) return nullptr;
  const eng::InputSpec* found = nullptr;
  for (const eng::InputSpec& input : spec.inputs) {
    if (!is_number_type(input.type) || uni::to_lower(input.meaning).find(says) == std::string::npos) continue;
    if (found) return nullptr;
    found = &input;
  }
  return found;
}

// Latin letters typed for the symbol they look like, where no input is written with the
// letter itself: "v" for Poisson's ratio ν, "Co" for C0, "Do" for D0, "lo" for l0.
const eng::InputSpec* latin_lookalike(const eng::ProcedureSpec& spec, const Token& word) {
  for (const eng::InputSpec& input : spec.inputs)
    if (uni::to_lower(input.symbol) == word.text) return nullptr;
  if (const eng::InputSpec* letter = textbook_letter(spec, word)) return letter;
  std::string meant;
  if (word.raw == "v") {
    meant = "nu";
  } else if (word.raw.size() >= 2 && word.raw.size() <= 3 && word.raw.back() == 'o' &&
             std::isalpha(static_cast<unsigned char>(word.raw[word.raw.size() - 2]))) {
    meant = word.text.substr(0, word.text.size() - 1) + "0";
  } else {
    return nullptr;
  }
  const eng::InputSpec* found = nullptr;
  for (const eng::InputSpec& input : spec.inputs) {
    if (uni::to_lower(input.symbol) != meant) continue;
    if (found) return nullptr;
    found = &input;
  }
  return found;
}

}  // namespace

// A number glued to a word that is not its unit ("2θ", "2nd", "5x10^-3") is part of
// something else: never a value of its own.
bool glued_to_word(const ReadingState& st, size_t at) {
  if (at + 1 >= st.size() || st.units[at]) return false;
  const Token& next = st.tokens[at + 1];
  return !next.spaced && next.kind == TokenKind::Word && !percent_after(st, at);
}

// Whether the word names some capability's input symbol, as written or as people write it.
bool names_model_symbol(const ReadingState& st, std::string_view word) {
  // Every symbol of the model is tried: the answer is kept for the whole question, through
  // the readings inside it, as the model's symbols stay while it is read.
  thread_local QuestionMemo<AddressAndText, bool, AddressAndTextHash, std::equal_to<AddressAndText>, true> memo;
  return memo.get({&st.index.symbols, std::string(word)}, [&] {
    if (st.index.symbols.contains(std::string(word))) return true;
    for (const std::string& symbol : st.index.symbols)
      if (written_symbol_names(word, symbol)) return true;
    return false;
  });
}

const eng::InputSpec* input_by_listed_word(const eng::ProcedureSpec& spec, const Token& word) {
  // Symbols are short; a word of English an input lists ("alloy", "load") names no value
  // given after a colon, which may head the whole line.
  if (word.kind != TokenKind::Word || is_stop_word(word.text) || uni::char_count(word.raw) > 3) return nullptr;
  const eng::InputSpec* found = nullptr;
  for (const eng::InputSpec& input : spec.inputs) {
    if (std::find(input.words.begin(), input.words.end(), word.text) == input.words.end()) continue;
    if (found) return nullptr;
    found = &input;
  }
  return found;
}

// "Nv/N = …", "N_v/N: …": a ratio written as a symbol names the one input whose meaning or
// words write that ratio. `at` is the word after the slash.
const eng::InputSpec* input_by_ratio(const ReadingState& st, size_t at) {
  if (at < 2 || st.tokens[at - 1].raw != "/" || st.tokens[at - 1].spaced || st.tokens[at].spaced ||
      st.tokens[at - 2].kind != TokenKind::Word)
    return nullptr;
  auto bare = [](std::string_view text) {
    std::string out;
    for (char c : uni::to_lower(text))
      if (c != '_') out += c;
    return out;
  };
  const std::string ratio = bare(st.tokens[at - 2].raw) + "/" + bare(st.tokens[at].raw);
  auto writes = [&](std::string_view phrase) {
    for (size_t from = 0; from < phrase.size();) {
      size_t end = phrase.find(' ', from);
      if (end == std::string_view::npos) end = phrase.size();
      if (bare(phrase.substr(from, end - from)) == ratio) return true;
      from = end + 1;
    }
    return false;
  };
  const eng::InputSpec* found = nullptr;
  for (const eng::InputSpec& input : st.spec.inputs) {
    bool named = writes(input.meaning);
    for (const std::string& w : input.words) named = named || writes(w);
    if (!named) continue;
    if (found) return nullptr;
    found = &input;
  }
  return found;
}

// A symbol written in its own case names its input before one that matches only when
// lower-cased: "A = 63.55 g/mol" is the molar mass A beside a lattice parameter a.
namespace {

// Whether `symbol` lower-cased is `lower`; ASCII symbols without a copy.
bool lowers_to(std::string_view symbol, std::string_view lower) {
  if (std::any_of(symbol.begin(), symbol.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
    return uni::to_lower(symbol) == lower;
  if (symbol.size() != lower.size()) return false;
  for (size_t i = 0; i < symbol.size(); ++i) {
    const char c = symbol[i] >= 'A' && symbol[i] <= 'Z' ? static_cast<char>(symbol[i] - 'A' + 'a') : symbol[i];
    if (c != lower[i]) return false;
  }
  return true;
}

const eng::InputSpec* read_input_by_word(const eng::ProcedureSpec& spec, const Token& word) {
  for (const eng::InputSpec& input : spec.inputs)
    if (input.symbol == word.raw) return &input;
  for (const eng::InputSpec& input : spec.inputs)
    if (lowers_to(input.symbol, word.text)) return &input;
  // A Greek letter names the input spelt with its name: theta for θ, and the wavelength
  // `lam` for λ and "lambda" (a symbol cannot be the word lambda).
  std::string name = normalize_word(word.text);
  if (name == "lambda") name = "lam";
  if (name != word.text)
    for (const eng::InputSpec& input : spec.inputs)
      if (lowers_to(input.symbol, name)) return &input;
  // A list named without its unit: "d" is d_um, "yield" yield_MPa.
  for (const eng::InputSpec& input : spec.inputs)
    if (is_list_type(input.type) && !input.unit.empty() &&
        uni::to_lower(input.symbol) == word.text + "_" + uni::to_lower(input.unit))
      return &input;
  // "σ = [0, 180, 220] MPa", "σ vs ε: ...": a list named by the symbol textbooks write
  // for it, where that symbol is one letter and writes no other input.
  const eng::InputSpec* shown = nullptr;
  for (const eng::InputSpec& input : spec.inputs) {
    if (input.display.empty() || input.display != word.raw || uni::char_count(input.display) != 1) continue;
    if (shown || !is_list_type(input.type)) {
      shown = nullptr;
      break;
    }
    shown = &input;
  }
  if (shown) return shown;
  // A symbol as people write it: "σ0", "θ_D", "ΔT", "ν", "P_f", or as textbooks show it
  // ("sigma_y" for σ_y, "λ" for the stretch ratio). Only where it names exactly one input.
  const eng::InputSpec* found = nullptr;
  for (const eng::InputSpec& input : spec.inputs) {
    if (!written_symbol_names(word.text, input.symbol) &&
        (input.display.empty() || !written_symbol_names(word.text, input.display)))
      continue;
    if (found) return shown_in_case(spec, word);
    found = &input;
  }
  if (found) return found;
  // "ρ 1.38, ρc 1.455, ρa 1.335 g/cm3": a Greek letter, or its name, that the textbook
  // words of exactly one input write bare names that input (the bare ρ is the sample's
  // density, though the crystalline and amorphous ones carry the same letter). A word of
  // English ("temperature") among an input's words names nothing by itself.
  bool greek = false;
  for (const GreekLetter& g : kGreekAlphabet)
    greek = greek || word.text == g.lower || word.text == g.name || (!g.upper.empty() && word.raw == g.upper);
  for (const eng::InputSpec& input : spec.inputs) {
    if (!greek) break;
    if (std::find(input.words.begin(), input.words.end(), word.text) == input.words.end()) continue;
    if (found) {
      found = nullptr;
      break;
    }
    found = &input;
  }
  if (found) return found;
  if (const eng::InputSpec* qualified = qualified_symbol(spec, word)) return qualified;
  return latin_lookalike(spec, word);
}

}  // namespace

const eng::InputSpec* input_by_word(const eng::ProcedureSpec& spec, const Token& word) {
  // The checks of a reading ask it of every word near every value, again for each reading.
  thread_local QuestionMemo<AddressAndText, const eng::InputSpec*, AddressAndTextHash> memo;
  std::string written = word.raw;
  written += '\0';
  written += word.text;
  return memo.get({&spec, std::move(written)}, [&] { return read_input_by_word(spec, word); });
}

float named_by_symbol_before(const ReadingState& st, size_t at, const eng::InputSpec& input) {
  size_t before = at;
  if (before > 0 && st.tokens[before - 1].kind == TokenKind::Mark &&
      (st.tokens[before - 1].raw == "=" || st.tokens[before - 1].raw == ":"))
    --before;
  if (before == 0) return 0.0f;
  const Token& word = st.tokens[before - 1];
  if (word.kind != TokenKind::Word || st.used[before - 1] || st.in_unit[before - 1] || is_clause_word(word.text))
    return 0.0f;
  // "volume: a 0.3 nm b 0.4 nm c 0.5 nm": a letter that is also an article names its input
  // where the next value is written straight after another input's symbol, with its unit,
  // as no article's number is.
  if (is_stop_word(word.text)) {
    if (!st.units[at]) return 0.0f;
    size_t next = at + 1 + st.units[at]->tokens_used;
    if (next < st.size() && st.tokens[next].raw == ",") ++next;
    if (next + 1 >= st.size() || st.tokens[next].kind != TokenKind::Word || is_stop_word(st.tokens[next].text))
      return 0.0f;
    const eng::InputSpec* sibling = input_by_word(st.spec, st.tokens[next]);
    size_t value = next + 1;
    if (st.tokens[value].raw == "=" || st.tokens[value].raw == ":") ++value;
    if (sibling == nullptr || sibling == &input || value >= st.size() || st.tokens[value].kind != TokenKind::Number ||
        !st.units[value])
      return 0.0f;
  }
  // "2θ 38.2°": a symbol with a coefficient glued before it names another quantity.
  if (before >= 2 && !word.spaced && st.tokens[before - 2].kind == TokenKind::Number) return 0.0f;
  return input_by_word(st.spec, word) == &input ? 2.0f : 0.0f;
}

// The first symbol of the chain "a = b = ..." that the symbol at `i` is part of.
size_t chain_start(const ReadingState& st, size_t i) {
  while (i >= 2 && st.tokens[i - 1].raw == "=" && st.tokens[i - 2].kind == TokenKind::Word &&
         i + 1 < st.size() && st.tokens[i + 1].raw == "=")
    i -= 2;
  return i;
}

bool ends_word_value(const ReadingState& st, size_t v) {
  if (v + 1 >= st.size()) return true;
  const Token& next = st.tokens[v + 1];
  if (next.raw.size() == 1 && std::string_view(",.;:!?").find(next.raw[0]) != std::string_view::npos) return true;
  // "element1 = Ag — atomic percent?": a dash standing apart ends the value.
  if (next.kind == TokenKind::Mark && next.spaced && (next.raw == "\u2014" || next.raw == "\u2013" || next.raw == "-") &&
      (v + 2 >= st.size() || st.tokens[v + 2].spaced))
    return true;
  return next.text == "and";
}

// A value named a ratio ("a fibre-to-matrix volume ratio of 0.667", "a 0.4 volume ratio"):
// a share of one part in another, which is the value only of an input that is a ratio too.
bool named_as_ratio(const ReadingState& st, const std::vector<ContextWord>& naming, size_t after) {
  for (size_t k = 0; k < naming.size() && k < 2; ++k)
    if (naming[k].word == "ratio") return true;
  for (size_t k = after; k < st.size() && k < after + 2; ++k) {
    if (st.tokens[k].kind != TokenKind::Word) break;
    if (normalize_word(st.tokens[k].text) == "ratio") return true;
  }
  return false;
}

}  // namespace zy::ask::values
