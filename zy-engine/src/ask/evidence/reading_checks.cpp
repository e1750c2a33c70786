// Signs that a question is about something other than this capability, or about another
// of its results, each written as a doubt; and the rank correction of the asked phrase.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "ask/question/asked_output.h"
#include "ask/words/content_words.h"
#include "ask/words/field_lexicon.h"
#include "ask/forms/unit_words.h"
#include "ask/numbers/index_notation.h"
#include "ask/words/meaning_words.h"
#include "ask/question/procedure_steps.h"
#include "ask/search/ranking.h"
#include "ask/evidence/reading_checks_evidence.h"
#include "ask/evidence/reading_checks_shared.h"
#include "ask/search/search_index.h"
#include "ask/values/values.h"
#include "platform/thread_memo.h"
#include "platform/unicode.h"
#include "units/symbol_unit.h"
#include "units/unit.h"

namespace zy::ask {

std::vector<std::string> split_at(std::string_view text, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    const size_t cut = text.find(sep, start);
    if (cut == std::string_view::npos) {
      out.emplace_back(text.substr(start));
      return out;
    }
    out.emplace_back(text.substr(start, cut - start));
    start = cut + 1;
  }
}

// Only ever given the package's own texts (names, keywords, meanings, phrases), whose
// words are worked out once.
void add_content_words(WordSet& set, std::string_view text) {
  for (const std::string& w : package_phrase_words(text)) set.insert(w);
}

void add_symbol_pieces(WordSet& set, const std::string& symbol) {
  for (const std::string& piece : split_at(uni::to_lower(symbol), '_'))
    if (!piece.empty()) set.insert(normalize_word(piece));
}

const eng::OutputSpec* find_output(const eng::ProcedureSpec& spec, const std::string& symbol) {
  for (const eng::OutputSpec& o : spec.outputs)
    if (o.symbol == symbol) return &o;
  return nullptr;
}

std::optional<size_t> own_document(const ReadingState& st) {
  for (size_t d = 0; d < st.index.docs.size(); ++d)
    if (st.index.docs[d].key == st.spec.key) return d;
  return std::nullopt;
}

bool idf_at_least(const ReadingState& st, const std::string& word, float threshold) {
  auto it = st.index.idf.find(word);
  return it != st.index.idf.end() && it->second >= threshold;
}

namespace {

// "E is given two different values, 200 GPa and 70 GPa".
std::string different_values_doubt(const std::string& symbol, std::span<const eng::InputValue> values) {
  static constexpr std::string_view kCounts[] = {"two", "three", "four"};
  const size_t n = values.size();
  std::string text = symbol + " is given " +
                     (n - 2 < std::size(kCounts) ? std::string(kCounts[n - 2]) : std::to_string(n)) + " different values, ";
  for (size_t k = 0; k < n; ++k) text += (k == 0 ? "" : k + 1 == n ? " and " : ", ") + eng::input_text(values[k]);
  return text;
}

}  // namespace

