// The shared index cache: the only way to a model's SearchIndex. The first caller for a
// model data builds it; later callers, on any thread, share the same index.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "ask/search/search_index.h"
#include "pack/model_data.h"

namespace zy::ask {

inline constexpr size_t kIndexCacheEntries = 64;

// The index of `model`, found by the model data's address and fingerprint, else built
// with no lock held and added (the oldest of 64 entries making room). The model data must
// outlive every later call with its address: a new model data at a freed one's address
// with the same fingerprint would be handed the old index.
std::shared_ptr<const SearchIndex> shared_search_index(const eng::ModelData& model);

// SipHash-1-3, both key words zero, over the model id, version, number of forms,
// relation keys and each procedure's key, name, number of templates and of inputs.
uint64_t model_fingerprint(const eng::ModelData& model);

// While one is alive on a thread, `model`'s fingerprint is worked out once there: reading
// one question looks its model's tables up many times, and the model data it reads does
// not change under it. Scopes nest; each is for one model data.
class FingerprintScope {
 public:
  explicit FingerprintScope(const eng::ModelData& model);
  // For a thread that reads part of a question another thread's scope worked out.
  FingerprintScope(const eng::ModelData& model, uint64_t fingerprint);
  ~FingerprintScope();
  FingerprintScope(const FingerprintScope&) = delete;
  FingerprintScope& operator=(const FingerprintScope&) = delete;

 private:
  const eng::ModelData* outer_model_;
  uint64_t outer_fingerprint_;
};

// SipHash-1-3 of `bytes` with the key (k0, k1).
uint64_t siphash13(std::string_view bytes, uint64_t k0, uint64_t k1);

// Entries now in the cache (for tests of its limit).
size_t index_cache_size();

}  // namespace zy::ask
