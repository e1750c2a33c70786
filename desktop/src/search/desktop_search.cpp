#include "search/desktop_search.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "data/family_index.h"
#include "lib/version.h"
#include "platform/json.h"
#include "py/text_trim.h"
#include "search/engine_services.h"

namespace qd {

namespace {

int compare_bytes(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  int c = n == 0 ? 0 : std::memcmp(a.data(), b.data(), n);
  if (c != 0) return c;
  return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

std::vector<Hit> hits_from_reply(std::string_view reply, std::size_t limit) {
  std::vector<Hit> hits;
  zy::json::ParseResult parsed = zy::json::parse(reply);
  if (!parsed.ok() || !parsed.value->is_array()) return hits;
  for (const zy::json::Value& item : parsed.value->items()) {
    const zy::json::Value* key = item.find("key");
    if (key == nullptr || !key->is_string()) continue;
    float score = 0.0f;
    if (const zy::json::Value* s = item.find("score"); s != nullptr && s->is_number()) {
      double x = s->as_double();
      if (std::isfinite(x)) score = static_cast<float>(x);
    }
    const zy::json::Value* name = item.find("name");
    const zy::json::Value* topic = item.find("topic");
    hits.push_back(hit_from_engine(ms::kModelId, key->text(), name != nullptr && name->is_string() ? name->text() : "",
                                   topic != nullptr && topic->is_string() ? topic->text() : "", score));
  }
  std::stable_sort(hits.begin(), hits.end(), hit_before);
  if (hits.size() > limit) hits.resize(limit);
  return hits;
}

}  // namespace

bool hit_before(const Hit& a, const Hit& b) {
  if (a.score > b.score) return true;
  if (a.score < b.score) return false;
  int c = compare_bytes(a.model_id, b.model_id);
  if (c != 0) return c < 0;
  return compare_bytes(a.key, b.key) < 0;
}

std::string engine_search(std::string_view query, std::size_t limit) {
  ensure_builtin_model();
  return engine_search_capabilities(query, limit);
}

std::vector<Hit> SearchMemo::search(std::string_view query, std::size_t limit, const EngineSearch& engine) {
  std::string_view q = zy::py::trim_white_space_start(query);
  if (q.empty()) return {};
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!broken_ && filled_ && query_ == q && limit_ == limit) {
      try {
        return hits_;
      } catch (...) {
        broken_ = true;
        throw;
      }
    }
  }
  std::vector<Hit> hits = hits_from_reply(engine(q, limit), limit);
  std::lock_guard<std::mutex> lock(mutex_);
  if (!broken_) {
    try {
      filled_ = false;
      query_ = q;
      limit_ = limit;
      hits_ = hits;
      filled_ = true;
    } catch (...) {
      broken_ = true;
      throw;
    }
  }
  return hits;
}

std::vector<Hit> search_hits(std::string_view query, std::size_t limit) {
  static SearchMemo memo;
  return memo.search(query, limit, engine_search);
}

Hit hit_from_engine(const char* model_id, std::string_view key, std::string_view name, std::string_view topic,
                    float score) {
  Hit hit;
  hit.key = std::string(key);
  hit.model_id = model_id;
  hit.score = score;
  const IndexModel* model = find_index_model(family_index(), model_id);
  std::optional<IndexPlace> place = model != nullptr ? find_index_cap(*model, key) : std::nullopt;
  if (place) {
    hit.title = place->cap->title;
    hit.topic = place->topic->name;
    hit.formula = place->cap->kind == "formula";
  } else {
    hit.title = std::string(name.empty() ? key : name);
    hit.topic = std::string(topic);
  }
  hit.model_name = model != nullptr ? model->display : std::string(model_id);
  return hit;
}

}  // namespace qd
