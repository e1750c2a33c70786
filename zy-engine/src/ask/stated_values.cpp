// Single values stated in a question: explicit assignments ("E = 200 GPa"), free numbers
// with or without a unit, diffraction orders written as words, and choices written out in
// words. Every value reaches its input through give(), which keeps one value per input.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <unordered_map>

#include "ask/asked_output.h"
#include "ask/content_words.h"
#include "ask/procedure_steps.h"
#include "ask/search_index.h"
#include "ask/stated_numbers.h"
#include "num/number_text.h"
#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::ask {

namespace {

// Integers beyond this are no longer all exact as floats: a stated number past it cannot
// stand for an integer input without silently changing its value.
constexpr double kLargestExactInteger = 9007199254740992.0;  // 2^53

bool is_whole(double v) { return std::isfinite(v) && v - std::trunc(v) == 0.0; }

bool fits_integer(double v) { return is_whole(v) && std::fabs(v) <= kLargestExactInteger; }

std::string number_with_unit(const Token& number, const UnitReading& unit) { return number.raw + " " + unit.unit_text; }

// What a share is a share of: "wt%", "at.%", "volume fraction". Any where nothing says.
enum class ShareKind : uint8_t { Any, Weight, Atomic, Volume, Mole };

std::optional<ShareKind> share_kind(std::string_view word) {
  if (word == "wt" || word == "weight" || word == "mass") return ShareKind::Weight;
  if (word == "at" || word == "atomic" || word == "atom") return ShareKind::Atomic;
  if (word == "vol" || word == "volume") return ShareKind::Volume;
  if (word == "mol" || word == "mole" || word == "molar") return ShareKind::Mole;
  return std::nullopt;
}

// A percent sign after a number, with the kind of share written before it: "12 %",
// "0.45 wt%", "3 at.%", "5 vol %". The percent replaces any unit read there ("mol" of
// "2 mol%").
struct WrittenPercent {
  ShareKind kind = ShareKind::Any;
  size_t tokens = 0;  // after the number
};

std::optional<WrittenPercent> percent_after(const ReadingState& st, size_t at) {
  const size_t n = st.size();
  size_t k = at + 1;
  WrittenPercent percent;
  if (k < n && st.tokens[k].kind == TokenKind::Word) {
    const std::optional<ShareKind> kind = share_kind(st.tokens[k].text);
    if (!kind) return std::nullopt;
    percent.kind = *kind;
    ++k;
    if (k < n && st.tokens[k].raw == "." && !st.tokens[k].spaced) ++k;
  }
  if (k >= n || st.tokens[k].raw != "%") return std::nullopt;
  percent.tokens = k - at;
  return percent;
}

// How a pure-number input takes a share. Measured in percent where its meaning says so
// ("wt%", "percent"), and where it is a composition or a concentration with no unit of its
// own: the question's percent is then the unit of all of them ("α 7.9, β 91.2 wt%").
// Anything else is a fraction. `kinds` are the kinds of share its meaning names.
struct InputShare {
  bool percent = false;
  std::vector<ShareKind> kinds;
};

InputShare input_share(const eng::InputSpec& input) {
  InputShare share;
  // Most meanings say none of it: the text search spares them the split into words.
  const std::string meaning = uni::to_lower(input.meaning);
  constexpr std::string_view kShareWords[] = {"%", "per", "fraction", "composition", "concentration", "content"};
  if (std::none_of(std::begin(kShareWords), std::end(kShareWords),
                   [&](std::string_view w) { return meaning.find(w) != std::string::npos; }))
    return share;
  const std::vector<Token> words = tokenize(meaning);
  bool fraction = false, composition = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const Token& t = words[i];
    size_t marker_at = i;  // where the words naming the share end
    if (t.raw == "%" || t.text == "percent" || t.text == "percentage") {
      share.percent = true;
    } else if (t.text == "cent" && i > 0 && words[i - 1].text == "per") {
      share.percent = true;
      marker_at = i - 1;
    } else if (t.text == "fraction" || t.text == "fractions") {
      fraction = true;
    } else {
      composition = composition || t.text == "composition" || t.text == "concentration" || t.text == "content";
      continue;
    }
    if (marker_at > 0 && words[marker_at - 1].raw == ".") --marker_at;  // "wt.%"
    if (marker_at == 0 || words[marker_at - 1].kind != TokenKind::Word) continue;
    const std::optional<ShareKind> kind = share_kind(words[marker_at - 1].text);
    if (kind && std::find(share.kinds.begin(), share.kinds.end(), *kind) == share.kinds.end())
      share.kinds.push_back(*kind);
  }
  share.percent = share.percent || (composition && !fraction);
  return share;
}

// The number written with a percent sign as the input takes it: as written where the input
// is measured in percent, a hundredth of it where it is a fraction; nothing where the
// percent is of another kind than the input's (wt% for an input in at%).
std::optional<double> percent_value(const InputShare& share, double number, ShareKind written) {
  if (written != ShareKind::Any && !share.kinds.empty() &&
      std::find(share.kinds.begin(), share.kinds.end(), written) == share.kinds.end())
    return std::nullopt;
  return share.percent ? number : number / 100.0;
}

// The sign a word gives a change: falls, cools, drops, decreases, lowered, undercooled
// are negative; rises, heated, warms, increases, raised positive; 0 for any other word.
int change_word_sign(std::string_view word) {
  static constexpr std::array<std::string_view, 10> kDown = {"fall", "fell",  "drop",      "decreas",   "cool",
                                                             "lower", "reduc", "undercool", "supercool", "quench"};
  static constexpr std::array<std::string_view, 8> kUp = {"rise", "rising", "rose", "risen",
                                                          "rais", "heat",   "warm", "increas"};
  for (std::string_view s : kDown)
    if (word.starts_with(s)) return -1;
  for (std::string_view s : kUp)
    if (word.starts_with(s)) return 1;
  return 0;
}

// The sign a noun gives the change it names: a drop, a fall, a decrease, a reduction are
// negative; a rise, an increase positive.
int change_noun_sign(std::string_view word) {
  static constexpr std::array<std::string_view, 8> kDown = {"drop",     "drops",     "fall",      "falls",
                                                            "decrease", "decreases", "reduction", "reductions"};
  static constexpr std::array<std::string_view, 4> kUp = {"rise", "rises", "increase", "increases"};
  if (std::find(kDown.begin(), kDown.end(), word) != kDown.end()) return -1;
  if (std::find(kUp.begin(), kUp.end(), word) != kUp.end()) return 1;
  return 0;
}

bool says_undercooling(std::string_view word) {
  return word.starts_with("undercooling") || word.starts_with("supercooling");
}

bool is_temperature(const std::optional<UnitReading>& unit) {
  static const eng::Dimensions kTemperature = eng::parse_unit("K")->dims;
  return unit && unit->unit.dims == kTemperature;
}

// +1 or -1 where the number at `at` (with `after` tokens of its unit) is stated as a
// change ("falls by", "180 K of undercooling", and for a temperature also "by 45 °C" and
// "180 K below"), with the sign its words give; 0 where it is stated as a value. Other
// quantities "by" or "below" something are values: "planes separated by 0.3 nm", "200 µm
// below the surface".
int change_sign(const ReadingState& st, size_t at, size_t after, bool temperature) {
  auto word = [&](size_t k) -> std::string_view {
    return k < st.size() && st.tokens[k].kind == TokenKind::Word ? std::string_view(st.tokens[k].text) : "";
  };
  if (at >= 1 && word(at - 1) == "by") {
    // "falls by", "is heated by", "cooled slowly by": the nearest words before "by".
    for (size_t k = at - 1, seen = 0; k-- > 0 && seen < 3 && st.tokens[k].kind == TokenKind::Word; ++seen)
      if (const int sign = change_word_sign(st.tokens[k].text)) return sign;
    return temperature ? 1 : 0;
  }
  if (at >= 2 && word(at - 1) == "of" && says_undercooling(word(at - 2))) return -1;
  const size_t next = at + after + 1;
  if (word(next) == "of" && says_undercooling(word(next + 1))) return -1;
  if (!temperature) return 0;
  if (word(next) == "below") return -1;
  if (word(next) == "above") return 1;
  // A temperature written right after the verb of its change ("cooled 150 K", "ΔT:
  // quenched 380 K", "drops 50 K"), or named a change by its noun ("a fall of 80 °C", "a
  // drop in temperature of 50 K", "a 50 K drop"). "lower" alone is an adjective.
  if (at >= 1 && word(at - 1) != "lower")
    if (const int sign = change_word_sign(word(at - 1))) return sign;
  if (at >= 2 && word(at - 1) == "of")
    for (size_t k = at - 1, seen = 0; k-- > 0 && seen < 3 && st.tokens[k].kind == TokenKind::Word; ++seen)
      if (const int sign = change_noun_sign(st.tokens[k].text)) return sign;
  for (size_t k = next; k < next + 2 && k < st.size() && st.tokens[k].kind == TokenKind::Word; ++k)
    if (const int sign = change_noun_sign(st.tokens[k].text)) return sign;
  return 0;
}

// An input that holds a change: a difference kind (a temperature change), or a meaning
// that says change, difference or undercooling.
bool is_difference_input(const ReadingState& st, const eng::InputSpec& input) {
  const auto kind = st.data.kinds.find(input.kind);
  if (kind != st.data.kinds.end() && kind->second.difference) return true;
  const std::string meaning = uni::to_lower(input.meaning);
  constexpr std::string_view kChangeWords[] = {"change", "difference", "undercooling", "supercooling"};
  if (std::none_of(std::begin(kChangeWords), std::end(kChangeWords),
                   [&](std::string_view w) { return meaning.find(w) != std::string::npos; }))
    return false;
  for (const std::string& w : content_words(meaning))
    if (w == "change" || w == "difference" || says_undercooling(w)) return true;
  return false;
}

bool is_undercooling_input(const eng::InputSpec& input) {
  for (const std::string& w : content_words(input.meaning))
    if (says_undercooling(w)) return true;
  return false;
}

// An optional input at which a result is wanted ("y_target", "the grain diameter at which
// the yield strength is wanted"): never a measured value.
bool is_target_input(const eng::InputSpec& input) {
  return !input.required && (uni::to_lower(input.symbol).find("target") != std::string::npos ||
                             uni::to_lower(input.meaning).find("target") != std::string::npos);
}

