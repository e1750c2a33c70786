// The asked run of words: where the asked quantity's phrase starts and ends as the question
// writes it, and what an ion or a purpose verb inside it changes.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

#include "ask/forms/unit_aside.h"
#include "ask/forms/unit_words.h"
#include "ask/question/asked_output.h"
#include "ask/words/content_words.h"
#include "ask/words/elements_written.h"
#include "ask/search/index_cache.h"
#include "ask/numbers/index_notation.h"
#include "ask/words/meaning_words.h"
#include "ask/numbers/number_forms.h"
#include "ask/placement/placement.h"
#include "ask/question/relation_facts_parts.h"
#include "ask/question/relation_reading_shared.h"
#include "ask/words/charge_signs.h"
#include "ask/numbers/second_values.h"
#include "ask/question/relation_states.h"
#include "ask/question/relation_symbols.h"
#include "ask/search/search_index.h"
#include "ask/numbers/stated_numbers.h"
#include "ask/replies/unread_doubts.h"
#include "ask/values/part_words.h"
#include "ask/values/values.h"
#include "ask/words/vocabulary.h"
#include "num/number_text.h"
#include "platform/unicode.h"


namespace zy::ask::relations {

namespace {

// Words that end the asked noun phrase as written: a verb ("What undercooling makes the
// critical radius 1.3 nm", "What Young's modulus goes with ...", "How much heat raises ..."), or a link to the
// situation ("... in a matrix", "... when"). "of", "per" and "between" stay in it:
// "sum of the squared Miller indices", "atoms per unit cell", "molar mass between
// crosslinks".
bool ends_asked_run(std::string_view w) {
  static const std::string_view kEnds[] = {
      "is", "are", "was", "were", "be", "been", "does", "do", "did", "will", "would", "should", "must", "can",
      "could", "may", "might", "has", "have", "had", "give", "gives", "make", "makes", "keep", "keeps", "go",
      "goes", "let", "lets", "put", "puts", "stretch", "stretches", "correspond", "corresponds", "produce",
      "produces", "reach", "reaches", "need", "needs", "needed", "required", "necessary", "wanted", "desired",
      "bring", "brings", "cause", "causes", "lead", "leads", "result", "results", "hold", "holds", "stretch",
      "stretches", "elongate", "elongates", "extend", "extends", "flow", "flows", "raise", "raises", "pass",
      "passes", "carry", "carries", "take", "takes", "leave", "leaves", "until", "in",
      "at", "with", "for", "to", "from", "under", "on", "by", "when", "if", "that", "which", "whose", "after",
      "before", "during", "through", "across", "into", "than", "and", "or", "so", "while", "where", "since",
      "inside", "within", "drive", "drives", "remain", "remains", "break", "breaks", "fails",
      "reduce", "reduces"};
  return std::find(std::begin(kEnds), std::end(kEnds), w) != std::end(kEnds);
}

// "What is the highest temperature a metal can be annealed at": an article after the asked
// noun starts the clause that says what the quantity belongs to; after "of", "per" or
// "between" it stays in the phrase ("the sum of the squared Miller indices").
bool starts_another_phrase(std::string_view w, std::string_view before) {
  if (w != "a" && w != "an" && w != "the") return false;
  return before != "of" && before != "per" && before != "between" && before != "how";
}

// A past participle at `k` closing a passive ("is deposited when", "are dissolved?"): the
// clause after it, or its end, follows it.
bool passive_participle_at(const std::vector<Token>& tokens, size_t k, size_t e) {
  if (k >= e || k >= tokens.size() || tokens[k].kind != TokenKind::Word) return false;
  const std::string& w = tokens[k].text;
  if (uni::char_count(w) < 5 || !w.ends_with("ed") || w.ends_with("eed")) return false;
  return k + 1 >= e || tokens[k + 1].kind != TokenKind::Word || is_clause_word(tokens[k + 1].text);
}

// "the mass of zinc that corrodes", "what mass of iron is lost": after a relative or a
// passive link, the word a label of the asked quantity ends with ("mass corrodes", "mass
// lost") goes on with the phrase, irregular participles too. The token of that word, or none.
std::optional<size_t> label_completed_after_link(const RelationTables& tables, const std::vector<Token>& tokens,
                                                 size_t link, size_t e, const std::string& head) {
  const std::string_view w = tokens[link].text;
  if (w != "that" && w != "which" && w != "is" && w != "are" && w != "was" && w != "were") return std::nullopt;
  size_t k = link + 1;
  if (w == "that" || w == "which")
    while (k < e && k < tokens.size() && tokens[k].kind == TokenKind::Word &&
           (tokens[k].text == "is" || tokens[k].text == "are" || tokens[k].text == "was" || tokens[k].text == "were"))
      ++k;
  if (k >= e || k >= tokens.size() || tokens[k].kind != TokenKind::Word) return std::nullopt;
  const std::string& verb = tokens[k].text;
  for (const LabelEntry& entry : tables.labels)
    if (entry.words.size() > 1 && entry.words.front() == head && entry.words.back() == verb) return k;
  return std::nullopt;
}

}  // namespace

// The asked phrase with each ion written in it read as `ion` and put before the quantity it
// is of, as a label of that quantity writes it (the concentration of the Ni2+ ions as the
// ion's concentration); empty where it writes
// no ion, or the terms name no word for one.
std::vector<std::string> asked_with_ions_named(const std::vector<Token>& tokens, const std::string& ion) {
  std::vector<std::string> out;
  if (ion.empty()) return out;
  const auto [s, e] = find_asking_clause(tokens);
  bool any = false;
  for (size_t k = s; k < e && k < tokens.size(); ++k) {
    const Token& t = tokens[k];
    if (names_charged_ion(tokens, k)) {
      // The concentration of the Pb2+ ions: the ion says whose the quantity before "of" is,
      // as a label naming the ion before it would.
      size_t dropped = 0;
      while (!out.empty() && (out.back() == "the" || out.back() == "of")) {
        dropped += out.back() == "of" ? 1 : 0;
        out.pop_back();
      }
      if (dropped > 0 && !out.empty()) out.insert(out.end() - 1, ion);
      else out.push_back(ion);
      any = true;
      if (k + 1 < tokens.size() && tokens[k + 1].kind == TokenKind::Mark &&
          (tokens[k + 1].raw == "+" || tokens[k + 1].raw == "-"))
        ++k;
      if (k + 1 < tokens.size() && tokens[k + 1].kind == TokenKind::Word &&
          (tokens[k + 1].text == ion || tokens[k + 1].text == ion + "s"))
        ++k;
      continue;
    }
    if (t.kind != TokenKind::Word) break;
    if (!out.empty() && ends_asked_run(t.text)) break;
    out.push_back(t.text);
  }
  if (!any) out.clear();
  return out;
}

// The asked quantity's words as the question writes them, so that a label of several
// words names it whole: from the asking "how" (the labels hold "how long", "how many
// atoms") or the first head word of the asked noun phrase, to the word or mark that ends
// the phrase. Without a head word, the head words alone (none).
std::vector<std::string> asked_run(const RelationTables& tables, const std::vector<Token>& tokens,
                                   std::vector<char>& run_tokens) {
  run_tokens.assign(tokens.size(), 0);
  const std::vector<std::string> heads = asked_phrase_words(tokens);
  const auto [s, e] = find_asking_clause(tokens);
  std::vector<std::string> run;
  if (heads.empty() || s >= tokens.size()) return run;
  const std::string first = phrase_words(heads[0]).empty() ? heads[0] : phrase_words(heads[0])[0];
  const bool from_how = tokens[s].kind == TokenKind::Word && tokens[s].text == "how";
  bool started = false;
  std::vector<size_t> run_at;  // the token of each run word
  for (size_t i = s; i < e && i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind != TokenKind::Word) {
      if (!started) continue;
      if (const size_t aside = forms::unit_aside_end(tokens, i, e); aside > i) {
        i = aside;
        continue;
      }
      // "What mass of zinc (atomic weight 65.41 g/mol, 2 electrons per ion) corrodes": values
      // set off in brackets inside the run are stated beside it; the run goes on after them.
      if (t.kind == TokenKind::Mark && t.raw == "(") {
        size_t close = i + 1;
        bool valued = false;
        for (; close < e && close < tokens.size() && tokens[close].raw != ")" && tokens[close].raw != "("; ++close)
          valued = valued || tokens[close].kind == TokenKind::Number;
        if (valued && close < e && close < tokens.size() && tokens[close].raw == ")") {
          i = close;
          continue;
        }
      }
      // "the wavelength of light of frequency 6e14 Hz": the run reached a stated value, and
      // the words after its last "of" name that value, not the asked quantity.
      if (t.kind == TokenKind::Number)
        for (size_t k = run.size(); k-- > 1;) {
          if (run[k] != "of") continue;
          for (size_t d = k; d < run.size(); ++d) run_tokens[run_at[d]] = 0;
          run.resize(k);
          break;
        }
      break;
    }
    for (const std::string& piece : question_word_pieces(std::span(tokens).subspan(i, 1))) {
      if (!started) {
        started = (from_how && i == s) || piece == first;
        if (!started) continue;
      } else if ((piece == "are" || piece == "is") && i + 3 < e && tokens[i + 1].text == "there" &&
                 tokens[i + 2].text == "per" && tokens[i + 3].kind == TokenKind::Word && run[0] == "how") {
        // "how many free electrons are there per atom": the count is per the thing after
        // "there", as "free electrons per atom" says it; "per cubic meter" is one unit of
        // two words.
        const bool two_word_unit = forms::is_unit_power_word(tokens[i + 3].text) && i + 4 < e &&
                                   tokens[i + 4].kind == TokenKind::Word;
        for (size_t k = i + 2; k <= i + (two_word_unit ? 4 : 3); ++k) {
          run.push_back(tokens[k].text);
          run_at.push_back(k);
          run_tokens[k] = 1;
        }
        return run;
      } else if (const std::optional<size_t> verb = label_completed_after_link(tables, tokens, i, e, run.front())) {
        i = *verb - 1;
        break;  // the verb's own token is read next
      } else if ((piece == "is" || piece == "are") && passive_participle_at(tokens, i + 1, e)) {
        // "What mass of copper is deposited when ...": the passive's participle says which
        // quantity is asked, as "the mass deposited" would.
        continue;
      } else if (ends_asked_run(piece) || starts_another_phrase(piece, run.back())) {
        // "What load stretches a rod of diameter 10 mm": the verb is the asked quantity's,
        // and names none of the values after it.
        if (!is_clause_word(piece)) run_tokens[i] = 1;
        return run;
      }
      run.push_back(piece);
      run_at.push_back(i);
      run_tokens[i] = 1;
    }
  }
  return run;
}


