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

#include "ask/asked_output.h"
#include "ask/content_words.h"
#include "ask/forms/unit_words.h"
#include "ask/index_notation.h"
#include "ask/meaning_words.h"
#include "ask/procedure_steps.h"
#include "ask/ranking.h"
#include "ask/reading_checks_evidence.h"
#include "ask/search_index.h"
#include "ask/values/values.h"
#include "platform/thread_memo.h"
#include "platform/unicode.h"
#include "units/symbol_unit.h"
#include "units/unit.h"

namespace zy::ask {

namespace {

constexpr size_t kMostSiblings = 64;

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

// "E is given two different values, 200 GPa and 70 GPa".
std::string different_values_doubt(const std::string& symbol, std::span<const eng::InputValue> values) {
  static constexpr std::string_view kCounts[] = {"two", "three", "four"};
  const size_t n = values.size();
  std::string text = symbol + " is given " +
                     (n - 2 < std::size(kCounts) ? std::string(kCounts[n - 2]) : std::to_string(n)) + " different values, ";
  for (size_t k = 0; k < n; ++k) text += (k == 0 ? "" : k + 1 == n ? " and " : ", ") + eng::input_text(values[k]);
  return text;
}

size_t display_unit_at(const ReadingState& st, size_t at);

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

}  // namespace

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

// Whether no input and no other output of the capability is headed by `noun`, the asked
// output's display-unit twin apart ("density in g/cm^3" beside "theoretical density").
bool names_one_quantity(const eng::ProcedureSpec& spec, const eng::OutputSpec& output, const std::string& noun) {
  auto headed = [&](const std::vector<std::string>& head) { return !head.empty() && normalize_word(head.back()) == noun; };
  for (const eng::OutputSpec& o : spec.outputs)
    if (&o != &output && !one_quantity_twins(output, o) && headed(output_head_words(o))) return false;
  for (const eng::InputSpec& in : spec.inputs) {
    const std::vector<Token> meaning = tokenize(in.meaning);
    if (headed(read_noun_phrase(meaning, 0, meaning.size()).head)) return false;
  }
  return true;
}

// "in g/cm³" at the end of a sentence: the unit a result is wanted in, written after "in"
// and of a result's own kind. The number of its tokens after the "in" at tokens[at], or 0.
size_t display_unit_at(const ReadingState& st, size_t at) {
  const Token& t = st.tokens[at];
  if (t.kind != TokenKind::Word || t.text != "in") return 0;
  const std::optional<UnitReading> unit = unit_after_number(st.tokens, at);
  if (!unit) return 0;
  // The unit ends the sentence: "in g/cm³ at 20 °C" may be more than a display unit.
  const size_t after = at + unit->tokens_used + 1;
  if (after < st.size() && st.tokens[after].kind != TokenKind::Mark) return 0;
  for (const eng::OutputSpec& o : st.spec.outputs) {
    auto kind = st.data.kinds.find(o.kind);
    if (kind != st.data.kinds.end() && !is_dimensionless(kind->second.dims) && kind->second.dims == unit->unit.dims)
      return unit->tokens_used;
  }
  return 0;
}

// Whether the "/" at tokens[slash] divides the units of a display unit, not results.
bool in_display_unit(const ReadingState& st, size_t slash) {
  // A unit has at most seven tokens: its "in" stands at most six before its "/".
  for (size_t k = slash; k-- > 0 && slash - k < 7;)
    if (st.tokens[k].kind == TokenKind::Word && st.tokens[k].text == "in") return k + display_unit_at(st, k) >= slash;
  return false;
}

// "angle (110)/(011)": a slash between two planes or two directions pairs them; it asks
// for no quotient.
bool separates_notations(const ReadingState& st, size_t slash) {
  if (slash == 0 || slash + 1 >= st.size() || !index_notation_at(st.tokens, slash + 1)) return false;
  for (size_t k = slash; k-- > 0 && slash - k <= 9;) {
    if (const std::optional<IndexNotation> n = index_notation_at(st.tokens, k)) return k + n->tokens_used == slash;
    if (st.tokens[k].kind != TokenKind::Mark && st.tokens[k].kind != TokenKind::Number) return false;
  }
  return false;
}

// "in atoms/nm²", "atoms/nm": atoms counted per length or per area, the unit of a linear or
// planar density however the unit reader writes it.
bool counts_per_unit(const ReadingState& st, size_t slash) {
  if (slash == 0 || slash + 1 >= st.size() || st.tokens[slash + 1].kind != TokenKind::Word) return false;
  const std::string& before = st.tokens[slash - 1].text;
  for (const std::string& w : st.index.form_words.counted)
    if (w == before) return true;
  return false;
}

// "h² + k² + l²", "h^2+k^2+l^2": the sum of the squared Miller indices is one quantity, N,
// named by its formula; its plus signs ask for no arithmetic on results.
bool in_index_square_sum(const ReadingState& st, size_t plus) {
  auto index_letter = [&](size_t k) {
    if (k >= st.size() || st.tokens[k].kind != TokenKind::Word) return false;
    std::string r = uni::to_lower(st.tokens[k].raw);
    if (r.ends_with("\u00B2")) r.resize(r.size() - 2);
    return r == "h" || r == "k" || r == "l";
  };
  if (plus == 0 || plus + 1 >= st.size()) return false;
  size_t before = plus - 1;
  if (st.tokens[before].kind == TokenKind::Number && st.tokens[before].raw == "2" && before >= 2 &&
      st.tokens[before - 1].raw == "^")
    before -= 2;
  return index_letter(before) && index_letter(plus + 1);
}

// "Is the (200) reflection present?", "Does it appear?", "show whether it occurs": a question
// answered yes or no asks the result that says whether, where that is the result read.
bool asks_yes_or_no(const ReadingState& st) {
  if (!st.reading.target) return false;
  const eng::OutputSpec* target = find_output(st.spec, *st.reading.target);
  if (!target || target->kind != "boolean") return false;
  if (st.question_words.contains("whether")) return true;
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

// "a volume ratio V/V0 of 5": a quotient written as one item that is the way an input of
// this capability is written names that input; it asks for no arithmetic.
bool names_input_quotient(const ReadingState& st, size_t slash) {
  if (st.tokens[slash].spaced || slash + 1 >= st.size() || st.tokens[slash + 1].spaced) return false;
  size_t first = slash;
  while (first > 0 && !st.tokens[first].spaced) --first;
  size_t last = slash + 1;
  while (last + 1 < st.size() && !st.tokens[last + 1].spaced && st.tokens[last + 1].kind != TokenKind::Mark)
    ++last;
  std::string item;
  for (size_t k = first; k <= last; ++k) item += st.tokens[k].raw;
  // "r/R?", "c/a": the quotient a result of this capability is written as asks for it.
  if (output_written_as(st.spec, item)) return true;
  item = uni::to_lower(item);
  for (const eng::InputSpec& in : st.spec.inputs)
    for (const std::string& phrase : in.words)
      if (uni::to_lower(phrase) == item) return true;
  return false;
}

// "C8H8/C4H6", "ethylene (C2H4) / propylene (C3H6)": a "/" between two things the question
// is about (formulas, materials) names the parts of one of them; it divides no results.
bool joins_two_things(const ReadingState& st, size_t slash) {
  auto thing = [&](size_t k) {
    const Token& t = st.tokens[k];
    return t.kind == TokenKind::Word && (is_counted_formula(t.text) || is_subject_word(normalize_word(t.text)));
  };
  size_t before = slash;
  if (before > 0 && st.tokens[before - 1].raw == ")") --before;
  if (before == 0 || !thing(before - 1)) return false;
  size_t after = slash + 1;
  if (after < st.size() && st.tokens[after].raw == "(") ++after;
  return after < st.size() && thing(after);
}

// "σf=2.9 GPa / d=11 µm / τc=15 MPa": a slash spaced apart between a stated value and the
// symbol of the next parts the values as a comma would; it divides nothing.
// So does one after a structure or a plane the question states ("PD (110) bcc / a = 0.2866
// nm"), never after a symbol ("c / a = 1.633" is the ratio).
bool separates_stated_values(const ReadingState& st, size_t slash) {
  if (slash == 0 || slash + 2 >= st.size() || !st.tokens[slash].spaced || !st.tokens[slash + 1].spaced) return false;
  const Token& before = st.tokens[slash - 1];
  // "1 component / 3 phases": between a count with its noun and the next count with its own.
  if (before.kind == TokenKind::Word && !st.in_unit[slash - 1] && slash >= 2 &&
      st.tokens[slash - 2].kind == TokenKind::Number && st.tokens[slash + 1].kind == TokenKind::Number &&
      st.tokens[slash + 2].kind == TokenKind::Word && !st.in_unit[slash + 2])
    return true;
  const bool stated = before.kind == TokenKind::Number || st.in_unit[slash - 1] || before.raw == ")" ||
                      before.raw == "]" || (before.kind == TokenKind::Word && (is_cubic_structure(before.text) || before.text == "hcp"));
  if (!stated) return false;
  const Token& name = st.tokens[slash + 1];
  const Token& next = st.tokens[slash + 2];
  return name.kind == TokenKind::Word && !st.in_unit[slash + 1] &&
         (next.kind == TokenKind::Number || next.raw == "=" || next.raw == ":");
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

// "What interplanar spacing produced it?", "Where is the (110) reflection?": a word of the
// capability's name says what is asked as plainly as a result's name would; "a fcc Au
// R=1.44A ->?" says nothing but its values.
bool says_own_name(const ReadingState& st) {
  for (const std::string& w : distinctive_words(st.spec.name))
    if (st.question_words.contains(w)) return true;
  return false;
}

// "lc = ?": a symbol assigned the question mark asks for that quantity.
bool asks_by_assignment(const ReadingState& st) {
  for (size_t i = 0; i + 2 < st.size(); ++i)
    if (st.tokens[i].kind == TokenKind::Word && st.tokens[i + 1].raw == "=" && st.tokens[i + 2].raw == "?") return true;
  return false;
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
    if (is_stop_word(n) || is_subject_word(n) || is_cubic_structure(n) || n == "hcp" ||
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

// "first allowed reflection of bcc?" of "First allowed reflections of a cubic crystal": the
// head noun of a title in the plural, written in the singular, asks for one of them, not
// for what the capability is named.
bool one_of_titled_plural(const ReadingState& st) {
  const std::vector<Token> name = tokenize(st.spec.name);
  const NounPhrase phrase = read_noun_phrase(name, 0, name.size());
  if (phrase.head.empty()) return false;
  const std::string plural = uni::to_lower(phrase.head.back());
  const std::string singular = normalize_word(plural);
  if (singular == plural) return false;
  bool one = false;
  for (const Token& t : st.tokens) {
    if (t.kind != TokenKind::Word) continue;
    if (t.text == plural) return false;
    one = one || t.text == singular;
  }
  return one;
}

// "Bragg angle? d = ..., λ = ..." of "Bragg angle of a reflection": the title's words that
// are, whole, a textbook phrase of several words of the found result name that result,
// not only the capability.
bool said_by_own_phrase(const ReadingState& st, const eng::OutputSpec& found) {
  std::vector<std::string> opening;
  for (size_t i = 0; i < st.size() && st.tokens[i].kind == TokenKind::Word; ++i)
    for (const std::string& piece : phrase_words(without_apostrophes(st.tokens[i].text))) opening.push_back(piece);
  for (const std::string& phrase : found.words) {
    const std::vector<std::string> words = phrase_words(phrase);
    if (words.size() < 2 || words.size() > opening.size()) continue;
    for (size_t from = 0; from + words.size() <= opening.size(); ++from)
      if (std::equal(words.begin(), words.end(), opening.begin() + static_cast<std::ptrdiff_t>(from))) return true;
  }
  return false;
}

// Whether `word` (lower case) writes one of the capability's input symbols.
bool own_input_symbol(const eng::ProcedureSpec& spec, std::string_view word) {
  for (const eng::InputSpec& in : spec.inputs)
    if (uni::to_lower(in.symbol) == word) return true;
  return false;
}

// Whether `word` writes one of the capability's input symbols, or the symbol's name before
// its unit ("d" of "d_um").
bool names_own_input(const eng::ProcedureSpec& spec, std::string_view word) {
  const std::string lower = uni::to_lower(word);
  for (const eng::InputSpec& in : spec.inputs) {
    const std::string symbol = uni::to_lower(in.symbol);
    if (symbol == lower || (symbol.starts_with(lower) && symbol.size() > lower.size() && symbol[lower.size()] == '_' &&
                            eng::suffix_unit(std::string_view(in.symbol).substr(lower.size() + 1)).has_value()))
      return true;
  }
  return false;
}

// Whether the question asks for the target by one of its symbols ("lc?", "→ ρ").
bool asked_by_symbol(const ReadingState& st, const std::vector<Token>& asking) {
  if (!st.reading.target) return false;
  const std::vector<std::string> symbols = asked_symbols(st.spec, asking);
  return !symbols.empty() && output_written_as(st.spec, symbols[0]) == st.reading.target;
}

// Whether the question's index notation says `word`: "[100]" and "<111>" are directions,
// "(101)" and "{110}" planes.
bool notation_says(const ReadingState& st, const std::string& word) {
  // "HCP cobalt", "hex d(110)", "(10-12)": the close-packed structure, the short name and
  // Miller-Bravais indices all say the cell is hexagonal.
  if (word == "hexagonal") {
    if (st.question_words.contains("hcp") || st.question_words.contains("hex")) return true;
    for (size_t i = 0; i < st.size(); ++i)
      if (const std::optional<IndexNotation> notation = index_notation_at(st.tokens, i);
          notation && notation->indices.size() == 4)
        return true;
    return false;
  }
  if (word != "direction" && word != "plane") return false;
  for (size_t i = 0; i < st.size(); ++i) {
    if (!index_notation_at(st.tokens, i)) continue;
    const char open = st.tokens[i].raw.empty() ? '\0' : st.tokens[i].raw.front();
    if ((open == '[' || open == '<') == (word == "direction")) return true;
  }
  return false;
}

}  // namespace

void collect_inputs_and_needs(ReadingState& st) {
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

// The optional input that alone carries the kind of `output` (the alloy's mass for a phase's
// mass), where the question leaves it unread.
const std::string* unread_scale_input(const ReadingState& st, const eng::OutputSpec& output) {
  if (output.kind == "number" || output.kind == "text" || output.kind.empty()) return nullptr;
  const eng::InputSpec* scale = nullptr;
  for (const eng::InputSpec& input : st.spec.inputs) {
    if (input.kind != output.kind) continue;
    if (input.required || scale) return nullptr;
    scale = &input;
  }
  if (!scale) return nullptr;
  const bool read = !st.withheld.contains(scale->symbol) && st.filled.contains(scale->symbol);
  return read ? nullptr : &scale->symbol;
}

// "how many" opens the asking clause.
bool asks_how_many(std::span<const Token> tokens) {
  const size_t s = find_asking_clause(tokens).first;
  return s + 1 < tokens.size() && tokens[s].kind == TokenKind::Word && tokens[s].text == "how" &&
         tokens[s + 1].kind == TokenKind::Word && tokens[s + 1].text == "many";
}

// "how many hours", "how many degrees", "how many kilograms": a measure asked by its unit
// at tokens[at], which counts nothing.
bool unit_word_at(const std::vector<Token>& tokens, size_t at, forms::CountedWords counted) {
  if (at >= tokens.size() || tokens[at].kind != TokenKind::Word) return false;
  // Read alone, without "Celsius" after them, degrees are no unit of the number forms; the
  // mass units people count in are read by the asked mass.
  static constexpr std::string_view kAlone[] = {"degree", "pound", "lb", "ton", "tonne", "gramme", "kilogramme"};
  // "atoms per cubic metre" is read as a unit too, of a count: the atoms are counted.
  if (const std::optional<forms::ReadUnit> unit = forms::unit_in_words(tokens, at, counted))
    return unit->names_end <= unit->names_at;
  const std::string w = normalize_word(tokens[at].text);
  return std::find(std::begin(kAlone), std::end(kAlone), w) != std::end(kAlone);
}

// What a question counts: "how many styrene units" (the words after "how many", up to the
// plural noun counted, within four), "the number of atoms per cubic metre", "the average
// number of repeat units" (the words after "number of", up to the plural). `words` are
// normalised, `written` names the thing as the question does; both empty where it counts
// nothing, or asks a measure by its unit ("how many hours", "how many degrees"). A count per
// a unit ("atoms per cubic metre", "per nm") is of the unit's reciprocal, `per`.
struct Counted {
  std::vector<std::string> words;
  std::string written;  // "how many atoms", "the number of atoms"
  std::optional<eng::Dimensions> per;
};

// "coordination number": a word before "number" that with it writes a quantity's whole
// textbook phrase names that quantity, no count of what follows ("the coordination number
// of the cesium ions").
bool names_a_number(const QuantityNames& names, const Token& before) {
  if (before.kind != TokenKind::Word) return false;
  const std::string first = normalize_word(without_apostrophes(before.text));
  const auto it = names.phrases_by_first_word.find(first);
  if (it == names.phrases_by_first_word.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [&](uint32_t k) {
    const std::vector<std::string>& words = names.phrases[k].words;
    return words.size() == 2 && words[1] == "number";
  });
}

Counted counted_things(const SearchIndex& index, const std::vector<Token>& tokens) {
  const QuantityNames& names = index.quantity_names;
  const forms::CountedWords count_words = index.form_words.counted;
  const auto [s, e] = find_asking_clause(tokens);
  auto plural = [](std::string_view raw) {
    const std::string w = without_apostrophes(raw);
    return !is_stop_word(w) && normalize_word(w) != w;
  };
  // "the number of ..." counts where it is what is asked, not where it says what a time or
  // a temperature is asked for ("at what temperature does the number of vacancies double").
  std::optional<bool> number_asked;
  for (size_t i = s; i + 2 < e && i + 2 < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    const bool how_many = tokens[i].text == "how" && tokens[i + 1].text == "many";
    if (!how_many && !(tokens[i].text == "number" && tokens[i + 1].text == "of")) continue;
    if (!how_many && !number_asked) {
      const std::vector<std::string> head = asked_phrase(tokens).head;
      number_asked = !head.empty() && normalize_word(head.back()) == "number";
    }
    if (!how_many && (!*number_asked || (i > 0 && names_a_number(names, tokens[i - 1])))) continue;
    if (how_many && unit_word_at(tokens, i + 2, count_words)) return {};
    Counted out;
    for (size_t k = i + 2; k < e && k < i + 6 && tokens[k].kind == TokenKind::Word; ++k) {
      if (is_clause_word(tokens[k].text)) break;
      for (std::string& p : normalized_pieces(without_apostrophes(tokens[k].text)))
        if (!is_stop_word(p) && !is_data_noun(p)) out.words.push_back(std::move(p));
      if (!plural(tokens[k].text)) continue;
      out.written = (how_many ? "how many " : "the number of ") + tokens[k].text;
      if (const std::optional<forms::ReadUnit> unit = forms::unit_in_words(tokens, k, count_words);
          unit && unit->names_end > unit->names_at)
        if (const eng::MessageOr<eng::Unit> read = eng::parse_unit(unit->text); read.ok()) out.per = read->dims;
      return out;
    }
    return {};
  }
  // "the atomic density (atoms per cubic metre)", "in atoms/m^3": the unit the result is
  // asked in counts things, where no stated number stands before it.
  for (size_t k = s; k < e && k < tokens.size(); ++k) {
    auto number_at = [&](size_t n) { return tokens[n].kind == TokenKind::Number || tokens[n].kind == TokenKind::Group; };
    // "1 free electron per atom" states a value: its count is no unit of what is asked.
    if (tokens[k].kind != TokenKind::Word || is_stop_word(tokens[k].text) || is_clause_word(tokens[k].text) ||
        (k > 0 && number_at(k - 1)) || (k > 1 && number_at(k - 2)))
      continue;
    const std::optional<forms::ReadUnit> unit = forms::unit_in_words(tokens, k, count_words);
    if (!unit || unit->names_at != k || unit->names_end <= unit->names_at) continue;
    // "atoms/m^3": the power glued after the unit's last factor is the unit's.
    std::string text = unit->text;
    const size_t end = unit->end;
    if (end + 1 < tokens.size() && tokens[end].kind == TokenKind::Mark && tokens[end].raw == "^" && !tokens[end].spaced &&
        tokens[end + 1].kind == TokenKind::Number && !tokens[end + 1].spaced)
      text += "^" + tokens[end + 1].raw;
    const eng::MessageOr<eng::Unit> read = eng::parse_unit(text);
    // Per a length, an area or a volume: what the count is per.
    if (!read.ok() || is_dimensionless(read->dims) ||
        std::any_of(read->dims.exps.begin(), read->dims.exps.end(), [](const eng::Ratio& r) { return r.num > 0; }))
      continue;
    Counted out;
    out.written = "a count of";
    for (size_t n = unit->names_at; n < unit->names_end; ++n) {
      out.written += " " + tokens[n].text;
      for (std::string& p : normalized_pieces(without_apostrophes(tokens[n].text)))
        if (!is_stop_word(p) && !is_data_noun(p)) out.words.push_back(std::move(p));
    }
    out.written += " in " + text;
    out.per = read->dims;
    return out;
  }
  return {};
}

// The exponents of what the result measures: its kind's, or for a plain number those of
// the unit its meaning ends with or its symbol spells (R_nm, repeat_unit_g_mol). Nothing for
// a plain number.
std::optional<eng::Dimensions> measured_dimensions(const eng::ModelData& data, const eng::ProcedureSpec& spec,
                                                   const eng::OutputSpec& output) {
  const auto kind = data.kinds.find(output.kind);
  if (kind != data.kinds.end() && !is_dimensionless(kind->second.dims)) return kind->second.dims;
  std::string unit;
  if (const size_t in = output.meaning.rfind(" in "); in != std::string::npos) unit = output.meaning.substr(in + 4);
  std::vector<std::string> others;
  for (const eng::OutputSpec& o : spec.outputs)
    if (&o != &output) others.push_back(o.symbol);
  for (const std::optional<std::string>& text : {std::optional<std::string>(unit), eng::symbol_unit(output.symbol, others)}) {
    if (!text || text->empty()) continue;
    const eng::MessageOr<eng::Unit> read = eng::parse_unit(*text);
    if (read.ok() && !is_dimensionless(read->dims)) return read->dims;
  }
  return std::nullopt;
}

// A count of things is a plain number, or a number per length, area, volume or time: no
// exponent of what it measures is positive. A radius, a molar mass, an energy counts nothing.
bool is_count(const eng::ModelData& data, const eng::ProcedureSpec& spec, const eng::OutputSpec& output) {
  if (output.kind == "text") return false;
  const std::optional<eng::Dimensions> dims = measured_dimensions(data, spec, output);
  return !dims || std::none_of(dims->exps.begin(), dims->exps.end(), [](const eng::Ratio& r) { return r.num > 0; });
}

// A count per what the question counts per, or a count where it counts per nothing.
bool counts_per(const eng::ModelData& data, const eng::ProcedureSpec& spec, const eng::OutputSpec& output,
                const Counted& counted) {
  return is_count(data, spec, output) && (!counted.per || measured_dimensions(data, spec, output) == counted.per);
}

// The result that answers the count: a count per the same unit whose words name one of the
// things counted.
bool answers_count(const eng::ModelData& data, const eng::ProcedureSpec& spec, const eng::OutputSpec& output,
                   const Counted& counted) {
  if (!counts_per(data, spec, output, counted)) return false;
  const WordSet& own = meaning_word_set(output);
  return std::any_of(counted.words.begin(), counted.words.end(), [&](const std::string& w) { return own.contains(w); });
}

// The one result of the capability that answers the count (of an output and its display
// twin, the first), or nothing where none or several do.
const eng::OutputSpec* only_count_answering(const eng::ModelData& data, const eng::ProcedureSpec& spec,
                                            const Counted& counted) {
  const eng::OutputSpec* found = nullptr;
  for (const eng::OutputSpec& o : spec.outputs) {
    if (!answers_count(data, spec, o, counted)) continue;
    if (found && !one_quantity_twins(*found, o)) return nullptr;
    if (!found) found = &o;
  }
  return found;
}

// "How many mers does a chain hold?", "the number of atoms per cubic metre": a count of
// things asks a result that counts them: a count whose words name the thing, per the unit
// the question counts per. Of another result found for it, the one such count is asked
// instead; none leaves a doubt. A count per that unit the question has found stays, where
// another count names the thing.
void check_counted(ReadingState& st, const std::vector<Token>& asking) {
  if (!st.reading.target) return;
  const eng::OutputSpec* output = find_output(st.spec, *st.reading.target);
  if (!output) return;
  const Counted counted = counted_things(st.index, asking);
  if (counted.words.empty() || answers_count(st.data, st.spec, *output, counted)) return;
  const bool any = std::any_of(st.spec.outputs.begin(), st.spec.outputs.end(),
                               [&](const eng::OutputSpec& o) { return answers_count(st.data, st.spec, o, counted); });
  if (any && counts_per(st.data, st.spec, *output, counted)) return;  // which of the counts, the asked words have said
  if (const eng::OutputSpec* found = only_count_answering(st.data, st.spec, counted)) {
    st.reading.target = found->symbol;
    st.main_result_unnamed = st.reading.main_result_unnamed = false;
    return;
  }
  st.doubt("the question asks " + counted.written + ", and " + output->symbol +
           (is_count(st.data, st.spec, *output) ? " counts something else" : " is no count"));
}

// "the lattice parameters a and c", "n and K": a symbol joined by "and" or a comma to the
// asked result's own asks for one more result. Where it writes no result of this capability
// but a quantity of the model, the question asks what this capability does not give: that
// symbol, or nothing.
std::optional<std::string> other_symbol_asked(const ReadingState& st, const std::vector<Token>& asking) {
  const auto [s, e] = find_asking_clause(asking);
  const eng::OutputSpec* target = st.reading.target ? find_output(st.spec, *st.reading.target) : nullptr;
  if (!target) return std::nullopt;
  auto writes_target = [&](const Token& t) {
    const std::optional<std::string> written = t.kind == TokenKind::Word ? output_written_as(st.spec, t.raw) : std::nullopt;
    const eng::OutputSpec* o = written ? find_output(st.spec, *written) : nullptr;
    return o && (o == target || one_quantity_twins(*o, *target));
  };
  for (size_t i = s; i + 2 < e && i + 2 < asking.size(); ++i) {
    const Token& join = asking[i + 1];
    const Token& second = asking[i + 2];
    if (!((join.kind == TokenKind::Mark && join.raw == ",") || (join.kind == TokenKind::Word && join.text == "and")) ||
        second.kind != TokenKind::Word)
      continue;
    if (!writes_target(asking[i]) || output_written_as(st.spec, second.raw) || !values::names_model_symbol(st, second.raw))
      continue;
    // It ends what is asked: the clause ends, or what the results are of follows. A value
    // after it ("σ, E=380GPa") is a value it names.
    const size_t next = i + 3;
    if (next < e && next < asking.size()) {
      const Token& t = asking[next];
      const bool ends = t.kind == TokenKind::Word ? is_clause_word(t.text)
                                                  : t.kind == TokenKind::Mark && (t.raw == "?" || t.raw == "." || t.raw == ";");
      if (!ends) continue;
    }
    return second.raw;
  }
  return std::nullopt;
}

}  // namespace

void check_target(ReadingState& st) {
  std::vector<Token> storage;
  const std::vector<Token>& asking = asked_tokens(st, storage);
  st.reading.target = find_asked_output(st.spec, asking);
  // A result named and then refused ("the weight percent of copper" of an alloy without
  // copper, "the α phase" of a capability that gives no phase's total) is no result left
  // unnamed: the main one is no answer to it.
  const bool named = st.reading.target.has_value();
  const bool by_element = asked_element_output(st, st.reading.target);
  if (const std::string phase = asked_phase_output(st, st.reading.target); !phase.empty()) {
    st.doubt("the question asks for a result of the " + phase + ", which it does not tie to one of the phases");
    return;
  }
  if (const std::string phase = primary_phase_contradicted(st); !phase.empty()) {
    st.doubt("the question asks for primary " + phase + ", but an alloy of this composition forms the other phase first");
    return;
  }
  // Values alone and a "?", or the capability's own title and its values: its main
  // result, where it reads them all.
  // "arrhenius fit T = [...]", "wiedemann franz T 77 K ...": words of the title name the
  // capability, not the result whose meaning happens to hold one of them ("r^2 of the fit").
  // The primary's twin in another unit, found by them, is the same result.
  const eng::OutputSpec* primary = find_output(st.spec, st.spec.primary);
  const eng::OutputSpec* found = st.reading.target ? find_output(st.spec, *st.reading.target) : nullptr;
  const bool other_result = found && primary && found != primary && !one_quantity_twins(*found, *primary);
  const bool titled = other_result && !by_element && opens_with_own_title_words(st) && !asked_by_symbol(st, asking) &&
                      !one_of_titled_plural(st) && !said_by_own_phrase(st, *found);
  // "γ 0.132 J/m^2, ΔHf 1.07e9 J/m^3, Tm 660 °C, T 560 °C → ?": every word names a value, so
  // a result found among them ("T" of the undercooling) is found in an input's name; only
  // "X = ?" asks one by its symbol.
  const bool named_by_values = other_result && !by_element && states_values_only(st) && !asks_by_assignment(st);
  if ((!st.reading.target || titled || named_by_values) &&
      (states_values_only(st) || opens_with_own_title(st) || titled || opens_with_own_title_words(st)) && primary) {
    st.reading.target = st.spec.primary;
    st.main_result_unnamed = true;
    st.reading.main_result_unnamed = !says_own_name(st);
    check_counted(st, asking);
    return;  // no words ask for one result rather than another
  }
  // "How many electrons per cubic metre are free?": where no word found a result, a count
  // asks the one result that counts what it counts.
  if (!st.reading.target) {
    const Counted counted = counted_things(st.index, asking);
    if (!counted.words.empty())
      if (const eng::OutputSpec* o = only_count_answering(st.data, st.spec, counted)) st.reading.target = o->symbol;
  }
  // "What do you get?", "σf 2.8 GPa, d 15 µm → ?", "compute it for W": a question that
  // names no result asks for the main one, unless a word it asks with means something this
  // capability does not give. A word the reader does not know is no sign of that.
  if (!st.reading.target && !named && primary) {
    if (const std::optional<std::string> why = unnamed_result_evidence(st, asking)) {
      st.doubt("the question does not name a result this capability gives (" + *why + ")");
      return;
    }
    st.reading.target = st.spec.primary;
    st.main_result_unnamed = true;
    st.reading.main_result_unnamed = !says_own_name(st);
    check_counted(st, asking);
    return;
  }
  if (!st.reading.target) {
    st.doubt("the question does not name a result this capability gives");
    return;
  }
  const eng::OutputSpec* output = find_output(st.spec, *st.reading.target);
  if (!output) return;
  // "What mass of liquid is present?" with no mass of the alloy: a result of a kind only an
  // optional input carries (the phase's mass scales the alloy's) has nothing to scale, and
  // a fraction in its place is no answer to it.
  if (const std::string* needed = unread_scale_input(st, *output)) {
    st.doubt("the question asks for " + output->symbol + ", which needs the " + *needed + " it does not state");
    return;
  }
  // "How many phases are present": a count is asked, and a result that names a phase or a
  // structure says which one, never how many.
  if (output->kind == "text" && asks_how_many(st.tokens)) {
    st.doubt("the question asks how many, and " + output->symbol + " names which one, not a count");
    return;
  }
  const size_t doubts = st.reading.doubts.size();
  check_counted(st, asking);
  if (st.reading.doubts.size() > doubts) return;
  output = find_output(st.spec, *st.reading.target);
  if (!output) return;
  if (const std::optional<std::string> other = other_symbol_asked(st, asking)) {
    st.doubt("the question also asks for '" + *other + "', which this capability does not give");
    return;
  }
  // "ρ, a?", "n & p": asked by symbols, each must be a result of this capability; the
  // first one's symbol has said which result it is.
  if (asked_by_symbol(st, asking)) {
    const std::vector<std::string> symbols = asked_symbols(st.spec, asking);
    for (size_t k = 1; k < symbols.size(); ++k)
      if (!output_written_as(st.spec, symbols[k])) {
        st.doubt("the question also asks for '" + symbols[k] + "', which this capability does not give");
        break;
      }
    return;
  }
  // "dL alpha 9e-6/K ...": a head word that writes the result's symbol has said which it is.
  for (const std::string& w : asked_phrase_words(asking))
    if (uni::char_count(w) >= 2 && uni::char_count(w) <= 7 && (output_written_as(st.spec, w) == st.reading.target ||
                                    normalize_word(w) == normalize_word(uni::to_lower(*st.reading.target))))
      return;
  // A question that writes one of the result's own phrases ("plane spacing"), or one of its
  // display twin's ("time" of the time in hours), has said which of the similar results it
  // wants.
  for (const eng::OutputSpec& o : st.spec.outputs) {
    if (&o != output && !one_quantity_twins(*output, o)) continue;
    for (const std::string& phrase : o.words) {
      bool said = false;
      for (const std::string& w : package_phrase_words(phrase)) {
        if (w.find('-') != std::string::npos) continue;  // its pieces follow it
        said = st.question_words.contains(w);
        if (!said) break;
      }
      if (said) return;
    }
  }
  const std::vector<std::string> head = output_head_words(*output);
  if (head.size() < 2) return;
  // A qualifier the capability's name carries, on a quantity nothing else of the
  // capability is ("Theoretical density of a metal": its density is the theoretical one),
  // tells no result of it from another.
  const WordSet name = distinctive_words(st.spec.name);
  // A result the question names by a word textbooks use for it ("how much does it
  // expand") is that result, whatever qualifiers its meaning carries.
  WordSet meaning;
  add_content_words(meaning, output->meaning);
  WordSet textbook;
  for (const std::string& phrase : output->words) add_content_words(textbook, phrase);
  for (const std::string& term : asked_terms(asked_phrase_words(asked_tokens(st, storage))))
    if (textbook.contains(term) && !meaning.contains(term)) return;
  for (size_t h = 0; h + 1 < head.size(); ++h) {
    for (const std::string& piece : normalized_pieces(head[h])) {
      if (uni::char_count(piece) < 3 || is_stop_word(piece) || is_data_noun(piece) || st.question_words.contains(piece))
        continue;
      // "Is there a (110) reflection?": a yes-or-no question asks the result that says whether.
      if (piece == "whether" && asks_yes_or_no(st)) continue;
      if (name.contains(piece) && names_one_quantity(st.spec, *output, normalize_word(head.back()))) continue;
      st.doubt("the result is the '" + piece + "' one, which the question does not say");
      return;
    }
  }
}

void check_foreign_words(ReadingState& st) {
  const std::optional<size_t> doc = own_document(st);
  if (!doc) return;
  const float threshold = st.word_threshold();
  // The capability's own words are those of its document and the words textbooks use for
  // its inputs and results ("modulus of elasticity", "volume ratio").
  auto lacks = [&](const std::string& w) {
    return !doc_has_word(st.index.docs, *doc, w) && !word_has_key(st.index.quantity_names.own_words, w, st.spec.key);
  };
  // A doubt names the word and what the word means instead.
  auto finding = [&](const std::string& what, const std::string& means) {
    st.doubt("the question asks about '" + what + "', which this capability does not mention" +
             (means.empty() ? "" : " (" + means + ")"));
  };
  // A unit's words and marks ("g/mol", "MPa*m^0.5", "pm") are part of a stated quantity,
  // never a question about something else nor arithmetic on results; what the question is
  // about ("PVC", "a 1040 steel") is no result it asks for.
  for (size_t i = 0; i < st.size(); ++i) {
    const Token& t = st.tokens[i];
    if (st.in_unit[i] || t.kind != TokenKind::Word || !all_caps(t.raw, true)) continue;
    const std::string w = normalize_word(t.text);
    if (!st.index.idf.contains(w) || !lacks(w)) continue;
    if (const std::optional<std::string> why = other_meaning(st, w, i, WordPlace::Capitals)) return finding(w, *why);
  }
  // The crystal system of the cell counts wherever it is named: a cell given as monoclinic
  // is no orthorhombic one, however common the word.
  for (size_t i = 0; i < st.size(); ++i) {
    if (st.in_unit[i] || st.tokens[i].kind != TokenKind::Word) continue;
    const std::string w = normalize_word(st.tokens[i].text);
    if (const std::optional<std::string> why = crystal_system_against(st.spec, w)) return finding(w, *why);
    if (const std::optional<std::string> why = crystal_system_of_neighbour(st, w)) return finding(w, *why);
  }
  // A rare word counts only where it names the asked quantity: a head word, or an of-word
  // that is no subject and no symbol given its value. The rest of the clause states inputs.
  std::vector<Token> storage;
  const std::vector<Token>& asking = asked_tokens(st, storage);
  WordSet asked;
  {
    const NounPhrase phrase = asked_phrase(asking);
    for (const std::string& w : phrase.head)
      for (const std::string& p : normalized_pieces(w)) asked.insert(p);
    for (const std::string& w : phrase.of_words)
      for (const std::string& p : normalized_pieces(w)) asked.insert(p);
  }
  // The marks of a symbol asked for ("|b|", "r*") are part of its name.
  size_t symbol_marks_end = 0;
  if (!asked_symbols(asking).empty()) {
    const auto [as, ae] = find_asking_clause(asking);
    for (size_t k = as; k < ae && k < st.size(); ++k)
      if (asking[k].kind == TokenKind::Mark && (asking[k].raw == "|" || asking[k].raw == "*")) symbol_marks_end = k + 1;
  }
  const auto [s, e] = find_asking_clause(st.tokens);
  size_t per_words = 0;  // words left of a unit written "per cubic metre"
  for (size_t i = s; i < e; ++i) {
    const Token& t = st.tokens[i];
    if (st.in_unit[i]) continue;
    const bool per_phrase = per_words > 0;
    if (per_words > 0) --per_words;
    if (t.kind == TokenKind::Word && t.text == "per") per_words = 2;
    if (t.kind == TokenKind::Word) {
      if (is_asking_measure(st.tokens, i)) continue;  // "how many", "how long"
      const bool caps = all_caps(t.raw, false);
      const std::vector<std::string> pieces = split_at(t.text, '-');
      for (size_t k = 0; k < pieces.size(); ++k) {
        const std::string piece = normalize_word(without_apostrophes(pieces[k]));
        if (is_stop_word(piece) || uni::char_count(piece) < 2 || !lacks(piece)) continue;
        const std::string_view next = k + 1 < pieces.size()                                    ? pieces[k + 1]
                                      : i + 1 < e && st.tokens[i + 1].kind == TokenKind::Word ? st.tokens[i + 1].text
                                                                                              : std::string_view();
        if (is_arithmetic_word(piece) && names_a_thing(piece, next)) continue;  // "the triple point"
        if (piece == "work" && next == "out") continue;  // "work out its density" asks, names nothing
        // "0.067 and 0.48 times the free electron mass": a stated value's multiple of its
        // reference, no product of results.
        if (piece == "times" && i > 0 && st.tokens[i - 1].kind == TokenKind::Number) continue;
        const bool in_asked = asked.contains(piece);
        const bool rare = idf_at_least(st, piece, threshold);
        std::optional<std::string> why;
        if (caps) why = other_meaning(st, piece, i, WordPlace::Capitals);
        if (!why && (in_asked ? rare || is_arithmetic_word(piece) : false))
          why = other_meaning(st, piece, i, WordPlace::Asked);
        // Elsewhere in the clause a word counts where it asks for arithmetic or names a close
        // neighbour ("in a hexagonal crystal" read as the cubic spacing).
        // A correction factor no capability applies is evidence however rare its words are
        // ("including the Lorentz-polarization factor").
        if (!why && !in_asked && (is_arithmetic_word(piece) || (rare && !per_phrase) || absent_factor(st, piece)))
          why = other_meaning(st, piece, i, WordPlace::Clause);
        if (why) return finding(piece, *why);
      }
    } else if (t.kind == TokenKind::Mark && (t.raw == "/" || t.raw == "+" || t.raw == "*" || t.raw == "|")) {
      // The "/" of a ratio a value was read from ("70/30 C8H8/C4H6") parts two shares.
      if (t.raw == "/" && (st.used[i] || in_display_unit(st, i) || names_input_quotient(st, i) || joins_two_things(st, i) ||
                           separates_notations(st, i) || separates_stated_values(st, i) || counts_per_unit(st, i)))
        continue;
      if (t.raw == "+" && in_index_square_sum(st, i)) continue;
      if ((t.raw == "|" || t.raw == "*") && i < symbol_marks_end) continue;
      // "r*", "ΔG*": a star glued to a symbol is its superscript, no product.
      if (t.raw == "*" && i > 0 && !t.spaced && st.tokens[i - 1].kind == TokenKind::Word &&
          (i + 1 >= st.size() || st.tokens[i + 1].spaced || st.tokens[i + 1].kind == TokenKind::Mark))
        continue;
      return finding(t.raw, "");
    }
  }
}

namespace {

// The normalised words of the clauses that state values and ask nothing: "fraction
// transformed 0.10 after 30 s; find n and k" names its values by "transformed", while
// "...; true stress?" only asks.
WordSet stating_clause_words(const ReadingState& st) {
  WordSet words;
  for (size_t begin = 0; begin < st.size();) {
    size_t end = begin;
    bool values = false;
    while (end < st.size() && !(st.tokens[end].kind == TokenKind::Mark &&
                                (st.tokens[end].raw == "." || st.tokens[end].raw == ";" || st.tokens[end].raw == "?" ||
                                 st.tokens[end].raw == "!"))) {
      values = values || st.tokens[end].kind == TokenKind::Number || st.tokens[end].kind == TokenKind::Group;
      ++end;
    }
    const bool asks = end < st.size() && st.tokens[end].raw == "?";
    if (values && !asks)
      for (size_t k = begin; k < end; ++k)
        if (st.tokens[k].kind == TokenKind::Word)
          for (const std::string& piece : split_at(without_apostrophes(st.tokens[k].text), '-'))
            if (!piece.empty()) words.insert(normalize_word(piece));
    begin = end + 1;
  }
  return words;
}

// Only a word few capabilities write ("transformed", not "stress"), said where the
// question states its values, tells them apart.
bool filled_input_words_said(const ReadingState& st, const eng::ProcedureSpec& other) {
  const float threshold = st.word_threshold();
  const WordSet stating = stating_clause_words(st);
  // The input's and result's words already hold those of their textbook phrases.
  std::optional<WordSet> other_name;  // built only for a word that gets this far
  auto theirs = [&](const std::string& w) {
    if (!other_name) other_name = distinctive_words(other.name);
    if (other_name->contains(w)) return true;
    for (const eng::InputSpec& input : other.inputs)
      if (input_words(input).contains(w)) return true;
    for (const eng::OutputSpec& output : other.outputs)
      if (meaning_word_set(output).contains(w)) return true;
    return false;
  };
  for (const eng::InputSpec& input : st.spec.inputs) {
    if (!st.filled.contains(input.symbol)) continue;
    for (const std::string& w : input_words(input))
      if (w.size() >= 4 && !is_stop_word(w) && !is_data_noun(w) && stating.contains(w) && !theirs(w) &&
          idf_at_least(st, w, threshold))
        return true;
  }
  return false;
}

}  // namespace

void check_siblings(ReadingState& st) {
  std::vector<std::string> keys;
  auto collect = [&keys](const std::vector<std::string>* group) {
    if (!group) return;
    for (const std::string& k : *group)
      if (std::find(keys.begin(), keys.end(), k) == keys.end()) keys.push_back(k);
  };
  InputSignature all = input_signature(st.spec.inputs, false);
  all.emplace_back("*", "all");
  collect(signature_group(st.index, all));
  collect(signature_group(st.index, input_signature(st.spec.inputs, true)));
  if (keys.size() <= 1) return;
  const WordSet own = distinctive_words(st.spec.name);
  // "LD [110] FCC": a symbol that writes a result of this capability tells it from a
  // sibling whose results it does not write.
  const std::vector<std::string> symbols = asked_symbols(st.spec, st.tokens);
  const bool by_symbol = !symbols.empty() && output_written_as(st.spec, symbols[0]).has_value();
  std::optional<std::vector<std::string>> result_symbols;  // the words writing a result of this one
  // What the question counts, where this reading's result answers it.
  std::optional<Counted> counted;
  bool counted_target = false;
  if (const eng::OutputSpec* target = st.reading.target ? find_output(st.spec, *st.reading.target) : nullptr) {
    counted = counted_things(st.index, st.tokens);
    counted_target = !counted->words.empty() && answers_count(st.data, st.spec, *target, *counted);
  }
  std::optional<std::vector<size_t>> filled_symbols;       // the words naming an input filled here
  size_t examined = 0;
  for (const std::string& key : keys) {
    if (key == st.spec.key) continue;
    if (examined++ == kMostSiblings) break;
    const eng::ProcedureSpec* other = nullptr;
    for (const eng::ProcedureSpec& p : st.data.procedures)
      if (p.key == key) {
        other = &p;
        break;
      }
    if (!other || (by_symbol && !output_written_as(*other, symbols[0]))) continue;
    // "what fraction of the cell volume is occupied by atoms": a share asked of this
    // capability's share result tells it from a sibling that gives no share.
    if (asks_share(st) && std::none_of(other->outputs.begin(), other->outputs.end(), [](const eng::OutputSpec& o) { return gives_share(o); })) continue;
    const WordSet theirs = distinctive_words(other->name);
    std::vector<std::string> d;
    for (const std::string& w : own)
      if (!theirs.contains(w)) d.push_back(w);
    if (d.empty()) continue;
    std::sort(d.begin(), d.end());
    bool said = false;
    for (const std::string& w : d) said = said || st.question_words.contains(w);
    // "arrhenius fit T = [...] D = [...]": a word of this capability's own titles that the
    // other's name and titles lack tells them apart as well as a word of the name would.
    const KeysByWord& titles = st.index.quantity_names.title_words;
    for (const std::string& w : st.question_words)
      said = said || (w.size() >= 3 && !is_stop_word(w) && !is_data_noun(w) && !theirs.contains(w) &&
                      word_has_key(titles, w, st.spec.key) && !word_has_key(titles, w, other->key));
    // "[100] and [111]": brackets say directions, "(101)" planes, as plainly as the words.
    for (const std::string& w : d) said = said || notation_says(st, w);
    // "How many atoms are in the unit cell?": a count this capability answers and the other
    // does not.
    if (!said && counted_target)
      said = std::none_of(other->outputs.begin(), other->outputs.end(),
                          [&](const eng::OutputSpec& o) { return answers_count(st.data, *other, o, *counted); });
    // "fraction transformed 0.10 after 30 s": the words of an input this reading filled,
    // which no input, result or name of the other says.
    if (!said) said = filled_input_words_said(st, *other);
    // "θD = 343 K": a value named by the symbol of an input that the other lacks.
    if (!said && !filled_symbols) {
      filled_symbols.emplace();
      for (size_t i = 0; i < st.size(); ++i) {
        if (st.tokens[i].kind != TokenKind::Word) continue;
        const eng::InputSpec* input = values::input_by_word(st.spec, st.tokens[i]);
        if (input && st.filled.contains(input->symbol)) filled_symbols->push_back(i);
      }
    }
    for (size_t k = 0; !said && filled_symbols && k < filled_symbols->size(); ++k)
      said = !values::input_by_word(*other, st.tokens[(*filled_symbols)[k]]);
    // "Mn Mw PDI: ...": a result's own symbol of two letters or more that the other gives
    // no result for.
    if (!said && !result_symbols) {
      result_symbols.emplace();
      for (const Token& t : st.tokens)
        if (t.kind == TokenKind::Word && uni::char_count(t.raw) >= 2 && !is_stop_word(t.text) &&
            output_written_as(st.spec, t.raw))
          result_symbols->push_back(t.raw);
    }
    for (size_t i = 0; !said && result_symbols && i < result_symbols->size(); ++i)
      said = !output_written_as(*other, (*result_symbols)[i]);
    if (!said) {
      st.doubt("the question does not say '" + d[0] + "', which tells this capability from " + other->name);
      return;
    }
  }
}

namespace {

// An element's symbol as the question writes it ("Ni", not "ni"), where the capability
// takes elements by their symbols.
bool writes_element_taken(const ReadingState& st, std::string_view word) {
  const bool takes = std::any_of(st.spec.inputs.begin(), st.spec.inputs.end(), [](const eng::InputSpec& input) {
    return input.type == "text" && input.meaning.find("element") != std::string::npos;
  });
  if (!takes) return false;
  return std::any_of(st.tokens.begin(), st.tokens.end(), [&](const Token& t) {
    return t.kind == TokenKind::Word && t.text == word && t.raw != t.text && is_element_symbol(t.raw);
  });
}

}  // namespace

namespace {

// "the atomic density" of a mass density: the asked words are, word for word, a textbook
// phrase of another capability's result, and no result of this capability has them all.
// That capability's name, or nothing.
std::optional<std::string> phrase_of_another_result(const ReadingState& st, const std::vector<std::string>& head,
                                                    const eng::OutputSpec& target) {
  std::vector<std::string> words;
  for (const std::string& h : head)
    for (std::string& p : normalized_pieces(without_apostrophes(uni::to_lower(h))))
      if (!p.empty() && !is_stop_word(p)) words.push_back(std::move(p));
  if (words.size() < 2) return std::nullopt;
  const QuantityNames& names = st.index.quantity_names;
  const auto it = names.phrases_by_first_word.find(words.front());
  if (it == names.phrases_by_first_word.end()) return std::nullopt;
  if (std::none_of(it->second.begin(), it->second.end(), [&](uint32_t k) { return names.phrases[k].words == words; }))
    return std::nullopt;
  for (const eng::OutputSpec& o : st.spec.outputs) {
    const WordSet& own = meaning_word_set(o);
    if (std::all_of(words.begin(), words.end(), [&](const std::string& w) { return own.contains(w); }))
      return std::nullopt;
  }
  // A quantity of the asked result's own dimensions ("tensile stress" of a fracture stress)
  // only qualifies it; one of others ("atomic density" of a mass density) is another.
  const std::optional<eng::Dimensions> asked_dims = measured_dimensions(st.data, st.spec, target);
  // The phrase as the index splits it: content words, hyphened ones in their pieces.
  auto split = [](const std::string& text) {
    std::vector<std::string> out;
    for (const std::string& w : package_phrase_words(text))
      for (std::string& p : normalized_pieces(w))
        if (!p.empty()) out.push_back(std::move(p));
    return out;
  };
  for (uint32_t k : it->second) {
    const QuantityPhrase& phrase = names.phrases[k];
    if (phrase.words != words) continue;
    for (const eng::ProcedureSpec& p : st.data.procedures) {
      if (p.key == st.spec.key) continue;
      for (const eng::OutputSpec& o : p.outputs)
        if (o.symbol == phrase.symbol && o.kind == phrase.kind &&
            std::any_of(o.words.begin(), o.words.end(), [&](const std::string& t) { return split(t) == words; }) &&
            measured_dimensions(st.data, p, o) != asked_dims)
          return p.name;
    }
  }
  return std::nullopt;
}

}  // namespace

void check_asked_phrase(ReadingState& st) {
  std::vector<Token> storage;
  const std::vector<Token>& asking = asked_tokens(st, storage);
  const std::optional<size_t> after_values = asked_after_values(st.spec, asking);
  NounPhrase phrase = asked_phrase(std::span(asking).subspan(after_values.value_or(0)));
  if (phrase.head.empty()) phrase.of_words.clear();
  // "lc?", "→ ρ", "2θ for ...": the symbol says which result is asked; it is no word to
  // look for. Nor is the capability's own title before its values.
  const bool by_symbol = asked_by_symbol(st, asking);
  if (phrase.head.empty() && !by_symbol && !states_values_only(st) && !asks_yes_or_no(st) && !st.main_result_unnamed)
    st.doubt("the question does not say which quantity it asks for");
  const bool by_title = !by_symbol && (opens_with_own_title(st) || opens_with_own_title_words(st));

  WordSet asked;
  for (const std::string& w : phrase.head) insert_distinctive_word(asked, w);
  for (const std::string& w : phrase.of_words) insert_distinctive_word(asked, w);

  const eng::OutputSpec* target = st.reading.target ? find_output(st.spec, *st.reading.target) : nullptr;
  WordSet capability;
  add_content_words(capability, st.spec.name);
  add_content_words(capability, st.spec.topic);
  for (const std::string& k : st.spec.keywords) add_content_words(capability, k);
  if (target) {
    WordSet target_words;
    extend_word_set(target_words, meaning_words(*target));
    target_words.insert(normalize_word(uni::to_lower(target->symbol)));
    const size_t common = by_symbol ? 1 : count_common_words(asked, target_words);
    st.reading.adjustment = static_cast<float>(common) + (target->symbol == st.spec.primary ? 1.5f : 0.0f);
    // "How long can the wire be if it may stretch 2 mm?" asks the length itself, which an
    // input says with that very adjective; a change of length ("lengthen") is not it.
    const std::string size = normalize_word(phrase.size);
    const bool size_is_input = !size.empty() && !target_words.contains(size);
    for (const eng::InputSpec& input : st.spec.inputs) {
      if (by_symbol || by_title) break;
      if (count_common_words(asked, input_words(input)) > common ||
          (size_is_input && input_words(input).contains(size))) {
        st.doubt("the asked quantity is the input " + input.symbol);
        break;
      }
    }
    extend_word_set(capability, meaning_words(*target));
    add_symbol_pieces(capability, target->symbol);
    capability.insert(normalize_word(uni::to_lower(target->symbol)));
  }
  // A word of the capability's own titles is never foreign ("Diffusion arrhenius fit").
  auto own = [&](const std::string& w) { return capability.contains(w) || is_own_title_word(st, w); };
  if (target && !by_symbol && !by_title)
    if (const std::optional<std::string> other = phrase_of_another_result(st, phrase.head, *target)) {
      std::string asked_text;
      for (const std::string& h : phrase.head) asked_text += (asked_text.empty() ? "" : " ") + uni::to_lower(h);
      st.doubt("the asked '" + asked_text + "' is a result of " + *other + ", not of this capability");
      return;
    }

  for (const std::string& h : phrase.head) {
    const std::string n = normalize_word(h);
    if (is_stop_word(h) || is_stop_word(n) || is_data_noun(n) || is_subject_word(n) || st.choice_pieces.contains(n))
      continue;
    if (by_symbol && &h == &phrase.head.front()) continue;
    // "the strain-hardening exponent n", "the Bragg angle θ": the result's own symbol after
    // the words that name it adds nothing to them.
    if (target && &h == &phrase.head.back() && phrase.head.size() > 1 &&
        (n == normalize_word(uni::to_lower(target->symbol)) || uni::to_lower(h) + "_star" == uni::to_lower(target->symbol)))
      continue;
    // "debye Cv", "the Hall-Petch constant k": the result's own symbol or abbreviation.
    // "spacing d220" asks for d and is answered with d in nm, the same quantity.
    // "sy 140,190,290 MPa d 50,12,4 um k?": after the values a lone letter is the result's symbol
    // where the capability writes its result so.
    if (target && (phrase.head.size() > 1 || uni::char_count(h) >= 2 || after_values)) {
      const std::optional<std::string> written = output_written_as(st.spec, h);
      const eng::OutputSpec* named = written ? find_output(st.spec, *written) : nullptr;
      if (named && (named == target || one_quantity_twins(*named, *target))) continue;
    }
    // "true σ", "true ε": the word before a symbol is its subscript (σT, εT).
    if (target && &h != &phrase.head.front()) {
      const std::string subscripted = with_subscript_of(st.spec, h, *(&h - 1));
      const std::optional<std::string> written =
          subscripted.empty() ? std::nullopt : output_written_as(st.spec, subscripted);
      const eng::OutputSpec* named = written ? find_output(st.spec, *written) : nullptr;
      if (named && (named == target || one_quantity_twins(*named, *target))) continue;
    }
    // "arrhenius fit T (K): 900 1000 ...", "hall petch d (um): 50, 12, 4": after the
    // capability's own title, an input's symbol names the values that follow it.
    if (by_title && names_own_input(st.spec, h)) continue;
    if (uni::char_count(n) < 3) {
      // "Mn Mw", "kappa WF", "Vbi pn": beside the result already named, another result's
      // symbol asks for it too, and a short word that is no input's symbol, here or in
      // another capability, is no evidence of another quantity.
      if (target && uni::char_count(h) >= 2 &&
          (output_written_as(st.spec, h) || !(values::names_model_symbol(st, h) || own_input_symbol(st.spec, h))))
        continue;
      // "W pearlite?", "E long & trans?": the target's symbol written with a space for its
      // "_" ("W_pearlite", "E_long").
      if (target && &h != &phrase.head.back()) {
        if (uni::to_lower(target->symbol) == uni::to_lower(h) + "_" + uni::to_lower(*(&h + 1))) continue;
        const std::optional<std::string> written = output_written_as(st.spec, h + "_" + *(&h + 1));
        const eng::OutputSpec* named = written ? find_output(st.spec, *written) : nullptr;
        if (named && (named == target || one_quantity_twins(*named, *target))) continue;
      }
      // "... n k", "n and k": a lone letter beside the target's own symbol is another result's.
      if (target && output_written_as(st.spec, h) &&
          std::any_of(phrase.head.begin(), phrase.head.end(), [&](const std::string& other) {
            return &other != &h && output_written_as(st.spec, other) == target->symbol;
          }))
        continue;
      // "what is that in wt% Ni?": of a capability that takes its elements by their
      // symbols, an element's symbol names what the result is of.
      if (target && writes_element_taken(st, h)) continue;
      st.doubt("the asked quantity is written as the symbol '" + n + "'");
      break;
    }
    if (own(n)) continue;
    // A word the capability does not know is doubted only on evidence that it means
    // something else; for a hyphenated word, any of its pieces that is not the capability's.
    std::optional<std::string> why;
    if (h.find('-') != std::string::npos) {
      bool covered = true;
      for (const std::string& raw_piece : split_at(h, '-')) {
        const std::string p = normalize_word(raw_piece);
        if (uni::char_count(p) < 3 || is_stop_word(p) || is_data_noun(p) || own(p)) continue;
        covered = false;
        if (!why) why = other_meaning(st, p, std::string::npos, WordPlace::Asked);
      }
      if (covered) continue;
    }
    if (!why) why = other_meaning(st, n, std::string::npos, WordPlace::Asked);
    if (!why) continue;
    st.doubt("the asked '" + n + "' is not a word of this capability (" + *why + ")");
    break;
  }

  if (phrase.of_words.empty()) return;
  // "the fraction of the cell volume occupied by atoms": what a share is of is its whole,
  // no result asked for.
  if (!phrase.head.empty()) {
    const std::string share = normalize_word(phrase.head.back());
    if (is_share_word(share) && asks_share(st, share)) return;
  }
  WordSet owner;
  add_content_words(owner, st.spec.name);
  for (const eng::OutputSpec& o : st.spec.outputs) {
    extend_word_set(owner, meaning_words(o));
    owner.insert(normalize_word(uni::to_lower(o.symbol)));
  }
  for (const eng::InputSpec& i : st.spec.inputs) extend_word_set(owner, meaning_words(i));
  for (const std::string& k : st.spec.keywords) add_content_words(owner, k);
  for (size_t k = 0; k < phrase.of_words.size(); ++k) {
    // "of a spring steel", "of a tool steel": a word before the material names its kind.
    if (k + 1 < phrase.of_words.size() &&
        names_material_kind(normalize_word(phrase.of_words[k]), normalize_word(phrase.of_words[k + 1])))
      continue;
    for (const std::string& p : normalized_pieces(phrase.of_words[k])) {
      // "the mass fractions of the two phases": a count of what is asked names no result.
      const bool count = p == "two" || p == "three" || p == "both" || p == "each";
      if (count || is_stop_word(p) || is_data_noun(p) || owner.contains(p) || is_own_title_word(st, p)) continue;
      if (const std::optional<std::string> why = other_meaning(st, p, std::string::npos, WordPlace::Asked)) {
        st.doubt("the question asks about a result of '" + p + "', which this capability does not name (" + *why + ")");
        return;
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
  thread_local ThreadMemo<std::string, 8192> memo;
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

bool negation_aside(const eng::ProcedureSpec& spec, std::span<const Token> tokens, size_t at) {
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
  // No value in what the negation governs: "not 300 K", "without fracture at 150 MPa".
  for (; k < tokens.size(); ++k) {
    const Token& t = tokens[k];
    if (t.kind == TokenKind::Number || t.kind == TokenKind::Group) return false;
    if (t.kind == TokenKind::Mark && t.raw != "-" && t.raw != "'") break;
  }
  WordSet quantities;
  for (const eng::InputSpec& in : spec.inputs) {
    add_head_noun(quantities, in.meaning, in.symbol);
    for (const std::string& phrase : in.words) add_head_noun(quantities, phrase, in.symbol);
  }
  for (const eng::OutputSpec& o : spec.outputs) {
    add_head_noun(quantities, o.meaning, o.symbol);
    for (const std::string& phrase : o.words) add_head_noun(quantities, phrase, o.symbol);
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

}  // namespace zy::ask