// A pure-number input whose symbol ends in the unit it is measured in ("d_target_um", a
// grain diameter in micrometres): a value of that unit's kind, in that unit, is its value.
std::optional<eng::Unit> unit_in_symbol(const eng::InputSpec& input) {
  if (input.kind != "number" || !is_number_type(input.type)) return std::nullopt;
  const size_t cut = input.symbol.rfind('_');
  if (cut == std::string::npos || cut + 1 >= input.symbol.size()) return std::nullopt;
  const eng::MessageOr<eng::Unit> unit = eng::parse_unit(input.symbol.substr(cut + 1));
  if (!unit.ok() || is_dimensionless(unit->dims) || unit->offset != 0.0) return std::nullopt;
  return *unit;
}

// Whether the output is a result at the value of the (optional) input: its meaning names
// the input ("rupture time at T2", "Fermi level ... (when T is given)"), or both are the
// capability's target ("t_target", the time to the target fraction y_target).
bool result_at(const eng::OutputSpec& output, const eng::InputSpec& input) {
  auto has_target_piece = [](std::string_view symbol) {
    for (size_t start = 0; start <= symbol.size();) {
      size_t cut = symbol.find('_', start);
      if (cut == std::string_view::npos) cut = symbol.size();
      if (symbol.substr(start, cut - start) == "target") return true;
      start = cut + 1;
    }
    return false;
  };
  if (has_target_piece(input.symbol) && has_target_piece(output.symbol)) return true;
  const std::string& m = output.meaning;
  auto symbol_char = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  };
  for (size_t k = 0; k < m.size();) {
    if (!symbol_char(m[k])) {
      ++k;
      continue;
    }
    size_t end = k;
    while (end < m.size() && symbol_char(m[end])) ++end;
    if (std::string_view(m).substr(k, end - k) == input.symbol) return true;
    k = end;
  }
  return false;
}

bool ends_sentence(const Token& t) {
  return t.kind == TokenKind::Mark && (t.raw == "." || t.raw == "?" || t.raw == "!" || t.raw == ";");
}

// Whether the token at `at` stands after the asking word of its sentence: "what is the
// diffusion coefficient at 550 °C?", "estimate the rupture time at 650 °C".
bool after_asking_word(const ReadingState& st, size_t at) {
  for (size_t k = at; k-- > 0;) {
    if (ends_sentence(st.tokens[k])) return false;
    if (asks_at(st.tokens, k)) return true;
  }
  return false;
}

// The normalised words of the question's sentences from their asking word on.
WordSet asked_words(const ReadingState& st) {
  WordSet words;
  bool asking = false;
  for (size_t k = 0; k < st.size(); ++k) {
    const Token& t = st.tokens[k];
    if (ends_sentence(t)) asking = false;
    asking = asking || asks_at(st.tokens, k);
    if (!asking || t.kind != TokenKind::Word) continue;
    const std::string word = without_apostrophes(t.text);
    words.insert(normalize_word(word));
    for (const std::string& piece : normalized_pieces(word)) words.insert(piece);
  }
  return words;
}

// Whether the asking sentences name the output by one of its textbook phrases, every
// content word of it: "the position of the Fermi level".
bool output_asked(const eng::OutputSpec& output, const WordSet& asked) {
  for (const std::string& phrase : output.words) {
    const std::vector<std::string> words = content_words(phrase);
    if (words.empty()) continue;
    bool all = true;
    for (const std::string& w : words) all = all && asked.contains(w);
    if (all) return true;
  }
  return false;
}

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

// The written number's text with the sign of a change (`sign` -1 or +1) given to it; a
// magnitude for `unsigned_`.
std::string signed_text(const std::string& raw, int sign, bool unsigned_) {
  const bool negative = !raw.empty() && raw[0] == '-';
  const std::string magnitude = !raw.empty() && (raw[0] == '-' || raw[0] == '+') ? raw.substr(1) : raw;
  if (unsigned_) return magnitude;
  return negative != (sign < 0) ? "-" + magnitude : magnitude;
}

