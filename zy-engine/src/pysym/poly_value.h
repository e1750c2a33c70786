// The runtime value of kind Poly, and the conversions between expressions, values and
// polynomials that the operators, the methods and the module share.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "py/value.h"
#include "pysym/poly.h"
#include "sym/expr.h"

namespace zy::py {

struct PolyBox final : Box {
  explicit PolyBox(pysym::Poly p) : poly(std::move(p)) {}
  pysym::Poly poly;
};

inline PyValue make_poly_value(pysym::Poly p) { return PyValue::adopt(Kind::Poly, new PolyBox(std::move(p))); }
inline const pysym::Poly& poly_of(const PyValue& v) { return v.box_as<PolyBox>().poly; }

// + - * / ** with at least one Poly operand.
PyResult poly_binary_op(const PyValue& a, const PyValue& b, const char* op);

// The expression of a polynomial, from its exact or its symbolic coefficients.
sym::Expr poly_expr(const pysym::Poly& p);

}  // namespace zy::py

namespace zy::pysym {

// Coefficients c0, c1, ... of an expression in a generator: never empty, not trimmed.
enum class CoeffFailure : uint8_t { NotPolynomial, TooLarge };
using CoeffResult = std::variant<sym::ExprList, CoeffFailure>;
// Reading a power of a sum multiplies coefficient lists; beyond this much work (rational
// coefficient products, or the operand sizes of symbolic ones) the reading stops as too large,
// and so does a product whose coefficients hold more than kMaxCoefficientNodes tree nodes.
inline constexpr uint64_t kMaxCoefficientProducts = uint64_t(1) << 24;
inline constexpr uint64_t kMaxCoefficientNodes = uint64_t(1) << 20;
CoeffResult expr_coefficients(const sym::Expr& e, std::string_view g);
sym::ExprList coefficient_product(const sym::ExprList& a, const sym::ExprList& b);

// The polynomial of a coefficient list whose entries are all rational; nothing otherwise.
std::optional<Poly> rational_poly(const sym::ExprList& list, std::string_view g);

enum class PolyFailure : uint8_t { NotPolynomial, IrrationalCoefficients, TooLarge };
using PolyResult = std::variant<Poly, PolyFailure>;
PolyResult expr_to_poly(const sym::Expr& e, std::string_view g);

}  // namespace zy::pysym
