// Capability ranking: every document of an index scored against the words of a query,
// a field-weighted sum of term weight times idf plus a bonus for words of the title.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "ask/search/fuzzy.h"
#include "ask/search/search_index.h"
#include "pack/model_data.h"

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

// Capabilities that share most of their words, told apart by what they take and give:
// Bragg angle, spacing and wavelength; crack length and fracture stress; linear and volume
// expansion. Their names share a distinctive word that names no material.
bool close_neighbours(const eng::ProcedureSpec& a, const eng::ProcedureSpec& b);

}  // namespace zy::ask
