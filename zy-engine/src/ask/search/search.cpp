/*
 * Turns a typed query into a JSON list of the best matching capabilities of a model. The query is
 * cut to a fixed number of characters, split into words, and each word is expanded into weighted
 * vocabulary terms. Those term lists drive the ranking, the bonuses added on top of it and the
 * choice of each hit's snippet, so they must come from the same index as the documents.
 * search_hits stops after the bonuses; search_capabilities also lifts formulas, which needs the
 * model itself, and then writes the reply.
 */
#include "ask/search/search.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "ask/words/content_words.h"
#include "ask/search/index_cache.h"
#include "ask/numbers/input_json.h"
#include "ask/search/ranking.h"
#include "ask/words/tokens.h"
#include "ask/words/vocabulary.h"
#include "platform/json.h"
#include "platform/unicode.h"

namespace zy::ask {

namespace {

// Steps back over UTF-8 continuation bytes to the start of the last character and decodes it
// there. For U+3000, bytes E3 80 80, it goes back from the last 80 to E3. Empty text gives false.
bool ends_in_white_space(std::string_view text) {
  if (text.empty()) return false;
  size_t start = text.size() - 1;
  while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
  size_t pos = start;
  const char32_t c = uni::decode(text, pos);
  return pos == text.size() && uni::is_white_space(c);
}

// Trims on decoded characters, so white space of several bytes goes too. Text of nothing but white
// space gives an empty string.
std::string trimmed_lower(std::string_view text) {
  std::u32string chars = uni::decode_all(text);
  size_t b = 0;
  size_t e = chars.size();
  while (b < e && uni::is_white_space(chars[b])) ++b;
  while (e > b && uni::is_white_space(chars[e - 1])) --e;
  return uni::to_lower(uni::encode_all(std::u32string_view(chars).substr(b, e - b)));
}

// Picks the first of the document's snippet texts that holds one of the terms as a content word,
// and falls back to the method when none does or there are no terms.
std::string snippet_of(const SearchDoc& doc, const std::unordered_set<std::string_view>& terms) {
  const std::string* chosen = &doc.method;
  if (!terms.empty()) {
    for (const std::string& text : doc.snippet_texts) {
      bool found = false;
      for (const std::string& w : content_words(text))
        if (terms.contains(w)) {
          found = true;
          break;
        }
      if (found) {
        chosen = &text;
        break;
      }
    }
  }
  // A shorter byte length after the cut means something was dropped. The ellipsis comes on top, so
  // a snippet can be one character longer than the limit.
  std::string snippet = take_chars(*chosen, kMaxSnippetChars);
  if (snippet.size() < chosen->size()) snippet += "\u2026";
  return snippet;
}

}  // namespace

// `n` counts characters; uni::byte_offset turns it into the byte position for the cut.
std::string take_chars(std::string_view text, size_t n) { return std::string(text.substr(0, uni::byte_offset(text, n))); }

json::Value score_json(float score) {
  const double rounded = std::round(static_cast<double>(score) * 1000.0) / 1000.0;
  // Adding 0.0 turns a negative zero into a plain one: -0.0001 rounds to -0.0 and would otherwise
  // keep its sign.
  return float_json(rounded + 0.0);
}

// Goes through score_json so that the text has the same rounding as the number in a reply.
std::string score_text(float score) { return json::write_compact(score_json(score)); }

// Gives one list per kept word, plus one for each longer piece of a hyphenated word. The ranking
// counts every list as a word of its own, so "x-ray" can score through the whole word and again
// through "ray". Without white space at its end, the query's last word is taken as still being
// typed.
std::vector<std::vector<WeightedTerm>> query_term_lists(std::span<const std::string> vocabulary, std::string_view cut_query) {
  const bool partial = !ends_in_white_space(cut_query);
  std::vector<std::string> words;
  for (const Token& t : tokenize(cut_query)) {
    if (t.kind != TokenKind::Word) continue;
    // Apostrophes are dropped, so "young's" is looked up as "youngs".
    std::string w;
    for (char ch : t.text)
      if (ch != '\'') w += ch;
    words.push_back(std::move(w));
    if (words.size() == kMaxQueryWords) break;
  }
  std::vector<std::vector<WeightedTerm>> lists;
  // A second pass, because which word is last is known only once all are collected.
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    const bool partial_last = partial && i + 1 == words.size();
    // A stop word still being typed is kept, as it may be the start of a longer word.
    if (!partial_last && is_stop_word(w)) continue;
    lists.push_back(expand_word(vocabulary, normalize_word(w), partial_last));
    if (w.find('-') == std::string::npos) continue;
    size_t start = 0;
    // `<=` lets a trailing hyphen end the loop cleanly: for "ab-" the last round has start 3, an
    // empty piece that is skipped, and then start 4.
    while (start <= w.size()) {
      size_t dash = w.find('-', start);
      if (dash == std::string::npos) dash = w.size();
      const std::string_view piece = std::string_view(w).substr(start, dash - start);
      // The size is in bytes. Pieces are expanded as finished words, even when the whole word is
      // still being typed.
      if (piece.size() >= 2) lists.push_back(expand_word(vocabulary, normalize_word(piece), false));
      start = dash + 1;
    }
  }
  return lists;
}

