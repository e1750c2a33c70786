// The desktop's search: the engine's ranked capabilities as Hits with their titles and
// topics from the family index, in one fixed order, remembered for the next frame.
#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace qd {

struct Hit {
  std::string key;
  std::string title;
  std::string topic;
  std::string model_name;
  const char* model_id = "";
  float score = 0.0f;
  bool formula = false;  // an equation solved for any of its quantities, not a procedure
};

// The hit order: score descending, then model id, then key, by bytes.
bool hit_before(const Hit& a, const Hit& b);

// The engine's capability search: a JSON array text of ranked capabilities.
using EngineSearch = std::function<std::string(std::string_view query, std::size_t limit)>;

// The engine's search of the built-in model, with the model built first.
std::string engine_search(std::string_view query, std::size_t limit);

// A one-entry memo of the last search: the query without its leading white space, the
// limit and the hits given for them.
class SearchMemo {
 public:
  std::vector<Hit> search(std::string_view query, std::size_t limit, const EngineSearch& engine);

 private:
  std::mutex mutex_;
  bool broken_ = false;  // a lookup or store once failed midway: trust nothing kept
  bool filled_ = false;
  std::string query_;
  std::size_t limit_ = 0;
  std::vector<Hit> hits_;
};

// At most `limit` hits for `query` in the hit order. Leading white space does not
// count; trailing white space tells the engine the last word is finished. The last
// search is remembered: asking again with the same query and limit costs a copy.
std::vector<Hit> search_hits(std::string_view query, std::size_t limit);

// A Hit from what the engine says of a capability; title and topic come from the
// family index where it lists the key.
Hit hit_from_engine(const char* model_id, std::string_view key, std::string_view name, std::string_view topic,
                    float score);

}  // namespace qd
