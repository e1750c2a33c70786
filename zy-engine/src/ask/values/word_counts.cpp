// Values written as words that count or order: "first-order" of a reflection's order,
// "two atoms", "divalent", "a binary alloy", and the first counts a question states.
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

namespace zy::ask {

using namespace values;

namespace {

// The order of a reflection: an integer input whose meaning says order and a word of a
// reflection, which are the model's ("reflection_words"): n of Bragg's law.
bool is_order_input(const eng::InputSpec& input) {
  if (input.type != "integer" || input.meaning.find("order") == std::string::npos) return false;
  bool order = false, reflection = false;
  for (const std::string& w : content_words(input.meaning)) {
    order = order || w == "order";
    reflection = reflection || in_field_word_list("reflection_words", w);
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

}  // namespace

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
// phases") count a part. The field's words of them ("valence") are the model's
// ("whole_count_qualifiers").
bool count_qualifier(std::string_view word) {
  static constexpr std::string_view kWhole[] = {"coexisting", "co-existing", "different", "distinct", "separate",
                                                "equilibrium", "free",       "independent", "chemical"};
  return std::find(std::begin(kWhole), std::end(kWhole), word) != std::end(kWhole) ||
         in_field_word_list("whole_count_qualifiers", word);
}

// The electrons per atom an input is: "valence electrons per atom", by the words of its
// meaning, which are the model's ("adjective_counted_meaning_words").
bool is_valence_input(const eng::InputSpec& input) {
  const std::span<const std::string> named = field_word_list("adjective_counted_meaning_words");
  if (named.empty() || !is_number_type(input.type)) return false;
  const std::vector<std::string>& words = model_phrase_words(input.meaning);
  return std::all_of(named.begin(), named.end(),
                     [&](const std::string& w) { return std::find(words.begin(), words.end(), w) != words.end(); });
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
// phases"); an input written so twice with two counts, or already given, takes none of them.
void place_count_words(ReadingState& st) {
  for (const eng::InputSpec& input : st.spec.inputs) {
    if (st.filled.contains(input.symbol)) continue;
    const bool valence = is_valence_input(input);
    const std::string counted =
        valence ? normalize_word(field_word_list("adjective_counted_meaning_words").back()) : counted_things(input);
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
      // "a ternary (three-component) alloy": the same count said again is one count.
      twice = found.has_value() && *found != n;
      found = n;
      words.insert(words.end(), {i, last});
    }
    if (!found || twice) continue;
    for (size_t w = 0; w + 1 < words.size(); w += 2)
      for (size_t k = words[w]; k <= words[w + 1]; ++k) st.used[k] = st.in_unit[k] = 1;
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
