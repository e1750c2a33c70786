// The working state that the steps of one procedure reading share, and the steps.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ask/placement.h"
#include "ask/reading.h"
#include "ask/tokens.h"
#include "ask/vocabulary.h"
#include "pack/model_data.h"
#include "units/dimensions.h"

namespace zy::ask {

struct SearchIndex;

struct ReadingState {
  const eng::ModelData& data;
  const SearchIndex& index;
  const eng::ProcedureSpec& spec;
  const std::vector<Token>& tokens;
  std::vector<char> used;                              // one flag per token
  std::map<std::string, eng::InputValue, std::less<>> filled;  // by input symbol
  CandidateReading reading;
  WordSet question_words;  // normalised word pieces of the question

  ReadingState(const eng::ModelData& d, const SearchIndex& i, const eng::ProcedureSpec& s, const std::vector<Token>& t);
  size_t size() const { return tokens.size(); }
  void doubt(std::string text) { reading.doubts.push_back(std::move(text)); }
  // The exponents of the input's kind; nothing when the kind is unknown or dimensionless.
  std::optional<eng::Dimensions> input_dimensions(const eng::InputSpec& input) const;
  float word_threshold() const;
};

bool is_dimensionless(const eng::Dimensions& d);

void place_assignments(ReadingState& st);
void collect_and_place_lists(ReadingState& st);
void place_free_numbers(ReadingState& st);
void place_choices(ReadingState& st);
void collect_inputs_and_needs(ReadingState& st);
void check_target(ReadingState& st);
void check_foreign_words(ReadingState& st);
void check_siblings(ReadingState& st);
void check_asked_phrase(ReadingState& st);

// The content words of the output's meaning and the normalised "_" pieces of its symbol.
WordSet output_words(const eng::OutputSpec& output);

}  // namespace zy::ask
