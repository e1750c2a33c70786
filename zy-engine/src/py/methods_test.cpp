/*
 * Calls methods on numbers, lists, tuples, dicts, sets, strings and regex values and compares the
 * printed result or error with an expected text. Where a method changes its receiver, the receiver
 * is printed afterwards and compared as well, so a call that answers correctly but leaves the
 * wrong contents is caught. Receivers are mostly built anew for each row, because a changed one
 * would spoil the next. The last two tests have no expected texts: they make the same call through
 * a Method constant and through its name and require equal answers.
 */
#include "py/methods.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "py/sequence.h"
#include "py/testing/builtins_helpers.h"
#include "pyre/pyre.h"

namespace zy::py {
namespace {

using namespace zy::py::testing;

// Copies the arguments into a vector that outlives the call. The receiver is passed by const
// reference, yet its contents can still change, which the tests on lists, dicts and sets rely on.
PyResult call(const PyValue& receiver, const char* name, std::initializer_list<PyValue> args = {}) {
  const ValueVec a(args);
  return call_method(receiver, name, a);
}

TEST(MethodArguments, MissingAndDefault) {
  const PyValue args[] = {I(1), I(2)};
  // Positions count from zero, so 1 picks the second argument and 2 is already past the end. The
  // method name is passed in just to word the error.
  EXPECT_EQ(show(method_argument(args, 1, "append")), "2");
  EXPECT_EQ(show(method_argument(args, 2, "append")), "Type(\"append() missing an argument\")");
  EXPECT_EQ(py_repr(argument_or_none(args)), "2");
  // The default is read from the second position. Cutting the span to one argument leaves that
  // position empty, and None comes back.
  EXPECT_EQ(py_repr(argument_or_none(std::span<const PyValue>(args, 1))), "None");
}

TEST(NumberMethods, ConjugateIsIntegerBitLength) {
  // The bit_length rows ignore the sign: -8 is 1000 in binary and gives 4, -5 is 101 and gives 3.
  // The 64-bit minimum has magnitude 2**63, which needs 64 bits and has no positive counterpart in
  // the same type. The fraction rows show that 4/2 counts as an integer and 1/2 does not.
  check({
      {"bool conjugate", call(B(true), "conjugate"), "1"},
      {"int conjugate", call(I(-4), "conjugate"), "-4"},
      {"float is_integer 2.5", call(F(2.5), "is_integer"), "False"},
      {"float is_integer inf", call(F(INFINITY), "is_integer"), "False"},
      {"float is_integer nan", call(F(NAN), "is_integer"), "False"},
      {"float is_integer 3.0", call(F(3.0), "is_integer"), "True"},
      {"int is_integer", call(Big("-1180591620717411303424"), "is_integer"), "True"},
      {"fraction is_integer", call(make_fraction(mpq_class(4, 2)), "is_integer"), "True"},
      {"fraction 1/2 is_integer", call(make_fraction(mpq_class(1, 2)), "is_integer"), "False"},
      {"bit_length -8", call(I(-8), "bit_length"), "4"},
      {"bit_length -5", call(I(-5), "bit_length"), "3"},
      {"bit_length 0", call(I(0), "bit_length"), "0"},
      {"bit_length True", call(B(true), "bit_length"), "1"},
      {"bit_length of the 64-bit minimum", call(I(INT64_MIN), "bit_length"), "64"},
      {"bit_length 2**70", call(Big("1180591620717411303424"), "bit_length"), "71"},
      {"bit_length of a float", call(F(2.0), "bit_length"), "Unsupported(\"method .bit_length\")"},
      {"is_integer of a complex", call(PyValue::from_complex(1, 0), "is_integer"),
       "Unsupported(\"method .is_integer\")"},
      {"unknown on int", call(I(1), "real"), "Unsupported(\"method .real\")"},
      {"None", call(PyValue::none(), "conjugate"), "Unsupported(\"method .conjugate\")"},
  });
  const PyResult c = call(PyValue::from_complex(1.0, 0.0), "conjugate");
  // An assertion rather than an expectation, because the lines below dereference the result.
  ASSERT_TRUE(c.ok());
  EXPECT_EQ(c->complex_value().re, 1.0);
  // 0.0 and -0.0 compare equal, so the sign bit has to be read to see that conjugate negated the
  // imaginary part.
  EXPECT_TRUE(std::signbit(c->complex_value().im)) << "0.0 becomes -0.0";
}

TEST(ListMethods, PopIndexErrorCarriesTheCountedIndex) {
  const PyResult r = call(L({I(1)}), "pop", {I(-3)});
  ASSERT_FALSE(r.ok());
  // The error carries the index after the length was added: -3 on a list of one becomes -3 + 1 =
  // -2. A positive index such as 4 is reported unchanged.
  EXPECT_EQ(r.error().index, -2);
  const PyResult s = call(L({I(1)}), "pop", {I(4)});
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.error().index, 4);
}

TEST(ListMethods, PopInsertAndErrors) {
  // A function rather than a shared value, since pop and remove would otherwise change the list
  // that later rows start from.
  auto list123 = [] { return L({I(1), I(2), I(3)}); };
  // Some rows fix the order of the checks: popping an empty list with a string argument reports
  // Index, so emptiness is tested before the argument is converted. Others fix equality across
  // kinds: searching (5, 1.0) for True finds position 1.
  check({
      {"pop -1", call(list123(), "pop", {I(-1)}), "3"},
      {"pop empty", call(L({}), "pop"), "Index"},
      {"pop empty ignores a bad argument", call(L({}), "pop", {S("x")}), "Index"},
      {"pop 5 of one", call(L({I(1)}), "pop", {I(5)}), "Index"},
      {"pop -2 of one", call(L({I(1)}), "pop", {I(-2)}), "Index"},
      {"pop with a float", call(list123(), "pop", {F(1.0)}), "Type(\"an integer is required\")"},
      {"popleft empty", call(L({}), "popleft"), "Index"},
      {"append missing", call(L({}), "append"), "Type(\"append() missing an argument\")"},
      {"insert missing value", call(L({}), "insert", {I(0)}), "Type(\"insert() missing an argument\")"},
      {"insert huge index", call(L({}), "insert", {Big("1180591620717411303424"), I(0)}),
       "Unsupported(\"an integer beyond 64 bits\")"},
      {"remove absent", call(list123(), "remove", {I(9)}), "Value(\"list.remove(x): x not in list\")"},
      {"index absent", call(L({I(1), I(2)}), "index", {I(3)}), "Value(\"3 is not in list\")"},
      {"index absent in a tuple", call(T({I(1), I(2)}), "index", {I(3)}), "Value(\"3 is not in list\")"},
      {"index of a str quotes it", call(T({}), "index", {S("a")}), "Value(\"'a' is not in list\")"},
      {"index without argument", call(T({}), "index"), "Type(\"index() missing an argument\")"},
      {"index found", call(T({I(5), F(1.0)}), "index", {B(true)}), "1"},
      {"count across numeric kinds", call(L({F(1.0), I(1)}), "count", {I(1)}), "2"},
      {"tuple count", call(T({S("a"), S("b"), S("a")}), "count", {S("a")}), "2"},
      {"extend by a non-iterable", call(L({}), "extend", {I(3)}), "Type(\"object is not iterable\")"},
      {"copy", call(list123(), "copy"), "[1, 2, 3]"},
      {"sort is refused", call(list123(), "sort"), "Unsupported(\"method .sort\")"},
      {"tuple has no append", call(T({}), "append", {I(1)}), "Unsupported(\"method .append\")"},
      {"keys of a tuple", call(T({}), "keys"), "Unsupported(\"method .keys\")"},
  });

  // One call with both of its effects: the printed result or error, and the printed list once the
  // call is over.
  struct Mutation {
    const char* what;
    PyValue list;
    const char* name;
    ValueVec args;
    std::string result;
    std::string after;
  };
  // Insert positions are clamped: on [1, 2, 3], -10 lands at the front and 10 at the end, while -1
  // lands before the last element. The rows for add, discard and update treat a list as a set, so
  // adding 1.0 to [1, 2] changes nothing. The last row checks that a rejected position leaves the
  // list untouched.
  const Mutation mutations[] = {
      {"pop True removes position 1", list123(), "pop", {B(true)}, "2", "[1, 3]"},
      {"pop without argument", list123(), "pop", {}, "3", "[1, 2]"},
      {"insert far left", list123(), "insert", {I(-10), I(0)}, "None", "[0, 1, 2, 3]"},
      {"insert far right", list123(), "insert", {I(10), I(4)}, "None", "[1, 2, 3, 4]"},
      {"insert -1", list123(), "insert", {I(-1), I(9)}, "None", "[1, 2, 9, 3]"},
      {"update adds new values once", L({I(1), I(2)}), "update", {L({I(2), I(3), I(3)})}, "None", "[1, 2, 3]"},
      {"add present", L({I(1), I(2)}), "add", {F(1.0)}, "None", "[1, 2]"},
      {"add absent", L({I(1), I(2)}), "add", {I(3)}, "None", "[1, 2, 3]"},
      {"discard absent", L({I(1)}), "discard", {I(3)}, "None", "[1]"},
      {"discard first equal", L({I(1), I(2), I(1)}), "discard", {I(1)}, "None", "[2, 1]"},
      {"remove first equal", L({I(1), I(2), I(1)}), "remove", {F(1.0)}, "None", "[2, 1]"},
      {"appendleft", L({I(1)}), "appendleft", {I(0)}, "None", "[0, 1]"},
      {"popleft", L({I(1), I(2)}), "popleft", {}, "1", "[2]"},
      {"reverse", list123(), "reverse", {}, "None", "[3, 2, 1]"},
      {"clear", list123(), "clear", {}, "None", "[]"},
      {"extend by a str", L({}), "extend", {S("ab")}, "None", "['a', 'b']"},
      {"surplus arguments ignored", L({}), "append", {I(1), I(2)}, "None", "[1]"},
      {"failed insert leaves the list", list123(), "insert", {F(0.5), I(0)},
       "Type(\"an integer is required\")", "[1, 2, 3]"},
  };
  for (const Mutation& m : mutations) {
    // The call has to come before the check of the contents, which reads what it left behind. Both
    // checks carry the row's label, and neither stops the loop, so one run reports all failing
    // rows.
    EXPECT_EQ(show(call_method(m.list, m.name, m.args)), m.result) << m.what;
    EXPECT_EQ(py_repr(m.list), m.after) << m.what;
  }

  const PyValue xs = L({I(1), I(2)});
  // The list is its own argument here. Its elements must be taken before the first append, or the
  // loop would follow a list that grows under it.
  const PyValue self[] = {xs};
  ASSERT_TRUE(call_method(xs, "extend", self).ok());
  EXPECT_EQ(py_repr(xs), "[1, 2, 1, 2]") << "extending a list by itself doubles it";
}

TEST(DictMethods, Table) {
  // Keys match by value equality, so 1.0 finds the entry stored under 1. Lists from items, keys
  // and values follow insertion order.
  check({
      {"get absent", call(D({{S("a"), I(1)}}), "get", {S("b")}), "None"},
      {"get absent with default", call(D({{S("a"), I(1)}}), "get", {S("b"), I(0)}), "0"},
      {"get 1.0 finds 1", call(D({{I(1), S("x")}}), "get", {F(1.0)}), "'x'"},
      {"get missing key", call(D({}), "get"), "Type(\"get() missing an argument\")"},
      {"pop absent", call(D({{S("a"), I(1)}}), "pop", {S("b")}), "Key(\"'b'\")"},
      {"update with pairs", call(D({}), "update", {L({T({I(1), I(2)})})}),
       "Unsupported(\"dict.update with a non-dict\")"},
      {"items", call(D({{S("a"), I(1)}, {S("b"), I(2)}}), "items"), "[('a', 1), ('b', 2)]"},
      {"keys", call(D({{S("a"), I(1)}, {S("b"), I(2)}}), "keys"), "['a', 'b']"},
      {"values", call(D({{S("a"), I(1)}, {S("b"), I(2)}}), "values"), "[1, 2]"},
      {"unlisted", call(D({}), "popitem"), "Unsupported(\"method .popitem\")"},
  });

  // From here on the same dict is carried from step to step, so each expected text depends on the
  // calls before it.
  const PyValue d = D({{S("a"), I(1)}, {S("b"), I(2)}, {S("c"), I(3)}});
  EXPECT_EQ(show(call(d, "pop", {S("z"), I(7)})), "7");
  EXPECT_EQ(show(call(d, "pop", {S("b"), I(7)})), "2") << "present: the value, even with a default";
  EXPECT_EQ(py_repr(d), "{'a': 1, 'c': 3}");

  const PyValue e = D({});
  // With the key absent and no default given, the call fails; the next line checks that no entry
  // was stored along the way.
  EXPECT_EQ(show(call(e, "setdefault", {S("k")})), "Type(\"setdefault() missing an argument\")");
  EXPECT_EQ(py_repr(e), "{}");
  EXPECT_EQ(show(call(e, "setdefault", {S("k"), I(1)})), "1");
  // The key now exists, so the second default, 2, is ignored and the stored 1 comes back.
  EXPECT_EQ(show(call(e, "setdefault", {S("k"), I(2)})), "1");
  EXPECT_EQ(py_repr(e), "{'k': 1}");

  // Taken before the update so that the two can be compared afterwards: the list must still show
  // 'a' with 1 when the dict already holds 9.
  const PyValue items = *call(d, "items");
  ASSERT_TRUE(call(d, "update", {D({{S("a"), I(9)}, {S("n"), I(0)}})}).ok());
  // An existing key keeps its place and takes the new value, while the new key 'n' goes to the
  // end.
  EXPECT_EQ(py_repr(d), "{'a': 9, 'c': 3, 'n': 0}");
  EXPECT_EQ(py_repr(items), "[('a', 1), ('c', 3)]") << "items is a snapshot";
  // The dict is both receiver and argument, and must come out with the same pairs in the same
  // order.
  ASSERT_TRUE(call(d, "update", {d}).ok());
  EXPECT_EQ(py_repr(d), "{'a': 9, 'c': 3, 'n': 0}");

  // Copied before the clear, so the last two checks can show that emptying the original does not
  // reach the copy.
  const PyValue copy = *call(d, "copy");
  ASSERT_TRUE(call(d, "clear").ok());
  EXPECT_EQ(py_repr(d), "{}");
  EXPECT_EQ(py_repr(copy), "{'a': 9, 'c': 3, 'n': 0}");
}

TEST(SetMethods, Table) {
  auto s123 = [] { return Set({I(1), I(2), I(3)}); };
  // Expected texts depend on insertion order, so {3, 1, 2} pops 3. With several arguments an
  // element must be in all of them to stay in an intersection, which is why the added "x" empties
  // it. Arguments are iterated before the name is looked at: sort with 5 reports the argument,
  // while sort alone reports the unknown method.
  check({
      {"pop follows insertion order", call(Set({I(3), I(1), I(2)}), "pop"), "3"},
      {"pop empty", call(Set({}), "pop"), "Key(\"'pop from an empty set'\")"},
      {"union", call(Set({I(1), I(2)}), "union", {L({I(2), I(3)}), T({I(4), I(1)})}), "{1, 2, 3, 4}"},
      {"intersection without arguments", call(s123(), "intersection"), "{1, 2, 3}"},
      {"intersection", call(s123(), "intersection", {L({I(3), I(2), I(9)}), S("x")}), "set()"},
      {"intersection keeps set order", call(s123(), "intersection", {L({I(3), F(1.0)})}), "{1, 3}"},
      {"difference", call(s123(), "difference", {L({I(2)}), L({I(9), I(3)})}), "{1}"},
      {"symmetric_difference", call(s123(), "symmetric_difference", {L({I(3), I(4), I(4)})}), "{1, 2, 4}"},
      {"symmetric_difference missing", call(s123(), "symmetric_difference"),
       "Type(\"symmetric_difference() missing an argument\")"},
      {"issubset of an empty set", call(Set({}), "issubset", {L({})}), "True"},
      {"issubset", call(Set({I(1)}), "issubset", {L({F(1.0), I(5)})}), "True"},
      {"not issubset", call(s123(), "issubset", {L({I(1)})}), "False"},
      {"issuperset", call(s123(), "issuperset", {S("")}), "True"},
      {"not issuperset", call(s123(), "issuperset", {L({I(4)})}), "False"},
      {"isdisjoint", call(s123(), "isdisjoint", {L({I(4)})}), "True"},
      {"not isdisjoint", call(s123(), "isdisjoint", {L({I(4), B(true)})}), "False"},
      {"further arguments must iterate", call(s123(), "issubset", {L({}), I(1)}),
       "Type(\"object is not iterable\")"},
      {"remove absent", call(s123(), "remove", {S("x")}), "Key(\"'x'\")"},
      {"discard absent", call(s123(), "discard", {I(9)}), "None"},
      {"add missing", call(s123(), "add"), "Type(\"add() missing an argument\")"},
      {"unlisted", call(s123(), "sort"), "Unsupported(\"method set.sort\")"},
      {"unlisted with a bad argument", call(s123(), "sort", {I(5)}), "Type(\"object is not iterable\")"},
      {"copy", call(s123(), "copy"), "{1, 2, 3}"},
  });

  // Has no field for the result, unlike the list version; these rows are judged by the contents of
  // the set afterwards.
  struct Mutation {
    const char* what;
    PyValue set;
    const char* name;
    ValueVec args;
    std::string after;
  };
  // Adding 2.0 keeps the existing 2, and removing True takes out the 1, as both pairs are equal.
  // In the last row [4] can be iterated and 5 cannot; the 4 must not show up, so all arguments
  // have to be read before the first write.
  const Mutation mutations[] = {
      {"add present", s123(), "add", {F(2.0)}, "{1, 2, 3}"},
      {"add absent", s123(), "add", {I(0)}, "{1, 2, 3, 0}"},
      {"discard", s123(), "discard", {I(2)}, "{1, 3}"},
      {"remove", s123(), "remove", {B(true)}, "{2, 3}"},
      {"pop", s123(), "pop", {}, "{2, 3}"},
      {"clear", s123(), "clear", {}, "set()"},
      {"update", s123(), "update", {L({I(4), I(1)}), S("a")}, "{1, 2, 3, 4, 'a'}"},
      {"intersection_update", s123(), "intersection_update", {L({I(3), I(1)})}, "{1, 3}"},
      {"difference_update", s123(), "difference_update", {L({I(3)})}, "{1, 2}"},
      {"failed update leaves the set", s123(), "update", {L({I(4)}), I(5)}, "{1, 2, 3}"},
  };
  for (const Mutation& m : mutations) {
    (void)call_method(m.set, m.name, m.args);
    // The call's result was dropped on purpose, as one row is meant to fail. What counts is the
    // set it left.
    EXPECT_EQ(py_repr(m.set), m.after) << m.what;
  }

  const PyValue s = s123();
  const PyValue self[] = {s};
  // The order matters: the update with itself keeps all three elements, then the difference with
  // itself removes them. Run the other way round, the update would have nothing to work on.
  ASSERT_TRUE(call_method(s, "update", self).ok());
  ASSERT_TRUE(call_method(s, "difference_update", self).ok());
  EXPECT_EQ(py_repr(s), "set()") << "a set may be updated with itself";
}

TEST(Dispatch, StrAndRegexReceiversGoToTheirTables) {
  // The translate row maps code point 97 to 'xy' and 98 to None, which deletes it, so 'abc'
  // becomes 'xyc'. The index row gives 2 for 'c', where the list method would give the same number
  // but word its failure differently.
  check({
      {"str method", call(S("AbC"), "lower"), "'abc'"},
      {"translate on a str", call(S("abc"), "translate", {D({{I(97), S("xy")}, {I(98), PyValue::none()}})}),
       "'xyc'"},
      {"unlisted on a str", call(S("abc"), "sort"), "Unsupported(\"str.sort\")"},
      {"index on a str is the string method", call(S("abc"), "index", {S("c")}), "2"},
      {"translate on a list", call(L({}), "translate", {D({})}), "Unsupported(\"method .translate\")"},
  });

  const ValueVec subject = {S("k=42")};
  // The pattern has one plain and one named group: on "k=42", group 1 is 'k' and group n is '42'.
  // There is no group 5, so that subscript ends in an Index error.
  const PyResult m = re_call("match", S("(\\w)=(?P<n>\\d+)"), subject);
  // Stops the test on failure, because the table below dereferences the match.
  ASSERT_TRUE(m.ok()) << show(m);
  check({
      {"match method", call(*m, "group", {I(1)}), "'k'"},
      {"subscript of a match", py_getitem(*m, S("n")), "'42'"},
      {"subscript of a missing group", py_getitem(*m, I(5)), "Index"},
  });
  const PyResult p = re_call("compile", S("a+"), {});
  ASSERT_TRUE(p.ok()) << show(p);
  // The compiled pattern takes the whole run of three letters as one match, so one dash replaces
  // it: "caaab" becomes "c-b".
  EXPECT_EQ(show(call(*p, "sub", {S("-"), S("caaab")})), "'c-b'");
}

}  // namespace
}  // namespace zy::py

