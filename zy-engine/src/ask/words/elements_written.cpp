/*
 * Turns word tokens into element symbols, trying the token as a symbol in its written case first
 * and as an element's name second. elements_named runs this over each hyphen-separated piece and
 * keeps the first appearance of each symbol.
 */
#include "ask/words/elements_written.h"

#include <algorithm>

#include "ask/words/vocabulary.h"
#include "platform/unicode.h"

namespace zy::ask {

std::string element_written(const Token& t) {
  if (t.kind != TokenKind::Word) return {};
  if (is_element_symbol(t.raw))
    return t.raw == "In" || t.raw == "As" || t.raw == "Be" || t.raw == "He" || t.raw == "I" ? std::string()
                                                                                              : t.raw;
  return std::string(element_symbol_named(t.text));
}

std::vector<std::string> elements_named(std::span<const Token> tokens) {
  std::vector<std::string> found;
  for (const Token& t : tokens) {
    // "copper–nickel" is one word of two pieces.
    for (size_t start = 0, dash = 0; start <= t.raw.size(); start = dash + 1) {
      dash = std::min(t.raw.find('-', start), t.raw.size());
      Token part = t;
      // A word without a hyphen keeps the token's own text. A piece needs its lower-case form made
      // anew, because the name lookup reads text and the symbol lookup reads raw.
      if (dash - start != t.raw.size()) {
        part.raw = t.raw.substr(start, dash - start);
        part.text = uni::to_lower(part.raw);
      }
      const std::string e = element_written(part);
      if (!e.empty() && std::find(found.begin(), found.end(), e) == found.end()) found.push_back(e);
    }
  }
  return found;
}

}  // namespace zy::ask