// "What stress must be applied to give a shear stress of 6.2 MPa?": the asking clause starts
// at an asking verb after "to" or a modal, with an asking word before it in its sentence.
// The verb says what the asked quantity does, so the words after it are no asked phrase,
// and a relation read from them would take the asked quantity's value for another's.
bool asked_by_a_purpose_verb(const std::vector<Token>& tokens) {
  const size_t s = find_asking_clause(tokens).first;
  if (s == 0 || s >= tokens.size() || tokens[s].kind != TokenKind::Word || tokens[s - 1].kind != TokenKind::Word) return false;
  if (tokens[s].text == "what" || tokens[s].text == "which" || tokens[s].text == "how") return false;
  static constexpr std::string_view kBefore[] = {"to", "will", "would", "must", "should", "can", "could", "may", "might"};
  if (std::find(std::begin(kBefore), std::end(kBefore), tokens[s - 1].text) == std::end(kBefore)) return false;
  for (size_t k = s - 1; k-- > 0;) {
    const Token& t = tokens[k];
    if (t.kind == TokenKind::Mark && (t.raw == "." || t.raw == "?" || t.raw == "!" || t.raw == ";")) return false;
    if (asks_at(tokens, k)) return true;
  }
  return false;
}

}  // namespace zy::ask::relations
