/*
 * Implements the expression value: a tagged union that holds a GMP rational in place or a pointer
 * to a shared, counted node. Copies of composite values raise the count, and the last release
 * passes the node to a per-thread queue that frees it. Comparison, equality and the walks over
 * symbols all recurse by kind through the same accessors. The canonical check tests the invariants
 * that the raw constructors take on trust.
 */
#include "sym/expr.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "sym/node.h"

namespace zy::sym {

namespace {

// Indexed by the numeric value of ExprFunc, so the order here must match the enum. A name left out
// would still compile and leave an empty view at the end.
constexpr std::string_view kFuncNames[kExprFuncCount] = {
    "sin", "cos", "tan", "sec", "csc", "cot", "asin", "acos", "atan", "sinh", "cosh", "tanh", "exp", "log", "Abs",
};

// mpq_cmp and memcmp promise only the sign of their result, so it is reduced to -1, 0 or 1.
int sign_of(int c) { return (c > 0) - (c < 0); }

// Lexicographic: the first differing element decides, and otherwise the shorter list is less, so
// [x, y] comes before [x, y, z].
int list_cmp(std::span<const Expr> a, std::span<const Expr> b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (int c = expr_cmp(a[i], b[i])) return c;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}  // namespace

std::string_view func_name(ExprFunc f) { return kFuncNames[static_cast<size_t>(f)]; }

// copy_from and move_from overwrite the payload without releasing it, so they may run only on a
// new object or after destroy().
Expr::Expr(const Expr& o) { copy_from(o); }
Expr::Expr(Expr&& o) noexcept { move_from(o); }
Expr& Expr::operator=(const Expr& o) {
  if (this != &o) {
    // The copy comes before destroy() because o may live inside a node that only this value keeps
    // alive, as in e = e.argument(). Releasing first would free o before it is read.
    Expr tmp(o);
    destroy();
    move_from(tmp);
  }
  return *this;
}
Expr& Expr::operator=(Expr&& o) noexcept {
  if (this != &o) {
    // The old value is released before o is read, so o must not be stored inside a node that this
    // value alone keeps alive.
    destroy();
    move_from(o);
  }
  return *this;
}

namespace {

// Freeing a node releases its children, which may free theirs: done recursively, a long
// chain such as sin(sin(...)) would exhaust the stack. The first release on a thread frees
// nodes one at a time from a list; releases met meanwhile only add to the list.
struct ReleaseQueue {
  bool draining = false;
  std::vector<Node*> pending;
};
// One queue per thread needs no lock, which fits the rule that an expression and its nodes stay on
// one thread.
thread_local ReleaseQueue release_queue;

// For sin(sin(x)), deleting the outer node destroys its argument, which calls back here with
// draining set. The inner node is then only queued, and the loop below deletes it after the first
// delete has returned, so stack depth does not grow with the chain.
void free_node(Node* n) {
  ReleaseQueue& q = release_queue;
  if (q.draining) {
    q.pending.push_back(n);
    return;
  }
  q.draining = true;
  delete n;
  while (!q.pending.empty()) {
    Node* next = q.pending.back();
    // The entry is removed before the delete, because deleting may push children onto the same
    // vector. Popping afterwards would drop one of those children instead.
    q.pending.pop_back();
    delete next;
  }
  q.draining = false;
}

}  // namespace

// Leaves kind_ and the payload stale, so the caller must refill them at once or be ending the
// object's life.
void Expr::destroy() {
  if (kind_ == ExprKind::Rational) {
    mpq_clear(q_);
  } else if (has_node()) {
    if (--node_->refs == 0) free_node(node_);
  }
}

void Expr::copy_from(const Expr& o) {
  // The kind is set first because has_node() below reads it.
  kind_ = o.kind_;
  func_ = o.func_;
  if (o.kind_ == ExprKind::Rational) {
    // Rationals are not shared: each copy owns its digits. The union holds no valid mpq_t yet, so
    // it needs mpq_init before mpq_set.
    mpq_init(q_);
    mpq_set(q_, o.q_);
  } else {
    node_ = o.node_;
    if (has_node()) ++node_->refs;
  }
}

// The moved-from value becomes the Rational 0 without allocating (GMP's init is lazy).
void Expr::move_from(Expr& o) noexcept {
  kind_ = o.kind_;
  func_ = o.func_;
  if (o.kind_ == ExprKind::Rational) {
    // A bitwise copy takes over the digit storage that o's mpq_t points to, without allocating.
    std::memcpy(static_cast<void*>(q_), static_cast<const void*>(o.q_), sizeof(mpq_t));
  } else {
    node_ = o.node_;
  }
  // The old payload now belongs to this value, so o is overwritten, not released. Clearing it
  // would free the digits twice, and a node's count stays right because one owner replaced
  // another.
  o.kind_ = ExprKind::Rational;
  mpq_init(o.q_);
}

Expr Expr::rational(const mpq_class& q) {
  Expr e;
  mpq_set(e.q_, q.get_mpq_t());
  return e;
}
Expr Expr::rational(mpq_class&& q) {
  Expr e;
  // Swaps the digits in instead of copying them, which leaves the caller's q holding 0.
  mpq_swap(e.q_, q.get_mpq_t());
  return e;
}
Expr Expr::integer(long n) {
  Expr e;
  mpq_set_si(e.q_, n, 1);
  return e;
}
Expr Expr::ratio(long num, unsigned long den) {
  Expr e;
  mpq_set_si(e.q_, num, den);
  // Brings the fraction to lowest terms, so ratio(2, 4) is stored as 1/2, which mpq_equal relies
  // on. den must not be 0.
  mpq_canonicalize(e.q_);
  return e;
}
// The private constructor does not raise the count, so a new node must already count its first
// owner.
Expr Expr::symbol(std::string name) { return Expr(ExprKind::Symbol, new SymbolNode(std::move(name))); }
Expr Expr::raw_add(std::vector<Expr> terms) { return Expr(ExprKind::Add, new ListNode(std::move(terms))); }
Expr Expr::raw_mul(std::vector<Expr> factors) { return Expr(ExprKind::Mul, new ListNode(std::move(factors))); }
Expr Expr::raw_pow(Expr base, Expr exponent) {
  return Expr(ExprKind::Pow, new PowNode(std::move(base), std::move(exponent)));
}
Expr Expr::raw_func(ExprFunc f, Expr argument) { return Expr(ExprKind::Func, new FuncNode(std::move(argument)), f); }

// These accessors cast without checking the kind, so the caller must test it first. The references
// and spans point into the node and last only as long as some Expr holds it.
const std::string& Expr::name() const { return static_cast<const SymbolNode*>(node_)->name; }
std::span<const Expr> Expr::terms() const { return static_cast<const ListNode*>(node_)->items; }
std::span<const Expr> Expr::factors() const { return static_cast<const ListNode*>(node_)->items; }
std::span<const Expr> Expr::args() const { return static_cast<const ListNode*>(node_)->items; }
const Expr& Expr::base() const { return static_cast<const PowNode*>(node_)->base; }
const Expr& Expr::exponent() const { return static_cast<const PowNode*>(node_)->exponent; }
const Expr& Expr::argument() const { return static_cast<const FuncNode*>(node_)->arg; }

int expr_cmp(const Expr& a, const Expr& b) {
  // The kind outranks the value, so even a rational as large as 10**100 sorts before pi.
  if (a.kind() != b.kind()) return a.kind() < b.kind() ? -1 : 1;
  if (a.same_node(b)) return 0;
  switch (a.kind()) {
    case ExprKind::Rational: return sign_of(mpq_cmp(a.q(), b.q()));
    case ExprKind::Pi:
    case ExprKind::E:
    case ExprKind::Zoo:
    case ExprKind::Nan: return 0;
    case ExprKind::Symbol: {
      const std::string& x = a.name();
      const std::string& y = b.name();
      const size_t n = std::min(x.size(), y.size());
      if (int c = std::memcmp(x.data(), y.data(), n)) return sign_of(c);  // memcmp compares unsigned bytes
      return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
    }
    case ExprKind::Add:
    case ExprKind::Mul: return list_cmp(a.args(), b.args());
    case ExprKind::Pow: {
      if (int c = expr_cmp(a.base(), b.base())) return c;
      return expr_cmp(a.exponent(), b.exponent());
    }
    case ExprKind::Func: {
      if (a.func() != b.func()) return a.func() < b.func() ? -1 : 1;
      return expr_cmp(a.argument(), b.argument());
    }
  }
  return 0;
}

bool expr_equal(const Expr& a, const Expr& b) {
  if (a.kind() != b.kind()) return false;
  if (a.same_node(b)) return true;
  switch (a.kind()) {
    // mpq_equal compares the stored numerator and denominator, so it is right only for reduced
    // values.
    case ExprKind::Rational: return mpq_equal(a.q(), b.q()) != 0;
    case ExprKind::Pi:
    case ExprKind::E:
    case ExprKind::Zoo:
    case ExprKind::Nan: return true;
    case ExprKind::Symbol: return a.name() == b.name();
    case ExprKind::Add:
    case ExprKind::Mul: {
      auto x = a.args();
      auto y = b.args();
      if (x.size() != y.size()) return false;
      for (size_t i = 0; i < x.size(); ++i) {
        if (!expr_equal(x[i], y[i])) return false;
      }
      return true;
    }
    case ExprKind::Pow: return expr_equal(a.base(), b.base()) && expr_equal(a.exponent(), b.exponent());
    case ExprKind::Func: return a.func() == b.func() && expr_equal(a.argument(), b.argument());
  }
  return false;
}

std::pair<mpq_class, Expr> split_coefficient(const Expr& term) {
  if (term.is_rational()) return {term.rational_value(), Expr::integer(1)};
  // Looking at the first factor is enough, because a canonical product keeps its only rational
  // there.
  if (term.is(ExprKind::Mul) && term.factors().front().is_rational()) {
    auto f = term.factors();
    // With two factors the rest is the second factor itself, since a product of one factor would
    // break the invariant.
    if (f.size() == 2) return {f[0].rational_value(), f[1]};
    // Dropping the first factor leaves the others in order, so the raw constructor needs no new
    // sort.
    return {f[0].rational_value(), Expr::raw_mul(ExprList(f.begin() + 1, f.end()))};
  }
  return {mpq_class(1), term};
}

namespace {

// True for 9**(1/3) and 4**(-1/3), but not for 2**3 or x**(1/2). The is_integer() test must come
// before sign(), which is defined only for a Rational.
bool is_root_of_integer(const Expr& f) {
  return f.is(ExprKind::Pow) && f.base().is_integer() && f.base().sign() > 0 && f.exponent().is_rational() &&
         !f.exponent().is_integer();
}

// [Y**e, Y2**-e] as rational_power builds it: the numerator's root first, whatever the order.
bool is_two_root_product(std::span<const Expr> f) {
  return f.size() == 2 && is_root_of_integer(f[0]) && is_root_of_integer(f[1]) &&
         f[0].exponent().sign() > 0 && f[1].exponent().sign() < 0;
}

bool sum_is_canonical(const Expr& e) {
  auto t = e.terms();
  if (t.size() < 2) return false;
  std::vector<Expr> rests;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].is(ExprKind::Add) || t[i].is(ExprKind::Zoo) || t[i].is(ExprKind::Nan)) return false;
    // Allowing a rational only at index 0 enforces both "first" and "at most one".
    if (t[i].is_rational() && (i != 0 || t[i].is_zero())) return false;
    if (i > 0 && expr_cmp(t[i - 1], t[i]) >= 0) return false;
    if (!t[i].is_rational()) rests.push_back(split_coefficient(t[i]).second);
  }
  // Like terms need not be neighbours in term order. The list x, y, 2*x is ascending because a Mul
  // sorts after a Symbol, yet its rests x, y, x repeat. Sorting the rests brings equal ones
  // together.
  std::sort(rests.begin(), rests.end(), ExprLess());
  for (size_t i = 1; i < rests.size(); ++i) {
    if (expr_equal(rests[i - 1], rests[i])) return false;
  }
  return true;
}

