// Which stated value goes into which input: the words around a value, the words of an
// input, the score of a pair, and values given to inputs only where the best pair
// clearly beats its rivals.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ask/search/search_index.h"
#include "ask/words/tokens.h"
#include "pack/model_data.h"

namespace zy::ask {

struct ContextWord {
  std::string word;  // normalised
  float weight = 1.0f;
};

// The words before the value at `at` (nearest first, at most six words), then the words
// after its unit (`unit_tokens` tokens after it), nearest first, at most three. The words
// before stop at a token flagged in `other_units` (the unit of an earlier value); the words
// after stop before a word that names the next value ("... 4 MPa E 200 MPa").
std::vector<ContextWord> number_context(std::span<const Token> tokens, size_t at, size_t unit_tokens,
                                        std::span<const char> other_units = {});

// The words of the input's meaning and textbook phrases (meaning_words) and the
// normalised "_" pieces of its symbol. Worked out once per thread and input; the
// reference stays good for the rest of the question's reading.
const std::unordered_set<std::string>& input_words(const eng::InputSpec& input);

// The index's idf table serves as the weights.
using WordWeights = std::unordered_map<std::string, float, TextHash, std::equal_to<>>;

// Each distinct context word of `set` counts once, at its first weight, times
// max(weights[word], 0.5) when the (non-empty) weights hold it.
float context_score(std::span<const ContextWord> context, const std::unordered_set<std::string>& set,
                    const WordWeights& weights);

struct Assignment {
  std::vector<std::pair<size_t, size_t>> pairs;  // (row, column), in the order made
  std::vector<size_t> rows_left;
  std::vector<size_t> columns_left;
};

using ScoreTable = std::vector<std::vector<float>>;

// Best pair first; a pair is made only when its score is at least `margin` times every
// other score of its row and of its column. With `taken_no_rival`, a column already paired
// with a higher score than the row's there is no rival of the row (stated values: an
// input taken by a value its words name better is not this value's).
Assignment assign_by_margin(const ScoreTable& table, float margin, bool taken_no_rival = false);

// Walks a procedure's inputs from where it last stopped and yields the next input of its
// type family whose symbol is not filled yet.
class UnfilledInputs {
 public:
  enum class Family { Number, Choice, List };
  UnfilledInputs(std::span<const eng::InputSpec> inputs, Family family) : inputs_(inputs), family_(family) {}
  template <class Filled>
  const eng::InputSpec* next(const Filled& filled) {
    while (at_ < inputs_.size()) {
      const eng::InputSpec& input = inputs_[at_++];
      if (of_family(input) && !filled.contains(input.symbol)) return &input;
    }
    return nullptr;
  }
  bool of_family(const eng::InputSpec& input) const;

 private:
  std::span<const eng::InputSpec> inputs_;
  Family family_;
  size_t at_ = 0;
};

bool is_number_type(std::string_view type);  // "number", "integer" or empty
bool is_list_type(std::string_view type);    // "vector", "matrix" or "edges"

}  // namespace zy::ask
