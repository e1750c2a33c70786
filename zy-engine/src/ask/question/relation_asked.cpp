// Which symbol of a formula a question asks, and the entry that reads the ranked formulas
// against a question's stated values.
#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ask/question/relation_reading.h"
#include "ask/question/relation_reading_shared.h"
#include "ask/question/relation_states.h"
#include "ask/replies/unread_doubts.h"
#include "ask/search/search_index.h"
#include "ask/words/vocabulary.h"
#include "platform/unicode.h"

namespace zy::ask::relations {

namespace {

// A symbol several formulas write ("n", "G") names none of them alone: the formula it brings
// in for one value stated by no symbol ("value = 1.77; n = ?") is asked only where the
// question also writes a word of that formula's name or of its other quantities. A value
// given to a symbol, or several values, say which formula they are of by themselves.
bool names_relation_beside_symbol(const eng::RelationSpec& relation, size_t relation_at, const QuestionFacts& q) {
  if (q.stated.size() > 1) return true;
  for (const StatedQuantity& sq : q.stated)
    if (!sq.symbol.empty() || (relation_at < sq.symbol_in.size() && sq.symbol_in[relation_at])) return true;
  const size_t asked = relation_at < q.asked_in.size() && q.asked_in[relation_at] ? *q.asked_in[relation_at]
                                                                                 : relation.symbols.size();
  WordSet own = content_set(relation.name);
  for (size_t k = 0; k < relation.symbols.size(); ++k)
    if (k != asked) {
      for (const std::string& w : content_set(relation.symbols[k].desc)) own.insert(w);
      // "d(200) = 0.18 nm" writes the spacing by its letter, with no value given to it alone.
      own.insert(uni::to_lower(relation.symbols[k].name));
      for (const std::string& written : relation.symbols[k].written) own.insert(uni::to_lower(written));
    }
  return std::any_of(q.words.begin(), q.words.end(), [&](const std::string& w) { return own.contains(w); });
}

constexpr size_t kMostRanked = 40;

// The target is the symbol of the asked label's kind and role; of several, the one whose
// description shares the most asked words. Where that leaves several (two radii, a time
// and a time constant), the asked one is the one the question does not state: each is
// tried, and a single reading among them stands.
std::optional<CandidateReading> read_relation(const eng::ModelData& data, const SearchIndex& index,
                                              const RelationTables& tables, size_t relation_at,
                                              const QuestionFacts& q, float score) {
  if (const std::optional<QuestionFacts> merged = two_values_as_difference(data, tables, relation_at, q))
    return read_relation(data, index, tables, relation_at, *merged, score);
  if (const std::optional<QuestionFacts> states = values_in_two_states(data, tables, relation_at, q))
    return read_relation(data, index, tables, relation_at, *states, score);
  // A quantity asked by its symbol is that symbol, and a relation without it is not asked.
  if (!q.asked_symbol.empty()) {
    const std::optional<size_t> k = q.asked_in[relation_at];
    if (!k) return std::nullopt;
    return read_relation_for(data, index, tables, relation_at, q, score, *k);
  }
  const auto& symbols = data.relations[relation_at].symbols;
  if (!q.label) {
    // "At what separation is the attractive energy ... equal to ...": no label names the
    // asked word, but the one symbol whose own words (description, kind, role) hold every
    // asked word is the asked quantity.
    // Words only: "h+k+l?" writes letters that a description's formula holds too.
    if (q.asked.empty() || q.asked.contains("how") ||
        std::any_of(q.asked.begin(), q.asked.end(), [](const std::string& w) { return uni::char_count(w) < 3; }))
      return std::nullopt;
    const std::vector<SymbolWords>& words = tables.symbols[relation_at];
    std::optional<size_t> named;
    for (size_t k = 0; k < symbols.size(); ++k) {
      if (!std::all_of(q.asked.begin(), q.asked.end(), [&](const std::string& w) { return words[k].asked.contains(w); }))
        continue;
      // A symbol a stated value is given to is not the asked one: of the fractions at two
      // states, "what fraction ... after 90 s?" asks the one the question does not state.
      if (std::any_of(q.stated.begin(), q.stated.end(), [&](const StatedQuantity& sq) {
            return !sq.symbol.empty() && sq.symbol_in[relation_at] == k;
          }))
        continue;
      if (named) return std::nullopt;
      named = k;
    }
    if (!named) return std::nullopt;
    // Read so, a formula answers only with every value it takes stated: the words that
    // named no label are too weak to say what such a question lacks.
    std::optional<CandidateReading> read = read_relation_for(data, index, tables, relation_at, q, score, *named);
    if (read && !read->needs.empty()) return std::nullopt;
    return read;
  }
  std::vector<std::pair<size_t, size_t>> scored;  // (score, symbol)
  for (size_t k = 0; k < symbols.size(); ++k)
    if (symbols[k].kind == q.label->kind &&
        (q.label->role == "plain" || symbols[k].role == q.label->role || role_includes(data.terms, symbols[k].role, q.label->role)))
      scored.emplace_back(count_common_words(q.asked, content_set(symbols[k].desc)), k);
  if (scored.empty()) return not_read(data.relations[relation_at], "no quantity of the asked label's kind and role");
  std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  // "the modulus of a ceramic at 5 % porosity": of symbols the asked words fit alike, one that
  // takes a value only where the question names it ("nonporous", "dense": terms'
  // "named_roles") is not the one asked where the question nowhere names it and a symbol
  // without such names is left.
  {
    const std::vector<std::vector<std::vector<std::string>>>& naming = tables.naming[relation_at];
    auto unnamed = [&](size_t k) {
      return !naming[k].empty() && std::none_of(naming[k].begin(), naming[k].end(), [&](const std::vector<std::string>& p) {
        return occurs_or_prefixes(p, q.words);
      });
    };
    size_t tied = 0, plain = 0;
    for (const auto& [common, k] : scored) {
      if (common != scored[0].first) break;
      ++tied;
      plain += naming[k].empty() ? 1 : 0;
    }
    if (tied > 1 && plain >= 1) {
      const size_t first = scored[0].first;
      std::erase_if(scored, [&](const std::pair<size_t, size_t>& p) { return p.first == first && unnamed(p.second); });
    }
  }
  std::optional<CandidateReading> found;
  for (const auto& [common, k] : scored) {
    if (common != scored[0].first) break;
    // "one electrode in a 0.1 M solution of its ions and another: what concentration of the other's ions ...":
    // a value said of the material that plays this symbol's part states it, so it is not the
    // asked one of the tie.
    const std::string& role = symbols[k].role;
    const eng::Dimensions* dims = tables.symbols[relation_at][k].dims;
    if (!role.empty() && dims && std::any_of(q.stated.begin(), q.stated.end(), [&](const StatedQuantity& sq) {
          return sq.part == role && sq.dims == *dims;
        }))
      continue;
    std::optional<CandidateReading> r = read_relation_for(data, index, tables, relation_at, q, score, k);
    if (!r) continue;
    if (found) return std::nullopt;
    found = std::move(r);
  }
  return found;
}


}  // namespace

}  // namespace zy::ask::relations

