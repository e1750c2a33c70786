/*
 * These tests pin down how Python values behave: how integers, floats and fractions convert, what
 * counts as true, how boxes are shared and freed, and how errors travel and print. Fallible calls
 * hand back a result that holds either a value or an error, so a test reads one side or the other.
 * Many sharing checks compare box addresses or exact use counts, so an extra copy of a handle
 * inside such a test changes the expected number. The work limit and its tripped flag belong to no
 * object, and the test that alters them has to put them back.
 */
#include "py/value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "py/compare.h"

namespace zy::py {
namespace {

mpz_class pow2(unsigned long e) {
  mpz_class z;
  mpz_ui_pow_ui(z.get_mpz_t(), 2, e);
  return z;
}

// The signed 64-bit range decides the kind: -2**63 is its lowest value and stays Int, while 2**63
// is one past its highest and becomes BigInt.
TEST(Value, IntegerKindsAreCanonical) {
  EXPECT_EQ(int_from_bigint(-pow2(63)).kind(), Kind::Int);
  EXPECT_EQ(int_from_bigint(-pow2(63)).int_value(), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(int_from_bigint(pow2(63)).kind(), Kind::BigInt);
  EXPECT_EQ(int_from_bigint(mpz_class(0)).kind(), Kind::Int);
}

TEST(Value, Truthiness) {
  const double nan = std::nan("");
  struct Case {
    PyValue v;
    bool truthy;
  };
  // NaN is true because it is not equal to zero, and a complex is true if either part is nonzero,
  // with -0.0 counting as zero. Containers go by length, so a list holding only None is true.
  const Case cases[] = {
      {PyValue::from_complex(0.0, nan), true},
      {PyValue::from_double(nan), true},
      {PyValue::from_complex(0.0, 0.0), false},
      {PyValue::from_complex(-0.0, 1.0), true},
      {make_fraction(mpq_class(0, 1)), false},
      {make_tuple({}), false},
      {make_list({PyValue::none()}), true},
      {make_dict({}), false},
      {PyValue::none(), false},
      {int_from_bigint(pow2(80)), true},
      {make_str(""), false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(py_truthy(cases[i].v), cases[i].truthy);
  }
}

TEST(Value, ToFloatRoundsExactValuesOnce) {
  // 2**1024 is past the largest finite double. As an int it gives an Overflow error, but as a
  // fraction it becomes positive infinity.
  auto big = to_float(int_from_bigint(pow2(1024)));
  ASSERT_FALSE(big.ok());
  EXPECT_EQ(big.error().kind, PyErrorKind::Overflow);
  auto frac = to_float(make_fraction(mpq_class(pow2(1024))));
  ASSERT_TRUE(frac.ok());
  EXPECT_TRUE(std::isinf(*frac) && *frac > 0);
  // 2**53 + 1 is a tie between 2**53 and 2**53 + 2: ties go to even.
  EXPECT_EQ(*to_float(int_from_bigint(pow2(64) + 1)), 18446744073709551616.0);
  // Doubles just above 2**64 are 4096 apart, so adding 2**11 lands exactly halfway and goes to the
  // even neighbour, 2**64. One more unit passes the halfway point and must give 2**64 + 4096,
  // which fails if the low bits are dropped before rounding.
  EXPECT_EQ(*to_float(int_from_bigint(pow2(64) + pow2(11))), 18446744073709551616.0);
  EXPECT_EQ(*to_float(int_from_bigint(pow2(64) + pow2(11) + 1)), 18446744073709555712.0);
  // 1/3 correctly rounded, and a subnormal quotient rounded once.
  EXPECT_EQ(*to_float(make_fraction(mpq_class(1, 3))), 1.0 / 3.0);
  mpq_class tiny(mpz_class(3), pow2(1075));  // 1.5 * 2**-1074 rounds to even: 2 * 2**-1074
  EXPECT_EQ(*to_float(make_fraction(tiny)), 2 * std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(to_float(make_str("x")).error(), PyError::type("a number is required"));
}

TEST(Value, Conversions) {
  // A bool passes as an integer, but a float is refused even when its value is whole.
  EXPECT_EQ(*as_i64(PyValue::from_bool(true)), 1);
  EXPECT_EQ(as_i64(int_from_bigint(pow2(64))).error(), PyError::unsupported("an integer beyond 64 bits"));
  EXPECT_EQ(as_i64(PyValue::from_double(1.0)).error(), PyError::type("an integer is required"));
  auto q = float_to_ratio(0.1);
  ASSERT_TRUE(q.ok());
  // The double nearest 0.1 is 3602879701896397 / 2**55. An odd numerator over a power of two
  // proves the ratio is in lowest terms.
  EXPECT_EQ(q->get_den(), pow2(55));
  EXPECT_TRUE(mpz_odd_p(q->get_num_mpz_t()));
  EXPECT_EQ(float_to_ratio(std::nan("")).error(), PyError::value("cannot convert NaN to integer ratio"));
  EXPECT_EQ(float_to_ratio(INFINITY).error().kind, PyErrorKind::Overflow);
  EXPECT_FALSE(as_complex(make_str("1")).has_value());
  EXPECT_EQ(*as_complex(make_fraction(mpq_class(1, 2))), (Complex{0.5, 0.0}));
}

TEST(Value, Iterate) {
  // A str yields code points, not bytes: these six bytes give five items, and the two-byte one
  // stays whole.
  auto chars = iterate(make_str("caf\xC3\xA9s"));
  ASSERT_TRUE(chars.ok());
  ASSERT_EQ(chars->size(), 5u);
  EXPECT_EQ((*chars)[3].str(), "\xC3\xA9");
  // A dict yields its keys in insertion order, so "b" comes before "a".
  auto keys = iterate(make_dict({{make_str("b"), PyValue::from_int(1)}, {make_str("a"), PyValue::from_int(2)}}));
  ASSERT_TRUE(keys.ok());
  EXPECT_EQ((*keys)[0].str(), "b");
  EXPECT_EQ(iterate(PyValue::from_int(3)).error(), PyError::type("object is not iterable"));
}

TEST(Value, SharingAndBorrows) {
  PyValue a = make_list({PyValue::from_int(1)});
  PyValue b = a;
  EXPECT_EQ(a.use_count(), 2u);
  b = PyValue::none();
  EXPECT_EQ(a.use_count(), 1u);
  ValueVec copies = clone_value_slice(std::span<const PyValue>(&a, 1));
  push_value(copies, clone_value(a));
  // Cloning copies handles and not the list, so the count is a plus the two entries in copies.
  EXPECT_EQ(a.use_count(), 3u);
  EXPECT_EQ(copies[1].box(), a.box());
  copies.clear();
  ReadBorrow r(a.list().borrow);
  // The read borrow r lives until the end of the test, so asking to write to the same list must
  // throw.
  EXPECT_THROW(WriteBorrow w(a.list().borrow), ProgramFault);
}

TEST(WorkBudget, CountsAndTrips) {
  // A limit equal to the current count leaves no room, so the very next tick fails and sets the
  // flag.
  set_work_limit(work_counter());
  auto r = work_tick();
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error(), PyError::unsupported("work limit"));
  EXPECT_TRUE(work_tripped());
  clear_work_tripped();
  // Reading the counter again leaves room for exactly one tick, whether or not the refused one was
  // counted.
  set_work_limit(work_counter() + 1);
  EXPECT_TRUE(work_tick().ok());
  EXPECT_FALSE(work_tick().ok());
  // Without this reset, later tests on this thread would run under a spent limit.
  set_work_limit(kNoWorkLimit);
  clear_work_tripped();
  EXPECT_TRUE(work_tick().ok());
  EXPECT_FALSE(work_tripped());
}

TEST(PyErrorDebug, Texts) {
  EXPECT_EQ(py_error_debug(PyError::zero_division()), "ZeroDivision");
  EXPECT_EQ(py_error_debug(PyError::type("a number is required")), "Type(\"a number is required\")");
  // The index itself, 7, is left out of the text, whereas messages are quoted with their quotes
  // and newlines escaped.
  EXPECT_EQ(py_error_debug(PyError::index_error(7)), "Index");
  EXPECT_EQ(py_error_debug(PyError::value("say \"hi\"\n")), "Value(\"say \\\"hi\\\"\\n\")");
}

}  // namespace
}  // namespace zy::py

namespace zy::py {
namespace {

Result<int64_t> half(int64_t x) {
  // Comparing with zero also catches negative odd numbers, since -3 % 2 is -1 in C++.
  if (x % 2 != 0) return PyError::value("odd");
  return x / 2;
}

// TRY yields the value or returns the error from this function at once. 8 goes to 4, then 2, then
// 3; 6 goes to 3, where the outer half fails and the addition never runs.
Result<int64_t> quarter_plus_one(int64_t x) { return TRY(half(TRY(half(x)))) + 1; }

TEST(Try, NestsAndStopsAtTheFirstError) {
  EXPECT_EQ(*quarter_plus_one(8), 3);
  EXPECT_EQ(quarter_plus_one(6).error(), PyError::value("odd"));
}

// Interned strs are shared boxes with the text asked for; the address cache of literals
// never answers with the text that used to stand at a reused address.
TEST(Value, InternedStrs) {
  const PyValue a = interned_str("alpha");
  // Building the text at run time puts it at another address, so the shared box must be found by
  // content.
  const PyValue b = interned_str(std::string("alp") + "ha");
  EXPECT_EQ(a.box(), b.box());
  EXPECT_EQ(a.str(), "alpha");
  EXPECT_TRUE(values_equal(a, make_str("alpha")));
  EXPECT_TRUE(same_str(a, make_str("alpha")));
  EXPECT_FALSE(same_str(a, interned_str("alphb")));
  EXPECT_EQ(interned_literal("alpha").box(), a.box());

  char buffer[16] = "gamma";
  EXPECT_EQ(interned_literal(buffer).str(), "gamma");
  std::strcpy(buffer, "gam");
  EXPECT_EQ(interned_literal(buffer).str(), "gam");
  std::strcpy(buffer, "gammas");
  EXPECT_EQ(interned_literal(buffer).str(), "gammas");

  const std::string long_text(100, 'x');  // too long for the table: made afresh, still equal
  EXPECT_NE(interned_str(long_text).box(), interned_str(long_text).box());
  EXPECT_TRUE(same_str(interned_str(long_text), interned_str(long_text)));
}

// The word-wise comparison against the library's at every length it handles itself and
// past it, with the one differing byte at each position (the two words overlap there).
TEST(Value, SameBytesEveryLengthAndPosition) {
  for (size_t n = 0; n <= 20; ++n) {
    const std::string a(n, 'k');
    EXPECT_TRUE(same_bytes(a, std::string(n, 'k'))) << n;
    // A shorter text that is a prefix of the longer one must still differ.
    EXPECT_FALSE(same_bytes(a, std::string(n + 1, 'k'))) << n;
    for (size_t i = 0; i < n; ++i) {
      std::string b = a;
      b[i] = 'j';
      EXPECT_FALSE(same_bytes(a, b)) << n << " " << i;
    }
  }
}

// Only the values pushed are destroyed, each once: the boxes they share are released.
TEST(Value, ValueArrayHoldsWhatWasPushed) {
  const PyValue text = make_str(std::string(40, 't'));
  {
    ValueArray<4> held;
    held.push(PyValue(text));
    held.push(PyValue::from_double(2.5));
    held.push(PyValue(text));
    EXPECT_EQ(text.use_count(), 3u);
    ASSERT_EQ(held.items().size(), 3u);
    EXPECT_EQ(held[1].float_value(), 2.5);
    EXPECT_EQ(held[2].box(), text.box());
  }
  // The fourth slot was never filled, so the count returns to 1 only if the two pushed copies
  // alone were released.
  EXPECT_EQ(text.use_count(), 1u);
}

// Blocks made on one thread may be freed on another and outlive both threads' pools.
TEST(Value, PooledBlocksCrossThreads) {
  std::vector<PyValue> made;
  std::thread maker([&made] {
    for (int i = 0; i < 2000; ++i) made.push_back(make_list({PyValue::from_int(i), make_str("item")}));
  });
  // Joining before the read makes the other thread's writes to made visible here.
  maker.join();
  int64_t total = 0;
  for (const PyValue& list : made) total += list.list().items[0].int_value();
  EXPECT_EQ(total, 1999 * 2000 / 2);
  std::thread freer([&made] { made.clear(); });
  freer.join();
  // Allocating again on this thread, now with nested values and larger float blocks, exercises the
  // allocator after the cross-thread frees.
  for (int i = 0; i < 2000; ++i) made.push_back(make_tuple({make_float_list(std::vector<double>(200, 1.0))}));
  made.clear();
}

}  // namespace
}  // namespace zy::py
