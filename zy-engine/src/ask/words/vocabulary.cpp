#include "ask/words/vocabulary.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include "ask/forms/unit_aside.h"
#include "ask/words/content_words.h"
#include "ask/words/field_lexicon.h"
#include "ask/numbers/index_notation.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/words/vocabulary_shared.h"
#include "platform/thread_memo.h"
#include "platform/unicode.h"
#include "units/unit.h"

namespace zy::ask {

namespace {

// "btw" is "between" typed in a hurry ("angle btw [100] and [111]").
constexpr std::array<std::string_view, 60> kClauseWords = {
    "given", "with",  "when",  "if",    "where", "using", "that",   "which",  "whose",  "assuming", "for",
    "from",  "of",    "in",    "at",    "to",    "by",    "on",     "after",  "before", "under",    "between",
    "while", "as",    "than",  "and",   "or",    "is",    "are",    "was",    "were",   "be",       "will",
    "does",  "do",    "would", "should", "can",  "could", "must",   "has",    "have",   "had",      "about",
    "around", "over", "across", "among", "within", "per", "versus", "vs",     "into",   "onto",     "through",
    "along", "btw",   "until", "till",  "inside"};

// Passed over before the first head word: articles, the verb of "what is", and the
// auxiliary of "how much does its volume increase".
constexpr std::array<std::string_view, 35> kPhraseFillers = {
    "a",     "is",       "an",        "be",       "are",        "was",       "the",         "its",
    "new",   "were",     "this",      "that",     "will",       "much",      "many",        "their",
    "these", "would",    "value",     "exact",    "total",      "values",    "needed",      "required",
    "expected", "resulting", "numerical", "approximate", "corresponding", "does", "do", "did",
    "estimated", "predicted", "resultant"};

// Verbs that follow the asked noun and end it: "what stress builds up", "which reflections
// appear", "what thermal stress develops when ...", and those that say what the asked
// quantity does to another one ("What design stress gives a failure probability of
// 0.001?"). What comes after is no part of the quantity's name.
constexpr std::string_view kHeadEndingVerbs[] = {
    "act",    "acts",     "appear",  "appears", "arise",   "arises",      "build",   "builds",
    "develop", "develops", "exist",  "exists",  "occur",   "occurs",      "gives",   "produces",
    "causes", "leads",    "ensures", "allows",  "permits", "corresponds", "keeps", "forms",   "coexist",
    "coexists", "flows",  "passes",
    // Said after the noun they qualify: "the stress required for the crack to propagate",
    // "the true strain corresponding to an engineering strain of 0.3", "the ductility
    // expressed as percent elongation".
    "required", "needed", "corresponding", "expressed"};

constexpr std::array<std::string_view, 5> kOfLinks = {"of", "in", "for", "about", "around"};

constexpr std::array<std::string_view, 10> kOfFillers = {"a",  "an",   "of",   "the",   "its",
                                                          "for", "this", "each", "these", "their"};

constexpr std::array<std::string_view, 15> kAskingWords = {
    "how",     "what",    "find",    "give",     "which",    "state",     "obtain",   "report",
    "compute", "express", "predict", "estimate", "evaluate", "calculate", "determine"};

constexpr std::array<std::string_view, 50> kCheckOpeners = {
    "verify", "check", "show",  "prove",  "decide", "test",  "confirm", "is",      "are",  "does",
    "do",     "can",   "will",  "would",  "should", "could", "if",      "given",   "suppose", "assume",
    "consider", "let", "use",   "using",  "with",   "for",   "in",      "a",       "an",   "there",
    "we",     "i",     "you",   "they",   "it",     "here",  "this",    "that",    "these", "those",
    "imagine", "assess", "tell", "say",   "on",     "at",    "after",   "when",    "two",  "three"};

constexpr std::array<std::string_view, 26> kDataNouns = {
    "set",    "data",   "list",   "item",   "value",   "given",     "score",      "point",   "these",
    "those",  "above",  "below",  "entry",  "group",   "sample",    "number",     "series",  "result",
    "figure", "record", "dataset", "reading", "following", "collection", "observation", "measurement"};

constexpr std::array<std::string_view, 30> kArithmeticWords = {
    "divided",  "divide",     "ratio",    "times",      "plus",       "minus",    "multiplied", "multiply",
    "product",  "squared",    "square",   "root",       "twice",      "double",   "triple",     "half",
    "adding",   "add",        "subtract", "subtracting", "difference", "quotient", "reciprocal", "inverse",
    "percent",  "percentage", "fraction", "proportion", "total",      "combined"};

constexpr std::array<std::string_view, 27> kDirectionWords = {
    "no",      "not",      "nor",      "cant",       "dont",      "isnt",       "wont",
    "omit",    "never",    "arent",    "except",     "ignore",    "rather",     "cannot",
    "doesnt",  "without",  "neither",  "instead",    "neglect",   "ignoring",   "shouldnt",
    "omitting", "excluding", "clockwise", "neglecting", "anticlockwise", "counterclockwise"};

// Plurals that the plural rule of normalize_word does not reach ("the moduli" is the
// modulus) are the model's: "irregular_plurals". So are an arithmetic word and the noun after
// it that name a thing and ask no arithmetic ("the triple point", "a half-life"):
// "names_with_arithmetic_words".

constexpr std::string_view kArticles[] = {"a", "an", "the", "its", "their", "this", "that", "these", "those", "each"};

std::vector<std::string> split_at(std::string_view text, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t cut = text.find(sep, start);
    if (cut == std::string_view::npos) {
      out.emplace_back(text.substr(start));
      return out;
    }
    out.emplace_back(text.substr(start, cut - start));
    start = cut + 1;
  }
}

}  // namespace

