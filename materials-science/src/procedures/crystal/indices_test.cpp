/*
 * Pins the results of the index helpers as text, since show() turns a result or its error into one
 * string that carries the type as well as the value. Most tests walk a table of inputs and wanted
 * strings, so a changed error message fails as surely as a changed number. The last test has no
 * literals: it runs the in-place and span forms beside the list and tuple forms and asks for equal
 * answers.
 */
#include "procedures/crystal/indices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "py/testing/values.h"

namespace ms {
namespace {

using namespace zy::py;
using namespace zy::py::testing;


// Elements go through int() before the gcd, so 2.9 counts as 2 and gives gcd(2, 4) = 2, while the
// text "6" gives gcd(6, 9) = 3. A bare int is refused because there is nothing to iterate over.
TEST(IndicesGcd, Table) {
  struct Case {
    PyValue values;
    std::string want;
  };
  const Case cases[] = {
      {L({I(2), I(-4), I(6)}), "int:2"},    {L({I(-3)}), "int:3"},
      {L({I(0), I(5), I(0)}), "int:5"},     {T({I(1), I(0), I(0)}), "int:1"},
      {L({I(0), I(0), I(0)}), "int:0"},     {L({}), "int:0"},
      {L({F(2.9), I(4)}), "int:2"},         {T({S("6"), I(9)}), "int:3"},
      {I(3), "Type(\"object is not iterable\")"},
      {L({S("x")}), "Value(\"invalid literal for int() with base 10: 'x'\")"},
  };
  for (const auto& c : cases) EXPECT_EQ(show(indices_gcd(c.values)), c.want);
}

// Signs survive because the divisor comes from absolute values: 2, -4, 6 over 2 gives 1, -2, 3.
// The empty list also has gcd 0 but divides nothing, so it succeeds where three zeros fail. The
// float 2.0 is refused here although indices_gcd takes floats.
TEST(ReduceIndices, Table) {
  struct Case {
    PyValue values;
    std::string want;
  };
  const Case cases[] = {
      {L({I(2), I(-4), I(6)}), "list:[1, -2, 3]"},
      {L({I(0), I(3), I(-6)}), "list:[0, 1, -2]"},
      {L({I(-2), I(4), I(0)}), "list:[-1, 2, 0]"},
      {T({I(4), I(8)}), "list:[1, 2]"},
      {L({}), "list:[]"},
      {L({I(0), I(0), I(0)}), "ZeroDivision"},
      {L({F(2.0), I(4)}), "Type(\"an integer is required\")"},
      {L({Q(1, 2), I(4)}), "Type(\"an integer is required\")"},
  };
  for (const auto& c : cases) EXPECT_EQ(show(reduce_indices(c.values)), c.want);
}

// Blanks inside the text are dropped too, so "In f" and "- inf" still mean a parallel plane.
TEST(ParseIntercept, NumbersAndFractions) {
  struct Case {
    const char* text;
    std::string want;
  };
  const Case cases[] = {
      {"1", "Fraction:Fraction(1, 1)"},       {"1/2", "Fraction:Fraction(1, 2)"},
      {"1 / 2", "Fraction:Fraction(1, 2)"},   {" 0.25 ", "Fraction:Fraction(1, 4)"},
      {"-3", "Fraction:Fraction(-3, 1)"},     {"1e3", "Fraction:Fraction(1000, 1)"},
      {"inf", "NoneType:None"},               {"infinity", "NoneType:None"},
      {"\u221e", "NoneType:None"},            {"+inf", "NoneType:None"},
      {"-inf", "NoneType:None"},              {"parallel", "NoneType:None"},
      {"  INF ", "NoneType:None"},            {"In f", "NoneType:None"},
      {"- inf", "NoneType:None"},             {"Parallel", "NoneType:None"},
      {"Infinity", "NoneType:None"},
  };
  for (const auto& c : cases) EXPECT_EQ(show(parse_intercept(S(c.text), S("x"))), c.want) << c.text;
}

// "0/7" is a readable fraction equal to zero and gets the origin message, while "1/0" has no value
// and counts as unreadable. A sign is taken before "inf" but not before "infinity" or the symbol.
// The name argument shows up only in the unreadable message.
TEST(ParseIntercept, Refusals) {
  const std::string origin =
      "Value(\"an intercept of 0 means the plane passes through the origin: move the origin first\")";
  const std::string unreadable = "Value(\"x: write a number, a fraction such as 1/2, or inf\")";
  struct Case {
    const char* text;
    std::string want;
  };
  const Case cases[] = {
      {"0", origin},           {"0/7", origin},          {"abc", unreadable},
      {"1/0", unreadable},     {"+infinity", unreadable}, {"+\u221e", unreadable},
  };
  for (const auto& c : cases) EXPECT_EQ(show(parse_intercept(S(c.text), S("x"))), c.want) << c.text;
  // A number given instead of a text is read through str().
  EXPECT_EQ(show(parse_intercept(I(2), S("y"))), "Fraction:Fraction(2, 1)");
}

// Structure names are case-sensitive: "bcc" with 1 1 0 has an even sum, yet falls to the parity
// rule and is false for mixed parity.
TEST(ReciprocalLatticeVector, Table) {
  struct Case {
    const char* structure;
    int h, k, l;
    bool want;
  };
  const Case cases[] = {
      {"SC", 1, 2, 3, true},   {"BCC", 1, 1, 0, true},  {"BCC", 1, 0, 0, false}, {"BCC", -1, 0, 0, false},
      {"BCC", 1, 1, 1, false}, {"FCC", 1, 1, 1, true},  {"FCC", -1, 1, 1, true}, {"FCC", 2, 0, 0, true},
      {"FCC", 1, 1, 0, false}, {"FCC", 1, 0, 0, false}, {"bcc", 1, 1, 0, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(show(is_reciprocal_lattice_vector(S(c.structure), I(c.h), I(c.k), I(c.l))),
              std::string("bool:") + (c.want ? "True" : "False"))
        << c.structure << " " << c.h << c.k << c.l;
  EXPECT_EQ(show(is_reciprocal_lattice_vector(S("BCC"), I(1), S("1"), I(0))),
            "Type(\"unsupported operand for +\")");
}


// Two INT64_MIN have gcd 2^63, which no signed 64-bit integer holds, and reduce to -1 and -1.
TEST(ReduceIndices, UnpackedValuesAreTheListsItems) {
  // Reducing in place and the gcd of the values written out answer as the list forms, at
  // the word limits too, where abs() and the gcd leave 64 bits.
  const std::vector<ValueVec> groups = {
      {I(2), I(-4), I(6)},         {I(3), I(0), I(-3), I(9)}, {I(0), I(0), I(0)}, {I(INT64_MIN), I(2)},
      {I(INT64_MIN), I(INT64_MIN)}, {I(INT64_MAX), I(-INT64_MAX)}, {Big("-36893488147419103232"), I(4)},
      {B(true), I(4)},             {F(2.0), I(4)},            {I(-5)},            {}};
  for (const ValueVec& group : groups) {
    // Reduction overwrites its argument, so it works on a copy and the untouched group still feeds
    // the list form below.
    ValueVec values = group;
    const PyStatus status = reduce_index_values(values);
    const std::string unpacked = status.ok() ? show(PyResult(make_list(values))) : show(PyResult(status.error()));
    EXPECT_EQ(unpacked, show(reduce_indices(make_list(group))));
    EXPECT_EQ(show(index_values_gcd(group)), show(indices_gcd(make_tuple(group))));
  }
}

}  // namespace
}  // namespace ms
