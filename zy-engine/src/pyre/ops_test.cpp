/*
 * Checks the regular expression operations through the entry points callers use. Small helpers
 * build the calls and turn results or errors into short text, so most cases compare one string. A
 * table covers the operations and their argument errors; the tests after it cover compiled
 * patterns, match methods, function replacements, the byte-level helpers and the engine's resource
 * limits. Many subjects hold "é", which takes two bytes, so that a mix-up of byte and character
 * positions shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pyre/pyre.h"
#include "pyre/re_test_util.h"

namespace zy::py {
namespace {

using namespace re_test;

PyResult call(std::string_view name, std::string_view pattern, std::vector<PyValue> args) {
  return re_call(name, S(pattern), args);
}

// Unwraps a result that should have succeeded. It uses EXPECT because ASSERT needs a void
// function, and hands back None after a failure so that the test can go on.
PyValue must(PyResult r) {
  EXPECT_TRUE(r.ok()) << show(r);
  return r.ok() ? std::move(r).value() : PyValue::none();
}

PyResult method(const PyValue& m, std::string_view name, std::vector<PyValue> args) {
  return call_match_method(m, name, args);
}

struct OpCase {
  const char* name;
  const char* pattern;
  std::vector<PyValue> args;
  // A null pointer stands for an error text that comes from the engine: only its prefix is then
  // compared.
  const char* expect;  // show() of the result, or "Kind:message"
};

// Matches show their span, group(), groups(), groupdict() and each group's span.
TEST(ReOps, OperationsTable) {
  // In the expected text N is None. For (a)|(b) over "b" the entry reads: span (0,1), text "b",
  // groups (N,"b"), no named groups, then (-1,-1) for the absent group and (0,1) for the other.
  // The x* entries depend on which empty matches count: split over "axb" uses (0,0), (1,2) and
  // (3,3), which leaves "", "a", "b" and "".
  const OpCase cases[] = {
      {"match", "b", {S("ab"), I(1)}, R"~(M(1,2)"b"(){})~"},
      {"match", "b", {S("ab"), I(0)}, "N"},
      {"match", "b", {S("ab")}, "N"},
      {"search", "b", {S("ab"), I(5)}, "N"},
      {"search", "b", {S("abab"), I(2)}, R"~(M(3,4)"b"(){})~"},
      {"match", "b", {S("ab"), PyValue::from_bool(true)}, R"~(M(1,2)"b"(){})~"},
      {"match", "^b", {S("ab"), I(1)}, "N"},
      {"search", "b", {S("ab"), I(-3)}, R"~(M(1,2)"b"(){})~"},
      {"fullmatch", "b+", {S("abb"), I(1)}, R"~(M(1,3)"bb"(){})~"},
      {"fullmatch", "b+", {S("abbc"), I(1)}, "N"},
      {"fullmatch", "b+", {S("bbc")}, "N"},
      {"fullmatch", "b+|bbc", {S("bbc")}, R"~(M(0,3)"bbc"(){})~"},
      {"fullmatch", "b", {S("ab"), I(5)}, "N"},
      {"search", R"~(\d)~", {S("\u00e91")}, R"~(M(1,2)"1"(){})~"},
      {"search", "(a)|(b)", {S("b")}, R"~(M(0,1)"b"(N,"b"){}(-1,-1)(0,1))~"},
      {"search", "(?P<k>\\w+)=(?P<v>\\d*)", {S("\u00e9\u00e9=4")}, R"~(M(0,4)"éé=4"("éé","4"){"k":"éé","v":"4"}(0,2)(3,4))~"},
      {"split", ",", {S("a,b,,c")}, R"~(["a","b","","c"])~"},
      {"split", ",", {S("a,b,,c"), I(1)}, R"~(["a","b,,c"])~"},
      {"split", ",", {S("a,b,,c"), I(-1)}, R"~(["a","b","","c"])~"},
      {"split", "(,)", {S("a,b")}, R"~(["a",",","b"])~"},
      {"split", "(,)|(;)", {S("a;b")}, R"~(["a",N,";","b"])~"},
      {"split", ",", {S("")}, R"~([""])~"},
      // No empty match right after the 'x', unlike CPython.
      {"split", "x*", {S("axb")}, R"~(["","a","b",""])~"},
      {"findall", "x*", {S("abxd")}, R"~(["","","x",""])~"},
      {"findall", "(a)(b)?", {S("aab")}, R"~([("a",""),("a","b")])~"},
      {"findall", "(a)", {S("aab")}, R"~(["a","a"])~"},
      {"findall", "x*", {S("abxd"), I(1)}, R"~(["","x","",""])~"},
      {"findall", "\\w", {S("\u00e9a\u00df"), I(1)}, R"~(["a","ß"])~"},
      {"findall", "a", {S("aa"), I(9)}, "[]"},
      {"sub", "x*", {S("-"), S("abxd")}, R"~("-a-b-d-")~"},
      {"sub", R"~((\w+) (\w+))~", {S(R"~(\2 \1)~"), S("hello world")}, R"~("world hello")~"},
      {"sub", R"~((\w+) (\w+))~", {S(R"~(\g<0>!)~"), S("hello world")}, R"~("hello world!")~"},
      {"sub", R"~((\w+) (\w+))~", {S(R"~(\g<3>)~"), S("hello world")}, "Other:re.error: invalid group reference 3"},
      {"sub", R"~((\w+) (\w+))~", {S(R"~(\q)~"), S("hello world")}, R"~(Other:re.error: bad escape \q)~"},
      {"sub", R"~((\w+) (\w+))~", {S(R"~(\b)~"), S("hello world")}, R"~(Other:re.error: bad escape \b)~"},
      {"sub", "o", {S(R"~(\.)~"), S("foo")}, R"~("f\\.\\.")~"},
      {"sub", "o", {S("\\"), S("foo")}, R"~("f\\\\")~"},
      {"sub", "o", {S(R"~(\\)~"), S("foo")}, R"~("f\\\\")~"},
      {"sub", "o", {S(R"~(\n\t)~"), S("o")}, "\"\\n\t\""},
      {"sub", "o", {S("\\\u00e9"), S("o")}, "\"\\\\\u00e9\""},
      {"sub", "(?P<n>o)", {S(R"~([\g<n>\g<+1>\g<01>])~"), S("o")}, R"~("[ooo]")~"},
      {"sub", "(?P<n>o)", {S(R"~(\g<m>)~"), S("o")}, "Other:re.error: unknown group name 'm'"},
      {"sub", "(?P<n>o)", {S(R"~(\g<>)~"), S("o")}, "Other:re.error: unknown group name ''"},
      {"sub", "(?P<n>o)", {S(R"~(\g>)~"), S("o")}, "Other:re.error: unknown group name ''"},
      {"sub", "(?P<n>o)", {S(R"~(\g<n)~"), S("o")}, "Other:re.error: missing >"},
      {"sub", "(?P<n>o)", {S(R"~(\g)~"), S("o")}, "Other:re.error: missing >"},
      {"sub", "(?P<n>o)", {S(R"~(\g[n>)~"), S("o")}, R"~("o")~"},
      {"sub", "(o)", {S(R"~(\10)~"), S("o")}, "Other:re.error: invalid group reference 10"},
      {"sub", "(o)", {S(R"~(\g<99999999999999999999>)~"), S("o")}, "Other:re.error: invalid group reference 99999999999999999999"},
      {"sub", "(o)", {S(R"~(\g<0000000000000000000001>)~"), S("o")}, R"~("o")~"},
      {"sub", "(o)", {S(R"~(\g<+0000000000000000000002>)~"), S("o")}, "Other:re.error: invalid group reference 2"},
      {"sub", "(o)", {S(R"~(\0\1)~"), S("o")}, R"~("oo")~"},
      {"sub", "(o)|(x)", {S(R"~([\2])~"), S("o")}, R"~("[]")~"},
      {"sub", "o", {S(R"~(\q)~"), S("abc")}, R"~("abc")~"},
      {"sub", "o", {I(5), S("abc")}, R"~("abc")~"},
      {"sub", "o", {I(5), S("foo")}, "Type:repl must be a str or a function"},
      {"sub", "o", {S("0"), S("foo"), I(1)}, R"~("f00")~"},
      {"subn", "o", {S("0"), S("foo")}, "Unsupported:re.subn"},
      {"finditer", "o", {S("foo")}, "Unsupported:re.finditer"},
      {"escape", "o", {}, "Unsupported:re.escape"},
      {"findall", "o", {}, "Type:findall()"},
      {"sub", "o", {S("x")}, "Type:sub()"},
      {"search", "o", {}, "Type:search()"},
      {"search", "o", {I(3)}, "Type:a str is required"},
      {"sub", "o", {S("x"), I(3)}, "Type:a str is required"},
      {"search", "o", {S("o"), PyValue::from_double(1.0)}, "Type:an integer is required"},
      {"split", "o", {S("o"), S("1")}, "Type:an integer is required"},
      {"findall", "o", {S("o"), int_from_bigint(mpz_class("100000000000000000000"))},
       "Unsupported:an integer beyond 64 bits"},
      {"search", "(", {S("o")}, nullptr},
  };
  for (const auto& c : cases) {
    std::string got = show(call(c.name, c.pattern, c.args));
    // The pattern is printed along with the name because many rows share the same operation.
    if (c.expect) EXPECT_EQ(got, c.expect) << c.name << " " << c.pattern;
    else EXPECT_EQ(got.rfind("Other:re.error: ", 0), 0u) << got;
  }
}

TEST(ReOps, PatternValueAndModuleEntry) {
  PyValue p1 = must(call("compile", R"~(\d+)~", {}));
  PyValue p2 = must(call("compile", R"~(\d+)~", {}));
  ASSERT_TRUE(p1.is(Kind::Pattern));
  // The second compile of the same text on this thread finds the first in the cache, so both
  // values share one box.
  EXPECT_EQ(p1.box(), p2.box());
  PyValue args[] = {S("ab12")};
  EXPECT_EQ(show(re_call("search", p1, args)), R"~(M(2,4)"12"(){})~");
  EXPECT_EQ(show(call_re(p1, "findall", args)), R"~(["12"])~");
  // "pattern" is as long as "findall", so it gets as far as the name comparison before it is
  // refused.
  EXPECT_EQ(show(call_re(p1, "pattern", args)), "Unsupported:re.pattern");
  // Compiling a compiled pattern returns that same value.
  EXPECT_EQ(re_call("compile", p1, {})->box(), p1.box());
  EXPECT_EQ(show(re_call("search", I(1), args)), "Type:a str is required");
}

TEST(ReMatch, GroupKeysAndPositions) {
  // Only the second alternative matches, at position 1. Group 1 therefore exists but took no part,
  // which is a different case from a group number that does not exist.
  PyValue m = must(call("search", "(a)|(b)", {S("xb")}));
  EXPECT_EQ(show(method(m, "group", {I(1)})), "N");
  EXPECT_EQ(show(method(m, "group", {I(2)})), R"~("b")~");
  EXPECT_EQ(show(method(m, "group", {})), R"~("b")~");
  // The values follow the order of the keys, and an absent group becomes None inside the tuple.
  EXPECT_EQ(show(method(m, "group", {I(0), I(2), I(1)})), R"~(("b","b",N))~");
  EXPECT_EQ(show(method(m, "start", {I(1)})), "-1");
  EXPECT_EQ(show(method(m, "end", {I(1)})), "-1");
  EXPECT_EQ(show(method(m, "span", {I(1)})), "(-1,-1)");
  EXPECT_EQ(show(method(m, "start", {})), "1");
  EXPECT_EQ(show(method(m, "groups", {})), R"~((N,"b"))~");
  EXPECT_EQ(show(method(m, "groups", {S("")})), R"~(("","b"))~");
  EXPECT_EQ(show(method(m, "groupdict", {})), "{}");
  EXPECT_EQ(show(method(m, "expand", {})), "Unsupported:Match.expand");
  // Valid numbers here are 0 to 2. The bool true and the float 2.0 would name real groups if they
  // were converted, so they show that no conversion takes place.
  for (const PyValue& bad : {S("x"), I(-1), I(3), PyValue::from_bool(true), PyValue::from_double(2.0),
                             int_from_bigint(mpz_class("100000000000000000000")), PyValue::none()}) {
    for (const char* name : {"group", "start", "end", "span"}) {
      auto r = method(m, name, {bad});
      ASSERT_FALSE(r.ok()) << name << " " << show(bad);
      EXPECT_EQ(r.error().kind, PyErrorKind::Index);
    }
  }
  // One good key does not save the call: the unknown name after it fails the whole tuple.
  auto r = method(m, "group", {I(1), S("x")});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().kind, PyErrorKind::Index);

  // The three letters take six bytes, so a span of (0,3) proves that characters are counted. The
  // digit group finds nothing at the space and stays absent.
  PyValue n = must(call("search", "(?P<w>\\w+)(?P<d>\\d)?", {S("\u00e9\u00e9\u00e9 ")}));
  EXPECT_EQ(show(method(n, "groupdict", {})), R"~({"w":"ééé","d":N})~");
  EXPECT_EQ(show(method(n, "groupdict", {I(0)})), R"~({"w":"ééé","d":0})~");
  EXPECT_EQ(show(method(n, "span", {S("w")})), "(0,3)");
  EXPECT_EQ(show(method(n, "end", {S("w")})), "3");
  EXPECT_EQ(show(match_group(match_of(n), S("w"))), R"~("ééé")~");
}

TEST(ReMatch, SharesTheSubjectAndCountsFromItsStart) {
  // The two accented letters and the space take five bytes but three characters, so position 3
  // means byte 5.
  PyValue subject = S("\u00e9\u00e9 ab");
  PyValue args[] = {subject, I(3)};
  PyValue m = must(re_call("match", S("a"), args));
  const MatchRecord& rec = match_of(m);
  // Comparing the boxes shows that the match refers to the caller's subject and did not copy its
  // text.
  EXPECT_EQ(rec.subject.box(), subject.box());
  EXPECT_EQ(rec.subject_length, subject.str().size());
  // The record keeps bytes 5 to 6 of the whole subject, not offsets from the starting position;
  // the span method then reports the same place as characters 3 to 4.
  EXPECT_EQ(rec.spans[0], (GroupSpan{true, 5, 6}));
  EXPECT_EQ(show(method(m, "span", {})), "(3,4)");
}

TEST(ReSub, FunctionReplacement) {
  // The result is an int, so it has to be turned into text before it is inserted, once for each
  // "o".
  PyValue seven = make_function([](std::span<const PyValue>) -> PyResult { return PyValue::from_int(7); });
  EXPECT_EQ(show(call("sub", "o", {seven, S("foo")})), R"~("f77")~");

  std::vector<std::string> seen;
  // The function must receive exactly one argument, the match. It notes the span of each call, so
  // the test can check the order of the calls as well as the text they produce.
  PyValue upper = make_function([&](std::span<const PyValue> a) -> PyResult {
    if (a.size() != 1 || !a[0].is(Kind::Match)) return PyError::type("bad call");
    seen.push_back(show(call_match_method(a[0], "span", {})));
    return make_str("<" + match_group(match_of(a[0]), I(0))->str() + ">");
  });
  EXPECT_EQ(show(call("sub", "[\u00e9o]", {upper, S("f\u00e9o!")})), "\"f<\u00e9><o>!\"");
  // One call per match, from left to right, with positions in characters: in bytes the first would
  // be (1,3).
  EXPECT_EQ(seen, (std::vector<std::string>{"(1,2)", "(2,3)"}));

  // The error of the function becomes the result of sub, and the text built up to then is dropped.
  PyValue failing = make_function([](std::span<const PyValue>) -> PyResult { return PyError::value("nope"); });
  EXPECT_EQ(show(call("sub", "o", {failing, S("foo")})), "Value:nope");
}

TEST(ReLowLevel, SpansAndSuccessiveMatches) {
  auto p = compile_pattern("x*");
  ASSERT_TRUE(p.ok());
  auto spans = regex_replace_all(**p, "abxd");
  ASSERT_TRUE(spans.ok());
  // At byte 3 an empty match directly follows the "x" and is left out; the one at 4, the end of
  // the text, counts.
  EXPECT_EQ(*spans, (std::vector<std::pair<size_t, size_t>>{{0, 0}, {1, 1}, {2, 3}, {4, 4}}));

  auto q = compile_pattern("\u00e9|");
  auto s2 = regex_replace_all(**q, "a\u00e9");  // byte spans; the empty match after é is dropped
  ASSERT_TRUE(s2.ok());
  EXPECT_EQ(*s2, (std::vector<std::pair<size_t, size_t>>{{0, 0}, {1, 3}}));

  auto groups = compile_pattern("(a)(b)?");
  auto ms = collect_matches(**groups, "ab a");
  ASSERT_TRUE(ms.ok());
  ASSERT_EQ(ms->size(), 2u);
  // The second match starts at byte 3 and has no "b" after it, so its last group is marked absent
  // with both offsets zero.
  EXPECT_EQ((*ms)[1], (GroupSpans{{true, 3, 4}, {true, 3, 4}, {false, 0, 0}}));

  // The keys are asked for in reverse, which shows that the values come in key order and not in
  // group order.
  auto vals = collect_match_groups(match_of(must(re_search(**groups, "search", S("ab"), 0))), std::vector<PyValue>{I(2), I(1)});
  ASSERT_TRUE(vals.ok());
  EXPECT_EQ(show(make_tuple(std::move(*vals))), R"~(("b","a"))~");
}

// A pattern that backtracks exponentially gives up with an engine error instead of
// holding the thread; the error replaces whatever was found before it.
TEST(ReLimits, CatastrophicBacktrackingGivesUp) {
  // The final "!" keeps $ from holding after the letters, so the engine would have to try every
  // way of dividing the 40 letters among the repetitions, a number that doubles with each letter.
  std::string subject(40, 'a');
  subject += '!';
  // These names cover the single-match forms as well as the loop that gathers successive matches.
  for (const char* name : {"search", "match", "fullmatch", "findall", "split"}) {
    auto r = call(name, "(a+)+$", {S(subject)});
    ASSERT_FALSE(r.ok()) << name;
    EXPECT_EQ(r.error().kind, PyErrorKind::Other);
    EXPECT_EQ(r.error().message.rfind("re.error: ", 0), 0u) << r.error().message;
  }
  // The "b" at the start matches first and the long run fails afterwards, so this checks that sub
  // returns the error and no partly replaced text.
  auto r = call("sub", "(a+)+$|b", {S("-"), S("b " + subject)});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().kind, PyErrorKind::Other);
  // The same pattern still works where it does not explode.
  EXPECT_EQ(show(call("search", "(a+)+$", {S("aaa")})), R"~(M(0,3)"aaa"("aaa"){}(0,3))~");
}

// Alternation inside a repetition keeps a frame per iteration; a long subject must not
// run out of the engine's stack.
TEST(ReLimits, LongRepetitionsStillMatch) {
  std::string subject;
  for (int i = 0; i < 50000; ++i) subject += "ab";
  subject += "c";
  auto r = call("fullmatch", "(a|b)+c", {S(subject)});
  ASSERT_TRUE(r.ok()) << r.error().message;
  // The 50000 pairs and the final "c" make 100001 characters.
  EXPECT_EQ(show(call_match_method(*r, "span", {})), "(0,100001)");
  // A repeated group keeps its last repetition, which is the "b" before the "c".
  EXPECT_EQ(show(call_match_method(*r, "group", std::vector<PyValue>{I(1)})), R"~("b")~");
}

// Thousands of groups keep the pattern from the JIT; the interpreter's frames then hold
// every group's offsets, and their memory is bounded like its steps: the search gives up
// with the same error as the backtracking limit.
TEST(ReLimits, ManyGroupsGiveUpLikeTheBacktrackingLimit) {
  std::string many;
  for (int i = 0; i < 3000; ++i) many += "(a)";
  // The text has more letters than the pattern has groups, so a match does exist from the start.
  // The failure can only come from the limit.
  auto r = call("search", many.c_str(), {S(std::string(3600, 'a'))});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().kind, PyErrorKind::Other);
  // Its error serves as the reference, so the test needs no copy of the engine's wording.
  auto backtracking = call("search", "(a+)+$", {S(std::string(40, 'a') + "!")});
  ASSERT_FALSE(backtracking.ok());
  EXPECT_EQ(r.error().message, backtracking.error().message);
  // Fewer groups against a short text still match in the interpreter.
  std::string some;
  for (int i = 0; i < 300; ++i) some += "(a)";
  auto found = call("search", some.c_str(), {S(std::string(360, 'a'))});
  ASSERT_TRUE(found.ok()) << found.error().message;
  // Each of the 300 groups takes one letter, which leaves the last 60 of the 360 unused.
  EXPECT_EQ(show(call_match_method(*found, "span", {})), "(0,300)");
}

}  // namespace
}  // namespace zy::py
