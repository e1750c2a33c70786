// Changes: the sign the words of a change give a value ("falls by", "cooled 150 K", "a
// 50 K drop"), the inputs that hold a change, and ranges ("from 20 °C to 120 °C").
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <unordered_map>

#include "ask/question/asked_output.h"
#include "ask/words/content_words.h"
#include "ask/words/field_lexicon.h"
#include "ask/question/procedure_steps.h"
#include "ask/search/search_index.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/values/values.h"
#include "ask/words/vocabulary.h"
#include "num/number_text.h"
#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::ask::values {

namespace {

// The sign a word gives a change: falls, cools, drops, decreases, lowered, undercooled,
// shrinks, contracts are negative; rises, heated, warms, increases, raised, grows, expands,
// lengthens positive; 0 for any other word. The field's stems of a cooling ("quench") are the
// model's ("stems_of_a_cooling").
int change_word_sign(std::string_view word) {
  static constexpr std::array<std::string_view, 14> kDown = {
      "fall",      "fell",   "drop",   "decreas", "cool",     "lower",  "reduc",
      "undercool", "supercool", "shrink", "shrank", "shrunk", "contract", "shorten"};
  static constexpr std::array<std::string_view, 15> kUp = {
      "rise", "rising", "rose",   "risen",  "rais",     "heat",    "warm", "increas",
      "grow", "grew",   "expand", "swell",  "lengthen", "elongat", "extend"};
  for (std::string_view s : kDown)
    if (word.starts_with(s)) return -1;
  for (const std::string& s : field_word_list("stems_of_a_cooling"))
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

// A verb of a value moving to and fro across a span: "varies", "cycles", "fluctuates",
// "swings", "ranges".
bool varies(std::string_view word) {
  static constexpr std::array<std::string_view, 6> kMoves = {"var", "cycl", "fluctuat", "swing", "rang", "alternat"};
  return std::any_of(kMoves.begin(), kMoves.end(), [&](std::string_view m) { return word.starts_with(m); });
}

bool says_undercooling(std::string_view word) {
  return word.starts_with("undercooling") || word.starts_with("supercooling");
}

// Two values of one quantity joined by "to", "-", an arrow or "between ... and ...": a
// range. The second's unit is the first's where the first has none ("20 to 120 °C").
struct StatedRange {
  size_t first = 0, second = 0;
  size_t end = 0;  // after the second value and its unit
  bool from = false;  // "from 20 °C to 120 °C", "20 → 60 °C": a change from the first to the second
  std::optional<UnitReading> unit;  // the second's, else the first's
  bool between = false;  // "between -10 °C and 40 °C": a span, whose size is known and not its way
};

// The tokens of an arrow at k ("→", "->"); 0 where none stands there.
size_t arrow_at(const ReadingState& st, size_t k) {
  auto mark = [&](size_t q, std::string_view m) {
    return q < st.size() && st.tokens[q].kind == TokenKind::Mark && st.tokens[q].raw == m;
  };
  if (mark(k, "\u2192")) return 1;
  if (mark(k, "-") && mark(k + 1, ">") && !st.tokens[k + 1].spaced) return 2;
  return 0;
}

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
  const size_t arrow = between ? 0 : arrow_at(st, k);
  const bool joined = between ? word(k, "and") : word(k, "to") || dash || arrow > 0;
  const size_t second = k + std::max<size_t>(arrow, 1);
  if (!joined || second >= n || !is_stated_number(st, second) || st.used[second]) return std::nullopt;
  const std::optional<UnitReading>& u2 = st.units[second];
  // Values of two quantities ("heat 2 kg to 500 K", "50 µm → 140 MPa") are no range.
  if (u1 && u2 && !(u1->unit.dims == u2->unit.dims)) return std::nullopt;
  if (arrow && !u2) return std::nullopt;
  const bool from = arrow > 0 || (!between && at > 0 && word(at - 1, "from"));
  return StatedRange{at, second, second + 1 + (u2 ? u2->tokens_used : 0), from, u2 ? u2 : u1, between};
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

bool is_end_temperature(const ReadingState& st, size_t at) {
  if (at < 2 || st.tokens[at - 1].kind != TokenKind::Word) return false;
  // "when the temperature reaches 40 °C": the temperature named as what reaches it.
  const std::string& before = st.tokens[at - 1].text;
  if ((before == "reaches" || before == "reached" || before == "reach") && st.tokens[at - 2].kind == TokenKind::Word &&
      st.tokens[at - 2].text == "temperature")
    return true;
  if (before != "to") return false;
  for (size_t k = at - 1, seen = 0; k-- > 0 && seen < 3 && st.tokens[k].kind == TokenKind::Word; ++seen) {
    const std::string& w = st.tokens[k].text;
    if (change_word_sign(w) != 0) return true;
    // "the sun heats it to 45 °C": the thing changed, named by a pronoun, stands between.
    if (w != "up" && w != "down" && w != "back" && w != "then" && w != "slowly" && w != "rapidly" && w != "quickly" &&
        w != "it" && w != "them")
      return false;
  }
  return false;
}

bool is_temperature(const std::optional<UnitReading>& unit) {
  static const eng::Dimensions kTemperature = eng::parse_unit("K")->dims;
  return unit && unit->unit.dims == kTemperature;
}

// +1 or -1 where the number at `at` (with `after` tokens of its unit) is stated as a
// change ("falls by", "grows by 6 mm", "180 K of undercooling", and for a temperature also
// "by 45 °C" and "180 K below"), with the sign its words give; 0 where it is stated as a
// value. Other quantities "by" or "below" something are values: "planes separated by 0.3
// nm", "200 µm below the surface".
int change_sign(const ReadingState& st, size_t at, size_t after, bool temperature) {
  auto word = [&](size_t k) -> std::string_view {
    return k < st.size() && st.tokens[k].kind == TokenKind::Word ? std::string_view(st.tokens[k].text) : "";
  };
  if (at >= 1 && word(at - 1) == "by") {
    // "falls by", "is heated by", "cooled slowly by": the nearest words before "by".
    for (size_t k = at - 1, seen = 0; k-- > 0 && seen < 3 && st.tokens[k].kind == TokenKind::Word; ++seen)
      if (const int sign = change_word_sign(st.tokens[k].text)) return sign;
    // "the concentrations at the two faces differ by 0.8 kg/m³": the size of a difference,
    // which only an input that holds one takes, as a temperature "by" is.
    if (at >= 2) {
      const std::string_view verb = word(at - 2);
      if (verb == "differ" || verb == "differs" || verb == "differed" || verb == "differing") return 1;
    }
    return temperature ? 1 : 0;
  }
  if (at >= 2 && word(at - 1) == "of" && says_undercooling(word(at - 2))) return -1;
  const size_t next = at + after + 1;
  if (word(next) == "of" && says_undercooling(word(next + 1))) return -1;
  // "the supercooling is 200 °C", "an undercooling ΔT = 180 K": the noun linked to the value
  // names it a change, never the temperature the liquid is at.
  static constexpr std::array<std::string_view, 15> kLinks = {
      "is", "was", "be", "of", "about", "approximately", "around", "roughly", "nearly", "equal", "equals", "to",
      "amounts", "δt", "dt"};
  for (size_t k = at, seen = 0; k-- > 0 && seen < 5; ++seen) {
    const Token& t = st.tokens[k];
    if (t.kind == TokenKind::Mark && (t.raw == "=" || t.raw == ":" || t.raw == "≈" || t.raw == "~")) continue;
    if (t.kind != TokenKind::Word) break;
    if (says_undercooling(t.text)) return -1;
    if (std::find(kLinks.begin(), kLinks.end(), t.text) == kLinks.end()) break;
  }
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

// The written number's text with the sign of a change (`sign` -1 or +1) given to it; a
// magnitude for `unsigned_`.
std::string signed_text(const std::string& raw, int sign, bool unsigned_) {
  const bool negative = !raw.empty() && raw[0] == '-';
  const std::string magnitude = !raw.empty() && (raw[0] == '-' || raw[0] == '+') ? raw.substr(1) : raw;
  if (unsigned_) return magnitude;
  return negative != (sign < 0) ? "-" + magnitude : magnitude;
}

}  // namespace zy::ask::values

namespace zy::ask {

using namespace values;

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
    if ((range->from || range->between) && range->unit)
      for (const eng::InputSpec& input : st.spec.inputs) {
        const std::optional<eng::Dimensions> dims = st.input_dimensions(input);
        // An undercooling is measured from a melting point, not from the range's start.
        if (!is_number_type(input.type) || st.filled.contains(input.symbol) || !dims ||
            !(*dims == range->unit->unit.dims) || !is_difference_input(st, input) || is_undercooling_input(input))
          continue;
        change = &input;
        ++changes;
      }
    std::optional<std::string> value = changes == 1 ? range_change(st, *range) : std::nullopt;
    // A span is a change only where a verb says the value moves across it ("varies between
    // -10 and 40 °C", "cooled between 40 and 10 °C"); "held between 300 and 400 K" is a
    // tolerance. A span is as large either way: which way it is crossed only a verb of
    // the change says, and without one it is the size of the span.
    if (value && range->between) {
      int verb = 0;
      bool moves = false;
      for (size_t k = range->first - 1, seen = 0; k-- > 0 && seen < 4 && verb == 0; ++seen) {
        if (st.tokens[k].kind != TokenKind::Word) continue;
        verb = change_word_sign(st.tokens[k].text);
        moves = moves || verb != 0 || varies(st.tokens[k].text);
      }
      if (!moves) {
        value.reset();
      } else {
        if (value->starts_with("-")) value->erase(0, 1);
        if (verb < 0 && !value->starts_with("0 ")) value->insert(0, "-");
      }
    }
    if (value) {
      give(st, *change, eng::input_str(*value));
      continue;
    }
    ++st.reading.unplaced;
    st.doubt("'" + written + "' is a range, not one value");
  }
}

// The temperature a change starts at is written before its verb as a state ("clamped at
// 80 °C", "stress-free at room temperature (20 °C)", "from 400 °C"), the end after it
// ("cooled to 30 °C"): with exactly these two temperatures stated, the change input takes
// the end less the start. Anything less plain is left to the other steps, where the end
// is never taken for a change.
// "A cable is installed at 30 °C. How much shorter is it at -15 °C?", "a rail laid at 40 °F
// ... how much longer will it be on a summer day at 110 °F": the temperature a part is put in
// place at, and the one the question asks about, the latter in the asking clause and after
// "at": the change is the second less the first. A comparative that says the other sign
// ("how much longer ... at -15 °C") leaves it unread.
static void place_put_in_place_and_asked(ReadingState& st, const eng::InputSpec& change, size_t start, size_t end) {
  static constexpr std::string_view kPlacing[] = {"installed", "laid", "fitted", "mounted", "assembled", "built",
                                                  "erected", "made", "machined", "fixed", "placed", "welded",
                                                  "joined", "set", "cut", "constructed", "manufactured", "put",
                                                  // "is 1,200 mm long at 15 °C": a size measured at a temperature
                                                  "long", "wide", "thick", "high", "tall", "measures", "measured"};
  static constexpr std::string_view kLess[] = {"shorter", "narrower", "smaller", "shrink", "shrinks", "contract",
                                               "contracts", "shorten", "shortens", "decrease", "decreases"};
  static constexpr std::string_view kMore[] = {"longer", "wider", "larger", "bigger", "grow", "grows", "expand",
                                               "expands", "lengthen", "lengthens", "increase", "increases"};
  auto word_in = [&](size_t k, auto&& list) {
    return k < st.size() && st.tokens[k].kind == TokenKind::Word &&
           std::find(std::begin(list), std::end(list), st.tokens[k].text) != std::end(list);
  };
  if (start < 2 || end < 1 || st.tokens[end - 1].kind != TokenKind::Word || st.tokens[end - 1].text != "at") return;
  bool placed = false;
  for (size_t k = start - 1, seen = 0; k-- > 0 && seen < 3 && st.tokens[k].kind == TokenKind::Word; ++seen)
    placed = placed || word_in(k, kPlacing);
  if (!placed) return;
  const auto [s, e] = find_asking_clause(st.tokens);
  if (!(start < s && s < end && end < e)) return;
  const StatedRange range{start, end, end + 1 + st.units[end]->tokens_used, true, st.units[end]};
  const std::optional<std::string> value = range_change(st, range);
  if (!value || value->starts_with("0 ")) return;
  bool less = false, more = false;
  for (size_t k = s; k < e; ++k) {
    less = less || word_in(k, kLess);
    more = more || word_in(k, kMore);
  }
  if (less == more ? less : (less != value->starts_with("-"))) return;
  for (size_t k = start; k < start + 1 + st.units[start]->tokens_used; ++k) st.used[k] = 1;
  for (size_t k = end; k < range.end; ++k) st.used[k] = 1;
  give(st, change, eng::input_str(*value));
}

// "whose faces hold 1.2 and 0.8 kg/m³", "the concentrations at the two faces are 1.2 and
// 0.4 kg/m³": the two values an input of a difference takes the size of, where it is the
// one input of their dimensions and they are the question's only two values of them,
// written side by side. Temperatures are read as a start and an end (place_start_and_end),
// whose order the words say.
void place_pair_as_difference(ReadingState& st) {
  const eng::InputSpec* difference = nullptr;
  std::optional<eng::Dimensions> dims;
  for (const eng::InputSpec& input : st.spec.inputs) {
    const std::optional<eng::Dimensions> d = st.input_dimensions(input);
    if (!is_number_type(input.type) || !d) continue;
    const auto kind = st.data.kinds.find(input.kind);
    if (kind == st.data.kinds.end() || !kind->second.difference || st.filled.contains(input.symbol)) continue;
    if (difference) return;
    difference = &input;
    dims = d;
  }
  if (!difference) return;
  for (const eng::InputSpec& input : st.spec.inputs) {
    const std::optional<eng::Dimensions> d = st.input_dimensions(input);
    if (&input != difference && d && *d == *dims) return;
  }
  std::vector<size_t> stated;
  for (size_t t = 0; t < st.size(); ++t) {
    if (!is_stated_number(st, t)) continue;
    // "1.2 and 0.4 kg/m³": the first of two joined by "and" takes the second's unit.
    std::optional<UnitReading> unit = st.units[t];
    if (!unit && t + 2 < st.size() && st.tokens[t + 1].text == "and" && is_stated_number(st, t + 2)) unit = st.units[t + 2];
    if (!unit || !(unit->unit.dims == *dims)) continue;
    if (st.used[t] || is_temperature(unit)) return;
    stated.push_back(t);
  }
  if (stated.size() != 2) return;
  const size_t first = stated[0], second = stated[1];
  const std::optional<UnitReading>& second_unit = st.units[second];
  if (!second_unit || second > first + 1 + (st.units[first] ? st.units[first]->tokens_used : 0) + 2) return;
  for (const size_t t : stated)
    if (change_sign(st, t, st.units[t] ? st.units[t]->tokens_used : 0, false) != 0) return;
  const StatedRange range{first, second, second + 1 + second_unit->tokens_used, true, second_unit};
  std::optional<std::string> value = range_change(st, range);
  if (!value || value->starts_with("0 ")) return;
  if (value->starts_with("-")) value->erase(0, 1);
  for (size_t k = first; k < range.end; ++k) st.used[k] = 1;
  give(st, *difference, eng::input_str(*value));
}

void place_start_and_end(ReadingState& st) {
  static const eng::Dimensions kTemperature = eng::parse_unit("K")->dims;
  const eng::InputSpec* change = nullptr;
  size_t changes = 0;
  for (const eng::InputSpec& input : st.spec.inputs) {
    const std::optional<eng::Dimensions> dims = st.input_dimensions(input);
    if (!is_number_type(input.type) || st.filled.contains(input.symbol) || !dims || !(*dims == kTemperature) ||
        !is_difference_input(st, input) || is_undercooling_input(input))
      continue;
    change = &input;
    ++changes;
  }
  if (changes != 1) return;
  std::vector<size_t> stated;
  for (size_t t = 0; t < st.size(); ++t)
    if (is_stated_number(st, t) && !st.used[t] && is_temperature(st.units[t])) stated.push_back(t);
  if (stated.size() != 2) return;
  const size_t start = stated[0], end = stated[1];
  if (is_end_temperature(st, start)) return;
  const size_t start_after = st.units[start]->tokens_used;
  if (change_sign(st, start, start_after, true) != 0) return;
  auto word = [&](size_t k) -> std::string_view {
    return k < st.size() && st.tokens[k].kind == TokenKind::Word ? std::string_view(st.tokens[k].text) : "";
  };
  // "laid on a day when it is 10 °C": the weather a part starts in is a state as well.
  // "laid at a temperature of 10 °C", "laid when the temperature is 5 °C": so too.
  const bool stated_as_start =
      start >= 1 && (word(start - 1) == "at" || word(start - 1) == "from" ||
                     (start >= 2 && st.tokens[start - 1].raw == "(" && word(start - 2) == "temperature") ||
                     (start >= 2 && (word(start - 1) == "is" || word(start - 1) == "was") &&
                      (word(start - 2) == "it" || word(start - 2) == "temperature")) ||
                     (start >= 4 && word(start - 1) == "of" && word(start - 2) == "temperature" &&
                      (word(start - 3) == "a" || word(start - 3) == "the") && word(start - 4) == "at"));
  if (!stated_as_start) return;
  if (!is_end_temperature(st, end)) {
    place_put_in_place_and_asked(st, *change, start, end);
    return;
  }
  const StatedRange range{start, end, end + 1 + st.units[end]->tokens_used, true, st.units[end]};
  const std::optional<std::string> value = range_change(st, range);
  if (!value) return;
  // "clamped at 20 °C and cooled to 30 °C" contradicts itself: no change is read from it.
  int verb = 0;
  for (size_t k = end - 1; k-- > 0 && verb == 0 && st.tokens[k].kind == TokenKind::Word;)
    verb = change_word_sign(st.tokens[k].text);
  if ((verb < 0) != value->starts_with("-") || value->starts_with("0 ")) return;
  for (size_t k = start; k < start + 1 + start_after; ++k) st.used[k] = 1;
  for (size_t k = end; k < range.end; ++k) st.used[k] = 1;
  give(st, *change, eng::input_str(*value));
}

}  // namespace zy::ask