namespace {

using TermLists = std::vector<std::vector<WeightedTerm>>;

// The ranking of the query's term lists with the three bonuses only the search gives.
std::vector<RankedHit> rank_with_bonuses(const SearchIndex& index, std::string_view cut, const TermLists& lists) {
  const std::string query_text = trimmed_lower(cut);

  std::vector<RankedHit> hits = rank_capabilities(index, lists);
  // Keys are written with underscores, so the query "plane angle" is compared as "plane_angle".
  std::string key_form = query_text;
  for (char& ch : key_form)
    if (ch == ' ') ch = '_';
  const size_t query_chars = uni::char_count(query_text);
  // The heaviest weight of each term over all lists, for the title-coverage bonus.
  std::unordered_map<std::string_view, float> heaviest;
  for (const std::vector<WeightedTerm>& list : lists)
    for (const WeightedTerm& t : list) {
      // A term seen for the first time starts at 0. The map's keys are views into `lists`, which
      // must outlive it.
      float& w = heaviest[t.term];
      if (t.weight > w) w = t.weight;
    }
  for (RankedHit& h : hits) {
    const SearchDoc& doc = index.docs[h.doc];
    const std::vector<std::string>& title = index.titles[h.doc].words;
    if (!title.empty()) {
      // Unlike the title bonus of rank_capabilities, this one counts inexact terms by their weight
      // and ignores idf. In a title of two words, one exact match adds 3 * 1.0 / 2 = 1.5 and one
      // of weight 0.85 adds 1.275.
      float sum = -0.0f;
      for (const std::string& w : title) {
        const auto it = heaviest.find(w);
        sum = sum + (it == heaviest.end() ? 0.0f : it->second);
      }
      h.score = h.score + 3.0f * sum / static_cast<float>(title.size());
    }
    if (query_text.empty()) continue;
    // The whole query must equal the key for the 10 points; being part of the name earns 3, and
    // only from three characters on, since shorter text turns up inside many names. A hit gets one
    // of the two, not both.
    if (key_form == uni::to_lower(doc.key)) {
      h.score = h.score + 10.0f;
    } else if (query_chars >= 3 && uni::to_lower(doc.name).find(query_text) != std::string::npos) {
      h.score = h.score + 3.0f;
    }
  }
  // The bonuses have changed the scores, so the order from rank_capabilities no longer holds.
  order_hits(index, hits);
  return hits;
}

// The formulas that alone give the quantity a query names: the longest of the model's
// labels found whole in the query names a quantity (kind and role); a formula with a
// symbol of it gives it, and a procedure gives it when one of its results is described by
// the label's words. Only when no procedure does are the formulas returned ("geometry
// factor", "atoms per unit cell", "diffraction order").
std::vector<std::string_view> formulas_alone_giving(const eng::ModelData& model, std::string_view query) {
  // Query and labels both go through phrase_words, so they are compared word by word in the same
  // form.
  std::vector<std::string> words;
  for (const Token& t : tokenize(query))
    if (t.kind == TokenKind::Word)
      for (const std::string& w : phrase_words(t.text)) words.push_back(w);
  const std::pair<const std::string, eng::LabelReading>* named = nullptr;
  size_t longest = 0;
  for (const auto& entry : model.labels) {
    const std::vector<std::string> phrase = phrase_words(entry.first);
    // An empty phrase would match at every position, so it is passed over.
    if (phrase.empty() || phrase.size() > words.size()) continue;
    bool found = false;
    // Tries each start where the phrase still fits: two words in a query of five are tried at 0 to
    // 3. The sum on the left avoids an unsigned subtraction.
    for (size_t s = 0; s + phrase.size() <= words.size() && !found; ++s)
      found = std::equal(phrase.begin(), phrase.end(), words.begin() + static_cast<std::ptrdiff_t>(s));
    // The longest phrase; of equal ones the first in byte order, so the choice never
    // depends on the order of the label table.
    if (found && (phrase.size() > longest || (phrase.size() == longest && entry.first < named->first))) {
      named = &entry;
      longest = phrase.size();
    }
  }
  std::vector<std::string_view> keys;
  if (named == nullptr) return keys;
  const std::string phrase = uni::to_lower(named->first);
  for (const eng::ProcedureSpec& p : model.procedures)
    for (const eng::OutputSpec& o : p.outputs) {
      // One procedure whose result mentions the label is enough to return no formulas at all.
      if (uni::to_lower(o.meaning).find(phrase) != std::string::npos) return keys;
      for (const std::string& w : o.words)
        if (uni::to_lower(w).find(phrase) != std::string::npos) return keys;
    }
  // A label with the role "plain" accepts a symbol of its kind in any role; otherwise the role
  // must match too.
  const eng::LabelReading& label = named->second;
  for (const eng::RelationSpec& r : model.relations)
    for (const eng::RelationSymbol& symbol : r.symbols)
      if (symbol.kind == label.kind && (label.role == "plain" || symbol.role == label.role)) {
        keys.push_back(r.key);
        // One matching symbol is enough; going on could add the same key twice.
        break;
      }
  return keys;
}

// Lifts the formulas that alone give the quantity the query names above every other hit,
// keeping their own order.
void lift_formulas(const SearchIndex& index, const eng::ModelData& model, std::string_view query,
                   std::vector<RankedHit>& hits) {
  // Only formulas already among the hits are lifted; none is added, so without hits there is
  // nothing to do.
  if (hits.empty() || model.relations.empty()) return;
  const std::vector<std::string_view> keys = formulas_alone_giving(model, query);
  if (keys.empty()) return;
  // Relies on `hits` being sorted, and is read before the loop because the first hit may be lifted
  // itself.
  const float top = hits.front().score;
  bool lifted = false;
  for (RankedHit& h : hits)
    if (std::find(keys.begin(), keys.end(), index.docs[h.doc].key) != keys.end()) {
      h.score = h.score + (top - h.score) + 1.0f;
      lifted = true;
    }
  if (lifted) order_hits(index, hits);
}

}  // namespace

