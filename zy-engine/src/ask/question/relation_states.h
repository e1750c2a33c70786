#pragma once
// A formula that relates one quantity at two states writes its symbols with subscripts 1
// and 2 ("D1 at T1, D2 at T2"). A course sentence states them as values side by side in
// two clauses ("4.8e-14 m²/s at 500 °C and 5.3e-13 m²/s at 600 °C"): the first clause is
// the first state, the second the second.
#include <optional>
#include <vector>

#include "ask/question/relation_reading_shared.h"
#include "ask/words/tokens.h"
#include "pack/model_data.h"

namespace zy::ask::relations {

// The tokens that end a clause: a sentence's end, ";", and the words that join or part
// two clauses ("and", "while", "if").
std::vector<size_t> clause_breaks(const std::vector<Token>& tokens);
// The tokens that end a sentence, in order: ";", "?", "!", and a period before a capital
// or the end ("0.08 in. long" ends none).
std::vector<size_t> sentence_breaks(const std::vector<Token>& tokens);

// The two symbols are one quantity at the two states: the same kind, the same name but
// for its subscript, 1 in one and 2 in the other.
bool other_state_of(const eng::RelationSymbol& a, const eng::RelationSymbol& b);

// The question's facts with each unnamed value of a paired kind given to the symbol of
// its state, where the relation has symbols paired by the subscripts 1 and 2 and the
// question states them in exactly two clauses, each holding at most one value of each
// paired kind and at most one value missing in all (the asked one). A value named by a
// state's symbol ("D1 = ...") begins that state instead, for the unnamed values after it.
// Nothing otherwise: three states, two values of a kind in one state, a value named by
// another symbol, or every value named by its symbol leave the question to the ordinary
// reading.
std::optional<QuestionFacts> values_in_two_states(const eng::ModelData& data, const RelationTables& tables,
                                                  size_t relation_at, const QuestionFacts& q);

// The formula read from the question's facts as they are, solved for one symbol: the
// reading a formula gives where that symbol is the asked one.
std::optional<CandidateReading> read_relation_solved_for(const eng::ModelData& data, const SearchIndex& index,
                                                         const RelationTables& tables, size_t relation_at,
                                                         const QuestionFacts& q, size_t target);

}  // namespace zy::ask::relations
