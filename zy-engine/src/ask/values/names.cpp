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

#include "ask/asked_output.h"
#include "ask/content_words.h"
#include "ask/index_notation.h"
#include "ask/procedure_steps.h"
#include "ask/question_memo.h"
#include "ask/search_index.h"
#include "ask/spellings.h"
#include "ask/stated_numbers.h"
#include "ask/values/free_numbers.h"
#include "ask/values/values.h"
#include "num/number_text.h"
#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::ask::values {

namespace {

// The order of a reflection: an integer input whose meaning says order and reflection or
// diffraction (n of Bragg's law).
bool is_order_input(const eng::InputSpec& input) {
  if (input.type != "integer" || input.meaning.find("order") == std::string::npos) return false;
  bool order = false, reflection = false;
  for (const std::string& w : content_words(input.meaning)) {
    order = order || w == "order";
    reflection = reflection || w == "reflection" || w == "diffraction";
  }
  return order && reflection;
}

// The ordinal a word or a number with its suffix writes: "first" 1, "2nd" 2.
std::optional<int64_t> ordinal_at(const ReadingState& st, size_t at, size_t& used) {
  static constexpr std::array<std::string_view, 6> kOrdinals = {"first",  "second", "third",
                                                                "fourth", "fifth",  "sixth"};
  const Token& t = st.tokens[at];
  if (t.kind == TokenKind::Word) {
    const std::string_view word = std::string_view(t.text).substr(0, t.text.find('-'));
    for (size_t k = 0; k < kOrdinals.size(); ++k)
      if (word == kOrdinals[k]) {
        used = 1;
        return static_cast<int64_t>(k + 1);
      }
    // "2nd", "3rd": the number forms read an ordinal as one word.
    const size_t digits = word.find_first_not_of("0123456789");
    if (digits == 0 || digits == std::string_view::npos || digits > 2) return std::nullopt;
    const std::string_view s = word.substr(digits);
    if (s != "st" && s != "nd" && s != "rd" && s != "th") return std::nullopt;
    used = 1;
    return std::stoll(std::string(word.substr(0, digits)));
  }
  if (t.kind != TokenKind::Number || !is_whole(t.value) || t.value < 1.0 || t.value > 99.0 || at + 1 >= st.size())
    return std::nullopt;
  const Token& suffix = st.tokens[at + 1];
  if (suffix.spaced || suffix.kind != TokenKind::Word) return std::nullopt;
  const std::string_view s = std::string_view(suffix.text).substr(0, suffix.text.find('-'));
  if (s != "st" && s != "nd" && s != "rd" && s != "th") return std::nullopt;
  used = 2;
  return static_cast<int64_t>(t.value);
}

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

// The kinds of the quantities each textbook phrase of the model names ("interplanar
// spacing" a length), by the phrase's words joined by spaces. Built once per model and
// thread.
const std::unordered_map<std::string, std::vector<std::string>>& quantity_phrases(const eng::ModelData& data) {
  thread_local const eng::ModelData* built_for = nullptr;
  thread_local std::unordered_map<std::string, std::vector<std::string>> phrases;
  if (built_for == &data) return phrases;
  phrases.clear();
  auto add = [&](const std::string& phrase, const std::string& kind) {
    if (kind == "number" || kind == "text") return;
    std::string key;
    for (const std::string& w : phrase_words(phrase)) key += (key.empty() ? "" : " ") + w;
    std::vector<std::string>& kinds = phrases[key];
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
  };
  for (const eng::ProcedureSpec& spec : data.procedures) {
    for (const eng::InputSpec& input : spec.inputs)
      for (const std::string& w : input.words) add(w, input.kind);
    for (const eng::OutputSpec& output : spec.outputs)
      for (const std::string& w : output.words) add(w, output.kind);
  }
  built_for = &data;
  return phrases;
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
  std::string_view says;
  if (word.text == "z") says = "valence";
  else if (word.raw == "M") says = "molar mass";
  else return nullptr;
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

namespace {
// The percent after the number at `at` as written ("wt%", "at %").
std::string text_of_percent(const ReadingState& st, size_t at) {
  std::string text;
  const std::optional<WrittenPercent> percent = percent_after(st, at);
  for (size_t k = at + 1; percent && k <= at + percent->tokens && k < st.size(); ++k) text += st.tokens[k].raw;
  return text;
}
}  // namespace

// "a=0.412 b=0.533 c=0.671 nm", "a 5.01, c 5.47 Å", "C0 40, Cα 18.3, Cβ 97.8 wt% Sn": a unit
// or a percent written after the last of several assignments serves them all, where none
// before it has one and every symbol's input takes that kind ("T 300, t 10 h": the h is not
// T's). A symbol that names no input here is no evidence of a kind; it is passed over only
// where "=" or ":" ties it to its value, and only where `strict` is false. The shared unit
// for the number at `v` written without one; nothing where the run is not written so.
std::optional<SharedUnit> unit_of_last_assignment(const ReadingState& st, size_t v, bool strict) {
  const size_t n = st.size();
  auto linked = [&](size_t k) { return st.tokens[k].raw == "=" || st.tokens[k].raw == ":"; };
  // The symbols of the run with whether "=" or ":" ties each to its value.
  std::vector<std::pair<size_t, bool>> symbols;
  {
    size_t s = v;
    if (s > 0 && linked(s - 1)) --s;
    if (s == 0 || st.tokens[s - 1].kind != TokenKind::Word || st.in_unit[s - 1]) return std::nullopt;
    symbols.emplace_back(s - 1, s != v);
  }
  std::optional<SharedUnit> shared;
  for (size_t k = v + 1; k < n && !shared;) {
    if (st.tokens[k].raw == "," || st.tokens[k].raw == ";" || st.tokens[k].text == "and") ++k;
    if (k + 1 >= n || st.tokens[k].kind != TokenKind::Word || st.in_unit[k]) return std::nullopt;
    const bool link = linked(k + 1);
    const size_t at = k + (link ? 2 : 1);
    if (at >= n || !is_stated_number(st, at)) return std::nullopt;
    symbols.emplace_back(k, link);
    if (const std::optional<UnitReading>& unit = st.units[at]) shared = SharedUnit{unit, std::nullopt, at};
    else if (const std::optional<WrittenPercent> percent = percent_after(st, at))
      shared = SharedUnit{std::nullopt, percent, at};
    k = at + 1;
  }
  if (!shared) return std::nullopt;
  // "a 0.412 Å, b 0.533, c 0.671 nm": where a value before the run has a unit of its own of
  // the same kind as the last's but another, which of the two the bare values are in is not
  // written. One of another kind ("ra=0.181 nm Ac=132.91 Aa=35.45 g/mol") ends a run of
  // its own.
  const std::string written = shared->unit ? shared->unit->unit_text : text_of_percent(st, shared->last);
  for (size_t s = symbols.front().first; s > 0;) {
    size_t j = s;
    if (st.tokens[j - 1].raw == "," || st.tokens[j - 1].raw == ";" || st.tokens[j - 1].text == "and") --j;
    std::optional<size_t> before;
    for (size_t p = j > 8 ? j - 8 : 0; p < j; ++p) {
      if (!is_stated_number(st, p)) continue;
      const std::optional<WrittenPercent> percent = percent_after(st, p);
      const size_t used = percent ? percent->tokens : st.units[p] ? st.units[p]->tokens_used : 0;
      if (p + 1 + used == j) before = p;
    }
    if (!before) break;
    const std::optional<WrittenPercent> percent = percent_after(st, *before);
    if (percent || st.units[*before]) {
      const bool same_kind = percent ? shared->percent.has_value()
                                     : shared->unit && st.units[*before]->unit.dims == shared->unit->unit.dims;
      const std::string own = percent ? text_of_percent(st, *before) : st.units[*before]->unit_text;
      if (same_kind && own != written) return std::nullopt;
      break;
    }
    size_t k = *before;
    if (k > 0 && linked(k - 1)) --k;
    if (k == 0 || st.tokens[k - 1].kind != TokenKind::Word) break;
    s = k - 1;
  }
  // The shared percent stands after the last value only: the others have no tokens of it.
  if (shared->percent) shared->percent->tokens = 0;
  if (shared->unit) shared->unit->tokens_used = 0;
  for (const auto& [k, link] : symbols) {
    const eng::InputSpec* input = input_by_word(st.spec, st.tokens[k]);
    if (!input) {
      if (strict || !link) return std::nullopt;
      continue;
    }
    const std::optional<eng::Dimensions> dims = st.input_dimensions(*input);
    if (shared->unit) {
      if (!dims || !(*dims == shared->unit->unit.dims)) return std::nullopt;
    } else if ((dims && !is_dimensionless(*dims)) || !is_number_type(input->type) || input->type == "integer" ||
               !percent_value(input_share(*input), 1.0, shared->percent->kind)) {
      return std::nullopt;
    }
  }
  return shared;
}

// "number of backbone bonds": the plural noun an input counts, normalised; empty for an
// input that is no count of things.
std::string counted_things(const eng::InputSpec& input) {
  if (input.type != "integer") return {};
  const std::vector<std::string>& words = model_phrase_words(input.meaning);
  if (words.size() < 3 || words[0] != "number" || words[1] != "of") return {};
  return normalize_word(words.back());
}

// "a chain of 2000 bonds", "3 phases": the noun written right after a bare number is what
// it counts.
std::string counted_noun(const ReadingState& st, size_t at) {
  if (at + 1 >= st.size() || st.units[at]) return {};
  size_t k = at + 1;
  if (st.tokens[k].kind != TokenKind::Word || !st.tokens[k].spaced) return {};
  // "5000 C–C bonds", "10,000 carbon–carbon bonds", "2000 backbone bonds": the kind of the
  // things counted, written before them, is no noun of its own.
  auto qualifier = [&](size_t q) {
    const Token& t = st.tokens[q];
    if (t.kind == TokenKind::Mark) return (t.raw == "-" || t.raw == "–") && !t.spaced;
    if (t.kind != TokenKind::Word) return false;
    return is_element_symbol(t.raw) || t.text.find('-') != std::string::npos ||
           t.text.find("–") != std::string::npos || t.text == "backbone" || t.text == "skeletal";
  };
  for (size_t q = k; q < st.size() && q < k + 4 && qualifier(q); ++q)
    if (q + 1 < st.size() && st.tokens[q + 1].kind == TokenKind::Word && !qualifier(q + 1)) k = q + 1;
  const Token& next = st.tokens[k];
  if (next.kind != TokenKind::Word || is_stop_word(next.text)) return {};
  return normalize_word(next.text);
}

// The words that qualify a value right after it, up to the next stop: "0.124 nm for BCC
// iron", "0.1292 nm in its FCC form". `next` is set to the first word after a joining
// "and", "or" or comma, where the qualifier goes on to another value's ("for BCC and FCC").
std::vector<std::string> qualifier_after(const ReadingState& st, size_t from, std::string& next) {
  std::vector<std::string> words;
  next.clear();
  size_t k = from;
  for (; k < st.size() && words.size() < 4; ++k) {
    const Token& t = st.tokens[k];
    if (t.kind == TokenKind::Number || t.kind == TokenKind::Group || t.text == "and" || t.text == "or" ||
        (t.kind == TokenKind::Mark && (t.raw == "," || t.raw == "." || t.raw == ";" || t.raw == "?" || t.raw == "!")))
      break;
    if (t.kind == TokenKind::Word && !is_stop_word(t.text)) words.push_back(normalize_word(t.text));
  }
  if (k < st.size() && (st.tokens[k].text == "and" || st.tokens[k].text == "or" || st.tokens[k].raw == ","))
    for (size_t j = k + 1; j < st.size() && j < k + 4; ++j)
      if (st.tokens[j].kind == TokenKind::Word && !is_stop_word(st.tokens[j].text)) {
        next = normalize_word(st.tokens[j].text);
        break;
      }
  return words;
}

// The words right before a value with no word joining them to it, as labels are written
// ("fibre strength 3.5 GPa"); empty where a mark or a word of a clause stands between.
std::string label_phrase(const ReadingState& st, size_t at) {
  std::vector<std::string> words;
  size_t k = at;
  while (k > 0 && words.size() < 6) {
    const Token& t = st.tokens[k - 1];
    if (t.kind != TokenKind::Word || is_stop_word(t.text) || is_clause_word(t.text)) break;
    words.push_back(t.text);
    --k;
  }
  std::string phrase;
  for (size_t i = words.size(); i-- > 0;) phrase += (phrase.empty() ? "" : " ") + words[i];
  return phrase;
}

// "=", ":", "is", "was", "equals": the words that join a quantity's name to its value.
namespace {
bool links_value(const Token& t) {
  return t.raw == "=" || t.raw == ":" || t.text == "is" || t.text == "was" || t.text == "equals";
}
}  // namespace

// The noun phrase that names a value right before it, as written: "a stress of 52 MPa" is
// named "stress", "the critical resolved shear stress is 1 MPa" by its four words.
std::string naming_phrase(const ReadingState& st, size_t at) {
  size_t k = at;
  while (k > 0 && (links_value(st.tokens[k - 1]) || st.tokens[k - 1].text == "of" || st.tokens[k - 1].text == "be")) --k;
  if (k == at) return {};
  return label_phrase(st, k);
}

// Whether one of the input's textbook names is the phrase, word for word.
bool named_by_phrase(const eng::InputSpec& input, const std::string& phrase) {
  if (phrase.empty()) return false;
  const std::vector<std::string> written = phrase_words(phrase);
  for (const std::string& name : input.words)
    if (model_phrase_words(name) == written) return true;
  return false;
}

bool labels_inputs(const ReadingState& st, size_t at) {
  const Token& t = st.tokens[at];
  if (at == 0 || t.kind != TokenKind::Number || !is_whole(t.value) || t.value < 1.0 || t.value > 9.0 || st.units[at])
    return false;
  const Token& noun = st.tokens[at - 1];
  if (noun.kind != TokenKind::Word || !t.spaced || is_stop_word(noun.text)) return false;
  // "direction 1 (u1 = 1, ...)", "plane 2 is h2 = 0 ...": the meanings of the inputs write
  // the same label.
  const std::string label = noun.text + " " + t.raw;
  for (const eng::InputSpec& input : st.spec.inputs) {
    const size_t found = input.meaning.find(label);
    if (found == std::string::npos) continue;
    const size_t end = found + label.size();
    if ((found == 0 || input.meaning[found - 1] == ' ') && (end == input.meaning.size() || input.meaning[end] == ' ' ||
                                                            input.meaning[end] == ')' || input.meaning[end] == ','))
      return true;
  }
  return false;
}

// "planes spaced 0.1431 nm apart", "planes 0.181 nm apart", "separated by 2 nm": a length
// said to lie between things is a spacing, never a wavelength or a cell edge.
bool said_apart(const ReadingState& st, size_t at) {
  if (!st.units[at]) return false;
  const size_t after = at + 1 + st.units[at]->tokens_used;
  if (after < st.size() && st.tokens[after].text == "apart") return true;
  size_t k = at;
  if (k > 0 && st.tokens[k - 1].text == "by") --k;
  return k > 0 && (st.tokens[k - 1].text == "spaced" || st.tokens[k - 1].text == "separated");
}

namespace {

// "d(110) = 0.2027 nm", "d for (111) is 0.208 nm", "d110 = 0.2 nm": a plane's spacing written
// by its symbol and the plane's indices, right before the value and its linking words.
bool plane_spacing_symbol_before(const ReadingState& st, size_t at) {
  size_t k = at;
  while (k > 0 && links_value(st.tokens[k - 1])) --k;
  if (k == at || k == 0) return false;
  // "d(110) of BCC iron is 0.2027 nm", "d for (111) in copper = 0.208 nm": a few words
  // saying what the plane is of stand between the symbol and its linking words.
  for (size_t q = k, words = 0; q > 0 && words <= 3; --q) {
    const Token& t = st.tokens[q - 1];
    if (t.kind != TokenKind::Word) break;
    if (words > 0 && (t.text == "of" || t.text == "in" || t.text == "for")) {
      k = q - 1;
      break;
    }
    ++words;
  }
  // "Of copper is 0.2 nm": what the value is of opens the question, and no symbol stands before it.
  if (k == 0) return false;
  auto spacing_symbol = [](const Token& t) {
    return t.kind == TokenKind::Word && (t.raw == "d" || t.text == "dhkl" || t.text == "d_hkl");
  };
  const Token& last = st.tokens[k - 1];
  if (last.kind == TokenKind::Word && glued_index_symbol(last.raw) > 0)
    return last.raw.substr(0, glued_index_symbol(last.raw)) == "d";
  // The plane's indices end right before: find where they open.
  for (size_t open = k; open-- > 0 && k - open <= 12;) {
    const std::optional<IndexNotation> notation = index_notation_at(st.tokens, open);
    if (!notation || open + notation->tokens_used != k || st.tokens[open].raw.empty() || st.tokens[open].raw.front() != '(')
      continue;
    size_t q = open;
    if (q > 0 && (st.tokens[q - 1].text == "for" || st.tokens[q - 1].text == "of")) --q;
    return q > 0 && spacing_symbol(st.tokens[q - 1]);
  }
  return false;
}

}  // namespace

namespace {

NamedQuantity quantity_of_phrase(const ReadingState& st, const std::string& phrase) {
  NamedQuantity named;
  if (phrase.empty()) return named;
  const std::vector<std::string> words = phrase_words(phrase);
  const auto& phrases = quantity_phrases(st.data);
  for (size_t from = 0; from < words.size(); ++from) {
    std::string key;
    for (size_t k = from; k < words.size(); ++k) key += (key.empty() ? "" : " ") + words[k];
    const auto it = phrases.find(key);
    if (it == phrases.end()) continue;
    // Only the phrase's own words: "Cu Kα X-rays strike planes spaced" names a spacing,
    // and its "rays" is no word of the wavelength it would otherwise let the value fill.
    named.kinds = it->second;
    for (size_t k = from; k < words.size(); ++k) named.words.push_back(normalize_word(words[k]));
    return named;
  }
  return named;
}

// "The Burgers vector of a BCC metal is 0.2725 nm": the quantity is named before a few
// words saying what it is of, and those words end right at the linking word.
std::string phrase_before_owner(const ReadingState& st, size_t at) {
  size_t k = at;
  while (k > 0 && links_value(st.tokens[k - 1])) --k;
  if (k == at) return {};
  for (size_t q = k, words = 0; q > 0 && words <= 4; --q, ++words) {
    const Token& t = st.tokens[q - 1];
    if (t.kind != TokenKind::Word) return {};
    if (words > 0 && (t.text == "of" || t.text == "for" || t.text == "in")) return label_phrase(st, q - 1);
  }
  return {};
}

}  // namespace

NamedQuantity quantity_named(const ReadingState& st, size_t at) {
  if (said_apart(st, at) || plane_spacing_symbol_before(st, at))
    return {{"length"}, {"spacing", "spaced", "distance", "separation", "apart"}};
  NamedQuantity named = quantity_of_phrase(st, naming_phrase(st, at));
  if (named.kinds.empty()) named = quantity_of_phrase(st, phrase_before_owner(st, at));
  return named;
}

// Two inputs of one kind told apart by one word ("atomic radius in the BCC form" and "in
// the FCC form"), where the words they share tie: a value qualified right after it by
// the word of one of them ("0.124 nm for BCC iron") is that one's. Not where values are
// stated side by side, nor where the qualifier goes on to the other's word ("0.124 nm
// and 0.127 nm for BCC and FCC iron"): which is which is then not said.
// A value named right before it by one input's textbook name ("a stress of 52 MPa")
// is that input's where the words it shares with another tie.
void place_by_name(FreeNumbers& f) {
  const ReadingState& st = f.st;
  const std::vector<Row>& rows = f.rows;
  const std::vector<Column>& columns = f.columns;
  Assignment& assignment = f.a;
  std::vector<char> taken = f.taken_columns();
  std::vector<std::pair<size_t, size_t>> found;
  std::vector<size_t> claims(columns.size(), 0);
  // "a stress of 52 MPa", and as lists write it, "fibre strength 3.5 GPa, bond strength
  // 40 MPa": the textbook name right before each value.
  std::vector<std::string> phrases(rows.size());
  for (size_t r : assignment.rows_left) {
    phrases[r] = naming_phrase(st, rows[r].at);
    if (phrases[r].empty()) phrases[r] = label_phrase(st, rows[r].at);
  }
  // The one open input a row's name is the textbook name of, or none.
  auto named_column = [&](size_t r) {
    size_t named = columns.size(), count = 0;
    for (size_t c = 0; c < columns.size(); ++c)
      if (!columns[c].filled && !taken[c] && f.fits(rows[r], columns[c]) &&
          named_by_phrase(*columns[c].input, phrases[r])) {
        named = c;
        ++count;
      }
    return count == 1 ? named : columns.size();
  };
  for (size_t r : assignment.rows_left) {
    const Row& row = rows[r];
    std::vector<size_t> open;
    for (size_t c = 0; c < columns.size(); ++c)
      if (!columns[c].filled && !taken[c] && f.fits(row, columns[c])) open.push_back(c);
    if (open.size() < 2) continue;
    bool side_by_side = false;
    for (size_t other : assignment.rows_left)
      side_by_side = side_by_side || (other != r && (f.conjoined(row, rows[other]) || f.conjoined(rows[other], row)));
    if (side_by_side) continue;
    // The words of each open input that no other open input has.
    std::vector<WordSet> own(open.size());
    for (size_t i = 0; i < open.size(); ++i)
      for (const std::string& w : columns[open[i]].words) {
        bool shared = false;
        for (size_t j = 0; j < open.size() && !shared; ++j) shared = j != i && columns[open[j]].words.contains(w);
        if (!shared) own[i].insert(w);
      }
    std::string next;
    const std::vector<std::string> qualifier = qualifier_after(st, row.at + 1 + f.tokens_after(row), next);
    std::vector<size_t> qualified, named_in_context, named;
    const std::string& phrase = phrases[r];
    for (size_t i = 0; i < open.size(); ++i) {
      bool q = false, ctx = false;
      for (const std::string& w : qualifier) q = q || own[i].contains(w);
      for (const ContextWord& cw : row.context) ctx = ctx || own[i].contains(cw.word);
      if (!next.empty() && own[i].contains(next)) ctx = true;
      if (q) qualified.push_back(open[i]);
      if (ctx) named_in_context.push_back(open[i]);
      if (named_by_phrase(*columns[open[i]].input, phrase)) named.push_back(open[i]);
    }
    size_t c = columns.size();
    bool by_name = false;
    if (qualified.size() == 1 && named_in_context.size() == 1 && named_in_context[0] == qualified[0]) {
      c = qualified[0];
    } else if (qualified.empty() && named.size() == 1 &&
               (named_in_context.empty() || (named_in_context.size() == 1 && named_in_context[0] == named[0]))) {
      c = named[0];
      by_name = true;
    }
    if (c == columns.size() || f.table[r][c] <= 0.0f) continue;
    // A name alone gives the value only where no other value left has words for the input,
    // unless that value is itself named as another input ("bond strength 40 MPa").
    bool rival = false;
    for (size_t other : assignment.rows_left) {
      if (other == r || f.table[other][c] <= 0.0f) continue;
      const size_t its = named_column(other);
      rival = rival || its == columns.size() || its == c;
    }
    if (by_name && rival) continue;
    ++claims[c];
    found.emplace_back(r, c);
  }
  for (const auto& pair : found) {
    if (claims[pair.second] != 1) continue;
    assignment.pairs.push_back(pair);
    std::erase(assignment.rows_left, pair.first);
  }
}

}  // namespace zy::ask::values

namespace zy::ask {

using namespace values;

// "first-order", "first order", "2nd order", "2nd-order": the order of a reflection.
void place_order_words(ReadingState& st) {
  const eng::InputSpec* order = nullptr;
  for (const eng::InputSpec& input : st.spec.inputs)
    if (is_order_input(input)) order = &input;
  if (!order) return;
  for (size_t i = 0; i < st.size(); ++i) {
    if (st.used[i]) continue;
    size_t used = 0;
    const std::optional<int64_t> k = ordinal_at(st, i, used);
    if (!k) continue;
    const std::string& last = st.tokens[i + used - 1].text;
    const bool hyphened = last.ends_with("-order");
    const bool spaced = !hyphened && i + used < st.size() && st.tokens[i + used].text == "order";
    if (!hyphened && !spaced) continue;
    // The words of the order belong to its value, as a unit's words belong to their
    // quantity: no word about another value, nor about the question.
    for (size_t t = i; t < i + used + (spaced ? 1 : 0); ++t) st.used[t] = st.in_unit[t] = 1;
    give(st, *order, eng::input_int(*k));
  }
}

namespace {

// "two", "three": the count a word writes, or 0.
int64_t count_word(std::string_view word) {
  static constexpr std::array<std::string_view, 12> kCounts = {"one", "two",   "three", "four", "five",   "six",
                                                               "seven", "eight", "nine", "ten", "eleven", "twelve"};
  for (size_t k = 0; k < kCounts.size(); ++k)
    if (word == kCounts[k]) return static_cast<int64_t>(k + 1);
  return 0;
}

// Words between a count and its noun that keep the count whole: "two coexisting phases",
// "one valence electron", "two free electrons". Others ("one solid phase", "two other
// phases") count a part.
bool count_qualifier(std::string_view word) {
  static constexpr std::string_view kWhole[] = {"coexisting", "co-existing", "different", "distinct",
                                                "separate",   "equilibrium", "valence",   "free",
                                                "conduction", "independent", "chemical"};
  return std::find(std::begin(kWhole), std::end(kWhole), word) != std::end(kWhole);
}

// The electrons per atom an input is: "valence electrons per atom".
bool is_valence_input(const eng::InputSpec& input) {
  if (!is_number_type(input.type)) return false;
  const std::vector<std::string>& words = model_phrase_words(input.meaning);
  return std::find(words.begin(), words.end(), "valence") != words.end() &&
         std::find(words.begin(), words.end(), "electrons") != words.end();
}

// "monovalent", "divalent": the valence an adjective writes, or 0.
int64_t valence_word(std::string_view word) {
  static constexpr std::array<std::string_view, 4> kValent = {"monovalent", "divalent", "trivalent", "tetravalent"};
  for (size_t k = 0; k < kValent.size(); ++k)
    if (word == kValent[k]) return static_cast<int64_t>(k + 1);
  return 0;
}

// "unary", "binary", "ternary": the components an adjective of a system or an alloy counts,
// or 0.
int64_t component_word(std::string_view word) {
  static constexpr std::array<std::string_view, 4> kAry = {"unary", "binary", "ternary", "quaternary"};
  for (size_t k = 0; k < kAry.size(); ++k)
    if (word == kAry[k]) return static_cast<int64_t>(k + 1);
  return 0;
}

// "one-component", "single-component", "two-phase": a count joined to the noun it counts.
int64_t hyphenated_count(std::string_view word, const std::string& counted) {
  const size_t dash = word.find('-');
  if (dash == std::string_view::npos || word.find('-', dash + 1) != std::string_view::npos) return 0;
  if (normalize_word(word.substr(dash + 1)) != counted) return 0;
  const std::string_view count = word.substr(0, dash);
  return count == "single" ? 1 : count_word(count);
}

}  // namespace

// Counts written in words: "two components and three phases", "one valence electron per
// atom", "two free electrons", "copper is monovalent", "a binary system". A count goes to
// the input that counts the noun after it (at most one qualifier between: "two coexisting
// phases"); an input written so twice, or already given, takes none of them.
void place_count_words(ReadingState& st) {
  for (const eng::InputSpec& input : st.spec.inputs) {
    if (st.filled.contains(input.symbol)) continue;
    const bool valence = is_valence_input(input);
    const std::string counted = valence ? normalize_word("electrons") : counted_things(input);
    if (counted.empty()) continue;
    const bool components = counted == normalize_word("components");
    std::optional<int64_t> found;
    std::vector<size_t> words;
    bool twice = false;
    for (size_t i = 0; i < st.size() && !twice; ++i) {
      const Token& t = st.tokens[i];
      if (t.kind != TokenKind::Word || st.used[i]) continue;
      int64_t n = 0;
      size_t last = i;
      if ((valence && (n = valence_word(t.text))) || (components && (n = component_word(t.text)))) {
        last = i;
      } else if ((n = hyphenated_count(t.text, counted))) {
        last = i;  // "a one-component system", "the two-phase region"
      } else if ((n = count_word(t.text))) {
        size_t k = i + 1;
        // "two coexisting phases", "one valence electron": a word that counts them all. "A
        // liquid and one solid phase" counts the solid phases alone, which are not all of them.
        if (k + 1 < st.size() && st.tokens[k].kind == TokenKind::Word && !is_stop_word(st.tokens[k].text) &&
            normalize_word(st.tokens[k].text) != counted) {
          if (!count_qualifier(st.tokens[k].text)) continue;
          ++k;
        }
        if (k >= st.size() || st.tokens[k].kind != TokenKind::Word || normalize_word(st.tokens[k].text) != counted)
          continue;
        // "one valence electron", "two free electrons": not just any electrons.
        if (valence && k == i + 1) continue;
        last = k;
      } else {
        continue;
      }
      twice = found.has_value();
      found = n;
      words.assign({i, last});
    }
    if (!found || twice) continue;
    for (size_t k = words[0]; k <= words[1]; ++k) st.used[k] = st.in_unit[k] = 1;
    give(st, input, input.type == "integer" ? eng::input_int(*found) : eng::input_float(static_cast<double>(*found)));
  }
}

void place_first_counts(ReadingState& st) {
  const eng::InputSpec* how_many = nullptr;
  for (const eng::InputSpec& input : st.spec.inputs) {
    if (input.type != "integer" || !uni::to_lower(input.meaning).starts_with("how many")) continue;
    if (how_many) return;
    how_many = &input;
  }
  if (!how_many || st.filled.contains(how_many->symbol)) return;
  std::optional<size_t> found;
  int64_t count = 0;
  for (size_t i = 0; i + 1 < st.size(); ++i) {
    if (st.tokens[i].text != "first" || st.used[i + 1]) continue;
    const Token& t = st.tokens[i + 1];
    int64_t n = t.kind == TokenKind::Word ? count_word(t.text) : 0;
    if (!n && is_stated_number(st, i + 1) && !st.units[i + 1] && t.spaced && fits_integer(t.value) &&
        t.value >= 1.0 && !percent_after(st, i + 1))
      n = static_cast<int64_t>(t.value);
    if (!n) continue;
    if (found) return;  // "the first 4 … the first 6": which is not clear
    found = i + 1;
    count = n;
  }
  if (!found) return;
  st.used[*found] = 1;
  give(st, *how_many, eng::input_int(count));
}

}  // namespace zy::ask