// A number glued to a word that is not its unit ("2θ", "2nd", "5x10^-3") is part of
// something else: never a value of its own.
bool glued_to_word(const ReadingState& st, size_t at) {
  if (at + 1 >= st.size() || st.units[at]) return false;
  const Token& next = st.tokens[at + 1];
  return !next.spaced && next.kind == TokenKind::Word && !percent_after(st, at);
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

// A value as a quantity in SI units with its dimensions, where it is a number or a number
// with a unit the unit reader knows; nothing for a choice, a text or a list.
struct SiValue {
  double value = 0.0;
  eng::Dimensions dims;
};

std::optional<SiValue> si_value(const eng::InputValue& v, bool difference) {
  if (const auto* j = std::get_if<eng::given::Json>(&v))
    return j->value.is_number() ? std::optional<SiValue>(SiValue{j->value.as_double(), {}}) : std::nullopt;
  const std::optional<eng::Quantity> q = eng::read_quantity(v, "");
  if (!q) return std::nullopt;
  if (q->unit.empty()) return SiValue{q->number, {}};
  const eng::MessageOr<eng::Unit> unit = eng::parse_unit(q->unit);
  if (!unit.ok()) return std::nullopt;
  return SiValue{eng::to_si(q->number, *unit, difference), unit->dims};
}

// Whether two values given to one input state the same value: a quantity by its SI value
// within a relative 1e-9 ("200 GPa" and "200000 MPa"), a list item by item, a choice
// whatever its case.
bool same_value(const ReadingState& st, const eng::InputSpec& input, const eng::InputValue& a,
                const eng::InputValue& b) {
  const auto kind = st.data.kinds.find(input.kind);
  const bool difference = kind != st.data.kinds.end() && kind->second.difference;
  const std::optional<SiValue> x = si_value(a, difference), y = si_value(b, difference);
  if (x && y) return x->dims == y->dims && numbers_agree(x->value, y->value, 1e-9);
  if (x || y) return false;
  const auto* ja = std::get_if<eng::given::Json>(&a);
  const auto* jb = std::get_if<eng::given::Json>(&b);
  if (ja && jb) return values_agree(ja->value, jb->value);
  const auto* sa = std::get_if<eng::given::Str>(&a);
  const auto* sb = std::get_if<eng::given::Str>(&b);
  return sa && sb && uni::to_lower(sa->text) == uni::to_lower(sb->text);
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
    {"lambda", "lam"}, {"epsilon", "eps"}, {"delta", "d"}};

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
  const std::vector<std::string> w = symbol_spelling(word), s = symbol_spelling(symbol);
  if (w.empty() || s.empty()) return false;
  std::string joined_w, joined_s;
  for (const std::string& p : w) joined_w += p;
  for (const std::string& p : s) joined_s += p;
  if (joined_w == joined_s) return true;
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

// Whether the word names some capability's input symbol, as written or as people write it.
bool names_model_symbol(const ReadingState& st, std::string_view word) {
  if (st.index.symbols.contains(std::string(word))) return true;
  for (const std::string& symbol : st.index.symbols)
    if (written_symbol_names(word, symbol)) return true;
  return false;
}

// A symbol written in its own case names its input before one that matches only when
// lower-cased: "A = 63.55 g/mol" is the molar mass A beside a lattice parameter a.
const eng::InputSpec* input_by_word(const eng::ProcedureSpec& spec, const Token& word) {
  for (const eng::InputSpec& input : spec.inputs)
    if (input.symbol == word.raw) return &input;
  for (const eng::InputSpec& input : spec.inputs)
    if (uni::to_lower(input.symbol) == word.text) return &input;
  // A Greek letter names the input spelt with its name: theta for θ, and the wavelength
  // `lam` for λ and "lambda" (a symbol cannot be the word lambda).
  std::string name = normalize_word(word.text);
  if (name == "lambda") name = "lam";
  if (name != word.text)
    for (const eng::InputSpec& input : spec.inputs)
      if (uni::to_lower(input.symbol) == name) return &input;
  // A list named without its unit: "d" is d_um, "yield" yield_MPa.
  for (const eng::InputSpec& input : spec.inputs)
    if (is_list_type(input.type) && !input.unit.empty() &&
        uni::to_lower(input.symbol) == word.text + "_" + uni::to_lower(input.unit))
      return &input;
  // A symbol as people write it: "σ0", "θ_D", "ΔT", "ν", "P_f". Only where it names
  // exactly one input.
  const eng::InputSpec* found = nullptr;
  for (const eng::InputSpec& input : spec.inputs) {
    if (!written_symbol_names(word.text, input.symbol)) continue;
    if (found) return nullptr;
    found = &input;
  }
  return found;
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
  if (next.raw.size() == 1 && std::string_view(",.;!?").find(next.raw[0]) != std::string_view::npos) return true;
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

// "a=0.412 b=0.533 c=0.671 nm", "a = 5.01, c = 5.47 Å": a unit written after the last of
// several assignments serves them all, where none before it has one. The unit of the last,
// for the number at `v` written without one; nothing where the run is not written so.
std::optional<UnitReading> unit_of_last_assignment(const ReadingState& st, size_t v) {
  const size_t n = st.size();
  for (size_t k = v + 1; k < n;) {
    if (st.tokens[k].raw == "," || st.tokens[k].raw == ";" || st.tokens[k].text == "and") ++k;
    if (k + 2 >= n || st.tokens[k].kind != TokenKind::Word || st.in_unit[k] ||
        (st.tokens[k + 1].raw != "=" && st.tokens[k + 1].raw != ":") || !is_stated_number(st, k + 2))
      return std::nullopt;
    if (const std::optional<UnitReading>& unit = st.units[k + 2]) return unit;
    if (percent_after(st, k + 2)) return std::nullopt;
    k += 3;
  }
  return std::nullopt;
}

}  // namespace

namespace {
void place_all_angles(ReadingState& st);
void place_system_angles(ReadingState& st);
void place_ions(ReadingState& st);
}  // namespace

void give(ReadingState& st, const eng::InputSpec& input, eng::InputValue value) {
  std::vector<eng::InputValue>& values = st.given[input.symbol];
  for (const eng::InputValue& v : values)
    if (same_value(st, input, v, value)) return;
  if (values.empty()) st.filled.insert_or_assign(input.symbol, value);
  values.push_back(std::move(value));
}

void place_assignments(ReadingState& st) {
  const size_t n = st.size();
  if (n <= 2) return;
  for (size_t i = 0; i + 2 < n; ++i) {
    const Token& word = st.tokens[i];
    if (word.kind != TokenKind::Word || st.in_unit[i]) continue;  // the h of "in 1/h: ..." is a unit
    // "me* = 0.26": a trailing star is part of the symbol as written.
    size_t eq = i + 1;
    if (st.tokens[eq].raw == "*" && !st.tokens[eq].spaced && eq + 2 < n &&
        (st.tokens[eq + 1].raw == "=" || st.tokens[eq + 1].raw == ":"))
      ++eq;
    const bool equals = st.tokens[eq].raw == "=";
    if (!equals && st.tokens[eq].raw != ":") continue;
    // "a = b = 0.3 nm": every symbol of a chain is given its last value. Only "=" chains:
    // in "find d: lambda = 0.154 nm" d is asked, not given.
    size_t v = eq + 1;
    while (equals && v + 2 < n && st.tokens[v].kind == TokenKind::Word && st.tokens[v + 1].raw == "=") v += 2;
    if (st.in_range[v]) continue;
    const Token& value = st.tokens[v];
    auto use_name = [&] {
      for (size_t k = i; k < v; ++k) st.used[k] = 1;
    };
    // A symbol with a coefficient glued before it ("2θ = 38.2") names another quantity
    // than the symbol: its value is no value of the symbol's input.
    const bool coefficient = i > 0 && !word.spaced && st.tokens[i - 1].kind == TokenKind::Number;
    const eng::InputSpec* input = coefficient ? nullptr : input_by_word(st.spec, word);
    // The value after "X =" is X's, list or number: where X names no input here it stays
    // unplaced, never given to another input by the words around it ("lambda = 0.154 nm"
    // is no interplanar spacing d).
    const std::optional<StatedList> list = stated_list_at(st, v, true);
    const bool value_token = value.kind == TokenKind::Number || value.kind == TokenKind::Group || list;
    // A name that is no input here is refused only where it is another capability's
    // symbol; "mass = 5 kg" leaves 5 kg to be placed by its unit and words.
    if (!input) {
      // "a = b = 0.3 nm" where only a is an input here: the value is a's.
      bool chained_to_input = false;
      for (size_t k = chain_start(st, i); k < v; k += 2)
        chained_to_input = chained_to_input || (k != i && input_by_word(st.spec, st.tokens[k]));
      if (chained_to_input) continue;
      if (value_token && (coefficient || names_model_symbol(st, word.text))) {
        if (list)
          use_list(st, *list);
        else
          st.used[v] = 1;
        ++st.reading.unplaced;
      }
      continue;
    }
    if (is_list_type(input->type)) {
      // "d = 0.1 mm" where d names a list is one of its values, no value of another input.
      if (!list) {
        if (value.kind == TokenKind::Number && !st.used[v]) {
          st.used[v] = 1;
          ++st.reading.unplaced;
        }
        continue;
      }
      use_list(st, *list);
      std::optional<json::Value> fitting = list_value_for(*list, *input);
      if (!fitting) {
        ++st.reading.unplaced;
        continue;
      }
      give(st, *input, eng::input_json(std::move(*fitting)));
      use_name();
      continue;
    }
    // "strain = 0.1, 0.2 and 0.3": several values where the input takes one.
    if (list && is_number_type(input->type) && is_comma_run(st, *list)) {
      use_list(st, *list);
      use_name();
      ++st.reading.unplaced;
      st.doubt(one_value_doubt(st, *list, input->symbol));
      continue;
    }
    std::optional<eng::InputValue> stored;
    bool keep_value = false;  // a number is X's even where it cannot be stored
    switch (value.kind) {
      case TokenKind::Number: {
        // "x = 1/2" for an intercept written as text: the number as written.
        if (input->type == "text") {
          keep_value = true;
          if (const std::optional<std::string> text = number_as_text(st, v)) stored = eng::input_str(*text);
          break;
        }
        if (!is_number_type(input->type)) break;
        keep_value = true;
        const std::optional<UnitReading>& unit = st.units[v];
        const std::optional<WrittenPercent> percent = percent_after(st, v);
        auto use_unit = [&] {
          for (size_t k = v + 1; k <= v + unit->tokens_used && k < n; ++k) st.used[k] = 1;
        };
        if (const auto dims = st.input_dimensions(*input)) {
          if (!percent && unit && unit->unit.dims == *dims) {
            use_unit();
            stored = eng::input_str(number_with_unit(value, *unit));
          } else if (const std::optional<UnitReading> shared = unit || percent ? std::nullopt
                                                                               : unit_of_last_assignment(st, v);
                     shared && shared->unit.dims == *dims) {
            stored = eng::input_str(number_with_unit(value, *shared));
          } else {
            st.doubt(input->symbol + " needs a unit of its kind");
          }
        } else if (percent) {
          for (size_t k = v + 1; k <= v + percent->tokens; ++k) st.used[k] = 1;
          if (const std::optional<double> x = percent_value(input_share(*input), value.value, percent->kind))
            stored = eng::input_float(*x);
          else
            st.doubt(input->symbol + " is a share of another kind than the percent written after it");
        } else if (!unit || is_dimensionless(unit->unit.dims)) {
          stored = eng::input_float(value.value);
        } else if (st.measured_in_degrees(*input) && is_degree_unit(*unit)) {
          use_unit();
          stored = eng::input_float(value.value);
        } else {
          st.doubt(input->symbol + " is a pure number, but a unit is written after it");
        }
        break;
      }
      case TokenKind::Word:
        if (input->type != "choice" && input->type != "text") break;
        if (ends_word_value(st, v))
          stored = eng::input_str(value.raw);
        else
          st.doubt(input->symbol + " is written as an expression this reader does not read");
        break;
      case TokenKind::Group:  // a list, for a list input only
      case TokenKind::Mark:
        break;
    }
    if (keep_value) st.used[v] = 1;
    if (!stored) continue;
    give(st, *input, std::move(*stored));
    use_name();
    st.used[v] = 1;
  }
}

namespace {

// Two values of one quantity joined by "to", "-" or "between ... and ...": a range. The
// second's unit is the first's where the first has none ("20 to 120 °C").
struct StatedRange {
  size_t first = 0, second = 0;
  size_t end = 0;  // after the second value and its unit
  bool from = false;  // "from 20 °C to 120 °C": a change from the first to the second
  std::optional<UnitReading> unit;  // the second's, else the first's
};

std::optional<StatedRange> range_at(const ReadingState& st, size_t at) {
  const size_t n = st.size();
  auto word = [&](size_t k, std::string_view w) {
    return k < n && st.tokens[k].kind == TokenKind::Word && st.tokens[k].text == w;
  };
  if (!is_stated_number(st, at) || st.used[at]) return std::nullopt;
  const std::optional<UnitReading>& u1 = st.units[at];
  const size_t k = at + 1 + (u1 ? u1->tokens_used : 0);
  const bool between = at > 0 && word(at - 1, "between");
  // A dash apart from both values ("300 - 400 K"); glued, the number forms leave it unread,
  // and inside brackets it is a sign of an index ("(1 - 1 0)").
  const bool inside_brackets = at > 0 && st.tokens[at - 1].kind == TokenKind::Mark &&
                               std::string_view("({<[").find(st.tokens[at - 1].raw) != std::string_view::npos;
  const bool dash = k + 1 < n && st.tokens[k].kind == TokenKind::Mark && st.tokens[k].raw == "-" &&
                    st.tokens[k].spaced && st.tokens[k + 1].spaced && !inside_brackets;
  const bool joined = between ? word(k, "and") : word(k, "to") || dash;
  if (!joined || k + 1 >= n || !is_stated_number(st, k + 1) || st.used[k + 1]) return std::nullopt;
  const std::optional<UnitReading>& u2 = st.units[k + 1];
  // Values of two quantities ("heat 2 kg to 500 K") are no range.
  if (u1 && u2 && !(u1->unit.dims == u2->unit.dims)) return std::nullopt;
  StatedRange range{at, k + 1, k + 2 + (u2 ? u2->tokens_used : 0), !between && at > 0 && word(at - 1, "from"), u2 ? u2 : u1};
  return range;
}

size_t fraction_digits(std::string_view raw) {
  const size_t dot = raw.find('.');
  return dot == std::string_view::npos ? 0 : raw.size() - dot - 1;
}

// The change from the first value of a range to the second, in the unit of the second,
// with the digits the question wrote: "from 20 °C to 120 °C" is 100 K, "from 0.5 to 0.25 mm"
// -0.25 mm. A temperature change is in kelvin, whatever scale the ends are on.
std::optional<std::string> range_change(const ReadingState& st, const StatedRange& range) {
  const Token& a = st.tokens[range.first];
  const Token& b = st.tokens[range.second];
  const std::optional<UnitReading>& ua = st.units[range.first];
  if (!range.unit) return std::nullopt;
  double first = a.value;
  bool exact = a.raw.find_first_of("eE") == std::string::npos && b.raw.find_first_of("eE") == std::string::npos;
  if (ua && !(ua->unit.factor == range.unit->unit.factor && ua->unit.offset == range.unit->unit.offset)) {
    first = converted_number(first, ua->unit, range.unit->unit);
    exact = false;
  }
  double change = b.value - first;
  std::string unit = range.unit->unit_text;
  if (is_temperature(range.unit) && range.unit->unit.offset != 0.0) {
    change *= range.unit->unit.factor;
    exact = exact && range.unit->unit.factor == 1.0;
    unit = "K";
  }
  if (!std::isfinite(change)) return std::nullopt;
  std::string text;
  if (exact) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", static_cast<int>(std::max(fraction_digits(a.raw), fraction_digits(b.raw))), change);
    text = buf;
    if (text.find('.') != std::string::npos) {
      while (text.ends_with("0")) text.pop_back();
      if (text.ends_with(".")) text.pop_back();
    }
    if (text == "-0") text = "0";
  } else {
    text = num::float_repr(change);
  }
  return text + " " + unit;
}

}  // namespace

