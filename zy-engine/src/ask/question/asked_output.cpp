#include "ask/question/asked_output.h"

#include <cctype>
#include <algorithm>
#include <unordered_map>

#include "ask/words/vocabulary.h"
#include "ask/words/content_words.h"
#include "ask/words/field_lexicon.h"
#include "ask/question_memo.h"
#include "ask/numbers/index_notation.h"
#include "ask/words/meaning_words.h"
#include "platform/thread_memo.h"
#include "platform/unicode.h"
#include "units/symbol_unit.h"
#include "units/unit.h"

namespace zy::ask {

namespace {

std::vector<std::string> symbol_pieces(const std::string& symbol) {
  std::vector<std::string> out;
  const std::string lower = uni::to_lower(symbol);
  size_t start = 0;
  while (start <= lower.size()) {
    size_t cut = lower.find('_', start);
    if (cut == std::string::npos) cut = lower.size();
    if (cut > start) out.push_back(lower.substr(start, cut - start));
    start = cut + 1;
  }
  return out;
}

// Worked out once per thread and result: every reading's asked output compares it. The
// reference holds until the next call. Model texts only, so the table stays small.
const WordSet& output_word_set(const eng::OutputSpec& output) {
  thread_local ThreadMemo<WordSet, 4096, false, true> memo;
  std::string key = output.symbol;
  key += '\0';
  key += output.meaning;
  for (const std::string& phrase : output.words) {
    key += '\0';
    key += phrase;
  }
  return memo.get(key, [&] {
    WordSet set;
    for (const std::string& w : meaning_words(output)) set.insert(w);
    for (const std::string& piece : symbol_pieces(output.symbol)) set.insert(normalize_word(piece));
    set.insert(normalize_word(uni::to_lower(output.symbol)));
    return set;
  });
}

// "density in g/cm^3": a meaning that ends by naming its unit.
bool meaning_names_unit(std::string_view meaning) {
  const size_t in = meaning.rfind(" in ");
  return in != std::string_view::npos && eng::parse_unit(meaning.substr(in + 4)).ok();
}

// The same quantity in a display unit: d and d_nm, E and E_GPa, toughness and
// toughness_MJ_m3. The display value is a plain number beside a quantity of a kind.
bool one_quantity(const eng::OutputSpec& a, const eng::OutputSpec& b) {
  if (a.kind == "number" || b.kind != "number" || b.symbol.size() <= a.symbol.size() + 1 ||
      !b.symbol.starts_with(a.symbol) || b.symbol[a.symbol.size()] != '_')
    return false;
  return eng::suffix_unit(std::string_view(b.symbol).substr(a.symbol.size() + 1)).has_value() ||
         meaning_names_unit(b.meaning);
}

}  // namespace

// Two outputs named equally that are one quantity: the quantity is asked for, so the first.
std::optional<std::string> first_of_one_quantity(const eng::OutputSpec& first, const eng::OutputSpec& second) {
  if (one_quantity(first, second) || one_quantity(second, first)) return first.symbol;
  return std::nullopt;
}

namespace {

bool named_by(const eng::OutputSpec& output, const std::string& key) {
  const std::vector<std::string> head = output_head_words(output);
  if (!head.empty() && normalize_word(head.back()) == key) return true;
  // A lone letter names the quantity a symbol opens with, not a subscript of it: "p" is the
  // hole concentration, never x_p, the depletion width on the p side.
  const std::vector<std::string> pieces = symbol_pieces(output.symbol);
  for (size_t k = 0; k < pieces.size(); ++k)
    if (normalize_word(pieces[k]) == key && (k == 0 || uni::char_count(key) > 1)) return true;
  return false;
}

// Among outputs tied on the asked words, the one the of-words name ("the modulus of the
// fibres"); two left that are one quantity give the first.
std::optional<std::string> by_of_words(std::span<const eng::OutputSpec* const> tied,
                                       const std::vector<std::string>& of_terms) {
  if (of_terms.empty()) return std::nullopt;
  std::vector<const eng::OutputSpec*> best;
  size_t most = 0;
  for (const eng::OutputSpec* o : tied) {
    const WordSet& set = output_word_set(*o);
    size_t overlap = 0;
    for (const std::string& t : of_terms) overlap += set.contains(t) ? 1 : 0;
    if (overlap > most) best.clear();
    if (overlap >= most) {
      most = overlap;
      best.push_back(o);
    }
  }
  if (most == 0) return std::nullopt;
  if (best.size() == 1) return best[0]->symbol;
  if (best.size() == 2) return first_of_one_quantity(*best[0], *best[1]);
  return std::nullopt;
}

// Among outputs tied on the asked words, the one that textbooks name by exactly those
// words ("the strain" is the creep strain, not the strain over the final strain); two
// left that are one quantity give the first.
std::optional<std::string> by_own_phrase(std::span<const eng::OutputSpec* const> tied,
                                         const std::vector<std::string>& terms) {
  const WordSet asked(terms.begin(), terms.end());
  std::vector<const eng::OutputSpec*> named;
  for (const eng::OutputSpec* o : tied) {
    for (const std::string& phrase : o->words) {
      const std::vector<std::string>& words = package_phrase_words(phrase);
      if (WordSet(words.begin(), words.end()) == asked) {
        named.push_back(o);
        break;
      }
    }
  }
  if (named.size() == 1) return named[0]->symbol;
  if (named.size() == 2) return first_of_one_quantity(*named[0], *named[1]);
  return std::nullopt;
}

// The normalised word pieces of the asking clause, stop words and data nouns aside; none
// without an asking word, where the clause is a title and the values it states.
WordSet clause_words(std::span<const Token> tokens) {
  const auto [s, e] = find_asking_clause(tokens);
  WordSet clause;
  if (s >= tokens.size() || !opens_asked_phrase(tokens, s)) return clause;
  for (const std::string& piece : question_word_pieces(tokens.subspan(s, e - s))) {
    std::string n = normalize_word(piece);
    if (!is_stop_word(n) && !is_data_noun(n)) clause.insert(std::move(n));
  }
  return clause;
}

// How many words of its longest textbook phrase the asking clause says whole: "change in
// volume" says the volume change, "exact change in volume" the exact one. 0 when the
// clause says none of its phrases.
size_t said_phrase_length(const eng::OutputSpec& output, const WordSet& clause) {
  size_t longest = 0;
  for (const std::string& phrase : output.words) {
    size_t said = 0;
    bool whole = true;
    for (const std::string& w : content_words(phrase)) {
      if (w.find('-') != std::string::npos || is_data_noun(w)) continue;  // a hyphen's pieces follow it
      if (!clause.contains(w)) {
        whole = false;
        break;
      }
      ++said;
    }
    if (whole) longest = std::max(longest, said);
  }
  return longest;
}

// Among outputs tied on the asked words, the one whose textbook phrase the asking clause
// says with the most words; two left that are one quantity give the first.
std::optional<std::string> by_said_phrase(std::span<const eng::OutputSpec* const> tied, const WordSet& clause) {
  std::vector<const eng::OutputSpec*> best;
  size_t most = 0;
  for (const eng::OutputSpec* o : tied) {
    const size_t said = said_phrase_length(*o, clause);
    if (said > most) best.clear();
    if (said >= most) {
      most = said;
      best.push_back(o);
    }
  }
  if (most == 0) return std::nullopt;
  if (best.size() == 1) return best[0]->symbol;
  if (best.size() == 2) return first_of_one_quantity(*best[0], *best[1]);
  return std::nullopt;
}

// Among outputs tied on the asked terms, the one whose whole head the asked phrase ends
// with: "coordination number" heads one output, though "number" alone is no asked term.
std::optional<std::string> by_whole_head(std::span<const eng::OutputSpec* const> tied,
                                         const std::vector<std::string>& asked) {
  const eng::OutputSpec* found = nullptr;
  for (const eng::OutputSpec* o : tied) {
    const std::vector<std::string> head = output_head_words(*o);
    if (head.size() < 2 || head.size() > asked.size()) continue;
    bool ends = true;
    for (size_t k = 0; k < head.size() && ends; ++k)
      ends = normalize_word(head[k]) == asked[asked.size() - head.size() + k];
    if (!ends) continue;
    if (found) return std::nullopt;
    found = o;
  }
  return found ? std::optional<std::string>(found->symbol) : std::nullopt;
}

// Two results that differ only by the number of what they are of ("mass fraction of phase
// 1", "... of phase 2"): asked for both at once ("the two phases", "each phase"), the first
// stands for the pair, and the reply gives both.
bool numbered_pair(const eng::OutputSpec& a, const eng::OutputSpec& b) {
  if (a.meaning.size() != b.meaning.size()) return false;
  size_t differ = 0, at = 0;
  for (size_t k = 0; k < a.meaning.size(); ++k)
    if (a.meaning[k] != b.meaning[k]) ++differ, at = k;
  return differ == 1 && a.meaning[at] == '1' && b.meaning[at] == '2';
}

bool asks_both(std::span<const Token> tokens) {
  auto [s, e] = find_asking_clause(tokens);
  for (size_t i = s; i < e; ++i)
    if (tokens[i].kind == TokenKind::Word &&
        (tokens[i].text == "both" || tokens[i].text == "each" || tokens[i].text == "two"))
      return true;
  return false;
}

// "change in length", "decrease of the diameter", "diameter change": words that write a
// change of a quantity, and so name that change, not the quantity.
bool is_change_word(const std::string& word) {
  static const WordSet kChanges{"change", "increase", "decrease",   "reduction", "rise",
                                "drop",   "loss",     "gain",       "difference", "contraction"};
  return kChanges.contains(word);
}

// Whether the asking clause asks how a quantity changes ("the change in length", "how much
// does the diameter decrease?"), not the quantity itself.
bool clause_asks_a_change(std::span<const Token> tokens) {
  static const WordSet kVerbs{"change", "changed", "increase", "increased", "decrease", "decreased", "reduce",
                              "reduced", "grow", "shrink", "contract", "expand", "stretch", "elongate",
                              "lengthen", "shorten", "differ"};
  const auto [s, e] = find_asking_clause(tokens);
  for (size_t i = s; i < e && i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    const std::string w = uni::to_lower(tokens[i].text);
    if (kVerbs.contains(w) || is_change_word(normalize_word(w))) return true;
  }
  return false;
}

// Whether every phrase of the result that holds `key` holds it as the quantity a change is
// of, so that the key alone asks for the quantity (its length, its diameter) and not for
// this result, its change.
bool key_only_as_changed(const eng::OutputSpec& output, const std::string& key) {
  bool changed = false;
  auto named_otherwise = [&](std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : std::string(text) + ' ') {
      if (std::isalnum(static_cast<unsigned char>(c)) || c == '\'' || (c & 0x80)) {
        word += c;
      } else if (!word.empty()) {
        words.push_back(normalize_word(uni::to_lower(word)));
        word.clear();
      }
    }
    for (size_t i = 0; i < words.size(); ++i) {
      if (words[i] != key) continue;
      size_t before = i;
      if (before > 0 && words[before - 1] == "the") --before;
      const bool object = before >= 2 && (words[before - 1] == "in" || words[before - 1] == "of") &&
                          is_change_word(words[before - 2]);
      const bool compound = i + 1 < words.size() && is_change_word(words[i + 1]);
      if (!object && !compound) return true;
      changed = true;
    }
    return false;
  };
  if (named_otherwise(output.meaning)) return false;
  for (const std::string& phrase : output.words)
    if (named_otherwise(phrase)) return false;
  return changed;
}

std::optional<std::string> by_key_term(const eng::ProcedureSpec& procedure, std::span<const Token> tokens,
                                       const std::vector<std::string>& terms,
                                       const std::vector<std::string>& of_terms, const std::string& key,
                                       const std::vector<std::string>& asked, bool plural, bool both) {
  std::vector<const eng::OutputSpec*> candidates;
  for (const eng::OutputSpec& o : procedure.outputs)
    if (named_by(o, key)) candidates.push_back(&o);
  if (candidates.empty())
    for (const eng::OutputSpec& o : procedure.outputs) candidates.push_back(&o);
  // "the change in length of the rod": a change asked by its own word is told by the
  // quantity it is of, where a result's words name that quantity.
  if (is_change_word(key) && !of_terms.empty()) {
    const auto changes_what_is_named = [&](const eng::OutputSpec& o) {
      const WordSet& set = output_word_set(o);
      return set.contains(key) &&
             std::any_of(of_terms.begin(), of_terms.end(), [&](const std::string& t) { return set.contains(t); });
    };
    std::vector<const eng::OutputSpec*> of_changed;
    for (const eng::OutputSpec* o : candidates)
      if (changes_what_is_named(*o)) of_changed.push_back(o);
    if (of_changed.empty())
      for (const eng::OutputSpec& o : procedure.outputs)
        if (changes_what_is_named(o)) of_changed.push_back(&o);
    if (!of_changed.empty()) candidates = std::move(of_changed);
  }

  bool any = false;
  size_t best = 0;
  std::vector<const eng::OutputSpec*> tied;  // the outputs with the best overlap
  // "what is the length of the rod?" asks the length, which the change in length is not.
  const bool change_asked = clause_asks_a_change(tokens);
  for (const eng::OutputSpec* o : candidates) {
    const WordSet& set = output_word_set(*o);
    if (!set.contains(key) || (!change_asked && key_only_as_changed(*o, key))) continue;
    size_t overlap = 0;
    for (const std::string& t : terms) overlap += set.contains(t) ? 1 : 0;
    if (!any || overlap > best) {
      best = overlap;
      tied.clear();
    }
    if (overlap == best) tied.push_back(o);
    any = true;
  }
  if (any) {
    if (tied.size() == 1) return tied[0]->symbol;
    if (tied.size() == 2)
      if (std::optional<std::string> one = first_of_one_quantity(*tied[0], *tied[1])) return one;
    if (std::optional<std::string> named = by_of_words(tied, of_terms)) return named;
    if (both && tied.size() == 2 && numbered_pair(*tied[0], *tied[1])) return tied[0]->symbol;
    if (std::optional<std::string> own = by_own_phrase(tied, terms)) return own;
    if (std::optional<std::string> said = by_said_phrase(tied, clause_words(tokens))) return said;
    if (std::optional<std::string> whole = by_whole_head(tied, asked)) return whole;
    // "the composite's elastic moduli": asked in the plural by the noun the capability is
    // named for, its results are asked, and the first of them is its primary one.
    if (!plural || head_noun(procedure.name) != key) return std::nullopt;
    for (const eng::OutputSpec* o : tied)
      if (o->symbol == procedure.primary) return procedure.primary;
    return std::nullopt;
  }

  if (head_noun(procedure.name) != key || procedure.outputs.empty()) return std::nullopt;
  for (const eng::OutputSpec& o : procedure.outputs)
    if (o.symbol == procedure.primary) return procedure.primary;
  if (procedure.outputs.size() == 1) return procedure.outputs[0].symbol;
  return std::nullopt;
}

std::optional<std::string> by_clause(const eng::ProcedureSpec& procedure, std::span<const Token> tokens) {
  auto [s, e] = find_asking_clause(tokens);
  WordSet clause;
  for (size_t i = s; i < e; ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    std::string n = normalize_word(without_apostrophes(tokens[i].text));
    if (!is_stop_word(n) && !is_data_noun(n)) clause.insert(std::move(n));
  }
  const auto& outputs = procedure.outputs;
  if (outputs.empty()) return std::nullopt;
  std::vector<std::pair<size_t, size_t>> scored;  // (score, output position)
  for (size_t i = 0; i < outputs.size(); ++i) {
    WordSet set;
    for (const std::string& w : meaning_words(outputs[i])) set.insert(w);
    set.insert(normalize_word(uni::to_lower(outputs[i].symbol)));
    scored.emplace_back(count_common_words(set, clause), i);
  }
  if (outputs.size() == 1) return scored[0].first > 0 ? std::optional<std::string>(outputs[0].symbol) : std::nullopt;
  std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  if (scored[0].first == 0) return std::nullopt;
  if (scored[1].first == scored[0].first) {
    if (scored.size() > 2 && scored[2].first == scored[0].first) return std::nullopt;
    return first_of_one_quantity(outputs[scored[0].second], outputs[scored[1].second]);
  }
  return outputs[scored[0].second].symbol;
}

// "number of repeat units", "intrinsic carrier density": the asked phrase with its of-words
// is, word for word, a textbook phrase of one result. Its head alone may be a data noun that
// asks nothing ("number"), and its last word a piece of another result's name (the repeat
// unit's weight, the effective density of states).
std::optional<std::string> by_whole_phrase(const eng::ProcedureSpec& procedure, const std::vector<std::string>& head,
                                           const std::vector<std::string>& of_words) {
  auto words_of = [](const auto& list, WordSet& into) {
    for (const std::string& w : list)
      if (std::string n = normalize_word(without_apostrophes(w)); !is_stop_word(n)) into.insert(std::move(n));
  };
  // A phrase's words as compared, worked out once per thread: every candidate's reading
  // compares the same package phrases. The set is used before the next lookup.
  auto phrase_set = [&words_of](const std::string& phrase) -> const WordSet& {
    thread_local ThreadMemo<WordSet, 8192, false, true> memo;
    return memo.get(phrase, [&] {
      WordSet own;
      words_of(package_phrase_words(phrase), own);
      return own;
    });
  };
  // The one result that has the words as one of its phrases; none where two have.
  auto only_result = [&](const WordSet& asked) -> std::optional<std::string> {
    if (asked.size() < 2) return std::nullopt;
    const eng::OutputSpec* found = nullptr;
    for (const eng::OutputSpec& o : procedure.outputs) {
      for (const std::string& phrase : o.words) {
        // A phrase of fewer words than are asked can never be them all.
        if (package_phrase_words(phrase).size() < asked.size()) continue;
        if (phrase_set(phrase) != asked) continue;
        if (found && found != &o) return std::nullopt;
        found = &o;
      }
    }
    return found ? std::optional<std::string>(found->symbol) : std::nullopt;
  };
  WordSet asked;
  words_of(head, asked);
  const WordSet head_words = asked;
  words_of(of_words, asked);
  if (std::optional<std::string> found = only_result(asked)) return found;
  // "the intrinsic carrier density of silicon": what the result is of may be the subject.
  return of_words.empty() ? std::nullopt : only_result(head_words);
}

bool is_mark(const Token& t, std::string_view raw) { return t.kind == TokenKind::Mark && t.raw == raw; }

}  // namespace