// The question as the asked phrase is read from it. Words that gave an input its value ("a
// second-order reflection" of the order n) belong to that value, as a unit belongs to its
// number: they end the asked phrase and are never asked words themselves. `storage` keeps
// the copy when there is one to make.
const std::vector<Token>& asked_tokens(const ReadingState& st, std::vector<Token>& storage) {
  for (size_t i = 0; i < st.size(); ++i) {
    // "in kg/m^3" at the end: the unit the result is wanted in, no word of what is asked.
    if (const size_t unit = display_unit_at(st, i); unit > 0) {
      if (storage.empty()) storage = st.tokens;
      for (size_t k = i; k <= i + unit; ++k) storage[k] = make_token(TokenKind::Mark, ",", true);
      continue;
    }
    // "thermal stress E 200 GPa alpha ...": an input's symbol written straight before the
    // value it was given names that value; it is no asked word.
    if (st.tokens[i].kind == TokenKind::Word && !st.in_unit[i] && i + 1 < st.size() &&
        (st.tokens[i + 1].kind == TokenKind::Number || st.tokens[i + 1].kind == TokenKind::Group)) {
      const eng::InputSpec* input = values::input_by_word(st.spec, st.tokens[i]);
      if (input && st.filled.contains(input->symbol)) {
        if (storage.empty()) storage = st.tokens;
        storage[i] = make_token(TokenKind::Mark, ",", true);
        continue;
      }
    }
    if (!st.in_unit[i] || st.tokens[i].kind != TokenKind::Word || (i > 0 && st.in_unit[i - 1])) continue;
    // A unit after its number ("0.2 nm") is no value written in words.
    if (i > 0 && (st.tokens[i - 1].kind == TokenKind::Number || st.tokens[i - 1].kind == TokenKind::Group)) continue;
    if (storage.empty()) storage = st.tokens;
    size_t end = i;
    while (end < st.size() && st.in_unit[end]) ++end;
    // "the first-order diffraction angle": words of a value written before the asked words
    // qualify them as an article does; they do not end the phrase they stand in.
    const bool qualifies = i > 0 && st.tokens[i - 1].kind == TokenKind::Word && end < st.size() &&
                           st.tokens[end].kind == TokenKind::Word && !st.in_unit[end];
    for (size_t k = i; k < end; ++k)
      storage[k] = qualifies ? make_token(TokenKind::Word, "the", true) : make_token(TokenKind::Mark, ",", true);
  }
  // "0.2 % offset yield: strains ...": the number and mark of the capability's own name
  // opening the question are words of its title, no asked value.
  if (st.size() > 2 && st.tokens[0].kind == TokenKind::Number && st.tokens[1].kind == TokenKind::Mark &&
      st.tokens[2].kind == TokenKind::Word &&
      st.spec.name.starts_with(st.tokens[0].raw + " " + st.tokens[1].raw + " ")) {
    if (storage.empty()) storage = st.tokens;
    storage.erase(storage.begin(), storage.begin() + 2);
  }
  return storage.empty() ? st.tokens : storage;
}

bool doc_has_word(std::span<const SearchDoc> docs, size_t doc, const std::string& word) {
  for (const WeightedField& f : docs[doc].fields)
    if (f.words.contains(word)) return true;
  return false;
}

// Found by the result's address and checked against its texts, so a result of a later
// model at a freed address is read afresh.
const WordSet& output_words(const eng::OutputSpec& output) {
  struct Entry {
    std::string symbol, meaning;
    std::vector<std::string> phrases;
    WordSet set;
  };
  thread_local std::unordered_map<const eng::OutputSpec*, Entry> known;
  if (auto it = known.find(&output); it != known.end() && it->second.symbol == output.symbol &&
                                     it->second.meaning == output.meaning && it->second.phrases == output.words)
    return it->second.set;
  if (known.size() >= 4096) known.clear();
  Entry entry{output.symbol, output.meaning, output.words, {}};
  extend_word_set(entry.set, meaning_words(output));
  add_symbol_pieces(entry.set, output.symbol);
  return known.insert_or_assign(&output, std::move(entry)).first->second.set;
}

namespace {

// The words by which a question names this one optional input: those of its meaning's head
// that no other input's meaning, nor the capability's name, nor a result's meaning has. A
// word the capability shares ("Larson-Miller" of its constant and of its name) says the
// question is about the capability, not that it names the input; a word that only
// qualifies the input ("reflection" of "order of the reflection") names a thing the
// question may well be about ("a reflection from planes ..."), not the input.
WordSet own_optional_words(const eng::ProcedureSpec& spec, const eng::InputSpec& input) {
  WordSet others;
  add_content_words(others, spec.name);
  for (const eng::InputSpec& other : spec.inputs)
    if (&other != &input) extend_word_set(others, meaning_words(other));
  for (const eng::OutputSpec& o : spec.outputs) extend_word_set(others, meaning_words(o));
  const std::vector<Token> meaning = tokenize(input.meaning);
  WordSet own;
  for (const std::string& h : read_noun_phrase(meaning, 0, meaning.size()).head)
    for (std::string& w : normalized_pieces(h))
      if (!others.contains(w)) own.insert(std::move(w));
  return own;
}

}  // namespace

