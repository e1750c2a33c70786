// One row of the capability dispatch: the key, the inputs in the order the body takes
// them (with the default of each optional one), the body and the check. Adding a
// capability is adding one row to the table in capability_table.cpp:
//
//   row("cubic_lattice_parameter", body<cubic_lattice_parameter>, check_by_recomputation,
//       {required("structure"), required("R")}),
//
// Rows are plain constants, so the table is fixed when the program is built.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>

#include "engine/model.h"
#include "py/value.h"

namespace ms {

// The value an optional input takes when the request leaves it out.
struct InputDefault {
  enum class Kind : uint8_t { None, Int, Float, Str };
  Kind kind = Kind::None;
  int64_t int_value = 0;
  double float_value = 0.0;
  std::string_view str_value;

  zy::py::PyValue make() const;
};

struct CapabilityInput {
  std::string_view symbol;
  bool required = true;
  InputDefault fallback;  // meaningful only when !required
};

constexpr CapabilityInput required(std::string_view symbol) { return {symbol, true, {}}; }
constexpr CapabilityInput optional_none(std::string_view symbol) { return {symbol, false, {}}; }
constexpr CapabilityInput optional(std::string_view symbol, int64_t fallback) {
  return {symbol, false, {InputDefault::Kind::Int, fallback, 0.0, {}}};
}
constexpr CapabilityInput optional(std::string_view symbol, int fallback) {
  return optional(symbol, int64_t{fallback});
}
constexpr CapabilityInput optional(std::string_view symbol, double fallback) {
  return {symbol, false, {InputDefault::Kind::Float, 0, fallback, {}}};
}
constexpr CapabilityInput optional(std::string_view symbol, const char* fallback) {
  return {symbol, false, {InputDefault::Kind::Str, 0, 0.0, fallback}};
}

struct CapabilityRow;

// A body takes over the values fetched for it, in table order.
using BodyFunction = zy::py::PyResult (*)(std::span<zy::py::PyValue> arguments);
// A check turns the body's result into the outcome; it sees the row so that one
// function can serve every capability whose check reruns its own body.
using CheckFunction = zy::eng::CapabilityOutcome (*)(const CapabilityRow& row, zy::py::PyResult result,
                                                     const zy::eng::InputMap& inputs);

// The most inputs any capability takes.
inline constexpr size_t kMaxCapabilityInputs = 12;

struct CapabilityRow {
  std::string_view key;
  BodyFunction body = nullptr;
  CheckFunction check = nullptr;
  std::array<CapabilityInput, kMaxCapabilityInputs> input_slots{};
  size_t input_count = 0;
  // The positions of the inputs in the order of their symbols' bytes, the order of the
  // given inputs' map, so that the two are matched in one walk.
  std::array<uint8_t, kMaxCapabilityInputs> by_symbol{};

  constexpr std::span<const CapabilityInput> inputs() const { return {input_slots.data(), input_count}; }
};

constexpr CapabilityRow row(std::string_view key, BodyFunction body, CheckFunction check,
                            std::initializer_list<CapabilityInput> inputs) {
  CapabilityRow r{key, body, check, {}, 0, {}};
  if (inputs.size() > kMaxCapabilityInputs) throw "too many inputs for one capability";
  for (const CapabilityInput& input : inputs) {
    // Insertion in symbol order; a symbol given twice cannot be told apart from itself.
    size_t at = r.input_count;
    while (at > 0 && input.symbol < r.input_slots[r.by_symbol[at - 1]].symbol) {
      r.by_symbol[at] = r.by_symbol[at - 1];
      --at;
    }
    if (at > 0 && input.symbol == r.input_slots[r.by_symbol[at - 1]].symbol) throw "an input named twice";
    r.by_symbol[at] = static_cast<uint8_t>(r.input_count);
    r.input_slots[r.input_count++] = input;
  }
  return r;
}

namespace detail {
template <class F>
struct Arity;
template <class... Args>
struct Arity<zy::py::PyResult (*)(Args...)> {
  static constexpr size_t value = sizeof...(Args);
};
}  // namespace detail

// Adapts a body written with one PyValue parameter per input to the row's calling form.
template <auto Body>
zy::py::PyResult body(std::span<zy::py::PyValue> arguments) {
  constexpr size_t n = detail::Arity<decltype(Body)>::value;
  if (arguments.size() != n) return zy::py::PyError::other("wrong number of inputs");
  return [&]<size_t... I>(std::index_sequence<I...>) {
    return Body(std::move(arguments[I])...);
  }(std::make_index_sequence<n>{});
}

}  // namespace ms
