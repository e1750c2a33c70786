// The words of the model's field that the question readers look for, as records of
// its data (the "word_records" term lists). Each kind of record is read the same way whatever
// it names: the reader holds the English around the words, the model the words themselves.
#pragma once

#include <string>
#include <vector>

#include "platform/json.h"

namespace zy::ask {

struct WordRecords {
  // "own_quantity": names of a material's properties that are each a quantity of its own,
  // word by word as normalize_word writes them ("tensile strength" is no yield strength,
  // though both are strengths), in the order they are tried: a longer name before the
  // shorter one it ends with.
  std::vector<std::vector<std::string>> own_quantities;
  // "part_names": words that name a part of a material, a phase or a constituent ("2 kg of
  // pearlite"), rather than the material a question is about; compared as written and as
  // normalize_word writes a word.
  std::vector<std::string> parts;
  // "fixed_angles": the crystal systems whose cell angles are fixed, by the words that name
  // them: α and β right angles, γ the angle between a and b (120° for a hexagonal cell).
  struct FixedAngles {
    std::vector<std::string> words;
    double gamma = 90.0;
  };
  std::vector<FixedAngles> fixed_angles;
  // "repeat_unit_names": words of a polymer's unit after which a formula names its repeat
  // unit ("the monomers C2H4 and C3H6"), beside the English "unit" and "formula".
  std::vector<std::string> repeat_units;
  // "edge_words": words that say a question states a cell's edge ("lattice", "cell"), so
  // that a length in it may be that edge rather than the spacing of a stated plane.
  std::vector<std::string> cell_edges;
};

// The value words of a model's terms (null or missing parts give none).
WordRecords word_records_of(const json::Value& terms);

// The strings of a list in the terms, in order; a missing list, or anything else in it, gives
// none.
std::vector<std::string> texts_of(const json::Value* list);

}  // namespace zy::ask
