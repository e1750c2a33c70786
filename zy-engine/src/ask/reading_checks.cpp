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

// The words by which a question names this one optional input: those of its meaning that
// no other input's meaning, nor the capability's name, nor a result's meaning has. A word
// the capability shares ("Larson-Miller" of its constant and of its name) says the
// question is about the capability, not that it names the input.
WordSet own_optional_words(const eng::ProcedureSpec& spec, const eng::InputSpec& input) {
  WordSet others;
  add_content_words(others, spec.name);
  for (const eng::InputSpec& other : spec.inputs)
    if (&other != &input) extend_word_set(others, meaning_words(other));
  for (const eng::OutputSpec& o : spec.outputs) extend_word_set(others, meaning_words(o));
  WordSet own;
  for (std::string& w : content_words(input.meaning))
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
  st.reading.target = find_asked_output(st.spec, st.tokens);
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
  for (const std::string& term : asked_terms(asked_phrase_words(st.tokens)))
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
    if (is_subject_word(w)) continue;
    if (st.index.idf.contains(w) && lacks(w)) return finding(w);
  }
  // A rare word counts only where it names the asked quantity: a head word, or an of-word
  // that is no subject and no symbol given its value. The rest of the clause states inputs.
  WordSet asked;
  {
    const NounPhrase phrase = asked_phrase(st.tokens);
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
      for (const std::string& raw_piece : split_at(t.text, '-')) {
        const std::string piece = normalize_word(without_apostrophes(raw_piece));
        if (is_stop_word(piece) || uni::char_count(piece) < 2 || is_subject_word(piece)) continue;
        if ((caps || is_arithmetic_word(piece)) && lacks(piece)) return finding(piece);
        if (!idf_at_least(st, piece, threshold) || !lacks(piece)) continue;
        // Elsewhere in the clause a rare word counts where it names a close neighbour ("in
        // a hexagonal crystal" read as the cubic spacing).
        if (asked.contains(piece) || (!per_phrase && names_neighbour(st, piece))) return finding(piece);
      }
    } else if (t.kind == TokenKind::Mark && (t.raw == "/" || t.raw == "+" || t.raw == "*" || t.raw == "|")) {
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
  NounPhrase phrase = asked_phrase(st.tokens);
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
    if (is_stop_word(h) || is_stop_word(n) || is_data_noun(n) || is_subject_word(n)) continue;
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
      if (count || is_stop_word(p) || is_data_noun(p) || is_subject_word(p)) continue;
      if (!owner.contains(p)) {
        st.doubt("the question asks about a result of '" + p + "', which this capability does not name");
        return;
      }
    }
  }
}

}  // namespace zy::ask