bool gives_share(const eng::OutputSpec& output, std::string_view asked) {
  const bool hundredths = asked.empty() || asked == "percent" || asked == "percentage";
  for (const std::string& w : output_word_set(output))
    if (is_share_word(w) && (hundredths || w == "fraction" || w == "proportion")) return true;
  return false;
}

bool one_quantity_twins(const eng::OutputSpec& a, const eng::OutputSpec& b) {
  return one_quantity(a, b) || one_quantity(b, a);
}

std::optional<std::string> head_noun(std::string_view text) {
  // Worked out once per thread and text: the checks of every reading ask for the head of
  // each candidate's name. Model texts only, so the table stays small.
  thread_local ThreadMemo<std::optional<std::string>, 4096, false, true> memo;
  return memo.get(text, [&] {
    const std::vector<Token> tokens = tokenize(text);
    NounPhrase np = read_noun_phrase(tokens, 0, tokens.size());
    std::optional<std::string> head;
    if (!np.head.empty()) head = normalize_word(np.head.back());
    return head;
  });
}

namespace {

std::vector<std::string> read_output_head_words(const eng::OutputSpec& output) {
  const std::vector<Token> tokens = tokenize(output.meaning);
  std::vector<std::string> head = read_noun_phrase(tokens, 0, tokens.size()).head;
  if (head.size() < 2) return head;
  // The symbol as a word: lower-cased, its "_" dropped ("sigma_0" is sigma0).
  auto plain = [](std::string_view text) {
    std::string out;
    for (char c : uni::to_lower(text))
      if (c != '_') out += c;
    return normalize_word(out);
  };
  const std::string last = plain(head.back());
  bool symbol = last == plain(output.symbol);
  for (const std::string& piece : symbol_pieces(output.symbol)) symbol = symbol || last == plain(piece);
  if (symbol) head.pop_back();
  return head;
}

// "... Aa = 32.06 g/mol density?", "Fe-C 1.2 wt%C proeutectoid fraction": a few words
// after the last stated value, ending a short question, name the result it asks for.
// Where they start, or nothing.
std::optional<size_t> trailing_asked_words(std::span<const Token> tokens) {
  constexpr size_t kMostWords = 3;
  size_t end = tokens.size();
  if (end > 0 && is_mark(tokens[end - 1], "?")) --end;
  size_t from = end;
  while (from > 0 && end - from < kMostWords && tokens[from - 1].kind == TokenKind::Word &&
         !eng::parse_unit(tokens[from - 1].raw).ok() && !is_clause_word(tokens[from - 1].text))
    --from;
  if (from == end || from == 0) return std::nullopt;
  // "..., A = 63.55 g/mol, density?": a comma may part them from the values.
  const size_t value_end = from >= 2 && is_mark(tokens[from - 1], ",") ? from - 1 : from;
  const Token& before = tokens[value_end - 1];
  const bool after_value = before.kind == TokenKind::Number || before.kind == TokenKind::Group ||
                           (before.kind == TokenKind::Word && eng::parse_unit(before.raw).ok()) ||
                           is_mark(before, ")") || is_mark(before, "%");
  return after_value ? std::optional<size_t>(from) : std::nullopt;
}

}  // namespace

