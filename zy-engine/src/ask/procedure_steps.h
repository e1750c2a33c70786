// The working state that the steps of one procedure reading share, and the steps.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ask/placement.h"
#include "ask/reading.h"
#include "ask/stated_numbers.h"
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
  // The unit read after each stated number (at the number's position), and a flag on every
  // token of such a unit: a unit's tokens belong to its quantity, never read on their own.
  std::vector<std::optional<UnitReading>> units;
  std::vector<char> in_unit;
  std::map<std::string, eng::InputValue, std::less<>> filled;  // by input symbol
  CandidateReading reading;
  WordSet question_words;  // normalised word pieces of the question

  ReadingState(const eng::ModelData& d, const SearchIndex& i, const eng::ProcedureSpec& s, const std::vector<Token>& t);
  size_t size() const { return tokens.size(); }
  void doubt(std::string text) { reading.doubts.push_back(std::move(text)); }
  // The exponents of the input's kind; nothing when the kind is unknown or dimensionless.
  std::optional<eng::Dimensions> input_dimensions(const eng::InputSpec& input) const;
  float word_threshold() const;
  // Whether the input's value is a plain number of degrees (a cell angle, a Bragg angle).
  bool measured_in_degrees(const eng::InputSpec& input) const;
};

// A stated number: a Number that is no exponent (the 5 of "10^5") and no part of the unit
// of the number before it (the 3 of "cm^-3").
bool is_stated_number(const ReadingState& st, size_t at);

// The degree, "°" or "deg": on an input measured in degrees it names the number's own unit.
bool is_degree_unit(const UnitReading& unit);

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
