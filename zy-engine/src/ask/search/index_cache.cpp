#include "ask/search/index_cache.h"

#include <bit>
#include <cstring>
#include <mutex>
#include <vector>

namespace zy::ask {

namespace {

struct IndexCacheEntry {
  const eng::ModelData* model = nullptr;
  uint64_t fingerprint = 0;
  std::shared_ptr<const SearchIndex> index;
};

struct IndexCache {
  std::mutex lock;
  std::vector<IndexCacheEntry> entries;  // oldest first
};

IndexCache& cache() {
  static IndexCache instance;  // created once; concurrent first callers wait for it
  return instance;
}

void put_u64(std::string& out, uint64_t v) {
  // The same eight bytes, low first, appended at once: the stream is made every question.
  char bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
  out.append(bytes, 8);
}

struct SipState {
  uint64_t v0, v1, v2, v3;
  void round() {
    v0 += v1;
    v1 = std::rotl(v1, 13);
    v1 ^= v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = std::rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = std::rotl(v1, 17);
    v1 ^= v2;
    v2 = std::rotl(v2, 32);
  }
  void absorb(uint64_t m) {
    v3 ^= m;
    round();
    v0 ^= m;
  }
};

uint64_t load_le(const unsigned char* p, size_t n) {
  if constexpr (std::endian::native == std::endian::little) {
    if (n == 8) {  // a whole word, loaded at once
      uint64_t v;
      std::memcpy(&v, p, 8);
      return v;
    }
  }
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
  return v;
}

}  // namespace

uint64_t siphash13(std::string_view bytes, uint64_t k0, uint64_t k1) {
  SipState s{k0 ^ 0x736f6d6570736575ULL, k1 ^ 0x646f72616e646f6dULL, k0 ^ 0x6c7967656e657261ULL,
             k1 ^ 0x7465646279746573ULL};
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t whole = bytes.size() / 8 * 8;
  for (size_t i = 0; i < whole; i += 8) s.absorb(load_le(p + i, 8));
  s.absorb(load_le(p + whole, bytes.size() - whole) | (static_cast<uint64_t>(bytes.size() & 0xFF) << 56));
  s.v2 ^= 0xFF;
  s.round();
  s.round();
  s.round();
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

namespace {

thread_local const eng::ModelData* scoped_model = nullptr;
thread_local uint64_t scoped_fingerprint = 0;

}  // namespace

FingerprintScope::FingerprintScope(const eng::ModelData& model)
    : outer_model_(scoped_model), outer_fingerprint_(scoped_fingerprint) {
  const uint64_t fingerprint = model_fingerprint(model);
  scoped_model = &model;
  scoped_fingerprint = fingerprint;
}

FingerprintScope::FingerprintScope(const eng::ModelData& model, uint64_t fingerprint)
    : outer_model_(scoped_model), outer_fingerprint_(scoped_fingerprint) {
  scoped_model = &model;
  scoped_fingerprint = fingerprint;
}

FingerprintScope::~FingerprintScope() {
  scoped_model = outer_model_;
  scoped_fingerprint = outer_fingerprint_;
}

uint64_t model_fingerprint(const eng::ModelData& model) {
  if (&model == scoped_model) return scoped_fingerprint;
  // Worked out once a question, in a buffer kept by the thread: the stream is a few
  // kilobytes, grown afresh each time it cost more than hashing it.
  thread_local std::string stream;
  stream.clear();
  auto text = [&](const std::string& t) {
    stream += t;
    stream += '\xFF';
  };
  text(model.model);
  text(model.version);
  put_u64(stream, model.forms.size());
  for (const eng::RelationSpec& r : model.relations) text(r.key);
  for (const eng::ProcedureSpec& p : model.procedures) {
    text(p.key);
    text(p.name);
    put_u64(stream, p.templates.size());
    put_u64(stream, p.inputs.size());
  }
  return siphash13(stream, 0, 0);
}

std::shared_ptr<const SearchIndex> shared_search_index(const eng::ModelData& model) {
  const uint64_t fingerprint = model_fingerprint(model);
  IndexCache& c = cache();
  {
    std::lock_guard<std::mutex> guard(c.lock);
    for (const IndexCacheEntry& e : c.entries)
      if (e.model == &model && e.fingerprint == fingerprint) return e.index;
  }
  // Built with no lock held, so a long build never blocks a lookup. Two callers that miss
  // together both build and both add; the older entry is found first from then on.
  auto index = std::make_shared<const SearchIndex>(build_search_index(model));
  std::shared_ptr<const SearchIndex> evicted;  // freed after the lock is let go
  {
    std::lock_guard<std::mutex> guard(c.lock);
    if (c.entries.size() >= kIndexCacheEntries) {
      evicted = std::move(c.entries.front().index);
      c.entries.erase(c.entries.begin());
    }
    c.entries.push_back(IndexCacheEntry{&model, fingerprint, index});
  }
  return index;
}

size_t index_cache_size() {
  IndexCache& c = cache();
  std::lock_guard<std::mutex> guard(c.lock);
  return c.entries.size();
}

}  // namespace zy::ask
