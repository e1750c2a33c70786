// Reading a question as the relations of a model that has them: the asked quantity from
// the package's labels, the situation from its terms, stated quantities matched to
// symbols by their dimensions and the words around them.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ask/reading.h"
#include "ask/tokens.h"
#include "pack/model_data.h"

namespace zy::ask {

struct SearchIndex;

struct RelationReadings {
  std::vector<CandidateReading> readings;  // in ranking order
  std::vector<std::string> notes;          // about the question as a whole
};

// `ranked` holds (document number, rank score), best first.
RelationReadings read_relation_capability(const eng::ModelData& data, const SearchIndex& index,
                                          const std::vector<Token>& tokens,
                                          std::span<const std::pair<size_t, float>> ranked);

// Keeps the readings of one question as the model's formulas out of its reply: until a
// formula reading places stated values as surely as a procedure reading does (a stated
// D0 is not the D a formula asks for, nor an elastic modulus a resilience), a question is
// answered by the procedures that read it, and formulas are opened from the search and
// the side panel; only a question no procedure reads at all keeps its formula readings.
// It is the one place the reader decides between the two.
void settle_formula_readings(std::vector<CandidateReading>& readings, const eng::ModelData& data);

}  // namespace zy::ask
