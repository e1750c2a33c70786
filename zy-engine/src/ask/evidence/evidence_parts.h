// What the files of the evidence table share: the field's word lists it reads, and the
// questions about structures and absent quantities its rows ask. Only those files include it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ask/evidence/reading_checks_evidence.h"
#include "ask/words/field_lexicon.h"

namespace zy::ask {

// The field's words this table reads, looked up once for each lexicon registered: the table
// asks them of every word of every reading.
struct EvidenceWords {
  LexiconSet no_quantity, forming, other_structures, systems, general, structure_types, kind_nouns;
  std::vector<std::string> systems_in_order, special_cases, topics;
};

const EvidenceWords& evidence_words();

// The structures a crystal is named by, normalised: the cubic ones, the close-packed
// hexagonal one and the others the model names ("other_structure_abbreviations").
bool is_structure_name(std::string_view word);

// Whether a structure named in the question (at `at`, or npos) fits the capability read.
bool structure_fits(const ReadingState& st, size_t at, const std::string& structure);

// The first formula that relates a quantity the phrase names, looked up once per question.
const eng::RelationSpec* formula_relating(const eng::ModelData& data, const std::string& phrase);

// A phrase of the model's quantities that no calculation gives that the question says whole
// and that holds the word: "hardness", "radius of gyration".
std::optional<std::string> absent_quantity(const ReadingState& st, const std::string& word);

}  // namespace zy::ask
