// Small helpers shared by the operator and comparison sources.
#pragma once

#include <cstdint>
#include <optional>

#include "py/value.h"

namespace zy::py {

constexpr uint32_t kind_bit(Kind k) { return uint32_t(1) << static_cast<unsigned>(k); }
inline uint32_t kind_bit(const PyValue& v) { return kind_bit(v.kind()); }

// bool, int, int beyond 64 bits, float or mpf: what the float paths accept.
inline bool is_number(const PyValue& v) {
  constexpr uint32_t mask = kind_bit(Kind::Bool) | kind_bit(Kind::Int) | kind_bit(Kind::BigInt) |
                            kind_bit(Kind::Float) | kind_bit(Kind::Mpf);
  return (kind_bit(v) & mask) != 0;
}

Complex complex_mul(Complex x, Complex y);

// An exact rational whose numerator and denominator both fit words: every int, and a Fraction
// whose parts are word-sized. Arithmetic and comparison of such values run on 128-bit words,
// since a product or a cross-sum of two of them needs at most 127 bits.
struct WordRatio {
  int64_t num;
  int64_t den;  // positive; lowest terms with num
};
std::optional<WordRatio> word_ratio(const PyValue& v);
// num / den in lowest terms with a positive denominator, when both parts then fit words
// (den != 0).
std::optional<WordRatio> reduced_word_ratio(__int128 num, __int128 den);
// The Fraction of a word ratio, which is already in lowest terms.
PyValue make_word_fraction(WordRatio q);

}  // namespace zy::py