bool is_clause_end(const Token& t) {
  return t.kind == TokenKind::Mark && (t.raw == "." || t.raw == "?" || t.raw == "!" || t.raw == ";");
}

bool is_clause_word(std::string_view w) {
  static const std::unordered_set<std::string_view> set = set_of(kClauseWords);
  return set.contains(w);
}
bool is_phrase_filler(std::string_view w) {
  static const std::unordered_set<std::string_view> set = set_of(kPhraseFillers);
  return set.contains(w);
}
bool is_of_link(std::string_view w) { return in_list(kOfLinks, w); }
bool is_of_filler(std::string_view w) { return in_list(kOfFillers, w); }
bool is_asking_word(std::string_view w) {
  static const std::unordered_set<std::string_view> set = set_of(kAskingWords);
  return set.contains(w);
}
bool is_check_opener(std::string_view w) { return in_list(kCheckOpeners, w); }
bool is_data_noun(std::string_view w) {
  static const std::unordered_set<std::string_view> set = set_of(kDataNouns);
  return set.contains(w);
}
bool is_arithmetic_word(std::string_view w) {
  static const std::unordered_set<std::string_view> set = set_of(kArithmeticWords);
  return set.contains(w);
}
bool is_direction_word(std::string_view w) {
  static const std::unordered_set<std::string_view> set = set_of(kDirectionWords);
  return set.contains(w);
}

bool is_share_word(std::string_view w) {
  return w == "fraction" || w == "percent" || w == "percentage" || w == "proportion";
}

bool names_a_thing(std::string_view arithmetic_word, std::string_view next) {
  for (const auto& [word, noun] : field_word_pairs("names_with_arithmetic_words"))
    if (arithmetic_word == word && next == noun) return true;
  return false;
}

bool asks_at(std::span<const Token> tokens, size_t i) {
  const Token& t = tokens[i];
  if (t.kind != TokenKind::Word) return false;
  // "what's", "how's": the asking word with "is" contracted onto it.
  if (!is_asking_word(t.text)) return t.text == "what's" || t.text == "whats" || t.text == "how's";
  if (i == 0) return true;
  auto article = [&](size_t k) { return tokens[k].kind == TokenKind::Word && in_list_of(kArticles, tokens[k].text); };
  const Token& before = tokens[i - 1];
  // "the state", "the annealed state", "a rough estimate": a noun.
  if (article(i - 1)) return false;
  const bool pronoun = t.text == "which" || t.text == "what" || t.text == "how";
  if (!pronoun && i >= 2 && article(i - 2) && before.kind == TokenKind::Word && !is_clause_word(before.text) &&
      !is_asking_word(before.text))
    return false;
  if (t.text == "which" && before.raw == ",") return false;
  // "what molar heat capacity does the model give", "which strength would you predict": the
  // verb of a question already asked by "what" or "which", not a new one.
  if (!pronoun) {
    static constexpr std::string_view kAuxiliaries[] = {"does", "do", "did", "will", "would", "can",
                                                        "could", "should", "might", "may"};
    bool auxiliary = false;
    for (size_t k = i, seen = 0; k-- > 0 && seen < 12; ++seen) {
      const Token& w = tokens[k];
      if (w.kind == TokenKind::Mark && (w.raw == "." || w.raw == "?" || w.raw == "!" || w.raw == ";")) break;
      if (w.kind != TokenKind::Word) continue;
      if (in_list_of(kAuxiliaries, w.text)) auxiliary = true;
      else if (auxiliary && (w.text == "what" || w.text == "which")) return false;
      // "how many degrees of freedom does the phase rule give?": a verb that ends the
      // question asks nothing after it.
      else if (auxiliary && w.text == "how" &&
               (i + 1 == tokens.size() || (tokens[i + 1].kind == TokenKind::Mark && is_clause_end(tokens[i + 1]))))
        return false;
    }
  }
  // "a tetragonal tin, for which a = 0.58 nm": a relative clause; "At which temperature
  // ...?" opening its sentence still asks.
  static constexpr std::string_view kPrepositions[] = {"for", "in",   "at",    "of",   "on",   "by",    "with",
                                                       "from", "to", "under", "into", "over", "during", "through"};
  // "the flux through the plate at steady state.": a verb after a preposition and the word
  // that qualifies it, with no object after it, is that phrase's noun, as after an article;
  // "In copper calculate the density" still asks.
  const bool no_object = i + 1 == tokens.size() || tokens[i + 1].kind == TokenKind::Mark ||
                         (tokens[i + 1].kind == TokenKind::Word && in_list_of(kPrepositions, tokens[i + 1].text));
  if (!pronoun && no_object && i >= 2 && before.kind == TokenKind::Word && !is_clause_word(before.text) &&
      !is_asking_word(before.text) && tokens[i - 2].kind == TokenKind::Word && in_list_of(kPrepositions, tokens[i - 2].text))
    return false;
  if (t.text == "which" && before.kind == TokenKind::Word && in_list_of(kPrepositions, before.text)) {
    const bool opens = i == 1 || (tokens[i - 2].kind == TokenKind::Mark &&
                                  (tokens[i - 2].raw == "." || tokens[i - 2].raw == "?" || tokens[i - 2].raw == "!" ||
                                   tokens[i - 2].raw == ";" || tokens[i - 2].raw == ":"));
    if (!opens) return false;
  }
  return true;
}