void place_ranges(ReadingState& st) {
  for (size_t at = 0; at < st.size(); ++at) {
    const std::optional<StatedRange> range = range_at(st, at);
    if (!range) continue;
    for (size_t k = range->first; k < range->end; ++k) st.used[k] = st.in_range[k] = 1;
    std::string written;  // as the question writes it
    for (size_t k = range->first; k < range->end; ++k)
      written += (k > range->first && st.tokens[k].spaced ? " " : "") + st.tokens[k].raw;
    at = range->end - 1;
    // "heated from 20 °C to 120 °C" states a change, which an input that holds one takes;
    // no input of one value takes either end.
    const eng::InputSpec* change = nullptr;
    size_t changes = 0;
    if (range->from && range->unit)
      for (const eng::InputSpec& input : st.spec.inputs) {
        const std::optional<eng::Dimensions> dims = st.input_dimensions(input);
        // An undercooling is measured from a melting point, not from the range's start.
        if (!is_number_type(input.type) || st.filled.contains(input.symbol) || !dims ||
            !(*dims == range->unit->unit.dims) || !is_difference_input(st, input) || is_undercooling_input(input))
          continue;
        change = &input;
        ++changes;
      }
    const std::optional<std::string> value = changes == 1 ? range_change(st, *range) : std::nullopt;
    if (value) {
      give(st, *change, eng::input_str(*value));
      continue;
    }
    ++st.reading.unplaced;
    st.doubt("'" + written + "' is a range, not one value");
  }
}

