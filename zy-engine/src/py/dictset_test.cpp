/*
 * Checks the building of dicts and sets, in-place update and integer extraction, mostly by
 * comparing the text of a result with a literal. Values and errors are both compared as strings,
 * so one table can hold successes and failures. The update test keeps one dict through all its
 * steps, so each expectation depends on the calls before it.
 */
#include "py/dictset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "py/sequence.h"
#include "py/testing/builtins_helpers.h"

namespace zy::py {
namespace {

using namespace zy::py::testing;

TEST(DictBuiltin, FromPairsDictsAndKeywords) {
  check({
      {"pairs", py_dict(L({T({I(1), S("a")}), T({I(2), S("b")})})), "{1: 'a', 2: 'b'}"},
      {"first key stays, last value wins", py_dict(L({T({I(1), S("a")}), T({F(1.0), S("b")})})), "{1: 'b'}"},
      {"two-character strs are pairs", py_dict(L({S("ab"), S("cd")})), "{'a': 'b', 'c': 'd'}"},
      {"three parts", py_dict(L({T({I(1), I(2), I(3)})})),
       "Value(\"dictionary update sequence element has the wrong length\")"},
      {"item not iterable", py_dict(L({I(5)})), "Type(\"object is not iterable\")"},
      {"source not iterable", py_dict(I(5)), "Type(\"object is not iterable\")"},
      {"no source", py_dict(PyValue::absent()), "{}"},
      {"keywords after the source", py_dict(L({T({S("a"), I(1)})}), {{S("b"), I(2)}, {S("a"), I(3)}}),
       "{'a': 3, 'b': 2}"},
  });
  // Changing the copy must leave the source alone: py_dict makes a new dict even when given one.
  const PyValue src = D({{S("k"), I(1)}});
  const PyResult copy = py_dict(src);
  ASSERT_TRUE(copy.ok());
  ASSERT_TRUE(py_setitem(*copy, S("k"), I(2)).ok());
  EXPECT_EQ(py_repr(src), "{'k': 1}");
  EXPECT_EQ(py_repr(*copy), "{'k': 2}");
}

TEST(DictUpdate, ListsDictsAndRefusals) {
  const PyValue d = D({{I(1), S("a")}});
  // Items are checked one by one while inserting, so (2, 'b') is already in when (3,) fails.
  EXPECT_EQ(show(dict_update(d, L({T({I(2), S("b")}), T({I(3)})}))),
            "Value(\"dictionary update sequence element has length 1; 2 is required\")");
  EXPECT_EQ(py_repr(d), "{1: 'a', 2: 'b'}") << "pairs before the failure stay";

  EXPECT_EQ(show(dict_update(d, Set({I(1)}))), "Type(\"'object' is not a mapping\")");
  EXPECT_EQ(show(dict_update(d, S("ab"))), "Type(\"'object' is not a mapping\")");
  EXPECT_EQ(show(dict_update(d, PyValue::none())), "Type(\"'object' is not a mapping\")");

  EXPECT_EQ(show(dict_update(d, d)), "ok");
  EXPECT_EQ(py_repr(d), "{1: 'a', 2: 'b'}") << "updating with itself changes nothing";

  // True equals the stored key 1, so 't' replaces 'a' while the key 1 and its first place stay;
  // 'x' is new and goes last.
  EXPECT_EQ(show(dict_update(d, D({{B(true), S("t")}, {S("x"), I(0)}}))), "ok");
  EXPECT_EQ(py_repr(d), "{1: 't', 2: 'b', 'x': 0}");
}

TEST(SetBuiltin, DropsLaterEqualValues) {
  check({
      {"1, 1.0 and True are one", py_set(L({I(1), F(1.0), B(true), I(2)})), "{1, 2}"},
      {"characters", py_set(S("abca")), "{'a', 'b', 'c'}"},
      {"empty", py_set(L({})), "set()"},
      {"not iterable", py_set(I(5)), "Type(\"object is not iterable\")"},
  });
  const PyResult nans = py_set(L({F(NAN), F(NAN)}));
  ASSERT_TRUE(nans.ok());
  EXPECT_EQ(nans->set().items.size(), 2u) << "NaN is not equal to NaN";
}

TEST(AsBigint, IntegersOnly) {
  EXPECT_EQ(as_bigint(B(true)), mpz_class(1));
  // The literal is -2^70, too large for a 64-bit word.
  EXPECT_EQ(as_bigint(Big("-1180591620717411303424")), mpz_class("-1180591620717411303424"));
  // The kind decides, not the value: 2.0 is whole but still a float.
  EXPECT_FALSE(as_bigint(F(2.0)).has_value());
  EXPECT_FALSE(as_bigint(S("2")).has_value());
}

}  // namespace
}  // namespace zy::py