bool is_arrow(std::span<const Token> tokens, size_t at) {
  const Token& t = tokens[at];
  if (t.kind != TokenKind::Mark) return false;
  if (t.raw == "\u2192" || t.raw == "\u21D2") return true;
  return at > 0 && !t.spaced && t.raw == ">" && (tokens[at - 1].raw == "-" || tokens[at - 1].raw == "=");
}

bool arrow_ends_at(std::span<const Token> tokens, size_t i) {
  if (!is_arrow(tokens, i)) return false;
  const Token& t = tokens[i];
  // "BCC -> FCC" is a change of structure, not a question for what follows.
  const size_t before = t.raw == ">" ? i - 1 : i;
  auto structure = [&](size_t k) {
    return k < tokens.size() && tokens[k].kind == TokenKind::Word && (is_cubic_structure(tokens[k].text) || field_lexicon().hexagonal_structures.contains(tokens[k].text));
  };
  // "BCC => R = ?" asks R all the same: the name after the arrow is asked straight.
  auto asked_straight = [&](size_t k) {
    if (k >= tokens.size() || tokens[k].kind != TokenKind::Word) return false;
    if (k + 1 == tokens.size()) return true;
    const Token& next = tokens[k + 1];
    if (next.kind != TokenKind::Mark) return false;
    if (next.raw == "?") return true;
    return next.raw == "=" && (k + 2 == tokens.size() || (tokens[k + 2].kind == TokenKind::Mark && tokens[k + 2].raw == "?"));
  };
  if ((before > 0 && structure(before - 1) && !asked_straight(i + 1)) || structure(i + 1)) return false;
  // "M → M2+", "M → M3+ + 3e-", "M → MO": an element turned into its own ion or compound is
  // a reaction the question writes, not a question for what follows.
  if (before > 0 && i + 1 < tokens.size() && tokens[before - 1].kind == TokenKind::Word &&
      tokens[i + 1].kind == TokenKind::Word && is_element_symbol(tokens[before - 1].raw)) {
    const std::string& element = tokens[before - 1].raw;
    const std::string& made = tokens[i + 1].raw;
    if (made.starts_with(element)) {
      const bool glued_charge = made.size() == element.size() && i + 2 < tokens.size() && !tokens[i + 2].spaced &&
                                (tokens[i + 2].kind == TokenKind::Number || tokens[i + 2].raw == "+");
      const char next = made.size() > element.size() ? made[element.size()] : '\0';
      const bool formula = (next >= '0' && next <= '9') || (next >= 'A' && next <= 'Z') || next == '+';
      if (glued_charge || formula) return false;
    }
  }
  // What it points at is asked only where nothing but names follows it: "... → lc", "-> ρ, a".
  // "→ true strain of the bar", "→ ΔT in the rod": a place or owner after the name says whose
  // the asked quantity is, and is no part of its name.
  size_t words = 0, owner = 0;
  bool of = false;
  for (size_t k = i + 1; k < tokens.size() && !is_clause_end(tokens[k]); ++k) {
    // "-> El, Et: Vf 0.4, ...": an arrow that opens the question names what it asks, and a
    // colon after the names opens the values.
    if (before == 0 && words > 0 && tokens[k].kind == TokenKind::Mark && tokens[k].raw == ":") break;
    // "-> 2θ": a count glued to a letter is part of a symbol, not a value.
    const bool glued = tokens[k].kind == TokenKind::Number && k + 1 < tokens.size() &&
                       tokens[k + 1].kind == TokenKind::Word && !tokens[k + 1].spaced;
    // "→ σ_y = ?": an "=" that asks ends the names, as the "?" would alone.
    if (tokens[k].kind == TokenKind::Mark && tokens[k].raw == "=" &&
        (k + 1 == tokens.size() || (tokens[k + 1].kind == TokenKind::Mark && tokens[k + 1].raw == "?")))
      break;
    if ((tokens[k].kind == TokenKind::Number && !glued) || tokens[k].kind == TokenKind::Group || tokens[k].raw == "=")
      return false;
    // "→ t for x = 0.5 mm", "→ D at T = 1100 °C": the value the name is asked for is
    // written as a symbol's, and states a value the question gives like any other.
    if (words > 0 && owner == 0 && tokens[k].kind == TokenKind::Word && (tokens[k].text == "for" || tokens[k].text == "at") &&
        k + 2 < tokens.size() && tokens[k + 1].kind == TokenKind::Word && tokens[k + 2].raw == "=")
      break;
    // "→ X after <time>?", "→ X at <T>": a time or condition told after the name is a
    // stated value, and the name before it is still the asked one.
    if (words > 0 && owner == 0 && tokens[k].kind == TokenKind::Word &&
        (tokens[k].text == "after" || tokens[k].text == "at") && k + 1 < tokens.size() &&
        tokens[k + 1].kind == TokenKind::Number)
      break;
    if (tokens[k].kind != TokenKind::Word) continue;
    // "→ coordination number by the radius-ratio rule", "→ Qd from the two points": the
    // means it is found by is told after its name, like a place, and is no part of it.
    if (owner == 0 && words > 0 &&
        (tokens[k].text == "of" || tokens[k].text == "in" || tokens[k].text == "at" || tokens[k].text == "by" ||
         tokens[k].text == "from" || tokens[k].text == "using" || tokens[k].text == "via")) {
      owner = 1;
      of = tokens[k].text == "of";
    }
    else if (owner > 0)
      ++owner;
    else
      ++words;
  }
  // A long "of" phrase may name the quantity itself ("size of the plastic zone at the tip");
  // a place may be told at more length ("in the gauge section of the bar").
  return words > 0 && words <= 4 && owner <= (of ? 4u : 8u);
}

