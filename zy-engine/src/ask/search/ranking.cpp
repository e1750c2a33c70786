#include "ask/search/ranking.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_set>

#include "ask/words/vocabulary.h"

namespace zy::ask {

void order_hits(const SearchIndex& index, std::vector<RankedHit>& hits) {
  // Scores that print alike (to the thousandth a reply shows) are a tie, which the key
  // settles: a sum's last bits move with every document the index gains, and two formulas
  // found by the same words must not trade places with them.
  // Each hit's shown score is worked out once, not at every comparison of the sort.
  struct Shown {
    double shown;
    RankedHit hit;
  };
  std::vector<Shown> sorted;
  sorted.reserve(hits.size());
  for (const RankedHit& h : hits) sorted.push_back({std::round(static_cast<double>(h.score) * 1000.0), h});
  std::stable_sort(sorted.begin(), sorted.end(), [&](const Shown& a, const Shown& b) {
    if (a.shown != b.shown) return a.hit.score > b.hit.score;
    return index.docs[a.hit.doc].key < index.docs[b.hit.doc].key;
  });
  for (size_t i = 0; i < hits.size(); ++i) hits[i] = sorted[i].hit;
}

std::vector<RankedHit> rank_capabilities(const SearchIndex& index, std::span<const std::vector<WeightedTerm>> term_lists) {
  const size_t docs = index.docs.size();
  std::vector<RankedHit> hits;
  if (docs == 0 || term_lists.empty()) return hits;

  // best[w * docs + d]: the largest field weight x term weight x idf of word w in document d.
  std::vector<float> best(term_lists.size() * docs, 0.0f);
  for (size_t w = 0; w < term_lists.size(); ++w) {
    float* row = best.data() + w * docs;
    for (const WeightedTerm& t : term_lists[w]) {
      const int64_t id = index.term_id(t.term);
      if (id < 0) continue;
      const float idf = index.term_idf[static_cast<size_t>(id)];
      for (const TermPosting& p : index.postings[static_cast<size_t>(id)]) {
        const float value = p.weight * t.weight * idf;
        if (value > row[p.doc]) row[p.doc] = value;
      }
    }
  }
  for (size_t d = 0; d < docs; ++d) {
    float score = 0.0f;
    for (size_t w = 0; w < term_lists.size(); ++w) score = score + best[w * docs + d];
    if (score > 0.0f) hits.push_back(RankedHit{d, score});
  }
  order_hits(index, hits);

  std::unordered_set<std::string_view> exact;
  for (const std::vector<WeightedTerm>& list : term_lists)
    for (const WeightedTerm& t : list)
      if (t.weight >= 1.0f) exact.insert(t.term);
  auto is_exact = [&](std::string_view w) { return exact.contains(w); };
  for (RankedHit& h : hits) {
    const TitleWords& title = index.titles[h.doc];
    if (!(title.norm > 0.0f)) continue;
    float sum = -0.0f;
    for (const std::string& w : title.words)
      if (is_exact(w)) sum = sum + index.idf_of(w);
    h.score = h.score + 4.0f * sum / title.norm;
  }
  order_hits(index, hits);
  return hits;
}

bool close_neighbours(const eng::ProcedureSpec& a, const eng::ProcedureSpec& b) {
  const WordSet words_a = distinctive_words(a.name);
  for (const std::string& w : distinctive_words(b.name))
    if (words_a.contains(w) && !is_subject_word(w)) return true;
  return false;
}

}  // namespace zy::ask