bool product_is_canonical(const Expr& e) {
  auto f = e.factors();
  if (f.size() < 2) return false;
  for (size_t i = 0; i < f.size(); ++i) {
    if (f[i].is(ExprKind::Mul) || f[i].is(ExprKind::Zoo)) return false;
    if (f[i].is_rational() && (i != 0 || f[i].is_zero() || f[i].is_one())) return false;
  }
  auto rest = f[0].is_rational() ? f.subspan(1) : f;
  if (f[0].is_rational() && rest.size() == 1 && rest[0].is(ExprKind::Add)) return false;
  // Must come before the order check: in [9**(1/3), 4**(-1/3)] the base 9 sorts after 4, so the
  // loop below would reject it.
  if (is_two_root_product(rest)) return true;
  for (size_t i = 1; i < rest.size(); ++i) {
    // Equal neighbours pass here, while the sum check rejects them with >= 0.
    if (expr_cmp(rest[i - 1], rest[i]) > 0) return false;
  }
  return true;
}

}  // namespace

bool is_canonical(const Expr& e) {
  switch (e.kind()) {
    case ExprKind::Rational: {
      // Reduces a copy and compares it with the stored value, so an unreduced fraction such as 2/4
      // is caught.
      mpq_class q = e.rational_value();
      q.canonicalize();
      return mpq_equal(q.get_mpq_t(), e.q()) && mpz_sgn(mpq_denref(e.q())) > 0;
    }
    case ExprKind::Add:
      // The sum's own rules are tested before recursing into its terms, so one broken level
      // anywhere makes the result false.
      return sum_is_canonical(e) && std::all_of(e.terms().begin(), e.terms().end(), is_canonical);
    case ExprKind::Mul:
      return product_is_canonical(e) && std::all_of(e.factors().begin(), e.factors().end(), is_canonical);
    case ExprKind::Pow: return is_canonical(e.base()) && is_canonical(e.exponent());
    case ExprKind::Func: return is_canonical(e.argument());
    default: return true;
  }
}

bool contains_symbol(const Expr& e) {
  switch (e.kind()) {
    case ExprKind::Symbol: return true;
    case ExprKind::Add:
    case ExprKind::Mul: return std::any_of(e.args().begin(), e.args().end(), contains_symbol);
    case ExprKind::Pow: return contains_symbol(e.base()) || contains_symbol(e.exponent());
    case ExprKind::Func: return contains_symbol(e.argument());
    default: return false;
  }
}

// Names already in the list are kept and not added again, so calls on several expressions can
// build up one list. The linear search preserves the order of first occurrence.
void free_symbols(const Expr& e, std::vector<std::string>& names) {
  switch (e.kind()) {
    case ExprKind::Symbol:
      if (std::find(names.begin(), names.end(), e.name()) == names.end()) names.push_back(e.name());
      return;
    case ExprKind::Add:
    case ExprKind::Mul:
      for (const Expr& x : e.args()) free_symbols(x, names);
      return;
    case ExprKind::Pow:
      free_symbols(e.base(), names);
      free_symbols(e.exponent(), names);
      return;
    case ExprKind::Func: free_symbols(e.argument(), names); return;
    default: return;
  }
}

}  // namespace zy::sym