namespace {

// "number of backbone bonds": the plural noun an input counts, normalised; empty for an
// input that is no count of things.
std::string counted_things(const eng::InputSpec& input) {
  if (input.type != "integer") return {};
  const std::vector<std::string> words = phrase_words(input.meaning);
  if (words.size() < 3 || words[0] != "number" || words[1] != "of") return {};
  return normalize_word(words.back());
}

// "a chain of 2000 bonds", "3 phases": the noun written right after a bare number is what
// it counts.
std::string counted_noun(const ReadingState& st, size_t at) {
  if (at + 1 >= st.size() || st.units[at]) return {};
  const Token& next = st.tokens[at + 1];
  if (next.kind != TokenKind::Word || !next.spaced || is_stop_word(next.text)) return {};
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

// The noun phrase that names a value right before it, as written: "a stress of 52 MPa" is
// named "stress", "the critical resolved shear stress is 1 MPa" by its four words.
std::string naming_phrase(const ReadingState& st, size_t at) {
  size_t k = at;
  while (k > 0) {
    const Token& t = st.tokens[k - 1];
    const bool link = t.raw == "=" || t.raw == ":" || t.text == "of" || t.text == "is" || t.text == "was" ||
                      t.text == "be" || t.text == "equals";
    if (!link) break;
    --k;
  }
  if (k == at) return {};
  std::vector<std::string> words;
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

// Whether one of the input's textbook names is the phrase, word for word.
bool named_by_phrase(const eng::InputSpec& input, const std::string& phrase) {
  if (phrase.empty()) return false;
  const std::vector<std::string> written = phrase_words(phrase);
  for (const std::string& name : input.words)
    if (phrase_words(name) == written) return true;
  return false;
}

// The element names that form anions in ionic compounds, with the compound word that says
// the compound is of that anion ("magnesium oxide").
struct AnionFormer {
  std::string_view element, symbol, compound;
};
constexpr AnionFormer kAnionFormers[] = {
    {"oxygen", "O", "oxide"},       {"fluorine", "F", "fluoride"}, {"chlorine", "Cl", "chloride"},
    {"bromine", "Br", "bromide"},   {"iodine", "I", "iodide"},     {"sulfur", "S", "sulfide"},
    {"sulphur", "S", "sulphide"},   {"selenium", "Se", "selenide"}, {"tellurium", "Te", "telluride"},
    {"nitrogen", "N", "nitride"},
};

const AnionFormer* anion_former(const Token& t) {
  for (const AnionFormer& a : kAnionFormers)
    if (t.text == a.element || t.raw == a.symbol) return &a;
  return nullptr;
}

// "of magnesium and oxygen are 24.31 g/mol and 16.00 g/mol": the two names listed right
// before the first of two values, in order; nothing where they are not written so.
std::optional<std::pair<size_t, size_t>> names_before(const ReadingState& st, size_t at) {
  size_t k = at;
  while (k > 0) {
    const Token& t = st.tokens[k - 1];
    if (!(t.raw == ":" || t.raw == "=" || t.text == "are" || t.text == "were" || t.text == "respectively")) break;
    --k;
  }
  if (k == at || k < 3) return std::nullopt;
  const Token &second = st.tokens[k - 1], &joint = st.tokens[k - 2], &first = st.tokens[k - 3];
  if (second.kind != TokenKind::Word || first.kind != TokenKind::Word || joint.text != "and") return std::nullopt;
  return std::make_pair(k - 3, k - 1);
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

// The kinds of quantity the phrase that names a value ("planes with an interplanar spacing
// of 0.127 nm": "interplanar spacing") names as some capability's textbook phrase, whole or
// by its last words ("a cation atomic weight": "atomic weight"); with all its words.
struct NamedQuantity {
  std::vector<std::string> kinds;
  std::vector<std::string> words;
};

NamedQuantity quantity_named(const ReadingState& st, size_t at) {
  NamedQuantity named;
  const std::string phrase = naming_phrase(st, at);
  if (phrase.empty()) return named;
  const std::vector<std::string> words = phrase_words(phrase);
  const auto& phrases = quantity_phrases(st.data);
  for (size_t from = 0; from < words.size(); ++from) {
    std::string key;
    for (size_t k = from; k < words.size(); ++k) key += (key.empty() ? "" : " ") + words[k];
    const auto it = phrases.find(key);
    if (it == phrases.end()) continue;
    named.kinds = it->second;
    for (const std::string& w : words) named.words.push_back(normalize_word(w));
    return named;
  }
  return named;
}

// "the cation and anion radii are 0.095 nm and 0.184 nm, respectively", "the electron and
// hole effective masses are 0.26 and 0.39": two names joined by "and", then at most three
// words of what they are, a link, and the first value. The names' positions for each
// count of words between, nearest first.
std::vector<std::pair<size_t, size_t>> names_listed_before(const ReadingState& st, size_t at) {
  std::vector<std::pair<size_t, size_t>> found;
  size_t k = at;
  while (k > 0) {
    const Token& t = st.tokens[k - 1];
    if (!(t.raw == ":" || t.raw == "=" || t.text == "are" || t.text == "were" || t.text == "respectively" ||
          t.text == "of" || t.text == "be"))
      break;
    --k;
  }
  if (k == at) return found;
  for (size_t words = 0; words <= 3 && k >= words + 3; ++words) {
    const size_t second = k - 1 - words;
    bool plain = true;
    for (size_t w = second; w < k && plain; ++w) plain = st.tokens[w].kind == TokenKind::Word && st.tokens[w].text != "and";
    if (!plain) break;
    if (st.tokens[second - 1].text != "and" || st.tokens[second - 2].kind != TokenKind::Word) continue;
    found.emplace_back(second - 2, second);
  }
  return found;
}

// Whether a value is a condition a question states its subject at ("at 1250 °C", "cooled
// to 726 °C", "measured at 25 °C") rather than data: a temperature or a pressure after
// "at", "@" or "to".
bool stated_condition(const ReadingState& st, size_t at, const UnitReading& unit) {
  static const eng::Dimensions kTemperature = eng::parse_unit("K")->dims;
  static const eng::Dimensions kPressure = eng::parse_unit("Pa")->dims;
  if (!(unit.unit.dims == kTemperature) && !(unit.unit.dims == kPressure)) return false;
  if (at == 0) return false;
  const Token& before = st.tokens[at - 1];
  return before.text == "at" || before.text == "to" || before.raw == "@";
}

// Whether some input of the capability takes a value of these dimensions: a number input
// of its kind, or a list whose unit is of it.
bool takes_dimensions(const ReadingState& st, const eng::Dimensions& dims) {
  for (const eng::InputSpec& input : st.spec.inputs) {
    if (const auto own = st.input_dimensions(input); own && *own == dims) return true;
    if (is_list_type(input.type) && !input.unit.empty()) {
      const eng::MessageOr<eng::Unit> unit = eng::parse_unit(input.unit);
      if (unit.ok() && unit->dims == dims) return true;
    }
    if (const std::optional<eng::Unit> own = unit_in_symbol(input); own && own->dims == dims) return true;
  }
  return false;
}

}  // namespace

void place_free_numbers(ReadingState& st) {
  place_order_words(st);
  place_all_angles(st);
  place_ions(st);
  const size_t n = st.size();
  struct Row {
    size_t at;
    std::optional<UnitReading> unit;  // none where a percent is written after the number
    std::optional<WrittenPercent> percent;
    int change = 0;  // the sign of a number stated as a change, 0 for a value
    std::vector<ContextWord> context;
    std::vector<ContextWord> naming;  // the words before it alone
    bool ratio = false;                // named a ratio of two parts
    NamedQuantity named;               // the quantity the words right before it name
  };
  std::vector<Row> rows;
  for (size_t t = 0; t < n; ++t) {
    if (!is_stated_number(st, t) || st.used[t]) continue;
    if (glued_to_word(st, t)) {
      ++st.reading.unplaced;
      continue;
    }
    Row row{t, st.units[t], percent_after(st, t), 0, {}, {}};
    if (row.percent) row.unit.reset();
    const size_t after = row.percent ? row.percent->tokens : (row.unit ? row.unit->tokens_used : 0);
    row.change = change_sign(st, t, after, is_temperature(row.unit));
    // The kind of a percent ("wt" of "0.45 wt%") is a word about the value.
    const bool kind_word = row.percent && row.percent->kind != ShareKind::Any;
    row.context = value_context(st, t, kind_word ? 0 : after);
    row.naming = value_context(st, t, n);
    row.ratio = named_as_ratio(st, row.naming, t + 1 + after);
    row.named = quantity_named(st, t);
    rows.push_back(std::move(row));
  }
  if (rows.empty()) return;
  // Every input that takes a number, also those an assignment filled: a number whose words
  // name such an input is that input's value again, the same or a different one.
  struct Column {
    const eng::InputSpec* input;
    WordSet words;
    std::optional<eng::Dimensions> dims;
    bool in_degrees = false;
    bool filled = false;
    bool difference = false;
    bool undercooling = false;
    bool target = false;
    bool ratio = false;  // the input is itself a ratio: "Poisson's ratio", "V_ratio"
    // The unit its symbol ends in ("d_target_um"): a pure number is in it, a value of its
    // kind is converted to it.
    std::optional<eng::Unit> own_unit;
    InputShare share;
    std::string counts;  // the things it is the number of
  };
  std::vector<Column> columns;
  // Of the list inputs: the words of measured values, and whether the list is still empty.
  std::vector<std::pair<WordSet, bool>> list_words;
  for (const eng::InputSpec& input : st.spec.inputs) {
    if (is_list_type(input.type)) list_words.emplace_back(input_words(input), !st.filled.contains(input.symbol));
    if (!is_number_type(input.type)) continue;
    Column c{&input, input_words(input), st.input_dimensions(input)};
    c.in_degrees = st.measured_in_degrees(input);
    c.filled = st.filled.contains(input.symbol);
    c.difference = is_difference_input(st, input);
    c.undercooling = c.difference && is_undercooling_input(input);
    c.target = is_target_input(input);
    c.ratio = c.words.contains("ratio");
    c.own_unit = unit_in_symbol(input);
    c.counts = counted_things(input);
    if (!c.dims) c.share = input_share(input);
    columns.push_back(std::move(c));
  }

  auto has_dims = [](const Row& row) { return row.unit && !is_dimensionless(row.unit->unit.dims); };
  auto fits = [&](const Row& row, const Column& col) {
    const Token& tok = st.tokens[row.at];
    if (col.own_unit && has_dims(row)) return row.change == 0 && !row.ratio && row.unit->unit.dims == col.own_unit->dims;
    if (row.change != 0 && !col.difference) return false;  // a change is no value of an absolute input
    // "a fibre-to-matrix volume ratio of 2/3" is relative to the matrix: no volume fraction.
    if (row.ratio && !col.ratio) return false;
    if (row.percent)
      return !col.dims && col.input->type != "integer" &&
             percent_value(col.share, tok.value, row.percent->kind).has_value();
    if (col.dims) {
      if (!row.unit || !(row.unit->unit.dims == *col.dims)) return false;
      // "planes with an interplanar spacing of 0.127 nm": a value named as another quantity
      // of the input's kind is that quantity's, whatever else its unit fits.
      if (std::find(row.named.kinds.begin(), row.named.kinds.end(), col.input->kind) != row.named.kinds.end() &&
          std::none_of(row.named.words.begin(), row.named.words.end(),
                       [&](const std::string& w) { return !is_stop_word(w) && col.words.contains(w); }))
        return false;
    } else if (row.unit && !is_dimensionless(row.unit->unit.dims) && !(col.in_degrees && is_degree_unit(*row.unit))) {
      return false;
    }
    if (col.input->type == "integer") return fits_integer(tok.value);
    return true;
  };

  // A target is filled only by words that ask for it: words that describe the measured
  // values better make the number one of them. While the measured list is still unread,
  // words that describe it as well do too ("a true strain of 0.05 needs 330 MPa, 0.10
  // needs 400 MPa" states data, not the strain a result is wanted at).
  auto asks_for_target = [&](const Row& row, float score) {
    for (const auto& [measured, empty] : list_words) {
      const float said = context_score(row.context, measured, st.index.idf);
      if (said > score || (empty && said > 0.0f && said >= score)) return false;
    }
    return true;
  };
  ScoreTable table(rows.size(), std::vector<float>(columns.size(), 0.0f));
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < columns.size(); ++c) {
      if (!fits(rows[r], columns[c])) continue;
      // An input given already takes the value again only where the words before the
      // value name it ("a Young's modulus of 210 GPa"); a word after it may be its unit's.
      const Row& row = rows[r];
      float score = context_score(columns[c].filled ? row.naming : row.context, columns[c].words, st.index.idf);
      // "heated by", "falls by": the words of a change name the input that is one.
      if (row.change != 0) score += 1.0f;
      if (!columns[c].target || asks_for_target(row, score)) table[r][c] = score;
    }
  }
  // "a chain of 2000 bonds": a number that counts the very things an input is the number
  // of is that input's, whatever other words around it say, and no other input's.
  for (size_t r = 0; r < rows.size(); ++r) {
    if (rows[r].percent) continue;
    const std::string noun = counted_noun(st, rows[r].at);
    if (noun.empty()) continue;
    size_t counting = 0, only = 0;
    for (size_t c = 0; c < columns.size(); ++c)
      if (!columns[c].counts.empty() && columns[c].counts == noun) {
        ++counting;
        only = c;
      }
    if (counting != 1) continue;
    // A count is no value of anything else, even where it is no whole count ("2000.5 bonds").
    const float own = fits(rows[r], columns[only]) ? std::max(table[r][only], 1.0f) : 0.0f;
    std::fill(table[r].begin(), table[r].end(), 0.0f);
    table[r][only] = own;
  }
  std::vector<WordSet> outputs;
  for (const eng::OutputSpec& o : st.spec.outputs) outputs.push_back(output_words(o));

  // A value that a question asks at ("what is the diffusion coefficient at 550 °C?", "the
  // time to reach a recrystallized fraction of 0.95", "the rupture time at 650 °C") is the
  // optional input that result is given at: the value stands after the asking word, the
  // words before it name that result, and it fits that one optional input. It is no
  // measured value, whatever words of the measured values it shares. One value per input.
  std::vector<std::pair<size_t, size_t>> conditions;
  {
    std::vector<std::vector<size_t>> claims(columns.size());
    for (size_t r = 0; r < rows.size(); ++r) {
      if (!after_asking_word(st, rows[r].at)) continue;
      size_t count = 0, only = 0;
      for (size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].filled || columns[c].input->required || !fits(rows[r], columns[c])) continue;
        // Words that name another input the value fits as well ("an absolute temperature of
        // 1073 K" beside a second temperature) make it that input's.
        float rival = 0.0f;
        for (size_t other = 0; other < columns.size(); ++other)
          if (other != c && fits(rows[r], columns[other]))
            rival = std::max(rival, context_score(rows[r].naming, columns[other].words, st.index.idf));
        bool named = false;
        for (size_t k = 0; k < outputs.size() && !named; ++k)
          named = result_at(st.spec.outputs[k], *columns[c].input) &&
                  context_score(rows[r].naming, outputs[k], st.index.idf) > rival;
        if (!named) continue;
        ++count;
        only = c;
      }
      if (count == 1) claims[only].push_back(r);
    }
    for (size_t c = 0; c < columns.size(); ++c) {
      if (claims[c].size() != 1) continue;
      const size_t r = claims[c][0];
      conditions.emplace_back(r, c);
      std::fill(table[r].begin(), table[r].end(), 0.0f);
      for (std::vector<float>& row : table) row[c] = 0.0f;
    }
  }
  // "the cation and anion radii are 0.095 nm and 0.184 nm, respectively": two values
  // stated side by side after two names go with the names in order, each name the word of
  // one input they both fit and of no other; where the names do not say so, neither value
  // is placed, never the two crossed.
  std::vector<size_t> held;  // rows no later step places
  for (size_t r = 0; r + 1 < rows.size(); ++r) {
    const Row &first = rows[r], &second = rows[r + 1];
    size_t k = first.at + 1 + (first.percent ? first.percent->tokens : first.unit ? first.unit->tokens_used : 0);
    if (k >= second.at || (st.tokens[k].text != "and" && st.tokens[k].raw != ",") || k + 1 != second.at) continue;
    const std::vector<std::pair<size_t, size_t>> listed = names_listed_before(st, first.at);
    if (listed.empty()) continue;
    bool claimed = false;
    for (const auto& condition : conditions) claimed = claimed || condition.first == r || condition.first == r + 1;
    if (claimed) continue;
    std::vector<size_t> open;
    for (size_t c = 0; c < columns.size(); ++c)
      if (!columns[c].filled && fits(first, columns[c]) && fits(second, columns[c])) open.push_back(c);
    if (open.size() < 2) continue;
    // The one open input whose words hold the name and no other open input's do.
    auto named_input = [&](const Token& name) -> std::optional<size_t> {
      const std::string w = normalize_word(without_apostrophes(name.text));
      if (is_stop_word(w)) return std::nullopt;
      std::optional<size_t> only;
      for (size_t c : open) {
        if (!columns[c].words.contains(w)) continue;
        if (only) return std::nullopt;
        only = c;
      }
      return only;
    };
    std::optional<std::pair<size_t, size_t>> paired;
    bool quantity_names = false;  // a name is a word of an open input
    for (const auto& [n1, n2] : listed) {
      const std::optional<size_t> c1 = named_input(st.tokens[n1]), c2 = named_input(st.tokens[n2]);
      for (size_t name : {n1, n2})
        for (size_t c : open)
          quantity_names = quantity_names || columns[c].words.contains(normalize_word(without_apostrophes(st.tokens[name].text)));
      if (c1 && c2 && *c1 != *c2) {
        paired = std::make_pair(*c1, *c2);
        break;
      }
    }
    // Names of no input's words ("of magnesium and oxygen") are left to the other steps.
    if (!paired && !quantity_names) continue;
    for (size_t row : {r, r + 1}) std::fill(table[row].begin(), table[row].end(), 0.0f);
    if (!paired) {
      held.push_back(r);
      held.push_back(r + 1);
    } else {
      for (std::vector<float>& row : table) row[paired->first] = row[paired->second] = 0.0f;
      conditions.emplace_back(r, paired->first);
      conditions.emplace_back(r + 1, paired->second);
    }
    ++r;
  }
  Assignment a = assign_by_margin(table, 1.5f, true);
  for (const auto& [r, c] : conditions) {
    std::erase(a.rows_left, r);
    std::erase(a.columns_left, c);
  }
  for (size_t r : held) std::erase(a.rows_left, r);

  if (a.rows_left.size() == 1) {
    const size_t r = a.rows_left[0];
    size_t required = 0, only = 0;
    for (size_t c : a.columns_left)
      if (!columns[c].filled && columns[c].input->required) {
        ++required;
        only = c;
      }
    bool all_zero = true;
    for (float s : table[r]) all_zero = all_zero && s == 0.0f;
    if (required == 1 && all_zero) {
      const Row& row = rows[r];
      const eng::InputSpec& input = *columns[only].input;
      bool ok = !columns[only].dims && (!row.unit || is_dimensionless(row.unit->unit.dims)) && fits(row, columns[only]);
      if (ok)
        for (const std::string& w : content_words(input.meaning))
          if (!is_data_noun(w) && uni::char_count(w) != 1) ok = false;
      if (ok)
        for (const WordSet& o : outputs)
          if (context_score(row.context, o, st.index.idf) != 0.0f) ok = false;
      if (ok) {
        a.pairs.emplace_back(r, only);
        a.rows_left.clear();
      }
    }
  }

  // A value whose words describe a result ("a relaxation time of 1.5 h" beside the time
  // held t) is not the input's; nor is one where the question states another value that
  // fits the input as well and goes nowhere ("240 K and 320 K", "0.35 wt% ... 0.6 wt%"):
  // which of them the input takes, the words do not say.
  // "240 K and 320 K": the second value follows the first and its unit with only a
  // conjunction between them.
  auto conjoined = [&](const Row& first, const Row& second) {
    size_t k = first.at + 1 + (first.percent ? first.percent->tokens : first.unit ? first.unit->tokens_used : 0);
    if (k >= second.at) return false;
    for (; k < second.at; ++k)
      if (st.tokens[k].raw != "," && st.tokens[k].text != "and" && st.tokens[k].text != "or") return false;
    return true;
  };
  // The value a row gives a column, in SI where the column has a kind.
  auto column_value = [&](const Row& row, const Column& col) -> std::optional<double> {
    const double x = st.tokens[row.at].value;
    if (row.percent) return percent_value(col.share, x, row.percent->kind);
    if (col.own_unit && has_dims(row)) return converted_number(x, row.unit->unit, *col.own_unit);
    if (col.dims && row.unit) return eng::to_si(x, row.unit->unit, is_temperature(row.unit) && row.change != 0);
    return x;
  };
  auto fits_empty_input = [&](size_t r, size_t c) {
    for (size_t other = 0; other < columns.size(); ++other) {
      if (other == c || columns[other].filled || !columns[other].input->required) continue;
      bool taken = false;
      for (const auto& pair : a.pairs) taken = taken || pair.second == other;
      if (!taken && fits(rows[r], columns[other])) return true;
    }
    return false;
  };
  // Whether the row fits an input other than `c` that no value has taken.
  auto fits_free_input = [&](size_t r, size_t c) {
    for (size_t other = 0; other < columns.size(); ++other) {
      if (other == c || columns[other].filled || columns[other].target) continue;
      bool taken = false;
      for (const auto& pair : a.pairs) taken = taken || pair.second == other;
      if (!taken && fits(rows[r], columns[other]) && (!columns[other].difference || rows[r].change != 0)) return true;
    }
    return false;
  };
  // A value no words placed goes where only its unit fits ("a rod 300 mm long", "at
  // 1000 °C", "after 20 min"): the one required input still empty of its kind, when no
  // other value left fits that input, no words name an optional input of its kind, and
  // the words around it name no result of that kind. A value of a temperature is no
  // change, and an optional input is filled only by its own words, or, where no required
  // input fits, as the condition a material is stated at ("germanium at 300 K") when the
  // question asks for a result given at that input's value (its Fermi level).
  const WordSet asked = asked_words(st);
  std::vector<char> asked_condition(columns.size(), 0);
  for (size_t c = 0; c < columns.size(); ++c)
    for (const eng::OutputSpec& o : st.spec.outputs)
      asked_condition[c] = asked_condition[c] || (!columns[c].input->required && result_at(o, *columns[c].input) &&
                                                  output_asked(o, asked));
  // The words around the value say nothing of it but the material: "germanium at 300 K".
  // A treatment ("annealed at 1300 K", "sintered at") was done at that temperature, which
  // is not the one the material is asked at.
  auto stated_at_condition = [&](const Row& row) {
    if (row.at == 0 || st.tokens[row.at - 1].text != "at") return false;
    for (const ContextWord& cw : row.context)
      if (!is_subject_word(cw.word) || cw.word.ends_with("ed")) return false;
    return true;
  };
  auto place_by_unit = [&](Assignment& assignment) {
    std::vector<char> taken(columns.size(), 0);
    for (const auto& pair : assignment.pairs) taken[pair.second] = 1;
    std::vector<std::pair<size_t, size_t>> found;
    for (size_t r : assignment.rows_left) {
      const Row& row = rows[r];
      if (!row.unit || row.percent || is_dimensionless(row.unit->unit.dims)) continue;
      // "2θ 38.2°": a value named by a symbol with a coefficient is that expression's.
      const size_t at = row.at;
      if (at >= 2 && st.tokens[at - 1].kind == TokenKind::Word && !st.tokens[at - 1].spaced &&
          st.tokens[at - 2].kind == TokenKind::Number)
        continue;
      size_t count = 0, only = 0;
      bool optional_named = false;
      for (size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].filled || taken[c] || !fits(row, columns[c])) continue;
        if (!columns[c].input->required) {
          optional_named = optional_named || table[r][c] > 0.0f;
          continue;
        }
        if (columns[c].difference && row.change == 0) continue;
        ++count;
        only = c;
      }
      if (count == 0 && !optional_named && stated_at_condition(row))
        for (size_t c = 0; c < columns.size(); ++c) {
          if (!asked_condition[c] || columns[c].filled || taken[c] || !fits(row, columns[c])) continue;
          ++count;
          only = c;
        }
      if (count != 1 || optional_named) continue;
      bool rival = false;
      for (size_t other : assignment.rows_left) rival = rival || (other != r && fits(rows[other], columns[only]));
      if (rival) continue;
      bool names_result = false;
      for (size_t k = 0; k < outputs.size(); ++k)
        if (st.spec.outputs[k].kind == columns[only].input->kind &&
            context_score(row.context, outputs[k], st.index.idf) > 0.0f)
          names_result = true;
      // The nearest words name another quantity: another input, or another extent of the
      // thing ("a 10 mm thick plate" states no crack length).
      for (const ContextWord& cw : row.context) {
        if (cw.weight < 1.0f || is_subject_word(cw.word) || columns[only].words.contains(cw.word)) continue;
        // A word of a result as well ("the stress after 15 s") names what is asked.
        bool result_word = false;
        for (const WordSet& o : outputs) result_word = result_word || o.contains(cw.word);
        if (result_word) continue;
        bool other_input = is_measure_word(cw.word);
        for (size_t c = 0; c < columns.size() && !other_input; ++c)
          other_input = c != only && columns[c].words.contains(cw.word);
        names_result = names_result || other_input;
      }
      if (!names_result) found.emplace_back(r, only);
    }
    for (const auto& pair : found) {
      assignment.pairs.push_back(pair);
      std::erase(assignment.rows_left, pair.first);
    }
  };
  // The words right after a value and its unit name what the value is, whatever the words
  // before it describe: "the 0.2 % offset yield strength" states the offset. The word is one
  // of the input's that heads no result ("offset", not "strength").
  std::vector<std::string> result_heads;
  for (const eng::OutputSpec& o : st.spec.outputs)
    if (const std::vector<std::string> head = output_head_words(o); !head.empty())
      result_heads.push_back(normalize_word(head.back()));
  auto named_right_after = [&](const Row& row, const Column& col) {
    const size_t k = row.at + 1 + (row.percent ? row.percent->tokens : row.unit ? row.unit->tokens_used : 0);
    if (k >= st.size() || st.tokens[k].kind != TokenKind::Word) return false;
    const std::string word = normalize_word(without_apostrophes(st.tokens[k].text));
    return col.words.contains(word) && !is_data_noun(word) && !is_subject_word(word) &&
           std::find(result_heads.begin(), result_heads.end(), word) == result_heads.end();
  };
  std::vector<std::pair<size_t, size_t>> kept;
  for (const auto& [r, c] : a.pairs) {
    bool keep = true;
    if (!columns[c].filled) {
      const float own = context_score(rows[r].context, columns[c].words, st.index.idf);
      const float named = context_score(rows[r].naming, columns[c].words, st.index.idf);
      // The words before it (those after may name the result asked) name a result of the
      // input's own kind, or the value fits a required input still empty: it is that
      // result's, or that input's, not this one's. After an article ("the new volume of a
      // 1 cm³ cube") the number qualifies the noun after it, not the phrase before.
      const size_t at = rows[r].at;
      const bool article = at > 0 && (st.tokens[at - 1].text == "a" || st.tokens[at - 1].text == "an");
      const bool named_after = named_right_after(rows[r], columns[c]);
      bool doubted = false;
      for (size_t k = 0; k < outputs.size() && !named_after; ++k) {
        const WordSet& o = outputs[k];
        if (!(own < context_score(rows[r].context, o, st.index.idf))) continue;
        if (!doubted)
          st.doubt("the words before " + st.tokens[at].raw + " describe a result, not " + columns[c].input->symbol);
        doubted = true;
        const bool result_named = !article && named < context_score(rows[r].naming, o, st.index.idf);
        const bool same_kind = columns[c].dims && st.spec.outputs[k].kind == columns[c].input->kind;
        if (result_named && (same_kind || fits_empty_input(r, c))) keep = false;
      }
      for (size_t other : a.rows_left) {
        if (!keep || !fits(rows[other], columns[c])) continue;
        // Values stated side by side ("240 K and 320 K") are rivals whatever else they fit;
        // any other value that fits an input still empty is that input's rival, not this one's.
        const bool side_by_side = conjoined(rows[r], rows[other]) || conjoined(rows[other], rows[r]);
        if (!side_by_side && (table[other][c] == 0.0f || fits_free_input(other, c))) continue;
        // The same value written twice ("0.1 % offset (offset 0.001)") is one value.
        const std::optional<double> x = column_value(rows[r], columns[c]), y = column_value(rows[other], columns[c]);
        if (x && y && numbers_agree(*x, *y, 1e-9)) continue;
        st.doubt("the question gives more than one value that may be " + columns[c].input->symbol + " (" +
                 st.tokens[rows[r].at].raw + " and " + st.tokens[rows[other].at].raw + ")");
        keep = false;
      }
    }
    if (keep) kept.emplace_back(r, c);
    else a.rows_left.push_back(r);
  }
  a.pairs = std::move(kept);
  a.pairs.insert(a.pairs.end(), conditions.begin(), conditions.end());
  // Two inputs of one kind told apart by one word ("atomic radius in the BCC form" and "in
  // the FCC form"), where the words they share tie: a value qualified right after it by
  // the word of one of them ("0.124 nm for BCC iron") is that one's. Not where values are
  // stated side by side, nor where the qualifier goes on to the other's word ("0.124 nm
  // and 0.127 nm for BCC and FCC iron"): which is which is then not said.
  // A value named right before it by one input's textbook name ("a stress of 52 MPa")
  // is that input's where the words it shares with another tie.
  auto place_by_name = [&](Assignment& assignment) {
    std::vector<char> taken(columns.size(), 0);
    for (const auto& pair : assignment.pairs) taken[pair.second] = 1;
    std::vector<std::pair<size_t, size_t>> found;
    std::vector<size_t> claims(columns.size(), 0);
    for (size_t r : assignment.rows_left) {
      const Row& row = rows[r];
      std::vector<size_t> open;
      for (size_t c = 0; c < columns.size(); ++c)
        if (!columns[c].filled && !taken[c] && fits(row, columns[c])) open.push_back(c);
      if (open.size() < 2) continue;
      bool side_by_side = false;
      for (size_t other : assignment.rows_left)
        side_by_side = side_by_side || (other != r && (conjoined(row, rows[other]) || conjoined(rows[other], row)));
      if (side_by_side) continue;
      // The words of each open input that no other open input has.
      std::vector<WordSet> own(open.size());
      for (size_t i = 0; i < open.size(); ++i)
        for (const std::string& w : columns[open[i]].words) {
          bool shared = false;
          for (size_t j = 0; j < open.size() && !shared; ++j) shared = j != i && columns[open[j]].words.contains(w);
          if (!shared) own[i].insert(w);
        }
      const size_t after = row.percent ? row.percent->tokens : (row.unit ? row.unit->tokens_used : 0);
      std::string next;
      const std::vector<std::string> qualifier = qualifier_after(st, row.at + 1 + after, next);
      std::vector<size_t> qualified, named_in_context, named;
      const std::string phrase = naming_phrase(st, row.at);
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
      } else if (qualified.empty() && named_in_context.empty() && named.size() == 1) {
        c = named[0];
        by_name = true;
      }
      if (c == columns.size() || table[r][c] <= 0.0f) continue;
      // A name alone gives the value only where no other value left has words for the input.
      bool rival = false;
      for (size_t other : assignment.rows_left) rival = rival || (other != r && table[other][c] > 0.0f);
      if (by_name && rival) continue;
      ++claims[c];
      found.emplace_back(r, c);
    }
    for (const auto& pair : found) {
      if (claims[pair.second] != 1) continue;
      assignment.pairs.push_back(pair);
      std::erase(assignment.rows_left, pair.first);
    }
  };
  place_by_name(a);
  // "The atomic weights of magnesium and oxygen are 24.31 g/mol and 16.00 g/mol" for the
  // cation's and the anion's inputs: the values go with the names in order, and the names
  // say which is the anion where the question names the compound of that anion ("MgO",
  // "magnesium oxide") and the other name is a metal.
  auto place_by_roles = [&](Assignment& assignment) {
    std::vector<char> taken(columns.size(), 0);
    for (const auto& pair : assignment.pairs) taken[pair.second] = 1;
    for (size_t i = 0; i + 1 < assignment.rows_left.size(); ++i) {
      const size_t r1 = assignment.rows_left[i], r2 = assignment.rows_left[i + 1];
      if (!conjoined(rows[r1], rows[r2])) continue;
      // The cation's and the anion's inputs among those both values fit.
      size_t cation = columns.size(), anion = columns.size(), open = 0;
      for (size_t c = 0; c < columns.size(); ++c) {
        if (columns[c].filled || taken[c] || !fits(rows[r1], columns[c]) || !fits(rows[r2], columns[c])) continue;
        ++open;
        const bool is_cation = columns[c].words.contains("cation"), is_anion = columns[c].words.contains("anion");
        if (is_cation && !is_anion) cation = c;
        if (is_anion && !is_cation) anion = c;
      }
      if (open != 2 || cation == columns.size() || anion == columns.size()) return;
      const std::optional<std::pair<size_t, size_t>> names = names_before(st, rows[r1].at);
      if (!names) return;
      const Token &first = st.tokens[names->first], &second = st.tokens[names->second];
      const AnionFormer *a1 = anion_former(first), *a2 = anion_former(second);
      if ((a1 == nullptr) == (a2 == nullptr)) return;
      const Token& metal = a1 ? second : first;
      if (!is_subject_word(normalize_word(metal.text))) return;
      // The compound: its word ("oxide") or a formula with the anion's symbol in it.
      const AnionFormer& former = a1 ? *a1 : *a2;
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
      const size_t metal_row = a1 ? r2 : r1, anion_row = a1 ? r1 : r2;
      assignment.pairs.emplace_back(metal_row, cation);
      assignment.pairs.emplace_back(anion_row, anion);
      std::erase(assignment.rows_left, r1);
      std::erase(assignment.rows_left, r2);
      return;
    }
  };
  place_by_roles(a);
  place_by_unit(a);
  for (const auto& [r, c] : a.pairs) {
    const Row& row = rows[r];
    const Token& tok = st.tokens[row.at];
    const Column& col = columns[c];
    const double sign = row.change < 0 && !col.undercooling ? -1.0 : 1.0;
    eng::InputValue value;
    if (col.own_unit && has_dims(row)) {
      value = eng::input_float(converted_number(tok.value, row.unit->unit, *col.own_unit));
    } else if (col.dims && row.change != 0) {
      value = eng::input_str(signed_text(tok.raw, row.change, col.undercooling) + " " + row.unit->unit_text);
    } else if (col.dims) {
      value = eng::input_str(number_with_unit(tok, *row.unit));
    } else if (row.percent) {
      value = eng::input_float(*percent_value(col.share, tok.value, row.percent->kind));
    } else if (col.input->type == "integer") {
      value = eng::input_int(static_cast<int64_t>(tok.value));  // whole and within 2^53 by fits_integer
    } else if (col.undercooling) {
      value = eng::input_float(std::fabs(tok.value));
    } else {
      value = eng::input_float(sign * tok.value);
    }
    give(st, *col.input, std::move(value));
  }
  // A condition of a kind no input takes ("Lever rule at 1250 °C", "a density measured at
  // 25 °C") is context: it is reported as not needed and holds nothing up. A value of a
  // kind some input takes, left over, is a value the reading could not place.
  for (size_t r : a.rows_left) {
    const Row& row = rows[r];
    if (row.unit && !row.percent && row.change == 0 && stated_condition(st, row.at, *row.unit) &&
        !takes_dimensions(st, row.unit->unit.dims))
      st.reading.not_needed.push_back(number_with_unit(st.tokens[row.at], *row.unit));
    else
      ++st.reading.unplaced;
  }
  st.reading.unplaced += static_cast<uint32_t>(held.size());
}

