// The quantities of the field no capability gives, as the evidence table reads them: the
// phrases of the model's beyond records that a question says whole, the formula that relates
// one, and the correction factors no capability applies.
#include "ask/evidence/reading_checks_evidence.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <vector>

#include "ask/question/asked_output.h"
#include "ask/evidence/beyond_records.h"
#include "ask/words/content_words.h"
#include "ask/words/field_lexicon.h"
#include "ask/words/meaning_words.h"
#include "ask/question/procedure_steps.h"
#include "ask/question_memo.h"
#include "ask/evidence/reading_checks_shared.h"
#include "ask/search/ranking.h"
#include "ask/search/search_index.h"
#include "ask/words/vocabulary.h"
#include "ask/values/values.h"
#include "platform/unicode.h"
#include "ask/evidence/evidence_parts.h"

namespace zy::ask {

// The question's word pieces in lower case, as phrases of the model are written.
std::vector<std::string> lowered_question_pieces(const ReadingState& st) {
  std::vector<std::string> out;
  for (const std::string& w : question_word_pieces(st.tokens)) out.push_back(uni::to_lower(w));
  return out;
}

// The phrases of the quantities the model's records say no calculation gives, which the
// reading checks take as evidence (ask/evidence/beyond_records).
const std::vector<std::string>& absent_phrases(const ReadingState& st) {
  static const std::vector<std::string> none;
  return st.index.beyond ? st.index.beyond->evidence : none;
}

namespace {

// The first formula with a quantity the phrase names: a label of that phrase gives its kind
// and role, or a symbol's description holds every word of it.
const eng::RelationSpec* find_formula_relating(const eng::ModelData& data, const std::string& phrase) {
  const auto label = data.labels.find(phrase);
  const std::vector<std::string> words = content_words(phrase);
  auto relates = [&](const eng::RelationSymbol& s) {
    if (label != data.labels.end() && s.kind == label->second.kind &&
        (label->second.role == "plain" || s.role == label->second.role))
      return true;
    const std::vector<std::string>& desc = package_phrase_words(s.desc);
    return !words.empty() && std::all_of(words.begin(), words.end(), [&](const std::string& w) {
      return std::find(desc.begin(), desc.end(), w) != desc.end();
    });
  };
  // Of the formulas that relate it, one written for it before one that only takes it (the
  // Brinell number before a strength from it), then the one with the fewest quantities: a
  // conductivity asked of silver is related by sigma = 1/rho, not by a doped semiconductor's.
  const eng::RelationSpec* best = nullptr;
  bool best_for = false;
  for (const eng::RelationSpec& r : data.relations) {
    const auto lhs = std::find_if(r.symbols.begin(), r.symbols.end(), [&](const eng::RelationSymbol& s) { return s.name == r.lhs; });
    const bool written_for = lhs != r.symbols.end() && relates(*lhs);
    if (best && (best_for > written_for || (best_for == written_for && r.symbols.size() >= best->symbols.size()))) continue;
    if (written_for || std::any_of(r.symbols.begin(), r.symbols.end(), relates)) {
      best = &r;
      best_for = written_for;
    }
  }
  return best;
}

}  // namespace

// The same phrase is asked of every capability read for a question: the formulas are
// walked once per question, as the model's relations stay while it is read.
const eng::RelationSpec* formula_relating(const eng::ModelData& data, const std::string& phrase) {
  thread_local QuestionMemo<AddressAndText, const eng::RelationSpec*, AddressAndTextHash, std::equal_to<AddressAndText>, true> memo;
  return memo.get({&data.relations, phrase}, [&] { return find_formula_relating(data, phrase); });
}

// A phrase of the model's quantities that no calculation gives that the question says whole
// and that holds the word: "hardness", "radius of gyration".
std::optional<std::string> absent_quantity(const ReadingState& st, const std::string& word) {
  for (const std::string& entry : absent_phrases(st)) {
    if (entry.find(word) == std::string::npos) continue;
    const std::vector<std::string>& words = package_phrase_words(entry);
    if (std::find(words.begin(), words.end(), word) == words.end()) continue;
    if (std::all_of(words.begin(), words.end(), [&](const std::string& w) { return st.question_words.contains(w); }))
      return entry;
  }
  return std::nullopt;
}

std::optional<std::string> absent_factor(const ReadingState& st, const std::string& word) {
  // Most words name no factor: the question's words are lowered only for one that may.
  std::optional<std::vector<std::string>> question;
  for (const std::string& entry : absent_phrases(st)) {
    if (entry.find(word) == std::string::npos) continue;
    const std::vector<std::string>& words = model_phrase_words(entry);
    if (words.size() < 2 || words.back() != "factor" || std::find(words.begin(), words.end(), word) == words.end())
      continue;
    if (!question) question = lowered_question_pieces(st);
    if (std::search(question->begin(), question->end(), words.begin(), words.end()) != question->end())
      return entry;
  }
  return std::nullopt;
}

}  // namespace zy::ask