bool is_mark_of(const Token& t, std::initializer_list<std::string_view> raws) {
  if (t.kind != TokenKind::Mark) return false;
  for (std::string_view r : raws)
    if (t.raw == r) return true;
  return false;
}

// An asking word, also as written with "is" contracted onto it: "what's", "how's".
bool asks_contracted(std::string_view w) {
  return is_asking_word(w) || w == "whats" || w == "hows" || w == "whatre";
}

namespace {

// "X = ?", "X =?", "X =" at the end: the "=" at tokens[at] asks for X.
bool equals_asks(std::span<const Token> tokens, size_t at) {
  return at + 1 >= tokens.size() || (tokens[at + 1].kind == TokenKind::Mark && tokens[at + 1].raw == "?");
}

// What a question is about, not a quantity: "copper", "BCC", "Fe".
bool names_subject(const Token& t) {
  return is_element_symbol(t.raw) || is_subject_word(normalize_word(without_apostrophes(t.text))) ||
         is_cubic_structure(t.text) || field_lexicon().hexagonal_structures.contains(t.text);
}

// Clause words after which a value says when or where the asked quantity is wanted ("stress
// after 30 min?", "parameter with C = 20?"), not the value of a quantity named before it.
bool sets_condition(std::string_view w) {
  return w == "after" || w == "at" || w == "for" || w == "with" || w == "when" || w == "if" || w == "under" ||
         w == "in" || w == "from" || w == "using";
}

}  // namespace