std::optional<size_t> composition_percent_at(const ReadingState& st, size_t at) {
  const std::optional<WrittenPercent> percent = percent_after(st, at);
  if (!percent || percent->kind == ShareKind::Any) return std::nullopt;
  return percent->tokens;
}

bool is_composition_input(const ReadingState& st, const eng::InputSpec& input) {
  return is_number_type(input.type) && input.type != "integer" && !st.input_dimensions(input) &&
         input_share(input).percent;
}

std::optional<double> composition_value(const ReadingState& st, size_t at, const eng::InputSpec& input) {
  const std::optional<WrittenPercent> percent = percent_after(st, at);
  if (!percent) return std::nullopt;
  return percent_value(input_share(input), st.tokens[at].value, percent->kind);
}

namespace {

// For each of the question's word pieces, whether it is written as part of the name of one
// of the capability's results: beside a word that stands beside it in a result's meaning or
// textbook phrase ("number-average", "weight average", "molecular weight"). Such a word
// names what is asked, not a choice the question makes ("number fractions").
std::vector<char> result_name_pieces(const ReadingState& st, const std::vector<std::string>& pieces) {
  WordSet pairs;  // "number average": two words of a result's name, one after the other
  auto add_pairs = [&pairs](const std::string& text) {
    const std::vector<std::string> words = phrase_words(text);
    for (size_t i = 0; i + 1 < words.size(); ++i) pairs.insert(normalize_word(words[i]) + ' ' + normalize_word(words[i + 1]));
  };
  for (const eng::OutputSpec& o : st.spec.outputs) {
    add_pairs(o.meaning);
    for (const std::string& phrase : o.words) add_pairs(phrase);
  }
  std::vector<char> of_result(pieces.size(), 0);
  for (size_t i = 0; i + 1 < pieces.size(); ++i)
    if (pairs.contains(normalize_word(pieces[i]) + ' ' + normalize_word(pieces[i + 1]))) of_result[i] = of_result[i + 1] = 1;
  return of_result;
}

}  // namespace

