// The names of the model's quantities, gathered once with the search index: the words of
// each capability's inputs, results and titles, and the keys of the capabilities that have
// them.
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

namespace zy::ask {

namespace {

void add_key(KeysByWord& words, const std::string& word, const std::string& key) {
  std::vector<std::string>& keys = words[word];
  if (keys.empty() || keys.back() != key) keys.push_back(key);
}

void add_head(KeysByWord& heads, std::string_view text, const std::string& key) {
  const std::vector<Token> tokens = tokenize(text);
  const std::vector<std::string> head = read_noun_phrase(tokens, 0, tokens.size()).head;
  if (!head.empty()) add_key(heads, normalize_word(without_apostrophes(head.back())), key);
}

// The words of a result's phrase that name it: all but the qualifiers before its head
// noun. "effective" in "effective density of states" says what kind of density is meant;
// on its own ("effective reinforcement") it names no result.
void add_result_words(KeysByWord& words, std::string_view text, const std::string& key) {
  const std::vector<Token> tokens = tokenize(text);
  const NounPhrase phrase = read_noun_phrase(tokens, 0, tokens.size());
  std::vector<std::string> qualifiers;
  for (size_t i = 0; i + 1 < phrase.head.size(); ++i)
    for (const std::string& w : content_words(without_apostrophes(phrase.head[i]))) qualifiers.push_back(w);
  // So do those before the noun the result is of: "equilibrium" in "fraction of the
  // equilibrium strain" says which strain; it names no result ("equilibrium carrier
  // concentrations").
  for (size_t i = 0; i + 1 < phrase.of_words.size(); ++i)
    for (const std::string& w : content_words(without_apostrophes(phrase.of_words[i]))) qualifiers.push_back(w);
  for (const std::string& w : content_words(text))
    if (std::find(qualifiers.begin(), qualifiers.end(), w) == qualifiers.end()) add_key(words, w, key);
}

}  // namespace

ProcedureWords procedure_words(const eng::ProcedureSpec& spec) {
  ProcedureWords out;
  out.spec = &spec;
  auto read = [](const std::vector<std::string>& phrases, const std::string& meaning) {
    QuantityWords q;
    for (const std::string& text : phrases)
      for (std::string& w : content_words(text)) q.words.push_back(std::move(w));
    for (std::string& w : content_words(meaning)) q.words.push_back(std::move(w));
    q.set.insert(q.words.begin(), q.words.end());
    return q;
  };
  for (const eng::InputSpec& in : spec.inputs) {
    out.inputs.push_back(read(in.words, in.meaning));
    out.stating.insert(normalize_word(uni::to_lower(in.symbol)));
    out.stating.insert(out.inputs.back().words.begin(), out.inputs.back().words.end());
  }
  for (const eng::OutputSpec& o : spec.outputs) out.outputs.push_back(read(o.words, o.meaning));
  return out;
}

QuantityNames quantity_names(const eng::ModelData& model, std::span<const DocumentedQuestion> documented) {
  QuantityNames names;
  // Title words are looked up for every doubted word of every reading: gathered here once.
  auto add_title = [&names](const std::string& word, const std::string& key) {
    std::vector<std::string>& keys = names.title_words[word];
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
  };
  for (const eng::ProcedureSpec& p : model.procedures) {
    for (const eng::InputSpec& in : p.inputs) {
      for (const std::string& w : meaning_words(in)) add_key(names.own_words, w, p.key);
      add_key(names.own_symbols, normalize_word(uni::to_lower(in.symbol)), p.key);
    }
    for (const eng::OutputSpec& o : p.outputs) {
      for (const std::string& w : meaning_words(o)) add_key(names.own_words, w, p.key);
      add_key(names.own_symbols, normalize_word(uni::to_lower(o.symbol)), p.key);
      for (const std::string& symbol : o.symbols) add_key(names.own_symbols, normalize_word(uni::to_lower(symbol)), p.key);
    }
    for (const std::string& w : content_words(p.name)) add_title(w, p.key);
    // A distinctive word that the name writes as it is, in any case ("hexagonal" of
    // "Interplanar spacing, hexagonal"): a word of a close neighbour's name.
    for (const std::string& w : distinctive_words(p.name)) {
      const auto found = std::search(p.name.begin(), p.name.end(), w.begin(), w.end(),
                                     [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a + 32 : a) == b; });
      if (found != p.name.end()) add_key(names.name_words, w, p.key);
    }
    std::string key = p.key;
    std::replace(key.begin(), key.end(), '_', ' ');
    for (const std::string& w : content_words(key)) add_title(w, p.key);
  }
  for (const DocumentedQuestion& dq : documented)
    for (const Token& t : dq.pattern) {
      if (t.kind == TokenKind::Mark && t.raw == ":") break;
      if (t.kind != TokenKind::Word) continue;
      for (const std::string& piece : normalized_pieces(without_apostrophes(t.text))) add_title(piece, dq.key);
      add_title(normalize_word(without_apostrophes(t.text)), dq.key);
    }
  for (const eng::ProcedureSpec& p : model.procedures) {
    for (const eng::InputSpec& in : p.inputs) {
      add_head(names.heads, in.meaning, p.key);
      for (const std::string& phrase : in.words) add_head(names.heads, phrase, p.key);
    }
    for (const eng::OutputSpec& o : p.outputs) {
      add_head(names.heads, o.meaning, p.key);
      for (const std::string& phrase : o.words) add_head(names.heads, phrase, p.key);
      for (const std::string& symbol : o.symbols) add_key(names.heads, normalize_word(uni::to_lower(symbol)), p.key);
      add_result_words(names.result_words, o.meaning, p.key);
      for (const std::string& phrase : o.words) add_result_words(names.result_words, phrase, p.key);
    }
  }
  for (const eng::RelationSpec& r : model.relations)
    for (const eng::RelationSymbol& symbol : r.symbols) {
      add_head(names.heads, symbol.desc, r.key);
      add_result_words(names.result_words, symbol.desc, r.key);
    }
  // "d-spacing" is said as "d-spacing" and as "d spacing" alike.
  auto add_phrases = [&names](const std::string& symbol, const std::string& kind, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
      QuantityPhrase phrase{symbol, kind, {}};
      for (const std::string& w : content_words(text))
        for (size_t start = 0; start <= w.size();) {
          const size_t dash = std::min(w.find('-', start), w.size());
          if (dash > start) phrase.words.push_back(normalize_word(std::string_view(w).substr(start, dash - start)));
          start = dash + 1;
        }
      if (phrase.words.size() < 2) continue;
      names.phrases_by_first_word[phrase.words.front()].push_back(static_cast<uint32_t>(names.phrases.size()));
      names.phrases.push_back(std::move(phrase));
    }
  };
  for (const eng::ProcedureSpec& p : model.procedures) {
    for (const eng::InputSpec& in : p.inputs) add_phrases(in.symbol, in.kind, in.words);
    for (const eng::OutputSpec& o : p.outputs) add_phrases(o.symbol, o.kind, o.words);
  }
  for (const eng::ProcedureSpec& p : model.procedures) names.procedure_words.emplace(p.key, procedure_words(p));
  // A stop word or a generic noun names nothing.
  for (KeysByWord* words : {&names.heads, &names.result_words})
    std::erase_if(*words, [](const auto& entry) {
      return entry.first.empty() || is_stop_word(entry.first) || is_data_noun(entry.first);
    });
  return names;
}

}  // namespace zy::ask
