// Runtime errors as values. Every runtime operation returns a Result: its value,
// or a PyError carrying CPython's kind and wording. Nothing in the runtime throws.
#pragma once

#include <cstdint>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

namespace zy::py {

enum class PyErrorKind : uint8_t {
  Value = 0,
  ZeroDivision = 1,
  Overflow = 2,
  Type = 3,
  Key = 4,
  Index = 5,
  Unsupported = 6,
  Other = 7,
};

const char* error_kind_name(PyErrorKind kind);

struct PyError {
  PyErrorKind kind = PyErrorKind::Other;
  std::string message;  // empty for ZeroDivision, Overflow and Index
  int64_t index = 0;    // Index only

  static PyError value(std::string m) { return {PyErrorKind::Value, std::move(m), 0}; }
  static PyError type(std::string m) { return {PyErrorKind::Type, std::move(m), 0}; }
  static PyError key(std::string repr) { return {PyErrorKind::Key, std::move(repr), 0}; }
  static PyError unsupported(std::string m) { return {PyErrorKind::Unsupported, std::move(m), 0}; }
  static PyError other(std::string m) { return {PyErrorKind::Other, std::move(m), 0}; }
  static PyError zero_division() { return {PyErrorKind::ZeroDivision, {}, 0}; }
  static PyError overflow() { return {PyErrorKind::Overflow, {}, 0}; }
  static PyError index_error(int64_t i) { return {PyErrorKind::Index, {}, i}; }
  // "unsupported operand for {}" — the one wording of an operator with no path for its operands.
  static PyError unsupported_operand(const char* op);

  bool operator==(const PyError&) const = default;
};

// Kind name alone, or Kind("escaped message") for the kinds that carry a text.
std::string py_error_debug(const PyError& e);

struct Ok {
  bool operator==(const Ok&) const = default;
};

// A value or an error. Kept deliberately plain: one flag and a union, so the hot float
// path returns in registers-friendly form and moving costs no allocation.
template <class T>
class [[nodiscard]] Result {
 public:
  [[gnu::always_inline]] Result(const T& v) : ok_(true) { new (&val_) T(v); }
  [[gnu::always_inline]] Result(T&& v) : ok_(true) { new (&val_) T(std::move(v)); }
  template <class U, std::enable_if_t<std::is_constructible_v<T, U&&> && !std::is_same_v<std::decay_t<U>, T> &&
                                          !std::is_same_v<std::decay_t<U>, PyError>,
                                      int> = 0>
  [[gnu::always_inline]] Result(U&& v) : ok_(true) {
    new (&val_) T(std::forward<U>(v));
  }
  Result(PyError e) : ok_(false) { new (&err_) PyError(std::move(e)); }
  Result(const Result& o) : ok_(o.ok_) {
    if (ok_) new (&val_) T(o.val_);
    else new (&err_) PyError(o.err_);
  }
  [[gnu::always_inline]] Result(Result&& o) noexcept : ok_(o.ok_) {
    if (ok_) new (&val_) T(std::move(o.val_));
    else new (&err_) PyError(std::move(o.err_));
  }
  Result& operator=(Result o) noexcept {
    destroy();
    ok_ = o.ok_;
    if (ok_) new (&val_) T(std::move(o.val_));
    else new (&err_) PyError(std::move(o.err_));
    return *this;
  }
  [[gnu::always_inline]] ~Result() { destroy(); }

  [[gnu::always_inline]] bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  T& value() & { return val_; }
  const T& value() const& { return val_; }
  [[gnu::always_inline]] T&& value() && { return std::move(val_); }
  T& operator*() & { return val_; }
  const T& operator*() const& { return val_; }
  T* operator->() { return &val_; }
  const T* operator->() const { return &val_; }
  const PyError& error() const& { return err_; }
  PyError&& error() && { return std::move(err_); }

 private:
  [[gnu::always_inline]] void destroy() {
    if (ok_) val_.~T();
    else err_.~PyError();
  }
  bool ok_;
  union {
    T val_;
    PyError err_;
  };
};

using PyStatus = Result<Ok>;

// Steps a computation may take on this thread. Only + - * / < <= count (see work_tick).
struct WorkBudget {
  uint64_t counter = 0;
  uint64_t limit = UINT64_MAX;
  bool tripped = false;
};
extern constinit thread_local WorkBudget t_work_budget;
// The error of a step beyond the limit; marks the budget as tripped.
PyError work_limit_error();
// Counts one step; true when it goes beyond the limit. Inline: one thread-local increment
// and test at every arithmetic step.
[[gnu::always_inline]] inline bool work_step_exhausted() { return ++t_work_budget.counter > t_work_budget.limit; }
inline PyStatus work_tick() {
  if (work_step_exhausted()) [[unlikely]]
    return work_limit_error();
  return Ok{};
}
uint64_t work_counter();
void set_work_limit(uint64_t absolute_limit);  // compared with the counter itself
uint64_t work_limit();
inline constexpr uint64_t kNoWorkLimit = UINT64_MAX;
bool work_tripped();
void clear_work_tripped();

}  // namespace zy::py

// Evaluates a Result; on error returns it from the enclosing function, else yields the value.
// Each use gets its own temporary name, so TRY nests: TRY(py_mul(TRY(py_add(a, b)), c)).
#define ZY_TRY_CAT2_(a, b) a##b
#define ZY_TRY_CAT_(a, b) ZY_TRY_CAT2_(a, b)
#define ZY_TRY_IMPL_(tmp, ...)                     \
  ({                                               \
    auto&& tmp = (__VA_ARGS__);                    \
    if (!tmp.ok()) return std::move(tmp).error(); \
    std::move(tmp).value();                        \
  })
#define TRY(...) ZY_TRY_IMPL_(ZY_TRY_CAT_(zy_try_result_, __COUNTER__), __VA_ARGS__)
