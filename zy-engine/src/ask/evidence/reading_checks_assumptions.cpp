// What a question says against the capability: an assumption it contradicts, a value of a
// quantity no calculation gives, the opposite extreme of the one asked.
#include <algorithm>
#include <iterator>
#include <vector>

#include "ask/question/asked_output.h"
#include "ask/evidence/beyond_records.h"
#include "ask/numbers/index_notation.h"
#include "ask/words/content_words.h"
#include "ask/words/field_lexicon.h"
#include "ask/words/meaning_words.h"
#include "ask/question/procedure_steps.h"
#include "ask/search/ranking.h"
#include "ask/evidence/reading_checks_evidence.h"
#include "ask/evidence/reading_checks_shared.h"
#include "ask/search/search_index.h"
#include "ask/values/values.h"
#include "ask/words/vocabulary.h"
#include "platform/unicode.h"

namespace zy::ask {

namespace {

// A word that turns the condition after it around: "not allowed to expand", "can't expand".
bool negates(const std::string& word) {
  constexpr std::string_view kNegations[] = {"not", "never", "cannot", "can't",  "cant",
                                             "t",   "nt",    "no",     "nor",    "unable", "prevented"};
  return std::find(std::begin(kNegations), std::end(kNegations), word) != std::end(kNegations);
}

// Whether the words before words[i] turn it around: a negation right before it, or before the
// words that only say whether it may ("is not allowed to expand freely", "unable to expand").
bool negated_at(const std::vector<std::string>& words, size_t i) {
  constexpr std::string_view kMay[] = {"allowed", "permitted", "able", "to", "be"};
  for (size_t back = 1, reach = 1; back <= reach && back <= i; ++back) {
    if (negates(words[i - back])) return true;
    if (reach < 4 && std::find(std::begin(kMay), std::end(kMay), words[i - back]) != std::end(kMay)) ++reach;
  }
  return false;
}

// Whether the question's word pieces hold the phrase's words one after another, not turned
// around by a negation before them.
bool says_phrase(const std::vector<std::string>& words, std::string_view phrase) {
  const std::vector<std::string>& wanted = model_phrase_words(std::string(phrase));
  if (wanted.empty() || wanted.size() > words.size()) return false;
  for (size_t i = 0; i + wanted.size() <= words.size(); ++i)
    if (std::equal(wanted.begin(), wanted.end(), words.begin() + static_cast<std::ptrdiff_t>(i)) && !negated_at(words, i))
      return true;
  return false;
}

// Whether an input of some capability bears every content word of the phrase: the quantity
// is then one the model takes, and a value of it may well be an input's ("a melting point").
bool taken_by_the_model(const eng::ModelData& data, const std::vector<std::string>& words) {
  for (const eng::ProcedureSpec& p : data.procedures)
    for (const eng::InputSpec& in : p.inputs) {
      const WordSet& own = meaning_word_set(in);
      if (std::all_of(words.begin(), words.end(), [&](const std::string& w) { return own.contains(w); })) return true;
    }
  return false;
}

// Whether the phrase's words stand at tokens[at] one after another, each as written or in
// the plural ("porosities"); the token after them, or 0.
size_t phrase_at(const ReadingState& st, size_t at, const std::vector<std::string>& phrase) {
  size_t k = at;
  for (const std::string& w : phrase) {
    if (k >= st.size() || st.tokens[k].kind != TokenKind::Word) return 0;
    const std::string& text = st.tokens[k].text;
    if (text != w && normalize_word(text) != normalize_word(w)) return 0;
    ++k;
  }
  return k;
}

// The stated number whose value the words at [begin, end) name: written right before them
// with its unit or percent ("5 vol% porosity", "0.05 porosity"), or right after them and a
// linking word ("a porosity of 5 %", "porosity = 0.05"). npos where none is.
size_t value_named(const ReadingState& st, size_t begin, size_t end) {
  for (size_t n = begin >= 6 ? begin - 6 : 0; n < begin; ++n) {
    // A list read whole ("[5, 20] %" of "5% ... and 20% porosity") names its values alike.
    if (st.tokens[n].kind != TokenKind::Number && st.tokens[n].kind != TokenKind::Group) continue;
    size_t after = n + 1;
    if (const std::optional<values::WrittenPercent> percent = values::percent_after(st, n)) after += percent->tokens;
    else if (st.units[n]) after += st.units[n]->tokens_used;
    if (after == begin) return n;
  }
  size_t k = end;
  while (k < st.size() && (st.tokens[k].raw == "=" || st.tokens[k].raw == ":" || st.tokens[k].text == "of" ||
                           st.tokens[k].text == "is" || st.tokens[k].text == "was"))
    ++k;
  return k > end && k < st.size() && (st.tokens[k].kind == TokenKind::Number || st.tokens[k].kind == TokenKind::Group)
             ? k
             : std::string::npos;
}

// Which extreme the words say: +1 the largest, -1 the smallest, 0 neither or both. "most"
// and "least" are left out: they qualify ("most favourable") more often than they ask.
int extreme_of(const WordSet& words) {
  constexpr std::string_view kLargest[] = {"max", "maximum", "largest", "highest", "greatest", "biggest"};
  constexpr std::string_view kSmallest[] = {"min", "minimum", "smallest", "lowest"};
  bool largest = false, smallest = false;
  for (std::string_view w : kLargest) largest = largest || words.contains(std::string(w));
  for (std::string_view w : kSmallest) smallest = smallest || words.contains(std::string(w));
  return largest == smallest ? 0 : (largest ? 1 : -1);
}

}  // namespace

void check_contradicted_assumptions(ReadingState& st) {
  // The capability's own texts first: most assume none of the conditions, and then the
  // question's words are never looked at.
  const std::string name = uni::to_lower(st.spec.name);
  std::vector<std::string> assumptions;
  for (const std::string& a : st.spec.assumptions) assumptions.push_back(uni::to_lower(a));
  std::optional<std::vector<std::string>> question;
  // The conditions and their opposites are the model's (field_lexicon.h).
  for (const FieldLexicon::Contradiction& c : field_lexicon().contradictions) {
    // The assumption as the capability writes it: in its name or one of its assumptions.
    std::string assumption;
    if (name.find(c.assumed) != std::string::npos) assumption = st.spec.name;
    for (size_t k = 0; k < assumptions.size(); ++k)
      if (assumption.empty() && assumptions[k].find(c.assumed) != std::string::npos) assumption = st.spec.assumptions[k];
    if (assumption.empty()) continue;
    if (!question) question = lowered_question_pieces(st);
    const std::vector<std::string>& words = *question;
    if (c.unless_both && says_phrase(words, c.assumed)) continue;
    for (const std::string& opposite : c.opposite) {
      // "non-cubic" holds "cubic": the opposite is read whole, the assumption never from it.
      if (!says_phrase(words, opposite)) continue;
      std::string doubt = "the question states '" + opposite + "', against the assumption '" +
                          assumption + "' of this capability";
      if (!c.follows.empty()) doubt += ": " + c.follows;
      st.doubt(std::move(doubt));
      return;
    }
  }
}

void check_values_of_absent_quantities(ReadingState& st) {
  for (const std::string& entry : absent_phrases(st)) {
    // Most questions say no such quantity: its words are looked for in the question first.
    const std::vector<std::string>& words = package_phrase_words(entry);
    if (words.empty() ||
        !std::all_of(words.begin(), words.end(), [&](const std::string& w) { return st.question_words.contains(w); }))
      continue;
    if (taken_by_the_model(st.data, words)) continue;
    const std::vector<std::string>& phrase = model_phrase_words(entry);
    for (size_t at = 0; at < st.size(); ++at) {
      const size_t end = phrase_at(st, at, phrase);
      if (end == 0) continue;
      const size_t value = value_named(st, at, end);
      if (value == std::string::npos || !st.used[value]) continue;
      st.doubt("the question states a value of the " + entry + ", which no capability takes");
      return;
    }
  }
}

void check_opposite_extreme(ReadingState& st) {
  if (!st.reading.target) return;
  auto it = std::find_if(st.spec.outputs.begin(), st.spec.outputs.end(),
                         [&](const eng::OutputSpec& o) { return o.symbol == *st.reading.target; });
  if (it == st.spec.outputs.end()) return;
  const eng::OutputSpec* output = &*it;
  // A qualifier before what it qualifies; "min" last is the minute a result is wanted in.
  const std::vector<std::string> phrase = asked_phrase_words(st.tokens);
  WordSet asked;
  for (size_t k = 0; k + 1 < phrase.size(); ++k) asked.insert(uni::to_lower(phrase[k]));
  const int wanted = extreme_of(asked);
  if (wanted == 0) return;
  WordSet own;
  for (const std::string& w : package_phrase_words(output->meaning)) own.insert(w);
  for (const std::string& own_phrase : output->words)
    for (const std::string& w : package_phrase_words(own_phrase)) own.insert(w);
  const int given = extreme_of(own);
  if (given == 0 || given == wanted) return;
  st.doubt(std::string("the question asks for the ") + (wanted > 0 ? "largest" : "smallest") +
           " value, and this capability gives the " + (given > 0 ? "largest" : "smallest") + ", " +
           output->meaning);
}

void check_planes_apart(ReadingState& st) {
  // Values stated of one set of indices and a result asked of another: a reading that takes
  // no indices at all answers of the stated set, which is not what is asked. One set named
  // is the set of every value.
  // Indices are taken as three or more whole numbers or as one vector of them.
  const auto whole = [](const eng::InputSpec& in) { return in.type == "integer"; };
  const auto vector = [](const eng::InputSpec& in) { return in.type == "vector"; };
  if (std::count_if(st.spec.inputs.begin(), st.spec.inputs.end(), whole) >= 3 ||
      std::any_of(st.spec.inputs.begin(), st.spec.inputs.end(), vector))
    return;
  std::vector<std::vector<int64_t>> named;
  std::string written;
  for (size_t at = 0; at < st.size(); ++at) {
    const std::optional<IndexNotation> notation = index_notation_at(st.tokens, at);
    if (!notation) continue;
    if (std::find(named.begin(), named.end(), notation->indices) == named.end()) {
      named.push_back(notation->indices);
      for (size_t k = at; k < at + notation->tokens_used && k < st.size(); ++k) written += st.tokens[k].raw;
      written += named.size() == 1 ? " and " : "";
    }
    at += notation->tokens_used - 1;
  }
  if (named.size() < 2) return;
  st.doubt("the question names " + written + ", two different sets of indices, and this capability takes none");
}

}  // namespace zy::ask