namespace {

// The three cell angles of a capability that takes them, inputs measured in degrees.
struct CellAngles {
  std::array<const eng::InputSpec*, 3> inputs{};  // alpha, beta, gamma
  bool taken() const { return inputs[0] && inputs[1] && inputs[2]; }
};

CellAngles cell_angles(const ReadingState& st) {
  static constexpr std::array<std::string_view, 3> kNames = {"alpha", "beta", "gamma"};
  CellAngles angles;
  for (const eng::InputSpec& input : st.spec.inputs)
    for (size_t k = 0; k < kNames.size(); ++k)
      if (input.symbol == kNames[k] && st.measured_in_degrees(input)) angles.inputs[k] = &input;
  return angles;
}

// "all three cell angles 90°", "all angles are 90 degrees", "all the interaxial angles =
// 90°": one angle for all three. The number's position, or nothing.
std::optional<size_t> all_angles_value(const ReadingState& st, size_t i) {
  if (st.tokens[i].text != "all") return std::nullopt;
  size_t k = i + 1;
  for (const std::string_view w : {"three", "the", "cell", "unit", "interaxial", "lattice"})
    if (k < st.size() && st.tokens[k].text == w) ++k;
  if (k >= st.size() || st.tokens[k].text != "angles") return std::nullopt;
  ++k;
  while (k < st.size() && (st.tokens[k].raw == "=" || st.tokens[k].raw == ":" || st.tokens[k].text == "are" ||
                           st.tokens[k].text == "equal" || st.tokens[k].text == "to" || st.tokens[k].text == "of"))
    ++k;
  if (k >= st.size() || !is_stated_number(st, k) || st.used[k]) return std::nullopt;
  const std::optional<UnitReading>& unit = st.units[k];
  if (unit && !is_degree_unit(*unit)) return std::nullopt;
  return k;
}

void place_all_angles(ReadingState& st) {
  const CellAngles angles = cell_angles(st);
  if (!angles.taken()) return;
  for (size_t i = 0; i < st.size(); ++i) {
    const std::optional<size_t> at = all_angles_value(st, i);
    if (!at) continue;
    for (size_t k = i; k <= *at; ++k) st.used[k] = 1;
    if (st.units[*at])
      for (size_t k = *at + 1; k <= *at + st.units[*at]->tokens_used && k < st.size(); ++k) st.used[k] = 1;
    for (const eng::InputSpec* input : angles.inputs) give(st, *input, eng::input_float(st.tokens[*at].value));
  }
}

// An ion written with its charge: "Na+", "Cl-", "Mg2+", "O2-", and the radii "r+", "r-",
// "rNa+".
// +1 for a cation, -1 for an anion; `end` is the token after the sign.
struct WrittenIon {
  int sign = 0;
  size_t end = 0;
};

std::optional<WrittenIon> ion_at(const ReadingState& st, size_t i) {
  if (i + 1 >= st.size() || st.tokens[i].kind != TokenKind::Word) return std::nullopt;
  const Token& sign = st.tokens[i + 1];
  if (sign.spaced || sign.kind != TokenKind::Mark || (sign.raw != "+" && sign.raw != "-")) return std::nullopt;
  // What follows the sign stands apart from it: "Na+ 0.102 nm", "Cl-," (not "a-b").
  if (i + 2 < st.size() && !st.tokens[i + 2].spaced && st.tokens[i + 2].kind != TokenKind::Mark) return std::nullopt;
  std::string_view name = st.tokens[i].raw;
  // "rNa+", "r_Cl-": the radius of the ion.
  if (name.starts_with("r_") && name.size() > 2) name.remove_prefix(2);
  else if (name.size() > 1 && name[0] == 'r' && name[1] >= 'A' && name[1] <= 'Z') name.remove_prefix(1);
  if (name != "r" && name != "r_") {
    while (!name.empty() && name.back() >= '1' && name.back() <= '9' && name.size() > 1) name.remove_suffix(1);
    if (!is_element_symbol(name) || st.tokens[i].raw.size() > name.size() + 1) return std::nullopt;
  }
  return WrittenIon{sign.raw == "+" ? 1 : -1, i + 2};
}

// The one input a value of an ion goes to: the cation's or the anion's by the charge, of
// the value's kind.
const eng::InputSpec* ion_input(const ReadingState& st, int sign, const UnitReading& unit) {
  const eng::InputSpec* found = nullptr;
  for (const eng::InputSpec& input : st.spec.inputs) {
    if (!is_number_type(input.type) || st.filled.contains(input.symbol)) continue;
    const auto dims = st.input_dimensions(input);
    if (!dims || !(*dims == unit.unit.dims)) continue;
    const WordSet words = input_words(input);
    const bool cation = words.contains("cation"), anion = words.contains("anion");
    if (cation == anion || cation != (sign > 0)) continue;
    if (found) return nullptr;
    found = &input;
  }
  return found;
}

// The stated value right after an ion ("Na+ 0.102 nm", "Cl- = 0.181 nm", "O2- radius is
// 0.140 nm"): its position, or nothing.
std::optional<size_t> value_after_ion(const ReadingState& st, size_t k) {
  for (size_t skipped = 0; k < st.size() && skipped < 3; ++k, ++skipped) {
    const Token& t = st.tokens[k];
    if (!(t.raw == "=" || t.raw == ":" || t.text == "is" || t.text == "ion" || t.text == "radius" ||
          t.text == "ionic" || t.text == "of"))
      break;
  }
  if (k >= st.size() || !is_stated_number(st, k) || st.used[k] || !st.units[k]) return std::nullopt;
  return k;
}

void give_ion_value(ReadingState& st, int sign, size_t at) {
  const UnitReading& unit = *st.units[at];
  const eng::InputSpec* input = ion_input(st, sign, unit);
  if (!input) return;
  give(st, *input, eng::input_str(number_with_unit(st.tokens[at], unit)));
  st.used[at] = 1;
  for (size_t k = at + 1; k <= at + unit.tokens_used && k < st.size(); ++k) st.used[k] = 1;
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
      for (const AnionFormer& a : kAnionFormers)
        if (!metal.empty() && st.tokens[i + 1].text == a.compound && !take(std::string(metal), std::string(a.symbol)))
          return std::nullopt;
    }
  }
  return found;
}