// "in g/cm³" at the end of a sentence: the unit a result is wanted in, written after "in"
// and of a result's own kind. The number of its tokens after the "in" at tokens[at], or 0.
size_t display_unit_at(const ReadingState& st, size_t at) {
  const Token& t = st.tokens[at];
  // "→ Qd (kJ/mol)?": a unit in brackets closing the asking sentence is the unit the result
  // is wanted in, as "in kJ/mol" is.
  const bool bracketed = t.kind == TokenKind::Mark && t.raw == "(";
  if (!bracketed && (t.kind != TokenKind::Word || t.text != "in")) return 0;
  const std::optional<UnitReading> unit = unit_after_number(st.tokens, at);
  if (!unit) return 0;
  // The unit ends the sentence: "in g/cm³ at 20 °C" may be more than a display unit.
  const size_t after = at + unit->tokens_used + 1;
  if (bracketed) {
    if (after >= st.size() || st.tokens[after].raw != ")") return 0;
    const size_t next = after + 1;
    if (next < st.size() && st.tokens[next].raw != "?" && st.tokens[next].raw != ".") return 0;
  }
  if (after < st.size() && st.tokens[after].kind != TokenKind::Mark) return 0;
  for (const eng::OutputSpec& o : st.spec.outputs) {
    auto kind = st.data.kinds.find(o.kind);
    if (kind != st.data.kinds.end() && !is_dimensionless(kind->second.dims) && kind->second.dims == unit->unit.dims)
      return unit->tokens_used;
  }
  return 0;
}

// "Is the (200) reflection present?", "Does it appear?", "show whether it occurs": a question
// answered yes or no asks the result that says whether, where that is the result read.
bool asks_yes_or_no(const ReadingState& st) {
  if (!st.reading.target) return false;
  const eng::OutputSpec* target = find_output(st.spec, *st.reading.target);
  // A yes or no, or a name among named ones ("is it n-type or p-type?").
  if (!target || (target->kind != "boolean" && target->kind != "text")) return false;
  if (st.question_words.contains("whether")) return true;
  // "Is it A or B?" after a sentence that states the values, "which polyhedron is expected":
  // the name asked is the result that its own words name.
  if (asked_choice(st.tokens) || (st.question_words.contains("which") && says_output_words(st.tokens, *target)))
    return true;
  static constexpr std::string_view kOpenings[] = {"is", "are", "does", "do", "will", "would", "can", "should", "could"};
  // The verb opens the asking clause, or the part of it after a comma ("with l = 0, k = 1,
  // h = 1 in an FCC lattice, is the reflection extinct?").
  const auto [s, e] = find_asking_clause(st.tokens);
  bool opening = true;
  for (size_t k = s; k < e && k < st.size(); ++k) {
    const Token& t = st.tokens[k];
    if (t.kind == TokenKind::Mark && (t.raw == "," || t.raw == ";" || t.raw == ":")) {
      opening = true;
      continue;
    }
    if (opening && t.kind == TokenKind::Word &&
        std::find(std::begin(kOpenings), std::end(kOpenings), t.text) != std::end(kOpenings))
      return true;
    opening = false;
  }
  return false;
}

// "σf = 3.5 GPa, d = 10 µm, τc = 20 MPa?": a question that states values and asks nothing
// in words; every word names a value, belongs to a unit or joins them.
bool states_values_only(const ReadingState& st) {
  if (st.size() < 3 || st.tokens.back().kind != TokenKind::Mark || st.tokens.back().raw != "?") return false;
  bool value = false;
  for (size_t i = 0; i + 1 < st.size(); ++i) {
    const Token& t = st.tokens[i];
    if (t.kind == TokenKind::Number || t.kind == TokenKind::Group) value = true;
    if (t.kind != TokenKind::Word || st.in_unit[i] || is_stop_word(t.text)) continue;
    if (i + 1 < st.size() && st.tokens[i + 1].kind == TokenKind::Mark && st.tokens[i + 1].raw == "=") continue;
    // "D0 6.2e-7 m^2/s, Q 80 kJ/mol → ?", "T 900 K, tr 1000 h, C 20 → ?": an input's symbol
    // written right before its value names it as "=" would.
    if (i + 1 < st.size() && st.tokens[i + 1].kind == TokenKind::Number && values::input_by_word(st.spec, t)) continue;
    return false;
  }
  return value;
}

