// The family index: the table of contents of this program's model (its display name,
// its topics in order and each topic's capabilities), kept from the built-in index of
// the whole family of models.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qd {

struct IndexCap {
  std::string key;
  std::string title;
  std::string kind;  // "procedure" or "formula"
};

struct IndexTopic {
  std::string name;
  std::vector<IndexCap> caps;
};

struct IndexModel {
  std::string id;
  std::string display;
  std::string field;
  std::string summary;
  std::string version;
  std::vector<IndexTopic> topics;
};

using FamilyIndex = std::vector<IndexModel>;

// The stop of the thread that first asks for a built-in index the reader refuses.
struct IndexFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads an index document and keeps the models whose id is `keep_id`, in document
// order. Throws IndexFailure ("the bundled index is valid: ...") when the document is
// refused.
FamilyIndex read_family_index(std::string_view text, std::string_view keep_id);

// This model's entry of the built-in index, read by the first caller of the process.
const FamilyIndex& family_index();

// Lookups by linear scan, the first match winning.
const IndexModel* find_index_model(const FamilyIndex& index, std::string_view id);

struct IndexPlace {
  const IndexTopic* topic = nullptr;
  const IndexCap* cap = nullptr;
};
std::optional<IndexPlace> find_index_cap(const IndexModel& model, std::string_view key);

std::size_t capability_count(const IndexModel& model);
// Of those, the formulas: equations solved for whichever of their quantities is asked.
std::size_t formula_count(const IndexModel& model);

}  // namespace qd