bool tail_asks_at(std::span<const Token> tokens, size_t i) {
  // A tail longer than this is no short asked phrase; the bound also keeps the search for
  // the asking clause linear.
  constexpr size_t kLongestTail = 14;
  // A dash, typed or pasted, stands apart from the words on both sides ("45 GPa - shear
  // modulus?"); a hyphen joins them.
  const bool dash = is_mark_of(tokens[i], {"-"}) && tokens[i].spaced && i + 1 < tokens.size() && tokens[i + 1].spaced;
  if (i == 0 || i + 1 >= tokens.size() || !(dash || is_mark_of(tokens[i], {":", ";", ",", ".", "?", "!"})))
    return false;
  const Token& first = tokens[i + 1];
  // "% crystallinity?": a percent sign may open what is asked.
  const size_t open = is_mark_of(first, {"%"}) ? i + 2 : i + 1;
  if (open >= tokens.size() || tokens[open].kind != TokenKind::Word) return false;
  const std::string& opener = tokens[open].text;
  if (is_clause_word(opener) || is_check_opener(opener) || asks_contracted(opener) ||
      (opener.find('\'') != std::string::npos && asks_contracted(without_apostrophes(opener))))
    return false;
  // The tail up to its "?" or the question's end: words, and the marks of symbols and lists.
  size_t words = 0;
  bool condition = false;  // a clause word read after the first word; values may follow it
  bool indices = false;    // Miller indices in the phrase, which only a "?" shows asked
  bool equated = false;    // "B = ?": written equal to the asked mark, the word is a symbol
  size_t k = open;
  // A bracket the phrase closes with ("Sommerfeld coefficient of the electronic heat capacity
  // (mJ/mol·K²) = ?") writes the unit or a condition of what is asked, not more of its name: its
  // tokens count to no phrase's length, though the whole tail stays within twice the bound.
  size_t bracketed = 0, depth = 0;
  const auto tail_length = [&] { return k - i - bracketed; };
  for (; k < tokens.size() && tail_length() <= kLongestTail && k - i <= 2 * kLongestTail; ++k) {
    const Token& t = tokens[k];
    if (is_clause_end(t)) break;
    if (depth > 0 || t.raw == "(") ++bracketed;
    if (t.raw == "(") ++depth;
    if (t.raw == ")" && depth > 0) --depth;
    if (t.kind == TokenKind::Word) {
      if (tokens.size() > k + 1 && tokens[k + 1].raw == "=" && !condition) {
        if (!equals_asks(tokens, k + 1)) return false;  // "σ = 1 MPa" states
        ++words;
        equated = true;
        k += 2;  // the "?" after the "=" ends the tail
        break;
      }
      if (!condition && words > 0 && sets_condition(t.text)) condition = true;
      if (!condition) ++words;
      continue;
    }
    if (condition) continue;
    // Indices name the planes or the direction the result is of: "spacing of the (101)
    // planes?"; a list of values ("[60, 120] MPa") states them.
    if (t.kind == TokenKind::Group) {
      if (t.raw.find(',') != std::string::npos || t.raw.find('.') != std::string::npos) return false;
      indices = true;
      continue;
    }
    if (t.raw == "(") {
      condition = true;  // "Larson-Miller parameter (C = 20)?"
      continue;
    }
    // "2θ", "r*", "|b|", "Mn, Mw", "n & k": marks and counts that write asked symbols. A
    // count is a whole number written in digits; "0.1241nm" is a value with its unit glued.
    const bool glued_count = t.kind == TokenKind::Number && !t.raw.empty() &&
                             t.raw.find_first_not_of("0123456789") == std::string::npos && k + 1 < tokens.size() &&
                             tokens[k + 1].kind == TokenKind::Word && !tokens[k + 1].spaced;
    if (!glued_count && !is_mark_of(t, {"*", "|", "'", "&", ",", "-", "/"})) return false;
  }
  if (tail_length() > kLongestTail || k - i > 2 * kLongestTail || words == 0) return false;
  // After a comma the phrase may be one more thing the question is about ("in titanium,
  // hexagonal with a = ..."): it asks only where the question does not open by naming a
  // quantity itself.
  const bool weak = is_mark_of(tokens[i], {","});
  const bool asked = k < tokens.size() && tokens[k].raw == "?";
  // Without a "?" the tail must end the question, and the question must ask nothing else.
  if (!asked && (condition || indices || (k < tokens.size() && k + 1 < tokens.size()))) return false;
  // The words before any condition: a material or a structure alone asks for nothing. A
  // symbol set equal to the asked mark is no material, though it spells one ("B = ?",
  // "C = ?", "K = ?").
  bool subject_only = !equated;
  for (size_t w = open, seen = 0; seen < words && w < k; ++w)
    if (tokens[w].kind == TokenKind::Word) {
      subject_only = subject_only && names_subject(tokens[w]);
      ++seen;
    }
  if (subject_only) return false;
  if (asked && !weak) return true;
  for (size_t j = 0; j < i; ++j)
    if (asks_at(tokens, j) || (tokens[j].kind == TokenKind::Word && asks_contracted(without_apostrophes(tokens[j].text))))
      return false;
  // After a colon or a dash the phrase is set off as what is wanted; after a comma or a
  // full stop only where the question does not open by naming a quantity itself.
  if (!weak && !is_mark_of(tokens[i], {";", "."})) return true;
  if (tokens[0].kind != TokenKind::Word || is_check_opener(tokens[0].text)) return true;
  // "Copper, FCC, R = 0.128 nm, density?": the material it opens with names no quantity.
  for (const std::string& w : read_noun_phrase(tokens, 0, i).head) {
    const std::string n = normalize_word(w);
    if (!is_subject_word(n) && !is_cubic_structure(n) && !field_lexicon().hexagonal_structures.contains(n) && !is_element_symbol(w)) return false;
  }
  return true;
}

bool opens_asked_phrase(std::span<const Token> tokens, size_t i) {
  return asks_at(tokens, i) || arrow_ends_at(tokens, i) || tail_asks_at(tokens, i);
}

bool is_asking_measure(std::span<const Token> tokens, size_t i) {
  if (i == 0 || i >= tokens.size() || tokens[i - 1].text != "how") return false;
  const std::string& w = tokens[i].text;
  return w == "many" || w == "much" || w == "long" || w == "far";
}

std::string without_apostrophes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != '\'') out += c;
  return out;
}

