// A word's spelling as a symbol, made once per thread: the reader compares the words of a
// question with every symbol of the model, and a spelling names each Greek letter of the
// text, so a long word spelled again for every symbol costs a question its time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zy::ask {

using Spelling = std::vector<std::string>;

// `spell(text)`, from this thread's memory where it was made before. The memory holds at
// most a few thousand texts; past that it starts afresh.
Spelling remembered_spelling(std::string_view text, Spelling (*spell)(std::string_view));

}  // namespace zy::ask
