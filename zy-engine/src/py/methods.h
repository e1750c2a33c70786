// Method calls on runtime values: x.name(args). The one entry is call_method; it picks the
// behaviour by the receiver's kind, then by the name. There is no attribute lookup: a name
// is a method only where a kind's table lists it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "py/value.h"

namespace zy::py {

// The receiver and the arguments are read, never consumed; surplus arguments are ignored.
PyResult call_method(const PyValue& receiver, std::string_view name, std::span<const PyValue> args);

// The methods the procedures call most, each named together with the kind of receiver it
// belongs to. call_method with one of these goes straight to that method when the
// receiver is of its kind, without comparing names; any other receiver takes the call by
// name, so the outcome is always that of call_method with the name's text.
enum class MethodId : uint8_t {
  DictGet,
  DictItems,
  StrReplace,
  StrStrip,
  StrLower,
  PatternMatch,
  MatchGroup,
  MatchEnd,
  ListAppend,
  FloatIsInteger,
};
struct Method {
  std::string_view name;
  MethodId id;
};
namespace method {
inline constexpr Method get{"get", MethodId::DictGet};
inline constexpr Method items{"items", MethodId::DictItems};
inline constexpr Method replace{"replace", MethodId::StrReplace};
inline constexpr Method strip{"strip", MethodId::StrStrip};
inline constexpr Method lower{"lower", MethodId::StrLower};
inline constexpr Method match{"match", MethodId::PatternMatch};
inline constexpr Method group{"group", MethodId::MatchGroup};
inline constexpr Method end{"end", MethodId::MatchEnd};
inline constexpr Method append{"append", MethodId::ListAppend};
inline constexpr Method is_integer{"is_integer", MethodId::FloatIsInteger};
}  // namespace method

PyResult call_method(const PyValue& receiver, Method m, std::span<const PyValue> args);

// A copy of argument i, or Type "{name}() missing an argument".
PyResult method_argument(std::span<const PyValue> args, size_t i, std::string_view name);
// A copy of the second argument, or None (the default of dict.get).
PyValue argument_or_none(std::span<const PyValue> args);

// The tables of the kinds that have their own, called by call_method.
PyResult call_list_method(const PyValue& list, std::string_view name, std::span<const PyValue> args);
PyResult call_dict_method(const PyValue& dict, std::string_view name, std::span<const PyValue> args);
// dict.get and dict.items of a dict receiver.
PyResult dict_get(const PyValue& dict, std::span<const PyValue> args);
PyValue dict_items(const PyValue& dict);
PyResult call_set_method(const PyValue& set, std::string_view name, std::span<const PyValue> args);
PyResult call_expr_method(const PyValue& expr, std::string_view name, std::span<const PyValue> args);
PyResult call_poly_method(const PyValue& poly, std::string_view name, std::span<const PyValue> args);

}  // namespace zy::py