namespace {

// The noun a Latin plural is the plural of, or the word itself.
std::string singular_of(std::string word) {
  for (const auto& [plural, singular] : field_word_pairs("irregular_plurals"))
    if (word == plural) return singular;
  return word;
}

bool names_itself_with_of(std::string_view noun, std::string_view of_word) {
  for (const auto& [own, of] : field_word_pairs("nouns_named_with_of"))
    if (noun == own && of_word == of) return true;
  return false;
}

// "formed", "grown", "heated": a past participle that opens a clause after a noun ("a
// nucleus formed homogeneously"). Nouns that end so ("speed", "seed") are no participles.
bool is_participle(std::string_view w) {
  return uni::char_count(w) >= 5 && w.ends_with("ed") && !w.ends_with("eed");
}

// "homogeneously" is said of what is homogeneous: the adverb's adjective, or the word.
std::string adjective_of(std::string word) {
  if (word.size() > 6 && word.ends_with("ously")) word.resize(word.size() - 2);
  return word;
}

// "a 0.5 m bar", "a 15-m rail", "a 500 cm³ flask": the tokens after a number that write a
// length, an area or a volume, which measure the thing named after them; 0 where they
// write none.
std::optional<eng::Unit> measure_unit_at(std::span<const Token> tokens, size_t at, size_t end, size_t& last);

size_t measure_unit_after(std::span<const Token> tokens, size_t at, size_t end) {
  size_t last = at;
  const std::optional<eng::Unit> unit = measure_unit_at(tokens, at, end, last);
  if (!unit) return 0;
  for (int power = 1; power <= 3; ++power)
    if (unit->dims == eng::Dimensions::of(0, power, 0)) return last - at;
  return 0;
}

std::optional<eng::Unit> measure_unit_at(std::span<const Token> tokens, size_t at, size_t end, size_t& last) {
  size_t k = at + 1;
  if (k < end && tokens[k].kind == TokenKind::Mark && tokens[k].raw == "-" && !tokens[k].spaced) ++k;
  if (k >= end || tokens[k].kind != TokenKind::Word) return std::nullopt;
  std::string text = unit_piece(tokens[k]);  // "cm3" as "cm^3"
  last = k;
  if (k + 2 < end && tokens[k + 1].raw == "^" && !tokens[k + 1].spaced && tokens[k + 2].kind == TokenKind::Number &&
      !tokens[k + 2].spaced) {
    text += "^" + tokens[k + 2].raw;
    last = k + 2;
  }
  const eng::MessageOr<eng::Unit> unit = eng::parse_unit(text);
  if (!unit.ok()) return std::nullopt;
  return *unit;
}

bool is_plural_noun(std::string_view w) {
  for (const auto& [plural, singular] : field_word_pairs("irregular_plurals"))
    if (w == plural) return true;
  return !is_stop_word(w) && normalize_word(w) != w;
}

}  // namespace

MeasureBeforeNoun measure_before_noun(std::span<const Token> tokens, size_t at, size_t after) {
  // The objects a length before them is the length of, and the least length (m) that is
  // surely no diameter of theirs: "a 5 mm wire" is as likely the wire's thickness. The field's
  // long things ("fibre") are the model's ("long_things").
  static constexpr std::pair<std::string_view, double> kLong[] = {
      {"rod", 0.1},    {"bar", 0.1},     {"wire", 0.1},   {"beam", 0.1},   {"rail", 0.1},    {"girder", 0.1},
      {"track", 0.1},  {"strip", 0.1},   {"cable", 0.1},  {"filament", 0.1},
      {"ladder", 0.1}, {"gutter", 0.1},  {"hanger", 0.1}, {"column", 0.1}, {"pole", 0.1},    {"post", 0.1},
      {"shaft", 0.1},  {"bolt", 0.1},    {"slab", 0.5},   {"pipe", 0.5},   {"tube", 0.5},    {"bridge", 1.0},
  };
  static constexpr std::string_view kHolding[] = {"flask", "vessel", "bottle", "container", "tank", "beaker", "bulb", "jar"};
  static constexpr std::string_view kArticlesBefore[] = {"a", "an", "each", "one"};
  static constexpr std::string_view kComparing[] = {"as", "than", "like"};
  const MeasureBeforeNoun none;
  if (at == 0 || at >= tokens.size() || tokens[at].kind != TokenKind::Number) return none;
  if (tokens[at - 1].kind != TokenKind::Word || !in_list_of(kArticlesBefore, tokens[at - 1].text)) return none;
  if (at >= 2 && tokens[at - 2].kind == TokenKind::Word && in_list_of(kComparing, tokens[at - 2].text)) return none;
  size_t last = at;
  const std::optional<eng::Unit> unit = measure_unit_at(tokens, at, tokens.size(), last);
  if (!unit || last + 1 != after) return none;
  const int power = unit->dims == eng::Dimensions::of(0, 1, 0) ? 1 : unit->dims == eng::Dimensions::of(0, 3, 0) ? 3 : 0;
  if (power == 0) return none;
  const double value = std::strtod(tokens[at].raw.c_str(), nullptr);
  // At most three words (the material) before the object's noun, none of them another
  // extent or a clause of its own.
  for (size_t k = after; k < tokens.size() && k < after + 4; ++k) {
    const Token& t = tokens[k];
    if (t.kind != TokenKind::Word || !t.spaced) return none;
    const std::string w = normalize_word(without_apostrophes(t.text));
    if (is_clause_word(w) || is_measure_word(w) || w == "long" || w == "length") return none;
    if (power == 1) {
      for (const auto& [noun, least] : kLong)
        if (w == noun) return value * unit->factor >= least ? MeasureBeforeNoun{"long", k} : none;
      for (const auto& [noun, least] : field_word_pairs("long_things"))
        if (w == noun)
          return value * unit->factor >= std::strtod(least.c_str(), nullptr) ? MeasureBeforeNoun{"long", k} : none;
    }
    if (power == 3 && in_list_of(kHolding, w)) return MeasureBeforeNoun{"initial", k};
  }
  return none;
}

