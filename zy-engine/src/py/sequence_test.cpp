/*
 * Exercises length, subscripting, item assignment, slicing from a start, loop iteration, zip, sum
 * and in-place add on small values built by the short helpers S, I, F, L, T, D and Set. Many cases
 * go through check() as rows of label, result and expected text, where an error is written in its
 * debug form. Text cases mix ASCII with accented characters, because the two take different paths
 * through the code. Other cases compare boxes to tell a shared value from a new one, and the float
 * sums are also compared with a Python script run as a child process.
 */
#include "py/sequence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "py/arith.h"
#include "py/testing/builtins_helpers.h"

namespace zy::py {
namespace {

using namespace zy::py::testing;

// The accented text is six bytes but five characters, so a byte count would show up as 6.
TEST(Len, CountsCharactersElementsAndPairs) {
  check({
      {"five characters, one of two bytes", py_len(S("h\xC3\xA9llo")), "5"},
      {"dict of two pairs", py_len(D({{I(1), I(2)}, {I(3), I(4)}})), "2"},
      {"tuple", py_len(T({I(1), I(2), I(3)})), "3"},
      {"empty list", py_len(L({})), "0"},
      {"set", py_len(Set({I(1)})), "1"},
      {"int", py_len(I(5)), "Type(\"object has no len()\")"},
      {"None", py_len(PyValue::none()), "Type(\"object has no len()\")"},
  });
}

TEST(GetItem, IndexRulesDictLookupAndRefusals) {
  const PyValue xs = L({I(10), I(20), I(30)});
  // With three items, -1 becomes 2 and reads 30, while -4 becomes -1 and is refused. A bool is
  // accepted as an index, a float is not, even when it is whole. Dict lookup goes by equality
  // instead, so 1.0 finds the key 1.
  check({
      {"negative counts from the end", py_getitem(xs, I(-1)), "30"},
      {"past the end", py_getitem(xs, I(3)), "Index"},
      {"before the start", py_getitem(xs, I(-4)), "Index"},
      {"bool index", py_getitem(L({I(10), I(20)}), B(true)), "20"},
      {"float index", py_getitem(L({I(10)}), F(1.0)), "Type(\"an integer is required\")"},
      {"huge index", py_getitem(L({I(10)}), Big("1180591620717411303424")),
       "Unsupported(\"an integer beyond 64 bits\")"},
      {"tuple", py_getitem(T({I(1), I(2)}), I(-2)), "1"},
      {"str counts characters", py_getitem(S("a\xC3\xA9z"), I(2)), "'z'"},
      {"str past the end", py_getitem(S("a\xC3\xA9z"), I(3)), "Index"},
      {"dict key 1 finds 1.0", py_getitem(D({{I(1), S("a")}}), F(1.0)), "'a'"},
      {"dict missing int key", py_getitem(D({{I(1), S("a")}}), I(2)), "Key(\"2\")"},
      {"dict missing str key", py_getitem(D({{S("k"), I(1)}}), S("x")), "Key(\"'x'\")"},
      {"set", py_getitem(Set({I(1), I(2)}), I(0)), "Type(\"object is not subscriptable\")"},
      {"None", py_getitem(PyValue::none(), I(0)), "Type(\"object is not subscriptable\")"},
  });
  // The accented letter is one character of two bytes.
  const PyResult e = py_getitem(S("a\xC3\xA9z"), I(1));
  ASSERT_TRUE(e.ok());
  EXPECT_EQ(e->str(), "\xC3\xA9");
  // The element is shared, not copied deeply.
  const PyValue inner = L({I(1)});
  const PyResult got = py_getitem(T({inner}), I(0));
  // Equal boxes prove that the tuple hands out the very list it holds, so a change made through
  // the result would be seen through the tuple too.
  ASSERT_TRUE(got.ok());
  EXPECT_EQ(got->box(), inner.box());
}

// An Index error carries the index as it stood after a negative one was counted from the end.
TEST(GetItem, IndexErrorCarriesTheCountedIndex) {
  const PyValue xs = L({I(10), I(20), I(30)});
  // Generic because py_getitem and py_setitem return different result types. An unexpected success
  // gives INT64_MIN, so error() is never read from a result that has none.
  const auto index_of = [](const auto& r) {
    EXPECT_FALSE(r.ok());
    return r.ok() ? INT64_MIN : r.error().index;
  };
  EXPECT_EQ(index_of(py_getitem(xs, I(3))), 3);
  EXPECT_EQ(index_of(py_getitem(xs, I(-4))), -1);
  EXPECT_EQ(index_of(py_getitem(T({I(1)}), I(-3))), -2);
  // The text has two characters in three bytes: -5 + 2 = -3. Counting by bytes would have given
  // -2.
  EXPECT_EQ(index_of(py_getitem(S("a\xC3\xA9"), I(-5))), -3);
  EXPECT_EQ(index_of(py_setitem(xs, I(-10), I(0))), -7);
}

TEST(SetItem, ListIndexDictKeysAndRefusals) {
  const PyValue d = D({{I(1), S("a")}});
  // 1.0 equals the stored key 1, so only the value of that pair is replaced and the key object
  // stays as it was.
  EXPECT_EQ(show(py_setitem(d, F(1.0), I(5))), "ok");
  EXPECT_EQ(py_repr(d), "{1: 5}") << "the stored key 1 stays";
  EXPECT_EQ(show(py_setitem(d, S("n"), I(2))), "ok");
  EXPECT_EQ(py_repr(d), "{1: 5, 'n': 2}") << "a new key goes last";

  const PyValue xs = L({I(1), I(2)});
  EXPECT_EQ(show(py_setitem(xs, I(-1), I(9))), "ok");
  EXPECT_EQ(show(py_setitem(xs, I(2), I(0))), "Index");
  EXPECT_EQ(show(py_setitem(xs, F(0.0), I(0))), "Type(\"an integer is required\")");
  // Neither refused assignment left a trace: only the write through -1, which resolved to position
  // 1, is visible.
  EXPECT_EQ(py_repr(xs), "[1, 9]");

  EXPECT_EQ(show(py_setitem(T({I(1), I(2)}), I(0), I(3))), "Type(\"object does not support item assignment\")");
  EXPECT_EQ(show(py_setitem(S("ab"), I(0), S("x"))), "Type(\"object does not support item assignment\")");

  // A failed assignment releases the value it was given.
  const PyValue kept = L({});
  EXPECT_FALSE(py_setitem(xs, I(7), kept).ok());
  // The call copies kept into its by-value parameter, which is destroyed when the index error
  // returns. A count above 1 would mean that the failed assignment still held a reference.
  EXPECT_EQ(kept.use_count(), 1u);
}

TEST(SliceFrom, FollowsTheSequenceKind) {
  // Only str and tuple keep their kind; other iterables come back as a list. A start of -100 on
  // three items becomes -97 and is clamped to 0, and a start of 5 is clamped to 3, so slicing
  // gives no index error.
  check({
      {"str", py_slice_from(S("abc"), 1), "'bc'"},
      {"str by characters", py_slice_from(S("\xC3\xA9t\xC3\xA9"), 2), "'\xC3\xA9'"},
      {"tuple", py_slice_from(T({I(1), I(2), I(3)}), 1), "(2, 3)"},
      {"set gives a list", py_slice_from(Set({I(1), I(2), I(3)}), 1), "[2, 3]"},
      {"dict gives its keys", py_slice_from(D({{S("a"), I(1)}, {S("b"), I(2)}}), 1), "['b']"},
      {"negative start", py_slice_from(L({I(1), I(2), I(3)}), -2), "[2, 3]"},
      {"far negative start", py_slice_from(L({I(1), I(2), I(3)}), -100), "[1, 2, 3]"},
      {"start past the end", py_slice_from(L({I(1), I(2), I(3)}), 5), "[]"},
      {"not iterable", py_slice_from(I(7), 1), "Type(\"object is not iterable\")"},
  });
}

// Indexing, slicing and length take ASCII text byte for byte and other text character by
// character; at every position both must agree with the characters iteration gives.
TEST(StrPositions, EveryPositionAgreesWithIteration) {
  // The flag is the expected answer of str_is_ascii, which picks the byte path or the character
  // path; empty text counts as ASCII. The last text has three characters in seven bytes.
  const struct {
    const char* text;
    bool ascii;
  } texts[] = {{"", true},
               {"a", true},
               {"H2O(CH3)2", true},
               {"h\xC3\xA9llo", false},
               {"\xF0\x9F\x98\x80x\xC3\xA9", false}};
  for (const auto& [text, ascii] : texts) {
    const PyValue s = S(text);
    EXPECT_EQ(str_is_ascii(s), ascii) << text;
    const Result<ValueVec> chars = iterate(s);
    ASSERT_TRUE(chars.ok());
    const auto n = static_cast<int64_t>(chars->size());
    EXPECT_EQ(show(py_len(s)), std::to_string(n)) << text;
    EXPECT_EQ(str_char_count(s), chars->size());
    // Goes two positions beyond each end. For the empty text this still tries -2 to 2, all refused
    // by indexing and all giving an empty slice.
    for (int64_t i = -n - 2; i <= n + 2; ++i) {
      // The same counting from the end that resolve_index does; a value still below 0 is an index
      // error but a slice from the beginning.
      const int64_t at = i < 0 ? i + n : i;
      const PyResult got = py_getitem(s, I(i));
      if (at < 0 || at >= n) {
        EXPECT_EQ(show(got), "Index") << text << " [" << i << "]";
      } else {
        ASSERT_TRUE(got.ok()) << text << " [" << i << "]";
        EXPECT_EQ(got->str(), (*chars)[static_cast<size_t>(at)].str()) << text << " [" << i << "]";
      }
      std::string rest;
      // Builds the expected slice from the iterated characters. A position before the start is
      // raised to 0, and one at or past n leaves the text empty.
      for (int64_t k = std::max<int64_t>(at, 0); k < n; ++k) rest += (*chars)[static_cast<size_t>(k)].str();
      const PyResult sliced = py_slice_from(s, i);
      ASSERT_TRUE(sliced.ok());
      EXPECT_EQ(sliced->str(), rest) << text << " [" << i << ":]";
    }
  }
}

TEST(Iteration, ListLoopSeesAppendsOtherLoopsDoNot) {
  // for v in xs: if v < 3: xs.append(v + 2)
  const PyValue xs = L({I(1), I(2)});
  PyIter it = *py_iter(xs);
  std::string seen;
  // The cursor re-reads the list size at each step: 1 appends 3, 2 appends 4, then 3 and 4 append
  // nothing and the loop ends. v is a copy of the item, so it stays valid when push_back moves the
  // list's storage.
  while (auto v = py_iter_next(it)) {
    seen += py_repr(*v);
    if (v->int_value() < 3) xs.list().items.push_back(I(v->int_value() + 2));
  }
  EXPECT_EQ(seen, "1234");

  const PyValue d = D({{S("a"), I(1)}});
  // The keys are gathered here, before the body runs, so the "z" added during the walk is not
  // visited.
  PyIter keys = *py_iter(d);
  std::string walked;
  while (auto k = py_iter_next(keys)) {
    walked += k->str();
    ASSERT_TRUE(py_setitem(d, S("z"), I(0)).ok());
  }
  EXPECT_EQ(walked, "a");

  PyIter chars = *py_iter(S("x\xC3\xA9"));
  EXPECT_EQ(py_iter_next(chars)->str(), "x");
  EXPECT_EQ(py_iter_next(chars)->str(), "\xC3\xA9");
  EXPECT_FALSE(py_iter_next(chars).has_value());
  // A value that can't be iterated is refused when the iterator is made, not at its first step.
  const auto refused = py_iter(I(3));
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(py_error_debug(refused.error()), "Type(\"object is not iterable\")");
}

TEST(Iteration, ListCursorKeepsTheListAlive) {
  // PyIter has no default constructor, so an empty one is made here to have a variable that
  // outlives the inner block.
  PyIter it = PyIter::over_values({});
  {
    const PyValue xs = L({I(7)});
    // The cursor holds its own reference to the list, which is then the only one left once xs goes
    // out of scope.
    it = *py_iter(xs);
  }  // the name that held the list is gone
  auto v = py_iter_next(it);
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(v->int_value(), 7);
  EXPECT_FALSE(py_iter_next(it).has_value());
}

TEST(Zip, ShortestArgumentAndErrors) {
  const PyValue two[] = {L({I(1), I(2), I(3)}), S("ab")};
  const PyValue bad[] = {L({I(1)}), I(5)};
  // A list with a text takes the general path, which iterates each argument into a column and
  // stops at the shortest, here 2 of 3. With no arguments the row count must start at 0, since
  // there is no column to lower it.
  check({
      {"list and text", py_zip(two), "[(1, 'a'), (2, 'b')]"},
      {"nothing", py_zip({}), "[]"},
      {"not iterable", py_zip(bad), "Type(\"object is not iterable\")"},
  });
}

TEST(Sum, ExactFloatAndGeneralPhases) {
  ValueVec tenths(10, F(0.1));
  // In the cancellation row, adding 1.0 to 1e100 leaves the sum unchanged but puts 1.0 in the
  // compensation, which survives when -1e100 brings the sum back to 0. In the infinity row the
  // compensation becomes NaN, so it is dropped and the plain sum is returned. Lists and texts are
  // neither ints nor floats and go through py_add one by one.
  check({
      {"empty", py_sum(L({})), "0"},
      {"empty with start", py_sum(L({}), F(2.5)), "2.5"},
      {"ints stay ints", py_sum(L({I(1), I(2), I(3)})), "6"},
      {"ints grow past 64 bits", py_sum(L({I(INT64_MAX), I(1)})), "9223372036854775808"},
      {"bools count as ints", py_sum(L({B(true), B(true)})), "2"},
      {"ten tenths", py_sum(make_list(tenths)), "1.0"},
      {"int then float", py_sum(L({I(1), F(2.5)})), "3.5"},
      {"cancellation", py_sum(L({F(1e100), F(1.0), F(-1e100)})), "1.0"},
      {"exact then float", py_sum(L({I(1), Big("1180591620717411303424"), F(0.5)})), "1.1805916207174113e+21"},
      {"float then int", py_sum(L({F(0.5), I(1)})), "1.5"},
      {"infinity", py_sum(L({F(INFINITY), F(1.0)})), "inf"},
      {"lists join", py_sum(L({L({I(1)}), L({I(2)})}), L({})), "[1, 2]"},
      {"str start", py_sum(L({S("b")}), S("a")), "'ab'"},
      {"int start and str", py_sum(L({S("a")}), I(0)), show(py_add(I(0), S("a")))},
      {"not iterable", py_sum(I(3)), "Type(\"object is not iterable\")"},
  });
  const PyResult t = py_sum(make_list(tenths));
  ASSERT_TRUE(t.ok());
  // Compares the double itself, not its printed text; plain addition of ten 0.1s gives
  // 0.9999999999999999.
  EXPECT_EQ(t->float_value(), 1.0);
}

// Only an int accumulator keeps the sum exact: a bool start is a number that goes to the
// float phase, so integers summed onto True give a float (unlike CPython).
TEST(Sum, BoolStartTakesTheFloatPhase) {
  // With no items the start is returned as it is, before the float phase is considered, which is
  // why the empty list gives True and not 1.0.
  check({
      {"ints onto True", py_sum(L({I(1), I(2)}), B(true)), "4.0"},
      {"big int onto False", py_sum(L({Big("1180591620717411303424")}), B(false)), "1.1805916207174113e+21"},
      {"int start keeps bools exact", py_sum(L({B(true), B(true)}), I(1)), "3"},
      {"nothing onto True", py_sum(L({}), B(true)), "True"},
      {"float onto True", py_sum(L({F(0.5)}), B(true)), "1.5"},
  });
}

// The float phase against an independent run of the same compensated summation in
// the reference interpreter, on lists built to lose low-order bits.
TEST(Sum, FloatPhaseMatchesReferenceEmulation) {
  std::mt19937_64 rng(20261212);
  std::uniform_real_distribution<double> mant(-1.0, 1.0);
  // Exponents this far apart exceed the 53 bits of a double's significand, so many additions drop
  // low-order bits and the compensation matters.
  std::uniform_int_distribution<int> ex(-60, 60);
  std::vector<std::vector<double>> lists;
  for (int n = 0; n < 200; ++n) {
    std::vector<double> xs;
    const int len = 1 + n % 23;
    for (int i = 0; i < len; ++i) xs.push_back(std::ldexp(mant(rng), ex(rng)));
    lists.push_back(xs);
  }
  // A writable array, because mkstemp replaces the X's in place with the name it chose.
  char in_path[] = "/tmp/zy_sum_XXXXXX";
  const int fd = mkstemp(in_path);
  ASSERT_GE(fd, 0);
  {
    std::ofstream out(in_path);
    char buf[64];
    for (const auto& xs : lists) {
      for (double x : xs) {
        // Hexadecimal floats carry the exact bits, so no decimal rounding can make the two sides
        // start from different numbers.
        std::snprintf(buf, sizeof buf, "%a ", x);
        out << buf;
      }
      out << "\n";
    }
  }
  const std::string script =
      "import math,sys\n"
      "for line in open(sys.argv[1]):\n"
      "    s=0.0; c=0.0\n"
      "    for tok in line.split():\n"
      "        x=float.fromhex(tok); t=s+x\n"
      "        c += ((s-t)+x) if abs(x)<=abs(s) else ((x-t)+s)\n"
      "        s=t\n"
      "    r = s+c if (math.isfinite(c) and c!=0.0) else s\n"
      "    print(r.hex())\n";
  const std::string py_path = std::string(in_path) + ".py";
  // The temporary stream closes at the end of this statement, as the block above closed the input
  // file, so both files are complete before the interpreter starts.
  std::ofstream(py_path) << script;
  FILE* p = popen((std::string(QUORLEN_PYTHON) + " " + py_path + " " + in_path).c_str(), "r");
  ASSERT_NE(p, nullptr);
  char line[128];
  size_t k = 0;
  while (std::fgets(line, sizeof line, p) && k < lists.size()) {
    const double want = std::strtod(line, nullptr);
    ValueVec items;
    // The start 0 is an int, so the first float ends the exact phase at once.
    for (double x : lists[k]) items.push_back(F(x));
    const PyResult got = py_sum(make_list(std::move(items)));
    ASSERT_TRUE(got.ok());
    // Exact equality is intended: both sides do the same operations in the same order, so even a
    // last-bit difference is a failure.
    EXPECT_EQ(got->float_value(), want) << "list " << k;
    ++k;
  }
  pclose(p);
  std::remove(in_path);
  std::remove(py_path.c_str());
  // The loop also ends when the script prints too little or fails to run, and this count turns
  // that into a failure instead of a pass with few or no comparisons.
  EXPECT_EQ(k, lists.size());
}

TEST(InPlaceAdd, ListsChangeInPlaceOthersRebind) {
  const PyValue x = L({I(1)});
  const PyValue y = x;
  const PyResult r = py_iadd(x, T({I(2)}));
  ASSERT_TRUE(r.ok());
  // The result is the same list box, so y, the second name for it, sees the added item. The tuple
  // below gets a new box and keeps its old contents.
  EXPECT_EQ(r->box(), x.box());
  EXPECT_EQ(py_repr(y), "[1, 2]");

  const PyValue t = T({I(1)});
  const PyResult u = py_iadd(t, T({I(2)}));
  EXPECT_EQ(show(u), "(1, 2)");
  EXPECT_NE(u->box(), t.box());
  EXPECT_EQ(py_repr(t), "(1,)");

  // Source and target are one list here, so the items to add must be copied before it grows.
  ASSERT_TRUE(py_iadd(x, x).ok());
  EXPECT_EQ(py_repr(y), "[1, 2, 1, 2]") << "a += a doubles a";

  // A str is not among the kinds that extend a list in place, so the outcome must be whatever
  // py_add gives for the same operands.
  EXPECT_EQ(show(py_iadd(x, S("ab"))), show(py_add(x, S("ab"))));
}

}  // namespace
}  // namespace zy::py
