// Literals of the procedure formulas as runtime values, and the output dict they build.
// The kind follows the C++ literal: lit(2) is the int 2 and lit(2.0) the float 2.0, which
// Python keeps apart in its results.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <utility>

#include "py/value.h"

namespace ms {

inline zy::py::PyValue lit(int n) { return zy::py::PyValue::from_int(n); }
inline zy::py::PyValue lit(int64_t n) { return zy::py::PyValue::from_int(n); }
inline zy::py::PyValue lit(double x) { return zy::py::PyValue::from_double(x); }
inline zy::py::PyValue lit(const char* text) { return zy::py::interned_literal(text); }

// An output key: a string literal, whose length is known where it is written.
struct OutputKey {
  template <size_t N>
  constexpr OutputKey(const char (&literal)[N]) : text(literal), size(N - 1) {}  // NOLINT: stands for the literal
  // A key chosen while running, from static text.
  explicit OutputKey(const char* static_text) : text(static_text), size(__builtin_strlen(static_text)) {}
  const char* text;
  size_t size;
};

// An output dict, keys in the order given.
inline zy::py::PyValue outputs(std::initializer_list<std::pair<OutputKey, zy::py::PyValue>> pairs) {
  zy::py::ValuePairs items;
  items.reserve(pairs.size());
  for (const auto& [key, value] : pairs) items.emplace_back(zy::py::interned_literal(key.text, key.size), value);
  return zy::py::make_dict(std::move(items));
}

// The elements of an iterable that must hold exactly N, as `x, y = t` unpacks:
// auto [x, y] = TRY(unpack<2>(t));
template <size_t N>
zy::py::Result<std::array<zy::py::PyValue, N>> unpack(const zy::py::PyValue& seq) {
  // A list or tuple hands over its items in place; nothing else runs meanwhile.
  if (seq.is_list() || seq.is_tuple()) {
    const zy::py::ValueVec& items = seq.is_list() ? seq.list().items : seq.tuple().items;
    if (items.size() != N) return zy::py::PyError::value("unpack");
    std::array<zy::py::PyValue, N> out;
    for (size_t i = 0; i < N; ++i) out[i] = items[i];
    return out;
  }
  zy::py::ValueVec items = TRY(zy::py::iterate(seq));
  if (items.size() != N) return zy::py::PyError::value("unpack");
  std::array<zy::py::PyValue, N> out;
  for (size_t i = 0; i < N; ++i) out[i] = std::move(items[i]);
  return out;
}

}  // namespace ms
