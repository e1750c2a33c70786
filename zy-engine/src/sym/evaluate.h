// The double value of an expression, in two forms: strict (any value that is not a finite
// real fails) and lenient (infinities and NaN are values; only clearly missing values
// fail, with a finer reason).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "sym/expr.h"

namespace zy::sym {

// A symbol's value by name, or nothing.
using SymbolLookup = std::function<std::optional<double>(const std::string&)>;
// The lookup that knows no symbol: every caller of the runtime passes it.
std::optional<double> no_symbols(const std::string& name);

enum class EvalError : uint8_t { Undefined, NoRealValue };
enum class NumberError : uint8_t { DivisionByZero, Undefined, NoRealValue };

template <class E>
struct Evaluated {
  std::variant<double, E> v;
  bool ok() const { return v.index() == 0; }
  double value() const { return std::get<0>(v); }
  E error() const { return std::get<1>(v); }
};

// Strict: a finite double, or why not. Rationals are rounded correctly to the nearest
// double; an integer power is taken by pow at once (it may overflow to infinity); every
// other result that is infinite or NaN is Undefined.
Evaluated<EvalError> expr_to_float(const Expr& e, const SymbolLookup& lookup = no_symbols);
// Lenient: a double that may be infinite or NaN, or DivisionByZero, Undefined (a symbol
// without a value, zoo, nan) or NoRealValue.
Evaluated<NumberError> expr_to_number(const Expr& e, const SymbolLookup& lookup = no_symbols);

}  // namespace zy::sym