namespace zy::ask {

using namespace relations;

RelationReadings read_relation_capability(const eng::ModelData& data, const SearchIndex& index,
                                          const std::vector<Token>& tokens,
                                          std::span<const std::pair<size_t, float>> ranked) {
  return read_relation_capability(data, index, read_stated_forms(tokens, {}, index.form_words), ranked);
}

RelationReadings read_relation_capability(const eng::ModelData& data, const SearchIndex& index,
                                          const StatedForms& forms,
                                          std::span<const std::pair<size_t, float>> ranked) {
  const std::shared_ptr<const RelationTables> tables = shared_tables(data);
  QuestionFacts q = read_question_facts(data, *tables, forms.tokens, forms.material_words);
  for (const auto& [at, part] : forms.parts)
    for (StatedQuantity& sq : q.stated)
      if (sq.at == at) sq.part = part;
  // The value after the purpose verb is no asked one where no stated value is of the asked
  // label's dimensions ("What X must be applied to give a Y of <value>?"): the label then
  // names the asked quantity as surely as "What X gives ..." would.
  const eng::Dimensions* asked_dims = q.label ? kind_dims(data, q.label->kind) : nullptr;
  const bool asked_told_apart =
      asked_dims && std::none_of(q.stated.begin(), q.stated.end(), [&](const StatedQuantity& sq) { return sq.dims == *asked_dims; });
  if (!asked_told_apart && asked_by_a_purpose_verb(forms.tokens)) {
    q.label.reset();
    q.asked_symbol.clear();
    q.asked.clear();
  }
  std::vector<std::string> unread;
  for (const std::string& text : forms.unread) unread.push_back(unread_doubt(text));
  for (const std::string& text : forms.relative) unread.push_back(relative_doubt(text));
  unread.insert(unread.end(), forms.refused.begin(), forms.refused.end());
  RelationReadings out;
  out.label_inside_material = q.label_inside_material;
  const size_t count = std::min(ranked.size(), kMostRanked);
  for (size_t i = 0; i < count; ++i) {
    const auto relation = tables->relation_of.find(index.docs[ranked[i].first].key);
    if (relation == tables->relation_of.end()) continue;
    if (std::optional<CandidateReading> r = read_relation(data, index, *tables, relation->second, q, ranked[i].second)) {
      r->doubts.insert(r->doubts.end(), unread.begin(), unread.end());
      out.readings.push_back(std::move(*r));
    }
  }
  // A quantity asked by its symbol names its relation where the words rank none: "ε for
  // εT = 0.4?" is the true strain's formula, whatever the search finds for "ε".
  if (!q.asked_symbol.empty()) {
    std::vector<char> seen(data.relations.size(), 0);
    for (size_t i = 0; i < count; ++i)
      if (const auto it = tables->relation_of.find(index.docs[ranked[i].first].key); it != tables->relation_of.end())
        seen[it->second] = 1;
    const float least = count > 0 ? ranked[count - 1].second : 1.0f;
    const size_t writing_symbol = static_cast<size_t>(std::count_if(
        q.asked_in.begin(), q.asked_in.end(), [](const std::optional<size_t>& at) { return at.has_value(); }));
    for (size_t r = 0; r < data.relations.size(); ++r) {
      if (seen[r] || tables->relation_of.at(data.relations[r].key) != r) continue;
      if (std::optional<CandidateReading> reading = read_relation(data, index, *tables, r, q, least)) {
        reading->doubts.insert(reading->doubts.end(), unread.begin(), unread.end());
        if (writing_symbol > 1 && !names_relation_beside_symbol(data.relations[r], r, q))
          reading->doubts.push_back("the question asks '" + q.asked_symbol +
                                    "' by a symbol several formulas write, and names nothing else of " +
                                    data.relations[r].name);
        out.readings.push_back(std::move(*reading));
      }
    }
  }
  if (!q.label && q.asked_symbol.empty()) q.notes.push_back("the asked quantity is not named");
  out.notes = std::move(q.notes);
  return out;
}

std::optional<std::string> sign_word_stem(const std::string& desc) { return negative_stem(desc); }

}  // namespace zy::ask
