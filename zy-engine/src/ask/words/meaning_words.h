// The words that name an input or a result of a capability: those of its meaning and
// those of the phrases textbooks use for it. Every word set the readers build from a
// meaning (placement, the asked result, the reading checks) takes them from here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ask/words/content_words.h"
#include "pack/model_data.h"

namespace zy::ask {

// content_words of the meaning, then of each phrase in order; duplicates kept. Worked out
// once per thread for each input or result (found by its address, checked against its
// texts), so a reading of many candidates asks for them freely; the reference stays good
// for the rest of the question's reading.
const std::vector<std::string>& meaning_words(const eng::InputSpec& input);
const std::vector<std::string>& meaning_words(const eng::OutputSpec& output);

// The same words as a set.
const WordSet& meaning_word_set(const eng::InputSpec& input);
const WordSet& meaning_word_set(const eng::OutputSpec& output);

// content_words of one phrase of the package, worked out once per thread.
const std::vector<std::string>& package_phrase_words(std::string_view phrase);

}  // namespace zy::ask