std::vector<std::string> output_head_words(const eng::OutputSpec& output) {
  // Worked out once per thread and result: the checks of every reading ask for each
  // candidate's heads. Model texts only, so the table stays small.
  thread_local ThreadMemo<std::vector<std::string>, 4096, false, true> memo;
  std::string key = output.meaning;
  key += '\0';
  key += output.symbol;
  return memo.get(key, [&] { return read_output_head_words(output); });
}

namespace {

// "what fraction of the specimens fail", "by what percentage does the volume change": a share
// asked of a capability whose result is a share names that result when the asking clause
// says the rest of one of its textbook phrases; "by what percentage does the density
// change" asks no volume change.
std::optional<std::string> by_share(const eng::ProcedureSpec& procedure, std::span<const Token> tokens,
                                    const std::string& asked) {
  std::vector<const eng::OutputSpec*> shares;
  for (const eng::OutputSpec& o : procedure.outputs)
    if (gives_share(o, asked)) shares.push_back(&o);
  if (shares.empty()) return std::nullopt;
  // The asked share stands for the share word of a phrase: "what percentage survive" says
  // "fraction surviving".
  WordSet clause = clause_words(tokens);
  for (const std::string_view w : {"fraction", "percent", "percentage", "proportion"}) clause.insert(std::string(w));
  return by_said_phrase(shares, clause);
}

std::optional<std::string> asked_in_phrase(const eng::ProcedureSpec& procedure, std::span<const Token> tokens) {
  // Symbols and their spelt Greek letters are short ("cv", "lambda"); longer words are
  // not looked up among them.
  constexpr size_t kLongestSymbol = 7;
  // "lc?", "→ ρ", "APF of BCC": a result asked by its symbol is that result; of several
  // ("ρ, a?") the first.
  if (const std::vector<std::string> symbols = asked_symbols(procedure, tokens); !symbols.empty()) {
    if (std::optional<std::string> written = output_written_as(procedure, symbols[0])) return written;
    // "p?": a lone letter no result here is written as asks for another capability's result;
    // a subscript letter inside a symbol ("x_p") is no answer to it.
    if (uni::char_count(symbols[0]) == 1) return std::nullopt;
  }
  // "proeutectoid ferrite fraction W_α′ = ?": a primed symbol asked in a phrase is that
  // symbol, never the unprimed one its word reads as once the prime is taken for an
  // apostrophe.
  if (const auto [s, e] = find_asking_clause(tokens); s < e)
    for (size_t i = s; i < e; ++i)
      if (tokens[i].kind == TokenKind::Word && tokens[i].raw.size() > 1 && tokens[i].raw.back() == '\'')
        if (std::optional<std::string> written = output_written_as(procedure, tokens[i].raw)) return written;
  const NounPhrase phrase = asked_phrase(tokens);
  const std::vector<std::string>& words = phrase.head;
  // "debye Cv", "Hall-Petch k_y", "Avrami n": a head word that is one result's symbol or
  // abbreviation ("cv", "dl", "qv"), of two letters or more, asks for that result.
  // "what's the Avrami n?": a lone letter after a word of the capability's own title is that
  // result's symbol too, as no article or word of a sentence stands there.
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    const size_t length = uni::char_count(w);
    const bool after_title =
        length == 1 && i > 0 && distinctive_words(procedure.name).contains(normalize_word(without_apostrophes(words[i - 1])));
    if ((length >= 2 && length <= kLongestSymbol) || after_title)
      if (std::optional<std::string> written = output_written_as(procedure, w)) return written;
  }
  if (std::optional<std::string> said = by_whole_phrase(procedure, words, phrase.of_words)) return said;
  // "How many repeat units are in the chain?" asks the number of them, and says so as
  // "number of repeat units" does.
  if (const auto [s, e] = find_asking_clause(tokens); s + 2 < e && tokens[s].kind == TokenKind::Word &&
                                                       tokens[s].text == "how" && tokens[s + 1].text == "many") {
    std::vector<std::string> counted{"number"};
    counted.insert(counted.end(), words.begin(), words.end());
    if (std::optional<std::string> said = by_whole_phrase(procedure, counted, phrase.of_words)) return said;
  }
  const std::vector<std::string> terms = asked_terms(words);
  std::optional<std::string> key;
  // "max schmid factor fcc", "pearlite fraction steel": the structure or material typed after
  // the asked words is what the result is of, never the key to it.
  auto subject = [](const std::string& t) {
    return is_cubic_structure(t) || field_lexicon().hexagonal_structures.contains(t) || is_subject_word(t);
  };
  if (terms.size() == 1) {
    key = terms[0];
  } else {
    for (size_t i = terms.size(); i-- > 0;)
      if (uni::char_count(terms[i]) > 1 && !(subject(terms[i]) && i > 0)) {
        key = terms[i];
        break;
      }
  }
  if (key) {
    std::vector<std::string> asked;  // the asked words, data nouns kept
    for (const std::string& w : words)
      if (std::string n = normalize_word(without_apostrophes(w)); !is_stop_word(n)) asked.push_back(std::move(n));
    std::optional<std::string> found = by_key_term(procedure, tokens, terms, asked_terms(phrase.of_words), *key, asked,
                                                   phrase.plural, asks_both(tokens));
    // "what percentage of the cell volume": a percentage of a whole is a fraction in
    // hundredths, so a result its own words call a fraction is asked by it. Not the other
    // way: "in percent" may only be the unit of a change.
    if (!found && is_share_word(*key) && *key != "fraction") {
      const std::string fraction = "fraction";
      std::vector<std::string> shared = terms;
      std::replace(shared.begin(), shared.end(), *key, fraction);
      found = by_key_term(procedure, tokens, shared, asked_terms(phrase.of_words), fraction, asked, phrase.plural,
                          asks_both(tokens));
    }
    if (!found && is_share_word(*key)) found = by_share(procedure, tokens, *key);
    return found;
  }
  return by_clause(procedure, tokens);
}

}  // namespace