// The terms are expanded against this index's own vocabulary, and formulas are not lifted.
std::vector<RankedHit> search_hits(const SearchIndex& index, std::string_view query) {
  const std::string cut = take_chars(query, kMaxQueryChars);
  return rank_with_bonuses(index, cut, query_term_lists(index.vocabulary, cut));
}

std::string search_capabilities(const eng::ModelData& model, std::string_view query, size_t limit) {
  // Held to the end of the call: the cache may evict this entry meanwhile, and the documents used
  // below belong to the index.
  const std::shared_ptr<const SearchIndex> index = shared_search_index(model);
  const std::string cut = take_chars(query, kMaxQueryChars);
  const TermLists lists = query_term_lists(index->vocabulary, cut);
  std::vector<RankedHit> hits = rank_with_bonuses(*index, cut, lists);
  lift_formulas(*index, model, cut, hits);
  if (hits.empty() || limit == 0) return "[]";
  // Views into `lists`, which therefore stays alive until the last snippet is chosen. All
  // expansions go in, so a snippet may be picked for an inexact match.
  std::unordered_set<std::string_view> terms;
  for (const std::vector<WeightedTerm>& list : lists)
    for (const WeightedTerm& t : list) terms.insert(t.term);
  json::Array reply;
  const size_t count = std::min(limit, hits.size());
  for (size_t i = 0; i < count; ++i) {
    const SearchDoc& doc = index->docs[hits[i].doc];
    json::Object hit;
    hit.emplace_back("key", json::Value::string(doc.key));
    hit.emplace_back("name", json::Value::string(doc.name));
    hit.emplace_back("kind", json::Value::string(doc.kind));
    hit.emplace_back("topic", json::Value::string(doc.topic));
    hit.emplace_back("score", score_json(hits[i].score));
    hit.emplace_back("snippet", json::Value::string(snippet_of(doc, terms)));
    reply.push_back(json::Value::object(std::move(hit)));
  }
  return json::write_compact(json::Value::array(std::move(reply)));
}

}  // namespace zy::ask
