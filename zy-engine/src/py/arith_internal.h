// Small helpers shared by the operator and comparison sources.
#pragma once

#include <cstdint>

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

}  // namespace zy::py
