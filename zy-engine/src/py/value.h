// The one value type of the Python-compatible runtime.
//
// A PyValue is a kind tag and a payload of at most two 64-bit words. Numbers are held
// inline and copied; everything else points to a shared, intrusively counted box.
// Values never cross threads while shared, so the count is a plain integer.
#pragma once

#include <gmpxx.h>

#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "py/error.h"

namespace zy::py {

enum class Kind : uint8_t {
  None = 0,
  Bool = 1,
  Int = 2,
  BigInt = 3,  // an int outside the signed 64-bit range; never zero, never small
  Float = 4,
  Complex = 5,
  Fraction = 6,
  Str = 7,
  List = 8,
  Tuple = 9,
  Dict = 10,
  Set = 11,
  Function = 12,
  Pattern = 13,
  Match = 14,
  Expr = 15,
  Poly = 16,
  Mpf = 17,
  Absent = 18,  // an empty internal slot; never a runtime value
};

// "NoneType", "bool", "int", "int", "float", ... indexed by kind.
std::string_view type_name(Kind k);

// A container read or changed while it is being changed (or read) is a fault of the
// program, not of its input: it stops the computation and is reported as an internal failure.
struct ProgramFault : std::logic_error {
  using std::logic_error::logic_error;
};

struct Box {
  uint64_t refcount = 1;
  virtual ~Box() = default;
  // Boxes come from the per-thread block pool (pool_allocate).
  static void* operator new(size_t size);
  static void operator delete(void* p, size_t size);
};

// Blocks of up to 4 KiB for boxes and value vectors, from per-thread free lists: a
// procedure makes and drops them by the thousand, and the general heap is slow at that.
// A block must be given back with the size it was asked for.
struct BlockPool {
  // Under AddressSanitizer every block goes to the heap, so that a use after free is
  // still caught.
#if defined(__SANITIZE_ADDRESS__)
  static constexpr bool kEnabled = false;
#else
  static constexpr bool kEnabled = true;
#endif
  // Classes: 16-byte steps up to 256 bytes, then powers of two up to 4 KiB (the buffers
  // of lists of up to 170 values).
  static constexpr size_t kGrain = 16;
  static constexpr size_t kSmallClasses = 16;
  static constexpr size_t kSmallLimit = kGrain * kSmallClasses;
  static constexpr size_t kLargeClasses = 4;  // 512, 1024, 2048, 4096
  static constexpr size_t kClasses = kSmallClasses + kLargeClasses;
  static constexpr size_t kLimit = kSmallLimit << kLargeClasses;
  // Blocks kept per class and thread: fewer of the large ones, so that a thread never
  // keeps more than about a megabyte.
  static constexpr uint32_t kDepth = 256;
  static constexpr uint32_t kLargeDepth = 32;
  static uint32_t depth_of(size_t c) { return c < kSmallClasses ? kDepth : kLargeDepth; }

  struct FreeBlock {
    FreeBlock* next;
  };
  FreeBlock* heads[kClasses];
  uint32_t counts[kClasses];
  bool armed;   // the thread's reaper is registered: kept blocks are freed when it ends
  bool closed;  // the thread is ending: blocks go straight back to the heap

