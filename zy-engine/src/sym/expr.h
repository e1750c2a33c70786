// The exact symbolic expression: an immutable tagged value whose composite payloads live
// in shared nodes with plain (non-atomic) reference counts.
//
// An Expr and every node reachable from it belong to one thread. Nodes are never changed
// once built, so sharing is invisible to users. Composite values come only from the
// canonical builders (sym/build.h), whose rule order is the contract; the raw node
// constructors below are for those builders and for code that rebuilds parts of an
// already canonical value (a caller of a raw constructor keeps the invariants listed
// here itself).
//
// Invariants of canonical values:
// - Rational: reduced, denominator positive.
// - Add: two or more terms; no term is an Add, Zoo or Nan; at most one Rational term,
//   non-zero and first; no two terms share a rest under split_coefficient; terms in
//   ascending expr_cmp order.
// - Mul: two or more factors; no factor is a Mul or Zoo; at most one Rational factor (the
//   coefficient), neither 0 nor 1, and first; the others ascending by expr_cmp, except
//   the two-root products of rational_power ([9**(1/3), 4**(-1/3)]); never a coefficient
//   other than 1 times a lone Add (that is distributed into a sum).
#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zy::sym {

// The variants in the order that is the first key of expr_cmp.
enum class ExprKind : uint8_t { Rational = 0, Pi = 1, E = 2, Symbol = 3, Add = 4, Mul = 5, Pow = 6, Func = 7, Zoo = 8, Nan = 9 };

// Function codes; their numeric order is the first key when two applications compare.
enum class ExprFunc : uint8_t {
  Sin = 0, Cos = 1, Tan = 2, Sec = 3, Csc = 4, Cot = 5, Asin = 6, Acos = 7,
  Atan = 8, Sinh = 9, Cosh = 10, Tanh = 11, Exp = 12, Log = 13, Abs = 14,
};
inline constexpr int kExprFuncCount = 15;

// "sin", "cos", ..., "log", "Abs".
std::string_view func_name(ExprFunc f);

struct Node;

class Expr {
 public:
  // The Rational 0.
  Expr() : kind_(ExprKind::Rational) { mpq_init(q_); }
  Expr(const Expr& o);
  Expr(Expr&& o) noexcept;
  Expr& operator=(const Expr& o);
  Expr& operator=(Expr&& o) noexcept;
  ~Expr() { destroy(); }

  // Leaves.
  static Expr rational(const mpq_class& q);  // q must be canonical (mpq_class keeps it so)
  static Expr rational(mpq_class&& q);
  static Expr integer(long n);
  static Expr ratio(long num, unsigned long den);  // reduced here
  static Expr pi() { return Expr(ExprKind::Pi); }
  static Expr e() { return Expr(ExprKind::E); }
  static Expr zoo() { return Expr(ExprKind::Zoo); }
  static Expr nan() { return Expr(ExprKind::Nan); }
  static Expr symbol(std::string name);

  // Raw nodes, trusted to satisfy the invariants above; no simplification.
  static Expr raw_add(std::vector<Expr> terms);
  static Expr raw_mul(std::vector<Expr> factors);
  static Expr raw_pow(Expr base, Expr exponent);
  static Expr raw_func(ExprFunc f, Expr argument);

  ExprKind kind() const { return kind_; }
  bool is(ExprKind k) const { return kind_ == k; }
  bool is_rational() const { return kind_ == ExprKind::Rational; }
  // A Rational equal to the given integer.
  bool is_integer_value(long n) const { return is_rational() && mpz_cmp_ui(mpq_denref(q_), 1) == 0 && mpz_cmp_si(mpq_numref(q_), n) == 0; }
  bool is_zero() const { return is_rational() && mpz_sgn(mpq_numref(q_)) == 0; }
  bool is_one() const { return is_integer_value(1); }

  // Payloads; each accessor requires its variant.
  mpq_srcptr q() const { return q_; }
  mpq_class rational_value() const { return mpq_class(q_); }
  int sign() const { return mpq_sgn(q_); }  // of a Rational
  bool is_integer() const { return is_rational() && mpz_cmp_ui(mpq_denref(q_), 1) == 0; }
  const std::string& name() const;                  // Symbol
  std::span<const Expr> terms() const;              // Add
  std::span<const Expr> factors() const;            // Mul
  std::span<const Expr> args() const;               // Add or Mul
  const Expr& base() const;                         // Pow
  const Expr& exponent() const;                     // Pow
  ExprFunc func() const { return func_; }           // Func
  const Expr& argument() const;                     // Func

  // Whether two values hold the very same node (a shortcut for equality).
  bool same_node(const Expr& o) const { return has_node() && o.kind_ == kind_ && o.node_ == node_; }

 private:
  explicit Expr(ExprKind k) : kind_(k), node_(nullptr) {}
  Expr(ExprKind k, Node* n, ExprFunc f = ExprFunc::Sin) : kind_(k), func_(f), node_(n) {}
  bool has_node() const {
    return kind_ == ExprKind::Symbol || kind_ == ExprKind::Add || kind_ == ExprKind::Mul || kind_ == ExprKind::Pow ||
           kind_ == ExprKind::Func;
  }
  void destroy();
  void copy_from(const Expr& o);
  void move_from(Expr& o) noexcept;

  ExprKind kind_;
  ExprFunc func_ = ExprFunc::Sin;
  union {
    mpq_t q_;     // Rational
    Node* node_;  // Symbol, Add, Mul, Pow, Func; null for Pi, E, Zoo, Nan
  };
};

using ExprList = std::vector<Expr>;

// A copy that shares e's nodes (the same as copying the value).
inline Expr expr_clone(const Expr& e) { return e; }

// The total order: variant position, then the payloads (rationals by value, names as
// unsigned UTF-8 bytes, lists lexicographically, powers base then exponent, functions
// code then argument). Returns <0, 0 or >0.
int expr_cmp(const Expr& a, const Expr& b);
// Structural equality; true exactly when expr_cmp gives 0 (Nan equals Nan here).
bool expr_equal(const Expr& a, const Expr& b);

struct ExprLess {
  bool operator()(const Expr& a, const Expr& b) const { return expr_cmp(a, b) < 0; }
};

// A term as its rational coefficient and the rest: 7 -> (7, 1); 3*x*y -> (3, x*y);
// 3*x -> (3, x); x*y -> (1, x*y). The rest of a product is built directly.
std::pair<mpq_class, Expr> split_coefficient(const Expr& term);

// Whether e and every value inside it keep the invariants above (for tests and checks of
// code that builds raw nodes).
bool is_canonical(const Expr& e);

// Whether a Symbol occurs anywhere inside e.
bool contains_symbol(const Expr& e);
// Appends each symbol name of e not yet in names, first occurrence first.
void free_symbols(const Expr& e, std::vector<std::string>& names);

}  // namespace zy::sym
