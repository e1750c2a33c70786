// Signs that a question is about something other than this capability, or about another
// of its results, each written as a doubt; and the rank correction of the asked phrase.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "ask/asked_output.h"
#include "ask/content_words.h"
#include "ask/meaning_words.h"
#include "ask/procedure_steps.h"
#include "ask/ranking.h"
#include "ask/search_index.h"
#include "platform/unicode.h"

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

void add_content_words(WordSet& set, std::string_view text) {
  for (std::string& w : content_words(text)) set.insert(std::move(w));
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

// Capitals and digits only, at least two characters; `need_letter` also asks for a letter.
bool all_caps(std::string_view raw, bool need_letter) {
  size_t count = 0;
  bool letter = false;
  size_t pos = 0;
  while (pos < raw.size()) {
    const char32_t c = uni::decode(raw, pos);
    ++count;
    if (uni::is_ascii_digit(c)) continue;
    if (!uni::is_uppercase(c) || !uni::is_alphabetic(c)) return false;
    letter = true;
  }
  return count >= 2 && (letter || !need_letter);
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
    if (!st.in_unit[i] || st.tokens[i].kind != TokenKind::Word || (i > 0 && st.in_unit[i - 1])) continue;
    // A unit after its number ("0.2 nm") is no value written in words.
    if (i > 0 && (st.tokens[i - 1].kind == TokenKind::Number || st.tokens[i - 1].kind == TokenKind::Group)) continue;
    if (storage.empty()) storage = st.tokens;
    for (size_t k = i; k < st.size() && st.in_unit[k]; ++k) storage[k] = make_token(TokenKind::Mark, ",", true);
  }
  return storage.empty() ? st.tokens : storage;
}

}  // namespace

bool doc_has_word(std::span<const SearchDoc> docs, size_t doc, const std::string& word) {
  for (const WeightedField& f : docs[doc].fields)
    if (f.words.contains(word)) return true;
  return false;
}

