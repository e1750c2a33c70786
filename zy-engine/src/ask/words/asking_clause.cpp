// The asking clause of a question and the noun phrase it asks for: "what is the density of
// copper", "find the size", "how heavy".
#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include "ask/words/content_words.h"
#include "ask/words/field_lexicon.h"
#include "ask/numbers/index_notation.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/words/vocabulary.h"
#include "ask/words/vocabulary_shared.h"
#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::ask {

namespace {

// "... 380 MPa. Convert to true values.": a sentence opened by "convert" asks what the
// values given before it become, as a question would.
bool convert_opens_at(std::span<const Token> tokens, size_t i) {
  if (i == 0 || tokens[i].kind != TokenKind::Word || tokens[i].text != "convert") return false;
  const Token& before = tokens[i - 1];
  return before.kind == TokenKind::Mark && (before.raw == "." || before.raw == "?" || before.raw == "!" ||
                                            before.raw == ";");
}

std::pair<size_t, size_t> read_asking_clause(std::span<const Token> tokens) {
  if (tokens.empty()) return {0, 0};
  size_t start = 0;
  for (size_t i = tokens.size(); i-- > 0;) {
    if (asks_at(tokens, i) || arrow_ends_at(tokens, i) || convert_opens_at(tokens, i)) {
      start = i;
      break;
    }
    if (tail_asks_at(tokens, i)) {
      start = i;
      // "What is the density of Cu, FCC, ...?": an asking word earlier in the same sentence
      // asks; a phrase set off at its end is part of what it asks about.
      for (size_t k = i; k-- > 0 && !is_clause_end(tokens[k]);)
        if (asks_at(tokens, k) || arrow_ends_at(tokens, k) ||
            (tokens[k].kind == TokenKind::Word && asks_contracted(without_apostrophes(tokens[k].text)))) {
          start = k;
          break;
        }
      break;
    }
  }
  size_t end = tokens.size();
  // "Calculate the cell potential and state which electrode corrodes": a choice joined on
  // after a quantity already asked names a thing, not a number; the quantity asked before
  // it is the question's, and its clause ends where the choice begins.
  if (const std::optional<size_t> join = joined_choice_at(tokens, start)) {
    for (size_t k = *join; k-- > 0 && !is_clause_end(tokens[k]);)
      if (asks_at(tokens, k) || convert_opens_at(tokens, k)) return {k, *join};
  }
  for (size_t i = start + 1; i < tokens.size(); ++i) {
    if (is_clause_end(tokens[i])) {
      end = i;
      break;
    }
  }
  return {start, end};
}

// "tetragonal (102) spacing", "(110) d?", "% crystallinity?": where a short question with no
// asking word opens with the lattice, the plane or the percent sign of what it asks, the
// asked words follow them. Where they start, or `s` itself.
size_t after_short_opening(std::span<const Token> tokens, size_t s, size_t e) {
  size_t k = s;
  while (k < e && tokens[k].kind == TokenKind::Word &&
         (is_cubic_structure(tokens[k].text) || field_lexicon().lattice_names.contains(tokens[k].text)))
    ++k;
  if (k < e && is_mark_of(tokens[k], {"%"}) && k == s) return k + 1;
  if (k < e && tokens[k].kind != TokenKind::Word)
    if (const std::optional<IndexNotation> notation = index_notation_at(tokens, k)) return k + notation->tokens_used;
  return s;
}

// "How long must the fibres be?", "how thick should the coating be if ...": the size asked
// of what stands between the auxiliary and a closing "be". "How long must the steel be
// carburized" asks the time the treatment takes.
std::optional<NounPhrase> asked_size(std::span<const Token> tokens, size_t s, size_t e) {
  static constexpr std::pair<std::string_view, std::string_view> kSizes[] = {
      {"long", "length"}, {"wide", "width"}, {"thick", "thickness"}, {"deep", "depth"}, {"big", "size"}, {"large", "size"}};
  static constexpr std::string_view kAuxiliaries[] = {"must", "should", "would", "will", "does", "do",
                                                      "is",   "are",    "was",   "were", "need", "needs",
                                                      "can",  "could",  "may",   "might"};
  static constexpr std::string_view kBeing[] = {"is", "are", "was", "were"};
  static constexpr std::string_view kAfterBe[] = {"if",     "so",      "for",   "to",  "in",  "when",  "given",
                                                  "with",   "assuming", "before", "without", "under", "at", "and",
                                                  "while",  "unless",  "until"};
  // "how long can a crack grow before ...": a verb of becoming closes the subject like "be" and
  // never names a treatment.
  static constexpr std::string_view kBecoming[] = {"get", "grow", "become"};
  static constexpr std::string_view kHolding[] = {"with", "containing", "having", "carrying", "holding"};
  const LexiconSet& sized_things = field_lexicon().sized_things;
  auto word_in = [](std::string_view w, auto&& list) {
    return std::find(std::begin(list), std::end(list), w) != std::end(list);
  };
  auto word = [&](size_t i, auto&& list) {
    return i < e && tokens[i].kind == TokenKind::Word &&
           std::find(std::begin(list), std::end(list), tokens[i].text) != std::end(list);
  };
  if (s + 3 >= e || tokens[s].kind != TokenKind::Word || tokens[s].text != "how" || !word(s + 2, kAuxiliaries))
    return std::nullopt;
  // "How far is E_F above E_i?", "how far is the intrinsic level from midgap?": a distance
  // between two levels is the quantity the subject after "is" names, as "how long is the
  // Burgers vector" asks the vector.
  if (tokens[s + 1].kind == TokenKind::Word && tokens[s + 1].text == "far" &&
      (tokens[s + 2].text == "is" || tokens[s + 2].text == "are")) {
    NounPhrase phrase = read_noun_phrase(tokens, s + 3, e);
    if (!phrase.head.empty()) return phrase;
  }
  std::string_view size, adjective_read;
  for (const auto& [adjective, noun] : kSizes)
    if (tokens[s + 1].kind == TokenKind::Word && tokens[s + 1].text == adjective) {
      size = noun;
      adjective_read = adjective;
    }
  if (size.empty()) return std::nullopt;
  // "how long must a 0.2 wt% C steel be carburized": the subject may hold its composition.
  // The subject may also list the values of the thing ("a wire with a diameter of 0.5 mm and
  // a resistivity of 2.82 × 10^-8 Ω·m"): its "be" is looked for to the end of the sentence.
  for (size_t b = s + 4; b < e && b < s + 28; ++b) {
    if (tokens[b].kind == TokenKind::Mark && (tokens[b].raw == "." || tokens[b].raw == "?" || tokens[b].raw == ";")) break;
    if (b >= s + 16 && tokens[b].kind == TokenKind::Word && tokens[b].text != "be" && word(b, kAuxiliaries)) break;
    const bool becoming = word(b, kBecoming);
    if (tokens[b].kind != TokenKind::Word || (tokens[b].text != "be" && !becoming)) continue;
    const bool treated = !becoming && b + 1 < e && tokens[b + 1].kind == TokenKind::Word && !word(b + 1, kAfterBe);
    if (treated && size != "length") return std::nullopt;
    // "How big can the stress be" asks the stress, not a size: "big" and "large" ask a size
    // only of a thing that has one.
    if (size == "size" && !word(b - 1, sized_things)) return std::nullopt;
    NounPhrase phrase;
    phrase.head.emplace_back(treated ? "time" : size);
    if (!treated) phrase.size = adjective_read;
    for (size_t i = s + 3; i < b && phrase.of_words.size() < 6; ++i) {
      // "a steel with 0.2 wt% C": what follows says what the thing holds, not what it is.
      if (word(i, kHolding)) break;
      // "a 0.2 wt% C steel": the unit of a number in the subject is no word of the thing.
      if (i > s + 3 && tokens[i - 1].kind == TokenKind::Number) continue;
      if (tokens[i].kind == TokenKind::Word && tokens[i].text != "to" && tokens[i].text != "need" &&
          tokens[i].text != "needs")
        phrase.of_words.push_back(without_apostrophes(tokens[i].text));
    }
    return phrase;
  }
  // "How long is the Burgers vector?", "how long is the edge of its unit cell?": with no "be"
  // to close it, the subject after "is" is a length by its own name, and it is what is asked.
  // A thing that merely has a length ("how long is the crack") is asked its length as above.
  if (size == "length" && (tokens[s + 2].text == "is" || tokens[s + 2].text == "are")) {
    // "How long is it?", "how long are they?": the thing spoken of before, its length asked.
    // "How long is it before it fails" runs on past the pronoun and asks a time.
    static constexpr std::string_view kPronouns[] = {"it", "they"};
    const bool closes = s + 4 == e || (s + 4 < e && tokens[s + 4].kind == TokenKind::Mark &&
                                       (tokens[s + 4].raw == "?" || tokens[s + 4].raw == "."));
    if (word(s + 3, kPronouns) && closes) {
      NounPhrase phrase;
      phrase.head.emplace_back(size);
      phrase.size = adjective_read;
      return phrase;
    }
    NounPhrase phrase = read_noun_phrase(tokens, s + 3, e);
    if (!phrase.head.empty() && !word_in(phrase.head.back(), sized_things)) return phrase;
  }
  // "How large is the critical nucleus?", "how long was the crack?": the size of a thing
  // that has one, asked with no "be" to close it.
  if ((size == "size" || size == "length") && word(s + 2, kBeing)) {
    const NounPhrase named = read_noun_phrase(tokens, s + 3, e);
    if (named.head.empty() || !word_in(named.head.back(), sized_things)) return std::nullopt;
    NounPhrase phrase;
    phrase.head.emplace_back(size);
    phrase.size = adjective_read;
    for (size_t i = s + 3; i < e && phrase.of_words.size() < 6 && tokens[i].kind == TokenKind::Word; ++i) {
      phrase.of_words.push_back(without_apostrophes(tokens[i].text));
      if (tokens[i].text == named.head.back()) break;
    }
    return phrase;
  }
  return std::nullopt;
}

// "How many kilograms of each phase", "how many pounds of liquid": a mass asked by its unit.
std::optional<NounPhrase> asked_mass(std::span<const Token> tokens, size_t s, size_t e) {
  static constexpr std::string_view kMassUnits[] = {"pounds", "lbs", "kilograms", "kilogrammes", "grams",
                                                    "grammes", "tonnes", "tons"};
  if (s + 3 >= e || tokens[s].kind != TokenKind::Word || tokens[s].text != "how" ||
      tokens[s + 1].kind != TokenKind::Word || (tokens[s + 1].text != "many" && tokens[s + 1].text != "much") ||
      tokens[s + 2].kind != TokenKind::Word || tokens[s + 3].kind != TokenKind::Word || tokens[s + 3].text != "of" ||
      std::find(std::begin(kMassUnits), std::end(kMassUnits), tokens[s + 2].text) == std::end(kMassUnits))
    return std::nullopt;
  NounPhrase phrase = read_noun_phrase(tokens, s + 2, e);
  phrase.head = {"mass"};
  phrase.plural = false;
  return phrase;
}

NounPhrase read_asked_phrase(std::span<const Token> tokens) {
  auto [s, e] = find_asking_clause(tokens);
  if (std::optional<NounPhrase> size = asked_size(tokens, s, e)) return *size;
  if (std::optional<NounPhrase> mass = asked_mass(tokens, s, e)) return *mass;
  if (std::optional<NounPhrase> amount = asked_amount(tokens, s, e)) return *amount;
  if (s < tokens.size() && opens_asked_phrase(tokens, s)) return read_noun_phrase(tokens, s + 1, e);
  if (!tokens.empty() && s == 0)
    if (const size_t from = after_short_opening(tokens, s, e); from > s && from < e && tokens[from].kind == TokenKind::Word)
      return read_noun_phrase(tokens, from, e);
  // "Convert the [110] direction into four-index notation": what is asked is what the
  // given thing becomes, after "into" (or, without one, after the first "to"). The sentence
  // may follow the values ("A bar ... 0.05. Convert it to true stress.").
  if (s < e && tokens[s].kind == TokenKind::Word && tokens[s].text == "convert") {
    for (std::string_view link : {"into", "to"})
      for (size_t i = s + 1; i < e; ++i)
        if (tokens[i].kind == TokenKind::Word && tokens[i].text == link) return read_noun_phrase(tokens, i + 1, e);
  }
  if (tokens.empty() || tokens[0].kind != TokenKind::Word || is_check_opener(tokens[0].text)) return {};
  return read_noun_phrase(tokens, s, e);
}

}  // namespace