NounPhrase read_noun_phrase(std::span<const Token> tokens, size_t start, size_t end) {
  NounPhrase np;
  end = std::min(end, tokens.size());
  auto word_at = [&](size_t k) { return k < end && tokens[k].kind == TokenKind::Word; };
  size_t i = start;
  while (i < end) {
    const Token& t = tokens[i];
    if (t.kind == TokenKind::Word) {
      // "σf = 3.5 GPa": a name given its value states an input; it asks for nothing.
      // "critical crack length = ?" asks for it.
      if (i + 1 < end && tokens[i + 1].kind == TokenKind::Mark && tokens[i + 1].raw == "=" && !equals_asks(tokens, i + 1))
        break;
      std::string w = singular_of(without_apostrophes(t.text));
      if (np.head.empty()) {
        if (!is_phrase_filler(w)) np.head.push_back(std::move(w));
      } else {
        if (is_clause_word(w) || in_list_of(kHeadEndingVerbs, w)) break;
        np.head.push_back(std::move(w));
      }
      if (np.head.size() == 8) {
        ++i;
        break;
      }
    } else {
      if (const size_t aside = forms::unit_aside_end(tokens, i, end); !np.head.empty() && aside > i) {
        i = aside + 1;
        continue;
      }
      if (!np.head.empty()) break;
      // "the (111) interplanar spacing", "the [110] linear density": the indices written
      // before the noun say which plane or direction, as "the (111) planes" would after it.
      if (const std::optional<IndexNotation> notation = index_notation_at(tokens, i); notation && word_at(i + notation->tokens_used)) {
        i += notation->tokens_used;
        continue;
      }
      const bool passable = t.kind == TokenKind::Number || (t.kind == TokenKind::Mark && (t.raw == "'" || t.raw == "%"));
      if (!passable) break;
      // The unit of a measure written before the noun is no word of the phrase.
      if (t.kind == TokenKind::Number) i += measure_unit_after(tokens, i, end);
    }
    ++i;
  }
  // "the longitudinal and transverse moduli": two qualifiers share the plural noun after
  // them, and the first of them, with that noun, is asked first.
  if (np.head.size() == 1 && word_at(i) && (tokens[i].text == "and" || tokens[i].text == "or") && word_at(i + 1) &&
      word_at(i + 2) && !is_clause_word(tokens[i + 1].text) && !is_phrase_filler(tokens[i + 1].text) &&
      is_plural_noun(tokens[i + 2].text) && (i + 3 >= end || !word_at(i + 3) || is_clause_word(tokens[i + 3].text))) {
    np.head.push_back(singular_of(without_apostrophes(tokens[i + 2].text)));
    i += 3;
  }
  if (!np.head.empty()) {
    const size_t last = i - 1;  // the token of the last head word
    np.plural = last < tokens.size() && tokens[last].kind == TokenKind::Word && is_plural_noun(tokens[last].text);
  }
  size_t after = i;  // the first token after the phrase read so far
  if (i < end && is_of_link(tokens[i].text)) {
    size_t j = i + 1;
    for (; j < end; ++j) {
      const Token& t = tokens[j];
      if (t.kind != TokenKind::Word || np.of_words.size() == 6) break;
      std::string w = without_apostrophes(t.text);
      if (is_of_filler(w)) continue;
      if (is_clause_word(w)) break;
      // "for d = 0.2 nm": a symbol given its value is an input stated, not what the
      // quantity is of; "mass of β = ?" asks of β.
      if (j + 1 < end && ((tokens[j + 1].raw == "=" && !equals_asks(tokens, j + 1)) || tokens[j + 1].raw == ":")) break;
      // "a nucleus formed homogeneously": the participle says how the thing came about.
      if (!np.of_words.empty() && is_participle(w)) continue;
      // "of a specimen containing a surface flaw": what follows says what the thing has.
      if (!np.of_words.empty() && (w == "containing" || w == "having" || w == "carrying" || w == "holding")) break;
      // "the modulus of elasticity" is the modulus itself, not the modulus of something: the
      // model names such nouns with what follows their "of" ("nouns_named_with_of").
      if (np.of_words.empty() && !np.head.empty() && names_itself_with_of(singular_of(np.head.back()), w)) continue;
      np.of_words.push_back(adjective_of(singular_of(std::move(w))));
    }
    after = j;
  }
  // "in the longitudinal direction": which of the quantity's directions is asked.
  if (word_at(after) && tokens[after].text == "in" && word_at(after + 1) &&
      tokens[after + 1].text == "the" && word_at(after + 2) && word_at(after + 3) &&
      tokens[after + 3].text == "direction" && !is_clause_word(tokens[after + 2].text) && np.of_words.size() < 6)
    np.of_words.push_back(without_apostrophes(tokens[after + 2].text));
  return np;
}