WordSet output_words(const eng::OutputSpec& output) {
  WordSet set;
  extend_word_set(set, meaning_words(output));
  add_symbol_pieces(set, output.symbol);
  return set;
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

// Whether the word is a word of the name of a close neighbour, a capability that differs
// from this one by little more than that word ("hexagonal" of the hexagonal spacing).
bool names_neighbour(const ReadingState& st, const std::string& word) {
  for (const eng::ProcedureSpec& other : st.data.procedures) {
    // Most names do not hold the word at all: a text search spares them the split into words.
    const auto lower_find = std::search(other.name.begin(), other.name.end(), word.begin(), word.end(),
                                        [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a + 32 : a) == b; });
    if (lower_find == other.name.end() || other.key == st.spec.key) continue;
    if (distinctive_words(other.name).contains(word) && close_neighbours(st.spec, other)) return true;
  }
  return false;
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

// "BCC iron", "an FCC copper crystal": a cubic structure that only describes the material
// of a capability made for any cubic crystal (the spacing of its planes, the Schmid factor
// of a slip system), or of one outside crystal geometry ("carbon diffusing in FCC iron").
// A crystal-geometry capability for any lattice is told the structure by it, so there it
// counts. It counts as well where a capability that takes the structure as an input
// gives the asked result from values of the kinds this reading placed: that one may be
// what the question is about.
bool describes_cubic_material(const ReadingState& st, size_t at, const std::string& abbreviation) {
  if (!is_cubic_structure(abbreviation)) return false;
  if (at + 1 >= st.size() || st.tokens[at + 1].kind != TokenKind::Word ||
      !is_subject_word(normalize_word(st.tokens[at + 1].text)))
    return false;
  WordSet made_for;
  add_content_words(made_for, st.spec.name);
  for (const std::string& a : st.spec.assumptions) add_content_words(made_for, a);
  const std::string topic = uni::to_lower(st.spec.topic);
  const bool geometry = topic.find("crystal") != std::string::npos || topic.find("diffraction") != std::string::npos ||
                        topic.find("ceramic") != std::string::npos;
  if ((!made_for.contains("cubic") && geometry) || !st.reading.target) return false;
  const eng::OutputSpec* target = find_output(st.spec, *st.reading.target);
  const std::vector<std::string> head = target ? output_head_words(*target) : std::vector<std::string>{};
  if (head.empty()) return false;
  const std::string noun = normalize_word(head.back());
  for (const eng::ProcedureSpec& other : st.data.procedures) {
    if (other.key == st.spec.key) continue;
    bool takes_structure = false;
    for (const eng::InputSpec& in : other.inputs)
      for (const std::string& choice : in.choices)
        takes_structure = takes_structure || (in.type == "choice" && uni::to_lower(choice) == abbreviation);
    if (!takes_structure) continue;
    bool gives_result = false;
    for (const eng::OutputSpec& o : other.outputs) {
      const std::vector<std::string> h = output_head_words(o);
      gives_result = gives_result || (!h.empty() && normalize_word(h.back()) == noun);
    }
    bool takes_values = true;
    for (const auto& [symbol, value] : st.filled) {
      const eng::InputSpec* mine = nullptr;
      for (const eng::InputSpec& in : st.spec.inputs)
        if (in.symbol == symbol) mine = &in;
      bool slot = false;
      for (const eng::InputSpec& in : other.inputs) slot = slot || (mine && in.type == mine->type && in.kind == mine->kind);
      takes_values = takes_values && slot;
    }
    if (gives_result && takes_values) return false;
  }
  return true;
}

// "a volume ratio V/V0 of 5": a quotient written as one item that is the way an input of
// this capability is written names that input; it asks for no arithmetic.
bool names_input_quotient(const ReadingState& st, size_t slash) {
  if (st.tokens[slash].spaced || slash + 1 >= st.size() || st.tokens[slash + 1].spaced) return false;
  size_t first = slash;
  while (first > 0 && !st.tokens[first].spaced) --first;
  size_t last = slash + 1;
  while (last + 1 < st.size() && !st.tokens[last + 1].spaced) ++last;
  std::string item;
  for (size_t k = first; k <= last; ++k) item += st.tokens[k].raw;
  item = uni::to_lower(item);
  for (const eng::InputSpec& in : st.spec.inputs)
    for (const std::string& phrase : in.words)
      if (uni::to_lower(phrase) == item) return true;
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
    auto it = st.filled.find(input.symbol);
    if (it != st.filled.end()) {
      st.reading.inputs.emplace_back(input.symbol, it->second);
    } else if (input.required) {
      st.reading.needs.push_back(input.symbol);
    } else if (input.type != "choice") {
      std::optional<WordSet> mentions;  // built only for a rare word the question uses
      for (const std::string& w : content_words(input.meaning)) {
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

void check_target(ReadingState& st) {
  std::vector<Token> storage;
  st.reading.target = find_asked_output(st.spec, asked_tokens(st, storage));
  asked_element_output(st, st.reading.target);
  if (!st.reading.target) {
    st.doubt("the question does not name a result this capability gives");
    return;
  }
  const eng::OutputSpec* output = find_output(st.spec, *st.reading.target);
  if (!output) return;
  // A question that writes one of the result's own phrases ("plane spacing") has said
  // which of the similar results it wants.
  for (const std::string& phrase : output->words) {
    bool said = false;
    for (const std::string& w : content_words(phrase)) {
      if (w.find('-') != std::string::npos) continue;  // its pieces follow it
      said = st.question_words.contains(w);
      if (!said) break;
    }
    if (said) return;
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
  std::optional<WordSet> own_words;  // built only when the document lacks a word
  auto lacks = [&](const std::string& w) {
    if (doc_has_word(st.index.docs, *doc, w)) return false;
    if (!own_words) {
      own_words.emplace();
      for (const eng::InputSpec& in : st.spec.inputs) extend_word_set(*own_words, meaning_words(in));
      for (const eng::OutputSpec& o : st.spec.outputs) extend_word_set(*own_words, meaning_words(o));
    }
    return !own_words->contains(w);
  };
  auto finding = [&](const std::string& what) {
    st.doubt("the question asks about '" + what + "', which this capability does not mention");
  };
  // A unit's words and marks ("g/mol", "MPa*m^0.5", "pm") are part of a stated quantity,
  // never a question about something else nor arithmetic on results; what the question is
  // about ("PVC", "a 1040 steel") is no result it asks for.
  for (size_t i = 0; i < st.size(); ++i) {
    const Token& t = st.tokens[i];
    if (st.in_unit[i] || t.kind != TokenKind::Word || !all_caps(t.raw, true)) continue;
    const std::string w = normalize_word(t.text);
    if (is_subject_word(w) || st.choice_pieces.contains(w)) continue;
    if (st.index.idf.contains(w) && lacks(w) && !describes_cubic_material(st, i, w)) return finding(w);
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
        if (is_stop_word(piece) || uni::char_count(piece) < 2 || is_subject_word(piece)) continue;
        if (st.choice_pieces.contains(piece)) continue;  // "face-centred cubic" states the structure
        const std::string_view next = k + 1 < pieces.size()                                    ? pieces[k + 1]
                                      : i + 1 < e && st.tokens[i + 1].kind == TokenKind::Word ? st.tokens[i + 1].text
                                                                                              : std::string_view();
        const bool arithmetic = is_arithmetic_word(piece) && !names_a_thing(piece, next);
        const bool material = caps && describes_cubic_material(st, i, piece);
        if ((caps || arithmetic) && lacks(piece) && !material) return finding(piece);
        if (material || !idf_at_least(st, piece, threshold) || !lacks(piece)) continue;
        // Elsewhere in the clause a rare word counts where it names a close neighbour ("in
        // a hexagonal crystal" read as the cubic spacing).
        if (asked.contains(piece) || (!per_phrase && names_neighbour(st, piece))) return finding(piece);
      }
    } else if (t.kind == TokenKind::Mark && (t.raw == "/" || t.raw == "+" || t.raw == "*" || t.raw == "|")) {
      if (t.raw == "/" && (in_display_unit(st, i) || names_input_quotient(st, i))) continue;
      return finding(t.raw);
    }
  }
}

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
    if (!other) continue;
    const WordSet theirs = distinctive_words(other->name);
    std::vector<std::string> d;
    for (const std::string& w : own)
      if (!theirs.contains(w)) d.push_back(w);
    if (d.empty()) continue;
    std::sort(d.begin(), d.end());
    bool said = false;
    for (const std::string& w : d) said = said || st.question_words.contains(w);
    if (!said) {
      st.doubt("the question does not say '" + d[0] + "', which tells this capability from " + other->name);
      return;
    }
  }
}

void check_asked_phrase(ReadingState& st) {
  std::vector<Token> storage;
  NounPhrase phrase = asked_phrase(asked_tokens(st, storage));
  if (phrase.head.empty()) phrase.of_words.clear();
  if (phrase.head.empty()) st.doubt("the question does not say which quantity it asks for");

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
    const size_t common = count_common_words(asked, target_words);
    st.reading.adjustment = static_cast<float>(common) + (target->symbol == st.spec.primary ? 1.5f : 0.0f);
    for (const eng::InputSpec& input : st.spec.inputs) {
      if (count_common_words(asked, input_words(input)) > common) {
        st.doubt("the asked quantity is the input " + input.symbol);
        break;
      }
    }
    extend_word_set(capability, meaning_words(*target));
    add_symbol_pieces(capability, target->symbol);
    capability.insert(normalize_word(uni::to_lower(target->symbol)));
  }

  for (const std::string& h : phrase.head) {
    const std::string n = normalize_word(h);
    if (is_stop_word(h) || is_stop_word(n) || is_data_noun(n) || is_subject_word(n) || st.choice_pieces.contains(n))
      continue;
    // "the strain-hardening exponent n", "the Bragg angle θ": the result's own symbol after
    // the words that name it adds nothing to them.
    if (target && &h == &phrase.head.back() && phrase.head.size() > 1 &&
        n == normalize_word(uni::to_lower(target->symbol)))
      continue;
    if (uni::char_count(n) < 3) {
      st.doubt("the asked quantity is written as the symbol '" + n + "'");
      break;
    }
    if (capability.contains(n)) continue;
    if (h.find('-') != std::string::npos) {
      bool covered = true;
      for (const std::string& raw_piece : split_at(h, '-')) {
        const std::string p = normalize_word(raw_piece);
        if (uni::char_count(p) >= 3 && !is_stop_word(p) && !is_data_noun(p) && !capability.contains(p)) covered = false;
      }
      if (covered) continue;
    }
    st.doubt("the asked '" + n + "' is not a word of this capability");
    break;
  }

  if (phrase.of_words.empty()) return;
  WordSet owner;
  add_content_words(owner, st.spec.name);
  for (const eng::OutputSpec& o : st.spec.outputs) {
    extend_word_set(owner, meaning_words(o));
    owner.insert(normalize_word(uni::to_lower(o.symbol)));
  }
  for (const eng::InputSpec& i : st.spec.inputs) extend_word_set(owner, meaning_words(i));
  for (const std::string& k : st.spec.keywords) add_content_words(owner, k);
  for (const std::string& w : phrase.of_words) {
    for (const std::string& p : normalized_pieces(w)) {
      // "the mass fractions of the two phases": a count of what is asked names no result.
      const bool count = p == "two" || p == "three" || p == "both" || p == "each";
      if (count || is_stop_word(p) || is_data_noun(p) || is_subject_word(p) || st.choice_pieces.contains(p)) continue;
      if (!owner.contains(p)) {
        st.doubt("the question asks about a result of '" + p + "', which this capability does not name");
        return;
      }
    }
  }
}

namespace {

// The noun that heads a meaning or a textbook phrase: "toughness" of "plane-strain fracture
// toughness", "factor" of "geometry factor Y".
void add_head_noun(WordSet& set, std::string_view text, const std::string& symbol) {
  const std::vector<Token> tokens = tokenize(text);
  std::vector<std::string> head = read_noun_phrase(tokens, 0, tokens.size()).head;
  if (head.size() > 1 && uni::to_lower(head.back()) == uni::to_lower(symbol)) head.pop_back();
  if (!head.empty()) set.insert(normalize_word(without_apostrophes(head.back())));
}

}  // namespace

bool negation_aside(const eng::ProcedureSpec& spec, std::span<const Token> tokens, size_t at) {
  // Negations that only say what does not happen; "ignore", "except", "instead" and their
  // like change what is computed, and "no", "nor" and "neither" pick among quantities.
  static constexpr std::string_view kPlain[] = {"not",  "cannot", "cant",  "doesnt", "isnt",
                                                "arent", "wont",  "never", "without"};
  const std::string word = without_apostrophes(tokens[at].text);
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
