// Capability search: the text typed into a search box and a limit in, the best-matching
// capabilities out as a JSON array of hits ("key", "name", "kind", "topic", "score",
// "snippet"), best first. Never fails; any text is a query.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ask/search/fuzzy.h"
#include "ask/search/ranking.h"
#include "ask/search/search_index.h"
#include "pack/model_data.h"
#include "platform/json.h"

namespace zy::ask {

inline constexpr size_t kMaxQueryChars = 200;
inline constexpr size_t kMaxQueryWords = 12;
inline constexpr size_t kMaxSnippetChars = 160;

// Searches the capabilities of `model` (the built-in model's data in the program), whose
// index is shared through shared_search_index.
std::string search_capabilities(const eng::ModelData& model, std::string_view query, size_t limit);

// The hits of `query` over `index` after every bonus, in reply order (all of them).
std::vector<RankedHit> search_hits(const SearchIndex& index, std::string_view query);

// The first `n` characters of `text` (all of it when shorter).
std::string take_chars(std::string_view text, size_t n);

// The term lists of a query: one per kept word and one per hyphen piece of two bytes or
// more, each expanded over `vocabulary`.
std::vector<std::vector<WeightedTerm>> query_term_lists(std::span<const std::string> vocabulary, std::string_view cut_query);

// A score as the reply writes it: rounded to 3 decimals, shortest text, ".0" when whole.
json::Value score_json(float score);
std::string score_text(float score);

}  // namespace zy::ask
