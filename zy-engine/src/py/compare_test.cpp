/*
 * Checks equality, order, identity, membership, min/max and sorting of runtime values, with tables
 * that compare each outcome with a literal. Order and membership tables hold results already
 * computed while the table was built, and show turns them into text, errors included. The last two
 * tests instead compute the expected answer, one by scanning with values_equal and one by GMP's
 * exact rationals. The step counter test lowers the shared work limit and restores it at its end.
 */
#include "py/compare.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <random>

#include "py/ordering.h"
#include "py/repr.h"
#include "py/testing/values.h"

namespace zy::py {
namespace {

using namespace testing;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

TEST(Equality, Table) {
  const PyValue fn = make_function([](std::span<const PyValue>) -> PyResult { return PyValue::none(); });
  // One list stands on both sides of its row, which shows that sharing a box does not make a list
  // equal to itself when it holds a NaN.
  const PyValue nan_list = make_list({F(kNaN)});
  // Small ints beside floats compare as doubles, so 2^53 + 1 equals 2.0^53, but big ints compare
  // exactly, so 2^64 + 1 differs from 2.0^64. A function is unequal even to itself, since no rule
  // in the comparison covers its kind.
  struct Case {
    const char* label;
    PyValue a, b;
    bool equal;
  } cases[] = {
      {"1==1.0", I(1), F(1.0), true},
      {"1==True", I(1), B(true), true},
      {"2^63==2.0^63", Pow2(63), F(9223372036854775808.0), true},
      {"2^64+1==2.0^64", Big("18446744073709551617"), F(18446744073709551616.0), false},
      {"2^53+1==2.0^53 (small ints go through doubles)", I((int64_t(1) << 53) + 1), F(9007199254740992.0), true},
      {"nan==nan", F(kNaN), F(kNaN), false},
      {"[nan]==[nan]", nan_list, nan_list, false},
      {"c(nan)==c(nan)", C(kNaN, 0), C(kNaN, 0), false},
      {"c==real", C(2, 0), I(2), true},
      {"c==str", C(2, 0), S("2"), false},
      {"1/2==0.5", Q(1, 2), F(0.5), true},
      {"1/3==float 1/3", Q(1, 3), F(1.0 / 3.0), false},
      {"1/2==x", Q(1, 2), S("x"), false},
      {"Fr(2)==2", Q(2, 1), I(2), true},
      {"Fr==inf", Q(2, 1), F(kInf), false},
      {"big==nan", Pow2(70), F(kNaN), false},
      {"dicts any order", make_dict({{I(1), I(2)}, {I(3), I(4)}}), make_dict({{I(3), I(4)}, {I(1), I(2)}}), true},
      {"dicts differ", make_dict({{I(1), I(2)}}), make_dict({{I(1), I(3)}}), false},
      {"list vs tuple", make_list({I(1), I(2)}), make_tuple({I(1), I(2)}), false},
      {"tuples", make_tuple({I(1), S("a")}), make_tuple({F(1.0), S("a")}), true},
      {"sets any order", make_set_unchecked({I(1), I(2)}), make_set_unchecked({I(2), I(1)}), true},
      {"function itself", fn, fn, false},
      {"None", PyValue::none(), PyValue::none(), true},
      {"None vs 0", PyValue::none(), I(0), false},
      {"str", S("ab"), S("ab"), true},
      {"str vs list", S("a"), make_list({S("a")}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(values_equal(c.a, c.b), c.equal) << c.label;
}

TEST(Ordering, LessAndLessEqual) {
  const PyValue s1 = make_set_unchecked({I(1)});
  const PyValue s12 = make_set_unchecked({I(1), I(2)});
  // A NaN beside a small int or float makes < and <= False, but beside a Fraction the pair goes
  // through py_compare and is Unsupported. Sets order by inclusion, and their errors name the
  // operator used, where the other kinds report '<'. Strs go by character code, so B comes before
  // a.
  struct Case {
    const char* label;
    Result<bool> r;
    const char* expected;
  } cases[] = {
      {"{1}<{1,2}", py_lt(s1, s12), "True"},
      {"{1,2}<{1,2}", py_lt(s12, s12), "False"},
      {"{1,2}<={1,2}", py_le(s12, s12), "True"},
      {"{1,2}<={1}", py_le(s12, s1), "False"},
      {"{1}<[1]", py_lt(s1, make_list({I(1)})), "Type(\"unsupported operand for <\")"},
      {"[1]<={1}", py_le(make_list({I(1)}), s1), "Type(\"unsupported operand for <=\")"},
      {"1<1.5", py_lt(I(1), F(1.5)), "True"},
      {"nan<1", py_lt(F(kNaN), I(1)), "False"},
      {"1<nan", py_lt(I(1), F(kNaN)), "False"},
      {"nan<=nan", py_le(F(kNaN), F(kNaN)), "False"},
      {"a<1", py_lt(S("a"), I(1)), "Type(\"'<' not supported\")"},
      {"a<b", py_lt(S("a"), S("b")), "True"},
      {"B<a", py_lt(S("B"), S("a")), "True"},
      {"ab<=a", py_le(S("ab"), S("a")), "False"},
      {"1/3<0.5", py_lt(Q(1, 3), F(0.5)), "True"},
      {"1/3<nan", py_lt(Q(1, 3), F(kNaN)), "Unsupported(\"nan\")"},
      {"2^63<=2.0^63", py_le(Pow2(63), F(9223372036854775808.0)), "True"},
      {"2^64+1<=2.0^64", py_le(Big("18446744073709551617"), F(18446744073709551616.0)),
       "False"},
      {"big<inf", py_lt(Pow2(2000), F(kInf)), "True"},
      {"-inf<big", py_lt(F(-kInf), Pow2(2000)), "True"},
      {"big<1.0", py_lt(Pow2(2000), F(1.0)), "False"},
      {"(1,'b')<(1,'c')", py_lt(make_tuple({I(1), S("b")}), make_tuple({I(1), S("c")})), "True"},
      {"[1]<[1,2]", py_lt(make_list({I(1)}), make_list({I(1), I(2)})), "True"},
      {"[1]<(1,2)", py_lt(make_list({I(1)}), make_tuple({I(1), I(2)})), "Type(\"'<' not supported\")"},
      {"None<None", py_lt(PyValue::none(), PyValue::none()), "Type(\"'<' not supported\")"},
      {"c<c", py_lt(C(1, 0), C(2, 0)), "Type(\"'<' not supported\")"},
      {"True<=1", py_le(B(true), I(1)), "True"},
      {"-0.0<0", py_lt(F(-0.0), I(0)), "False"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(c.r), c.expected) << c.label;
}

TEST(Ordering, ComparisonsCountSteps) {
  const uint64_t start = work_counter();
  // With the limit equal to the count, the next counted step must fail.
  set_work_limit(start);
  EXPECT_EQ(show(py_lt(I(1), I(2))), "Unsupported(\"work limit\")");
  // A str and an int have no order, yet the limit is what gets reported, because the step is
  // charged first.
  EXPECT_EQ(show(py_le(S("a"), I(2))), "Unsupported(\"work limit\")");
  // Equality, identity and membership count nothing.
  const uint64_t after = work_counter();
  EXPECT_TRUE(values_equal(I(1), I(1)));
  EXPECT_TRUE(py_contains(make_list({I(1)}), I(1)).ok());
  EXPECT_EQ(work_counter(), after);
  // Later tests in the same program share this limit and would fail if it stayed in place.
  set_work_limit(kNoWorkLimit);
  clear_work_tripped();
}

TEST(Identity, Table) {
  const PyValue s = S("a");
  const PyValue l = make_list({});
  // Ints are identical just within -5 to 256, and strs and lists when they share a box, which is
  // why s and l stand on both sides of their rows. Floats and Fractions are not identical even at
  // equal values.
  struct Case {
    const char* label;
    PyValue a, b;
    bool is;
  } cases[] = {
      {"256 is 256", I(256), I(256), true},      {"257 is 257", I(257), I(257), false},
      {"-5 is -5", I(-5), I(-5), true},          {"-6 is -6", I(-6), I(-6), false},
      {"1.0 is 1.0", F(1.0), F(1.0), false},     {"None is None", PyValue::none(), PyValue::none(), true},
      {"True is True", B(true), B(true), true},  {"True is 1", B(true), I(1), false},
      {"same str", s, s, true},                  {"equal str", S("a"), S("a"), false},
      {"same list", l, l, true},                 {"Fraction", Q(1, 2), Q(1, 2), false},
  };
  for (const Case& c : cases) EXPECT_EQ(py_is(c.a, c.b), c.is) << c.label;
}

TEST(Membership, Table) {
  // Membership goes by ==, so 2 is found as 2.0 and 1.0 as True. A str looks for a substring,
  // which makes the empty str a member of itself, and a dict looks at its keys alone.
  struct Case {
    const char* label;
    Result<bool> r;
    const char* expected;
  } cases[] = {
      {"2 in [1, 2.0]", py_contains(make_list({I(1), F(2.0)}), I(2)), "True"},
      {"bc in abcd", py_contains(S("abcd"), S("bc")), "True"},
      {"'' in ''", py_contains(S(""), S("")), "True"},
      {"x in abcd", py_contains(S("abcd"), S("x")), "False"},
      {"1 in str", py_contains(S("abc"), I(1)), "Type(\"a str is required\")"},
      {"key in dict", py_contains(make_dict({{S("k"), I(0)}}), S("k")), "True"},
      {"value not key", py_contains(make_dict({{S("k"), I(0)}}), I(0)), "False"},
      {"1.0 in {True}", py_contains(make_set_unchecked({B(true)}), F(1.0)), "True"},
      {"1 in 5", py_contains(I(5), I(1)), "Type(\"object is not iterable\")"},
      {"a in tuple", py_contains(make_tuple({S("a")}), S("a")), "True"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(c.r), c.expected) << c.label;
}

TEST(MinMax, Table) {
  const PyValue nan = F(kNaN);
  // A single argument is taken as the sequence to search, several as the candidates themselves. A
  // later item replaces the best so far only when it is strictly better, so the first of equal
  // items wins: max of [1, 1.0] is the int 1. Comparisons with NaN are false, so a NaN stays if it
  // comes first and is passed over if it comes later.
  struct Case {
    const char* label;
    ValueVec args;
    bool is_max;
    const char* expected;
  } cases[] = {
      {"min [3,1,2]", {make_list({I(3), I(1), I(2)})}, false, "int:1"},
      {"max 3,1,2", {I(3), I(1), I(2)}, true, "int:3"},
      {"max [1,1.0]", {make_list({I(1), F(1.0)})}, true, "int:1"},
      {"min [1.0,1]", {make_list({F(1.0), I(1)})}, false, "float:1.0"},
      {"max []", {make_list({})}, true, "Value(\"min() arg is an empty sequence\")"},
      {"min 5", {I(5)}, false, "Type(\"object is not iterable\")"},
      {"max [nan,1]", {make_list({nan, I(1)})}, true, "float:nan"},
      {"max [1,nan]", {make_list({I(1), nan})}, true, "int:1"},
      {"min str", {S("cab")}, false, "str:'a'"},
      {"max mixed", {make_list({I(1), S("a")})}, true, "Type(\"'<' not supported\")"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(py_min_max(c.args, c.is_max)), c.expected) << c.label;
}

TEST(Sorted, Table) {
  // Equal items keep their order: [1, 2.0, True] sorts to [1, True, 2.0]. Reversing turns that
  // finished list round, equal items included, which gives [2.0, True, 1]. A single complex passes
  // because there is nothing to compare it with, while a NaN among other floats is refused.
  struct Case {
    const char* label;
    PyValue items;
    bool reverse;
    const char* expected;
  } cases[] = {
      {"ints", make_list({I(3), I(1), I(2)}), false, "list:[1, 2, 3]"},
      {"ints reversed", make_list({I(3), I(1), I(2)}), true, "list:[3, 2, 1]"},
      {"strs", make_list({S("b"), S("a"), S("B")}), false, "list:['B', 'a', 'b']"},
      {"tuples", make_list({make_tuple({I(1), S("b")}), make_tuple({I(1), S("a")})}), false,
       "list:[(1, 'a'), (1, 'b')]"},
      {"lists", make_list({make_list({I(1), I(2)}), make_list({I(1)})}), false, "list:[[1], [1, 2]]"},
      {"equal keep order", make_list({I(1), F(2.0), B(true)}), false, "list:[1, True, 2.0]"},
      {"equal reversed whole", make_list({I(1), F(2.0), B(true)}), true, "list:[2.0, True, 1]"},
      {"nan", make_list({F(1.0), F(kNaN)}), false, "Unsupported(\"nan\")"},
      {"mixed", make_list({I(1), S("a")}), false, "Type(\"'<' not supported\")"},
      {"one complex", make_list({C(1, 0)}), false, "list:[(1+0j)]"},
      {"text", S("cab"), false, "list:['a', 'b', 'c']"},
      {"dict keys", make_dict({{S("b"), I(1)}, {S("a"), I(2)}}), false, "list:['a', 'b']"},
      {"big and fractions", make_list({Pow2(70), Q(1, 2), I(-1), F(0.75)}), false,
       "list:[-1, Fraction(1, 2), 0.75, 1180591620717411303424]"},
      {"not iterable", I(3), false, "Type(\"object is not iterable\")"},
  };
  for (const Case& c : cases) EXPECT_EQ(show(py_sorted(c.items, c.reverse)), c.expected) << c.label;
}

TEST(Sorted, LeavesTheInputAlone) {
  const PyValue l = make_list({I(2), I(1)});
  const PyValue s = *py_sorted(l, false);
  // The sorted list must have a box of its own, or the sort would have changed its operand.
  EXPECT_NE(s.box(), l.box());
  EXPECT_EQ(py_repr(l), "[2, 1]");
}

TEST(CompareExact, Table) {
  // There are two layers to unwrap: value() takes the optional out of the Result, and * takes the
  // Ordering out of the optional.
  EXPECT_EQ(*compare_exact(Pow2(70), F(kInf)).value(), Ordering::Less);
  EXPECT_EQ(*compare_exact(F(-kInf), Q(1, 2)).value(), Ordering::Less);
  // A NaN is not an error here: the call succeeds with an empty optional, unlike the str in the
  // next check.
  EXPECT_FALSE(compare_exact(Q(1, 2), F(kNaN)).value().has_value());
  // show is given a PyResult, so the error is moved into one to get its text.
  EXPECT_EQ(show(PyResult(PyError(compare_exact(Q(1, 2), S("a")).error()))), "Type(\"unsupported operand for <\")");
  EXPECT_EQ(*compare_as_mpf(Q(1, 2), F(0.5)), Ordering::Equal);
  EXPECT_FALSE(compare_as_mpf(F(kNaN), I(1)).has_value());
  EXPECT_FALSE(compare_as_mpf(S("a"), I(1)).has_value());
}


TEST(Contains, ListAndTupleItemsInPlace) {
  // Membership by ==, in a list or a tuple alike: kinds that compare across (1, 1.0, True),
  // strs interned or not, and nested containers.
  const PyValue pool[] = {I(1), F(1.0), B(true), I(2), S("inf"), S("in"), Q(1, 2), F(0.5), PyValue::none(),
                          L({I(1)}), T({I(1)}), Big("100000000000000000000")};
  for (const PyValue& item : pool) {
    // Walks the prefixes of the pool from the empty one to the whole, so the item is looked for
    // when absent, when last and when followed by others.
    for (size_t n = 0; n <= std::size(pool); ++n) {
      ValueVec items(pool, pool + n);
      bool expected = false;
      for (const PyValue& x : items) expected = expected || values_equal(x, item);
      EXPECT_EQ(show(py_contains(make_list(items), item)), expected ? "True" : "False");
      EXPECT_EQ(show(py_contains(make_tuple(items), item)), expected ? "True" : "False");
    }
  }
  // The str is joined at run time, so the match must also hold for one that does not come from the
  // literal in the tuple.
  EXPECT_EQ(show(py_contains(T({S("inf"), S("parallel")}), make_str(std::string("par") + "allel"))), "True");
}


TEST(ValuesEqual, FractionsAndIntsAgreeWithExactRationals) {
  // Fractions with each other and with ints (bools too), by their parts, against GMP's
  // exact comparison: equal values reached by different parts, the word limits, zero.
  std::mt19937_64 rng(59);
  const int64_t edges[] = {0, 1, -1, 2, 3, -6, INT64_MAX, INT64_MIN, INT64_MAX - 1};
  // About one draw in three is an edge value. The others are random words shifted right by 0 to 63
  // bits, which spreads them over small and large magnitudes; the shift keeps the sign.
  auto word = [&]() -> int64_t {
    if (rng() % 3 == 0) return edges[rng() % std::size(edges)];
    return static_cast<int64_t>(rng()) >> (rng() % 64);
  };
  auto value = [&]() -> PyValue {
    switch (rng() % 4) {
      case 0: return I(word());
      case 1: return B(rng() % 2 == 0);
      default: {
        // The small ranges, -6 to 6 over 1 to 4, make equal pairs common, which random words alone
        // would hardly produce.
        const int64_t n = static_cast<int64_t>(rng() % 13) - 6;
        const int64_t d = static_cast<int64_t>(rng() % 4) + 1;
        // Builds n/d with both parts multiplied by d: n = 3 and d = 2 give 6/4. mpq_class does not
        // reduce a pair of parts by itself, so the same value reaches make_fraction in different
        // forms.
        if (rng() % 2 == 0) return make_fraction(mpq_class(to_bigint(I(n * d)), to_bigint(I(d * d))));
        // word() may give zero or a negative number, so the denominator is raised to at least 1.
        return make_fraction(mpq_class(to_bigint(I(word())), to_bigint(I(std::max<int64_t>(1, word())))));
      }
    }
  };
  for (int i = 0; i < 20000; ++i) {
    const PyValue a = value();
    const PyValue b = value();
    // value() makes nothing but ints, bools and Fractions, which are all rationals, so as_rational
    // can be dereferenced without a test. The fixed seed repeats the same pairs on each run, and
    // the reprs name a pair that fails.
    EXPECT_EQ(values_equal(a, b), *as_rational(a) == *as_rational(b)) << py_repr(a) << " == " << py_repr(b);
  }
}

}  // namespace
}  // namespace zy::py
