/*
 * Backs the runtime's tagged value: it allocates and frees the counted boxes, builds boxed values,
 * and converts numbers between 64-bit, GMP, MPFR and double forms. Box memory passes through
 * per-thread free lists, and short strs through a per-thread intern table that also feeds the
 * literal cache; both are given up when the thread ends. The constructors establish rules that the
 * readers rely on, such as a BigInt never fitting 64 bits. Code that looks into a list, dict or
 * set holds a read borrow meanwhile, so an overlapping change faults.
 */
#include "py/value.h"

#include <mpfr.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "py/arith_internal.h"
#include "pympf/mpf_box.h"
#include "pysym/bridge.h"

namespace zy::py {

namespace {

// Indexed by the numeric value of Kind, so the order must follow the enum. Absent (18) lies just
// past the end and gets the fallback text in type_name.
constexpr std::string_view kTypeNames[] = {
    "NoneType", "bool", "int",  "int",        "float",    "complex", "Fraction", "str",  "list",
    "tuple",    "dict", "set",  "function",   "re.Pattern", "re.Match", "Expr", "Poly", "mpf",
};

// Rounds an exact value to double as IEEE does, subnormals included: MPFR at 53 bits
// with the exponent range of a double, then subnormalised, so nothing rounds twice.
template <class SetFn>
double round_exact_to_double(SetFn&& set) {
  const mpfr_exp_t old_emin = mpfr_get_emin();
  const mpfr_exp_t old_emax = mpfr_get_emax();
  // MPFR mantissas lie in [1/2, 1), so the smallest subnormal double, 2^-1074, has exponent -1073,
  // and the largest finite double has 1024. The range is MPFR state outside this function, hence
  // the save and restore.
  mpfr_set_emin(-1073);
  mpfr_set_emax(1024);
  mpfr_t x;
  mpfr_init2(x, 53);
  // t tells on which side of the exact value x was rounded. mpfr_subnormalize needs it to avoid a
  // double rounding, so it must be carried through both calls.
  int t = set(x);
  t = mpfr_check_range(x, t, MPFR_RNDN);
  mpfr_subnormalize(x, t, MPFR_RNDN);
  const double d = mpfr_get_d(x, MPFR_RNDN);
  mpfr_clear(x);
  mpfr_set_emin(old_emin);
  mpfr_set_emax(old_emax);
  return d;
}

}  // namespace

std::string_view type_name(Kind k) {
  const auto i = static_cast<size_t>(k);
  return i < std::size(kTypeNames) ? kTypeNames[i] : std::string_view("<absent>");
}

// Free lists of small blocks by size class, one set per thread. A block is an ordinary
// heap block, so one freed on another thread than the one that made it is simply kept by
// the freeing thread.

constinit thread_local BlockPool t_block_pool{};

namespace {

// Gives a thread's kept blocks back to the heap when the thread ends.
struct BlockPoolReaper {
  // Writing this member makes the thread construct the reaper, which registers its destructor; the
  // value itself is never read.
  bool registered = false;
  ~BlockPoolReaper() {
    BlockPool& pool = t_block_pool;
    // Set before the lists are emptied, so that blocks released later in the thread's end go to
    // the heap and are not kept with nobody left to free them.
    pool.closed = true;
    for (size_t c = 0; c < BlockPool::kClasses; ++c) {
      while (BlockPool::FreeBlock* b = pool.heads[c]) {
        // The link is stored inside the block, so it is read before the block is deleted.
        pool.heads[c] = b->next;
        ::operator delete(b);
      }
      pool.counts[c] = 0;
    }
  }
};
thread_local BlockPoolReaper t_block_pool_reaper;

}  // namespace

// A pooled size is rounded up to its whole class, because the block may later serve any request of
// that class: 40 bytes falls in class 2 and gets 48, 300 bytes gets 512.
void* pool_allocate_fresh(size_t size) {
  if (BlockPool::kEnabled && size != 0 && size <= BlockPool::kLimit)
    return ::operator new(BlockPool::class_size(BlockPool::class_of(size)));
  return ::operator new(size);
}

// Reached when the inline path cannot keep the block: the thread has not kept one yet, the class
// is full, the pool is closed, or the size is not pooled. The first block kept arms the pool, and
// later ones take the inline path.
void pool_deallocate_slow(void* p, size_t size) {
  BlockPool& pool = t_block_pool;
  if (BlockPool::kEnabled && size != 0 && size <= BlockPool::kLimit && !pool.closed) {
    const size_t c = BlockPool::class_of(size);
    if (pool.counts[c] < BlockPool::depth_of(c)) {
      pool.armed = true;
      t_block_pool_reaper.registered = true;
      pool.push(c, p);
      return;
    }
  }
  ::operator delete(p);
}

// Stops the process because a wrapped count would reach zero early and free a box that still has
// holders.
void PyValue::overflow_refcount() {
  std::fputs("reference count overflow\n", stderr);
  std::abort();
}

void ReadBorrow::refuse() { throw ProgramFault("a container was read while it was being changed"); }

// Any reader or another writer refuses the borrow. The throw comes before the state is touched,
// and a constructor that throws runs no destructor, so the existing borrow stays as it was.
WriteBorrow::WriteBorrow(BorrowFlag& f) : flag_(f) {
  if (f.state != 0) throw ProgramFault("a container was changed while it was in use");
  f.state = -1;
}

// values must not be a view into vec itself, since the insertion may move its items.
void extend_with_clones(ValueVec& vec, std::span<const PyValue> values) {
  vec.insert(vec.end(), values.begin(), values.end());
}

namespace {

// Continuation bytes (10xxxxxx) are not counted, and OR-ing all bytes shows whether one had its
// top bit set. The bytes C3 A9 31 give two characters and ascii false.
void count_chars(StrBox& b) {
  size_t n = 0;
  unsigned high = 0;
  for (unsigned char c : b.text) {
    n += (c & 0xC0) != 0x80;
    high |= c;
  }
  b.chars = n;
  b.ascii = (high & 0x80) == 0;
}

}  // namespace

PyValue make_str(std::string_view utf8) {
  auto* b = new StrBox;
  b->text.assign(utf8.data(), utf8.size());
  count_chars(*b);
  return PyValue::adopt(Kind::Str, b);
}

namespace {

// Open addressing over a fixed number of slots; a text that finds no place within a few
// probes is made afresh, so the table never grows and never evicts.
struct InternTable {
  // Must be a power of two, since intern masks the hash with kSlots - 1.
  static constexpr size_t kSlots = 512;
  static constexpr size_t kProbes = 8;
  static constexpr size_t kLongest = 64;
  uint64_t hashes[kSlots] = {};
  // None marks a free slot.
  PyValue texts[kSlots];
  // The literal cache points into this table: it is emptied before the strs go.
  ~InternTable();
};

// The table is reached through a plain pointer (no thread-local wrapper call on every
// lookup); the owner frees it when the thread ends.
constinit thread_local InternTable* t_interned = nullptr;
thread_local std::unique_ptr<InternTable> t_interned_owner;

// Literal slots hold box pointers without counting them. This body runs before the texts member is
// destroyed, so no slot is left pointing to a freed box.
InternTable::~InternTable() {
  t_interned = nullptr;
  for (LiteralSlot& slot : t_literal_slots) slot = {};
}

// The first and the last Word of a text of at least sizeof(Word) bytes, side by side.
template <typename Word>
uint64_t first_and_last(const char* p, size_t n) {
  Word a = 0;
  Word b = 0;
  std::memcpy(&a, p, sizeof(Word));
  std::memcpy(&b, p + n - sizeof(Word), sizeof(Word));
  // For three bytes "abc" the two 16-bit words are "ab" and "bc". Word may be at most four bytes
  // wide, since the shift for eight would be 64.
  return uint64_t{a} | (uint64_t{b} << (8 * sizeof(Word)));
}

// The length and the first and last bytes (eight each, or fewer for a shorter text):
// enough to tell apart the short names the table holds, at a few instructions.
uint64_t text_hash(std::string_view t) {
  uint64_t head = 0;
  uint64_t tail = 0;
  const size_t n = t.size();
  const char* p = t.data();
  // Two overlapping loads of the length's size class cover every byte.
  if (n >= 8) {
    std::memcpy(&head, p, 8);
    std::memcpy(&tail, p + n - 8, 8);
  } else if (n >= 4) {
    head = first_and_last<uint32_t>(p, n);
  } else if (n >= 2) {
    head = first_and_last<uint16_t>(p, n);
  } else if (n == 1) {
    head = static_cast<unsigned char>(p[0]);
  }
  // Texts over 16 bytes that differ only in the middle share a hash, so a match must still be
  // confirmed by comparing bytes.
  const uint64_t h = (head * 0x9E3779B97F4A7C15ull) ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ n;
  // The low bits of a product depend only on the low bits of its factors. The fold brings higher
  // bits into the nine that select a slot.
  return h ^ (h >> 29);
}

// The table's str for the text, or nullptr when the text has no place in it.
const PyValue* intern(std::string_view utf8) {
  if (utf8.size() > InternTable::kLongest) return nullptr;
  InternTable* table = t_interned;
  if (table == nullptr) [[unlikely]] {
    t_interned_owner = std::make_unique<InternTable>();
    table = t_interned = t_interned_owner.get();
  }
  const uint64_t h = text_hash(utf8);
  for (size_t probe = 0; probe < InternTable::kProbes; ++probe) {
    const size_t i = (h + probe) & (InternTable::kSlots - 1);
    PyValue& slot = table->texts[i];
    // Entries are never removed while the table lives, so the first free slot proves the text is
    // not stored further on. That keeps the interned texts distinct, which same_str relies on when
    // it compares two interned strs by box alone.
    if (slot.is_none()) {
      slot = make_str(utf8);
      slot.box_as<StrBox>().interned = true;
      table->hashes[i] = h;
      return &slot;
    }
    if (table->hashes[i] == h && same_bytes(slot.str(), utf8)) return &slot;
  }
  return nullptr;
}

}  // namespace

constinit thread_local LiteralSlot t_literal_slots[kLiteralSlots] = {};

// The virtual destructor hands Box::operator delete the size of the actual box type, so the block
// returns to the class it came from.
void PyValue::destroy_box(Box* b) { delete b; }

PyValue interned_str(std::string_view utf8) {
  const PyValue* held = intern(utf8);
  return held != nullptr ? *held : make_str(utf8);
}

PyValue interned_literal_slow(const char* text, size_t size) {
  const std::string_view utf8(text, size);
  const PyValue* held = intern(utf8);
  if (held == nullptr) return make_str(utf8);
  // Only a str that the table owns may be cached, as the slot takes no count of its own. A literal
  // that maps to an occupied slot replaces the earlier one.
  t_literal_slots[literal_slot_of(text)] = {text, held->box(), size};
  return *held;
}

PyValue make_str(std::string&& utf8) {
  auto* b = new StrBox;
  b->text = std::move(utf8);
  // Counts from the box, since utf8 has been moved from.
  count_chars(*b);
  return PyValue::adopt(Kind::Str, b);
}

PyValue make_list(ValueVec items) {
  auto* b = new ListBox;
  b->items = std::move(items);
  return PyValue::adopt(Kind::List, b);
}

PyValue make_float_list(std::span<const double> xs) {
  ValueVec items;
  items.reserve(xs.size());
  for (double x : xs) items.push_back(PyValue::from_double(x));
  return make_list(std::move(items));
}

PyValue make_tuple(ValueVec items) {
  auto* b = new TupleBox;
  b->items = std::move(items);
  return PyValue::adopt(Kind::Tuple, b);
}

PyValue make_dict(ValuePairs pairs) {
  auto* b = new DictBox;
  b->items = std::move(pairs);
  return PyValue::adopt(Kind::Dict, b);
}

PyValue make_set_unchecked(ValueVec items) {
  auto* b = new SetBox;
  b->items = std::move(items);
  return PyValue::adopt(Kind::Set, b);
}

PyValue make_function(std::function<PyResult(std::span<const PyValue>)> fn) {
  auto* b = new FunctionBox;
  b->call = std::move(fn);
  return PyValue::adopt(Kind::Function, b);
}

// Copies the number only when it needs a box; the temporary then selects the overload below.
PyValue int_from_bigint(const mpz_class& z) {
  if (mpz_fits_slong_p(z.get_mpz_t())) return PyValue::from_int(mpz_get_si(z.get_mpz_t()));
  return int_from_bigint(mpz_class(z));
}

// Keeps BigInt for numbers outside the signed 64-bit range: 2^63 - 1 becomes Int, 2^63 becomes
// BigInt. py_truthy relies on this when it takes every BigInt as nonzero.
PyValue int_from_bigint(mpz_class&& z) {
  if (mpz_fits_slong_p(z.get_mpz_t())) return PyValue::from_int(mpz_get_si(z.get_mpz_t()));
  auto* b = new BigIntBox;
  b->value = std::move(z);
  return PyValue::adopt(Kind::BigInt, b);
}

mpq_class make_ratio(const mpz_class& num, const mpz_class& den) {
  mpq_class q(num, den);
  // GMP does not reduce on construction; this turns 6/-4 into -3/2.
  q.canonicalize();
  return q;
}

// An integral result stays a Fraction: 4/2 is held as 2/1 and does not become an Int.
PyValue make_fraction(mpq_class q) {
  q.canonicalize();
  auto* b = new FractionBox;
  b->value = std::move(q);
  return PyValue::adopt(Kind::Fraction, b);
}

std::optional<WordRatio> word_ratio(const PyValue& v) {
  if (v.is_small_integer()) return WordRatio{v.small_int(), 1};
  if (!v.is_fraction()) return std::nullopt;
  const mpq_class& q = v.fraction();
  if (!mpz_fits_slong_p(q.get_num_mpz_t()) || !mpz_fits_slong_p(q.get_den_mpz_t())) return std::nullopt;
  return WordRatio{mpz_get_si(q.get_num_mpz_t()), mpz_get_si(q.get_den_mpz_t())};
}

// den must be nonzero. For 6/-4 the signs move to give -6/4, Euclid on 6 and 4 ends with x = 2,
// and the result is -3/2.
std::optional<WordRatio> reduced_word_ratio(__int128 num, __int128 den) {
  if (den < 0) {
    num = -num;
    den = -den;
  }
  using u128 = unsigned __int128;
  const u128 n = num < 0 ? u128(0) - u128(num) : u128(num);
  // Euclid on the magnitudes; a zero numerator leaves the denominator, giving 0/1.
  u128 x = n;
  u128 y = u128(den);
  while (y != 0) {
    const u128 r = x % y;
    x = y;
    y = r;
  }
  num /= static_cast<__int128>(x);
  den /= static_cast<__int128>(x);
  // Tested after the reduction, so 2^70/2^69 still fits as 2/1.
  if (num < INT64_MIN || num > INT64_MAX || den > INT64_MAX) return std::nullopt;
  return WordRatio{static_cast<int64_t>(num), static_cast<int64_t>(den)};
}

// Stores the parts without reducing them, so q must already be in lowest terms with a positive
// denominator, as reduced_word_ratio returns it.
PyValue make_word_fraction(WordRatio q) {
  auto* b = new FractionBox;
  mpz_set_si(b->value.get_num_mpz_t(), q.num);
  mpz_set_si(b->value.get_den_mpz_t(), q.den);
  return PyValue::adopt(Kind::Fraction, b);
}

mpz_class to_bigint(const PyValue& v) {
  if (v.is_big_int()) return v.bigint();
  mpz_class z;
  mpz_set_si(z.get_mpz_t(), v.small_int());
  return z;
}

// A magnitude that rounds past the largest double becomes an infinity, which to_float_general
// turns into Overflow.
double bigint_to_double_unchecked(const mpz_class& z) {
  return round_exact_to_double([&](mpfr_t x) { return mpfr_set_z(x, z.get_mpz_t(), MPFR_RNDN); });
}

double rational_to_double(const mpq_class& q) {
  return round_exact_to_double([&](mpfr_t x) { return mpfr_set_q(x, q.get_mpq_t(), MPFR_RNDN); });
}

size_t char_count(const std::string& utf8) {
  size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

bool py_truthy(const PyValue& v) {
  switch (v.kind()) {
    case Kind::None: return false;
    case Kind::Bool: return v.bool_value();
    case Kind::Int: return v.int_value() != 0;
    case Kind::Float: return v.float_value() != 0.0;  // NaN is true
    case Kind::Complex: {
      const Complex c = v.complex_value();
      return c.re != 0.0 || c.im != 0.0;  // NaN compares unequal to zero
    }
    case Kind::Fraction: return sgn(v.fraction()) != 0;
    case Kind::Expr: return expr_truthy(v);
    case Kind::Mpf: {
      const auto& m = v.box_as<MpfBox>();
      return !mpfr_zero_p(m.value);
    }
    case Kind::Str: return !v.str().empty();
    // Tuples carry no borrow flag, so none is taken here.
    case Kind::Tuple: return !v.tuple().items.empty();
    case Kind::Poly: return poly_coeff_count(v) != 0;
    case Kind::List: {
      ReadBorrow r(v.list().borrow);
      return !v.list().items.empty();
    }
    case Kind::Dict: {
      ReadBorrow r(v.dict().borrow);
      return !v.dict().items.empty();
    }
    case Kind::Set: {
      ReadBorrow r(v.set().borrow);
      return !v.set().items.empty();
    }
    case Kind::BigInt:
    case Kind::Function:
    case Kind::Pattern:
    case Kind::Match:
    case Kind::Absent:
      return true;
  }
  return true;
}

// A Float is a type error even when its value is integral, while an int that is merely too large
// is reported as Unsupported.
Result<int64_t> as_i64(const PyValue& v) {
  switch (v.kind()) {
    case Kind::Bool: return int64_t(v.bool_value());
    case Kind::Int: return v.int_value();
    case Kind::BigInt: return PyError::unsupported("an integer beyond 64 bits");
    default: return PyError::type("an integer is required");
  }
}

Result<double> to_float_general(const PyValue& v) {
  switch (v.kind()) {
    case Kind::Float: return v.float_value();
    case Kind::Int: return static_cast<double>(v.int_value());
    case Kind::Bool: return v.bool_value() ? 1.0 : 0.0;
    case Kind::BigInt: {
      const double d = bigint_to_double_unchecked(v.bigint());
      if (std::isinf(d)) return PyError::overflow();
      return d;
    }
    case Kind::Fraction: {
      // Parts that doubles hold exactly divide correctly rounded, as the exact quotient rounds.
      constexpr int64_t kExact = int64_t(1) << 53;
      // A canonical denominator is positive, so only its upper bound is tested. 1/3 is divided
      // here; (2^53 + 1)/2 goes to MPFR.
      if (const auto q = word_ratio(v); q && q->num >= -kExact && q->num <= kExact && q->den <= kExact)
        return static_cast<double>(q->num) / static_cast<double>(q->den);
      return rational_to_double(v.fraction());
    }
    case Kind::Expr: {
      auto r = expr_to_float(v);
      if (!r.ok()) return PyError::type("Cannot convert expression to float");
      return *r;
    }
    case Kind::Mpf: return mpf_to_float(v);
    default: return PyError::type("a number is required");
  }
}

std::optional<Complex> as_complex(const PyValue& v) {
  switch (v.kind()) {
    case Kind::Complex: return v.complex_value();
    case Kind::Bool:
    case Kind::Int:
    case Kind::BigInt:
    case Kind::Float:
    case Kind::Fraction:
    case Kind::Mpf:
    case Kind::Expr: {
      auto r = to_float(v);
      // The reason is dropped: an int too large for a double gives no value, just as a str does.
      if (!r.ok()) return std::nullopt;
      return Complex{*r, 0.0};
    }
    default: return std::nullopt;
  }
}

// Floats give no value here; float_to_ratio is the separate, exact route for them.
std::optional<mpq_class> as_rational(const PyValue& v) {
  switch (v.kind()) {
    case Kind::Bool:
    case Kind::Int:
    case Kind::BigInt: return mpq_class(to_bigint(v));
    case Kind::Fraction: return v.fraction();
    default: return std::nullopt;
  }
}

Result<mpq_class> float_to_ratio(double d) {
  if (std::isnan(d)) return PyError::value("cannot convert NaN to integer ratio");
  if (std::isinf(d)) return PyError::overflow();
  mpq_class q;
  mpq_set_d(q.get_mpq_t(), d);  // exact: every finite double is dyadic
  return q;
}

// Returns a snapshot whose items share their boxes with the container. The borrow ends on return,
// so the caller may change the container while walking the result.
Result<ValueVec> iterate(const PyValue& v) {
  switch (v.kind()) {
    case Kind::Str: {
      const std::string& s = v.str();
      ValueVec out;
      // The byte count is an upper bound on the number of characters, so the vector never regrows.
      out.reserve(s.size());
      size_t i = 0;
      while (i < s.size()) {
        size_t j = i + 1;
        while (j < s.size() && (static_cast<unsigned char>(s[j]) & 0xC0) == 0x80) ++j;
        out.push_back(make_str(std::string_view(s).substr(i, j - i)));
        i = j;
      }
      return out;
    }
    case Kind::List: {
      ReadBorrow r(v.list().borrow);
      return v.list().items;
    }
    case Kind::Set: {
      ReadBorrow r(v.set().borrow);
      return v.set().items;
    }
    case Kind::Tuple: return v.tuple().items;
    case Kind::Dict: {
      ReadBorrow r(v.dict().borrow);
      ValueVec keys;
      keys.reserve(v.dict().items.size());
      for (const auto& kv : v.dict().items) keys.push_back(kv.first);
      return keys;
    }
    default: return PyError::type("object is not iterable");
  }
}

// The top 64 mantissa bits with a sticky bit for the rest, rounded once to 53 bits
// and scaled as ldexp scales. A zero of either sign gives +0.0.
double mpf_to_float(const PyValue& v) {
  mpfr_srcptr x = v.box_as<MpfBox>().value;
  if (mpfr_nan_p(x)) return std::nan("");
  if (mpfr_inf_p(x)) return mpfr_signbit(x) ? -HUGE_VAL : HUGE_VAL;
  if (mpfr_zero_p(x)) return 0.0;
  mpz_class m;
  mpfr_get_z_2exp(m.get_mpz_t(), x);
  mpz_abs(m.get_mpz_t(), m.get_mpz_t());
  const size_t bits = mpz_sizeinbase(m.get_mpz_t(), 2);
  bool sticky = false;
  if (bits > 64) {
    const mp_bitcnt_t low = bits - 64;
    // True when a bit that the shift is about to discard is set, which later tells an exact half
    // from slightly more.
    sticky = mpz_scan1(m.get_mpz_t(), 0) < low;
    mpz_fdiv_q_2exp(m.get_mpz_t(), m.get_mpz_t(), low);
  } else {
    // Puts the leading bit at bit 63, so that both branches leave exactly 64 bits and the export
    // fills one word.
    mpz_mul_2exp(m.get_mpz_t(), m.get_mpz_t(), 64 - bits);
  }
  uint64_t top = 0;
  mpz_export(&top, nullptr, -1, sizeof top, 0, 0, m.get_mpz_t());
  uint64_t significand = top >> 11;
  const uint64_t dropped = top & 0x7FF;
  // Of the 11 dropped bits, 0x400 is exactly half: a tie goes to the even significand unless
  // sticky shows more below. A carry up to 2^53 is still exact as a double.
  if (dropped > 0x400 || (dropped == 0x400 && (sticky || (significand & 1)))) ++significand;
  // MPFR scales a mantissa below 1, while significand is a 53-bit integer, hence the 53. For 1.0
  // the exponent is 1 and significand 2^52, giving 2^52 * 2^-52.
  const long exponent = static_cast<long>(mpfr_get_exp(x)) - 53;
  // Keeps the exponent within int. At either limit the result is already an infinity or zero, so
  // clamping does not change it.
  const int scale = exponent > 4000 ? 4000 : (exponent < -4000 ? -4000 : static_cast<int>(exponent));
  const double r = std::ldexp(static_cast<double>(significand), scale);
  return mpfr_signbit(x) ? -r : r;
}

}  // namespace zy::py
