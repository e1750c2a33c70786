// Whether a qualifier is written of a stated value: not only right beside the number ("an
// engineering stress of 300 MPa") but anywhere among the words that describe it ("the stress,
// measured as nominal (engineering) stress, is 300 MPa", "0.6 by mass").
#pragma once

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ask/evidence/beyond_records.h"
#include "ask/words/tokens.h"

namespace zy::ask {

// The tokens [first, end) that describe the number at `number`: back to the words that
// follow the previous number, or to the sentence's start, and the few words right after the
// number up to a break, a link word or the next number.
std::pair<size_t, size_t> describing_tokens(std::span<const Token> tokens, size_t number);

// Whether the token at `at` is the inch or the foot written after a number ("0.25 in. wide",
// "2 in thick", "3 ft. long"): the number's own unit, no preposition linking another statement.
bool abbreviated_length_unit(std::span<const Token> tokens, size_t at);

// The pieces of the words that describe the value at `number`, each with its token; the
// value itself is the piece "\x01". Worked out once where several phrases are looked for.
struct DescribingPieces {
  std::vector<std::pair<std::string, size_t>> pieces;
};
DescribingPieces describing_pieces(std::span<const Token> tokens, size_t number);
// Where `phrase` stands among those pieces, as `phrase_describing` finds it.
std::optional<std::pair<size_t, size_t>> phrase_in(const DescribingPieces& described, const PhrasePieces& phrase,
                                                   std::span<const std::string> apposed);

// Where `phrase` stands, in order, among the tokens that describe the number at `number`,
// with nothing between its pieces but breaks and `apposed` pieces (the other words of its
// record: "nominal (engineering) stress" is a nominal stress): its first and last token.
std::optional<std::pair<size_t, size_t>> phrase_describing(std::span<const Token> tokens, size_t number,
                                                           const PhrasePieces& phrase,
                                                           std::span<const std::string> apposed);

// A bracket of words written right after the number and its unit names what the value is,
// often without the noun its unit already says: "480 MPa (true)" is a true stress, "6.9e-5
// K^-1 (volumetric)" a volumetric coefficient. Where the bracket's pieces are `phrase`'s, or
// its first piece and then some of its others in order, the bracket's first and last token.
std::optional<std::pair<size_t, size_t>> bracket_naming(std::span<const Token> tokens, size_t number,
                                                        const PhrasePieces& phrase);

// A symbol written for the value ("α_vol = 36e-6 /K", "ε_eng = 0.2", "τ_RSS = 20 MPa", "G_steel =
// 79 GPa") names it by its letter and its subscript. Where the letter is one of `symbols`, or the
// subscript abbreviates `phrase` (its first letters, at least three, "vol" of "volumetric
// coefficient"; or the initials of its words, "RSS" of "resolved shear stress"), the symbol's
// token.
std::optional<size_t> symbol_naming(std::span<const Token> tokens, size_t number, const PhrasePieces& phrase,
                                    std::span<const std::string> symbols);

}  // namespace zy::ask