// "Linear thermal expansion: alpha = ..., L0 = ...": a question opened by one of the
// capability's own documented titles and a colon names the capability, not one of its
// quantities; its values follow.
// The title of a documented question of this capability (its words before the colon),
// written first and followed by the colon or, typed tersely, straight by the first
// assignment: "Rule of mixtures: Ef = 85 GPa, …", "rule of mixtures Ef=85 GPa Em=3 GPa".
bool opens_with_own_title(const ReadingState& st) {
  for (const DocumentedQuestion& dq : st.index.documented_questions) {
    if (dq.key != st.spec.key) continue;
    size_t colon = 0;
    while (colon < dq.pattern.size() && !(dq.pattern[colon].kind == TokenKind::Mark && dq.pattern[colon].raw == ":"))
      ++colon;
    if (colon == 0 || colon >= dq.pattern.size() || colon >= st.size()) continue;
    bool same = true;
    for (size_t k = 0; same && k < colon; ++k)
      same = dq.pattern[k].kind == st.tokens[k].kind && dq.pattern[k].text == st.tokens[k].text;
    if (!same) continue;
    const Token& next = st.tokens[colon];
    if (next.kind == TokenKind::Mark && next.raw == ":") return true;
    if (next.kind == TokenKind::Word && colon + 1 < st.size() && st.tokens[colon + 1].raw == "=") return true;
  }
  return false;
}

// "space group hcp", "burgers vector fcc Cu a=0.3615nm": a terse question that asks in no
// words, opened by words of the capability's own title and nothing else but the material,
// its structure and the names of the values stated, names the capability; its main result
// is asked.
bool opens_with_own_title_words(const ReadingState& st) {
  const auto [s, e] = find_asking_clause(st.tokens);
  if (st.size() == 0 || opens_asked_phrase(st.tokens, s) || st.tokens[0].kind != TokenKind::Word ||
      is_check_opener(st.tokens[0].text))
    return false;
  // A "?" asks by what stands before it; where that is the title alone ("larson miller? 800 °C,
  // 1000 h", "space group bcc?"), the title asks for the capability's main result.
  size_t leading = 0;
  while (leading < st.size() && st.tokens[leading].kind == TokenKind::Word) ++leading;
  for (size_t i = 0; i < st.size(); ++i)
    if (i != leading && st.tokens[i].kind == TokenKind::Mark && st.tokens[i].raw == "?") return false;
  const bool asked_mark = leading < st.size() && st.tokens[leading].raw == "?";
  WordSet name = distinctive_words(st.spec.name);
  for (const std::string& k : st.spec.keywords) add_content_words(name, k);
  bool titled = false;
  for (size_t i = 0; i < leading; ++i) {
    // A word before its value or its "=" names that value.
    const bool last = i + 1 == leading;
    if (i + 1 < st.size() && ((last && st.tokens[i + 1].raw != "?") || (!last && st.in_unit[i + 1]))) break;
    const std::string n = normalize_word(without_apostrophes(st.tokens[i].text));
    if (is_stop_word(n) || is_subject_word(n) || is_cubic_structure(n) || field_lexicon().hexagonal_structures.contains(n) ||
        is_element_symbol(st.tokens[i].raw))
      continue;
    bool own = name.contains(n) || is_own_title_word(st, n);
    for (const std::string& piece : normalized_pieces(n))
      own = own || (n.find('-') != std::string::npos && name.contains(piece));
    // Before a "?" a letter or two is a symbol asked for ("p?"), never a title word.
    if (!own || (asked_mark && uni::char_count(n) < 3)) return false;
    titled = true;
  }
  return titled;
}

// Whether the question asks for the target by one of its symbols ("lc?", "→ ρ").
bool asked_by_symbol(const ReadingState& st, const std::vector<Token>& asking) {
  if (!st.reading.target) return false;
  const std::vector<std::string> symbols = asked_symbols(st.spec, asking);
  return !symbols.empty() && output_written_as(st.spec, symbols[0]) == st.reading.target;
}

