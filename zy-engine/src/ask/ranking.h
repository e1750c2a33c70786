// Capability ranking: every document of an index scored against the words of a query,
// a field-weighted sum of term weight times idf plus a bonus for words of the title.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "ask/fuzzy.h"
#include "ask/search_index.h"

namespace zy::ask {

struct RankedHit {
  size_t doc = 0;  // position in index.docs
  float score = 0.0f;
};

// One list of terms per query word; each word counts its single best (term, field)
// match. Hits with a positive score, best first, equal scores by key.
std::vector<RankedHit> rank_capabilities(const SearchIndex& index, std::span<const std::vector<WeightedTerm>> term_lists);

// Score descending, then key ascending byte by byte; stable.
void order_hits(const SearchIndex& index, std::vector<RankedHit>& hits);

}  // namespace zy::ask
