// A word's spelling as a symbol, made once per thread: the reader compares the words of a
// question with every symbol of the model, and a spelling names each Greek letter of the
// text, so a long word spelled again for every symbol costs a question its time.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zy::ask {

using Spelling = std::vector<std::string>;

// A spelling held in the memory, shared rather than copied: it stays whole while held,
// even after the memory starts afresh.
class RememberedSpelling {
 public:
  explicit RememberedSpelling(std::shared_ptr<const Spelling> spelling) : spelling_(std::move(spelling)) {}
  bool empty() const { return spelling_->empty(); }
  size_t size() const { return spelling_->size(); }
  const std::string& operator[](size_t k) const { return (*spelling_)[k]; }
  Spelling::const_iterator begin() const { return spelling_->begin(); }
  Spelling::const_iterator end() const { return spelling_->end(); }
  const Spelling& pieces() const { return *spelling_; }

 private:
  std::shared_ptr<const Spelling> spelling_;
};

// `spell(text)`, from this thread's memory where it was made before. The memory holds at
// most a few thousand texts; past that it starts afresh.
RememberedSpelling remembered_spelling(std::string_view text, Spelling (*spell)(std::string_view));

}  // namespace zy::ask