// Where the asking word at `i` opens a choice ("which electrode corrodes", "which metal is
// oxidized") joined by "and" onto what came before, with a verb of telling between them or
// none, the position of that "and" (or of the comma before it). A choice that states a number
// asks about it and is no mere choice.
std::optional<size_t> joined_choice_at(std::span<const Token> tokens, size_t i) {
  static constexpr std::string_view kTelling[] = {"state", "indicate", "identify", "say", "determine", "tell",
                                                  "specify", "name", "decide", "predict", "explain", "note", "show"};
  if (tokens[i].kind != TokenKind::Word || tokens[i].text != "which" || i < 2) return std::nullopt;
  for (size_t k = i + 1; k < tokens.size() && !is_clause_end(tokens[k]); ++k)
    if (tokens[k].kind == TokenKind::Number) return std::nullopt;
  size_t k = i - 1;
  if (tokens[k].kind == TokenKind::Word &&
      std::find(std::begin(kTelling), std::end(kTelling), tokens[k].text) != std::end(kTelling))
    --k;
  if (tokens[k].kind != TokenKind::Word || tokens[k].text != "and" || k == 0) return std::nullopt;
  if (tokens[k - 1].kind == TokenKind::Mark && tokens[k - 1].raw == ",") --k;
  return k;
}