namespace {

std::string_view share_kind_text(values::ShareKind kind) {
  using values::ShareKind;
  switch (kind) {
    case ShareKind::Weight: return "wt%";
    case ShareKind::Atomic: return "at%";
    case ShareKind::Volume: return "vol%";
    case ShareKind::Mole: return "mol%";
    case ShareKind::Any: break;
  }
  return "%";
}

// Concentrations a capability takes in any one measure are set against one another: where
// the question writes those it placed in two measures (a steel of 0.2 wt% C whose surface
// is held at 1.0 at% C), the numbers are of different quantities, and nothing computed from
// them is right.
void doubt_shares_of_two_measures(ReadingState& st) {
  using values::InputShare, values::ShareKind, values::WrittenPercent, values::input_share, values::percent_after;
  size_t open = 0;
  for (const eng::InputSpec& input : st.spec.inputs) {
    if (!st.filled.contains(input.symbol)) continue;
    const InputShare share = input_share(input);
    open += share.percent && share.kinds.size() != 1 ? 1 : 0;
  }
  if (open < 2) return;
  std::vector<ShareKind> kinds;
  for (size_t k = 0; k < st.size(); ++k) {
    if (!st.used[k] || st.tokens[k].kind != TokenKind::Number) continue;
    const std::optional<WrittenPercent> percent = percent_after(st, k);
    if (percent && percent->kind != ShareKind::Any && std::find(kinds.begin(), kinds.end(), percent->kind) == kinds.end())
      kinds.push_back(percent->kind);
  }
  if (kinds.size() < 2) return;
  st.doubt("the concentrations are written in " + std::string(share_kind_text(kinds[0])) + " and " +
           std::string(share_kind_text(kinds[1])) + ", which this capability does not convert: state them in one measure");
}

}  // namespace

void collect_inputs_and_needs(ReadingState& st) {
  doubt_shares_of_two_measures(st);
  const float threshold = st.word_threshold();
  for (const eng::InputSpec& input : st.spec.inputs) {
    // Given two different values, the input takes neither: which one the question means
    // is not for the reader to choose.
    if (auto given = st.given.find(input.symbol); given != st.given.end() && given->second.size() > 1) {
      st.doubt(different_values_doubt(input.symbol, given->second));
      st.reading.unplaced += static_cast<uint32_t>(given->second.size());
      if (input.required) st.reading.needs.push_back(input.symbol);
      continue;
    }
    auto it = st.withheld.contains(input.symbol) ? st.filled.end() : st.filled.find(input.symbol);
    if (it != st.filled.end()) {
      st.reading.inputs.emplace_back(input.symbol, it->second);
    } else if (input.required) {
      st.reading.needs.push_back(input.symbol);
    } else if (input.type != "choice") {
      std::optional<WordSet> mentions;  // built only for a rare word the question uses
      for (const std::string& w : package_phrase_words(input.meaning)) {
        if (is_data_noun(w) || !st.question_words.contains(w) || !idf_at_least(st, w, threshold)) continue;
        if (!mentions) mentions = own_optional_words(st.spec, input);
        if (mentions->contains(w)) {
          st.doubt("the question mentions '" + w + "' of the optional input " + input.symbol + ", which is not read");
          break;
        }
      }
    }
  }
}

namespace {

// The noun that heads a meaning or a textbook phrase: "toughness" of "plane-strain fracture
// toughness", "factor" of "geometry factor Y".
void add_head_noun(WordSet& set, const std::string& text, const std::string& symbol) {
  // Worked out once per thread, text and symbol: every reading of a question that negates
  // a word asks it of all its capability's texts. Model texts only, so the table stays small.
  thread_local ThreadMemo<std::string, 8192, false, true> memo;
  std::string key = text;
  key += '\0';
  key += symbol;
  const std::string& head_noun = memo.get(key, [&] {
    const std::vector<Token> tokens = tokenize(text);
    std::vector<std::string> head = read_noun_phrase(tokens, 0, tokens.size()).head;
    if (head.size() > 1 && uni::to_lower(head.back()) == uni::to_lower(symbol)) head.pop_back();
    return head.empty() ? std::string() : normalize_word(without_apostrophes(head.back()));
  });
  if (!head_noun.empty()) set.insert(head_noun);
}

}  // namespace

namespace {

bool negation_aside_of(const WordSet& quantities, std::span<const Token> tokens, size_t at, bool values_of_the_state);

}  // namespace

bool negation_aside(const eng::ProcedureSpec& spec, std::span<const Token> tokens, size_t at) {
  WordSet quantities;
  for (const eng::InputSpec& in : spec.inputs) {
    add_head_noun(quantities, in.meaning, in.symbol);
    for (const std::string& phrase : in.words) add_head_noun(quantities, phrase, in.symbol);
  }
  for (const eng::OutputSpec& o : spec.outputs) {
    add_head_noun(quantities, o.meaning, o.symbol);
    for (const std::string& phrase : o.words) add_head_noun(quantities, phrase, o.symbol);
  }
  return negation_aside_of(quantities, tokens, at, false);
}

