/*
 * Tests the plane indices, both hexagonal conversions, their checks and the index text. Tables
 * pair inputs with expected outputs, and each result that succeeds is also fed to its check, which
 * must answer 0.0. Separate tests hand the checks altered results, to show that they tell right
 * from wrong, and compare refusals by their full message. The conversions are further run against
 * each other over a grid of directions, and the text writer against py_format on random integers.
 */
#include "procedures/crystal/miller_bravais_check.h"
#include "procedures/crystal/miller_bravais_direction.h"
#include "procedures/crystal/miller_bravais_to_three_index.h"
#include "procedures/crystal/miller_common.h"
#include "procedures/crystal/miller_indices_from_intercepts.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "py/testing/values.h"
#include "pyfmt/pyfmt.h"

namespace ms {
namespace {

using namespace zy::py;
using namespace zy::py::testing;

// Spells the expected outputs the way show() prints them, so the key order h, k, l, indices is
// part of the comparison.
std::string triple_dict(int64_t h, int64_t k, int64_t l, const char* text) {
  return "dict:{'h': " + std::to_string(h) + ", 'k': " + std::to_string(k) + ", 'l': " + std::to_string(l) +
         ", 'indices': '" + text + "'}";
}

// The check parses the intercepts again from the request, so it needs them as a dict of texts
// under their axis names.
PyValue intercept_inputs(const char* x, const char* y, const char* z) {
  return make_dict({{S("x"), S(x)}, {S("y"), S(y)}, {S("z"), S(z)}});
}

// Each row is used twice: for the computed outputs, and for the check on those outputs.
TEST(MillerFromIntercepts, TableAndCheck) {
  struct Case {
    const char *x, *y, *z;
    int64_t h, k, l;
    const char* text;
  };
  // The rows mix unreduced fractions, decimals, an exponent, negative intercepts, stray blanks and
  // several spellings of a parallel axis. For 1.5 and 3 the reciprocals are 2/3 and 1/3, and the
  // common denominator 3 gives (2 1 0).
  const Case cases[] = {
      {"1", "1/2", "inf", 1, 2, 0, "(1 2 0)"},
      {"1/2", "1", "2/3", 4, 2, 3, "(4 2 3)"},
      {"2", "1/2", "inf", 1, 4, 0, "(1 4 0)"},
      {"1", "2/2", "inf", 1, 1, 0, "(1 1 0)"},
      {"1", "1/3", "inf", 1, 3, 0, "(1 3 0)"},
      {"2/2", "1", "2/3", 2, 2, 3, "(2 2 3)"},
      {"1/3", "1", "2/3", 6, 2, 3, "(6 2 3)"},
      {"1/2", "2", "2/3", 4, 1, 3, "(4 1 3)"},
      {"1/2", "1", "3/3", 2, 1, 1, "(2 1 1)"},
      {"1/2", "1", "2/4", 2, 1, 2, "(2 1 2)"},
      {"2", "2", "2", 1, 1, 1, "(1 1 1)"},
      {"1/3", "1/3", "inf", 1, 1, 0, "(1 1 0)"},
      {"0.5", "inf", "inf", 1, 0, 0, "(1 0 0)"},
      {"1.5", "3", "inf", 2, 1, 0, "(2 1 0)"},
      {"1e-2", "1", "inf", 100, 1, 0, "(100 1 0)"},
      {"-1", "1", "inf", -1, 1, 0, "(-1 1 0)"},
      {"-1/2", "-1/3", "-1", -2, -3, -1, "(-2 -3 -1)"},
      {"-2", "-inf", "1", -1, 0, 2, "(-1 0 2)"},
      {" 1 / 2 ", "INF", "Parallel", 1, 0, 0, "(1 0 0)"},
  };
  for (const auto& c : cases) {
    PyResult got = miller_indices_from_intercepts(S(c.x), S(c.y), S(c.z));
    EXPECT_EQ(show(got), triple_dict(c.h, c.k, c.l, c.text)) << c.x << ", " << c.y << ", " << c.z;
    // EXPECT_EQ does not stop the test, so a failed result must be kept from being dereferenced
    // here.
    if (got.ok()) {
      EXPECT_EQ(show(check_core_miller_indices_from_intercepts(intercept_inputs(c.x, c.y, c.z), *got)), "float:0.0");
    }
  }
}

TEST(MillerFromIntercepts, Refusals) {
  const char* origin = "Value(\"an intercept of 0 means the plane passes through the origin: move the origin first\")";
  EXPECT_EQ(show(miller_indices_from_intercepts(S("0"), S("1"), S("1"))), origin);
  EXPECT_EQ(show(miller_indices_from_intercepts(S("0.0"), S("1"), S("1"))), origin);
  EXPECT_EQ(show(miller_indices_from_intercepts(S("0/5"), S("1"), S("1"))), origin);
  EXPECT_EQ(show(miller_indices_from_intercepts(S("0"), S("abc"), S("1"))), origin);  // x is read first
  EXPECT_EQ(show(miller_indices_from_intercepts(S("abc"), S("1"), S("1"))),
            "Value(\"x: write a number, a fraction such as 1/2, or inf\")");
  // A zero denominator is refused as unreadable text, unlike 0/5 above, which is a readable zero.
  EXPECT_EQ(show(miller_indices_from_intercepts(S("1/0"), S("1"), S("1"))),
            "Value(\"x: write a number, a fraction such as 1/2, or inf\")");
  EXPECT_EQ(show(miller_indices_from_intercepts(S("1"), S("1"), S("half"))),
            "Value(\"z: write a number, a fraction such as 1/2, or inf\")");
  const char* finite = "Value(\"at least one intercept must be finite\")";
  EXPECT_EQ(show(miller_indices_from_intercepts(S("inf"), S("inf"), S("inf"))), finite);
  // A word, a symbol and a negative infinity each mean a parallel axis, so they end in the same
  // refusal as three times inf.
  EXPECT_EQ(show(miller_indices_from_intercepts(S("parallel"), S("∞"), S("-inf"))), finite);
}

// Indices past a float's range cannot be checked, which reads each as a float; the largest
// that still converts are answered. The exact reader's own exponent limit is passed on.
TEST(MillerFromIntercepts, IndicesPastAFloatsRange) {
  const char* unchecked = "Value(\"the Miller indices would exceed about 1.8e308, past what this program can check\")";
  const std::string nines_308(308, '9');  // 10^308 - 1: a float
  const std::string sevens_400(400, '7');
  // For an intercept N beside 1 and 1 the triple is (1 N N), so a long intercept turns up in the
  // other two indices.
  EXPECT_EQ(show(miller_indices_from_intercepts(S(sevens_400.c_str()), S("1"), S("1"))), unchecked);
  // The reciprocal of 1e-309 is 10^309, beyond the largest double, although the intercept itself
  // is tiny.
  EXPECT_EQ(show(miller_indices_from_intercepts(S("1"), S("1e-309"), S("inf"))), unchecked);
  EXPECT_EQ(show(miller_indices_from_intercepts(S("1e99999"), S("1"), S("1"))), unchecked);
  // The triple is (1 N 0) with N = 10^308 - 1, still below about 1.8e308. The check uses the float
  // only to ask whether the index is whole and multiplies the exact integers, so rounding does no
  // harm.
  PyResult largest = miller_indices_from_intercepts(S(nines_308.c_str()), S("1"), S("inf"));
  ASSERT_TRUE(largest.ok()) << show(largest);
  const PyValue inputs = intercept_inputs(nines_308.c_str(), "1", "inf");
  EXPECT_EQ(show(check_core_miller_indices_from_intercepts(inputs, *largest)), "float:0.0");
  // This exponent is past the reader's limit and gives Unsupported, while 1e99999 above is read
  // and then refused for the size of its indices.
  EXPECT_EQ(show(miller_indices_from_intercepts(S("1e100001"), S("1"), S("1"))),
            "Unsupported(\"a decimal exponent beyond 100000\")");
}

// The check core judges any result, not only the body's own.
TEST(MillerFromIntercepts, CheckCoreCatchesWrongResults) {
  // The right answer is (1 2 0), where h·x and k·y are both 1.
  PyValue inputs = intercept_inputs("1", "1/2", "inf");
  auto result = [](PyValue h, PyValue k, PyValue l, const char* text) {
    return make_dict({{S("h"), h}, {S("k"), k}, {S("l"), l}, {S("indices"), S(text)}});
  };
  struct Case {
    const char* what;
    PyValue result;
    const char* want;
  };
  // The wrong rows are chosen so that different rules catch them. 1.5 would truncate to a correct
  // triple, (2 4 0) has equal products but the factor 2, (2 1 0) has the products 2 and 1/2, and
  // (-1 -2 0) has the equal but negative products -1 and -1.
  const Case cases[] = {
      {"right", result(I(1), I(2), I(0), "(1 2 0)"), "float:0.0"},
      {"whole floats pass", result(F(1.0), F(2.0), I(0), "(1 2 0)"), "float:0.0"},
      {"a fraction part", result(F(1.5), I(2), I(0), "(1 2 0)"), "float:inf"},
      {"not lowest terms", result(I(2), I(4), I(0), "(2 4 0)"), "float:inf"},
      {"index on a parallel axis", result(I(1), I(2), I(1), "(1 2 1)"), "float:inf"},
      {"not one plane", result(I(2), I(1), I(0), "(2 1 0)"), "float:inf"},
      {"opposite signs", result(I(-1), I(-2), I(0), "(-1 -2 0)"), "float:inf"},
      {"text differs", result(I(1), I(2), I(0), "(1 2  0)"), "float:inf"},
      {"text missing", make_dict({{S("h"), I(1)}, {S("k"), I(2)}, {S("l"), I(0)}}), "float:inf"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(show(check_core_miller_indices_from_intercepts(inputs, c.result)), c.want) << c.what;
}

// The three-index keys are upper case and the four-index keys lower case, so a mix-up of the two
// forms shows in the text.
std::string three_dict(int64_t U, int64_t V, int64_t W, const char* text) {
  return "dict:{'U': " + std::to_string(U) + ", 'V': " + std::to_string(V) + ", 'W': " + std::to_string(W) +
         ", 'indices': '" + text + "'}";
}
std::string four_dict(int64_t u, int64_t v, int64_t t, int64_t w, const char* text) {
  return "dict:{'u': " + std::to_string(u) + ", 'v': " + std::to_string(v) + ", 't': " + std::to_string(t) +
         ", 'w': " + std::to_string(w) + ", 'indices': '" + text + "'}";
}

TEST(MillerBravais, FourToThree) {
  struct Case {
    int64_t u, v, t, w, U, V, W;
    const char* text;
  };
  // Some rows need the reduction: [2 -1 -1 0] gives 3, 0, 0 and [1 1 -2 3] gives 3, 3, 3. [2 -1 -1
  // 1] gives 3, 0, 1 and stays as it is.
  const Case cases[] = {
      {2, -1, -1, 0, 1, 0, 0, "[1 0 0]"}, {2, -1, -1, 1, 3, 0, 1, "[3 0 1]"}, {1, 1, -2, 3, 1, 1, 1, "[1 1 1]"},
      {1, 0, -1, 0, 2, 1, 0, "[2 1 0]"},  {2, 0, -2, 0, 2, 1, 0, "[2 1 0]"},  {0, 0, 0, 2, 0, 0, 1, "[0 0 1]"},
      {-1, 2, -1, 0, 0, 1, 0, "[0 1 0]"},
  };
  for (const auto& c : cases) {
    PyResult got = miller_bravais_to_three_index(I(c.u), I(c.v), I(c.t), I(c.w));
    EXPECT_EQ(show(got), three_dict(c.U, c.V, c.W, c.text)) << c.u << " " << c.v << " " << c.t << " " << c.w;
    PyValue inputs = make_dict({{S("u"), I(c.u)}, {S("v"), I(c.v)}, {S("t"), I(c.t)}, {S("w"), I(c.w)}});
    if (got.ok()) {
      // The flag must be false here, as the inputs carry the keys u, v, t and w.
      EXPECT_EQ(show(check_core_miller_bravais(inputs, *got, B(false))), "float:0.0");
    }
  }
}

TEST(MillerBravais, ThreeToFour) {
  struct Case {
    int64_t U, V, W, u, v, t, w;
    const char* text;
  };
  // [1 0 0] and [2 0 0] share one answer, since 4, -2, -2, 0 reduces to [2 -1 -1 0]. [1 1 2] gives
  // 1, 1, -2, 6 with nothing to divide out.
  const Case cases[] = {
      {1, 0, 0, 2, -1, -1, 0, "[2 -1 -1 0]"}, {1, 1, 1, 1, 1, -2, 3, "[1 1 -2 3]"},
      {2, 0, 0, 2, -1, -1, 0, "[2 -1 -1 0]"}, {1, 1, 0, 1, 1, -2, 0, "[1 1 -2 0]"},
      {1, 0, 1, 2, -1, -1, 3, "[2 -1 -1 3]"}, {2, 1, 1, 1, 0, -1, 1, "[1 0 -1 1]"},
      {1, 2, 1, 0, 1, -1, 1, "[0 1 -1 1]"},   {1, 1, 2, 1, 1, -2, 6, "[1 1 -2 6]"},
      {0, 0, 1, 0, 0, 0, 1, "[0 0 0 1]"},     {-1, 0, 0, -2, 1, 1, 0, "[-2 1 1 0]"},
      {1, -1, 0, 1, -1, 0, 0, "[1 -1 0 0]"},
  };
  for (const auto& c : cases) {
    PyResult got = miller_bravais_direction(I(c.U), I(c.V), I(c.W));
    EXPECT_EQ(show(got), four_dict(c.u, c.v, c.t, c.w, c.text)) << c.U << " " << c.V << " " << c.W;
    PyValue inputs = make_dict({{S("U"), I(c.U)}, {S("V"), I(c.V)}, {S("W"), I(c.W)}});
    if (got.ok()) {
      EXPECT_EQ(show(check_core_miller_bravais(inputs, *got, B(true))), "float:0.0");
    }
  }
}

// Each conversion undoes the other up to reduction.
TEST(MillerBravais, RoundTrips) {
  // Covers the 342 nonzero triples with indices from -3 to 3, multiples of one another included.
  for (int64_t U = -3; U <= 3; ++U)
    for (int64_t V = -3; V <= 3; ++V)
      for (int64_t W = -3; W <= 3; ++W) {
        if (U == 0 && V == 0 && W == 0) continue;
        PyResult four = miller_bravais_direction(I(U), I(V), I(W));
        ASSERT_TRUE(four.ok());
        // The outputs are read by position, which relies on u, v, t and w coming before the text.
        const ValuePairs& f = four->dict().items;
        PyResult back = miller_bravais_to_three_index(f[0].second, f[1].second, f[2].second, f[3].second);
        ASSERT_TRUE(back.ok());
        // The triple that comes back is in lowest terms: [2 0 0] returns as [1 0 0]. Converting it
        // once more lets the two four-index forms be compared, instead of expecting the starting
        // triple.
        PyResult reduced_again = miller_bravais_direction(back->dict().items[0].second, back->dict().items[1].second,
                                                          back->dict().items[2].second);
        EXPECT_EQ(show(reduced_again), show(four)) << U << " " << V << " " << W;
      }
}

TEST(MillerBravais, Refusals) {
  const char* t_rule = "Value(\"in [u v t w] the index t must equal -(u + v)\")";
  // Here t would have to be -2 but is 1; in the next three cases it misses the required value by
  // one.
  EXPECT_EQ(show(miller_bravais_to_three_index(I(1), I(1), I(1), I(0))), t_rule);
  EXPECT_EQ(show(miller_bravais_to_three_index(I(3), I(-1), I(-1), I(0))), t_rule);
  EXPECT_EQ(show(miller_bravais_to_three_index(I(2), I(-2), I(-1), I(0))), t_rule);
  EXPECT_EQ(show(miller_bravais_to_three_index(I(2), I(-1), I(-2), I(0))), t_rule);
  // An all-zero input is refused for being zero, not for its t.
  EXPECT_EQ(show(miller_bravais_to_three_index(I(0), I(0), I(0), I(0))),
            "Value(\"the direction indices must not all be zero\")");
  EXPECT_EQ(show(miller_bravais_direction(I(0), I(0), I(0))), "Value(\"the direction indices must not all be zero\")");
  EXPECT_EQ(show(miller_bravais_direction(F(0.5), I(0), I(0))),
            "Value(\"the direction indices must be whole numbers\")");
  // Whole floats are read as ints.
  EXPECT_EQ(show(miller_bravais_direction(F(2.0), F(0.0), F(0.0))), four_dict(2, -1, -1, 0, "[2 -1 -1 0]"));
}

TEST(MillerBravais, CheckCoreComparesExactly) {
  PyValue inputs = make_dict({{S("U"), I(1)}, {S("V"), I(0)}, {S("W"), I(0)}});
  // Leaves only t and the text open, so a row can differ from the right answer in one place.
  auto four = [](PyValue t, const char* text) {
    return make_dict({{S("u"), I(2)}, {S("v"), I(-1)}, {S("t"), t}, {S("w"), I(0)}, {S("indices"), S(text)}});
  };
  EXPECT_EQ(show(check_core_miller_bravais(inputs, four(I(-1), "[2 -1 -1 0]"), B(true))), "float:0.0");
  // Python's == holds between -1.0 and -1, so the kind of number does not matter to the check.
  EXPECT_EQ(show(check_core_miller_bravais(inputs, four(F(-1.0), "[2 -1 -1 0]"), B(true))), "float:0.0");
  EXPECT_EQ(show(check_core_miller_bravais(inputs, four(I(-2), "[2 -1 -1 0]"), B(true))), "float:inf");
  // One additional blank is enough to fail, because the text is compared as a whole.
  EXPECT_EQ(show(check_core_miller_bravais(inputs, four(I(-1), "[2 -1 -1 0 ]"), B(true))), "float:inf");
  // A re-run that fails (here: the three-index inputs are missing) gives inf.
  EXPECT_EQ(show(check_core_miller_bravais(inputs, four(I(-1), "[2 -1 -1 0]"), B(false))), "float:inf");
}


TEST(IndexText, EveryIndexAsFormatWritesIt) {
  // The text of words written in place against format() joined by blanks: random words, the
  // word limits, and kinds that go through format() itself (bool, beyond 64 bits).
  std::mt19937_64 rng(67);
  std::vector<PyValue> pool = {I(0), I(-1), I(INT64_MAX), I(INT64_MIN), B(true), Big("-100000000000000000000")};
  // Shifting a random word right by 0 to 63 bits spreads the sizes, so that short numbers occur as
  // well as long ones, and the signed type lets negative ones occur too.
  for (int i = 0; i < 200; ++i) pool.push_back(I(static_cast<int64_t>(rng()) >> (rng() % 64)));
  for (int round = 0; round < 2000; ++round) {
    const PyValue a = pool[rng() % pool.size()];
    const PyValue b = pool[rng() % pool.size()];
    const PyValue c = pool[rng() % pool.size()];
    // Odd rounds end with INT64_MIN, whose 20 characters are the longest text of a 64-bit integer.
    const PyValue d = round % 2 == 0 ? pool[rng() % pool.size()] : I(INT64_MIN);
    const std::string expected = "[" + *py_format(a, "") + " " + *py_format(b, "") + " " + *py_format(c, "") + " " +
                                 *py_format(d, "") + "]";
    const PyResult text = index_text("[", {a, b, c, d}, "]");
    ASSERT_TRUE(text.ok());
    ASSERT_EQ(text->str(), expected);
    // The character count is tested apart from the bytes; the two agree because digits, signs,
    // blanks and brackets are ASCII.
    ASSERT_EQ(str_char_count(*text), expected.size());
  }
  EXPECT_EQ(show(index_text("(", {I(1), I(-1), I(0)}, ")")), "str:'(1 -1 0)'");
}

}  // namespace
}  // namespace ms