// "How large a temperature rise gives ...", "how big a load can it carry": a size adjective
// with an article before a quantity asks that quantity, as "what" would. A thing that has a
// size of its own ("how large a nucleus") is asked its size, as asked_size reads it.
std::optional<NounPhrase> asked_amount(std::span<const Token> tokens, size_t s, size_t e) {
  static constexpr std::string_view kAmounts[] = {"large", "big", "great"};
  static constexpr std::string_view kArticles[] = {"a", "an"};
  auto word_in = [&](size_t i, auto&& list) {
    return i < e && tokens[i].kind == TokenKind::Word &&
           std::find(std::begin(list), std::end(list), tokens[i].text) != std::end(list);
  };
  if (s + 3 >= e || tokens[s].kind != TokenKind::Word || tokens[s].text != "how" || !word_in(s + 1, kAmounts) ||
      !word_in(s + 2, kArticles))
    return std::nullopt;
  NounPhrase phrase = read_noun_phrase(tokens, s + 3, e);
  if (phrase.head.empty() || field_lexicon().sized_things.contains(phrase.head.back())) return std::nullopt;
  return phrase;
}

std::pair<size_t, size_t> find_asking_clause(std::span<const Token> tokens) {
  thread_local TokenMemo<std::pair<size_t, size_t>> memo;
  return memo.get(tokens, [&] { return read_asking_clause(tokens); });
}

NounPhrase asked_phrase(std::span<const Token> tokens) {
  thread_local TokenMemo<NounPhrase> memo;
  return memo.get(tokens, [&] { return read_asked_phrase(tokens); });
}

std::vector<std::string> asked_phrase_words(std::span<const Token> tokens) { return asked_phrase(tokens).head; }

std::vector<std::string> asked_of_words(std::span<const Token> tokens) { return asked_phrase(tokens).of_words; }

}  // namespace zy::ask
