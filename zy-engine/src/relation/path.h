// The relation path of solve: reading the given quantities, choosing the symbol to
// compute, and turning the solver's outcome into an Answer. The entry is solve_relation
// of engine/relation.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/answer.h"
#include "expr/evaluate.h"
#include "pack/model_data.h"
#include "relation/words.h"

namespace zy::eng {

// The OUT_OF_SCOPE message for a value whose relative uncertainty exceeds 1e-5, or
// nothing when the digits are certain enough. `unit` is the kind's SI unit text.
std::optional<std::string> cancellation_message(std::string_view relation_name, std::string_view label,
                                                std::string_view target, std::string_view unit, double value,
                                                double uncertainty);

// The value to the significant digits its relative uncertainty leaves certain
// (floor(-log10 uncertainty)) where that is fewer than the 12 a procedure shows, so that no
// digit is shown that the inputs and the formula do not fix; unchanged otherwise.
double value_to_certain_digits(double value, double uncertainty);

// One note per name of `given_order`: its kind's SI unit, its SI value and how it was given.
std::vector<AnswerNote> relation_notes(const std::vector<std::string>& given_order, const RelationSpec& relation,
                                       const ModelData& data, const NamedValues& given_values,
                                       const RelationGivenTexts& given_texts);

}  // namespace zy::eng