std::vector<std::string> asked_terms(std::span<const std::string> words) {
  std::vector<std::string> out;
  auto produce = [&out](std::string_view w) {
    std::string n = normalize_word(w);
    if (!is_stop_word(n) && !is_data_noun(n)) out.push_back(std::move(n));
  };
  for (const std::string& w : words) {
    produce(w);
    if (w.find('-') == std::string::npos) continue;
    for (const std::string& piece : split_at(w, '-'))
      if (!piece.empty()) produce(piece);
  }
  return out;
}

WordSet distinctive_words(std::string_view text) {
  // Worked out once per thread and text: the checks of every reading compare capabilities'
  // names again and again. Emptied should a caller bring many texts.
  thread_local ThreadMemo<WordSet, 8192, false, true> memo;
  return memo.get(text, [&] {
    WordSet set;
    for (std::string& w : content_words(text))
      if (uni::char_count(w) >= 3 && w.find('-') == std::string::npos && !is_data_noun(w)) set.insert(std::move(w));
    return set;
  });
}

void insert_distinctive_word(WordSet& set, std::string_view word) {
  std::string n = normalize_word(word);
  if (!is_stop_word(n) && !is_data_noun(n)) set.insert(std::move(n));
}

std::vector<std::string> keep_distinctive(std::span<const std::string> words, const WordSet& excluded) {
  std::vector<std::string> out;
  for (const std::string& w : words)
    if (uni::char_count(w) >= 3 && !is_stop_word(w) && !is_data_noun(w) && !excluded.contains(w)) out.push_back(w);
  return out;
}

namespace {

std::vector<std::string> read_phrase_words(std::string_view text) {
  std::string lower = uni::to_lower(text);
  for (char& c : lower)
    if (c == '-' || c == '_') c = ' ';
  std::vector<std::string> out;
  for (const Token& t : tokenize(lower)) {
    if (t.kind != TokenKind::Word) continue;
    for (const std::string& piece : split_at(t.text, '-'))
      if (!piece.empty()) out.push_back(without_apostrophes(piece));
  }
  return out;
}

}  // namespace

// Every reading asks for the words of the same symbols' descriptions and the same question
// phrases again; as content_words does, each thread keeps what it read, in a bounded table.
std::vector<std::string> phrase_words(std::string_view text) {
  thread_local ThreadMemo<std::vector<std::string>, 4096, false, true> memo;
  return memo.get(text, [&] { return read_phrase_words(text); });
}

const std::vector<std::string>& model_phrase_words(const std::string& text) {
  // Model texts only, so the table stays small; emptied should a caller bring many.
  thread_local ThreadMemo<std::vector<std::string>, 8192, false, true> memo;
  return memo.get(text, [&] { return phrase_words(text); });
}

std::vector<std::string> normalized_pieces(std::string_view word) {
  std::vector<std::string> out;
  for (const std::string& piece : split_at(word, '-')) out.push_back(normalize_word(piece));
  return out;
}

size_t count_common_words(const WordSet& a, const WordSet& b) {
  const WordSet& small = a.size() <= b.size() ? a : b;
  const WordSet& large = a.size() <= b.size() ? b : a;
  size_t n = 0;
  for (const std::string& w : small) n += large.contains(w) ? 1 : 0;
  return n;
}

std::vector<std::string> question_word_pieces(std::span<const Token> tokens) {
  // One pass over the question's words for every check of every reading that walks them.
  auto read = [&] {
    std::vector<std::string> out;
    for (const Token& t : tokens) {
      if (t.kind != TokenKind::Word) continue;
      for (const std::string& piece : split_at(t.text, '-'))
        if (!piece.empty()) out.push_back(without_apostrophes(piece));
    }
    return out;
  };
  // A single word's pieces cost less than looking them up, and asked word by word they
  // would push the question's own out of the few the memo keeps.
  if (tokens.size() <= 1) return read();
  thread_local TokenMemo<std::vector<std::string>> memo;
  return memo.get(tokens, read);
}

}  // namespace zy::ask
