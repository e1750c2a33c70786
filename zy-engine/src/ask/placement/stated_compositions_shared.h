// What the files that read stated compositions share: the phase and the element a word or
// a meaning names, and the composition inputs with their own words.
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ask/question/procedure_steps.h"
#include "ask/search/search_index.h"

namespace zy::ask {

template <size_t N>
bool one_of(const std::array<std::string_view, N>& list, std::string_view w) {
  return std::find(list.begin(), list.end(), w) != list.end();
}

std::string phase_named(const PhaseNames& names, std::string_view word);
std::string phase_name(const PhaseNames& names, const Token& t);
int phase_number(std::string_view meaning);
// The noun of a phase, singular, and whether a word is it or its plural: the model's
// ("nouns_a_composition_is_of"); none where no model names one.
std::string_view phase_noun();
bool is_phase_noun(std::string_view word);
void note_phase(ReadingState& st, const std::string& phase, const std::string& symbol);
bool sentence_end(const Token& t);
bool word_at(const ReadingState& st, size_t k);
bool numbered_pair(const eng::InputSpec& first, const eng::InputSpec& second);
int element_number(std::string_view text);
int element_input_number(const eng::InputSpec& input);

struct CompositionColumn {
  const eng::InputSpec* input = nullptr;
  WordSet words;  // its textbook words that no other composition input shares
  bool filled = false;
};

void add_own_words(std::vector<CompositionColumn>& columns);

}  // namespace zy::ask
