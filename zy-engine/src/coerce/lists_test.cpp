/*
 * Tests the text splitters directly, and the vector, matrix and edge readers through coerce_input,
 * the way a request value reaches them. Accepted values are unpacked by one helper per type, and
 * refusals are compared as exact message texts in a single table. The expected strings therefore
 * pin the wording of messages as well as which of several possible complaints comes first.
 */
#include "coerce/lists.h"

#include <gtest/gtest.h>

#include "coerce/testing/spec_helpers.h"

namespace zy::eng {
namespace {

using testing::message_of;
using testing::spec_of;



json::Value arr(std::initializer_list<json::Value> items) { return json::Value::array(items); }
json::Value num(const char* text) { return json::Value::number_text(text); }
json::Value str(const char* text) { return json::Value::string(text); }

// ADD_FAILURE records the message but does not stop; std::get then throws on a refused value,
// which ends the test with the reason already logged.
std::vector<double> vector_of(const InputSpec& spec, const InputValue& v) {
  CoerceResult<CoercedValue> r = coerce_input(spec, v);
  if (!std::holds_alternative<CoercedValue>(r)) ADD_FAILURE() << message_of(r);
  return std::get<coerced::Vector>(std::get<CoercedValue>(r)).values;
}

std::vector<std::vector<double>> matrix_of(const InputValue& v) {
  CoerceResult<CoercedValue> r = coerce_input(spec_of("m", "matrix"), v);
  if (!std::holds_alternative<CoercedValue>(r)) ADD_FAILURE() << message_of(r);
  return std::get<coerced::Matrix>(std::get<CoercedValue>(r)).rows;
}

// Uses a spec without length bounds, so only the edge rules themselves can refuse the value.
std::vector<Edge> edges_of(const InputValue& v) {
  CoerceResult<CoercedValue> r = coerce_input(spec_of("g", "edges"), v);
  if (!std::holds_alternative<CoercedValue>(r)) ADD_FAILURE() << message_of(r);
  return std::get<coerced::Edges>(std::get<CoercedValue>(r)).edges;
}

TEST(SplitText, NumberPiecesAndMatrixRows) {
  EXPECT_EQ(split_number_text("1, 2,3;4  5"), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  EXPECT_EQ(split_number_text(" [1 2 3] "), (std::vector<std::string>{"1", "2", "3"}));
  // U+00A0 takes two bytes in UTF-8, so this passes only if the text is decoded by code point and
  // split at Unicode white space.
  EXPECT_EQ(split_number_text("1\u00A02"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(strip_brackets("[[]1, 2]][["), "1, 2");
  const std::vector<std::string> rows = {"1, 2", "3, 4"};
  EXPECT_EQ(split_matrix_rows("1, 2], [3, 4"), rows);
  EXPECT_EQ(split_matrix_rows("1,2],[3,4"), (std::vector<std::string>{"1,2", "3,4"}));
  EXPECT_EQ(split_matrix_rows("1 2] [3 4"), (std::vector<std::string>{"1 2", "3 4"}));
  // A semicolon between brackets is no row break, so the text stays one row with its brackets
  // inside.
  EXPECT_EQ(split_matrix_rows("1,2];[3,4"), (std::vector<std::string>{"1,2];[3,4"}));
}

TEST(CoerceVector, Values) {
  const InputSpec t = spec_of("t", "vector");
  EXPECT_EQ(vector_of(t, input_str("[1; 2, 3]")), (std::vector<double>{1, 2, 3}));
  // The comma splits the text, and "000" reads as 0.
  EXPECT_EQ(vector_of(t, input_str("1,000")), (std::vector<double>{1, 0}));
  // With no minimum length set, an empty text is a valid vector of no elements.
  EXPECT_EQ(vector_of(t, input_str("")), std::vector<double>{});
  EXPECT_EQ(vector_of(t, input_json(arr({num("1"), str("2"), num("3.5")}))), (std::vector<double>{1, 2, 3.5}));
  // The keys are the elements; the null values are never read.
  EXPECT_EQ(vector_of(t, input_json(json::Value::object({{"1", json::Value()}, {"2", json::Value()}}))),
            (std::vector<double>{1, 2}));
}

TEST(CoerceLists, Complaints) {
  InputSpec t2 = spec_of("t", "vector");
  t2.min_length = 2;
  InputSpec t3 = spec_of("t", "vector");
  t3.max_length = 2;
  InputSpec g1 = spec_of("g", "edges");
  g1.max_length = 1;
  const InputSpec t = spec_of("t", "vector");
  const InputSpec m = spec_of("m", "matrix");
  const InputSpec g = spec_of("g", "edges");
  // `message` holds what message_of returns, so "<no message>" expects a refusal without text, and
  // an unexpected acceptance shows up as "<accepted>".
  struct Case {
    InputSpec spec;
    InputValue value;
    std::string message;
  };
  // Several rows pin down precedence. "[[1,2];[3,4]]" loses its outer brackets and stays one row,
  // "1,2];[3,4", whose pieces are "1", "2]", "[3" and "4"; the first one that is no number is
  // "2]", so that is reported and not the shape. "A-B 1.2.3" passes the edge pattern and is
  // refused only when its weight is read.
  const std::vector<Case> cases = {
      {t2, input_str(""), "t: needs at least 2 entries, got 0"},
      {t3, input_str("1 2 3"), "t: allows at most 2 entries, got 3"},
      {t3, input_str("1 2 x"), "t: 'x' is not a number"},  // elements before counts
      {t, input_str("1 2 x"), "t: 'x' is not a number"},
      {t, input_json(arr({json::Value::boolean(true)})), "t: expected a number, got True"},
      {t, input_int(5), "<no message>"},
      {t, input_json(json::Value::null()), "<no message>"},
      {m, input_str("1 2; 3"), "m: expected a rectangular matrix (rows of equal length)"},
      {m, input_str(""), "m: expected a rectangular matrix (rows of equal length)"},
      {m, input_str(";;"), "m: expected a rectangular matrix (rows of equal length)"},
      {m, input_str("[[1,2];[3,4]]"), "m: '2]' is not a number"},
      {m, input_json(arr({num("1"), num("2")})), "<no message>"},
      {m, input_float(1.0), "<no message>"},
      {m, input_json(arr({})), "m: expected a rectangular matrix (rows of equal length)"},
      {g, input_str("A-B 4, B-C"), "g: give a weight for every edge or for none"},
      {g, input_str("A-B-C"), "g: cannot read the edge 'A-B-C'; write 'A-B 4' or 'A B 4'"},
      {g, input_str("A B C D"), "g: cannot read the edge 'A B C D'; write 'A-B 4' or 'A B 4'"},
      {g, input_str("A-B 1.2.3"), "g: '1.2.3' is not a number"},
      {g1, input_str("A-B, B-C"), "g: allows at most 1 entries, got 2"},
      {g, input_json(arr({arr({str("A"), str("B")}), arr({str("B"), str("C"), num("2")})})),
       "g: give a weight for every edge or for none"},
      {g, input_json(arr({arr({str("A"), str("B"), num("1"), num("2")})})),
       "g: each edge is (u, v) or (u, v, weight); got ['A', 'B', 1, 2]"},
      {g, input_json(arr({arr({str("A"), str(" ")})})), "g: an edge needs two node names; got ['A', ' ']"},
      {g, input_json(arr({num("1")})), "<no message>"},
      {g, input_int(3), "<no message>"},
  };
  // EXPECT_EQ carries on after a mismatch, so one run shows every wrong message.
  for (const Case& c : cases) EXPECT_EQ(message_of(coerce_input(c.spec, c.value)), c.message);
}

TEST(CoerceMatrix, Values) {
  const std::vector<std::vector<double>> square = {{1, 2}, {3, 4}};
  EXPECT_EQ(matrix_of(input_str("1 2; 3 4")), square);
  // The outer spaces must be trimmed before the "[[" test, or this would be split at semicolons
  // instead.
  EXPECT_EQ(matrix_of(input_str(" [[1, 2], [3, 4]] ")), square);
  // The comma between rows is optional; white space alone is enough.
  EXPECT_EQ(matrix_of(input_str("[[1 2] [3 4]]")), square);
  EXPECT_EQ(matrix_of(input_json(arr({arr({num("1"), num("2")}), arr({num("3"), num("4")})}))), square);
  // A string row is split into characters, so "12" is the row 1, 2 and not the number 12.
  EXPECT_EQ(matrix_of(input_json(arr({str("12"), str("34")}))), square);
  EXPECT_EQ(matrix_of(input_str("5")), (std::vector<std::vector<double>>{{5}}));
}

TEST(CoerceEdges, Values) {
  // Edge's defaulted comparison checks weights for exact equality, and an absent weight differs
  // from any number.
  const std::vector<Edge> weighted = {{"A", "B", 4.0}, {"B", "C", 2.5}, {"C", "A", 1.0}};
  EXPECT_EQ(edges_of(input_str("A-B 4, B-C 2.5; C-A 1")), weighted);
  // An en dash with spaces around it joins two nodes just as a bare hyphen does.
  EXPECT_EQ(edges_of(input_str("A \u2013 B")), (std::vector<Edge>{{"A", "B", std::nullopt}}));
  EXPECT_EQ(edges_of(input_str("A B")), (std::vector<Edge>{{"A", "B", std::nullopt}}));
  // U+2212 has to be accepted twice: by the edge pattern and then by the number reader, which
  // gives -3.
  EXPECT_EQ(edges_of(input_str("A-B \u22123")), (std::vector<Edge>{{"A", "B", -3.0}}));
  // The hyphen belongs to the exponent. The dash form fails because "Cu" is followed by "Zn" and
  // not by a dash, so the space form reads the edge; the trailing comma adds nothing.
  EXPECT_EQ(edges_of(input_str("Cu Zn 1e-3,")), (std::vector<Edge>{{"Cu", "Zn", 0.001}}));
  // The two characters of "AB" become the two node names.
  EXPECT_EQ(edges_of(input_json(arr({str("AB")}))), (std::vector<Edge>{{"A", "B", std::nullopt}}));
  // Names are trimmed, and a number in a name's place is taken as its text.
  EXPECT_EQ(edges_of(input_json(arr({arr({str(" x "), num("7"), num("0.5")})}))),
            (std::vector<Edge>{{"x", "7", 0.5}}));
  EXPECT_EQ(edges_of(input_str("")), std::vector<Edge>{});
}

}  // namespace
}  // namespace zy::eng
