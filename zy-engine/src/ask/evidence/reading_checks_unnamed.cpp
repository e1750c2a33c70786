// Evidence that a question asks a result of another capability without naming it: a
// conversion, a measure by its unit, an input asked, a symbol written alone.
#include <algorithm>
#include <iterator>
#include <vector>

#include "ask/question/asked_output.h"
#include "ask/evidence/beyond_records.h"
#include "ask/words/content_words.h"
#include "ask/words/meaning_words.h"
#include "ask/words/tokens.h"
#include "ask/question/procedure_steps.h"
#include "ask/search/ranking.h"
#include "ask/evidence/reading_checks_evidence.h"
#include "ask/evidence/reading_checks_shared.h"
#include "ask/search/search_index.h"
#include "ask/values/values.h"
#include "ask/words/vocabulary.h"
#include "platform/thread_memo.h"
#include "platform/unicode.h"

namespace zy::ask {

namespace {

// "convert the stress to ksi", "express it in psi": a conversion verb, and after it a unit
// written after "to", "into" or "in".
bool asks_conversion(const ReadingState& st) {
  static constexpr std::string_view kVerbs[] = {"convert", "converted", "converting", "conversion", "express", "expressed"};
  bool verb = false;
  for (size_t i = 0; i < st.size(); ++i) {
    const Token& t = st.tokens[i];
    if (t.kind == TokenKind::Mark && (t.raw == "." || t.raw == "?" || t.raw == ";" || t.raw == "!")) verb = false;
    if (t.kind != TokenKind::Word) continue;
    if (listed(kVerbs, t.text)) verb = true;
    if (!verb || (t.text != "to" && t.text != "into" && t.text != "in") || i + 1 >= st.size()) continue;
    if (unit_after_number(st.tokens, i)) return true;
    // "to ångströms", "into kelvins": a unit's name in the plural is the unit.
    const Token& next = st.tokens[i + 1];
    if (next.kind == TokenKind::Word && next.text.size() > 2 && next.text.back() == 's') {
      const std::vector<Token> singular = {t, make_token(TokenKind::Word, next.text.substr(0, next.text.size() - 1), true)};
      if (unit_after_number(singular, 0)) return true;
    }
  }
  return false;
}

// "How dense is platinum?", "how far is E_F above E_i?": "how" and the measure it asks,
// where the measure is a word of its own and no verb ("how do", "how is").
std::string asked_measure(std::span<const Token> tokens, size_t begin, size_t end) {
  static constexpr std::string_view kNoMeasure[] = {"many", "do", "does", "did", "is", "are", "was", "were", "can",
                                                    "could", "would", "should", "will", "to", "about"};
  for (size_t i = begin; i + 1 < end && i + 1 < tokens.size(); ++i)
    if (tokens[i].kind == TokenKind::Word && tokens[i].text == "how" && tokens[i + 1].kind == TokenKind::Word &&
        !listed(kNoMeasure, tokens[i + 1].text))
      return "how " + tokens[i + 1].text;
  return {};
}

// "How large is its unit cell edge?": the asked phrase is headed by the noun that heads one
// of the capability's inputs and none of its results: it asks for a value it takes.
const eng::InputSpec* asked_input(const ReadingState& st, const NounPhrase& phrase) {
  if (phrase.head.empty()) return nullptr;
  const std::string noun = normalize_word(without_apostrophes(phrase.head.back()));
  if (noun.empty() || is_stop_word(noun) || is_data_noun(noun) || is_subject_word(noun)) return nullptr;
  auto heads = [&](std::string_view text) {
    const std::optional<std::string> head = head_noun(text);
    return head && *head == noun;
  };
  for (const eng::OutputSpec& o : st.spec.outputs) {
    if (heads(o.meaning)) return nullptr;
    for (const std::string& phrase_words : o.words)
      if (heads(phrase_words)) return nullptr;
  }
  for (const eng::InputSpec& in : st.spec.inputs) {
    if (heads(in.meaning)) return &in;
    for (const std::string& phrase_words : in.words)
      if (heads(phrase_words)) return &in;
  }
  return nullptr;
}

// The capability's quantity words as the index holds them, or read here for a spec the
// index was not built from.
const ProcedureWords& own_procedure_words(const ReadingState& st, std::optional<ProcedureWords>& read_here) {
  const auto& all = st.index.quantity_names.procedure_words;
  if (const auto it = all.find(st.spec.key); it != all.end() && it->second.spec == &st.spec) return it->second;
  return read_here.emplace(procedure_words(st.spec));
}

// "What is the modulus of the resin?": the asked phrase shares more words with one of the
// capability's inputs than with any of its results, and at least two.
const eng::InputSpec* asked_input_by_words(const ReadingState& st, const NounPhrase& phrase) {
  WordSet asked;
  for (const std::string& w : phrase.head)
    for (const std::string& p : normalized_pieces(without_apostrophes(w)))
      if (!is_stop_word(p)) asked.insert(p);
  for (const std::string& w : phrase.of_words)
    for (const std::string& p : normalized_pieces(without_apostrophes(w)))
      if (!is_stop_word(p)) asked.insert(p);
  if (asked.size() < 2) return nullptr;
  std::optional<ProcedureWords> read_here;
  const ProcedureWords& own = own_procedure_words(st, read_here);
  size_t best_output = 0;
  for (const QuantityWords& o : own.outputs) best_output = std::max(best_output, count_common_words(asked, o.set));
  for (size_t i = 0; i < st.spec.inputs.size(); ++i)
    if (const size_t n = count_common_words(asked, own.inputs[i].set); n >= 2 && n > best_output)
      return &st.spec.inputs[i];
  return nullptr;
}

// "Rg? n = 5000 ...", "FWHM? d = ...": the short question's symbol, written with its "?"
// straight after it and nothing before it but the start of a clause. A word of the language
// ("Glass fibres ...", "How dense ...") is no symbol.
std::optional<std::string> symbol_asked_alone(const ReadingState& st, std::span<const Token> asking) {
  // Short, or marked as no word of the language is: a digit, a subscript, a letter outside
  // ASCII, a capital after the first letter ("Glass" and "dense" are words).
  auto marked = [](std::string_view raw) {
    if (uni::char_count(raw) <= 3) return true;
    if (uni::char_count(raw) > 6) return false;
    for (size_t k = 0; k < raw.size(); ++k) {
      const unsigned char c = static_cast<unsigned char>(raw[k]);
      if ((c >= '0' && c <= '9') || c == '_' || c >= 0x80 || (k > 0 && c >= 'A' && c <= 'Z')) return true;
    }
    return false;
  };
  auto another = [&](const std::string& raw) { return !is_element_symbol(raw) && !output_written_as(st.spec, raw); };
  if (const std::vector<std::string> symbols = asked_symbols(asking);
      !symbols.empty() && marked(symbols[0]) && another(symbols[0]))
    return symbols[0];
  for (size_t i = 0; i + 1 < asking.size(); ++i) {
    const Token& t = asking[i];
    if (t.kind != TokenKind::Word || st.in_unit[i] || asking[i + 1].raw != "?") continue;
    // "... d 50,12,4 um H?": after a value's unit as after a mark.
    const bool after_unit = i > 0 && (st.in_unit[i - 1] || (i >= 2 && (asking[i - 2].kind == TokenKind::Number ||
                                                                       asking[i - 2].kind == TokenKind::Group)));
    if (i > 0 && asking[i - 1].kind == TokenKind::Word && !after_unit) continue;
    if (marked(t.raw) && !is_stop_word(t.text) && another(t.raw)) return t.raw;
  }
  return std::nullopt;
}

// "What fraction of the alloy is α phase?", "... as atomic percent": words of the asking
// clause that name results of this capability other than the main one, none of them singled
// out. The result asked is one of them, and which is not said. The word, or nothing.
std::optional<std::string> names_other_results(const ReadingState& st, std::span<const Token> asking, size_t s,
                                               size_t e) {
  const eng::OutputSpec* primary = nullptr;
  for (const eng::OutputSpec& o : st.spec.outputs)
    if (o.symbol == st.spec.primary) primary = &o;
  if (!primary) return std::nullopt;
  // Words of the inputs state their values ("bcc->fcc vol change R_bcc=...", "maxwell relax
  // eta=2e12"): they ask nothing.
  std::optional<ProcedureWords> read_here;
  const ProcedureWords& own = own_procedure_words(st, read_here);
  const WordSet& stating = own.stating;
  WordSet clause;
  for (size_t i = s; i < e && i < st.size(); ++i)
    if (asking[i].kind == TokenKind::Word && !st.in_unit[i])
      for (const std::string& p : normalized_pieces(without_apostrophes(asking[i].text)))
        if (!is_stop_word(p) && !is_data_noun(p) && !is_subject_word(p) && !is_asking_word(p) && !stating.contains(p))
          clause.insert(p);
  // "the probability that it <verb>s at <value>": a word that names the main result
  // and no other singles it out among results that share the asked noun, even where the
  // same word also tells a stated value.
  const size_t main_at = static_cast<size_t>(primary - st.spec.outputs.data());
  bool main_singled = false;
  std::optional<std::string> shared;
  for (size_t i = 0; i < st.spec.outputs.size(); ++i) {
    const eng::OutputSpec& o = st.spec.outputs[i];
    if (&o == primary || one_quantity_twins(o, *primary)) continue;
    for (const std::string& w : own.outputs[i].words) {
      if (!clause.contains(w)) continue;
      if (!own.outputs[main_at].set.contains(w)) return w;
      if (!shared) shared = w;
    }
  }
  if (!shared) return std::nullopt;
  for (size_t i = s; i < e && i < st.size() && !main_singled; ++i) {
    if (asking[i].kind != TokenKind::Word || st.in_unit[i]) continue;
    for (const std::string& p : normalized_pieces(without_apostrophes(asking[i].text))) {
      if (is_stop_word(p) || !own.outputs[main_at].set.contains(p)) continue;
      bool others = false;
      for (size_t k = 0; k < st.spec.outputs.size() && !others; ++k)
        others = k != main_at && !one_quantity_twins(st.spec.outputs[k], *primary) && own.outputs[k].set.contains(p);
      main_singled = main_singled || !others;
    }
  }
  return main_singled ? std::nullopt : shared;
}

}  // namespace

// "Is it n-type or p-type?", "Which forms first, A or B?", "Determine whether ... A or
// B", "What kind of ... is it?": a sentence that asks which of named alternatives, or what
// kind a thing is. Its answer is a name, not the number a main result is.
std::optional<std::string> asked_choice(std::span<const Token> tokens) {
  static constexpr std::string_view kAuxiliaries[] = {"is", "are", "was", "were", "does", "do", "did",
                                                      "will", "would", "can", "could", "should", "has", "have"};
  static constexpr std::string_view kSorts[] = {"kind", "kinds", "type", "types", "sort", "sorts"};
  size_t start = 0;
  for (size_t i = 0; i <= tokens.size(); ++i) {
    const bool end = i == tokens.size() ||
                     (tokens[i].kind == TokenKind::Mark &&
                      (tokens[i].raw == "." || tokens[i].raw == "?" || tokens[i].raw == ";" || tokens[i].raw == "!"));
    if (!end) continue;
    const bool question = i < tokens.size() && tokens[i].raw == "?";
    size_t first = start;
    while (first < i && tokens[first].kind != TokenKind::Word) ++first;
    bool alternatives = false, which = false, whether = false;
    for (size_t k = start; k < i; ++k) {
      if (tokens[k].kind != TokenKind::Word) continue;
      const std::string& w = tokens[k].text;
      alternatives = alternatives || w == "or";
      which = which || w == "which";
      whether = whether || w == "whether";
      if ((w == "what" || w == "which") && k + 2 < i && listed(kSorts, tokens[k + 1].text) && tokens[k + 2].text == "of")
        return "'" + w + " " + tokens[k + 1].text + " of' asks a kind, not a number";
    }
    if (alternatives && (whether || (question && (which || (first < i && listed(kAuxiliaries, tokens[first].text))))))
      return std::string("the question asks which of named alternatives, not a number");
    start = i + 1;
  }
  return std::nullopt;
}

// Whether the question writes one of the output's own phrases ("by evaluating the structure
// factor"): then the number is asked beside the choice.
bool says_output_words(std::span<const Token> tokens, const eng::OutputSpec& output) {
  std::string text = " ";
  for (const Token& t : tokens)
    if (t.kind == TokenKind::Word) {
      text += t.text;
      text += ' ';
    }
  // A result's phrases are the model's texts: their words are read once per thread.
  thread_local ThreadMemo<std::string, 4096, false, true> memo;
  for (const std::string& phrase : output.words) {
    const std::string& words = memo.get(phrase, [&] {
      std::string spaced = " ";
      for (const Token& t : tokenize(phrase))
        if (t.kind == TokenKind::Word) spaced += t.text + " ";
      return spaced;
    });
    if (words.size() > 1 && text.find(words) != std::string::npos) return true;
  }
  return false;
}

std::optional<std::string> unnamed_result_evidence(const ReadingState& st, std::span<const Token> asking) {
  if (asks_conversion(st)) return std::string("a conversion of units, which no capability is");
  if (const eng::OutputSpec* primary = find_output(st.spec, st.spec.primary);
      primary && primary->kind != "text" && !says_output_words(st.tokens, *primary))
    if (std::optional<std::string> choice = asked_choice(st.tokens)) return choice;
  // "Rg? n = 5000, l = 0.154 nm", "FWHM? d = ...": a symbol names one quantity, and one this
  // capability does not write is another's.
  if (const std::optional<std::string> symbol = symbol_asked_alone(st, asking))
    return "'" + *symbol + "', which writes no result of this capability";
  const auto [s, e] = find_asking_clause(asking);
  if (const std::string measure = asked_measure(asking, s, e); !measure.empty())
    return "'" + measure + "' asks a measure no result of this capability is named by";
  if (const std::optional<std::string> word = names_other_results(st, asking, s, e))
    return "'" + *word + "' names results of this capability, and which one is not said";
  const NounPhrase phrase = asked_phrase(asking);
  if (const eng::InputSpec* input = asked_input(st, phrase)) return "the asked quantity is the input " + input->symbol;
  if (const eng::InputSpec* input = asked_input_by_words(st, phrase))
    return "the asked quantity is the input " + input->symbol;
  WordSet asked;
  for (const std::string& w : phrase.head)
    for (const std::string& p : normalized_pieces(w)) asked.insert(p);
  for (const std::string& w : phrase.of_words)
    for (const std::string& p : normalized_pieces(w)) asked.insert(p);
  // "E = 110 GPa, ν = 0.34 hardness?": the words after the last value ask, wherever the
  // asking clause is taken to be.
  size_t after_values = st.size();
  for (size_t i = st.size(); i-- > 0;) {
    if (st.tokens[i].kind == TokenKind::Number || st.tokens[i].kind == TokenKind::Group) break;
    if (asking[i].kind == TokenKind::Word && !st.in_unit[i]) after_values = i;
  }
  // Only a few words and the "?" make such a tail; a longer one goes on stating.
  size_t tail_words = 0;
  for (size_t i = after_values; i < st.size(); ++i) tail_words += asking[i].kind == TokenKind::Word ? 1 : 0;
  if (tail_words > 3 || st.tokens.back().raw != "?") after_values = st.size();
  for (size_t i = after_values; i < st.size(); ++i)
    if (asking[i].kind == TokenKind::Word && !st.in_unit[i])
      for (const std::string& p : normalized_pieces(asking[i].text)) asked.insert(p);
  for (size_t i = std::min(s, after_values); i < st.size() && (i < e || i >= after_values); ++i) {
    const Token& t = asking[i];
    if (t.kind != TokenKind::Word || st.in_unit[i]) continue;
    for (const std::string& piece : normalized_pieces(t.text)) {
      // The capability's own words name its own quantities, wherever they stand.
      if (is_stop_word(piece) || uni::char_count(piece) < 2 || own_quantity_word(st, piece)) continue;
      // With no result named, every word of the asking clause may say what is asked ("what
      // fraction of the specimens have a hardness above 250 MPa").
      const WordPlace place = all_caps(t.raw, true)                        ? WordPlace::Capitals
                              : asked.contains(piece) || (i >= s && i < e) ? WordPlace::Asked
                                                                          : WordPlace::Clause;
      if (std::optional<std::string> why = other_meaning(st, piece, i, place)) return why;
    }
  }
  return std::nullopt;
}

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

}  // namespace zy::ask