// "K 39.10 g/mol, Cl 35.45 g/mol" where the question names KCl: a value named by an
// element goes to the role that element has in the compound.
void place_element_values(ReadingState& st) {
  const std::optional<std::pair<std::string, std::string>> compound = named_compound(st);
  if (!compound) return;
  std::vector<std::pair<int, size_t>> found;  // the role and the value
  for (size_t i = 0; i + 1 < st.size(); ++i) {
    const Token& t = st.tokens[i];
    if (t.kind != TokenKind::Word || !t.spaced) continue;
    std::string symbol = is_element_symbol(t.raw) ? t.raw : std::string(element_symbol_named(t.text));
    if (symbol.empty()) continue;
    const int sign = symbol == compound->first ? 1 : symbol == compound->second ? -1 : 0;
    if (sign == 0) continue;
    size_t k = i + 1;
    if (st.tokens[k].raw == "=" || st.tokens[k].raw == ":") ++k;
    if (k >= st.size() || !is_stated_number(st, k) || st.used[k] || !st.units[k]) continue;
    found.emplace_back(sign, k);
  }
  if (found.size() != 2 || found[0].first == found[1].first) return;
  for (const auto& [sign, at] : found) give_ion_value(st, sign, at);
}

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
      if (v >= st.size() || !is_stated_number(st, v) || st.used[v] || !st.units[v]) continue;
      const size_t joint = v + 1 + st.units[v]->tokens_used;
      const size_t w = joint + 1;
      if (w >= st.size() || (st.tokens[joint].text != "and" && st.tokens[joint].raw != ",") || !is_stated_number(st, w) ||
          st.used[w] || !st.units[w] || !(st.units[w]->unit.dims == st.units[v]->unit.dims))
        continue;
      give_ion_value(st, first.sign, v);
      give_ion_value(st, second.sign, w);
      ++k;
      continue;
    }
    const std::optional<size_t> v = value_after_ion(st, first.end), w = value_after_ion(st, second.end);
    if (!v || !w || !(st.units[*v]->unit.dims == st.units[*w]->unit.dims)) continue;
    give_ion_value(st, first.sign, *v);
    give_ion_value(st, second.sign, *w);
    ++k;
  }
}

void place_system_angles(ReadingState& st) {
  const CellAngles angles = cell_angles(st);
  if (!angles.taken()) return;
  // The crystal systems whose cell angles are fixed: right angles, and the hexagonal
  // cell's 120° between a and b. A question that names systems of both says neither.
  std::optional<double> gamma;
  for (const Token& t : st.tokens) {
    if (t.kind != TokenKind::Word) continue;
    std::optional<double> g;
    if (t.text == "cubic" || t.text == "orthorhombic" || t.text == "tetragonal" || is_cubic_structure(t.text))
      g = 90.0;
    else if (t.text == "hexagonal" || t.text == "hcp")
      g = 120.0;
    if (!g) continue;
    if (gamma && *gamma != *g) return;
    gamma = g;
  }
  if (!gamma) return;
  // An angle the question states itself stands; one that differs is left unplaced.
  give(st, *angles.inputs[0], eng::input_float(90.0));
  give(st, *angles.inputs[1], eng::input_float(90.0));
  give(st, *angles.inputs[2], eng::input_float(*gamma));
}

}  // namespace

void place_choices(ReadingState& st) {
  place_system_angles(st);
  if (std::none_of(st.spec.inputs.begin(), st.spec.inputs.end(),
                   [](const eng::InputSpec& in) { return in.type == "choice"; }))
    return;
  const std::vector<std::string> pieces = question_word_pieces(st.tokens);
  std::optional<std::vector<char>> of_result;  // worked out only once a choice's words are met
  // Where the words run in the question's pieces, as (first piece, count); count 0: nowhere.
  auto written = [&](const std::vector<std::string>& words) -> std::pair<size_t, size_t> {
    if (words.empty() || words.size() > pieces.size()) return {0, 0};
    for (size_t s = 0; s + words.size() <= pieces.size(); ++s) {
      bool all = true;
      for (size_t k = 0; k < words.size() && all; ++k) all = pieces[s + k] == words[k];
      if (!all) continue;
      if (!of_result) of_result = result_name_pieces(st, pieces);
      for (size_t k = 0; k < words.size() && all; ++k) all = !(*of_result)[s + k];
      if (all) return {s, words.size()};
    }
    // A choice written as one word is written as its parts too: "rock salt" is rocksalt,
    // "zinc blende" zincblende.
    std::string joined;
    for (const std::string& w : words) joined += w;
    if (joined.size() < 6) return {0, 0};
    for (size_t s = 0; s < pieces.size(); ++s) {
      std::string run = pieces[s];
      for (size_t k = s + 1; k < pieces.size() && k < s + 3 && run.size() < joined.size(); ++k) {
        run += pieces[k];
        if (run == joined) return {s, k + 1 - s};
      }
    }
    return {0, 0};
  };
  UnfilledInputs walk(st.spec.inputs, UnfilledInputs::Family::Choice);
  std::vector<std::pair<const eng::InputSpec*, eng::InputValue>> found;
  while (const eng::InputSpec* input = walk.next(st.filled)) {
    const std::string* choice = nullptr;
    size_t count = 0;
    std::pair<size_t, size_t> where{0, 0};  // the longest run that writes the choice
    for (size_t c = 0; c < input->choices.size(); ++c) {
      // A choice is written by its own words or by a name it is written out as
      // ("face-centred cubic" for FCC).
      std::pair<size_t, size_t> best = written(phrase_words(input->choices[c]));
      if (c < input->choice_words.size())
        for (const std::string& name : input->choice_words[c])
          if (const auto run = written(phrase_words(name)); run.second > best.second) best = run;
      if (best.second == 0) continue;
      ++count;
      choice = &input->choices[c];
      where = best;
    }
    if (count == 1) {
      found.emplace_back(input, eng::input_str(*choice));
      // Its words state the choice: they name no result and nothing else the question is about.
      for (size_t k = where.first; k < where.first + where.second; ++k) st.choice_pieces.insert(normalize_word(pieces[k]));
    }
    if (count > 1) st.doubt("several values of " + input->symbol + " are written");
  }
  for (auto& [input, value] : found) give(st, *input, std::move(value));
}

}  // namespace zy::ask
