/*
 * Checks that the index cache shares, rebuilds and evicts indexes as its callers rely on, and that
 * the fingerprint behind it covers the right fields. The cache is one per process, so entries left
 * by one test are still there in the next, and the tests compare pointers rather than count
 * builds. The hash is checked twice: the fingerprint against a byte stream written out by hand,
 * and siphash13 against Python's own hash of bytes.
 */
#include "ask/search/index_cache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ask/testing/fixture_models.h"
#include "num/testing/python_oracle.h"

namespace zy::ask {
namespace {

using namespace zy::ask::testing;

TEST(SharedSearchIndex, SharesOneIndexPerModelData) {
  const eng::ModelData data = plane_model();
  const std::shared_ptr<const SearchIndex> first = shared_search_index(data);
  const std::shared_ptr<const SearchIndex> second = shared_search_index(data);
  EXPECT_EQ(first.get(), second.get());
  EXPECT_EQ(first->docs.size(), 3u);

  // Equal contents at another address: an index of its own.
  const eng::ModelData twin = plane_model();
  // The lookup compares the address as well as the fingerprint, so the equal fingerprint of the
  // twin is not enough for a hit.
  EXPECT_NE(shared_search_index(twin).get(), first.get());
  EXPECT_EQ(shared_search_index(data).get(), first.get());
}

TEST(SharedSearchIndex, RebuildsWhenTheFingerprintChanges) {
  eng::ModelData data = plane_model();
  const std::shared_ptr<const SearchIndex> before = shared_search_index(data);
  // The name is part of the fingerprint, so the address still matches but the entry does not.
  data.procedures[2].name = "Zeta strain";
  const std::shared_ptr<const SearchIndex> after = shared_search_index(data);
  // Holding `before` keeps the first index alive, so the new one cannot land at its address and
  // make the pointers equal by chance.
  EXPECT_NE(before.get(), after.get());
  EXPECT_EQ(after->docs[2].name, "Zeta strain");
  EXPECT_EQ(before->docs[2].name, "Zeta stress");  // still usable by whoever holds it
}

TEST(SharedSearchIndex, HoldsAtMostSixtyFourEntries) {
  std::deque<eng::ModelData> models;  // alive for the whole test: the cache knows them by address
  // Seventy models against 64 places: at least six entries are evicted, whatever earlier tests
  // left behind.
  for (int i = 0; i < 70; ++i) {
    models.push_back(model_of({procedure("k" + std::to_string(i), "Name")}));
    // A deque does not move its elements on push_back, so the addresses the cache has stored stay
    // right as the list grows.
    shared_search_index(models.back());
    EXPECT_LE(index_cache_size(), kIndexCacheEntries);
  }
  EXPECT_EQ(index_cache_size(), kIndexCacheEntries);
  // The newest is found again; the oldest was pushed out and is built anew.
  const auto newest = shared_search_index(models.back());
  EXPECT_EQ(newest.get(), shared_search_index(models.back()).get());
}

TEST(SharedSearchIndex, ConcurrentCallersAgreeAfterwards) {
  const eng::ModelData data = plane_model();
  std::vector<std::thread> threads;
  // One slot per thread, sized beforehand, so the threads write to separate elements and need no
  // lock.
  std::vector<const SearchIndex*> seen(8);
  for (size_t t = 0; t < seen.size(); ++t)
    threads.emplace_back([&, t] { seen[t] = shared_search_index(data).get(); });
  for (std::thread& t : threads) t.join();
  const SearchIndex* settled = shared_search_index(data).get();
  // Threads that miss together may each build an index, so their pointers may differ; only lookups
  // made after the joins must agree.
  for (size_t t = 0; t < seen.size(); ++t) EXPECT_NE(seen[t], nullptr);
  EXPECT_EQ(shared_search_index(data).get(), settled);
}

TEST(ModelFingerprint, HashesTheDocumentedStream) {
  eng::ModelData data = plane_model();
  data.procedures[0].templates = {"a", "b"};
  data.procedures[0].inputs = {input("x", "length")};
  data.forms.resize(3);
  eng::RelationSpec r;
  r.key = "ohm";
  data.relations.push_back(r);

  // The literal is split because a hex escape takes every hex digit after it: "\xff1" would be
  // read as one escape.
  std::string stream = "fixture\xff" "1.0.0\xff";
  // Three forms as eight bytes, low byte first. The length is passed because the zero bytes would
  // otherwise end the string.
  stream += std::string("\x03\0\0\0\0\0\0\0", 8);
  stream += "ohm\xff";
  stream += "angle_between_planes\xffPlane angle\xff";
  // Two templates, then one input, eight bytes each.
  stream += std::string("\x02\0\0\0\0\0\0\0\x01\0\0\0\0\0\0\0", 16);
  stream += "youngs_modulus_from_data\xffPlane angle\xff";
  stream += std::string(16, '\0');
  stream += "zeta\xffZeta stress\xff";
  stream += std::string(16, '\0');
  EXPECT_EQ(model_fingerprint(data), siphash13(stream, 0, 0));

  const uint64_t base = model_fingerprint(data);
  // The method is not in the stream, so editing it alone leaves the fingerprint unchanged.
  data.procedures[1].method = "changed";
  EXPECT_EQ(model_fingerprint(data), base);
  data.procedures[1].name = "Changed";
  EXPECT_NE(model_fingerprint(data), base);
}

TEST(FingerprintScope, HoldsOneModelsFingerprintWhileAlive) {
  eng::ModelData data = plane_model();
  eng::ModelData other = plane_model();
  other.procedures[2].name = "Other stress";
  const uint64_t base = model_fingerprint(data);
  const uint64_t other_base = model_fingerprint(other);
  {
    const FingerprintScope scope(data);
    EXPECT_EQ(model_fingerprint(data), base);
    EXPECT_EQ(model_fingerprint(other), other_base);  // another model is worked out as ever
    {
      // The inner scope replaces the outer one, so `data` is hashed afresh until the inner
      // destructor puts the outer model and fingerprint back.
      const FingerprintScope inner(other);
      EXPECT_EQ(model_fingerprint(other), other_base);
      EXPECT_EQ(model_fingerprint(data), base);
    }
    EXPECT_EQ(model_fingerprint(data), base);
  }
  // Out of the scope a change is seen again.
  data.procedures[2].name = "Changed";
  EXPECT_NE(model_fingerprint(data), base);
}

TEST(SipHash13, MatchesCPythonsBytesHash) {
  // CPython hashes bytes with SipHash-1-3; PYTHONHASHSEED=0 makes its key zero.
  std::mt19937_64 rng(14);
  std::vector<std::string> inputs;
  std::vector<std::string> lines;
  // Lengths 1 to 40 cover zero to five whole words with every tail of 0 to 7 bytes. Length 0 is
  // left out: CPython gives empty bytes the hash 0 without running SipHash.
  for (size_t length = 1; length <= 40; ++length) {
    std::string bytes;
    for (size_t i = 0; i < length; ++i) bytes += static_cast<char>(rng() & 0xFF);
    std::string hex;
    for (unsigned char c : bytes) {
      char h[3];
      std::snprintf(h, sizeof h, "%02x", c);
      hex += h;
    }
    inputs.push_back(bytes);
    lines.push_back(hex);
  }
  // Python reads the seed when it starts, so it must be set before the batch runs.
  setenv("PYTHONHASHSEED", "0", 1);
  // Python's hash is signed; the mask turns it into the unsigned 64-bit value that siphash13
  // returns.
  const std::vector<std::string> out = zy::testing::run_python_batch(
      "import sys\n"
      "for line in open(sys.argv[1]):\n"
      "    print(hash(bytes.fromhex(line.strip())) & 0xFFFFFFFFFFFFFFFF)\n",
      lines);
  ASSERT_EQ(out.size(), inputs.size());
  for (size_t i = 0; i < inputs.size(); ++i) {
    uint64_t h = siphash13(inputs[i], 0, 0);
    // CPython replaces -1 by -2, which as unsigned values are ~0 and ~1.
    if (h == ~uint64_t{0}) h = ~uint64_t{1};  // CPython never returns -1 as a hash
    EXPECT_EQ(std::to_string(h), out[i]) << lines[i];
  }
}

}  // namespace
}  // namespace zy::ask
