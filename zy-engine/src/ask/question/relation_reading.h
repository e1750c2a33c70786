// Reading a question as the relations of a model that has them: the asked quantity from
// the package's labels, the situation from its terms, stated quantities matched to
// symbols by their dimensions and the words around them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ask/numbers/number_forms.h"
#include "ask/question/reading.h"
#include "ask/words/tokens.h"
#include "pack/model_data.h"

namespace zy::ask {

struct SearchIndex;

struct RelationReadings {
  std::vector<CandidateReading> readings;  // in ranking order
  std::vector<std::string> notes;          // about the question as a whole
  // QuestionFacts::label_inside_material: the quantity asked with a material's name inside
  // its phrase; empty where none is.
  std::string label_inside_material;
};

// `ranked` holds (document number, rank score), best first. Numbers are read whole first,
// as for the procedures: "5 × 10^-11 m²/s" is one value, and what could not be read around
// a number keeps every reading from being complete; `forms` are the question's, read once
// for the procedures and the formulas alike.
RelationReadings read_relation_capability(const eng::ModelData& data, const SearchIndex& index,
                                          const StatedForms& forms,
                                          std::span<const std::pair<size_t, float>> ranked);
RelationReadings read_relation_capability(const eng::ModelData& data, const SearchIndex& index,
                                          const std::vector<Token>& tokens,
                                          std::span<const std::pair<size_t, float>> ranked);

// Decides between the readings of one question as procedures and as the model's formulas,
// the one place the reader does: a formula never competes with the procedure that
// restates it. A complete procedure reading wins, so every question a procedure answers
// keeps its answer. Otherwise a complete formula reading answers unless a procedure
// reading claims the question: the formula's asked quantity is none of its inputs, it has
// inputs for every value the formula reads, and either it computes the asked quantity (its
// reply, doubts and all, stands: the formula does not answer in its place) or it finds a
// result the question asks for (a question it misread, not an inverse). Formula readings
// are dropped otherwise, and the procedures' readings say what is missing, unless there
// are none.
void settle_formula_readings(std::vector<CandidateReading>& readings, const eng::ModelData& data);

// The stem of the word a formula's symbol description names as making it negative
// ("negative in compression" gives "compress"): a question that writes it states a sign
// the value read does not carry.
std::optional<std::string> sign_word_stem(const std::string& desc);

}  // namespace zy::ask