  static size_t class_of(size_t size) {
    if (size <= kSmallLimit) return (size - 1) / kGrain;
    return kSmallClasses + static_cast<size_t>(std::bit_width((size - 1) / kSmallLimit)) - 1;
  }
  static size_t class_size(size_t c) {
    return c < kSmallClasses ? (c + 1) * kGrain : kSmallLimit << (c - kSmallClasses + 1);
  }
  void push(size_t c, void* p) {
    auto* b = static_cast<FreeBlock*>(p);
    b->next = heads[c];
    heads[c] = b;
    ++counts[c];
  }
};
extern constinit thread_local BlockPool t_block_pool;
void* pool_allocate_fresh(size_t size);
void pool_deallocate_slow(void* p, size_t size);

inline void* pool_allocate(size_t size) {
  if (BlockPool::kEnabled && size - 1 < BlockPool::kLimit) {
    BlockPool& pool = t_block_pool;
    const size_t c = BlockPool::class_of(size);
    if (BlockPool::FreeBlock* b = pool.heads[c]) {
      pool.heads[c] = b->next;
      --pool.counts[c];
      return b;
    }
  }
  return pool_allocate_fresh(size);
}

inline void pool_deallocate(void* p, size_t size) {
  if (BlockPool::kEnabled && size - 1 < BlockPool::kLimit) {
    BlockPool& pool = t_block_pool;
    const size_t c = BlockPool::class_of(size);
    if (pool.armed && !pool.closed && pool.counts[c] < BlockPool::depth_of(c)) {
      pool.push(c, p);
      return;
    }
  }
  pool_deallocate_slow(p, size);
}

inline void* Box::operator new(size_t size) { return pool_allocate(size); }
inline void Box::operator delete(void* p, size_t size) { pool_deallocate(p, size); }

template <class T>
struct PoolAllocator {
  using value_type = T;
  PoolAllocator() = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>&) {}
  T* allocate(size_t n) {
    if (n > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(pool_allocate(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) { pool_deallocate(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const PoolAllocator<U>&) const {
    return true;
  }
};

class PyValue;
using PyResult = Result<PyValue>;
using ValueVec = std::vector<PyValue, PoolAllocator<PyValue>>;
using ValuePairs = std::vector<std::pair<PyValue, PyValue>, PoolAllocator<std::pair<PyValue, PyValue>>>;

struct Complex {
  double re = 0.0;
  double im = 0.0;
  bool operator==(const Complex&) const = default;
};

class PyValue {
 public:
  PyValue() : kind_(Kind::None) { u_.words[0] = u_.words[1] = 0; }
  // The payload is copied as two words: a value is often written a word at a time just
  // before, and one 16-byte load of it would wait for both stores to retire.
  PyValue(const PyValue& o) : kind_(o.kind_) {
    u_.words[0] = o.u_.words[0];
    u_.words[1] = o.u_.words[1];
    if (is_boxed()) retain(u_.box);
  }
  [[gnu::always_inline]] PyValue(PyValue&& o) noexcept : kind_(o.kind_) {
    u_.words[0] = o.u_.words[0];
    u_.words[1] = o.u_.words[1];
    o.kind_ = Kind::None;
  }
  PyValue& operator=(const PyValue& o) {
    if (this != &o) {
      PyValue tmp(o);
      swap(tmp);
    }
    return *this;
  }
  PyValue& operator=(PyValue&& o) noexcept {
    if (this != &o) {
      PyValue tmp(std::move(o));
      swap(tmp);
    }
    return *this;
  }
  ~PyValue() {
    if (is_boxed()) release(u_.box);
  }
  [[gnu::always_inline]] void swap(PyValue& o) noexcept {
    std::swap(kind_, o.kind_);
    std::swap(u_.words[0], o.u_.words[0]);
    std::swap(u_.words[1], o.u_.words[1]);
  }

  // Scalars live inline; no box is allocated.
  static PyValue none() { return PyValue(); }
  static PyValue absent() {
    PyValue v;
    v.kind_ = Kind::Absent;
    return v;
  }
  static PyValue from_bool(bool b) {
    PyValue v;
    v.kind_ = Kind::Bool;
    v.u_.b = b;
    return v;
  }
  static PyValue from_int(int64_t i) {
    PyValue v;
    v.kind_ = Kind::Int;
    v.u_.i = i;
    return v;
  }
  static PyValue from_double(double d) {
    PyValue v;
    v.kind_ = Kind::Float;
    v.u_.f = d;
    return v;
  }
  static PyValue from_complex(double re, double im) {
    PyValue v;
    v.kind_ = Kind::Complex;
    v.u_.c[0] = re;
    v.u_.c[1] = im;
    return v;
  }
  static PyValue from_complex(Complex c) { return from_complex(c.re, c.im); }
  // One more holder of a live box of the given boxed kind.
  static PyValue share(Kind k, Box* box) {
    retain(box);
    return adopt(k, box);
  }
  // Takes ownership of a fresh box (refcount 1) of the given boxed kind.
  static PyValue adopt(Kind k, Box* box) {
    PyValue v;
    v.kind_ = k;
    v.u_.box = box;
    return v;
  }

  Kind kind() const { return kind_; }
  bool is(Kind k) const { return kind_ == k; }
  bool is_none() const { return kind_ == Kind::None; }
  bool is_absent() const { return kind_ == Kind::Absent; }
  bool is_bool() const { return kind_ == Kind::Bool; }
  bool is_small_int() const { return kind_ == Kind::Int; }
  bool is_big_int() const { return kind_ == Kind::BigInt; }
  bool is_float() const { return kind_ == Kind::Float; }
  bool is_complex() const { return kind_ == Kind::Complex; }
  bool is_fraction() const { return kind_ == Kind::Fraction; }
  bool is_str() const { return kind_ == Kind::Str; }
  bool is_list() const { return kind_ == Kind::List; }
  bool is_tuple() const { return kind_ == Kind::Tuple; }
  bool is_dict() const { return kind_ == Kind::Dict; }
  bool is_set() const { return kind_ == Kind::Set; }
  bool is_expr() const { return kind_ == Kind::Expr; }
  bool is_poly() const { return kind_ == Kind::Poly; }
  bool is_mpf() const { return kind_ == Kind::Mpf; }
  // bool, int or int beyond 64 bits.
  bool is_integer() const { return kind_ == Kind::Bool || kind_ == Kind::Int || kind_ == Kind::BigInt; }
  // bool or int (the small-integer path).
  bool is_small_integer() const { return kind_ == Kind::Bool || kind_ == Kind::Int; }
  [[gnu::always_inline]] bool is_boxed() const { return ((kBoxedMask >> static_cast<unsigned>(kind_)) & 1u) != 0; }

  bool bool_value() const { return u_.b; }
  int64_t int_value() const { return u_.i; }
  // bool or int as a 64-bit integer.
  int64_t small_int() const { return kind_ == Kind::Bool ? int64_t(u_.b) : u_.i; }
  double float_value() const { return u_.f; }
  Complex complex_value() const { return {u_.c[0], u_.c[1]}; }
  Box* box() const { return u_.box; }
  uint64_t use_count() const { return is_boxed() ? u_.box->refcount : 1; }

  // Typed access to boxed payloads; the kind must match.
  const mpz_class& bigint() const;
  const mpq_class& fraction() const;
  const std::string& str() const;
  struct ListBox& list() const;
  struct TupleBox& tuple() const;
  struct DictBox& dict() const;
  struct SetBox& set() const;
  struct FunctionBox& function() const;
  template <class B>
  B& box_as() const {
    return *static_cast<B*>(u_.box);
  }

 private:
  static constexpr uint32_t kBoxedMask =
      (1u << 3) | (1u << 6) | (1u << 7) | (1u << 8) | (1u << 9) | (1u << 10) | (1u << 11) | (1u << 12) |
      (1u << 13) | (1u << 14) | (1u << 15) | (1u << 16) | (1u << 17);
  static void retain(Box* b) {
    if (b->refcount == UINT64_MAX) [[unlikely]] overflow_refcount();
    ++b->refcount;
  }
  static void release(Box* b) {
    if (--b->refcount == 0) destroy_box(b);
  }
  [[noreturn]] static void overflow_refcount();
  // Out of line: every release site inlines only the count, which keeps the destructor
  // small enough to be inlined wherever a value ends.
  [[gnu::noinline]] static void destroy_box(Box* b);

  Kind kind_;
  union U {
    bool b;
    int64_t i;
    double f;
    double c[2];
    Box* box;
    uint64_t words[2];
  } u_;
};

// Borrow flag of the mutable containers: 0 free, n > 0 readers, -1 one writer.
struct BorrowFlag {
  int64_t state = 0;
};

class ReadBorrow {
 public:
  explicit ReadBorrow(BorrowFlag& f) : flag_(f) {
    if (f.state < 0) [[unlikely]] refuse();
    ++f.state;
  }
  ~ReadBorrow() { --flag_.state; }
  ReadBorrow(const ReadBorrow&) = delete;
  ReadBorrow& operator=(const ReadBorrow&) = delete;

  [[noreturn]] static void refuse();

 private:
  BorrowFlag& flag_;
};

class WriteBorrow {
 public:
  explicit WriteBorrow(BorrowFlag& f);
  ~WriteBorrow() { flag_.state = 0; }
  WriteBorrow(const WriteBorrow&) = delete;
  WriteBorrow& operator=(const WriteBorrow&) = delete;

 private:
  BorrowFlag& flag_;
};

struct BigIntBox : Box {
  mpz_class value;
};
struct FractionBox : Box {
  mpq_class value;  // canonical: lowest terms, positive denominator
};
struct StrBox : Box {
  std::string text;  // UTF-8; never changed once the str is made
  size_t chars = 0;    // Unicode scalar values in text, counted when the str is made
  bool ascii = true;   // every byte below 0x80
  bool interned = false;  // held by the thread's interned table, whose texts are distinct
};

// Byte equality of two texts. Names are a few bytes long, so they are compared here, as
// two overlapping words of the length's size class, rather than by a library call; longer
// texts go to the library. Only bytes inside both texts are read.
namespace detail {
template <typename Word>
inline bool same_ends(const char* p, const char* q, size_t n) {
  Word a0, b0, a1, b1;
  std::memcpy(&a0, p, sizeof(Word));
  std::memcpy(&b0, q, sizeof(Word));
  std::memcpy(&a1, p + n - sizeof(Word), sizeof(Word));
  std::memcpy(&b1, q + n - sizeof(Word), sizeof(Word));
  return ((a0 ^ b0) | (a1 ^ b1)) == 0;
}
}  // namespace detail
inline bool same_bytes(std::string_view a, std::string_view b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  if (n >= 8) return n <= 16 ? detail::same_ends<uint64_t>(p, q, n) : std::memcmp(p, q, n) == 0;
  if (n >= 4) return detail::same_ends<uint32_t>(p, q, n);
  if (n >= 2) return detail::same_ends<uint16_t>(p, q, n);
  return n == 0 || p[0] == q[0];
}

// Whether two strs have the same text: two interned strs only when they are one box.
inline bool same_str(const PyValue& a, const PyValue& b) {
  if (a.box() == b.box()) return true;
  const auto& x = a.box_as<StrBox>();
  const auto& y = b.box_as<StrBox>();
  if (x.interned && y.interned) return false;
  return same_bytes(x.text, y.text);
}
struct ListBox : Box {
  BorrowFlag borrow;
  ValueVec items;
};
struct TupleBox : Box {
  ValueVec items;
};
struct DictBox : Box {
  BorrowFlag borrow;
  ValuePairs items;  // insertion order; keys distinct by values_equal
};
struct SetBox : Box {
  BorrowFlag borrow;
  ValueVec items;  // insertion order; pairwise unequal by values_equal
};
struct FunctionBox : Box {
  std::function<PyResult(std::span<const PyValue>)> call;
};

inline const mpz_class& PyValue::bigint() const { return box_as<BigIntBox>().value; }
inline const mpq_class& PyValue::fraction() const { return box_as<FractionBox>().value; }
inline const std::string& PyValue::str() const { return box_as<StrBox>().text; }
inline ListBox& PyValue::list() const { return box_as<ListBox>(); }
inline TupleBox& PyValue::tuple() const { return box_as<TupleBox>(); }
inline DictBox& PyValue::dict() const { return box_as<DictBox>(); }
inline SetBox& PyValue::set() const { return box_as<SetBox>(); }
inline FunctionBox& PyValue::function() const { return box_as<FunctionBox>(); }

// The largest str (in bytes) or list (in items) that repetition or padding will build:
// a bigger result is refused with Overflow instead of being attempted, since the count
// may come from a procedure's inputs.
inline constexpr uint64_t kMaxBuiltSize = uint64_t(1) << 32;

// Copying and vectors, under the names the procedures are written with: a copy of a value
// shares its box (a plain C++ copy does the same).
inline PyValue clone_value(const PyValue& v) { return v; }
inline ValueVec clone_value_slice(std::span<const PyValue> values) { return ValueVec(values.begin(), values.end()); }

inline void push_value(ValueVec& vec, PyValue v) { vec.push_back(std::move(v)); }
void extend_with_clones(ValueVec& vec, std::span<const PyValue> values);

// Up to N values made one after another where they stand: a body's short run of terms,
// with no allocation and no assignment over values made beforehand.
template <size_t N>
class ValueArray {
 public:
  ValueArray() {}
  ValueArray(const ValueArray&) = delete;
  ValueArray& operator=(const ValueArray&) = delete;
  ~ValueArray() {
    for (size_t i = size_; i > 0; --i) slots_[i - 1].value.~PyValue();
  }
  void push(PyValue&& v) {  // fewer than N so far
    new (&slots_[size_].value) PyValue(std::move(v));
    ++size_;
  }
  const PyValue& operator[](size_t i) const { return slots_[i].value; }
  std::span<const PyValue> items() const { return {&slots_[0].value, size_}; }

 private:
  union Slot {
    Slot() {}
    ~Slot() {}
    PyValue value;
  };
  Slot slots_[N];
  size_t size_ = 0;
};

// Constructors.
PyValue make_str(std::string_view utf8);
// The same str as make_str, shared from a per-thread table for short texts a program
// names again and again (keys, literals, input symbols), so naming one allocates nothing.
PyValue interned_str(std::string_view utf8);

// interned_str for a NUL-terminated text that does not change (a literal, or a name in a
// constant table), looked up first by its address in a small per-thread cache; the text
// is compared as well, so a reused address never gives a stale str.
struct LiteralSlot {
  const char* text;
  Box* box;  // owned by the thread's interned table, which outlives every slot
  size_t size;
};
inline constexpr size_t kLiteralSlots = 256;
extern constinit thread_local LiteralSlot t_literal_slots[kLiteralSlots];
inline size_t literal_slot_of(const char* text) {
  return (reinterpret_cast<uintptr_t>(text) * 0x9E3779B97F4A7C15ull) >> 56;  // 0..255
}
PyValue interned_literal_slow(const char* text, size_t size);
// The length is passed on, so that for a literal it is a constant and the comparison with
// the cached text a few loads.
inline PyValue interned_literal(const char* text, size_t size) {
  const LiteralSlot& slot = t_literal_slots[literal_slot_of(text)];
  if (slot.text == text && slot.size == size &&
      same_bytes(static_cast<const StrBox*>(slot.box)->text, std::string_view(text, size)))
    return PyValue::share(Kind::Str, slot.box);
  return interned_literal_slow(text, size);
}
inline PyValue interned_literal(const char* text) { return interned_literal(text, __builtin_strlen(text)); }
PyValue make_str(std::string&& utf8);
inline PyValue make_str(const char* utf8) { return make_str(std::string_view(utf8)); }
PyValue make_list(ValueVec items);
PyValue make_float_list(std::span<const double> xs);
PyValue make_tuple(ValueVec items);
PyValue make_dict(ValuePairs pairs);  // the caller passes distinct keys
PyValue make_set_unchecked(ValueVec items);  // the caller passes pairwise unequal items
PyValue make_function(std::function<PyResult(std::span<const PyValue>)> fn);
PyValue int_from_bigint(const mpz_class& z);
PyValue int_from_bigint(mpz_class&& z);
mpq_class make_ratio(const mpz_class& num, const mpz_class& den);  // den != 0
PyValue make_fraction(mpq_class q);                                // reduces q

// The exact value of an integer kind (bool, int, int beyond 64 bits).
mpz_class to_bigint(const PyValue& v);

// Truth and conversions.
bool py_truthy(const PyValue& v);
Result<int64_t> as_i64(const PyValue& v);
Result<double> to_float_general(const PyValue& v);
inline Result<double> to_float(const PyValue& v) {
  if (v.is_float()) return v.float_value();
  if (v.is_small_int()) return static_cast<double>(v.int_value());
  return to_float_general(v);
}
std::optional<Complex> as_complex(const PyValue& v);
std::optional<mpq_class> as_rational(const PyValue& v);
Result<mpq_class> float_to_ratio(double d);
Result<ValueVec> iterate(const PyValue& v);

// Calls fn with the items of v as a span: a list's or tuple's own items where nothing can
// change them meanwhile (a list under a read borrow), any other iterable's items from
// iterate. For the runtime's own loops that only read (sum, min, max, zip).
template <class Fn>
auto with_items(const PyValue& v, Fn&& fn) -> decltype(fn(std::span<const PyValue>())) {
  if (v.is_tuple()) return fn(std::span<const PyValue>(v.tuple().items));
  if (v.is_list()) {
    ReadBorrow reading(v.list().borrow);
    return fn(std::span<const PyValue>(v.list().items));
  }
  Result<ValueVec> items = iterate(v);
  if (!items.ok()) return std::move(items).error();
  return fn(std::span<const PyValue>(*items));
}

// Correct rounding of exact numbers to double.
double bigint_to_double_unchecked(const mpz_class& z);  // may be +-inf
double rational_to_double(const mpq_class& q);          // may be +-inf; never fails

// Number of Unicode scalar values in a str's text.
size_t char_count(const std::string& utf8);

// The length of a str value in characters, without walking its text.
inline size_t str_char_count(const PyValue& s) { return s.box_as<StrBox>().chars; }
// Whether every character of a str value is one byte, so that character positions are
// byte offsets and the text needs no UTF-8 validation.
inline bool str_is_ascii(const PyValue& s) { return s.box_as<StrBox>().ascii; }

}  // namespace zy::py