// A formula reads a plain negation aside only where what it negates is the state its own
// quantities are named for ("load at fracture": "the largest load applied without fracture",
// "a span for which it will not fracture"), which the formula describes at its limit; any
// other negation ("never relaxes to zero") may deny what the formula assumes.
bool negation_aside(const eng::ModelData& data, const eng::RelationSpec& relation, std::span<const Token> tokens,
                    size_t at) {
  WordSet states;
  if (const json::Value* roles = data.terms.is_object() ? data.terms.find("role_words") : nullptr; roles && roles->is_object())
    for (const eng::RelationSymbol& s : relation.symbols)
      if (const json::Value* words = roles->find(s.role); words && words->is_array())
        for (const json::Value& w : words->items())
          if (w.is_string()) states.insert(normalize_word(w.text()));
  size_t k = at + 1;
  bool any = false;
  for (; k < tokens.size() && tokens[k].kind == TokenKind::Word; ++k) {
    const std::string w = without_apostrophes(tokens[k].text);
    if (is_clause_word(w) || is_stop_word(w)) break;
    if (!states.contains(normalize_word(w))) return false;
    any = true;
  }
  if (!any) return false;
  WordSet quantities;
  for (const eng::RelationSymbol& s : relation.symbols) {
    add_head_noun(quantities, s.desc, s.name);
    for (const auto& [phrase, label] : data.labels)
      if (label.kind == s.kind && label.role == s.role) add_head_noun(quantities, phrase, s.name);
  }
  // A value after the state ("will not fracture under a load of 900 N") is the formula's
  // value at it.
  return negation_aside_of(quantities, tokens, at, true);
}

namespace {

bool negation_aside_of(const WordSet& quantities, std::span<const Token> tokens, size_t at, bool values_of_the_state) {
  // Negations that only say what does not happen; "ignore", "except", "instead" and their
  // like change what is computed, and "no", "nor" and "neither" pick among quantities.
  static constexpr std::string_view kPlain[] = {"not",  "cannot", "cant",  "doesnt", "isnt",
                                                "arent", "wont",  "never", "without"};
  const std::string word = without_apostrophes(tokens[at].text);
  // "no acceptors (Na = 0 cm^-3)": none of a thing, restated at once as a zero value in
  // brackets, says no more than that value does.
  if (tokens[at].kind == TokenKind::Word && word == "no") {
    size_t k = at + 1;
    for (size_t words = 0; k < tokens.size() && tokens[k].kind == TokenKind::Word && words < 3; ++k, ++words) {}
    if (k == at + 1 || k >= tokens.size() || tokens[k].raw != "(") return false;
    ++k;
    if (k + 1 < tokens.size() && tokens[k].kind == TokenKind::Word && tokens[k + 1].raw == "=") k += 2;
    return k < tokens.size() && tokens[k].kind == TokenKind::Number && tokens[k].value == 0.0;
  }
  if (tokens[at].kind != TokenKind::Word || std::find(std::begin(kPlain), std::end(kPlain), word) == std::end(kPlain))
    return false;
  // An instruction ("Don't round.", "Do not include friction.") tells how to answer: it
  // opens its sentence, with no subject before it.
  bool subject = false;
  for (size_t k = at; k-- > 0;) {
    const Token& t = tokens[k];
    if (t.kind == TokenKind::Mark && (t.raw == "." || t.raw == "?" || t.raw == "!" || t.raw == ";")) break;
    subject = subject || (t.kind == TokenKind::Word && t.text != "do" && t.text != "please");
  }
  if (!subject) return false;
  // The words it negates: those up to the next clause word, stop word or mark.
  std::vector<std::string> negated;
  size_t k = at + 1;
  for (; k < tokens.size() && tokens[k].kind == TokenKind::Word && negated.size() < 3; ++k) {
    const std::string w = without_apostrophes(tokens[k].text);
    if (is_clause_word(w) || is_stop_word(w)) break;
    negated.push_back(normalize_word(w));
  }
  if (negated.empty()) return false;
  // "What fraction of the cell is not occupied by atoms?": a negation in the asking sentence
  // itself, with no clause of a condition or a thing before it, negates what is asked.
  static constexpr std::string_view kSubordinators[] = {"if",     "when",  "where",    "unless", "given", "assuming",
                                                        "so",     "because", "while", "although", "provided", "since",
                                                        "that",   "which", "who",      "whose",  "before", "until"};
  if (word != "without") {
    const auto [s, e] = find_asking_clause(tokens);
    if (s < at && at < e && asks_at(tokens, s)) {
      bool subordinate = false;
      for (size_t j = s + 1; j < at && !subordinate; ++j)
        subordinate = tokens[j].kind == TokenKind::Word &&
                      std::find(std::begin(kSubordinators), std::end(kSubordinators), tokens[j].text) != std::end(kSubordinators);
      if (!subordinate) return false;
    }
  }
  // No value in what the negation governs: "not 300 K", "without failing at 150 MPa". A
  // clause joined after it says more of the thing ("is not allowed to expand freely and is
  // heated by 60 °C", "... when heated by 60 °C"): its values are not negated.
  for (; k < tokens.size() && !values_of_the_state; ++k) {
    const Token& t = tokens[k];
    if (t.kind == TokenKind::Number || t.kind == TokenKind::Group) return false;
    if (t.kind == TokenKind::Mark && t.raw != "-" && t.raw != "'") break;
    if (t.kind == TokenKind::Word && (t.text == "when" || t.text == "while" || t.text == "whereas")) break;
    if (t.kind == TokenKind::Word && (t.text == "and" || t.text == "but") && k + 2 < tokens.size() &&
        tokens[k + 1].kind == TokenKind::Word && (tokens[k + 1].text == "is" || tokens[k + 1].text == "was" ||
                                                  tokens[k + 1].text == "it" || tokens[k + 1].text == "then"))
      break;
  }
  WordSet asked;
  const NounPhrase phrase = asked_phrase(tokens);
  for (const std::string& w : phrase.head) asked.insert(normalize_word(without_apostrophes(w)));
  for (const std::string& w : phrase.of_words) asked.insert(normalize_word(without_apostrophes(w)));
  if (asked.contains(word)) return false;
  for (const std::string& w : negated)
    if (quantities.contains(w) || asked.contains(w)) return false;
  return true;
}

}  // namespace