namespace zy::py {
namespace {

using namespace zy::py::testing;

// A fresh receiver of every kind a named method may meet, so that a method that changes
// its receiver is seen on each path from the same start.
std::vector<PyValue> fresh_receivers() {
  const ValueVec subject = {S("Fe2O\xc3\xa9 b")};
  // Matching starts at the front of the subject: sym takes "Fe", the second group "2", and the
  // optional third group takes no part. This gives the group and end methods an unset group to
  // meet.
  const PyValue pattern = *re_call("compile", S("(?P<sym>[A-Z][a-z]?)(\\d*)(x)?"), {});
  const ValueVec optional_subject = {S("b")};
  return {
      PyValue::none(), B(true), I(0), I(-7), Big("-1180591620717411303424"), F(2.0), F(2.5), F(-0.0),
      F(INFINITY), F(NAN), C(1.0, 0.0), Q(6, 3), S(""), S("  Ab C  "), S("\xc3\x84\xc3\x96 \xc3\xbc a"),
      S("a b a"), L({I(1), S("x")}), L({}), T({I(1)}), D({{S("a"), I(1)}, {I(2), S("b")}, {S(""), PyValue::none()}}),
      D({}), Set({I(1)}), pattern, *call_method(pattern, "match", subject),
      *re_call("match", S("(a)|(b)"), optional_subject), make_function([](std::span<const PyValue>) -> PyResult {
        return PyValue::none();
      }),
  };
}

// A randomized comparison. It does not know the right answers; it requires that the call through a
// Method constant and the one through its name agree on the result, the error and the state of the
// receiver.
TEST(Dispatch, KnownMethodsAnswerAsTheirNames) {
  const Method methods[] = {method::get,   method::items, method::replace, method::strip,  method::lower,
                            method::match, method::group, method::end,     method::append, method::is_integer};
  // Chosen to fit some methods and clash with others: empty and non-ASCII strings, a group name
  // that the pattern defines, indices in and out of range, an integer beyond 64 bits, and values
  // of the wrong kind.
  const PyValue pool[] = {S(""),  S(" "),      S("a"),  S("sym"),         S("Fe2O3"), S("\xc3\xa9"), I(0),
                          I(1),   I(2),        I(3),    I(-1),            I(99),      F(1.0),        PyValue::none(),
                          B(true), L({I(1)}), Big("18446744073709551616"), S("x")};
  const size_t receivers = fresh_receivers().size();
  // The seed is fixed, so each run draws the same sequence and a failure can be repeated.
  std::mt19937 rng(37);
  for (int round = 0; round < 4000; ++round) {
    const Method m = methods[rng() % std::size(methods)];
    const size_t which = rng() % receivers;
    ValueVec args;
    // Draws zero to three arguments, so calls with too few and with too many are covered as well.
    for (size_t n = rng() % 4; n > 0; --n) args.push_back(pool[rng() % std::size(pool)]);

    // Two separate receivers from the same position start out equal. One shared receiver would not
    // do: after the first append the second call would begin from a longer list.
    const PyValue by_id = fresh_receivers()[which];
    const PyValue by_name = fresh_receivers()[which];
    const std::string fast = show(call_method(by_id, m, args));
    const std::string general = show(call_method(by_name, m.name, args));
    // Written out for the failure message, which then shows the receiver, the method and the
    // arguments of the random call.
    std::string args_text;
    for (const PyValue& a : args) args_text += show(PyResult(a)) + " ";
    ASSERT_EQ(fast, general) << show(PyResult(by_name)) << "." << m.name << "(" << args_text << ")";
    // Compares the receivers after the calls. An append answers None either way, so a difference
    // in what was stored shows up only here.
    ASSERT_EQ(show(PyResult(by_id)), show(PyResult(by_name))) << "receiver after ." << m.name;
  }
}


TEST(Dispatch, StrMethodsThatChangeNothingAnswerAsTheirNames) {
  // Texts on both sides of the unchanged-receiver shortcut: white space of every width at
  // either end (the control separators and no-break space count), case that only a
  // non-ASCII letter carries, and replace arguments that are absent, present, empty or no str.
  const char* texts[] = {"",        "a",         "abc",        "a b",         " a",         "a ",
                         "\t",      "\x1f" "a",  "a\x1c",      "\xc2\xa0" "a", "a\xe3\x80\x80", "Abc",
                         "abC",     "\xc3\x89t\xc3\xa9", "\xc3\xa9t\xc3\xa9", "x\xe2\x80\xa8", "1/2", "inf"};
  // Each pair is the text to find and its replacement. Besides hits and misses there is an empty
  // search text, a replacement equal to what it replaces, and a non-string on either side.
  const PyValue replace_args[][2] = {{S(" "), S("")}, {S("b"), S("B")}, {S(""), S("-")}, {S("zz"), S("")},
                                     {S("a"), S("a")}, {S("\xc3\xa9"), S("e")}, {I(1), S("")}, {S("a"), I(2)}};
  for (const char* text : texts) {
    // One value serves all the calls below, since a string method returns its answer and leaves
    // the receiver as it was.
    const PyValue s = S(text);
    EXPECT_EQ(show(call_method(s, method::strip, {})), show(call_method(s, "strip", {}))) << text;
    EXPECT_EQ(show(call_method(s, method::lower, {})), show(call_method(s, "lower", {}))) << text;
    for (const auto& pair : replace_args) {
      const std::span<const PyValue> args(pair, 2);
      EXPECT_EQ(show(call_method(s, method::replace, args)), show(call_method(s, "replace", args))) << text;
    }
    // Passes the first argument of a pair without the second, so both routes must treat a missing
    // replacement alike.
    const std::span<const PyValue> one(replace_args[0], 1);
    EXPECT_EQ(show(call_method(s, method::replace, one)), show(call_method(s, "replace", one))) << text;
  }
}

}  // namespace
}  // namespace zy::py