std::optional<size_t> asked_after_values(const eng::ProcedureSpec& procedure, std::span<const Token> tokens) {
  const std::optional<size_t> from = trailing_asked_words(tokens);
  if (!from) return std::nullopt;
  const std::optional<std::string> tail = asked_in_phrase(procedure, tokens.subspan(*from));
  if (!tail) return std::nullopt;
  const std::optional<std::string> whole = asked_in_phrase(procedure, tokens);
  if (!whole || whole == tail) return from;
  // "E = 110 GPa, ν = 0.34 shear modulus?": the whole question read as the modulus in GPa
  // and its last words as the modulus ask for one quantity.
  const eng::OutputSpec* a = nullptr;
  const eng::OutputSpec* b = nullptr;
  for (const eng::OutputSpec& o : procedure.outputs) {
    if (o.symbol == *whole) a = &o;
    if (o.symbol == *tail) b = &o;
  }
  return a && b && one_quantity_twins(*a, *b) ? std::optional<size_t>(from) : std::nullopt;
}

namespace {

// "How much does a 4 m steel rail with α = 12e-6 /K grow when it warms?", "how much longer
// does it get?": after "how much" the result is said by a verb or a comparative that is, on
// its own, a textbook word of one result, however long the subject between them. The first
// such word decides; one said by results that are not one quantity decides nothing.
std::optional<std::string> asked_by_how_much(const eng::ProcedureSpec& procedure, std::span<const Token> tokens) {
  const auto [s, e] = find_asking_clause(tokens);
  size_t from = e;
  for (size_t i = s; i + 1 < e && i + 1 < tokens.size(); ++i)
    if (tokens[i].kind == TokenKind::Word && tokens[i].text == "how" && tokens[i + 1].kind == TokenKind::Word &&
        tokens[i + 1].text == "much") {
      from = i + 2;
      break;
    }
  for (size_t i = from; i < e && i < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word) continue;
    const std::string word = uni::to_lower(tokens[i].text);
    const eng::OutputSpec* first = nullptr;
    bool one = true;
    for (const eng::OutputSpec& o : procedure.outputs) {
      if (std::find(o.words.begin(), o.words.end(), word) == o.words.end()) continue;
      if (!first)
        first = &o;
      else if (!one_quantity_twins(*first, o))
        one = false;
    }
    if (first) return one ? std::optional<std::string>(first->symbol) : std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

namespace {

// "how much has it crept after 100 s, as a fraction of its final strain?": the share the
// answer is asked as names the result whose textbook phrase is that share of the same
// whole ("fraction of the final strain"), whatever the asking clause says before it.
std::optional<std::string> asked_as_share_of(const eng::ProcedureSpec& procedure, std::span<const Token> tokens) {
  for (size_t i = 0; i + 3 < tokens.size(); ++i) {
    if (tokens[i].kind != TokenKind::Word || tokens[i].text != "as") continue;
    size_t k = i + 1;
    if (tokens[k].text == "a" || tokens[k].text == "an") ++k;
    if (k + 1 >= tokens.size() || !is_share_word(normalize_word(tokens[k].text)) || tokens[k + 1].text != "of") continue;
    WordSet whole;  // the words of what it is a share of, to the end of the clause
    for (size_t w = k + 2; w < tokens.size() && tokens[w].kind == TokenKind::Word && whole.size() < 4; ++w) {
      const std::string n = normalize_word(without_apostrophes(tokens[w].text));
      if (!is_stop_word(n)) whole.insert(n);
    }
    if (whole.empty()) return std::nullopt;
    std::optional<std::string> found;
    for (const eng::OutputSpec& o : procedure.outputs)
      for (const std::string& phrase : o.words) {
        const std::vector<std::string> words = content_words(phrase);
        if (words.size() < 2 || !is_share_word(words[0])) continue;
        const WordSet rest(words.begin() + 1, words.end());
        if (rest != whole) continue;
        if (found && *found != o.symbol) return std::nullopt;
        found = o.symbol;
      }
    return found;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> find_asked_output(const eng::ProcedureSpec& procedure, std::span<const Token> tokens) {
  if (std::optional<std::string> share = asked_as_share_of(procedure, tokens)) return share;
  if (std::optional<std::string> found = asked_in_phrase(procedure, tokens)) return found;
  if (const std::optional<size_t> from = trailing_asked_words(tokens))
    if (std::optional<std::string> found = asked_in_phrase(procedure, tokens.subspan(*from))) return found;
  return asked_by_how_much(procedure, tokens);
}

}  // namespace zy::ask