bool negation_named_by_formula(const eng::RelationSpec& relation, std::span<const Token> tokens, size_t at) {
  if (tokens[at].kind != TokenKind::Word) return false;
  const std::string word = without_apostrophes(tokens[at].text);
  // An article before what is negated ("neglect the holes") names the same thing as without it.
  static constexpr std::string_view kArticles[] = {"the", "a", "an", "any"};
  std::vector<std::string> negated;
  size_t k = at + 1;
  while (k < tokens.size() && tokens[k].kind == TokenKind::Word &&
         std::find(std::begin(kArticles), std::end(kArticles), tokens[k].text) != std::end(kArticles))
    ++k;
  for (; k < tokens.size() && tokens[k].kind == TokenKind::Word && negated.size() < 3; ++k) {
    const std::string w = without_apostrophes(tokens[k].text);
    if (is_clause_word(w) || is_stop_word(w)) break;
    negated.push_back(normalize_word(w));
  }
  if (negated.empty()) return false;
  // The words a symbol's description, or an assumption of the formula, writes after the same
  // negation ("largest load without yielding or plastic deformation", "the holes are few
  // enough to neglect or ignore"): the question states what the formula is written for.
  const auto writes_same_negation = [&](const std::string& text) {
    std::vector<std::string> raw;
    for (const Token& t : tokenize(text))
      if (t.kind == TokenKind::Word) raw.push_back(t.text);
    const auto from = std::find(raw.begin(), raw.end(), word);
    if (from == raw.end()) return false;
    WordSet after;
    for (auto it = from + 1; it != raw.end(); ++it) after.insert(normalize_word(*it));
    return std::all_of(negated.begin(), negated.end(), [&](const std::string& w) { return after.contains(w); });
  };
  return std::any_of(relation.symbols.begin(), relation.symbols.end(),
                     [&](const eng::RelationSymbol& s) { return writes_same_negation(s.desc); }) ||
         std::any_of(relation.assumptions.begin(), relation.assumptions.end(), writes_same_negation);
}

}  // namespace zy::ask
